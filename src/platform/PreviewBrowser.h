// A browser inside a dialog that shows a preview page the dialog wrote to
// a file. The dialog's window makes it; a dialog without one (tests, a
// window where no browser could be made) writes its file all the same.
#pragma once

#include <string>

class IPreviewBrowser {
public:
    virtual ~IPreviewBrowser() = default;
    // Shows the local file at path (loading it again when it is shown).
    virtual void Navigate(const std::string& path) = 0;
};
