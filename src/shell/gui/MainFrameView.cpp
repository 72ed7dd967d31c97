// The main window's View menu, the source editor's line and column
// indicator, and the run's tag list for the source editors.
#include <wx/menu.h>

#include "commands/AutoListPopup.h"
#include "commands/PageCommands.h"
#include "commands/SourceEditor.h"
#include "platform/StringTable.h"
#include "util/CommandIds.h"
#include "util/StringIds.h"
#include "shell/RazoruApp.h"
#include "shell/gui/MainFrame.h"
#include "text/SourceTextControl.h"
#include "util/Utf8.h"
#include "view/InputView.h"

namespace {

// The menu texts of View Source in page mode and in source mode.
constexpr unsigned kStrViewHtmlSource = IDS_VIEW_HTML_SOURCE;
constexpr unsigned kStrViewPage = IDS_VIEW_PAGE;

bool InSourceMode(const CInputView& view)
{
    return view.InSourceMode();
}

} // namespace

// The menu comes back with no parent: the caller owns it until it is attached to a menu bar or
// another menu.
wxMenu* CMainFrame::BuildViewMenu()
{
    auto* view = new wxMenu;
    // The text for page mode is only the starting one; the update handler in BindViewCommands sets
    // it anew for the active mode.
    view->Append(WindowIdOf(ID_VIEW_SOURCE), wxString::FromUTF8(LoadString(kStrViewHtmlSource)));
    view->AppendCheckItem(WindowIdOf(ID_VIEW_PREVIEW), "&Preview in Vivadov\tCtrl+Shift+P");
    view->Append(WindowIdOf(ID_PREVIEW_WITH), "Preview &With...");
    view->Append(WindowIdOf(ID_PREVIEW_IN_DEFAULT_BROWSER), "Preview in &Default Browser",
                 "Display your Web Page using your Default Browser");
    view->Append(WindowIdOf(ID_EDIT_PREVIEW_BAR), "Edit Preview &Bar...");
    return view;
}

void CMainFrame::BindViewCommands()
{
    const int id = WindowIdOf(ID_VIEW_SOURCE);
    Bind(wxEVT_MENU,
         [this](wxCommandEvent& event) {
             CInputView* view = EditTargetView(event);
             if (!view)
                 return;
             if (const PageCommand* command = FindPageCommand(ID_VIEW_SOURCE))
                 RunPageCommand(view->CommandTarget(), *command);
         },
         id);
    Bind(wxEVT_UPDATE_UI,
         [this](wxUpdateUIEvent& event) {
             CInputView* view = EditTargetView(event);
             if (!view) {
                 event.Enable(false);
                 return;
             }
             // Leave means that this handler makes no choice, so Enable is not called and the
             // item's state is not set here.
             const CommandState state = OnUpdateViewSource(view->CommandTarget());
             if (state != CommandState::Leave)
                 event.Enable(state == CommandState::Enable);
             event.SetText(wxString::FromUTF8(LoadString(InSourceMode(*view) ? kStrViewPage : kStrViewHtmlSource)));
         },
         id);
    Bind(wxEVT_MENU, [this](wxCommandEvent& event) { UpdateLineColumn(EditTargetView(event)); },
         WindowIdOf(ID_UPDATE_LINE_COLUMN));
}

// Shows the caret's place in status field 0. Without a view, outside source mode or without a
// source control, the ordinary status text is put back instead, so a null view is allowed.
void CMainFrame::UpdateLineColumn(CInputView* view)
{
    const CSourceEditor* source = view && InSourceMode(*view) ? SourceEditorOf(*view) : nullptr;
    ISourceTextControl* control = source ? source->GetControl() : nullptr;
    if (!control) {
        UpdateStatusText();
        UpdateInsertPane();
        return;
    }
    size_t anchor = 0;
    size_t caret = 0;
    control->GetSelection(anchor, caret);
    // While text is selected no position is written, and field 0 keeps what it held.
    if (anchor == caret) {
        const int line = control->LineFromPosition(caret);
        const size_t lineStart = control->PositionFromLine(line);
        const std::string_view text = control->Text();
        // Counts characters, not bytes: with a line starting at 10 and the caret at 14 after
        // "aéb", the four bytes are three characters, shown as column 4. The range check keeps the
        // subtraction from wrapping and substr from throwing; when it fails, column 1 is shown.
        const size_t column =
            lineStart <= caret && caret <= text.size() ? Utf8CharCount(text.substr(lineStart, caret - lineStart)) : 0;
        // Line and column count from 0 in the control and from 1 on the screen.
        SetStatusText(wxString::Format(wxString::FromUTF8(LoadString(IDS_LINE_COLUMN)), line + 1,
                                       static_cast<int>(column) + 1),
                      0);
    }
    UpdateInsertPane();
}

void CMainFrame::CreateAutoList()
{
    auto popup = std::make_unique<CAutoListPopup>();
    // When the keywords do not load, the new popup is dropped and neither the member nor the
    // shared pointer changes.
    if (!popup->LoadKeywords(m_app.GetProgramFilePath(9, false)))
        return;
    m_pAutoList = std::move(popup);
    // Set gets a plain pointer; m_pAutoList stays the owner, which is why DestroyAutoList has to
    // clear it.
    CAutoListPopup::Set(m_pAutoList.get());
}

void CMainFrame::DestroyAutoList()
{
    // The shared pointer is cleared before the popup is deleted, or it would be left dangling. It
    // is cleared only while it still names this window's popup, so one set by someone else stays.
    if (m_pAutoList && CAutoListPopup::Get() == m_pAutoList.get())
        CAutoListPopup::Set(nullptr);
    m_pAutoList.reset();
}
