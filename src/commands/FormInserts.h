// Insert > Form: a list box, a check box, a radio button, a submit, push or
// reset button, an edit box or a text area at the caret. In source mode
// each command types a fixed tag; in page mode the field gets a generated
// name and default attributes inside a FORM (a new one when the caret is
// in none, standing between the halves of the paragraph it was made in),
// never inside a link, as one whole-page undo step.
#pragma once

#include <string>

class CCommandTarget;
class CElement;
class CInputView;
class CPageTree;

// The page-mode operations; each answers 1 when the field was inserted, 0
// when nothing could be (a page without a document or tree).
int InsertFormListBox(CCommandTarget& target);
// command: ID_INSERT_RADIO_BUTTON, ID_INSERT_CHECK_BOX, ID_INSERT_SUBMIT_BUTTON,
// ID_INSERT_RESET_BUTTON or ID_INSERT_PUSH_BUTTON.
int InsertFormButton(CCommandTarget& target, int command);
// command: ID_INSERT_EDIT_BOX or ID_INSERT_TEXT_AREA.
int InsertFormTextField(CCommandTarget& target, int command);

// The name of a new field: prefix and the first number, from counter up,
// that no element of the view's page carries as NAME; counter moves past
// the number taken.
std::string TakeFreeFieldName(CInputView& view, const char* prefix, int& counter);

// The selected text run, with its text, when it is the only selected text
// run of the page; null otherwise.
CElement* GetSingleSelectedText(CInputView& view, std::string& text);
