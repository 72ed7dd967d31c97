// How the view's properties command reaches the property dialogs: the
// dialogs of the commands floor by name, those of higher floors (the
// Options sheet, ...) through a table filled at start-up.
#pragma once

#include <functional>

class CElement;
class CInputView;

// The Text Properties dialog on a text run (or the typing format when
// element is null), the Line dialog on an HR, the Text Marquee dialog on a
// MARQUEE (null: a new marquee is inserted on OK). Each answers the
// dialog's result (IDOK, IDCANCEL). Defined beside their dialogs.
int RunTextPropertiesDlg(CInputView& view, CElement* element);
int RunLinePropertiesDlg(CInputView& view, CElement* element);
int RunTextMarqueeDlg(CInputView& view, CElement* element);

// An opener for a dispatch code that the commands floor cannot reach; it
// answers the dialog's result (IDOK, IDCANCEL).
using PropertiesOpener = std::function<int(CInputView& view, CElement* element)>;
void RegisterPropertiesOpener(int code, PropertiesOpener opener);
// The opener registered for code, or null.
const PropertiesOpener* FindPropertiesOpener(int code);
