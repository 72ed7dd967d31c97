// The Gallery tab over a tree in memory: what its items run, offer on the
// right-click menu and carry when dragged, and the thumbnails of the run.
#include <gtest/gtest.h>

#include <cstdint>

#include "MemoryTreeControl.h"
#include "platform/DragDrop.h"
#include "site/SitePanelGallery.h"
#include "site/SitePanelTabs.h"
#include "util/CommandIds.h"

namespace {

// Fills the gallery before each test. The tree is declared ahead of the gallery because the
// gallery is built on it.
class SitePanelGalleryTest : public ::testing::Test {
protected:
    SitePanelGalleryTest() { gallery.Fill(); }
    // The Gallery group is the first top-level item. Groups added later follow it as siblings, so
    // this stays valid after thumbnails are added.
    TreeItemHandle Root() const { return tree.GetFirstChild(nullptr); }
    // Looks only at direct children of the Gallery group and returns null for an unknown name, so
    // callers check before using the item.
    TreeItemHandle Component(const std::string& name) const
    {
        for (TreeItemHandle item = tree.GetFirstChild(Root()); item; item = tree.GetNextSibling(item))
            if (tree.GetItemText(item) == name)
                return item;
        return nullptr;
    }
    std::vector<std::string> TopLevel() const
    {
        std::vector<std::string> out;
        for (TreeItemHandle item = Root(); item; item = tree.GetNextSibling(item))
            out.push_back(tree.GetItemText(item));
        return out;
    }

    CMemoryTreeControl tree;
    CSitePanelGallery gallery{tree};
};

TEST_F(SitePanelGalleryTest, ComponentsRunTheirCommands)
{
    EXPECT_EQ(tree.GetItemText(Root()), "Gallery");
    EXPECT_TRUE(tree.IsExpanded(Root()));
    struct Case {
        const char* name;
        int command; // 0: greyed, runs nothing
    };
    const Case cases[] = {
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
    // The loop over the cases finds only components that are listed there. Counting the children
    // as well catches one that was added to the gallery but not to the table.
    int count = 0;
    for (TreeItemHandle item = tree.GetFirstChild(Root()); item; item = tree.GetNextSibling(item))
        ++count;
    EXPECT_EQ(count, static_cast<int>(std::size(cases)));
    for (const Case& c : cases) {
        TreeItemHandle item = Component(c.name);
        ASSERT_NE(item, nullptr) << c.name;
        EXPECT_EQ(tree.GetItemImage(item), SitePanelIcon::kGalleryItem);
        const CSitePanelGallery::Action action = gallery.ActionOf(item);
        EXPECT_EQ(action.kind,
                  c.command ? CSitePanelGallery::Action::Command : CSitePanelGallery::Action::None)
            << c.name;
        EXPECT_EQ(action.command, c.command) << c.name;
        // The drag carries the command a drop posts; the menu runs it in
        // the page view.
        EXPECT_EQ(gallery.DragCodeOf(item), c.command) << c.name;
        // The menu entry has to name the same command as the action and the drag, so that all
        // three ways of inserting a component agree.
        const CSitePanelGallery::MenuEntry entry = gallery.MenuOf(item);
        EXPECT_EQ(entry.command, c.command) << c.name;
        if (c.command) {
            EXPECT_EQ(entry.text, "&Insert Component");
            EXPECT_TRUE(entry.toView);
        }
    }
}

TEST_F(SitePanelGalleryTest, ThumbnailsJoinOneGroupAndInsertALinkedPicture)
{
    EXPECT_EQ(TopLevel(), (std::vector<std::string>{"Gallery"}));
    // The first argument is the picture shown and the second is what it links to, which may be a
    // larger picture or, as in the next call, a page.
    TreeItemHandle first = gallery.AddThumbnail("img/tn_cat.gif", "img/cat.gif");
    TreeItemHandle second = gallery.AddThumbnail("img/tn_dog.gif", "dog.htm");
    // The group comes with the first thumbnail only.
    EXPECT_EQ(TopLevel(), (std::vector<std::string>{"Gallery", "Thumbnail Gallery"}));
    TreeItemHandle group = tree.GetNextSibling(Root());
    EXPECT_EQ(tree.GetItemImage(group), SitePanelIcon::kPicture);
    EXPECT_EQ(tree.GetParent(first), group);
    EXPECT_EQ(tree.GetParent(second), group);
    // Picture and link are kept in the item's own text, joined by a semicolon. ActionOf splits
    // that text again, so img/tn_cat.gif;img/cat.gif gives back its two halves.
    EXPECT_EQ(tree.GetItemText(second), "img/tn_dog.gif;dog.htm");

    const CSitePanelGallery::Action action = gallery.ActionOf(first);
    EXPECT_EQ(action.kind, CSitePanelGallery::Action::LinkedImage);
    EXPECT_EQ(action.picture, "img/tn_cat.gif");
    EXPECT_EQ(action.link, "img/cat.gif");
    // A thumbnail has no menu; its drag names the picture and the link.
    EXPECT_EQ(gallery.MenuOf(first).command, 0);
    // One number serves both kinds of drag: a component gives its command, a thumbnail gives
    // kDragPayloadBase plus the key of a stored payload. The base has to be subtracted before the
    // payload is looked up.
    const int code = gallery.DragCodeOf(first);
    ASSERT_GE(code, kDragPayloadBase);
    std::string payload;
    ASSERT_TRUE(FindDragPayload(code - kDragPayloadBase, &payload));
    EXPECT_EQ(payload, "img/tn_cat.gif;img/cat.gif");
    // The payload is stored outside the gallery and is still there after being found, so the test
    // removes it itself.
    RemoveDragPayload(code - kDragPayloadBase);
}

TEST_F(SitePanelGalleryTest, ItemsWithoutASemicolonAndGroupsInsertNothing)
{
    TreeItemHandle group = tree.GetParent(gallery.AddThumbnail("a", "b"));
    // Made by hand with the same item data as a real thumbnail, so the missing semicolon is the
    // only reason it inserts nothing.
    TreeItemHandle item = tree.AppendItem(group, "no-semicolon.gif");
    tree.SetItemData(item, reinterpret_cast<void*>(std::intptr_t{CSitePanelGallery::kThumbnailData}));
    // Covers the odd item, the Gallery group and the thumbnail group. A drag code of 0 means there
    // is nothing to carry.
    for (TreeItemHandle quiet : {item, Root(), tree.GetParent(item)}) {
        EXPECT_EQ(gallery.ActionOf(quiet).kind, CSitePanelGallery::Action::None);
        EXPECT_EQ(gallery.DragCodeOf(quiet), 0);
    }
}

TEST_F(SitePanelGalleryTest, AGroupsMenuOpensOrClosesIt)
{
    // Fill leaves the Gallery group open, so the first text offered is the one for closing it. The
    // command is the same for both directions.
    CSitePanelGallery::MenuEntry entry = gallery.MenuOf(Root());
    EXPECT_EQ(entry.command, ID_EXPAND_TREE_LEVEL);
    EXPECT_EQ(entry.text, "&Collapse");
    EXPECT_FALSE(entry.toView);
    // ToggleSelected takes no item and works on the tree's selection, so the group has to be
    // selected first. The selection lasts, and the second call opens the same group again.
    tree.SelectItem(Root());
    gallery.ToggleSelected();
    EXPECT_FALSE(tree.IsExpanded(Root()));
    EXPECT_EQ(gallery.MenuOf(Root()).text, "Expand");
    gallery.ToggleSelected();
    EXPECT_TRUE(tree.IsExpanded(Root()));
}

} // namespace
