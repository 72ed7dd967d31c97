// Following a link from inside the editor ("Link to File", Ctrl+click on a
// link): a "#name" link scrolls to its anchor, a mail address link goes to
// the mail program, a picture link shows the picture, a link in a frame
// pane loads its page into the pane its TARGET names, and any other link
// opens its page as a document of its own, recorded in the page history.
#pragma once

#include <string>

#include "view/CommandTarget.h"

class CElement;
class CInputView;

// The link under the pointer (the caret's, from the context menu).
void OnOpenLinkedFile(CCommandTarget& target);
// Enabled while the view has a link to follow and shows its page.
CommandUi OnUpdateOpenLinkedFile(CCommandTarget& target);

// Scrolls the view so that element's top stands one caret height and one
// size-1 text line below the window's top; the horizontal position stays.
void ScrollToElement(CInputView& view, const CElement& element);

// Whether the link names a picture: it ends (case ignored) in one of the
// picture extensions, a fragment counting as part of it.
bool IsPictureLink(const std::string& link);
