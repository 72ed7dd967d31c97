// The Text toolbar: a type toolbar with a paragraph-format list, a font
// list and a text-colour button that shows the current text colour.
#pragma once

#include "shell/gui/RudToolBar.h"

class CElement;

class CEditBar : public CRudToolBar {
public:
    explicit CEditBar(wxWindow* parent);
    void ApplyStyles(bool large) override;
    // Both lists follow the element at the caret.
    void SyncWithElement(CElement* element);
    // The colour button shows colour.
    void SetColorButtonColor(unsigned long colour);
};
