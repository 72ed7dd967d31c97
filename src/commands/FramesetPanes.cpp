#include "commands/FramesetPanes.h"

#include "elements/FrameElements.h"
#include "elements/PageElements.h"
#include "model/RazoruDoc.h"
#include "view/InputView.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <numeric>

#include "model/PageTree.h"
#include "model/UndoStep.h"
#include "model/TreeNode.h"
#include "platform/Prompt.h"
#include "text/SourceTextControl.h"
#include "util/CommandIds.h"
#include "util/FileHelpers.h"
#include "util/QuoteText.h"
#include "util/UrlHelpers.h"

namespace {

// One entry of a ROWS or COLS list: pixels, or a share of what is left.
struct SizeEntry {
    bool relative = true;
    int value = 1; // pixels, or the relative weight
};

SizeEntry FinishEntry(const std::string& number, int state, int total)
{
    enum { kStart, kNumber, kRelative, kPercent, kInvalid };
    SizeEntry entry;
    if (number.empty() || state == kStart || state == kInvalid)
        return entry; // a lone star, or a malformed entry: weight 1
    const int n = std::atoi(number.c_str());
    if (state == kRelative) {
        entry.value = n;
    } else if (state == kPercent) {
        entry.relative = false;
        entry.value = static_cast<int>(n * static_cast<double>(total) * 0.01 + 0.5);
    } else {
        entry.relative = false;
        entry.value = n;
    }
    return entry;
}

} // namespace

std::vector<int> ComputeFrameSizes(std::string_view list, int total, int count)
{
    if (count <= 0)
        return {};
    std::vector<int> sizes(count, 0);
    if (list.empty()) {
        for (int& size : sizes)
            size = total / count;
        return sizes;
    }
    if (!list.empty() && list.front() == '"')
        list.remove_prefix(1);
    if (!list.empty() && list.back() == '"')
        list.remove_suffix(1);

    enum { kStart, kNumber, kRelative, kPercent, kInvalid };
    std::vector<SizeEntry> entries;
    std::string number;
    int state = kStart;
    for (size_t i = 0; i <= list.size() && static_cast<int>(entries.size()) < count; ++i) {
        const char c = i < list.size() ? list[i] : ',';
        if (c == ' ')
            continue;
        if (c == ',') {
            entries.push_back(FinishEntry(number, state, total));
            number.clear();
            state = kStart;
        } else if ((c >= '0' && c <= '9') || c == '.') {
            if (state == kStart || state == kNumber) {
                number += c;
                state = kNumber;
            } else if (state != kInvalid) {
                state = kInvalid;
            }
        } else if (c == '%') {
            state = state == kNumber ? kPercent : kInvalid;
        } else if (c == '*') {
            state = state == kStart || state == kNumber ? kRelative : kInvalid;
        } else {
            state = kInvalid;
        }
    }
    entries.resize(count); // missing entries: weight 1

    int fixed = 0;
    int weights = 0;
    for (const SizeEntry& e : entries) {
        if (e.relative)
            weights += e.value;
        else
            fixed += e.value;
    }
    const int rest = total - fixed;
    for (int i = 0; i < count; ++i)
        sizes[i] = entries[i].relative ? 0 : entries[i].value;
    if (rest > 0) {
        if (weights == 0) {
            sizes.back() += rest;
        } else {
            const double each = static_cast<double>(rest) / weights;
            for (int i = 0; i < count; ++i)
                if (entries[i].relative)
                    sizes[i] = static_cast<int>(entries[i].value * each);
        }
    }
    return sizes;
}

std::vector<int> ComputeFrameSizes(const CFrameSetElement& frameset, int total, int count)
{
    return ComputeFrameSizes(
        !frameset.m_strRows.empty() ? frameset.m_strRows.str() : frameset.m_strCols.str(), total, count);
}

namespace {

// The panes of each document that has them.
std::map<const CRazoruDoc*, CFramesetPanes*>& Registry()
{
    static std::map<const CRazoruDoc*, CFramesetPanes*> registry;
    return registry;
}

CInputView* g_pPendingTransfer = nullptr;

// Frame pages that hold framesets whose frames hold framesets ... stop
// here, so that pages showing each other cannot nest without end.
constexpr int kMaxNesting = 8;

bool IsFrameOrFrameset(const CTreeNode* node)
{
    return node && (node->GetTagCode() == TAG_FRAME || node->GetTagCode() == TAG_FRAMESET);
}

// The first FRAME or FRAMESET a FRAMESET deals.
CTreeNode* FirstFrameOrFrameset(const CTreeNode* node)
{
    for (CTreeNode* item : CPageTree::FramesetItems(node))
        if (IsFrameOrFrameset(item))
            return item;
    return nullptr;
}

// One cell for the whole area: ROWS and COLS both empty, or at most one
// FRAME or FRAMESET to show.
bool IsOneByOne(const CTreeNode* node)
{
    const auto* frameset = node ? dynamic_cast<const CFrameSetElement*>(node->GetElement()) : nullptr;
    return !frameset || (frameset->m_strRows.empty() && frameset->m_strCols.empty()) ||
           CPageTree::CountFramesetPanes(node) <= 1;
}

CTreeNode* BodyOf(CTreeNode* root)
{
    for (CTreeNode* n = root ? root->GetFirstChild() : nullptr; n; n = n->GetNextSibling())
        if (n->GetTagCode() == TAG_BODY)
            return n;
    return nullptr;
}

// Reading a frame's page goes through the document's reader, which takes
// what it reads about a page (its document type, encoding, line ends,
// base, HEAD and BODY) as the document's: the frameset page keeps its own.
class CFramesetPageState {
public:
    explicit CFramesetPageState(CRazoruDoc& doc)
        : m_doc(doc), m_facts(doc.GetReadFacts()), m_base(doc.m_strBaseLocation), m_head(doc.m_pHeadElement),
          m_body(doc.m_pBodyElement), m_needGenerator(doc.m_bNeedGenerator)
    {
    }
    ~CFramesetPageState()
    {
        m_doc.SetReadFacts(m_facts);
        m_doc.m_strBaseLocation = m_base;
        m_doc.m_pHeadElement = m_head;
        m_doc.m_pBodyElement = m_body;
        m_doc.m_bNeedGenerator = m_needGenerator;
    }
    CFramesetPageState(const CFramesetPageState&) = delete;
    CFramesetPageState& operator=(const CFramesetPageState&) = delete;

private:
    CRazoruDoc& m_doc;
    PageReadFacts m_facts;
    std::string m_base;
    CElement* m_head;
    CElement* m_body;
    bool m_needGenerator;
};

// The pane's page is written the way these facts say (see CHeadElement).
void GivePageFacts(CInputView& pane, PageReadFacts facts)
{
    if (CHeadElement* head = CHeadElement::OfPage(pane.GetDisplayedRoot()))
        head->m_pPageFacts = std::make_shared<const PageReadFacts>(std::move(facts));
}

// A pane whose page was not read from a file holds a new page, written as
// one (not with the frameset page's document type).
void GiveNewPageFacts(CInputView& pane)
{
    if (CHeadElement* head = CHeadElement::OfPage(pane.GetDisplayedRoot()); head && !head->m_pPageFacts)
        head->m_pPageFacts = std::make_shared<const PageReadFacts>();
}

// Whether a FRAME marked NORESIZE lies along the cell's first (leading)
// or last border across the direction rows gives (true: the borders
// between rows).
bool NoResizeAlong(const FramesetCell& cell, bool rows, bool leading)
{
    if (const FramesetSplit* nested = cell.nested.get()) {
        if (nested->cells.empty())
            return false;
        if (nested->rows == rows)
            return NoResizeAlong(leading ? nested->cells.front() : nested->cells.back(), rows, leading);
        return std::any_of(nested->cells.begin(), nested->cells.end(),
                           [&](const FramesetCell& inner) { return NoResizeAlong(inner, rows, leading); });
    }
    return cell.frame && !StripQuotes(cell.frame->m_strNoResize.str()).empty();
}

// The page a FRAME's pane loads: its page path as written may be quoted;
// a quoted placeholder or an empty SRC is a frame without a page (the
// placeholder).
std::string PagePathToLoad(const CFrameElement& frame)
{
    std::string path = StripQuotes(frame.GetPagePath());
    if (path.empty())
        path = kPlaceholderPageName;
    // A SRC that names a place in its page ("page.htm#part") loads the
    // page: the fragment starts at the first "#" of SRC as written (an
    // escaped "%23" belongs to the name).
    const std::string asRead = StripQuotes(frame.m_strSrcAsRead);
    if (frame.m_strLoadedPath.empty() && asRead.find('#') != std::string::npos) {
        std::string decoded = asRead;
        DecodeUrlText(decoded);
        if (decoded == path) {
            path = asRead.substr(0, asRead.find('#'));
            DecodeUrlText(path);
        }
    }
    return path;
}

// Puts the page of the pending New Frames Page transfer into pane, the
// pane of frame.
void TakePendingPage(CRazoruDoc& doc, CInputView& pane, CFrameElement& frame)
{
    CInputView* from = g_pPendingTransfer;
    g_pPendingTransfer = nullptr;
    CRazoruDoc* fromDoc = from->GetDocument();
    CPageTree* tree = doc.GetPageTree();
    if (!fromDoc || !tree)
        return;
    if (!fromDoc->GetPathName().empty()) {
        frame.m_strSrc = fromDoc->GetPathName();
        // A page not saved yet has only a name: it gets its file when the
        // frame is saved, beside the pages saved last.
        frame.m_nNewPage = fromDoc->m_bHasFile ? 0 : 1;
    }
    // A page shown as its source comes with the text as edited: the pane
    // opens on it (ID_VIEW_FRAME_RESTORE_SOURCE, posted by its window).
    const ISourceTextControl* control =
        from->InSourceMode() && from->WindowLink() ? from->WindowLink()->GetSourceControl() : nullptr;
    if (control)
        frame.KeepSourceText(*control);
    CTreeNode* root = pane.GetDisplayedRoot();
    CPageTree* fromTree = fromDoc->GetPageTree();
    CTreeNode* fromRoot = fromTree ? fromTree->ViewRootNode(from) : nullptr;
    if (fromRoot == (fromTree ? fromTree->GetRoot() : nullptr) && fromRoot)
        fromRoot = fromRoot->GetFirstChild(); // the page's own HTML
    if (root && fromRoot && fromRoot->GetElement()) {
        while (CTreeNode* last = root->GetLastChild())
            tree->DeleteNode(last, &pane);
        fromRoot->GetElement()->CloneChildrenInto(root->GetElement(), tree, 1);
        CPageTree::SetSubtreeOwner(root, &doc);
        {
            CFramesetPageState keep(doc);
            doc.BuildPageSkeleton(&pane, false);
        }
        GivePageFacts(pane, fromDoc->GetReadFacts());
    }
    fromDoc->SetModified(false);
    from->SetModified(false);
    if (from->WindowLink())
        from->WindowLink()->PostCommand(ID_FILE_CLOSE);
    pane.Pane().State().m_bEmptyFramePane = false;
    frame.m_nUnloaded = 0;
    pane.m_pass.m_needsLayout = true;
    pane.SetModified(true);
}

} // namespace

CFramesetPanes::CFramesetPanes(CRazoruDoc& doc, CInputView& mainView) : m_Doc(doc), m_MainView(mainView)
{
    Registry()[&doc] = this;
}

CFramesetPanes::~CFramesetPanes()
{
    // The FRAMEs forget the panes that go.
    for (PaneRecord& record : m_records) {
        m_Doc.ForgetFrameView(record.view.get());
        if (auto* frame = dynamic_cast<CFrameElement*>(m_Doc.FindFrameOfView(record.view.get())))
            frame->m_pView = nullptr;
    }
    auto& registry = Registry();
    if (auto at = registry.find(&m_Doc); at != registry.end() && at->second == this)
        registry.erase(at);
}

CFramesetPanes* CFramesetPanes::Of(const CRazoruDoc* doc)
{
    auto& registry = Registry();
    const auto at = registry.find(doc);
    return at == registry.end() ? nullptr : at->second;
}

CTreeNode* CFramesetPanes::PageNode() const
{
    CPageTree* tree = m_Doc.GetPageTree();
    CTreeNode* root = tree ? tree->GetRoot() : nullptr;
    return root ? root->GetFirstChild() : nullptr;
}

bool CFramesetPanes::Build(int width, int height)
{
    m_nWidth = width;
    m_nHeight = height;
    // A question asked while frame pages load lets other events run: a
    // build asked for meanwhile (a resize) is done when this one ends.
    if (m_bBuilding) {
        m_bBuildAgain = true;
        return m_pTop != nullptr;
    }
    m_bBuilding = true;
    // Frame pages that are missing are asked about once per page open.
    if (!m_bAskedAboutMissingPages) {
        m_bAskedAboutMissingPages = true;
        AskAboutMissingPages();
    }
    m_Doc.m_nMissingFramePageAnswer = m_nMissingPageAnswer;
    m_Doc.m_bKeepMissingFramePageAnswer = true;
    bool built = false;
    do {
        m_bBuildAgain = false;
        built = BuildOnce(m_nWidth, m_nHeight);
    } while (m_bBuildAgain);
    m_nMissingPageAnswer = m_Doc.m_nMissingFramePageAnswer;
    m_Doc.m_nMissingFramePageAnswer = 0;
    m_Doc.m_bKeepMissingFramePageAnswer = false;
    m_bBuilding = false;
    return built;
}

void CFramesetPanes::AskAboutMissingPages()
{
    CTreeNode* page = PageNode();
    std::vector<std::string> missing;
    for (CTreeNode* n = page; n; n = CPageTree::NextInOrder(n, page)) {
        const auto* frame = dynamic_cast<const CFrameElement*>(n->GetElement());
        const std::string location = frame ? m_Doc.FramePageLocation(nullptr, PagePathToLoad(*frame)) : "";
        if (location.empty() || IsWebAddress(location) || location.find("://") != std::string::npos ||
            FileExists(location, 1) || std::find(missing.begin(), missing.end(), location) != missing.end())
            continue;
        missing.push_back(location);
    }
    if (missing.empty())
        return;
    std::string list;
    for (const std::string& location : missing)
        list += (list.empty() ? "" : ", ") + location;
    const std::string text = missing.size() == 1 ? "Can't open the file " + list + ", Create a new file?"
                                                 : "Can't open the files " + list + ", Create new files?";
    m_nMissingPageAnswer = GetPromptService().MessageBox(text, PromptButtons::OKCancel, PromptIcon::Question);
}

bool CFramesetPanes::BuildOnce(int width, int height)
{
    for (PaneRecord& record : m_records)
        record.used = false;
    m_pTop.reset();
    CPageTree* tree = m_Doc.GetPageTree();
    CTreeNode* page = PageNode();
    CTreeNode* frameset = tree && page ? tree->FindFrameset(page) : nullptr;
    if (page && m_MainView.GetDisplayedRoot() != page)
        // The main view shows the frameset page itself (not the frames'
        // pages beside it under the tree's root): its whole-page undo steps
        // and saves cover that page alone.
        m_MainView.SetDisplayedRoot(page);
    if (frameset)
        m_pTop = BuildSplit(frameset, width, height, 0);

    // Panes no longer shown are set aside: their FRAMEs (when still in the
    // tree) forget them.
    for (PaneRecord& record : m_records) {
        if (record.used)
            continue;
        if (auto* frame = dynamic_cast<CFrameElement*>(m_Doc.FindFrameOfView(record.view.get())))
            frame->m_pView = nullptr;
        if (m_pActivePane == record.view.get())
            m_pActivePane = nullptr;
    }
    // The first pane is active until another is.
    if (!m_pActivePane && m_pTop) {
        const std::vector<CInputView*> shown = Panes();
        m_pActivePane = shown.empty() ? nullptr : shown.front();
    }
    return m_pTop != nullptr;
}

std::unique_ptr<FramesetSplit> CFramesetPanes::BuildSplit(CTreeNode* node, int width, int height, int depth)
{
    auto* frameset = node ? dynamic_cast<CFrameSetElement*>(node->GetElement()) : nullptr;
    if (!frameset)
        return nullptr;
    // A one-by-one FRAMESET around another FRAMESET stands for the inner one.
    while (IsOneByOne(node)) {
        CTreeNode* first = FirstFrameOrFrameset(node);
        auto* inner = first ? dynamic_cast<CFrameSetElement*>(first->GetElement()) : nullptr;
        if (!inner)
            break;
        node = first;
        frameset = inner;
    }
    auto split = std::make_unique<FramesetSplit>();
    split->framesetNode = node;
    split->frameset = frameset;
    // ROWS rules when both are set; a one-by-one FRAMESET fills its cell.
    const bool oneByOne = IsOneByOne(node);
    split->rows = !frameset->m_strRows.empty() || frameset->m_strCols.empty() || oneByOne;
    const int total = split->rows ? height : width;
    if (oneByOne) {
        // Its first FRAME (other children are passed over), or an empty pane.
        split->sizes = {total};
        split->cells.resize(1);
        split->cells[0].node = FirstFrameOrFrameset(node);
    } else {
        const int count = CPageTree::CountFramesetPanes(node);
        split->sizes = ComputeFrameSizes(*frameset, total, count);
        split->cells.resize(count);
        // The items are dealt to the cells in order, whatever their kind.
        const std::vector<CTreeNode*> items = CPageTree::FramesetItems(node);
        for (size_t i = 0; i < split->cells.size() && i < items.size(); ++i)
            split->cells[i].node = items[i];
    }
    for (size_t i = 0; i < split->cells.size(); ++i) {
        const int size = split->sizes[i];
        FillCell(split->cells[i], split->rows ? width : size, split->rows ? size : height, depth);
        if (split->cells[i].nested)
            split->cells[i].nested->parent = split.get();
    }
    // A border a frame marked NORESIZE touches stays (as browsers keep it).
    for (size_t i = 0; i + 1 < split->cells.size(); ++i)
        split->fixedSashes.push_back(NoResizeAlong(split->cells[i], split->rows, false) ||
                                     NoResizeAlong(split->cells[i + 1], split->rows, true));
    return split;
}

void CFramesetPanes::FillCell(FramesetCell& cell, int width, int height, int depth)
{
    CTreeNode* node = cell.node;
    if (node && node->GetTagCode() == TAG_FRAMESET && depth < kMaxNesting) {
        cell.nested = BuildSplit(node, width, height, depth + 1);
        // A one-by-one FRAMESET in a cell is collapsed into the cell.
        if (cell.nested && cell.nested->cells.size() == 1 && IsOneByOne(cell.nested->framesetNode)) {
            FramesetCell inner = std::move(cell.nested->cells[0]);
            cell.frame = inner.frame;
            cell.pane = inner.pane;
            cell.nested = std::move(inner.nested);
        }
        if (cell.nested || cell.pane)
            return;
    }
    if (auto* frame = node ? dynamic_cast<CFrameElement*>(node->GetElement()) : nullptr) {
        BindFrameCell(cell, *frame, width, height, depth);
        return;
    }
    cell.pane = &UnboundPane();
}

void CFramesetPanes::BindFrameCell(FramesetCell& cell, CFrameElement& frame, int width, int height, int depth)
{
    CInputView& pane = PaneForFrame(frame);
    cell.frame = &frame;
    CPageTree* tree = m_Doc.GetPageTree();
    CTreeNode* root = pane.GetDisplayedRoot();
    CTreeNode* body = tree && root && root != tree->GetRoot() ? BodyOf(root) : nullptr;
    CTreeNode* inner = body ? tree->FindDescendantByTag(TAG_FRAMESET, body) : nullptr;
    auto* innerSet = inner ? dynamic_cast<CFrameSetElement*>(inner->GetElement()) : nullptr;
    if (innerSet && depth < kMaxNesting) {
        // The frame's page is a frameset page: its frames fill the cell.
        cell.nested = BuildSplit(inner, width, height, depth + 1);
        if (cell.nested) {
            cell.nested->holder = &frame;
            if (cell.nested->cells.size() == 1 && !cell.nested->cells[0].nested &&
                cell.nested->cells[0].pane && IsOneByOne(cell.nested->framesetNode)) {
                FramesetCell only = std::move(cell.nested->cells[0]);
                cell.nested.reset();
                cell.pane = only.pane;
                cell.frame = only.frame ? only.frame : &frame;
            }
            return;
        }
    }
    cell.pane = &pane;
}

CInputView& CFramesetPanes::PaneForFrame(CFrameElement& frame)
{
    const void* key = frame.GetUndoList();
    if (!key)
        key = &frame;
    for (PaneRecord& record : m_records)
        if (record.key == key && !record.used) {
            record.used = true;
            frame.m_pView = record.view.get();
            return *record.view;
        }
    PaneRecord& record = m_records.emplace_back();
    record.view = std::make_unique<CInputView>();
    record.key = key;
    record.used = true;
    CInputView& pane = *record.view;
    pane.SetDocument(&m_Doc);
    pane.Pane().State().m_bFramePane = true;
    // A frame in a frame's page names its page from that page's folder.
    CTreeNode* top = frame.GetTreeNode();
    while (top && top->GetParent() && top->GetParent()->GetParent())
        top = top->GetParent();
    if (top && top != PageNode())
        for (const PaneRecord& other : m_records)
            if (other.view.get() != &pane && other.view->GetDisplayedRoot() == top) {
                const std::string& path = other.view->Pane().State().m_strPanePath;
                const size_t cut = path.find_last_of("/\\");
                if (cut != std::string::npos)
                    pane.SetPageBase(path.substr(0, cut + 1));
            }
    frame.m_pView = &pane;
    {
        CFramesetPageState keep(m_Doc);
        // The frameset page keeps SRC as it was read; the page loaded is
        // the frame's page path.
        const LeanString src = frame.m_strSrc;
        const int result = m_Doc.LoadPage(&pane, &frame, PagePathToLoad(frame), 0, false);
        if (result != 1 && frame.m_strSrc.str() != src.str())
            frame.m_strLoadedPath = frame.m_strSrc;
        frame.m_strSrc = src;
        if (!pane.GetDisplayedRoot())
            m_Doc.BuildPageSkeleton(&pane, false);
    }
    GiveNewPageFacts(pane);
    if (g_pPendingTransfer && g_pPendingTransfer != &pane && !frame.m_strType.empty()) {
        TakePendingPage(m_Doc, pane, frame);
        m_pActivePane = &pane;
    }
    pane.SetCurrentElement(nullptr, false);
    pane.m_pass.m_needsLayout = true;
    return pane;
}

CInputView& CFramesetPanes::UnboundPane()
{
    for (PaneRecord& record : m_records)
        if (!record.key && !record.used) {
            record.used = true;
            return *record.view;
        }
    PaneRecord& record = m_records.emplace_back();
    record.view = std::make_unique<CInputView>();
    record.used = true;
    CInputView& pane = *record.view;
    pane.SetDocument(&m_Doc);
    pane.Pane().State().m_bFramePane = true;
    {
        CFramesetPageState keep(m_Doc);
        m_Doc.BuildPageSkeleton(&pane, false);
    }
    GiveNewPageFacts(pane);
    return pane;
}

const FramesetSplit* CFramesetPanes::Top() const
{
    return m_pTop.get();
}

namespace {

void CollectPanes(const FramesetSplit* split, std::vector<CInputView*>& panes)
{
    if (!split)
        return;
    for (const FramesetCell& cell : split->cells) {
        if (cell.nested)
            CollectPanes(cell.nested.get(), panes);
        else if (cell.pane)
            panes.push_back(cell.pane);
    }
}

} // namespace

std::vector<CInputView*> CFramesetPanes::Panes() const
{
    std::vector<CInputView*> panes;
    CollectPanes(m_pTop.get(), panes);
    return panes;
}

CInputView* CFramesetPanes::PaneOfFrame(const CFrameElement* frame) const
{
    if (!frame || !frame->m_pView)
        return nullptr;
    for (const PaneRecord& record : m_records)
        if (record.view.get() == frame->m_pView)
            return record.view.get();
    return nullptr;
}

CFrameElement* CFramesetPanes::FrameOfPane(const CInputView* pane) const
{
    return pane ? dynamic_cast<CFrameElement*>(m_Doc.FindFrameOfView(const_cast<CInputView*>(pane)))
                : nullptr;
}

void CFramesetPanes::SetActivePane(CInputView* pane)
{
    m_pActivePane = pane;
}

const FramesetSplit* CFramesetPanes::SplitOf(const CTreeNode* framesetNode) const
{
    return framesetNode ? FindSplit(m_pTop.get(), framesetNode) : nullptr;
}

FramesetSplit* CFramesetPanes::FindSplit(FramesetSplit* split, const CTreeNode* framesetNode) const
{
    if (!split)
        return nullptr;
    if (split->framesetNode == framesetNode)
        return split;
    for (FramesetCell& cell : split->cells)
        if (FramesetSplit* found = FindSplit(cell.nested.get(), framesetNode))
            return found;
    return nullptr;
}

void CFramesetPanes::StoreSplitSizes(const FramesetSplit& split)
{
    CPageTree* tree = m_Doc.GetPageTree();
    if (!tree || !split.framesetNode)
        return;
    // The cells were dealt the FRAMESET's children in order.
    const int total = std::accumulate(split.sizes.begin(), split.sizes.end(), 0);
    tree->StoreFramesetPaneSizes(split.framesetNode, split.sizes, total);
}

void CFramesetPanes::StoreSizes(const FramesetSplit& split, std::span<const int> sizes, int total)
{
    FramesetSplit* own = FindSplit(m_pTop.get(), split.framesetNode);
    CPageTree* tree = m_Doc.GetPageTree();
    if (!own || !tree || own->cells.size() < 2 || sizes.size() != own->sizes.size())
        return;
    own->sizes.assign(sizes.begin(), sizes.end());
    if (!tree->StoreFramesetPaneSizes(own->framesetNode, own->sizes, total))
        return;
    // The FRAMESETs above it in the same page are written from their
    // splits as well.
    for (CTreeNode* up = tree->FindAncestorByTag(own->framesetNode, TAG_FRAMESET); up;
         up = tree->FindAncestorByTag(up, TAG_FRAMESET))
        if (FramesetSplit* outer = FindSplit(m_pTop.get(), up))
            StoreSplitSizes(*outer);
    m_Doc.SetModified(true);
    // A frameset of a frame's page changes that page.
    for (CTreeNode* n = own->framesetNode; n; n = n->GetParent())
        if (n->GetParent() && !n->GetParent()->GetParent()) {
            if (n != PageNode())
                for (PaneRecord& record : m_records)
                    if (record.view->GetDisplayedRoot() == n)
                        record.view->SetModified(true);
            break;
        }
}

void CFramesetPanes::NoteMainViewStep()
{
    const UndoList* list = m_MainView.GetUndoList();
    if (!list || list->empty())
        return;
    MainStepMark mark;
    mark.step = &list->back();
    for (const PaneRecord& record : m_records)
        if (const UndoList* own = record.view->GetUndoList())
            mark.paneSteps[own] = own->size();
    // Marks of steps no longer in the list go (their memory may be reused).
    std::erase_if(m_mainStepMarks, [&](const MainStepMark& m) {
        return m.step == mark.step || std::none_of(list->begin(), list->end(),
                                                   [&](const UndoStep& step) { return &step == m.step; });
    });
    m_mainStepMarks.push_back(std::move(mark));
}

CInputView& CFramesetPanes::UndoView(CInputView& pane)
{
    const UndoList* main = m_MainView.GetUndoList();
    const UndoList* own = pane.GetUndoList();
    if (&pane == &m_MainView || !main || main->empty())
        return pane;
    if (!own || own->empty())
        return m_MainView;
    for (const MainStepMark& mark : m_mainStepMarks)
        if (mark.step == &main->back()) {
            const auto at = mark.paneSteps.find(own);
            const size_t then = at == mark.paneSteps.end() ? 0 : at->second;
            return own->size() <= then ? m_MainView : pane;
        }
    return pane;
}

CInputView& CFramesetPanes::RedoView(CInputView& pane)
{
    const UndoList* own = pane.GetRedoList();
    const UndoList* main = m_MainView.GetRedoList();
    if (&pane != &m_MainView && (!own || own->empty()) && main && !main->empty())
        return m_MainView;
    return pane;
}

bool LoadFramePage(CInputView& pane, const std::string& path)
{
    const std::string source = StripQuotes(path);
    CRazoruDoc* doc = pane.GetDocument();
    CPageTree* tree = doc ? doc->GetPageTree() : nullptr;
    if (source.empty() || !tree)
        return false;
    auto* frame = dynamic_cast<CFrameElement*>(doc->FindFrameOfView(&pane));
    CTreeNode* root = pane.GetDisplayedRoot();
    if (root && root != tree->GetRoot()) {
        if (CTreeNode* body = BodyOf(root)) {
            while (CTreeNode* last = body->GetLastChild())
                tree->DeleteNode(last, &pane);
        }
    }
    int result = 1;
    {
        CFramesetPageState keep(*doc);
        pane.SetCurrentElement(nullptr, false);
        result = doc->LoadPage(&pane, frame, source, 0, false);
        root = pane.GetDisplayedRoot();
        if (!root || root == tree->GetRoot() || !BodyOf(root))
            doc->BuildPageSkeleton(&pane, false);
    }
    GiveNewPageFacts(pane);
    if (frame) {
        frame->m_strLoadedPath = {};
        doc->m_bFrameset = true;
    }
    pane.m_pass.m_needsLayout = true;
    pane.SetCurrentElement(nullptr, true);
    pane.InvalidateElement(nullptr, true, false, false);
    // A page that is itself a frameset page is split in the pane's cell.
    if (CFramesetPanes* panes = CFramesetPanes::Of(doc)) {
        panes->Rebuild();
        if (panes->Windows())
            panes->Windows()->RebuildWindows();
    }
    return result != 1;
}

void SetPendingFrameTransfer(CInputView* view)
{
    g_pPendingTransfer = view;
}

CInputView* PendingFrameTransfer()
{
    return g_pPendingTransfer;
}
