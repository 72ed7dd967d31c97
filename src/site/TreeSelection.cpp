// The multi-selection of the folder trees.
#include "site/TreeSelection.h"

#include <algorithm>

// Keeps an ordered list of selected tree items and makes the control's marks follow it. A mouse
// click arrives as BeginClick then EndClick, a caret move by the keyboard as OnSelChanged;
// MoveCaret links them by moving the control's caret and then running OnSelChanged, where the
// policy decides whether the list is emptied, kept, toggled or turned into a range. m_list is the
// selection and m_marked the items marked through MarkItem; MarkList brings the two together.
// Handles of items that left the tree are dropped by Prune before the lists are worked on.
CTreeSelection::CTreeSelection(ITreeControl& tree, TreeSelectionPolicy policy, Kinds kinds)
    : m_tree(tree), m_policy(policy), m_kinds(std::move(kinds))
{
}

bool CTreeSelection::IsFolder(TreeItemHandle item) const
{
    // A null item or an unset callback gives false, here and in IsFile.
    return item && m_kinds.isFolder && m_kinds.isFolder(item);
}

bool CTreeSelection::IsFile(TreeItemHandle item) const
{
    return item && m_kinds.isFile && m_kinds.isFile(item);
}

// Const because the count and index queries need it too, which is why both lists are mutable.
void CTreeSelection::Prune() const
{
    auto gone = [this](TreeItemHandle item) { return !m_tree.ItemExists(item); };
    m_list.erase(std::remove_if(m_list.begin(), m_list.end(), gone), m_list.end());
    m_marked.erase(std::remove_if(m_marked.begin(), m_marked.end(), gone), m_marked.end());
}

int CTreeSelection::GetSelectionCount() const
{
    Prune();
    return static_cast<int>(m_list.size());
}

TreeItemHandle CTreeSelection::GetSelectionAt(int index) const
{
    Prune();
    // Pruning can shorten the list between two calls, so an index taken from an earlier count may
    // now be out of range.
    if (index < 0 || index >= static_cast<int>(m_list.size()))
        return nullptr;
    return m_list[static_cast<size_t>(index)];
}

bool CTreeSelection::Contains(TreeItemHandle item) const
{
    return item && std::find(m_list.begin(), m_list.end(), item) != m_list.end();
}

std::vector<TreeItemHandle>& CTreeSelection::List()
{
    Prune();
    return m_list;
}

// Records each marked item once in m_marked and leaves m_list alone, so callers can loop over
// m_list while marking.
void CTreeSelection::MarkItem(TreeItemHandle item, bool on)
{
    if (!m_tree.ItemExists(item))
        return;
    m_tree.SetItemMarked(item, on);
    auto it = std::find(m_marked.begin(), m_marked.end(), item);
    if (on && it == m_marked.end())
        m_marked.push_back(item);
    else if (!on && it != m_marked.end())
        m_marked.erase(it);
}

void CTreeSelection::MarkList()
{
    Prune();
    // Walks a copy, since MarkItem erases from m_marked and would invalidate the loop's iterators.
    for (TreeItemHandle item : std::vector<TreeItemHandle>(m_marked))
        if (!Contains(item))
            MarkItem(item, false);
    for (TreeItemHandle item : m_list)
        MarkItem(item, true);
}

void CTreeSelection::UnmarkAndEmpty()
{
    Prune();
    for (TreeItemHandle item : m_list)
        MarkItem(item, false);
    m_list.clear();
}

void CTreeSelection::Clear()
{
    UnmarkAndEmpty();
}

void CTreeSelection::ResetTo(TreeItemHandle item, bool mark)
{
    UnmarkAndEmpty();
    // Clears marks on items outside the list too, which UnmarkAndEmpty does not reach.
    for (TreeItemHandle marked : std::vector<TreeItemHandle>(m_marked))
        MarkItem(marked, false);
    if (!m_tree.ItemExists(item))
        return;
    m_list.push_back(item);
    if (mark)
        MarkItem(item, true);
}

// Does not look for duplicates: callers start from an emptied list or test Contains first.
void CTreeSelection::Append(TreeItemHandle item)
{
    m_list.push_back(item);
    MarkItem(item, true);
}

void CTreeSelection::BeginClick(TreeItemHandle hit, bool ctrl, bool shift)
{
    if (hit && !m_tree.ItemExists(hit))
        hit = nullptr;
    m_hit = hit;
    m_bCtrlClick = ctrl;
    m_bClickCtrl = ctrl;
    m_bClickShift = shift;
    // Read before MoveCaret below, so that EndClick can tell a click on the item that already was
    // the caret, for which MoveCaret returns early and no rules run.
    m_caretBefore = m_tree.GetSelection();
    m_bClickInProgress = false;
    m_bClickedState = false;
    if (hit && (ctrl || shift)) {
        m_bClickInProgress = true;
        // The mark as it was before the caret moves; OnSelChanged toggles by this value while the
        // click is in progress.
        m_bClickedState = m_tree.IsItemMarked(hit);
        MoveCaret(hit, ctrl, shift);
    }
}

void CTreeSelection::EndClick(bool moveCaret)
{
    TreeItemHandle hit = m_tree.ItemExists(m_hit) ? m_hit : nullptr;
    // What a press does on its own: the item becomes the caret.
    if (hit && moveCaret)
        MoveCaret(hit, m_bClickCtrl, m_bClickShift);
    // The control reports no change for the caret item itself.
    if (hit && hit == m_caretBefore && !m_bClickShift) {
        Prune();
        // Ctrl toggles by the state at the press, and testing Contains as well keeps a second add
        // or erase from happening. A plain click only adds a missing item and leaves the others.
        if (m_bClickCtrl) {
            if (m_bClickedState && Contains(hit))
                m_list.erase(std::find(m_list.begin(), m_list.end(), hit));
            else if (!m_bClickedState && !Contains(hit))
                m_list.push_back(hit);
            MarkList();
        } else if (!Contains(hit)) {
            Append(hit);
        }
    }
    m_bClickInProgress = false;
    m_bClickedState = false;
    m_hit = nullptr;
    // A click that changed nothing leaves no Ctrl behind for a later caret
    // move by the keyboard.
    m_bCtrlClick = false;
}

void CTreeSelection::MoveCaret(TreeItemHandle item, bool ctrl, bool shift)
{
    if (!m_tree.ItemExists(item) || m_tree.GetSelection() == item)
        return;
    m_tree.SelectItem(item);
    OnSelChanged(item, ctrl, shift);
}

// Works in three steps: reduce the list to what may stay beside n, then place n (alone, as a range
// end or toggled) unless place is false, then rebuild the marks and send the notice.
void CTreeSelection::OnSelChanged(TreeItemHandle n, bool ctrl, bool shift)
{
    Prune();
    if (n && !m_tree.ItemExists(n))
        n = nullptr;
    const bool modifier = ctrl || m_bCtrlClick;
    const bool wasMarked = n && (m_bClickInProgress ? m_bClickedState : m_tree.IsItemMarked(n));
    auto holds = [this](bool folders) {
        return std::any_of(m_list.begin(), m_list.end(),
                           [&](TreeItemHandle item) { return folders ? IsFolder(item) : IsFile(item); });
    };

    bool place = n != nullptr;
    if (!n) {
        UnmarkAndEmpty();
    } else {
        if (!modifier && !shift)
            UnmarkAndEmpty();
        if (IsFolder(n)) {
            // A folder never joins files (shell) or another folder (remote).
            const bool kept = m_policy == TreeSelectionPolicy::Shell ? holds(false) : holds(true);
            // A kept list stays as it was although the caret has moved to the folder. Otherwise
            // the folder replaces it even with Ctrl: in Shell, Ctrl on folder G with [F] selected
            // gives [G].
            if ((modifier || shift) && kept)
                place = false;
            else
                UnmarkAndEmpty();
        } else if (m_policy == TreeSelectionPolicy::Shell && !IsFile(n)) {
            // A virtual object is not selectable.
            UnmarkAndEmpty();
            place = false;
        } else if (!m_list.empty()) {
            TreeItemHandle first = m_list.front();
            const bool otherFolder =
                m_policy == TreeSelectionPolicy::Remote && m_tree.GetParent(n) != m_tree.GetParent(first);
            // Past this point a list that is not empty starts with a file, in Remote one from n's
            // own folder, so it can serve as the range anchor.
            if (!IsFile(first) || otherFolder)
                UnmarkAndEmpty();
        }
    }
    if (place) {
        if (m_list.empty()) {
            m_list.push_back(n);
        } else if (shift) {
            RangeSelect(m_list.front(), n);
        } else if (modifier) {
            auto it = std::find(m_list.begin(), m_list.end(), n);
            if (wasMarked) {
                if (it != m_list.end())
                    m_list.erase(it);
            } else if (it == m_list.end()) {
                // A Ctrl-added item goes to the front and becomes the next Shift anchor: [A] with
                // Ctrl on B gives [B, A], and Shift on D then ranges from B to D.
                m_list.insert(m_list.begin(), n);
            }
        }
    }
    // MarkList clears only marks recorded in m_marked, so n's mark is cleared directly first; it
    // comes back if n is in the list.
    if (n)
        MarkItem(n, false);
    MarkList();
    m_tree.Refresh();
    m_bCtrlClick = false;
    // Comes last, so the handler sees the finished list and marks.
    if (m_onChanged)
        m_onChanged();
}

bool CTreeSelection::IsBelow(TreeItemHandle item, TreeItemHandle other) const
{
    for (TreeItemHandle s = m_tree.GetNextSibling(other); s; s = m_tree.GetNextSibling(s))
        if (s == item)
            return true;
    return false;
}

TreeItemHandle CTreeSelection::Step(TreeItemHandle item, bool down) const
{
    return down ? m_tree.GetNextSibling(item) : m_tree.GetPrevSibling(item);
}

// Appends from the anchor on, so the anchor stays first and a further Shift click ranges from it
// again. With siblings A B C D, anchor D and target B, the walk goes up and the list is [D, C, B].
// When both ends are the same item the loop does not run and it is added once.
void CTreeSelection::RangeSelect(TreeItemHandle anchor, TreeItemHandle target)
{
    UnmarkAndEmpty();
    if (m_tree.GetParent(anchor) == m_tree.GetParent(target)) {
        const bool down = IsBelow(target, anchor);
        for (TreeItemHandle item = anchor; item && item != target; item = Step(item, down))
            Append(item);
        Append(target);
        return;
    }
    if (m_policy == TreeSelectionPolicy::Shell)
        RangeAcrossParents(anchor, target);
}

void CTreeSelection::RangeAcrossParents(TreeItemHandle anchor, TreeItemHandle target)
{
    // The end whose parent is an ancestor of the other end's parent is the
    // shallow end; the walk climbs from the deep end to it.
    auto climbsTo = [this](TreeItemHandle from, TreeItemHandle to) {
        if (!to)
            return false;
        for (TreeItemHandle p = m_tree.GetParent(from); p; p = m_tree.GetParent(p))
            if (p == to)
                return true;
        return false;
    };
    TreeItemHandle deep = nullptr;
    TreeItemHandle shallow = nullptr;
    // An end without a parent cannot be the shallow one, as climbsTo rejects a null target. If
    // neither end qualifies, as with files in two sibling folders, the list stays empty.
    if (climbsTo(anchor, m_tree.GetParent(target))) {
        deep = anchor;
        shallow = target;
    } else if (climbsTo(target, m_tree.GetParent(anchor))) {
        deep = target;
        shallow = anchor;
    } else {
        return;
    }
    TreeItemHandle top = m_tree.GetParent(shallow);
    TreeItemHandle a = deep;
    // Climbs to the ancestor of the deep end that is a sibling of the shallow end; only siblings
    // can be compared by IsBelow to find the direction.
    while (m_tree.GetParent(a) != top)
        a = m_tree.GetParent(a);
    const bool down = IsBelow(shallow, a);
    // Each level is walked to its last sibling in that direction, and the top level stops at the
    // shallow end. If folder F holds x, y, z and file t follows F, the range between y and t takes
    // y and z, skips F as a folder, and then adds t below.
    for (TreeItemHandle current = deep; current != top; current = m_tree.GetParent(current)) {
        for (TreeItemHandle item = current; item && item != shallow; item = Step(item, down))
            if (IsFile(item) && !Contains(item))
                Append(item);
    }
    if (!Contains(shallow))
        Append(shallow);
}

bool CTreeSelection::SelectAllFiles()
{
    Prune();
    if (m_list.empty() || !IsFile(m_list.front()))
        return false;
    // Taken before the list is emptied, since the first item is what names the folder.
    TreeItemHandle parent = m_tree.GetParent(m_list.front());
    if (!parent)
        return false;
    // The files selected before in other folders lose their marks too, so
    // that what shows marked is what the list holds.
    UnmarkAndEmpty();
    for (TreeItemHandle child = m_tree.GetFirstChild(parent); child; child = m_tree.GetNextSibling(child))
        if (IsFile(child))
            Append(child);
    m_tree.Refresh();
    if (m_onChanged)
        m_onChanged();
    return true;
}
