/*
 * Fills a tree control with insertable components and thumbnails, and turns an item into an
 * action, a menu entry or a drag code. Each item's data holds a plain integer: 0 for a group, 1
 * for a thumbnail, else a command. DataOf reads it back, and the three lookups branch on it. A
 * thumbnail's picture and link live only in its item text, joined by a semicolon. Fill has to run
 * before AddThumbnail, because the search for the thumbnail group skips the first top-level item.
 */
#include "site/SitePanelGallery.h"

#include <cstdint>

#include "platform/DragDrop.h"
#include "util/CommandIds.h"
#include "platform/StringTable.h"
#include "util/StringIds.h"
#include "site/SitePanelTabs.h"

namespace {

struct GalleryComponent {
    const char* name;
    int command;
};

// The commands share the item data with kGroupData and kThumbnailData, so none may be 0 or 1.
const GalleryComponent kComponents[] = {
    {"Animation", ID_COMPONENT_ANIMATION},
    {"Audio Player", ID_COMPONENT_AUDIO_PLAYER},
    {"Clock", ID_COMPONENT_CLOCK},
    {"Status Bar Clock", ID_COMPONENT_STATUS_BAR_CLOCK},
    {"Text Database", ID_COMPONENT_TEXT_DATABASE},
    {"Server Database", ID_COMPONENT_SERVER_DATABASE},
    {"Last Modified Date", ID_COMPONENT_LAST_MODIFIED},
    {"Nervous Text", ID_COMPONENT_NERVOUS_TEXT},
    {"Scroller Text", ID_COMPONENT_SCROLLER_TEXT},
    {"Swirling Text", ID_COMPONENT_SWIRL_TEXT},
    {"Word Wheel", ID_COMPONENT_WORD_WHEEL},
};

// The pointer only carries the number and is not to be dereferenced; DataOf casts it back the same
// way.
void* DataValue(int value)
{
    return reinterpret_cast<void*>(static_cast<std::intptr_t>(value));
}

} // namespace

CSitePanelGallery::CSitePanelGallery(ITreeControl& tree) : m_tree(tree) {}

void CSitePanelGallery::Fill()
{
    // Nothing is cleared first, so a second call would append a second root.
    TreeItemHandle root = m_tree.AppendItem(nullptr, "Gallery");
    m_tree.SetItemImage(root, SitePanelIcon::kGalleryRoot);
    m_tree.SetItemData(root, DataValue(kGroupData));
    for (const GalleryComponent& component : kComponents) {
        TreeItemHandle item = m_tree.AppendItem(root, component.name);
        m_tree.SetItemImage(item, SitePanelIcon::kGalleryItem);
        m_tree.SetItemData(item, DataValue(component.command));
    }
    m_tree.Expand(root);
}

TreeItemHandle CSitePanelGallery::FindThumbnailGroup() const
{
    const std::string name = LoadString(IDS_THUMBNAIL_GALLERY);
    TreeItemHandle first = m_tree.GetFirstChild(nullptr);
    // Starts at the second top-level item, as the first is the Gallery root. The group is known by
    // its label alone, so AddThumbnail must create it from the same string. An empty tree gives
    // null.
    for (TreeItemHandle item = first ? m_tree.GetNextSibling(first) : nullptr; item;
         item = m_tree.GetNextSibling(item))
        if (m_tree.GetItemText(item) == name)
            return item;
    return nullptr;
}

TreeItemHandle CSitePanelGallery::AddThumbnail(const std::string& picture, const std::string& link)
{
    TreeItemHandle group = FindThumbnailGroup();
    if (!group) {
        group = m_tree.AppendItem(nullptr, LoadString(IDS_THUMBNAIL_GALLERY));
        m_tree.SetItemImage(group, SitePanelIcon::kPicture);
        m_tree.SetItemData(group, DataValue(kGroupData));
    }
    // ActionOf splits at the first semicolon, so picture must not contain one, while link may:
    // "a.gif;b;c.gif" gives "a.gif" and "b;c.gif".
    TreeItemHandle item = m_tree.AppendItem(group, picture + ";" + link);
    m_tree.SetItemImage(item, SitePanelIcon::kGalleryItem);
    m_tree.SetItemData(item, DataValue(kThumbnailData));
    return item;
}

int CSitePanelGallery::DataOf(TreeItemHandle item) const
{
    // Null counts as a group, so it yields no action and no drag.
    return item ? static_cast<int>(reinterpret_cast<std::intptr_t>(m_tree.GetItemData(item))) : kGroupData;
}

bool CSitePanelGallery::IsCommandAvailable(int)
{
    return true;
}

CSitePanelGallery::Action CSitePanelGallery::ActionOf(TreeItemHandle item) const
{
    Action action;
    const int data = DataOf(item);
    if (data == kGroupData)
        return action;
    if (data == kThumbnailData) {
        const std::string text = m_tree.GetItemText(item);
        const size_t semicolon = text.find(';');
        if (semicolon == std::string::npos)
            return action;
        action.kind = Action::LinkedImage;
        action.picture = text.substr(0, semicolon);
        action.link = text.substr(semicolon + 1);
        return action;
    }
    if (!IsCommandAvailable(data))
        return action;
    action.kind = Action::Command;
    action.command = data;
    return action;
}

CSitePanelGallery::MenuEntry CSitePanelGallery::MenuOf(TreeItemHandle item) const
{
    MenuEntry entry;
    // Tested here because DataOf would report null as a group, which would get an expand entry.
    if (!item)
        return entry;
    const int data = DataOf(item);
    if (data == kGroupData) {
        entry.command = ID_EXPAND_TREE_LEVEL;
        entry.text = m_tree.IsExpanded(item) ? LoadString(IDS_TREE_COLLAPSE) : LoadString(IDS_TREE_EXPAND);
    } else if (data != kThumbnailData && IsCommandAvailable(data)) {
        entry.command = data;
        entry.text = LoadString(IDS_INSERT_COMPONENT);
        entry.toView = true;
    }
    return entry;
}

int CSitePanelGallery::DragCodeOf(TreeItemHandle item) const
{
    const int data = DataOf(item);
    if (data == kGroupData)
        return 0;
    if (data == kThumbnailData) {
        const std::string text = m_tree.GetItemText(item);
        if (text.find(';') == std::string::npos)
            return 0;
        // The whole "picture;link" text is registered, and the base is added to the number
        // returned because the result shares one int with the component commands.
        return kDragPayloadBase + RegisterDragPayload(text);
    }
    return IsCommandAvailable(data) ? data : 0;
}

void CSitePanelGallery::ToggleSelected()
{
    TreeItemHandle item = m_tree.GetSelection();
    if (!item)
        return;
    if (m_tree.IsExpanded(item))
        m_tree.Collapse(item);
    else
        m_tree.Expand(item);
}
