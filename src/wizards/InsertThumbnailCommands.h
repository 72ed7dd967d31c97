// The commands that put thumbnails into the page: Insert > Thumbnail...
// (a new linked thumbnail from a picture file) and Thumbnail on image (the
// current picture replaced by a thumbnail that links to it).
#pragma once

#include <string>

class CCommandTarget;
struct CommandUi;

// Insert > Thumbnail...: runs Insert Thumbnail for the view.
void OnInsertThumbnail(CCommandTarget& target);

// Thumbnail on image: enabled for a current IMG with a picture,
// alone in the selection and not inside a link.
CommandUi OnUpdateThumbnailOnImage(CCommandTarget& target);
// Runs the Thumbnail dialog for the current IMG, writes the thumbnail
// file and, in one undo step, points the IMG at it and wraps it in a link
// to the original picture.
void OnThumbnailOnImage(CCommandTarget& target);

// The thumbnail the command proposes for the picture file picture: its
// thumbnail name in folder (the process's current folder when empty);
// empty when the user declines to make a thumbnail of a picture whose name
// says it may be one already.
std::string ProposeThumbnailOnImage(const std::string& picture, const std::string& folder = {});

// Fills the command table's rows of these commands.
void InstallInsertThumbnailCommands();
