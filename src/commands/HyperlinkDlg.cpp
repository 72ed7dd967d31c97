/*
 * Edits a link in dialog members and writes it into the page tree only when OK is pressed.
 * OnInitDialog loads the address and target from the element, the button handlers work on the
 * members in between, and OnOK records undo, passes the chosen elements to LinkElement and then
 * unwraps links left without an address. UpdateData carries values both ways between members and
 * controls, so handlers read the controls first and write them back last; skipping the read would
 * lose what the user typed. The recent address list is shared beyond one run of the dialog. The
 * smaller name dialog only checks a length and leaves the result in its member.
 */
#include "commands/HyperlinkDlg.h"

#include <algorithm>
#include <set>

#include "commands/FileDialogs.h"
#include "commands/FrameDlgs.h"
#include "commands/FramesetPanes.h"
#include "commands/PictureLinkInserts.h"
#include "commands/SelectFrameDlg.h"
#include "elements/FrameElements.h"
#include "elements/ElementClass.h"
#include "elements/LinkElements.h"
#include "elements/MapElements.h"
#include "model/ElementFactory.h"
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
#include "util/FileHelpers.h"
#include "util/HtmlScan.h"
#include "util/LinkRules.h"
#include "util/QuoteText.h"
#include "util/StringIds.h"
#include "util/UrlHelpers.h"
#include "view/InputView.h"

namespace {

// AREA is not in this list, so a search for the enclosing link never finds one and the callers
// test for TAG_AREA themselves.
constexpr int kAnchorTags[] = {TAG_A};
// The Browse button's dialog flags: hide read-only, path must exist.
constexpr long kBrowseFlags = 0x1004;

// The answer can be the element itself when it is an A; OnOK tells that case apart by comparing
// the two pointers.
CElement* NearestAnchor(CElement* element)
{
    return element ? element->FindEnclosing(kAnchorTags, true) : nullptr;
}

// Writes one attribute row. The value goes in exactly as given, so callers add the quotes, and an
// empty value is written too, replacing what was there.
void SetAttribute(CElement* element, int code, const char* name, const std::string& value)
{
    const ParsedAttribute row{code, name, value};
    element->NoteChange();
    element->SetAttributes(std::span<const ParsedAttribute>(&row, 1));
}

// The entries of a recent list up to its first empty one.
std::vector<std::string> UsedEntries(const RecentStringList& list)
{
    std::vector<std::string> used;
    for (const std::string& entry : list) {
        // The list counts as filled from the front: "a", "b", "", "c" yields only "a" and "b".
        if (entry.empty())
            break;
        used.push_back(entry);
    }
    return used;
}

// The run's remembered link addresses and the index of the one used last
// (shared with the file dialogs' address list).
RecentStringList* LinkedAddresses()
{
    // The pointer leads to the live list, not a copy, so OnOK's new entry is there for the next
    // dialog. It is null only when there are no holdings at all, which callers must check.
    if (auto* host = dynamic_cast<IFileDialogHost*>(AppHoldings()))
        return &host->LinkedAddresses();
    return AppHoldings() ? &AppHoldings()->Recent(CAppHoldings::RecentListId::Linked).entries : nullptr;
}

// The index is not checked against the list here; OnInitDialog clamps it before use.
int LinkedSelection()
{
    auto* host = dynamic_cast<IFileDialogHost*>(AppHoldings());
    return host ? host->GetLinkedSelection() : 0;
}

void SetLinkedSelection(int index)
{
    if (auto* host = dynamic_cast<IFileDialogHost*>(AppHoldings()))
        host->SetLinkedSelection(index);
}

// The text before the last '#' (the whole text without one).
std::string WithoutFragment(const std::string& url)
{
    // "a.htm#top" gives "a.htm", and "#top" gives an empty string, which stands for the page
    // itself.
    const size_t hash = url.rfind('#');
    return hash == std::string::npos ? url : url.substr(0, hash);
}

bool IsLocalRelative(const std::string& url)
{
    // The colon test rules out schemes and drive letters alike: "img/a.htm" passes, while
    // "mailto:x", "C:/a.htm", "/a.htm" and "#top" do not.
    return !url.empty() && url[0] != '#' && !IsWebAddress(url) && url.find(':') == std::string::npos &&
           url[0] != '/';
}

} // namespace

const std::vector<std::string>& CHyperlinkDlg::StandardTargets()
{
    // Kept in ascending order, as the code that adds a name sorts the whole list again. Each
    // dialog works on its own copy, so names added there never reach this one.
    static const std::vector<std::string> kTargets = {"_blank", "_parent", "_self", "_top"};
    return kTargets;
}

CHyperlinkDlg::CHyperlinkDlg(CElement* element, CInputView* view)
    : m_pElement(element), m_pDocument(view ? view->GetDocument() : nullptr), m_pView(view),
      m_targets(StandardTargets())
{
}

std::string CHyperlinkDlg::PaneFolder() const
{
    return m_pView ? PageFolderOfView(*m_pView) : std::string();
}

std::string CHyperlinkDlg::ResolvedForPane(const std::string& url) const
{
    // Links within the page, web addresses and an empty URL pass through unchanged; making them
    // absolute against a folder would change what they mean.
    if (!m_pView || !m_pDocument || !m_pDocument->GetPageTree() || url.empty() || url[0] == '#' ||
        IsWebAddress(url))
        return url;
    // A frame pane shows another page: its links are made absolute, so
    // that they name the same file from the frameset page.
    const bool framePane = m_pView->Pane().State().m_bFramePane && m_pView->GetPaneBodyElement();
    // Outside a frame pane the folder stays empty, and the URL is then returned as typed.
    const std::string folder = framePane ? PaneFolder() : std::string();
    return folder.empty() ? url : MakeAbsoluteLink(folder, url);
}

void CHyperlinkDlg::OnInitDialog()
{
    // The dialog edits the link around the element when there is one. Without one the element
    // stays, and LinkElement wraps it on OK. An AREA holds its own HREF, so no A is looked for.
    if (m_pElement && m_pElement->GetTagCode() != TAG_A && m_pElement->GetTagCode() != TAG_AREA)
        if (CElement* anchor = NearestAnchor(m_pElement))
            m_pElement = anchor;
    // A link is held absolute: the dialog shows it as seen from the page.
    const std::string folder = PaneFolder();
    // Without a page folder there is nothing to be relative to, so the address is shown as held,
    // less its quotes.
    auto shown = [&](const std::string& held) {
        const std::string link = StripQuotes(held);
        return folder.empty() || link.empty() ? link : MakeRelativeLink(folder, link);
    };
    if (auto* anchor = dynamic_cast<CAnchorElement*>(m_pElement)) {
        m_strUrl = shown(anchor->m_strHref.str());
        m_strTarget = StripQuotes(anchor->m_strTarget.str());
    } else if (auto* area = dynamic_cast<CAreaElement*>(m_pElement)) {
        m_strUrl = shown(area->GetHref());
        if (m_pDocument && m_pDocument->m_bFrameset)
            m_strTarget = StripQuotes(area->m_strTarget.str());
    }
    // The element's target must be in the list to be offered again. The sort is by character code:
    // "main" lands after "_top", but "Main" lands before "_blank", since capitals come before the
    // underscore.
    if (!m_strTarget.empty() &&
        std::find(m_targets.begin(), m_targets.end(), m_strTarget) == m_targets.end()) {
        m_targets.push_back(m_strTarget);
        std::sort(m_targets.begin(), m_targets.end());
    }
    // Any element clears the flag, even one that has no link yet, so the last used address is
    // proposed further down only when the dialog was opened without an element.
    if (m_pElement)
        m_bNewLink = 0;
    // A frame is chosen from the panes of a frameset page.
    EnableControl(IDC_HL_SELECT_TARGET,
                  m_pDocument && m_pDocument->m_bFrameset && CFramesetPanes::Of(m_pDocument));

    // The bookmarks follow the URL shown (RefreshBookmarks below).
    m_bookmarks.clear();
    m_nBookmark = 0;

    if (const RecentStringList* recent = LinkedAddresses())
        m_urls = UsedEntries(*recent);
    // With three entries a remembered index of 5 becomes 2. The empty list is handled apart
    // because its upper bound would be -1, below the lower one, which std::clamp does not allow.
    const int current =
        m_urls.empty() ? 0 : std::clamp(LinkedSelection(), 0, static_cast<int>(m_urls.size()) - 1);
    if (m_bNewLink && !m_urls.empty() && !m_urls[current].empty())
        m_strUrl = m_urls[current];
    // Must come before RefreshBookmarks, which starts by reading the controls back: without this
    // the members just filled would be replaced by whatever the controls held.
    UpdateData(false);
    m_controls.focus = IDC_HL_URL;
    RefreshBookmarks();
}

void CHyperlinkDlg::DoDataExchange(CDataExchange& dx)
{
    dx.Items(IDC_HL_URL, m_urls);
    dx.Text(IDC_HL_URL, m_strUrl);
    dx.Items(IDC_HL_TARGET, m_targets);
    dx.Text(IDC_HL_TARGET, m_strTarget);
    dx.Items(IDC_HL_BOOKMARK, m_bookmarks);
    if (dx.m_bSaveAndValidate) {
        // The bookmark travels as text and is turned back into an index by searching the list.
        // Text that is not in the list gives 0, the blank row.
        const std::string chosen = dx.m_controls.text[IDC_HL_BOOKMARK];
        const auto found = std::find(m_bookmarks.begin(), m_bookmarks.end(), chosen);
        m_nBookmark = found == m_bookmarks.end() ? 0 : static_cast<int>(found - m_bookmarks.begin());
    } else {
        // The range check covers the empty list, where index 0 names no entry and the control is
        // given an empty text.
        std::string chosen = m_nBookmark >= 0 && m_nBookmark < static_cast<int>(m_bookmarks.size())
                                 ? m_bookmarks[m_nBookmark]
                                 : std::string();
        dx.Text(IDC_HL_BOOKMARK, chosen);
    }
}

std::vector<std::string> CHyperlinkDlg::PageAnchorNames() const
{
    std::vector<std::string> names;
    CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr;
    CTreeNode* root = tree && m_pView ? tree->ViewRootNode(m_pView) : nullptr;
    // Walks the subtree under the view's own root, so in a document with several views only the
    // anchors of the page shown are gathered.
    for (CTreeNode* n = root; n; n = CPageTree::NextInOrder(n, root)) {
        const auto* anchor = dynamic_cast<const CAnchorElement*>(n->GetElement());
        if (!anchor || !anchor->IsNamedAnchor())
            continue;
        std::string name = StripQuotes(anchor->GetName());
        if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(std::move(name));
    }
    return names;
}

void CHyperlinkDlg::RefreshBookmarks()
{
    // Picks up the URL as it stands in the control, since this also runs when the user has just
    // changed that field.
    UpdateData(true);
    std::string url = StripQuotes(m_strUrl);
    std::vector<std::string> names;
    if (url.empty() || url[0] == '#') {
        // A link within the page: its own anchors.
        names = PageAnchorNames();
    } else {
        url = ResolvedForPane(url);
        // A relative link names a file beside the page, never one beside
        // the program's working folder.
        if (IsLocalRelative(url) && !PaneFolder().empty())
            url = MakeAbsoluteLink(PaneFolder(), url);
        // The fragment is cut after the path is made absolute, because only the part before it
        // names a file: "a.htm#top" is looked up as "a.htm".
        const size_t hash = url.rfind('#');
        if (hash != std::string::npos && hash > 0)
            url.resize(hash);
        url = StripFileUrlPrefix(url);
        if (!url.empty() && url[0] != '#' && FileExists(url, 1))
            CollectTagAttributeValues(url, "A", "NAME", names);
    }
    m_bookmarks.clear();
    if (!names.empty()) {
        // A blank first row makes index 0 mean that nothing is chosen. Names "a" and "b" give the
        // rows " ", "a", "b", so "b" has index 2; OnBookmarkChosen relies on this.
        m_bookmarks.push_back(" ");
        m_bookmarks.insert(m_bookmarks.end(), names.begin(), names.end());
    }
    m_nBookmark = 0;
    EnableControl(IDC_HL_BOOKMARK, !names.empty());
    UpdateData(false);
}

int CHyperlinkDlg::OnCommand(int id)
{
    switch (id) {
    case IDOK:
        return OnOK();
    case IDC_HL_URL:
        // A choice from the list, or the field left: the bookmarks follow.
        RefreshBookmarks();
        return 0;
    case IDC_HL_BOOKMARK:
        OnBookmarkChosen();
        return 0;
    case IDC_HL_BROWSE:
        OnBrowse();
        return 0;
    case IDC_HL_RUN_BROWSER:
        OnRunBrowser();
        return 0;
    case IDC_HL_SELECT_TARGET:
        OnSelectTarget();
        return 0;
    default:
        return CDialogCore::OnCommand(id);
    }
}

void CHyperlinkDlg::OnBookmarkChosen()
{
    // Replaces the fragment of the typed URL: "a.htm#old" with the bookmark "top" becomes
    // "a.htm#top", and an empty URL becomes "#top".
    UpdateData(true);
    if (m_nBookmark <= 0 || m_nBookmark >= static_cast<int>(m_bookmarks.size()))
        return;
    const std::string name = m_bookmarks[m_nBookmark];
    // Back to the blank row, so the list shows no choice once the name has moved into the URL.
    m_nBookmark = 0;
    m_strUrl = WithoutFragment(StripQuotes(m_controls.text[IDC_HL_URL])) + "#" + name;
    UpdateData(false);
    m_controls.focus = IDOK;
}

void CHyperlinkDlg::OnBrowse()
{
    FileNameRequest request;
    request.title = LoadStringOr(IDS_OPEN_TITLE, "Vivadov Open");
    request.filterId = FILE_KIND_LINK;
    request.openDialog = true;
    request.extraFlags = kBrowseFlags;
    FileOrUrlResult result;
    // The address decides, not the return value alone: a filled address is used even when the
    // prompt returned false, and an empty one leaves the URL as it was.
    if (!GetFileNamePrompt().PromptForFileOrUrl(request, result) && result.address.empty())
        return;
    if (result.address.empty())
        return;
    // Reads the other fields first, as the write that follows refreshes every control from the
    // members.
    UpdateData(true);
    m_strUrl = result.address;
    UpdateData(false);
    RefreshBookmarks();
}

void CHyperlinkDlg::OnRunBrowser()
{
    // Tries the link with the same clean-up of the typed text that OnOK applies, but keeps the
    // result out of m_strUrl, so the field does not change.
    UpdateData(true);
    OpenLinkInBrowser(AppHoldings() ? AppHoldings()->GetProgramLauncher() : nullptr,
                      CAnchorElement::TypedHref(StripQuotes(m_strUrl)), PaneFolder());
}

void CHyperlinkDlg::OnSelectTarget()
{
    UpdateData(true);
    CSelectFrameDlg select(m_pDocument);
    if (select.DoModal() != IDOK || !select.m_pChosenView)
        return;
    CFramesetPanes* panes = CFramesetPanes::Of(m_pDocument);
    CFrameElement* frame = panes ? panes->FrameOfPane(select.m_pChosenView) : nullptr;
    if (!frame)
        return;
    const std::string placeholder = LoadStringOr(IDS_INVALID_NAME, kPlaceholderPageName);
    const std::string name = frame->GetName();
    // A frame counts as unnamed when its name is empty, a bare pair of quotes, or the placeholder
    // with or without quotes. Such a name could not serve as a target, so the user is asked for
    // one.
    if (!name.empty() && name != "\"\"" && name != placeholder && name != QuotedText(placeholder)) {
        m_strTarget = UserTextOfValue(name);
    } else {
        CFrameNameDlg naming(m_pDocument);
        if (naming.DoModal() == IDOK) {
            m_strTarget = naming.m_strName;
            // The frameset page gets the name: one step of its own, and
            // the page is modified.
            CInputView& page = panes->MainView();
            // Undo is recorded before the name changes, so that the step holds the old one. The
            // name goes into the frameset page at once, not on OK: cancelling the Hyperlink dialog
            // afterwards does not take it back.
            page.CommandTarget().RecordUndo(UNDO_ACTION_PAGE, nullptr);
            frame->SetName(QuoteUserText(naming.m_strName));
            frame->NoteChange();
            page.SetModified(true);
        } else {
            // Cancelling the naming also drops any target chosen before, and the empty target is
            // then not added to the list.
            m_strTarget.clear();
        }
    }
    if (!m_strTarget.empty() &&
        std::find(m_targets.begin(), m_targets.end(), m_strTarget) == m_targets.end()) {
        m_targets.push_back(m_strTarget);
        std::sort(m_targets.begin(), m_targets.end());
    }
    UpdateData(false);
}

void CHyperlinkDlg::LinkElement(CElement* element, bool share, CElement*& sharedA)
{
    CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr;
    if (!element || !tree)
        return;
    // A run may be selected only in part, so it is split first; otherwise the wrapping below would
    // take in text outside the selection.
    if (element->IsTextRun()) {
        tree->SplitTextAtSelection(element->GetTreeNode(), false);
        element->NoteChange();
        element->Format().fontSlot = -1;
    }
    // An empty URL stays a truly empty value rather than a pair of quotes. OnOK later has
    // RemoveEmptyLinks take out the links emptied this way.
    const std::string link = m_strUrl.empty() ? std::string() : QuotedText(m_strUrl);
    const int tag = element->GetTagCode();
    // An A or AREA given directly is changed in place, and sharedA is left alone.
    if (tag == TAG_A || tag == TAG_AREA) {
        SetAttribute(element, ATTR_HREF, "HREF", link);
        SetAttribute(element, ATTR_TARGET, "TARGET", m_strTarget);
        return;
    }
    CElement* anchor = share && sharedA ? sharedA : NearestAnchor(element);
    if (!anchor) {
        // With neither address nor target there is nothing to hold, so no empty A is made around
        // plain content.
        if (link.empty() && m_strTarget.empty())
            return;
        // The raw pointer is taken before ownership moves to WrapElement, and it is used
        // afterwards only if the wrapping succeeded. On failure sharedA keeps its old value.
        std::unique_ptr<CElement> made = CreateElementOfTag(m_pDocument, TAG_A);
        anchor = made.get();
        if (!anchor || !m_pDocument->WrapElement(element, std::move(made)))
            return;
        anchor->MarkEditedInside();
        sharedA = anchor;
    } else if (share && anchor == sharedA &&
               !CPageTree::IsAncestorOf(anchor->GetTreeNode(), element->GetTreeNode())) {
        // The element lies outside the gathered A and is moved into it. With two sibling runs
        // selected, the first is wrapped in a new A and the second joins it, which gives one link
        // instead of two.
        CTreeNode* node = element->GetTreeNode();
        tree->MoveNodes(anchor->GetTreeNode(), node, node, nullptr, true);
    }
    SetAttribute(anchor, ATTR_HREF, "HREF", link);
    std::string target;
    // A target that already holds a quote is taken as written, so main gets quotes and "main" does
    // not get a second pair.
    if (!m_strTarget.empty())
        target = m_strTarget.find('"') != std::string::npos ? m_strTarget : QuotedText(m_strTarget);
    SetAttribute(anchor, ATTR_TARGET, "TARGET", target);
}

int CHyperlinkDlg::OnOK()
{
    // When the exchange fails, nothing has been touched yet, neither the page nor the undo list.
    if (!UpdateData(true))
        return 0;
    m_strUrl = CAnchorElement::TypedHref(StripQuotes(m_strUrl));
    m_strUrl = ResolvedForPane(m_strUrl);
    CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr;
    // Without a page to change, the answer is still IDOK; the cleaned URL and the target stay in
    // the members.
    if (!tree || !m_pView)
        return IDOK;

    std::vector<CElement*> selected;
    for (CElement* e = tree->GetFirstSelected(m_pView, true); e; e = tree->GetNextSelected(m_pView, false))
        selected.push_back(e);
    bool parentsDiffer = false;
    // Elements under different parents cannot share one A, so each gets its own. The flag also
    // widens the undo step to the whole page.
    for (CElement* e : selected)
        if (e->GetTreeNode()->GetParent() != selected.front()->GetTreeNode()->GetParent())
            parentsDiffer = true;
    const bool isArea = m_pElement && m_pElement->GetTagCode() == TAG_AREA;
    CElement* subject = !selected.empty() && !isArea ? selected.front() : m_pElement;
    if (m_bWholePageUndo || parentsDiffer || !subject) {
        tree->RecordUndo(m_pView, UNDO_ACTION_PAGE, nullptr, 1);
        // From here on the flag means that elements are linked one by one, and a whole-page step
        // forces that even when the parents are the same.
        parentsDiffer = true;
    } else {
        // The step covers the parent of the link, or of the element when it has no link, because
        // wrapping and unwrapping change the parent's children and not just the element.
        CElement* anchor = NearestAnchor(subject);
        tree->RecordUndo(m_pView, UNDO_ACTION_BLOCK, (anchor ? anchor : subject)->GetParentElement(), 1);
    }

    if (!selected.empty()) {
        // Each selected run's selected characters become a run of their own.
        tree->InvalidateSelectionCache(m_pView);
        // The list is gathered afresh, since the one above was taken before the selection was
        // worked out again and may name other runs.
        selected.clear();
        for (CElement* e = tree->GetFirstSelected(m_pView, true); e;
             e = tree->GetNextSelected(m_pView, false))
            selected.push_back(e);
        if (!isArea && !selected.empty())
            m_pElement = selected.front();
    }

    CElement* element = m_pElement;
    CElement* first = element;
    // An A that is merely at the caret, or selected as a whole, gets its new attributes in place.
    // One selected only in part goes to the last branch, so that its unselected content can keep
    // the old link.
    if (element && element->GetTagCode() == TAG_A &&
        (!element->IsSelected() || CPageTree::IsSubtreeFullySelected(element->GetTreeNode()))) {
        CElement* shared = nullptr;
        LinkElement(element, false, shared);
        tree->InvalidateSubtree(element->GetTreeNode(), true);
    } else if (isArea) {
        CElement* shared = nullptr;
        LinkElement(element, false, shared);
    } else if (element) {
        const std::vector<CElement*> subjects = selected.empty() ? std::vector<CElement*>{element} : selected;
        CElement* gathered = nullptr;
        for (CElement* e : subjects) {
            CTreeNode* node = e->GetTreeNode();
            if (!node || !(e->GetLayoutFlags() & LAYOUT_LAID_OUT))
                continue;
            // A paragraph with content, or a container selected only in part, is not wrapped
            // itself, as the link would then reach beyond the selection.
            if (node->HasChildren() && (e->GetTagCode() == TAG_P || !CPageTree::IsSubtreeFullySelected(node)))
                continue;
            // When elements are gathered, only the search for the first A happens here; later
            // elements join the one already found. Otherwise each element looks for its own.
            if (parentsDiffer || !gathered) {
                CElement* anchor = NearestAnchor(e);
                // If an A holds runs r1, r2 and r3 and only r2 is selected, the A is split around
                // r2. The new address then reaches r2 alone, while r1 and r3 keep the old one.
                if (anchor && e->IsSelected() && anchor != e) {
                    // The A keeps only this element; copies take the rest.
                    tree->LiftNode(anchor->GetTreeNode()->GetParent(), node);
                    gathered = anchor;
                } else if (anchor && e->IsSelected()) {
                    gathered = anchor;
                }
            }
            LinkElement(e, !parentsDiffer, gathered);
            tree->InvalidateParagraph(e, true);
            e->NoteChange();
            e->Format().fontSlot = -1;
        }
    }
    if (first && first->GetTreeNode())
        m_pView->InvalidateElement(first, parentsDiffer, false, false);
    else
        m_pView->InvalidateElement(nullptr, true, false, false);

    // Runs after the linking, because it recognises the links to remove by the empty HREF written
    // there.
    if (m_strUrl.empty())
        RemoveEmptyLinks(*tree, !selected.empty());

    // Links within the page are not remembered, as a bare fragment means nothing on another page.
    // The index of the entry just added becomes the one the next new link starts from.
    if (!m_strUrl.empty() && m_strUrl[0] != '#')
        if (RecentStringList* recent = LinkedAddresses())
            SetLinkedSelection(AddRecentEntry(m_strUrl, kRecentListSize, *recent));
    m_pView->SetModified(true);
    // The Inventory lists the page's links.
    m_pView->RequestInventoryRefresh();
    return IDOK;
}

void CHyperlinkDlg::RemoveEmptyLinks(CPageTree& tree, bool hadSelection)
{
    // The elements are collected before any A is unwrapped, because unwrapping changes the tree
    // that the selection walk runs over.
    std::vector<CElement*> subjects;
    if (hadSelection) {
        for (CElement* e = tree.GetFirstSelected(m_pView, true); e; e = tree.GetNextSelected(m_pView, false))
            subjects.push_back(e);
    } else if (CElement* current = m_pView->GetCurrentElement()) {
        subjects.push_back(current);
    }
    // An A keeps its place while it has a NAME: it is a named anchor then.
    std::set<CElement*> removed;
    for (CElement* e : subjects) {
        auto* anchor = dynamic_cast<CAnchorElement*>(NearestAnchor(e));
        // Several selected elements may lie in one A, so the set guards against handling it twice.
        // Quotes are stripped first, so that a HREF or NAME of just a pair of quotes counts as
        // empty.
        if (!anchor || removed.count(anchor) || !StripQuotes(anchor->m_strHref.str()).empty() ||
            !StripQuotes(anchor->GetName()).empty() || !anchor->GetTreeNode())
            continue;
        removed.insert(anchor);
        // The parent is marked while the A is still in the tree, since afterwards it could not be
        // reached from the A.
        if (CElement* parent = anchor->GetParentElement()) {
            parent->MarkEditedInside();
            m_pView->InvalidateElement(parent, false, false, false);
        }
        // The caret moves into the A's content before the A goes.
        if (anchor == m_pView->GetCurrentElement()) {
            // An A without content has no child to take the caret, which then goes to the parent.
            CTreeNode* child = anchor->GetTreeNode()->GetFirstChild();
            m_pView->SetCurrentElement(child ? child->GetElement() : anchor->GetParentElement(), false);
        }
        tree.UnwrapNode(anchor->GetTreeNode(), -1, m_pView);
    }
}

CNamedAnchorDlg::CNamedAnchorDlg(CElement* element) : m_pElement(element) {}

void CNamedAnchorDlg::OnInitDialog()
{
    // Only an A supplies a starting name; for another element or null the field keeps what
    // m_strName held, empty by default.
    if (m_pElement && m_pElement->GetTagCode() == TAG_A)
        m_strName = StripQuotes(m_pElement->GetName());
    UpdateData(false);
    m_controls.focus = IDC_NA_NAME;
}

void CNamedAnchorDlg::DoDataExchange(CDataExchange& dx)
{
    dx.Text(IDC_NA_NAME, m_strName);
    // The check runs only when reading the controls. It counts the bytes of the string: 60 pass,
    // 61 bring the warning and fail the exchange at the name field.
    if (dx.m_bSaveAndValidate && m_strName.size() > kMaxNameLength) {
        std::string text = LoadString(IDS_ENTER_NO_MORE_CHARS);
        // A text without the mark is shown unchanged, so a translated string may leave the number
        // out.
        if (const size_t mark = text.find("%1"); mark != std::string::npos)
            text.replace(mark, 2, std::to_string(kMaxNameLength));
        GetPromptService().MessageBox(text, PromptButtons::OK, PromptIcon::Warning);
        dx.Fail(IDC_NA_NAME);
    }
}

// Leaves m_bWholePageUndo at 0, so OK records a step for the parent block unless the selected
// elements have different parents or there is no element at all.
int RunHyperlinkDlg(CInputView& view, CElement* element)
{
    CHyperlinkDlg dialog(element, &view);
    return dialog.DoModal();
}
