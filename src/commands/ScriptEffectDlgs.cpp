/*
 * Attaches scripted behaviour to page elements through three dialogs that start from the view's
 * current element or selection. Swap Image and Page Load Effect follow one path on OK: an undo
 * step is recorded, the page tree is changed, and the view is marked modified and due for layout.
 * Highlight Text leaves the page alone and only keeps the chosen colour and link in its members. A
 * page-load effect is stored in the element's ID, so the same tables serve to write an ID and to
 * read it back when the dialog opens again. The dialogs with a link field share the application's
 * recent-link list.
 */
#include "commands/ScriptEffectDlgs.h"

#include <algorithm>

#include "commands/ColorPalette.h"
#include "commands/ScriptCommands.h"
#include "elements/ImageElements.h"
#include "elements/LinkElements.h"
#include "elements/PageElements.h"
#include "elements/ScriptElements.h"
#include "model/ContainerElement.h"
#include "model/ElementFactory.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "model/UndoStep.h"
#include "platform/FileNamePrompt.h"
#include "util/AppHoldings.h"
#include "util/AsciiText.h"
#include "util/AtomicFile.h"
#include "util/QuoteText.h"
#include "view/InputView.h"

namespace {

using RecentListId = CAppHoldings::RecentListId;

// The name of the page-load script, the prefix of its IDs, and its file.
constexpr std::string_view kPageLoad = "RudPageLoad";
constexpr const char* kScriptFile = "PageLoad.RUD";
// The effect names (both five characters long) and the direction codes.
constexpr const char* kEffectNames[] = {"Flyin", "Elast"};
// ParseEffectKind compares this many characters and ParseEffectDirection skips them, so an effect
// name of another length would break both.
constexpr size_t kEffectNameLength = 5;
// The position in this table is the direction value: EffectIdPrefix writes the code at that index
// and ParseEffectDirection returns the index it finds. The order must match kDirectionIds; 3, for
// instance, is both TTB and the from-top radio.
constexpr const char* kDirectionCodes[] = {"BTT", "RTL", "RTB", "TTB", "LTR", "RTT"};
// The direction radios in the order of their values; Elastic moves only
// from the bottom or the top.
constexpr int kDirectionIds[] = {IDC_PL_FROM_BOTTOM, IDC_PL_FROM_RIGHT, IDC_PL_FROM_RIGHT_BOTTOM,
                                 IDC_PL_FROM_TOP,    IDC_PL_FROM_LEFT,  IDC_PL_FROM_RIGHT_TOP};
constexpr int kSidewaysIds[] = {IDC_PL_FROM_RIGHT, IDC_PL_FROM_RIGHT_BOTTOM, IDC_PL_FROM_LEFT,
                                IDC_PL_FROM_RIGHT_TOP};
// The style an element carries until the script shows it.
constexpr const char* kHiddenStyle = "\"position: relative; visibility: hidden\"";

CAnchorElement* AnchorAround(CElement* element)
{
    // The 0 ends the tag list.
    static constexpr int kAnchor[] = {TAG_A, 0};
    return element ? dynamic_cast<CAnchorElement*>(element->FindEnclosing(kAnchor, true)) : nullptr;
}

// The block an effect belongs to: the nearest P, A, SPAN or DIV.
CElement* EffectHost(CElement* element)
{
    static constexpr int kHosts[] = {TAG_P, TAG_A, TAG_SPAN, TAG_DIV, 0};
    return FindWrittenEnclosing(element, kHosts);
}

// The ID may be stored with quotes, as ApplyEffectToElement writes it that way. The parse
// functions match from the first character, so quotes and leading blanks have to go first.
std::string EffectIdOf(const CElement& element)
{
    return ascii::TrimLeft(StripQuotes(element.GetId()));
}

CImageElement* CurrentImage(CInputView* view)
{
    CElement* current = view ? view->GetCurrentElement() : nullptr;
    return current && current->GetTagCode() == TAG_IMG ? dynamic_cast<CImageElement*>(current) : nullptr;
}

// Points into the application's own list rather than a copy, and is null while there are no
// holdings.
RecentStringList* LinkList()
{
    return AppHoldings() ? &AppHoldings()->Recent(RecentListId::Linked).entries : nullptr;
}

} // namespace

void AddLinkToRecentList(const std::string& link, RecentStringList& list)
{
    if (link.empty())
        return;
    // The first empty slot ends the list. With the slots a, b and an empty one, adding b changes
    // nothing and adding c fills the third slot.
    for (std::string& slot : list) {
        if (slot == link)
            return;
        if (slot.empty()) {
            slot = link;
            return;
        }
    }
    // Reached only when every slot is filled and none equals link; the earlier slots keep their
    // contents.
    list.back() = link;
}

std::vector<std::string> RecentLinks()
{
    const RecentStringList* list = LinkList();
    return list ? RecentComboEntries(*list, false) : std::vector<std::string>();
}

// --- Set Swap Image ---------------------------------------------------------------

CSetSwapImageDlg::CSetSwapImageDlg(CInputView* view)
    : m_pView(view), m_pDocument(view ? view->GetDocument() : nullptr)
{
}

const char* CSetSwapImageDlg::NoteText()
{
    return "\nThe swap image will be displayed when the \ncursor is moved on the image.";
}

void CSetSwapImageDlg::AddSwapImage(const std::string& path, RecentList& list)
{
    // The clamp keeps the search inside the array when the stored count is above the limit.
    const auto used = list.entries.begin() + std::clamp(list.count, 0, kMaxSwapImages);
    if (path.empty() || std::find(list.entries.begin(), used, path) != used)
        return;
    // A full list stays as it is, unlike the link list, whose last slot is overwritten. With a
    // count of 2 the path goes to entry 2 and the count becomes 3.
    if (list.count < kMaxSwapImages)
        list.entries[list.count++] = path;
}

void CSetSwapImageDlg::OnInitDialog()
{
    m_links = RecentLinks();
    if (CImageElement* img = CurrentImage(m_pView)) {
        if (AppHoldings()) {
            const RecentList& images = AppHoldings()->Recent(RecentListId::SwapImg);
            m_images.assign(images.entries.begin(),
                            images.entries.begin() + std::clamp(images.count, 0, kMaxSwapImages));
        }
        // Index 0 is the one under which OnOK applies the chosen picture, and index 1 the one for
        // the image's own picture. The second is looked up only when the first gives nothing.
        m_strSwapImage = CPageTree::GetSwapImageSource(img, 0);
        if (m_strSwapImage.empty())
            m_strSwapImage = CPageTree::GetSwapImageSource(img, 1);
        if (CAnchorElement* a = AnchorAround(img))
            m_strLink = UserTextOfValue(a->m_strHref.str());
    }
    UpdateData(false);
}

void CSetSwapImageDlg::DoDataExchange(CDataExchange& dx)
{
    dx.Items(IDC_SE_SWAP_IMAGE, m_images);
    dx.Text(IDC_SE_SWAP_IMAGE, m_strSwapImage);
    dx.Items(IDC_SE_LINK, m_links);
    dx.Text(IDC_SE_LINK, m_strLink);
}

// The browse buttons return 0, and so does OK when the fields cannot be read; otherwise OnOK
// returns IDOK, even if there was no image to change.
int CSetSwapImageDlg::OnCommand(int id)
{
    switch (id) {
    case IDOK:
        return OnOK();
    case IDC_SE_IMAGE_BROWSE:
        OnBrowseImage();
        return 0;
    case IDC_SE_LINK_BROWSE:
        OnBrowseLink();
        return 0;
    default:
        return CDialogCore::OnCommand(id);
    }
}

void CSetSwapImageDlg::OnBrowseImage()
{
    // Reads the controls first, since the closing UpdateData(false) writes all members back and
    // would otherwise replace a link typed meanwhile with the old one.
    UpdateData(true);
    std::string path;
    if (!PromptForFileToOpen(FILE_KIND_PICTURE, path))
        return;
    m_strSwapImage = path;
    UpdateData(false);
}

void CSetSwapImageDlg::OnBrowseLink()
{
    UpdateData(true);
    FileNameRequest request;
    request.filterId = FILE_KIND_LINK;
    request.openDialog = true;
    FileOrUrlResult result;
    // A cancelled prompt or an empty address leaves the link as it was.
    if (!GetFileNamePrompt().PromptForFileOrUrl(request, result) || result.address.empty())
        return;
    m_strLink = result.address;
    // Extends only this dialog's choices; the application's recent list is updated in OnOK.
    if (std::find(m_links.begin(), m_links.end(), m_strLink) == m_links.end())
        m_links.push_back(m_strLink);
    UpdateData(false);
}

int CSetSwapImageDlg::OnOK()
{
    if (!UpdateData(true))
        return 0;
    CImageElement* img = CurrentImage(m_pView);
    CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr;
    // Without a current image or a page tree the dialog still ends with OK, and nothing is
    // recorded or changed.
    if (!img || !tree)
        return IDOK;
    // Has to come before the first change, so that the undo step holds the page as it was.
    tree->RecordUndo(m_pView, UNDO_ACTION_PAGE, nullptr, 1);
    // An empty picture field means the swap is to be removed, which the else branch does.
    if (!m_strSwapImage.empty()) {
        if (AppHoldings()) {
            AddSwapImage(m_strSwapImage, AppHoldings()->Recent(RecentListId::SwapImg));
            AddLinkToRecentList(m_strLink, AppHoldings()->Recent(RecentListId::Linked).entries);
        }
        // The link goes into the page quoted, its markup characters escaped.
        const std::string link = m_strLink.empty() ? std::string() : QuoteUserText(m_strLink);
        std::string path = m_strSwapImage;
        tree->ApplySwapImage(m_pView, img, path, 0, link);
        // The image's own picture is its local file if it has one, else its SRC. It is applied
        // under index 1, without the link, which the first call has already passed on.
        std::string own = StripQuotes(img->m_strLocalPicture.str());
        if (own.empty())
            own = StripQuotes(img->m_strSrc.str());
        tree->ApplySwapImage(m_pView, img, own, 1, {});
    } else if (CAnchorElement* a = AnchorAround(img)) {
        // Only the two mouse handlers are emptied; the anchor and its address stay in the page.
        a->NoteChange();
        a->m_strOnMouseOver = std::string();
        a->m_strOnMouseOut = std::string();
    }
    m_pView->SetModified(true);
    m_pView->m_pass.m_needsLayout = true;
    return IDOK;
}

// --- Highlight Text ---------------------------------------------------------------

CHighlightTextDlg::CHighlightTextDlg(CInputView* view)
    : m_pView(view), m_pDocument(view ? view->GetDocument() : nullptr)
{
}

const char* CHighlightTextDlg::NoteText()
{
    return "\nThe highlight color will be used to display the text\nwhen the cursor is on the top of it.";
}

void CHighlightTextDlg::OnInitDialog()
{
    m_links = RecentLinks();
    CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr;
    int passed = 0;
    bool unlinkedRun = false;
    // Walks the selection until it meets a text run outside any link. One such run is enough to
    // enable the link field, so the rest need not be visited.
    for (CElement* e = tree && m_pView ? tree->GetFirstSelected(m_pView, false) : nullptr; e && !unlinkedRun;
         e = tree->GetNextSelected(m_pView, false)) {
        ++passed;
        unlinkedRun = e->IsTextRun() && !CPageTree::FindAncestorWithTags(e, TAG_A);
    }
    CElement* current = m_pView ? m_pView->GetCurrentElement() : nullptr;
    // The count is 1 when one element is selected or when the walk stopped at the first. Two
    // linked runs followed by an unlinked one give 3: the link field is enabled, but neither
    // address nor colour is filled in.
    if (passed == 1 && current) {
        if (CAnchorElement* a = AnchorAround(current)) {
            m_strLink = UserTextOfValue(a->m_strHref.str());
            m_crHighlight = CPageTree::GetRolloverColor(current->GetTreeNode());
        }
    }
    UpdateData(false);
    // An existing link keeps its address: only unlinked text takes one.
    EnableControl(IDC_SE_LINK, unlinkedRun);
}

void CHighlightTextDlg::DoDataExchange(CDataExchange& dx)
{
    DDX_ColorButton(dx, IDC_SE_HIGHLIGHT_COLOR, m_crHighlight);
    dx.Items(IDC_SE_LINK, m_links);
    dx.Text(IDC_SE_LINK, m_strLink);
}

int CHighlightTextDlg::OnCommand(int id)
{
    switch (id) {
    case IDOK:
        // Only the recent list is changed here; the colour and the link stay in the public
        // members.
        if (!UpdateData(true))
            return 0;
        if (AppHoldings())
            AddLinkToRecentList(m_strLink, AppHoldings()->Recent(RecentListId::Linked).entries);
        return IDOK;
    case IDC_SE_HIGHLIGHT_COLOR:
        return 0;
    default:
        return CDialogCore::OnCommand(id);
    }
}

// --- Page Load Effect ---------------------------------------------------------------

CPageLoadEffectDlg::CPageLoadEffectDlg(CInputView* view)
    : m_pView(view), m_pDocument(view ? view->GetDocument() : nullptr)
{
}

// Takes the effect from the five characters after the prefix. "RudPageLoadElastTTB4" leaves
// "ElastTTB4", which gives 1. The bare prefix, which is the script's own name, gives -1. The
// direction is not checked, so a known effect with a bad direction still counts as an effect.
int CPageLoadEffectDlg::ParseEffectKind(const std::string& id)
{
    if (id.size() <= kPageLoad.size() || id.compare(0, kPageLoad.size(), kPageLoad) != 0)
        return -1;
    const std::string_view rest = std::string_view(id).substr(kPageLoad.size());
    for (int kind = 0; kind < 2; ++kind)
        if (rest.substr(0, kEffectNameLength) == kEffectNames[kind])
            return kind;
    return -1;
}

int CPageLoadEffectDlg::ParseEffectDirection(const std::string& id)
{
    if (id.size() <= kPageLoad.size() || id.compare(0, kPageLoad.size(), kPageLoad) != 0)
        return -1;
    std::string_view rest = std::string_view(id).substr(kPageLoad.size());
    // Skips the effect name without checking it; telling the effects apart is left to
    // ParseEffectKind.
    if (rest.size() > kEffectNameLength)
        rest.remove_prefix(kEffectNameLength);
    // Cuts off the running number: "TTB4" becomes "TTB", which is direction 3.
    if (rest.size() > 2)
        rest = rest.substr(0, 3);
    for (int direction = 0; direction < 6; ++direction)
        if (rest == kDirectionCodes[direction])
            return direction;
    return -1;
}

std::string CPageLoadEffectDlg::EffectIdPrefix(int effect, int direction)
{
    // The clamps keep both indexes inside their tables. Effect 1 with direction 3 gives
    // "RudPageLoadElastTTB", and a direction of -1 is written as BTT.
    return std::string(kPageLoad) + kEffectNames[std::clamp(effect, 0, 1)] +
           kDirectionCodes[std::clamp(direction, 0, 5)];
}

std::string CPageLoadEffectDlg::ScriptFilePath()
{
    // The applet folder lies in the program's data folder, beside the
    // script file.
    const std::string applets = AppHoldings() ? StripQuotes(AppHoldings()->GetAppletFolder()) : std::string();
    // Replaces the last part of the folder's path: "/data/applets" gives "/data/PageLoad.RUD".
    // Without holdings or a slash the result is empty, and AddPageScript then adds nothing.
    const size_t slash = applets.rfind('/');
    return slash == std::string::npos ? std::string() : applets.substr(0, slash + 1) + kScriptFile;
}

void CPageLoadEffectDlg::OnInitDialog()
{
    LoadCurrentEffect();
}

void CPageLoadEffectDlg::LoadCurrentEffect()
{
    CElement* current = m_pView ? m_pView->GetCurrentElement() : nullptr;
    if (CElement* host = EffectHost(current)) {
        const std::string id = EffectIdOf(*host);
        const int kind = id.empty() ? -1 : ParseEffectKind(id);
        if (kind >= 0) {
            m_nEffect = kind;
            // An unknown direction code gives -1, which is no radio position, so it falls back to
            // 0, from the bottom.
            m_nDirection = std::max(ParseEffectDirection(id), 0);
        }
        // The delete box can be used only when the block found carries an effect.
        EnableControl(IDC_PL_DELETE, kind >= 0);
    }
    UpdateData(false);
    if (m_nEffect == EFFECT_ELASTIC)
        for (int id : kSidewaysIds)
            EnableControl(id, false);
}

void CPageLoadEffectDlg::DoDataExchange(CDataExchange& dx)
{
    // The radio positions are used directly as indexes into the name and code tables, so the order
    // of the buttons in each group must match them.
    dx.Radio(IDC_PL_FROM_BOTTOM, m_nDirection);
    dx.Radio(IDC_PL_FLY_IN, m_nEffect);
    dx.Check(IDC_PL_DELETE, m_bDelete);
}

int CPageLoadEffectDlg::OnCommand(int id)
{
    switch (id) {
    case IDOK:
        // With no page to work on, OK closes the dialog and no undo step is made.
        if (!m_pView || !m_pDocument || !m_pDocument->GetPageTree())
            return IDOK;
        m_pDocument->GetPageTree()->RecordUndo(m_pView, UNDO_ACTION_PAGE, nullptr, 1);
        // Must precede the apply step, which takes effect, direction and delete box from the
        // members.
        UpdateData(true);
        ApplyPageLoadEffect();
        m_pView->SetModified(true);
        m_pView->m_pass.m_needsLayout = true;
        return IDOK;
    case IDC_PL_FLY_IN:
        OnFlyIn();
        return 0;
    case IDC_PL_ELASTIC:
        OnElastic();
        return 0;
    case IDC_PL_DELETE:
        OnDeleteEffect();
        return 0;
    default:
        // The direction radios need no work of their own: their value is read at the next
        // UpdateData(true).
        return std::find(std::begin(kDirectionIds), std::end(kDirectionIds), id) != std::end(kDirectionIds)
                   ? 0
                   : CDialogCore::OnCommand(id);
    }
}

void CPageLoadEffectDlg::OnFlyIn()
{
    for (int id : kDirectionIds)
        EnableControl(id, true);
}

void CPageLoadEffectDlg::OnElastic()
{
    // Brings in the newly chosen effect as well as the direction; without it the UpdateData(false)
    // below would set the old effect radio again.
    UpdateData(true);
    for (int id : kDirectionIds)
        EnableControl(id, id == IDC_PL_FROM_BOTTOM || id == IDC_PL_FROM_TOP);
    // 0 and 3 are the bottom and the top. Any other direction, such as 2 for right bottom, would
    // leave a disabled radio chosen, so it becomes 0.
    if (m_nDirection != 0 && m_nDirection != 3)
        m_nDirection = 0;
    UpdateData(false);
}

void CPageLoadEffectDlg::OnDeleteEffect()
{
    // Both the delete box and the effect are needed below: when the box is cleared again, the
    // sideways radios come back only for Fly In.
    UpdateData(true);
    for (int id : {int(IDC_PL_FLY_IN), int(IDC_PL_ELASTIC)})
        EnableControl(id, !m_bDelete);
    for (int id : kDirectionIds) {
        const bool upDown = id == IDC_PL_FROM_BOTTOM || id == IDC_PL_FROM_TOP;
        EnableControl(id, !m_bDelete && (upDown || m_nEffect != EFFECT_ELASTIC));
    }
}

std::vector<CElement*> CPageLoadEffectDlg::Subjects()
{
    // The selection is gathered in full before anything is changed, because applying an effect may
    // wrap elements in new SPANs while the tree is still being walked.
    std::vector<CElement*> subjects;
    CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr;
    if (!tree || !m_pView)
        return subjects;
    for (CElement* e = tree->GetFirstSelected(m_pView, false); e; e = tree->GetNextSelected(m_pView, false))
        subjects.push_back(e);
    if (subjects.empty())
        if (CElement* current = m_pView->GetCurrentElement())
            subjects.push_back(current);
    return subjects;
}

void CPageLoadEffectDlg::RemoveEffectStyle(CElement* element)
{
    if (element)
        SetElementAttribute(*element, "STYLE", {}, true);
}

std::string CPageLoadEffectDlg::NewEffectId(const std::string& prefix)
{
    std::vector<std::string>& ids = m_pView->Pane().State().m_idList;
    CPageTree* tree = m_pDocument->GetPageTree();
    CTreeNode* root = tree->ViewRootNode(m_pView);
    // Takes the lowest free number: if 0 and 1 are in use for the prefix, the result ends in 2.
    // Storing the ID in the list at once keeps the next element of the same run from getting the
    // same one.
    for (int n = 0;; ++n) {
        std::string id = prefix + std::to_string(n);
        // An ID the page holds but the list missed is taken too.
        if (std::find(ids.begin(), ids.end(), id) == ids.end() &&
            !(root && CPageTree::FindElementById(root, id))) {
            ids.push_back(id);
            return id;
        }
    }
}

void CPageLoadEffectDlg::ApplyEffectToElement(CElement* element, int effect, int direction)
{
    if (!element || !element->GetTreeNode())
        return;
    CElement* target = EffectHost(element);
    // An existing block is reused, and a SPAN is made only where there is none. Selected elements
    // within the same block therefore share one effect, under the ID given last.
    if (!target) {
        std::unique_ptr<CElement> made = CreateElementOfTag(m_pDocument, TAG_SPAN);
        // The pointer is taken before ownership moves into WrapElement. If wrapping fails, the
        // method returns without using it.
        target = made.get();
        if (!target || !m_pDocument->WrapElement(element, std::move(made)))
            return;
    }
    target->SetId(QuotedText(NewEffectId(EffectIdPrefix(effect, direction))));
    SetElementAttribute(*target, "STYLE", kHiddenStyle, false);
}

void CPageLoadEffectDlg::AddPageScript()
{
    CPageTree* tree = m_pDocument->GetPageTree();
    // The name marks a page that already has the script, so a second effect adds neither the
    // script nor another call.
    if (tree->HeadHasElementNamed(m_pView, std::string(kPageLoad)))
        return;
    std::string code;
    const std::string path = ScriptFilePath();
    // A true result from ReadWholeFile is treated as failure; the page then gets no script and its
    // OnLoad is untouched.
    if (path.empty() || ReadWholeFile(path, code))
        return;
    tree->AddHeadScript(m_pView, code, "JavaScript", {}, std::string(kPageLoad), true);
    auto* body = dynamic_cast<CBodyElement*>(m_pView->GetPaneBodyElement());
    if (!body)
        return;
    // The page's own OnLoad stays and runs first.
    const std::string call = std::string(kPageLoad) + "();";
    std::string onLoad = ascii::Trim(UserTextOfValue(body->m_strOnLoad.str()));
    if (onLoad.find(call) != std::string::npos)
        return;
    // Separates the page's own code from the added call: "init()" becomes "init();
    // RudPageLoad();". An empty OnLoad gets the call alone.
    if (!onLoad.empty() && onLoad.back() != ';')
        onLoad += ';';
    body->NoteChange();
    body->m_strOnLoad = QuoteUserText(onLoad.empty() ? call : onLoad + " " + call);
}

void CPageLoadEffectDlg::ApplyPageLoadEffect()
{
    if (!m_pView || !m_pDocument || !m_pDocument->GetPageTree())
        return;
    const std::vector<CElement*> subjects = Subjects();
    // Removal returns before the script is added. The script and the OnLoad call already in the
    // page stay, so the effects of other blocks keep working.
    if (m_bDelete) {
        for (CElement* subject : subjects) {
            CElement* host = EffectHost(subject);
            // Blocks whose ID is not an effect ID are passed over, so ordinary IDs and styles
            // survive.
            if (!host || ParseEffectKind(EffectIdOf(*host)) < 0)
                continue;
            // ID and style go together; otherwise the hidden style would remain on a block that no
            // longer names an effect.
            host->SetId({});
            RemoveEffectStyle(host);
        }
        return;
    }
    AddPageScript();
    for (CElement* subject : subjects)
        ApplyEffectToElement(subject, m_nEffect, m_nDirection);
}
