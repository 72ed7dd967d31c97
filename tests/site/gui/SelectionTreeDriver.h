// Reading and clicking a multi-selection tree window in a test as the user
// does: the children of an item, a left press and release on an item's
// label, the items the toolkit highlights, a key press.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "site/gui/SelectionTreeWindow.h"

// The child of parent labelled label, or null.
inline TreeItemHandle FindChild(CSelectionTreeWindow& window, TreeItemHandle parent, const std::string& label)
{
    ITreeControl& tree = window.Control();
    for (TreeItemHandle item = tree.GetFirstChild(parent); item; item = tree.GetNextSibling(item))
        if (tree.GetItemText(item) == label)
            return item;
    return nullptr;
}

inline std::vector<std::string> ChildLabels(CSelectionTreeWindow& window, TreeItemHandle parent)
{
    ITreeControl& tree = window.Control();
    std::vector<std::string> out;
    for (TreeItemHandle item = tree.GetFirstChild(parent); item; item = tree.GetNextSibling(item))
        out.push_back(tree.GetItemText(item));
    return out;
}

// A press and release of the left button on an item's label.
inline void ClickItem(CSelectionTreeWindow& window, TreeItemHandle item, bool ctrl, bool shift)
{
    ASSERT_NE(item, nullptr);
    const wxTreeItemId id = window.Control().IdOf(item);
    window.EnsureVisible(id);
    wxRect rect;
    ASSERT_TRUE(window.GetBoundingRect(id, rect, true));
    for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
        wxMouseEvent event(type);
        event.SetPosition(rect.GetPosition() + wxSize(rect.width / 2, rect.height / 2));
        event.SetControlDown(ctrl);
        event.SetShiftDown(shift);
        event.SetLeftDown(type == wxEVT_LEFT_DOWN);
        event.SetEventObject(&window);
        window.GetEventHandler()->ProcessEvent(event);
    }
}

// The labels of the items the toolkit shows selected.
inline std::vector<std::string> HighlightedLabels(wxTreeCtrl& window)
{
    wxArrayTreeItemIds ids;
    window.GetSelections(ids);
    std::vector<std::string> out;
    for (size_t i = 0; i < ids.size(); ++i)
        out.push_back(window.GetItemText(ids[i]).utf8_string());
    return out;
}
