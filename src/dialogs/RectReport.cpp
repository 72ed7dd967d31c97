#include "dialogs/RectReport.h"

#include <cstdlib>
#include <vector>

#include <wx/listctrl.h>
#include <wx/window.h>

void ReportControlRectsOnIdle(wxWindow& window)
{
    const char* env = std::getenv("VIVADOV_DIALOG_RECTS");
    if (!env || !*env)
        return;
    // Window tests find a control here.
    window.Bind(
        wxEVT_IDLE, [&window, path = std::string(env), last = std::string()](wxIdleEvent& event) mutable {
            event.Skip();
            if (!window.IsShownOnScreen())
                return;
            std::string text;
            AppendRectLine(text, "dialog", window.GetScreenRect());
            std::vector<wxWindow*> pending(window.GetChildren().begin(), window.GetChildren().end());
            while (!pending.empty()) {
                wxWindow* child = pending.back();
                pending.pop_back();
                pending.insert(pending.end(), child->GetChildren().begin(), child->GetChildren().end());
                if (child->GetId() > 0 && child->IsShownOnScreen())
                    AppendRectLine(text, std::to_string(child->GetId()), child->GetScreenRect());
                // The items of an icon list, "item:N", as a user picks them.
                auto* list = dynamic_cast<wxListCtrl*>(child);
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
