// The site link tree (`CSiteLinkTreeCtrl`'s logic over a tree control):
// each item is a page or picture of a web site under the page that links
// to it. Siblings stand sorted by text; a page is expanded in one place
// only, its shallowest, and stands elsewhere as a leaf of image
// kListedElsewhere. The tree is stored in and loaded from ".tre" files
// (site/SiteLinkTreeFile.h); dragging moves an item with its subtree.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/TreeControl.h"
#include "site/SiteLinkTreeFile.h"

class CLinkTreeModel;

// What the tree passes on to the window that owns it.
class ISiteLinkTreeOwner {
public:
    virtual ~ISiteLinkTreeOwner() = default;
    // A right button press in the tree: the tree's client point and the
    // mouse flags as they came.
    virtual void OnTreeRightDown(int /*x*/, int /*y*/, unsigned /*flags*/) {}
    // A double click on an item without children, at the tree's client
    // point.
    virtual void OnTreeLeafDoubleClick(int /*x*/, int /*y*/) {}
};

class CSiteLinkTree {
public:
    // The item images (normal and selected are always equal).
    enum Image {
        // A page whose links are listed below it.
        kLinksBelow = 0,
        // A page or file without links below it.
        kNoLinks = 1,
        // A page listed in full elsewhere in the tree (not followed).
        kListedElsewhere = 2,
    };

    explicit CSiteLinkTree(ITreeControl& tree);

    ITreeControl& Control() { return m_tree; }
    void SetOwner(ISiteLinkTreeOwner* owner) { m_pOwner = owner; }
    ISiteLinkTreeOwner* Owner() const { return m_pOwner; }

    // An item's text: the address, preceded by "[Name: <name>] " when a
    // name is given.
    static std::string ItemText(const std::string& address, const std::string& name = {});
    // The label a text shows with: the text itself when it is UTF-8, else
    // each byte outside a valid sequence read as a Latin-1 character.
    static std::string DisplayLabel(std::string_view text);
    // The order siblings stand in: the texts compared without regard to
    // ASCII case; below zero when a goes first.
    static int CompareTexts(const std::string& a, const std::string& b);

    // An item's text as it was given or read: the bytes, whatever label
    // the control shows.
    std::string GetText(TreeItemHandle item) const;
    // A new item under parent (null: the top level) in sorted order: before
    // the first sibling whose text sorts after it, so equal texts keep the
    // order they came in. Normal and selected image are both image.
    TreeItemHandle InsertSorted(TreeItemHandle parent, const std::string& text, int image);
    // Copies item with its whole subtree under parent, each copy inserted
    // in sorted order with the same text and image; returns the copy.
    TreeItemHandle CopySubtree(TreeItemHandle item, TreeItemHandle parent);
    void DeleteAll();

    // True when an item with exactly this text is start (null: the first
    // top-level item), lies in its subtree, or is a later sibling of start
    // or lies in one's subtree.
    bool FindItemByText(const std::string& text, TreeItemHandle start = nullptr) const;
    // Below item (null: the first top-level item), for each child in
    // order: deletes every later sibling with the same text and image
    // kListedElsewhere, then does the same inside the child.
    void RemoveRepeatedSiblings(TreeItemHandle item = nullptr);
    // Moves the expansion of every page of the first top-level item's
    // subtree to the page's shallowest occurrence; the others become
    // kListedElsewhere leaves. False when the tree holds so many repeats
    // that the merge stopped after kMaxMergeVisits items were looked at
    // (the tree is whole, merged in part).
    bool MergeRepeatedPages();
    // The number of item's own children.
    int ChildCount(TreeItemHandle item) const;
    // Parent steps from item up to the top level (0 for a top-level item).
    int Depth(TreeItemHandle item) const;

    // The most items a tree file may hold: more are refused whole.
    static constexpr size_t kMaxTreeItems = 300'000;
    // How many items the passes of a merge may look at before it stops.
    static constexpr size_t kMaxMergeVisits = 200'000'000;

    // The ".tre" stream of the whole tree.
    std::string Store() const;
    // Reads a stream at the top level of an empty tree (under the first
    // top-level item of one that is not empty; with replace into an emptied
    // tree), each item in sorted order; then removes repeated siblings and
    // merges repeated pages. On an error the items read stay as they came
    // and nothing is merged; a stream of more than kMaxTreeItems items
    // changes nothing. The work is done in memory and the control filled
    // once, so it costs what the tree holds.
    TreeFileError Load(std::string_view bytes, bool replace = false);
    // Stores the tree into a file (replaced whole, or left as it was).
    // False with a message for the user on failure.
    bool SaveFile(const std::string& path, std::string& message) const;
    // Empties the tree and loads a file. False with a message for the user
    // when the file cannot be read (the tree is then left as it was) or is
    // cut short or no tree file (the items read stay).
    bool LoadFile(const std::string& path, std::string& message);

    // A drag of item released with target as the last item under the
    // pointer (null: none was). Moves item with its subtree under target,
    // or to the top level when there is no target. False, and nothing
    // moves, when target is item, lies inside item's subtree or is already
    // item's parent (the caller beeps); the moved copy is in *moved.
    bool Drop(TreeItemHandle item, TreeItemHandle target, TreeItemHandle* moved = nullptr);

    // A double click on item at the tree's client point: an item without
    // children goes to the owner (true); other items are left to the
    // control, which opens or closes them (false).
    bool OnDoubleClick(TreeItemHandle item, int x, int y);
    // A right press goes to the owner unchanged.
    void OnRightDown(int x, int y, unsigned flags);

private:
    // Deletes item with its subtree (null: the whole tree) and forgets
    // their texts.
    void DeleteSubtree(TreeItemHandle item);
    void SetImage(TreeItemHandle item, int image);
    // A new item under parent right after `after` (null: first), or with
    // last after every child.
    TreeItemHandle InsertAfter(TreeItemHandle parent, TreeItemHandle after, const std::string& text,
                               int image, bool last = false);
    // True when inner is outer or lies in outer's subtree.
    bool IsWithin(TreeItemHandle inner, TreeItemHandle outer) const;
    // Brings the control in line with a model read from it: removed items
    // go, changed images are set, moved items are made anew where they
    // now stand.
    void Apply(CLinkTreeModel& model);
    // Fills an empty control with the model's items.
    void Build(const CLinkTreeModel& model);

    ITreeControl& m_tree;
    ISiteLinkTreeOwner* m_pOwner = nullptr;
    // The texts of items whose label differs from them (not UTF-8).
    std::unordered_map<TreeItemHandle, std::string> m_texts;
};
