// Moving files and folders to the user's Trash (the freedesktop one, in
// the XDG data folder), from where the file manager can bring them back.
#pragma once

#include <string>

// Moves path (a file or a folder with everything in it) to the Trash
// without asking. A missing path counts as moved unless skipCheck is set.
// False when nothing could be moved (no trash can be made there, no
// permission); error, when given, then says why.
bool DeleteToRecycleBin(const std::string& path, bool skipCheck = false, std::string* error = nullptr);
