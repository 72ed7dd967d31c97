#include "shell/gui/MenuReport.h"

#include <wx/frame.h>
#include <wx/menu.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "shell/ToolBarTables.h"

namespace {

// The report's lines, fields split by tabs (labels hold blanks):
//   bar    X Y WIDTH HEIGHT (the menu bar's place on the screen)
//   title  TITLE
//   item   MENU POSITION COMMAND ENABLED CHECKED LABEL
//   separator MENU POSITION
//   open   MENU
//   highlight MENU COMMAND
// MENU is the title, "TITLE > SUBMENU" for a submenu, "popup" for a
// context menu; labels are without mnemonic and shortcut. The states are
// those the items have: the frame brings them up to date as a menu opens.
class CMenuReport {
public:
    CMenuReport(wxFrame& frame, std::string path) : m_frame(frame), m_path(std::move(path)) {}

    void Opened(const wxMenu* menu)
    {
        if (menu && std::find(m_open.begin(), m_open.end(), menu) == m_open.end())
            m_open.push_back(menu);
    }
    void Closed(const wxMenu* menu)
    {
        m_open.erase(std::remove(m_open.begin(), m_open.end(), menu), m_open.end());
        m_highlight.erase(menu);
    }
    void Highlighted(const wxMenu* menu, int id)
    {
        if (!menu)
            return;
        if (id == wxID_NONE || id == wxID_SEPARATOR)
            m_highlight.erase(menu);
        else
            m_highlight[menu] = CommandOfWindowId(id);
    }

    void Write()
    {
        std::string text;
        std::map<const wxMenu*, std::string> paths;
        if (const wxMenuBar* bar = m_frame.GetMenuBar()) {
            const wxRect place = bar->GetScreenRect();
            text += "bar\t" + std::to_string(place.x) + "\t" + std::to_string(place.y) + "\t" +
                    std::to_string(place.width) + "\t" + std::to_string(place.height) + "\n";
            for (size_t i = 0; i < bar->GetMenuCount(); ++i) {
                const std::string title = bar->GetMenuLabelText(i).utf8_string();
                text += "title\t" + title + "\n";
                AddMenu(text, paths, *bar->GetMenu(i), title);
            }
        }
        // A menu open now outside the bar is a context menu; it exists
        // until it closes.
        for (const wxMenu* menu : m_open)
            if (!paths.count(menu))
                AddMenu(text, paths, *menu, "popup");
        for (const wxMenu* menu : m_open)
            text += "open\t" + paths[menu] + "\n";
        for (const auto& [menu, command] : m_highlight)
            if (paths.count(menu))
                text += "highlight\t" + paths[menu] + "\t" + std::to_string(command) + "\n";
        if (text == m_last)
            return;
        m_last = text;
        // Written beside and renamed, so that a test never reads half a report.
        const std::string part = m_path + ".part";
        if (FILE* file = std::fopen(part.c_str(), "w")) {
            std::fputs(text.c_str(), file);
            std::fclose(file);
            std::rename(part.c_str(), m_path.c_str());
        }
    }

private:
    static void AddMenu(std::string& text, std::map<const wxMenu*, std::string>& paths, const wxMenu& menu,
                        const std::string& path)
    {
        paths[&menu] = path;
        int position = 0;
        for (const wxMenuItem* item : menu.GetMenuItems()) {
            const std::string at = std::to_string(position++);
            if (item->IsSeparator()) {
                text += "separator\t" + path + "\t" + at + "\n";
                continue;
            }
            const std::string label = item->GetItemLabelText().utf8_string();
            text += "item\t" + path + "\t" + at + "\t" + std::to_string(CommandOfWindowId(item->GetId())) + "\t" +
                    (item->IsEnabled() ? "1" : "0") + "\t" + (item->IsCheckable() && item->IsChecked() ? "1" : "0") +
                    "\t" + label + "\n";
            if (const wxMenu* sub = item->GetSubMenu())
                AddMenu(text, paths, *sub, path + " > " + label);
        }
    }

    wxFrame& m_frame;
    const std::string m_path;
    std::vector<const wxMenu*> m_open;
    std::map<const wxMenu*, int> m_highlight;
    std::string m_last;
};

} // namespace

void StartMenuReport(wxFrame& frame)
{
    const char* path = std::getenv("VIVADOV_MENU_REPORT");
    if (!path || !*path)
        return;
    // Owned by the handlers below, which the frame keeps until it goes.
    auto report = std::make_shared<CMenuReport>(frame, path);
    report->Write();
    frame.Bind(wxEVT_MENU_OPEN, [report, &frame](wxMenuEvent& event) {
        event.Skip();
        report->Opened(event.GetMenu());
        // After the frame's own handler has updated the items' states.
        frame.CallAfter([report] { report->Write(); });
    });
    frame.Bind(wxEVT_MENU_CLOSE, [report](wxMenuEvent& event) {
        event.Skip();
        report->Closed(event.GetMenu());
        report->Write();
    });
    // The bar's place follows the frame's.
    frame.Bind(wxEVT_IDLE, [report](wxIdleEvent& event) {
        event.Skip();
        report->Write();
    });
    frame.Bind(wxEVT_MENU_HIGHLIGHT, [report](wxMenuEvent& event) {
        event.Skip();
        report->Highlighted(event.GetMenu(), event.GetMenuId());
        report->Write();
    });
}
