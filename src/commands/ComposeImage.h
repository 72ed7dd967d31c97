// Compose Image: the current image's picture is copied under a fresh name
// into the run's private folder and opened with the desktop's program for
// it (xdg-open); while the page stays open, a view timer watches the copy
// and gives the image the picture again whenever the copy changes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "view/CommandTarget.h"
#include "view/ViewCommandMemory.h"

class CImageElement;
class CInputView;

void OnComposeImage(CCommandTarget& target);

// Whether copies of this view's pictures are open in an outside editor.
bool IsComposing(CInputView& view);
// Asked before the page closes while copies are open in an editor (which
// is never ended by the page): true when the user chose to close.
bool ConfirmCloseWhileComposing(CInputView& view);

class CComposerWatch : public IComposerWatch {
public:
    explicit CComposerWatch(CInputView& view) : m_view(view) {}
    // Watches copy, a copy of image's picture made from the file source.
    void Watch(const std::string& copy, const std::string& source, CImageElement* image);
    // A tick of the timer: each copy whose file changed (time or size)
    // gives its image the picture again, when the image is still in the
    // page and the file reads as a picture (else the next tick tries again).
    void OnWatchTimer() override;
    bool IsWatching() const { return !m_entries.empty(); }
    // The name of the first picture being edited (for the close question).
    std::string FirstSourceName() const;

private:
    struct Entry {
        std::string copy;
        std::string source;
        CImageElement* image = nullptr;
        std::filesystem::file_time_type time;
        std::uintmax_t size = 0;
    };
    // Gives entry's image the picture of its copy; false when the copy did
    // not read as a picture.
    bool Reload(const Entry& entry);
    // Whether image is an element of the view's page now (the pointer is
    // only compared, never followed, until it is found there).
    bool InPage(const CImageElement* image) const;

    CInputView& m_view;
    std::vector<Entry> m_entries;
};
