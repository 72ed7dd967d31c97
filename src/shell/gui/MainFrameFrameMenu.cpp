// The main window's Frame menu: the frameset page's frame commands (the
// page document passes them on to its active pane), the frame and frameset
// properties, and View Frameset Source, which the page frame answers.
#include <wx/menu.h>

#include "platform/StringTable.h"
#include "util/CommandIds.h"
#include "util/StringIds.h"
#include "shell/gui/MainFrame.h"
#include "shell/gui/PageFrame.h"
#include "view/InputView.h"

namespace {

struct FrameMenuItem {
    int id; // 0: a separator
    const char* text;
    const char* help;
};

const FrameMenuItem kFrameItems[] = {
    {ID_FRAME_ADD_COLUMN, "Split Frame &Vertically", "Split the current frame into a left and a right frame"},
    {ID_FRAME_ADD_ROW, "Split Frame &Horizontally",
     "Split the current frame into an upper and a lower frame"},
    {ID_FRAME_SET_SOURCE, "Frame &Source...", "Choose the page the current frame shows"},
    {ID_FRAME_DELETE, "&Remove Frame", "Remove the current frame"},
    {ID_FRAME_EMPTY, "&Empty current frame", "Show no page in the current frame"},
    {ID_FRAME_SET_PARENT_SOURCE, "Set &Parent Source...",
     "Show one page in place of the frameset around the frame"},
    {0, nullptr, nullptr},
    {ID_FRAME_SAVE, "Save &Current Frame", "Save the page of the current frame"},
    {ID_FRAME_SAVE_AS, "Save Frame &As...", "Save the page of the current frame under a new name"},
    {ID_FRAMESET_SAVE_PAGE, "Save Frameset P&age...", "Save the frameset page under a name you choose"},
    {0, nullptr, nullptr},
    {ID_FRAMESET_SOURCE, "View &Frameset Source", "Show the frameset's source, or its frames"},
    {ID_FRAME_PROPERTIES, "Frame Pr&operties...", "Edit the current frame's properties"},
    {ID_FRAMESET_PROPERTIES, "Frameset Proper&ties...",
     "Edit the properties of the frameset around the frame"},
};

// View Frameset Source's two texts.
constexpr unsigned kStrViewFramesetSource = IDS_VIEW_FRAMESET_SOURCE;
constexpr unsigned kStrViewFramesetPage = IDS_VIEW_FRAMESET_PAGE;

} // namespace

wxMenu* CMainFrame::BuildFrameMenu()
{
    auto* menu = new wxMenu;
    for (const FrameMenuItem& item : kFrameItems) {
        if (item.id == 0)
            menu->AppendSeparator();
        else if (item.id == ID_FRAMESET_SOURCE)
            menu->AppendCheckItem(WindowIdOf(item.id), wxString::FromUTF8(item.text),
                                  wxString::FromUTF8(item.help));
        else
            menu->Append(WindowIdOf(item.id), wxString::FromUTF8(item.text), wxString::FromUTF8(item.help));
    }
    return menu;
}

void CMainFrame::BindFrameMenuCommands()
{
    // Without a page the document's handlers do not answer: the page's
    // frame commands are greyed.
    for (const FrameMenuItem& item : kFrameItems)
        if (item.id != 0 && item.id != ID_FRAMESET_SOURCE && item.id != ID_FRAME_PROPERTIES &&
            item.id != ID_FRAMESET_PROPERTIES)
            Bind(
                wxEVT_UPDATE_UI, [](wxUpdateUIEvent& event) { event.Enable(false); }, WindowIdOf(item.id));
    Bind(
        wxEVT_MENU,
        [this](wxCommandEvent&) {
            if (auto* frame = dynamic_cast<CBaseVariableFrame*>(GetActiveChild()))
                frame->OnViewFramesetSource();
        },
        WindowIdOf(ID_FRAMESET_SOURCE));
}

void CMainFrame::OnUpdateFramesetSource(wxUpdateUIEvent& event)
{
    // Enabled while the active page shows frames; checked, with the other
    // text, while it shows the frameset page's source instead.
    auto* frame = dynamic_cast<CBaseVariableFrame*>(GetActiveChild());
    const bool frames = frame && frame->GetFramesetPanes() && frame->GetFramesetSplitter();
    const bool source = frames && frame->IsFramesetSourceShown();
    event.Enable(frames);
    event.Check(source);
    event.SetText(wxString::FromUTF8(source ? LoadStringOr(kStrViewFramesetPage, "View &Frameset Page")
                                            : LoadStringOr(kStrViewFramesetSource, "View &Frameset Source")));
}
