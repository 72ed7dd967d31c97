// The multi-selection of the local and remote folder trees: an ordered
// list of items (the first is the anchor of Shift ranges) shown by the
// items' marks, and the rules by which clicks, caret moves and Ctrl+A
// change it. After every change exactly the list's items are marked.
//
// Two policies:
// - Shell (the local tree): a selection is one folder, or files (Ctrl
//   adds files of other folders too), or a Shift range, which may climb
//   across parent folders taking the files it passes.
// - Remote (the server tree): one folder, or files of one folder, or a
//   Shift range between two siblings taking folders and files alike.
#pragma once

#include <functional>
#include <vector>

#include "platform/TreeControl.h"

enum class TreeSelectionPolicy { Shell, Remote };

class CTreeSelection {
public:
    // What the owner knows of an item. A file is neither a folder nor a
    // virtual object; in the shell policy an item that is neither a folder
    // nor a file (a virtual object) cannot be selected.
    struct Kinds {
        std::function<bool(TreeItemHandle)> isFolder;
        std::function<bool(TreeItemHandle)> isFile;
    };

    CTreeSelection(ITreeControl& tree, TreeSelectionPolicy policy, Kinds kinds);

    // Called after every selection change (the window posts its command
    // to its parent).
    void SetOnChanged(std::function<void()> onChanged) { m_onChanged = std::move(onChanged); }

    // The left button went down on `hit` (null: no item) with the keys
    // given. A Ctrl or Shift click on an item moves the caret there at
    // once (the selection rules run). EndClick finishes the click: with
    // moveCaret the caret moves to the hit item as a plain click does (the
    // window passes false when the press became a drag), then a click on
    // the item that was the caret before adds it to the list (Ctrl toggles
    // it) without a change notice.
    void BeginClick(TreeItemHandle hit, bool ctrl, bool shift);
    void EndClick(bool moveCaret = true);
    // BeginClick and EndClick together.
    void OnLButtonDown(TreeItemHandle hit, bool ctrl, bool shift)
    {
        BeginClick(hit, ctrl, shift);
        EndClick();
    }

    // Moves the caret to item (no change when it is the caret already),
    // running the selection rules with the keys given.
    void MoveCaret(TreeItemHandle item, bool ctrl = false, bool shift = false);
    // The caret moved to n (null: none) by the control itself, e.g. by the
    // keyboard; ctrl and shift are the keys down now.
    void OnSelChanged(TreeItemHandle n, bool ctrl = false, bool shift = false);

    // Ctrl+A: with a file first in the list, the list becomes every file
    // beside it (its parent's file children in tree order). False when the
    // key did nothing.
    bool SelectAllFiles();

    int GetSelectionCount() const;
    // Null when index is outside 0..count-1.
    TreeItemHandle GetSelectionAt(int index) const;
    bool Contains(TreeItemHandle item) const;
    // The list itself, for drag code that reads and rewrites it (call
    // MarkList after a rewrite). Items that left the tree are dropped
    // first.
    std::vector<TreeItemHandle>& List();
    // Sets or clears one item's mark.
    void MarkItem(TreeItemHandle item, bool on);
    // Marks exactly the list's items (unmarks the ones marked before that
    // left the list).
    void MarkList();
    // The list holds only item (nothing for null), marked when `mark`; the
    // items marked before are unmarked.
    void ResetTo(TreeItemHandle item, bool mark);
    // Unmarks and empties the list.
    void Clear();

    TreeSelectionPolicy Policy() const { return m_policy; }

private:
    bool IsFolder(TreeItemHandle item) const;
    bool IsFile(TreeItemHandle item) const;
    // Drops the items that left the tree.
    void Prune() const;
    void UnmarkAndEmpty();
    void Append(TreeItemHandle item);
    void RangeSelect(TreeItemHandle anchor, TreeItemHandle target);
    void RangeAcrossParents(TreeItemHandle anchor, TreeItemHandle target);
    // True when item comes after other among their parent's children.
    bool IsBelow(TreeItemHandle item, TreeItemHandle other) const;
    TreeItemHandle Step(TreeItemHandle item, bool down) const;

    ITreeControl& m_tree;
    TreeSelectionPolicy m_policy;
    Kinds m_kinds;
    std::function<void()> m_onChanged;
    mutable std::vector<TreeItemHandle> m_list;
    // Items this object marked, so that a mark left on an item outside the
    // list is found and cleared.
    mutable std::vector<TreeItemHandle> m_marked;

    // A click: the item hit, its mark before the click, the caret before.
    TreeItemHandle m_hit = nullptr;
    TreeItemHandle m_caretBefore = nullptr;
    bool m_bClickCtrl = false;
    bool m_bClickShift = false;
    bool m_bClickedState = false;
    bool m_bClickInProgress = false;
    // Ctrl was down at the last press; cleared after each selection change.
    bool m_bCtrlClick = false;
};
