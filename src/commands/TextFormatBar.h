// The Text bar's logic without its window: the paragraph formats its
// format list offers, the entries both lists show for the element at the
// caret, and a face chosen in the font list given to the selection.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "util/StringIds.h"
#include "view/InputView.h"

class CElement;
class CRazoruDoc;

// One entry of the paragraph-format list: its text (a string id), the
// command it posts to the main window and the tag code of the elements it
// stands for (0: none).
struct ParagraphFormat {
    unsigned nameId;
    int command;
    int tagCode;
};

// The paragraph-format list's entries, in list order.
std::span<const ParagraphFormat> ParagraphFormats();

// The string id of the entry whose text equals text exactly (letter case
// included); 0 when none does.
unsigned FindParagraphFormat(std::string_view text);

// The command the entry with string id nameId posts; 0 for an id the
// table does not hold.
int ParagraphFormatCommand(unsigned nameId);

// The face a font-list entry stands for: "USE_DEFAULT" for the default
// face's entry, else the entry's text.
std::string FaceOfFontEntry(const std::string& entry);

// What the two lists show: the format list's selection and the font
// list's (-1: nothing selected).
struct TextBarLists {
    int format = 0;
    int font = -1;
};

// What the lists should show for the element at the caret (null: none),
// given the active page's document (null: none), the font list's entries
// and what the lists show now. Without an element the format list shows
// "Normal" and the font list stays; a face the list does not hold leaves
// the font list as it is.
TextBarLists ChooseTextBarLists(CElement* element, const CRazoruDoc* doc,
                                const std::vector<std::string>& fontEntries, const TextBarLists& shown);

// The face of a font-list entry becomes the document's current face and,
// with a selection in the page, the selection's face: one undo step, the
// page marked modified and laid out again. False when nothing was
// selected (or the view shows no page), so nothing of the page changed.
bool ApplyFontFace(CInputView& view, const std::string& entry);

// Whether the two lists can be used with the active page's view (null:
// none): not in source mode nor while painting is held; left as they are
// during a key's auto-repeat.
CInputView::CommandState TextBarListsState(CInputView* view);

// The page view takes the focus back from a list and recreates its caret.
void ReturnFocusToView(CInputView& view);
