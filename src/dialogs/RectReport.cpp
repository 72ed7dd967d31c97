#include "dialogs/RectReport.h"

#include <cstdlib>
#include <vector>

#include <wx/dialog.h>
#include <wx/listctrl.h>
#include <wx/statusbr.h>
#include <wx/treectrl.h>
#include <wx/window.h>

namespace {

// A tree item's name in the report: the labels from the top down joined
// by '|' (a hidden root left out), each blank written as "%20".
std::string TreeItemName(const wxTreeCtrl& tree, const wxTreeItemId& item)
{
    std::string name;
    for (wxTreeItemId at = item; at.IsOk() && !(at == tree.GetRootItem() && tree.HasFlag(wxTR_HIDE_ROOT));
         at = tree.GetItemParent(at)) {
        std::string label;
        for (char c : tree.GetItemText(at).utf8_string())
            label += c == ' ' ? std::string("%20") : std::string(1, c);
        name = name.empty() ? label : label + "|" + name;
    }
    return name;
}

// "tree:ID:NAME x y width height" for item and its open descendants shown
// in the tree's window (the label's place), as a user points at them.
void AppendTreeItem(std::string& text, const wxTreeCtrl& tree, const wxTreeItemId& item)
{
    const wxRect client(tree.GetClientSize());
    wxRect label;
    if (tree.GetBoundingRect(item, label, true) && client.Contains(label.GetTopLeft()) &&
        client.Contains(label.GetBottomLeft()))
        AppendRectLine(text, "tree:" + std::to_string(tree.GetId()) + ":" + TreeItemName(tree, item),
                       wxRect(tree.ClientToScreen(label.GetPosition()), label.GetSize()));
    if (!tree.IsExpanded(item))
        return;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree.GetFirstChild(item, cookie); child.IsOk();
         child = tree.GetNextChild(item, cookie))
        AppendTreeItem(text, tree, child);
}

// "row:ID:TEXT x y width height" for each row of a report list shown in
// its window, TEXT its first column with each blank written as "%20".
void AppendReportRows(std::string& text, const wxListCtrl& list)
{
    const wxRect client(list.GetClientSize());
    for (long i = 0; i < list.GetItemCount(); ++i) {
        wxRect row;
        if (!list.GetItemRect(i, row, wxLIST_RECT_BOUNDS) || !client.Contains(row.GetTopLeft()))
            continue;
        std::string label;
        for (char c : list.GetItemText(i).utf8_string())
            label += c == ' ' ? std::string("%20") : std::string(1, c);
        AppendRectLine(text, "row:" + std::to_string(list.GetId()) + ":" + label,
                       wxRect(list.ClientToScreen(row.GetPosition()), row.GetSize()));
    }
}

// "status:N:TEXT x y width height" for each pane of a status bar, TEXT
// what the pane shows with each blank written as "%20".
void AppendStatusPanes(std::string& text, const wxStatusBar& status)
{
    for (int i = 0; i < status.GetFieldsCount(); ++i) {
        wxRect pane;
        if (!status.GetFieldRect(i, pane))
            continue;
        std::string label;
        for (char c : status.GetStatusText(i).utf8_string())
            label += c == ' ' ? std::string("%20") : std::string(1, c);
        AppendRectLine(text, "status:" + std::to_string(i) + ":" + label,
                       wxRect(status.ClientToScreen(pane.GetPosition()), pane.GetSize()));
    }
}

// Whether a modal dialog made after window's top-level window shows.
bool UnderLaterModal(wxWindow& window)
{
    wxWindow* top = wxGetTopLevelParent(&window);
    bool after = false;
    for (wxWindow* other : wxTopLevelWindows) {
        if (other == top) {
            after = true;
            continue;
        }
        auto* dialog = dynamic_cast<wxDialog*>(other);
        if (after && dialog && dialog->IsShown() && dialog->IsModal())
            return true;
    }
    return false;
}

} // namespace

void ReportControlRectsOnIdle(wxWindow& window)
{
    ReportControlRectsOnIdle(window, "VIVADOV_DIALOG_RECTS");
    // A window that shows only for a moment (a connection's progress) may
    // be gone before an idle time writes its controls: its title is added
    // to the log as it shows.
    const char* log = std::getenv("VIVADOV_DIALOG_LOG");
    if (!log || !*log)
        return;
    window.Bind(wxEVT_SHOW, [&window, path = std::string(log)](wxShowEvent& event) {
        event.Skip();
        if (!event.IsShown())
            return;
        if (FILE* file = std::fopen(path.c_str(), "a")) {
            std::fprintf(file, "%s\n", window.GetLabel().utf8_string().c_str());
            std::fclose(file);
        }
    });
}

void ReportControlRectsOnIdle(wxWindow& window, const char* variable)
{
    const char* env = std::getenv(variable);
    if (!env || !*env)
        return;
    // Window tests find a control here.
    window.Bind(
        wxEVT_IDLE, [&window, path = std::string(env), last = std::string()](wxIdleEvent& event) mutable {
            event.Skip();
            if (!window.IsShownOnScreen())
                return;
            // A dialog under a modal one opened after it leaves the file to
            // that one, and writes again once it is back on top.
            if (UnderLaterModal(window)) {
                last.clear();
                return;
            }
            std::string text;
            AppendRectLine(text, "dialog", window.GetScreenRect());
            std::vector<wxWindow*> pending(window.GetChildren().begin(), window.GetChildren().end());
            while (!pending.empty()) {
                wxWindow* child = pending.back();
                pending.pop_back();
                pending.insert(pending.end(), child->GetChildren().begin(), child->GetChildren().end());
                if (child->GetId() > 0 && child->IsShownOnScreen())
                    AppendRectLine(text, std::to_string(child->GetId()), child->GetScreenRect());
                // The items of a tree, "tree:ID:NAME".
                if (auto* tree = dynamic_cast<wxTreeCtrl*>(child);
                    tree && tree->IsShownOnScreen() && tree->GetRootItem().IsOk()) {
                    const wxTreeItemId root = tree->GetRootItem();
                    if (!tree->HasFlag(wxTR_HIDE_ROOT)) {
                        AppendTreeItem(text, *tree, root);
                    } else {
                        wxTreeItemIdValue cookie;
                        for (wxTreeItemId top = tree->GetFirstChild(root, cookie); top.IsOk();
                             top = tree->GetNextChild(root, cookie))
                            AppendTreeItem(text, *tree, top);
                    }
                }
                if (auto* status = dynamic_cast<wxStatusBar*>(child); status && status->IsShownOnScreen())
                    AppendStatusPanes(text, *status);
                auto* list = dynamic_cast<wxListCtrl*>(child);
                if (list && list->HasFlag(wxLC_REPORT) && list->IsShownOnScreen())
                    AppendReportRows(text, *list);
                // The items of an icon list, "item:N", as a user picks them.
                if (!list || !list->HasFlag(wxLC_ICON) || !list->IsShownOnScreen())
                    continue;
                for (long i = 0; i < list->GetItemCount(); ++i) {
                    wxRect item;
                    if (list->GetItemRect(i, item, wxLIST_RECT_ICON))
                        AppendRectLine(text, "item:" + std::to_string(i),
                                       wxRect(list->ClientToScreen(item.GetPosition()), item.GetSize()));
                }
            }
            WriteRectReport(path, text, last);
        });
}
