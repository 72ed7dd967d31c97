// The frameset half of the page frame: the splitters and pane windows of
// a frameset page, placed from the page's pane model (commands/
// FramesetPanes.h); the active pane's frame; sash drags as one undo step
// of the page's own view; the rebuild after a resize or an undo; View
// Frameset Source; and the report the window tests read.
#include <wx/app.h>
#include <wx/button.h>

#include <algorithm>
#include <cstdlib>

#include "commands/EmptyFrameButtons.h"
#include "commands/PageCommands.h"
#include "commands/SourceEditor.h"
#include "commands/ThemeCommands.h"
#include "dialogs/RectReport.h"
#include "elements/FrameElements.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TreeNode.h"
#include "model/UndoStep.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "text/SourceTextControl.h"
#include "shell/gui/PageFrame.h"
#include "util/CommandIds.h"
#include "util/StringIds.h"
#include "view/InputView.h"
#include "view/gui/InputViewWindow.h"

namespace {

// The buttons of an empty pane, in the order they stand: top or left first.
struct PaneButton {
    int command;
    const char* label;
};
const PaneButton kPaneButtons[] = {
    {ID_HELP_CONTENTS, "Help"},
    {ID_VIEW_FRAME_SET_SOURCE, "Select source"},
    {ID_CREATE_EMPTY_FRAME_FILE, "Create empty file"},
};

constexpr unsigned kStrApplyFramesetSource = IDS_APPLY_FRAMESET_SOURCE;

std::string CellKey(const std::string& parent, size_t index)
{
    return parent.empty() ? std::to_string(index) : parent + "." + std::to_string(index);
}

size_t ListSize(const UndoList* list)
{
    return list ? list->size() : 0;
}

} // namespace

CInputView* CBaseVariableFrame::GetActiveView() const
{
    if (m_pTopSplitter && m_pTopSplitter->IsShown() && !m_bFramesetSelected && m_pPanes)
        if (CInputView* pane = m_pPanes->ActivePane(); pane && m_paneWindows.count(pane))
            return pane;
    return m_pInputView.get();
}

wxWindow* CBaseVariableFrame::GetFocusWindow() const
{
    const CInputView* view = GetActiveView();
    if (view && view != m_pInputView.get())
        return GetPaneWindow(view);
    if (m_pTopSplitter && m_pTopSplitter->IsShown())
        return m_pTopSplitter;
    return m_pWindow;
}

CInputViewWindow* CBaseVariableFrame::GetPaneWindow(const CInputView* pane) const
{
    const auto found = m_paneWindows.find(pane);
    return found == m_paneWindows.end() ? nullptr : found->second;
}

wxSize CBaseVariableFrame::FramesetClientSize() const
{
    return GetClientSize();
}

void CBaseVariableFrame::FitPageView()
{
    if (m_pWindow)
        m_pWindow->SetSize(GetClientSize());
}

bool CBaseVariableFrame::SetUpFrameset()
{
    if (m_pPanes)
        return m_pTopSplitter != nullptr;
    CRazoruDoc* doc = GetRazoruDoc();
    if (!doc || !doc->m_bFrameset || !m_pInputView || !m_pWindow || m_bFramesetTried)
        return false;
    m_bFramesetTried = true;
    m_pPanes = std::make_unique<CFramesetPanes>(*doc, *m_pInputView);
    m_pPanes->SetWindows(this);
    doc->m_pFramesetPageView = m_pInputView.get();
    const wxSize size = FramesetClientSize();
    m_pPanes->Build(size.x, size.y);
    RebuildWindows();
    if (!m_pTopSplitter)
        return false;
    // The first pane of the frames is the active one.
    const std::vector<CInputView*> panes = m_pPanes->Panes();
    if (!panes.empty())
        MarkActivePane(panes.front());
    return true;
}

void CBaseVariableFrame::RebuildFrameset()
{
    if (!m_pPanes) {
        m_bFramesetTried = false;
        SetUpFrameset();
        return;
    }
    const wxSize size = FramesetClientSize();
    const bool building = m_pPanes->IsBuilding();
    m_pPanes->Build(size.x, size.y);
    if (!building)
        RebuildWindows();
}

void CBaseVariableFrame::OnFrameSize(wxSizeEvent& event)
{
    event.Skip();
    FitPageView();
    if (!m_pPanes)
        return;
    // The model's sizes follow the client area; the panes keep their pages.
    const wxSize size = FramesetClientSize();
    if (size.x <= 0 || size.y <= 0)
        return;
    // While the panes are being built (a question shows) the build under
    // way takes the new size and places the windows when it is done.
    const bool building = m_pPanes->IsBuilding();
    m_pPanes->Build(size.x, size.y);
    if (!building)
        RebuildWindows();
}

CFramesetSplitter* CBaseVariableFrame::PlaceSplit(const FramesetSplit& split, wxWindow* parent,
                                                  const std::string& key,
                                                  std::map<std::string, CFramesetSplitter*>& kept)
{
    CFramesetSplitter* splitter = nullptr;
    if (const auto found = m_splitters.find(key); found != m_splitters.end())
        splitter = found->second;
    else
        splitter = new CFramesetSplitter(parent, this);
    if (splitter->GetParent() != parent)
        splitter->Reparent(parent);
    kept[key] = splitter;
    std::vector<wxWindow*> windows;
    std::vector<int> sizes;
    std::vector<bool> fixed;
    for (size_t i = 0; i < split.cells.size(); ++i) {
        const FramesetCell& cell = split.cells[i];
        wxWindow* window = nullptr;
        if (cell.nested)
            window = PlaceSplit(*cell.nested, splitter, CellKey(key, i), kept);
        else if (cell.pane)
            window = PaneWindowFor(*cell.pane, splitter);
        // The sash before this window stays when one of the cells' borders
        // it stands for does.
        if (!windows.empty() && i > 0 && i - 1 < split.fixedSashes.size() && split.fixedSashes[i - 1])
            fixed.back() = true;
        if (!window)
            continue;
        windows.push_back(window);
        sizes.push_back(i < split.sizes.size() ? split.sizes[i] : 0);
        fixed.push_back(false);
    }
    if (!fixed.empty())
        fixed.pop_back(); // a sash stands between two windows
    splitter->SetCells(split.rows, std::move(windows), std::move(sizes), std::move(fixed));
    splitter->Show();
    return splitter;
}

CInputViewWindow* CBaseVariableFrame::PaneWindowFor(CInputView& pane, wxWindow* parent)
{
    if (CInputViewWindow* window = GetPaneWindow(&pane))
        return window;
    pane.Pane().State().m_ApplyThemeHook = LoadViewThemeEntries;
    auto* window = new CInputViewWindow(parent, pane);
    window->Bind(wxEVT_SET_FOCUS, [this, &pane](wxFocusEvent& event) {
        event.Skip();
        m_bFramesetSelected = false;
        if (m_pTopSplitter)
            m_pTopSplitter->ShowActivePaneFrame(false);
        MarkActivePane(&pane);
    });
    ViewPaneState& state = pane.Pane().State();
    state.m_ActivatePaneHook = [this](CInputView& view) { MarkActivePane(&view); };
    state.m_HideEmptyFrameButtonsHook = [this](CInputView& view) { ShowEmptyFrameButtons(view, false); };
    window->Bind(wxEVT_SIZE, [this, &pane](wxSizeEvent& event) {
        event.Skip();
        // While a border moves, each step lays out only what the pane
        // shows; the rest of its page follows in idle time.
        if (m_bSashDragging)
            pane.m_partial.layOutShownFirst = true;
        PlaceEmptyFrameButtons(pane);
    });
    m_paneWindows[&pane] = window;
    pane.m_pass.m_needsLayout = true;
    if (state.m_bEmptyFramePane)
        ShowEmptyFrameButtons(pane, true);
    // A pane that showed its source shows it again in its new window, with
    // the text its FRAME kept.
    if (const CFrameElement* frame = m_pPanes ? m_pPanes->FrameOfPane(&pane) : nullptr;
        frame && frame->m_nSourceMode)
        window->PostCommand(ID_VIEW_FRAME_RESTORE_SOURCE);
    return window;
}

void CBaseVariableFrame::RebuildWindows()
{
    const FramesetSplit* top = m_pPanes ? m_pPanes->Top() : nullptr;
    const std::vector<CInputView*> panes = m_pPanes ? m_pPanes->Panes() : std::vector<CInputView*>();
    // The windows of panes the model set aside go first. A command of the
    // pane itself may be running in its window: the window leaves its
    // splitter at once and is deleted when the events are done.
    for (auto it = m_paneWindows.begin(); it != m_paneWindows.end();) {
        if (std::find(panes.begin(), panes.end(), it->first) != panes.end()) {
            ++it;
            continue;
        }
        m_paneButtons.erase(it->first);
        CInputViewWindow* window = it->second;
        window->Hide();
        window->Reparent(this);
        wxTheApp->ScheduleForDestruction(window);
        m_retiredWindows.emplace_back(window);
        it = m_paneWindows.erase(it);
    }
    std::map<std::string, CFramesetSplitter*> kept;
    CFramesetSplitter* splitter = top ? PlaceSplit(*top, this, "", kept) : nullptr;
    // Splitters no longer shown go, the deepest first (a splitter takes
    // its children with it).
    std::vector<std::string> gone;
    for (const auto& [key, unused] : m_splitters)
        if (!kept.count(key))
            gone.push_back(key);
    std::sort(gone.begin(), gone.end(),
              [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    for (const std::string& key : gone)
        m_splitters[key]->Destroy();
    m_splitters = std::move(kept);
    m_pTopSplitter = splitter;
    if (!m_pTopSplitter) {
        m_bFramesetSelected = false;
        if (m_pWindow) {
            m_pWindow->Show();
            FitPageView();
            m_pInputView->m_pass.m_needsLayout = true;
            m_pWindow->Refresh(false);
        }
        return;
    }
    m_pTopSplitter->SetSize(GetClientSize());
    // The frames stay hidden while the frameset page's source shows.
    const bool source = IsFramesetSourceShown();
    m_pTopSplitter->Show(!source);
    if (m_pWindow && !source)
        m_pWindow->Hide();
    CInputView* active = m_pPanes->ActivePane();
    if (!active || std::find(panes.begin(), panes.end(), active) == panes.end())
        active = panes.empty() ? nullptr : panes.front();
    MarkActivePane(active);
    m_pTopSplitter->ShowActivePaneFrame(m_bFramesetSelected);
}

void CBaseVariableFrame::TearDownFrameset()
{
    // The document lets go of a pane before the panes go.
    CRazoruDoc* doc = GetRazoruDoc();
    if (doc && m_pPanes && doc->GetInputView() != m_pInputView.get())
        doc->AttachView(m_pInputView.get());
    if (m_pTopSplitter)
        m_pTopSplitter->Hide();
    m_paneButtons.clear();
    // The splitters take the pane windows with them; the pane views go
    // with the model after their windows.
    if (m_pTopSplitter)
        m_pTopSplitter->Destroy();
    m_pTopSplitter = nullptr;
    m_splitters.clear();
    m_paneWindows.clear();
    DeleteRetiredWindows();
    m_pPanes.reset();
    m_bFramesetSelected = false;
    m_pSavedActivePane = nullptr;
    if (doc)
        doc->m_pFramesetPageView = nullptr;
}

void CBaseVariableFrame::DeleteRetiredWindows()
{
    // A window waiting to be deleted goes now, before its pane's view.
    for (wxWeakRef<wxWindow>& window : m_retiredWindows)
        delete window.get();
    m_retiredWindows.clear();
}

void CBaseVariableFrame::MarkActivePane(CInputView* pane)
{
    if (!m_pPanes)
        return;
    if (pane && !m_paneWindows.count(pane))
        pane = nullptr;
    m_pPanes->SetActivePane(pane);
    wxWindow* window = pane ? GetPaneWindow(pane) : nullptr;
    // One dark-blue frame at most: every other splitter loses its mark.
    for (const auto& [key, splitter] : m_splitters)
        splitter->SetActiveCell(m_bFramesetSelected ? nullptr : window);
}

void CBaseVariableFrame::FocusPane(CInputView& pane)
{
    CInputViewWindow* window = GetPaneWindow(&pane);
    if (!window)
        return;
    m_bFramesetSelected = false;
    if (m_pTopSplitter)
        m_pTopSplitter->ShowActivePaneFrame(false);
    MarkActivePane(&pane);
    window->SetFocus();
}

bool CBaseVariableFrame::PaneRect(const CInputView& pane, CRect& rect) const
{
    const CInputViewWindow* window = GetPaneWindow(&pane);
    if (!window || !window->IsShownOnScreen())
        return false;
    const wxPoint at = ScreenToClient(window->GetScreenPosition());
    const wxSize size = window->GetSize();
    rect = CRect(at.x, at.y, at.x + size.x, at.y + size.y);
    return true;
}

void CBaseVariableFrame::ShowEmptyFrameButtons(CInputView& pane, bool show)
{
    CInputViewWindow* window = GetPaneWindow(&pane);
    const auto found = m_paneButtons.find(&pane);
    if (!show || !window) {
        if (found != m_paneButtons.end()) {
            for (wxButton* button : found->second)
                button->Destroy();
            m_paneButtons.erase(found);
            pane.Pane().State().m_bEmptyFramePane = false;
        }
        return;
    }
    if (found == m_paneButtons.end()) {
        std::array<wxButton*, 3> buttons{};
        for (size_t i = 0; i < buttons.size(); ++i) {
            const PaneButton& kind = kPaneButtons[i];
            buttons[i] = new wxButton(window, wxID_ANY, kind.label, wxDefaultPosition, wxSize(100, 22));
            // Characters 12 pixels high, so that the captions fit.
            buttons[i]->SetFont(wxFont(wxFontInfo(wxSize(0, 12))));
            buttons[i]->Hide();
            buttons[i]->Bind(wxEVT_BUTTON, [window, command = kind.command](wxCommandEvent&) {
                window->PostCommand(command);
            });
        }
        m_paneButtons[&pane] = buttons;
    }
    pane.Pane().State().m_bEmptyFramePane = true;
    PlaceEmptyFrameButtons(pane);
}

void CBaseVariableFrame::PlaceEmptyFrameButtons(CInputView& pane)
{
    const auto found = m_paneButtons.find(&pane);
    CInputViewWindow* window = GetPaneWindow(&pane);
    if (found == m_paneButtons.end() || !window)
        return;
    const wxSize client = window->GetClientSize();
    const EmptyFrameButtonLayout layout = LayOutEmptyFrameButtons(CRect(0, 0, client.x, client.y));
    const std::array<CRect, 3> places = {layout.help, layout.selectSource, layout.createFile};
    for (size_t i = 0; i < found->second.size(); ++i) {
        const CRect& place = places[i];
        found->second[i]->SetSize(place.left, place.top, place.Width(), place.Height());
        found->second[i]->Show();
    }
}

const FramesetSplit* CBaseVariableFrame::SplitOf(const CFramesetSplitter& splitter) const
{
    const FramesetSplit* top = m_pPanes ? m_pPanes->Top() : nullptr;
    for (const auto& [key, shown] : m_splitters) {
        if (shown != &splitter)
            continue;
        // Follow the key's cell indices down from the top split.
        const FramesetSplit* split = top;
        size_t at = 0;
        while (split && at < key.size()) {
            const size_t dot = key.find('.', at);
            const size_t index = std::strtoul(key.substr(at, dot - at).c_str(), nullptr, 10);
            split = index < split->cells.size() ? split->cells[index].nested.get() : nullptr;
            at = dot == std::string::npos ? key.size() : dot + 1;
        }
        return split;
    }
    return nullptr;
}

void CBaseVariableFrame::OnSashPress(CFramesetSplitter&)
{
    CRazoruDoc* doc = GetRazoruDoc();
    if (CPageTree* tree = doc ? doc->GetPageTree() : nullptr; tree && m_pInputView)
        tree->RecordUndo(m_pInputView.get(), UNDO_ACTION_PAGE, nullptr, 0);
    m_bSashDragging = true;
}

void CBaseVariableFrame::OnSashMove(CFramesetSplitter& splitter)
{
    if (const FramesetSplit* split = SplitOf(splitter))
        m_pPanes->StoreSizes(*split, splitter.GetSizes(), splitter.GetTotal());
}

void CBaseVariableFrame::OnSashRelease(CFramesetSplitter&, bool moved)
{
    m_bSashDragging = false;
    if (!m_pInputView)
        return;
    // A drag is one step and leaves nothing to redo; a click leaves no step.
    if (moved) {
        if (UndoList* redo = m_pInputView->GetRedoList())
            CPageTree::FreeUndoList(*redo);
    } else {
        m_pInputView->DiscardNewestUndo();
    }
    // The frameset as a whole is selected: the page's own view takes the
    // commands (Undo takes the drag back) and the frame goes around it all.
    m_bFramesetSelected = true;
    MarkActivePane(m_pPanes ? m_pPanes->ActivePane() : nullptr);
    if (m_pTopSplitter) {
        m_pTopSplitter->ShowActivePaneFrame(true);
        m_pTopSplitter->SetFocus();
    }
}

CInputView* CBaseVariableFrame::UndoTargetView(CInputView* view, bool redo) const
{
    if (!m_pPanes || !m_pInputView || !view || view == m_pInputView.get() || !m_paneWindows.count(view))
        return view;
    const UndoList* own = redo ? view->GetRedoList() : view->GetUndoList();
    const UndoList* page = redo ? m_pInputView->GetRedoList() : m_pInputView->GetUndoList();
    return ListSize(own) == 0 && ListSize(page) > 0 ? m_pInputView.get() : view;
}

void CBaseVariableFrame::AfterUndoCommand(CInputView* view)
{
    CRazoruDoc* doc = GetRazoruDoc();
    if (!view || view != m_pInputView.get() || !m_pPanes || !doc || !doc->m_bFrameset)
        return;
    RebuildFrameset();
    if (CInputView* active = m_pPanes ? m_pPanes->ActivePane() : nullptr)
        FocusPane(*active);
}

bool CBaseVariableFrame::IsFramesetSourceShown() const
{
    return m_pPanes && m_pInputView && m_pInputView->InSourceMode();
}

void CBaseVariableFrame::WriteFramesetReport()
{
    // Window tests find the panes, sashes and buttons here, in screen
    // pixels: "pane INDEX X Y WIDTH HEIGHT ACTIVE", "sash KEY.INDEX X Y
    // WIDTH HEIGHT", "button INDEX COMMAND X Y WIDTH HEIGHT", "selected 0|1"
    // and "undo UNDO REDO" (the page's own view's steps).
    static const char* const path = std::getenv("VIVADOV_FRAMESET_REPORT");
    const wxMDIParentFrame* parent = GetMDIParent();
    if (!path || !*path || !parent || parent->GetActiveChild() != this)
        return;
    std::string text;
    if (m_pPanes && m_pTopSplitter && m_pTopSplitter->IsShownOnScreen()) {
        const std::vector<CInputView*> panes = m_pPanes->Panes();
        for (size_t i = 0; i < panes.size(); ++i) {
            const CInputViewWindow* window = GetPaneWindow(panes[i]);
            if (!window || !window->IsShownOnScreen())
                continue;
            const bool active = !m_bFramesetSelected && m_pPanes->ActivePane() == panes[i];
            AppendRectLine(text, "pane " + std::to_string(i),
                           wxRect(window->GetScreenPosition(), window->GetSize()));
            text.back() = ' ';
            text += std::string(active ? "1" : "0") + "\n";
            if (const auto found = m_paneButtons.find(panes[i]); found != m_paneButtons.end())
                for (size_t b = 0; b < found->second.size(); ++b)
                    if (found->second[b]->IsShown())
                        AppendRectLine(
                            text,
                            "button " + std::to_string(i) + " " + std::to_string(kPaneButtons[b].command),
                            wxRect(found->second[b]->GetScreenPosition(), found->second[b]->GetSize()));
        }
        for (const auto& [key, splitter] : m_splitters)
            for (size_t s = 0; s + 1 < splitter->GetCellCount(); ++s) {
                const wxRect sash = splitter->GetSashRect(s);
                const std::string name = (key.empty() ? std::string("top") : key) + "." + std::to_string(s);
                AppendRectLine(text, "sash " + name,
                               wxRect(splitter->ClientToScreen(sash.GetPosition()), sash.GetSize()));
                if (splitter->IsSashFixed(s))
                    text += "fixed " + name + "\n";
            }
        text += std::string("selected ") + (m_bFramesetSelected ? "1" : "0") + "\n";
    }
    if (m_pInputView)
        text += "undo " + std::to_string(ListSize(m_pInputView->GetUndoList())) + " " +
                std::to_string(ListSize(m_pInputView->GetRedoList())) + "\n";
    WriteRectReport(path, text, m_strFramesetReport);
}

void CBaseVariableFrame::OnViewFramesetSource()
{
    CRazoruDoc* doc = GetRazoruDoc();
    const PageCommand* viewSource = FindPageCommand(ID_VIEW_SOURCE);
    if (!m_pPanes || !m_pTopSplitter || !m_pInputView || !m_pWindow || !doc || !viewSource)
        return;
    if (!IsFramesetSourceShown()) {
        // To the frameset page's source, in the page's own view over the
        // frames.
        m_pSavedActivePane = m_pPanes->ActivePane();
        m_pTopSplitter->Hide();
        m_pWindow->Show();
        FitPageView();
        RunPageCommand(m_pInputView->CommandTarget(), *viewSource);
        return;
    }
    const CSourceEditor* editor = SourceEditorOf(*m_pInputView);
    ISourceTextControl* control = editor ? editor->GetControl() : nullptr;
    if (control && control->IsModified()) {
        int answer = IDYES;
        if (doc->IsModified())
            answer = GetPromptService().MessageBox(
                LoadStringOr(
                    kStrApplyFramesetSource,
                    "Some frame's information may be lost if the modified source is applied. Apply?"),
                PromptButtons::YesNoCancel, PromptIcon::Question, {}, IDCANCEL);
        if (answer == IDCANCEL)
            return;
        if (answer == IDYES) {
            // The edited source becomes the page: its frames are made anew.
            TearDownFrameset();
            RunPageCommand(m_pInputView->CommandTarget(), *viewSource);
            CPageTree* tree = doc->GetPageTree();
            doc->m_bFrameset = tree && doc->GetHtmlNode() && tree->FindFrameset(doc->GetHtmlNode());
            m_bFramesetTried = false;
            if (!SetUpFrameset() && m_pWindow) {
                m_pWindow->Show();
                m_pWindow->SetFocus();
            }
            return;
        }
        // No: the frames again, the source edit dropped.
        control->SetModified(false);
    }
    RunPageCommand(m_pInputView->CommandTarget(), *viewSource);
    m_pWindow->Hide();
    m_pTopSplitter->Show();
    CInputView* pane = m_pSavedActivePane ? m_pSavedActivePane : m_pPanes->ActivePane();
    const std::vector<CInputView*> panes = m_pPanes->Panes();
    if (pane && std::find(panes.begin(), panes.end(), pane) != panes.end())
        FocusPane(*pane);
}
