#include "dialogs/RectReport.h"

#include <cstdlib>
#include <vector>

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
            }
            WriteRectReport(path, text, last);
        });
}
