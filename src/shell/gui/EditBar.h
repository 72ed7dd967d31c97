// The Text toolbar: a type toolbar with a paragraph-format list, a font
// list and a text-colour button that shows the current text colour.
#pragma once

#include <wx/font.h>

#include <string>
#include <vector>

#include "shell/gui/RudToolBar.h"

class CElement;
class wxComboBox;
class wxUpdateUIEvent;

class CEditBar : public CRudToolBar {
public:
    explicit CEditBar(wxWindow* parent);
    void ApplyStyles(bool large) override;
    // Both lists follow the element at the caret.
    void SyncWithElement(CElement* element);
    // The colour button shows colour.
    void SetColorButtonColor(unsigned long colour);

    // The string id of the paragraph format whose text is text; 0 when none.
    static unsigned FindParagraphFormat(const std::string& text);
    // Puts both lists over their places and gives them the list font for
    // the button height in use.
    void FitCombos();

    wxComboBox* GetFormatList() const { return m_pFormatList; }
    wxComboBox* GetFontList() const { return m_pFontList; }
    unsigned long GetTextColor() const { return m_crText; }

private:
    void AddFontFaces();
    void PutListsInPlace();
    // The colour button's images for the colour and the size in use.
    void PaintColorButton();
    void OnFormatChosen();
    void OnFontChosen();
    void OnListClosed(wxComboBox* list);
    void OnUpdateLists(wxUpdateUIEvent& event);

    unsigned long m_crText = 0x02000000; // palette black
    wxComboBox* m_pFormatList = nullptr; // child windows, owned by the bar
    wxComboBox* m_pFontList = nullptr;
    wxFont m_listFont;
    // The font list's entries in list order.
    std::vector<std::string> m_fontEntries;
    bool m_bLarge = false;
    bool m_bFormatDropped = false;
    bool m_bFontDropped = false;
};
