// Frameset Properties, Frame Properties and Frame Name, and the commands
// that open the first two.
#include "commands/FrameDlgs.h"

#include <algorithm>
#include <cstdlib>

#include "commands/FramesetPanes.h"
#include "elements/FrameElements.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "model/UndoStep.h"
#include "platform/FileNamePrompt.h"
#include "platform/OutsidePrograms.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "util/AppHoldings.h"
#include "util/AsciiText.h"
#include "util/QuoteText.h"
#include "util/StringIds.h"
#include "view/InputView.h"

namespace {

// The open dialog's file-must-exist and hide-read-only flags.
constexpr long kBrowseFlags = 0x1004;
// Upper limit for both margins, applied when the fields are read and not when the attribute is. A
// FRAME with a margin of 20000 shows 20000 at first, and OK writes 10000.
constexpr int kMaxMargin = 10000;

std::string Placeholder()
{
    return LoadStringOr(IDS_INVALID_NAME, kPlaceholderPageName);
}

// The view that holds the frameset page's own tree: the panes' main view,
// or view itself on a page shown without panes.
CInputView& FramesetPageView(CInputView& view)
{
    // Undo steps and the modified mark for a frameset belong to the view of the frameset page, not
    // to the pane the command came from.
    CFramesetPanes* panes = CFramesetPanes::Of(view.GetDocument());
    return panes ? panes->MainView() : view;
}

// Records one step of the whole frameset page before a dialog changes it.
bool RecordPageStep(CInputView& page)
{
    // The result has to reach SettlePageStep, which may discard a step only if one was recorded
    // here.
    return page.CommandTarget().RecordUndo(UNDO_ACTION_PAGE, nullptr);
}

// After a dialog: the step stays and the page is modified on OK; else the
// step goes again.
void SettlePageStep(CInputView& page, bool recorded, int answer)
{
    // Without the recorded test, a cancelled dialog could throw away an older step that has
    // nothing to do with it.
    if (answer == IDOK)
        page.SetModified(true);
    else if (recorded)
        page.DiscardNewestUndo();
}

// A BORDER, FRAMEBORDER or FRAMESPACING value as the dialog shows it.
CFramesetPropertiesDlg::BorderSetting ReadBorder(const std::string& value)
{
    // An absent value or an empty pair of quotes returns the setting as constructed; other values
    // clear useDefault.
    CFramesetPropertiesDlg::BorderSetting setting;
    if (value.empty() || value == "\"\"")
        return setting;
    std::string number = value;
    if (!number.empty() && number.front() == '"')
        number.erase(0, 1);
    if (!number.empty() && number.back() == '"')
        number.pop_back();
    setting.useDefault = 0;
    // One quote has been taken from either end, so "5" in quotes gives 5. Text that does not start
    // with a number gives 0.
    setting.size = std::atoi(number.c_str());
    return setting;
}

std::string WrittenBorder(const CFramesetPropertiesDlg::BorderSetting& setting)
{
    // The default is written as an empty string, which ReadBorder reads back as the default.
    return setting.useDefault ? std::string() : QuotedNumber(setting.size);
}

// Pairs a size field with the check box that turns it over to the default.
struct BorderControls {
    int edit;
    int check;
};
// The rows must stay in the order of the settings arrays in DoDataExchange and EnableSizes (frame
// border, frame spacing, border), since the three are walked by the same index.
constexpr BorderControls kBorderControls[] = {
    {IDC_FS_FRAME_BORDER, IDC_FS_FRAME_BORDER_DEFAULT},
    {IDC_FS_FRAME_SPACING, IDC_FS_FRAME_SPACING_DEFAULT},
    {IDC_FS_BORDER, IDC_FS_BORDER_DEFAULT},
};

// A split of 0 edits ROWS, any other value COLS; m_nSplit is also the radio group's position.
std::string SplitLabel(int split)
{
    return split ? LoadStringOr(IDS_COLS_LABEL, "Cols") : LoadStringOr(IDS_ROWS_LABEL, "Rows");
}

// The FRAME the view shows, when it shows one.
CFrameElement* FrameOfView(CInputView& view)
{
    CRazoruDoc* doc = view.GetDocument();
    return doc ? dynamic_cast<CFrameElement*>(doc->FindFrameOfView(&view)) : nullptr;
}

// The FRAMESET around the view's FRAME, or null.
CFrameSetElement* FramesetOfView(CInputView& view)
{
    CFrameElement* frame = FrameOfView(view);
    // Only the direct parent is looked at, so a FRAME whose parent is not a FRAMESET gives null
    // and the Frameset Properties command stays disabled.
    return frame ? dynamic_cast<CFrameSetElement*>(frame->GetParentElement()) : nullptr;
}

// Builds the panes anew from the page's FRAMESET and places their windows.
void RebuildPanes(CFramesetPanes& panes)
{
    // The panes come first because the windows are placed from them.
    panes.Rebuild();
    if (IFramesetWindows* windows = panes.Windows())
        windows->RebuildWindows();
}

} // namespace

// --- Frameset Properties ------------------------------------------------------

CFramesetPropertiesDlg::CFramesetPropertiesDlg(CFrameSetElement* frameset) : m_pFrameset(frameset) {}

void CFramesetPropertiesDlg::OnInitDialog()
{
    if (m_pFrameset) {
        const std::string rows = m_pFrameset->m_strRows;
        // ROWS wins when both lists are set. With neither set, the dialog starts on COLS with an
        // empty list.
        m_nSplit = rows.empty() ? 1 : 0;
        m_strList = rows.empty() ? std::string(m_pFrameset->m_strCols) : rows;
        m_border = ReadBorder(m_pFrameset->m_strBorder);
        m_frameBorder = ReadBorder(m_pFrameset->m_strFrameBorder);
        m_frameSpacing = ReadBorder(m_pFrameset->m_strFrameSpacing);
    }
    // The label names the list the split edits from the start.
    m_strListLabel = SplitLabel(m_nSplit);
    UpdateData(false);
    EnableSizes();
}

void CFramesetPropertiesDlg::DoDataExchange(CDataExchange& dx)
{
    dx.Radio(IDC_FS_HORIZONTAL, m_nSplit);
    dx.Text(IDC_FS_LIST, m_strList);
    // The label is output only, so it is not read back when the fields are saved.
    if (!dx.m_bSaveAndValidate)
        dx.Text(IDC_FS_LIST_LABEL, m_strListLabel);
    BorderSetting* settings[] = {&m_frameBorder, &m_frameSpacing, &m_border};
    for (size_t i = 0; i < std::size(kBorderControls); ++i) {
        dx.Check(kBorderControls[i].check, settings[i]->useDefault);
        DDX_CheckedInt(dx, kBorderControls[i].edit, settings[i]->size, IDS_ENTER_INTEGER);
    }
}

// A size field can be edited only while its default box is off. It relies on the members, so they
// must be current when it is called.
void CFramesetPropertiesDlg::EnableSizes()
{
    const BorderSetting* settings[] = {&m_frameBorder, &m_frameSpacing, &m_border};
    for (size_t i = 0; i < std::size(kBorderControls); ++i)
        EnableControl(kBorderControls[i].edit, !settings[i]->useDefault);
}

int CFramesetPropertiesDlg::OnCommand(int id)
{
    switch (id) {
    case IDC_FS_HORIZONTAL:
    case IDC_FS_VERTICAL:
        // The fields are read before the refresh so that the list typed so far survives. The same
        // text then stands for the other direction, and only the label changes.
        UpdateData(true);
        m_strListLabel = SplitLabel(m_nSplit);
        UpdateData(false);
        return 0;
    case IDC_FS_FRAME_BORDER_DEFAULT:
    case IDC_FS_FRAME_SPACING_DEFAULT:
    case IDC_FS_BORDER_DEFAULT:
        UpdateData(true);
        EnableSizes();
        return 0;
    case IDOK:
        // A field that fails its check keeps the dialog open with the FRAMESET untouched.
        if (!UpdateData(true))
            return 0;
        OnOK();
        return IDOK;
    default:
        return CDialogCore::OnCommand(id);
    }
}

void CFramesetPropertiesDlg::OnOK()
{
    if (!m_pFrameset)
        return;
    const std::string list = StripQuotes(m_strList);
    // An emptied list leaves ROWS and COLS as they were; the border values below are still
    // written.
    if (!list.empty()) {
        // One list is filled and the other cleared, so a FRAMESET edited here has a single
        // direction. With split 1 and 30%,70% typed, COLS takes the quoted list and ROWS becomes
        // empty, and the dialog opens on COLS the next time.
        LeanString& kept = m_nSplit ? m_pFrameset->m_strCols : m_pFrameset->m_strRows;
        LeanString& emptied = m_nSplit ? m_pFrameset->m_strRows : m_pFrameset->m_strCols;
        kept = QuotedText(list);
        emptied = {};
    }
    m_pFrameset->m_strBorder = WrittenBorder(m_border);
    m_pFrameset->m_strFrameBorder = WrittenBorder(m_frameBorder);
    m_pFrameset->m_strFrameSpacing = WrittenBorder(m_frameSpacing);
    m_pFrameset->NoteChange();
}

// --- Frame Properties -----------------------------------------------------------

CFramePropertiesDlg::CFramePropertiesDlg(CFrameElement* frame, CRazoruDoc* doc, CInputView* pane)
    : m_pFrame(frame), m_pDocument(doc), m_pPane(pane)
{
}

CInputView* CFramePropertiesDlg::TargetPane() const
{
    // The pane given to the constructor comes first, then the document's own view. OnOK still
    // checks that the result really shows this FRAME.
    if (m_pPane)
        return m_pPane;
    return m_pDocument ? m_pDocument->GetInputView() : nullptr;
}

namespace {

// A NAME or SRC as the fields show it: quotes stripped, the placeholder
// as empty.
std::string ShownFrameText(const std::string& value)
{
    const std::string text = StripQuotes(value);
    return text == Placeholder() ? std::string() : text;
}

// Gives the position in the scrolling radio group, ignoring quotes and case. A missing or unknown
// value counts as "if needed".
int ScrollingChoice(const std::string& scrolling)
{
    std::string value = StripQuotes(scrolling);
    std::transform(value.begin(), value.end(), value.begin(), [](char c) { return ascii::ToUpper(c); });
    if (value == "YES")
        return CFramePropertiesDlg::SCROLL_ALWAYS;
    if (value == "NO")
        return CFramePropertiesDlg::SCROLL_NEVER;
    return CFramePropertiesDlg::SCROLL_IF_NEEDED;
}

int MarginOf(const LeanString& value)
{
    // Missing, negative and non-numeric values read as 0. OnOK compares against this same reading,
    // so such a value is not rewritten unless the user changes it.
    return std::max(0, std::atoi(StripQuotes(std::string(value)).c_str()));
}

} // namespace

void CFramePropertiesDlg::OnInitDialog()
{
    // The FRAME bound to the pane takes precedence over the one passed to the constructor.
    if (m_pPane && m_pDocument)
        if (auto* bound = dynamic_cast<CFrameElement*>(m_pDocument->FindFrameOfView(m_pPane)))
            m_pFrame = bound;
    if (m_pFrame) {
        m_nMarginHeight = MarginOf(m_pFrame->m_strMarginHeight);
        m_nMarginWidth = MarginOf(m_pFrame->m_strMarginWidth);
        m_strName = ShownFrameText(m_pFrame->GetName());
        m_strPage = ShownFrameText(m_pFrame->m_strSrc);
        // The box is the reverse of the attribute: a non-empty NORESIZE clears it.
        m_bResizable = StripQuotes(m_pFrame->m_strNoResize).empty() ? 1 : 0;
        m_nScrolling = ScrollingChoice(m_pFrame->GetScrolling());
    }
    UpdateData(false);
}

void CFramePropertiesDlg::DoDataExchange(CDataExchange& dx)
{
    dx.Text(IDC_FP_NAME, m_strName);
    dx.Text(IDC_FP_PAGE, m_strPage);
    dx.Radio(IDC_FP_IF_NEEDED, m_nScrolling);
    DDX_CheckedInt(dx, IDC_FP_MARGIN_WIDTH, m_nMarginWidth, IDS_ENTER_INTEGER);
    DDX_CheckedInt(dx, IDC_FP_MARGIN_HEIGHT, m_nMarginHeight, IDS_ENTER_INTEGER);
    dx.Check(IDC_FP_RESIZABLE, m_bResizable);
    // A margin never goes below 0.
    if (dx.m_bSaveAndValidate && !dx.Failed()) {
        // Runs only after a successful read, so -3 becomes 0 and 10001 becomes 10000.
        // UpdateData(false) in OnCommand then shows the corrected number.
        m_nMarginWidth = std::clamp(m_nMarginWidth, 0, kMaxMargin);
        m_nMarginHeight = std::clamp(m_nMarginHeight, 0, kMaxMargin);
    }
}

int CFramePropertiesDlg::OnCommand(int id)
{
    switch (id) {
    case IDC_FP_MARGIN_WIDTH:
    case IDC_FP_MARGIN_HEIGHT:
        // The arrows moved a margin: shown again within its range.
        if (UpdateData(true))
            UpdateData(false);
        return 0;
    case IDC_FP_BROWSE:
        OnBrowse();
        return 0;
    case IDC_FP_RUN_BROWSER:
        OnRunBrowser();
        return 0;
    case IDOK:
        if (!UpdateData(true))
            return 0;
        OnOK();
        return IDOK;
    default:
        return CDialogCore::OnCommand(id);
    }
}

void CFramePropertiesDlg::OnBrowse()
{
    FileNameRequest request;
    request.filterId = FILE_KIND_PAGE;
    request.openDialog = true;
    request.extraFlags = kBrowseFlags;
    std::string path;
    if (!GetFileNamePrompt().PromptForFileName(request, path))
        return;
    // The other fields are read first, because the refresh below writes them all and would undo
    // what the user had typed. The chosen path replaces the page in between.
    UpdateData(true);
    m_strPage = path;
    UpdateData(false);
}

void CFramePropertiesDlg::OnRunBrowser()
{
    UpdateData(true);
    // The document's location serves as the base for the link; a document without a path gives an
    // empty base.
    const std::string base = m_pDocument && !m_pDocument->GetPathName().empty()
                                 ? CRazoruDoc::BaseLocationOf(m_pDocument->GetPathName())
                                 : std::string();
    // Only web, FTP and file addresses and existing files reach the browser.
    OpenLinkInBrowser(AppHoldings() ? AppHoldings()->GetProgramLauncher() : nullptr, StripQuotes(m_strPage),
                      base);
}

void CFramePropertiesDlg::OnOK()
{
    m_bNewPage = false;
    if (!m_pFrame)
        return;
    // What the fields showed: a value left as shown keeps what the FRAME
    // held (its spelling, or no attribute at all).
    const std::string shownName = ShownFrameText(m_pFrame->GetName());
    // The shown texts are taken before any attribute is written, since the comparisons below need
    // the old values.
    const std::string shownPage = ShownFrameText(m_pFrame->m_strSrc);
    const std::string page = StripQuotes(m_strPage);
    const std::string current = StripQuotes(m_pFrame->GetPagePath());
    // A page is loaded only if the field was changed to something real that the frame does not
    // already have. If SRC shows a.html but the frame's page path is b.html, typing b.html updates
    // SRC without loading again.
    const bool reload = page != shownPage && page != current && page != Placeholder() && !page.empty();

    // An emptied field clears the name, while an untouched one keeps even a placeholder name that
    // was shown as empty.
    if (m_strName != shownName)
        m_pFrame->SetName(m_strName.empty() ? std::string() : QuoteUserText(m_strName));
    // Unlike the name, an emptied page field does not clear SRC.
    if (m_strPage != shownPage && !page.empty())
        m_pFrame->m_strSrc = QuotedText(page);
    if (m_nMarginHeight != MarginOf(m_pFrame->m_strMarginHeight))
        m_pFrame->m_strMarginHeight = std::to_string(m_nMarginHeight);
    if (m_nMarginWidth != MarginOf(m_pFrame->m_strMarginWidth))
        m_pFrame->m_strMarginWidth = std::to_string(m_nMarginWidth);
    // Indexed by the radio position, in the order ScrollingChoice uses. An absent SCROLLING reads
    // as "if needed", so leaving that choice alone does not add AUTO.
    static constexpr const char* kScrolling[] = {"AUTO", "YES", "NO"};
    if (m_nScrolling != ScrollingChoice(m_pFrame->GetScrolling()) && m_nScrolling >= 0 && m_nScrolling <= 2)
        m_pFrame->m_strScrolling = kScrolling[m_nScrolling];
    if (m_bResizable != (StripQuotes(m_pFrame->m_strNoResize).empty() ? 1 : 0))
        m_pFrame->m_strNoResize = m_bResizable ? "" : "NORESIZE";
    m_pFrame->NoteChange();

    // Only the pane that shows this FRAME takes its settings and its new
    // page, never the view of the frameset page itself.
    CInputView* pane = TargetPane();
    CFramesetPanes* panes = CFramesetPanes::Of(m_pDocument);
    // Set before the return below, so the flag is right even when no pane can load the page.
    m_bNewPage = reload;
    if (!pane || !panes || panes->PaneOfFrame(m_pFrame) != pane)
        return;
    pane->SetPageMargins(m_nMarginWidth, m_nMarginHeight);
    pane->m_pass.m_needsLayout = true;
    if (CViewWindowLink* link = pane->WindowLink())
        link->ShowPageScrollBars(m_nScrolling != SCROLL_NEVER);
    pane->InvalidateClientArea();
    // A page that cannot be read is reported while it loads.
    if (reload)
        LoadFramePage(*pane, page);
}

// --- Frame Name -----------------------------------------------------------------

bool IsFrameNameInPage(const CRazoruDoc& doc, const std::string& name)
{
    CPageTree* tree = doc.GetPageTree();
    if (!tree)
        return false;
    CFramesetPanes* panes = CFramesetPanes::Of(&doc);
    CTreeNode* root = panes && panes->PageNode() ? panes->PageNode() : tree->GetRoot();
    // The search covers the first FRAMESET under the root; without one the loop does not run and
    // the name counts as free.
    CTreeNode* top = tree->FindFrameset(root);
    const std::string wanted = StripQuotes(name);
    auto named = [&](const CElement& frame) {
        // Names are compared without quotes or case, so Main and "MAIN" are the same name.
        return ascii::EqualsNoCase(StripQuotes(frame.GetName()), wanted);
    };
    for (CTreeNode* n = top; n;) {
        CElement* e = n->GetElement();
        if (auto* frameset = dynamic_cast<CFrameSetElement*>(e); frameset && frameset->m_pReplacedFrame) {
            // A frame's own frameset page: only the frame itself counts.
            if (named(*frameset->m_pReplacedFrame))
                return true;
            // Skips the nested page's subtree, so names used inside it do not block the new one.
            n = CPageTree::NextAfterSubtree(n, top);
            continue;
        }
        if (e && e->GetTagCode() == TAG_FRAME && named(*e))
            return true;
        n = CPageTree::NextInOrder(n, top);
    }
    return false;
}

CFrameNameDlg::CFrameNameDlg(CRazoruDoc* doc) : m_pDocument(doc) {}

void CFrameNameDlg::OnInitDialog()
{
    UpdateData(false);
    m_controls.focus = IDC_FN_NAME;
}

void CFrameNameDlg::DoDataExchange(CDataExchange& dx)
{
    dx.Text(IDC_FN_NAME, m_strName);
}

int CFrameNameDlg::OnCommand(int id)
{
    if (id != IDOK)
        return CDialogCore::OnCommand(id);
    UpdateData(true);
    // An empty name, typed as nothing or as two quotes, keeps the dialog open without a message.
    if (m_strName.empty() || m_strName == "\"\"")
        return 0;
    if (m_pDocument && IsFrameNameInPage(*m_pDocument, m_strName)) {
        const int answer =
            GetPromptService().MessageBox(LoadStringOr(IDS_FRAME_NAME_TAKEN, "The frame name already exits."),
                                          PromptButtons::RetryCancel, PromptIcon::Warning);
        // Cancel in the message closes this dialog as well; Retry leaves it open with the focus
        // back on the name.
        if (answer == IDCANCEL)
            return IDCANCEL;
        m_controls.focus = IDC_FN_NAME;
        return 0;
    }
    return IDOK;
}

// --- The commands -----------------------------------------------------------------

int RunFramePropertiesDlg(CInputView& view, CElement* element)
{
    auto* frame = dynamic_cast<CFrameElement*>(element);
    CRazoruDoc* doc = view.GetDocument();
    if (!frame || !doc)
        return IDCANCEL;
    CFramesetPanes* panes = CFramesetPanes::Of(doc);
    CInputView* pane = panes ? panes->PaneOfFrame(frame) : nullptr;
    // On a page shown without panes, the view itself serves as the pane if it shows this FRAME.
    if (!pane && FrameOfView(view) == frame)
        pane = &view;
    CInputView& page = FramesetPageView(view);
    // The step has to exist before the dialog runs, because OK writes straight into the FRAME.
    const bool recorded = RecordPageStep(page);
    // A copy, since the dialog may overwrite the attribute and the old value is needed to see
    // whether the borders must be rebuilt.
    const std::string noResize(frame->m_strNoResize);
    CFramePropertiesDlg dialog(frame, doc, pane);
    const int answer = dialog.DoModal();
    SettlePageStep(page, recorded, answer);
    // A frame that now takes resizing or no more: the borders beside it
    // follow.
    if (answer == IDOK && panes && std::string(frame->m_strNoResize) != noResize)
        RebuildPanes(*panes);
    return answer;
}

void OnFramesetProperties(CCommandTarget& target)
{
    CInputView& view = target.View();
    // Kept so that the frame's pane can be found again after the rebuild.
    CFrameElement* frame = FrameOfView(view);
    CFrameSetElement* frameset = FramesetOfView(view);
    if (!frameset)
        return;
    CInputView& page = FramesetPageView(view);
    const bool recorded = RecordPageStep(page);
    CFramesetPropertiesDlg dialog(frameset);
    const int answer = dialog.DoModal();
    SettlePageStep(page, recorded, answer);
    if (answer != IDOK)
        return;
    CFramesetPanes* panes = CFramesetPanes::Of(view.GetDocument());
    if (!panes)
        return;
    // The active pane is cleared before the panes are built anew, so the old choice is not carried
    // through the rebuild.
    panes->SetActivePane(nullptr);
    RebuildPanes(*panes);
    // The frame's pane is the active one again and takes the focus.
    if (CInputView* pane = panes->PaneOfFrame(frame)) {
        panes->SetActivePane(pane);
        if (panes->Windows())
            panes->Windows()->FocusPane(*pane);
    }
}

CommandUi OnUpdateFramesetProperties(CCommandTarget& target)
{
    // Uses the same lookup as the command, so the item is enabled exactly when the command finds a
    // FRAMESET to edit.
    return {FramesetOfView(target.View()) ? CommandState::Enable : CommandState::Disable, -1};
}
