// The site panel's Gallery tab: the page components a click inserts and
// the thumbnails made during the run, each inserting a picture wrapped in
// a link to its full-size picture.
#pragma once

#include <string>

#include "platform/TreeControl.h"

class CSitePanelGallery {
public:
    // What an item's data says: a group (nothing to insert), a thumbnail
    // ("picture;link" in its text), or else the command that inserts a
    // component.
    static constexpr int kGroupData = 0;
    static constexpr int kThumbnailData = 1;

    explicit CSitePanelGallery(ITreeControl& tree);

    // The "Gallery" root with one item per component, expanded.
    void Fill();
    // A thumbnail made during the run: an item "picture;link" under the
    // "Thumbnail Gallery" group, which the first thumbnail adds.
    TreeItemHandle AddThumbnail(const std::string& picture, const std::string& link);

    int DataOf(TreeItemHandle item) const;
    // The component command exists in this build: every one does now.
    static bool IsCommandAvailable(int command);

    // What choosing an item (double-click, Enter, a drop) does.
    struct Action {
        enum Kind { None, Command, LinkedImage } kind = None;
        int command = 0;
        std::string picture;
        std::string link;
    };
    Action ActionOf(TreeItemHandle item) const;

    // The item's right-click menu: a component's "&Insert Component" runs
    // its command in the page view; a group opens or closes. No entry
    // (command 0) for a thumbnail.
    struct MenuEntry {
        int command = 0;
        std::string text;
        bool toView = false;
    };
    MenuEntry MenuOf(TreeItemHandle item) const;

    // The code a drag of item carries to the page: the component's
    // command, or a registered payload naming the thumbnail's picture and
    // link; 0 starts no drag.
    int DragCodeOf(TreeItemHandle item) const;

    // Opens or closes the selected item.
    void ToggleSelected();

private:
    TreeItemHandle FindThumbnailGroup() const;

    ITreeControl& m_tree;
};
