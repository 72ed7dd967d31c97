// Putting a picture, a picture wrapped in a link, or a named anchor into
// the page at the caret, each as one undo step: in source mode as HTML
// text typed into the source editor, in page mode as elements. Insert >
// Image and Insert > Anchor, the picture drops, the gallery and the
// thumbnail dialog come here.
#pragma once

#include <string>

class CCommandTarget;
class CElement;
class CInputView;
struct FileOrUrlResult;

// A picture chosen in a file-or-address dialog: address is the local path
// or the web address typed instead; localCopy the fetched copy of a web
// picture (empty for a local file). Nothing changes when the picture cannot
// be opened.
void InsertImage(CCommandTarget& target, const FileOrUrlResult& choice);
// A picture (its link image) inside a new A whose HREF is link. The
// recent lists of thumbnails and originals get imageName and linkName
// (the file paths behind the two texts; empty: the texts themselves).
void InsertLinkedImage(CCommandTarget& target, const std::string& image, const std::string& link,
                       const std::string& imageName = {}, const std::string& linkName = {});
// Runs the Named Anchor dialog on element (the current element, or the A
// being edited) and names that A, or a new A before element (the BODY's
// last child without one); nothing without OK and a name.
void InsertNamedAnchor(CCommandTarget& target, CElement* element);

// The SRC an inserted picture gets for a page in pageFolder (with its
// closing "/", empty for a page never saved): a file in or below that
// folder relative to it, another local file as a "file://" URL, a web
// address or a relative link as given.
std::string InsertedPictureLink(const std::string& picture, const std::string& pageFolder);
// The folder of the page the view shows, with its closing "/" ("" for a
// page never saved).
std::string PageFolderOfView(CInputView& view);

// The drops of a picture wrapped in a link go to InsertLinkedImage
// (installed with the view tools).
void InstallPictureDrops();
