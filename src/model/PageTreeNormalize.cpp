// Repairs of the tree shapes that reading, pasting and editing leave: text
// or pictures outside any paragraph, paragraphs inside paragraphs, loose
// content between table rows, a SELECT outside any form, forms inside
// forms, empty text runs and neighbouring runs that look the same. None of
// them records an undo step; their callers do. Every walk is a loop, so
// pages nested any depth are safe. (What reaches the view's own fields is
// in src/view/PageTreeNormalizeView.cpp.)
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "model/ElementFactory.h"
#include "model/LayoutContext.h"
#include "model/PageTree.h"
#include "model/TagTable.h"

namespace {

// Cells and items, by position: TD 0, TH 1, TR 2, LI 3, FRAME 4.
constexpr int kCellsAndItems[] = {TAG_TD, TAG_TH, TAG_TR, TAG_LI, TAG_FRAME};
constexpr int kCellAndItemTags[] = {TAG_TD, TAG_TH, TAG_TR, TAG_LI, TAG_FRAME, 0};

// Where a run of loose content put into a new P ends.
constexpr int kParagraphStops[] = {TAG_TD,       TAG_TH,  TAG_TR,       TAG_LI,  TAG_FRAME,
                                   TAG_CAPTION,  TAG_TABLE, TAG_UL,     TAG_OL,  TAG_FRAMESET,
                                   TAG_P,        TAG_PRE, TAG_LISTING, TAG_BLOCKQUOTE, TAG_ADDRESS, 0};

// Containers that decide whether loose text gets a paragraph: only inside
// a cell or item of positions first..last of kCellsAndItems; -1 never.
struct ContainerRow {
    int tag;
    int first;
    int last;
};
constexpr ContainerRow kContainers[] = {
    {TAG_CAPTION, -1, -1}, {TAG_OPTION, -1, -1}, {TAG_TABLE, 0, 2},
    {TAG_UL, 3, 3},        {TAG_OL, 3, 3},       {TAG_FRAMESET, 4, 4},
};

bool IsInlineWrapper(const CTreeNode* node)
{
    return node && IsTagInList(node->GetTagCode(), kInlineWrapperTags);
}

bool IsTextRunNode(const CTreeNode* node)
{
    return node && node->GetTagCode() == TAG_TEXT;
}

// Whether loose text under a container of tag stays as it is, given the
// cells and items between them (bits by kCellsAndItems position): only a
// cell or item of the container's positions first..last takes a P; a
// container whose first is -1 never does.
bool ContainerKeepsLooseText(int tag, unsigned between)
{
    for (const ContainerRow& row : kContainers)
        if (row.tag == tag) {
            if (row.first == -1 || row.last == -1)
                return true;
            for (int i = row.first; i <= row.last; ++i)
                if (between & (1u << i))
                    return false;
            return true;
        }
    return false;
}

bool IsBlankText(const std::string& text)
{
    return text.find_first_not_of(" \t\r\n\f\v") == std::string::npos;
}

} // namespace

namespace {

// What the repairs ask of a node's ancestors, kept for each node whose
// children the walk takes, so that a node reads its answers from its
// parent's instead of climbing towards the root: in a page nested N deep
// each climb costs N, and the walk makes one for every text run.
struct RepairAncestry {
    // The answers for a node, the node itself counted.
    struct Answers {
        CTreeNode* paragraph = nullptr; // the P FindAncestorByTag finds (none past HTML or TABLE)
        CTreeNode* cell = nullptr;      // the nearest cell or item below that P
        CTreeNode* form = nullptr;      // the FORM FindAncestorByTag finds
        CTreeNode* container = nullptr; // the nearest of kContainers
        unsigned between = 0;           // cells and items below it, one bit per kCellsAndItems position
    };
    struct Level {
        CTreeNode* node;
        Answers answers;
        bool known;
    };
    std::vector<Level> levels; // outermost first, as the walk's stack

    static Answers Extend(Answers up, CTreeNode* n)
    {
        const int code = n->GetTagCode();
        if (code == TAG_P) {
            up.paragraph = n;
            up.cell = nullptr;
        } else if (code == TAG_HTML || code == TAG_TABLE) {
            up.paragraph = nullptr;
            up.cell = nullptr;
        } else if (IsTagInList(code, kCellAndItemTags)) {
            up.cell = n;
        }
        if (code == TAG_FORM)
            up.form = n;
        else if (code == TAG_HTML)
            up.form = nullptr;
        bool isContainer = false;
        for (const ContainerRow& row : kContainers)
            isContainer = isContainer || row.tag == code;
        if (isContainer) {
            up.container = n;
            up.between = 0;
        } else {
            for (size_t i = 0; i < std::size(kCellsAndItems); ++i)
                if (kCellsAndItems[i] == code)
                    up.between |= 1u << i;
        }
        return up;
    }

    // The answers for node, from those of ancestor (null: the root's
    // parent), climbing only the nodes in between; from the root when
    // ancestor is not above node.
    static Answers FromAncestor(CTreeNode* node, const CTreeNode* ancestor, const Answers& known)
    {
        std::vector<CTreeNode*> chain;
        CTreeNode* a = node;
        while (a && a != ancestor) {
            chain.push_back(a);
            a = a->GetParent();
        }
        Answers answers = a ? known : Answers{};
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            answers = Extend(answers, *it);
        return answers;
    }

    const Answers& AnswersAt(size_t k)
    {
        size_t first = k;
        while (first > 0 && !levels[first].known)
            --first;
        if (!levels[first].known) {
            levels[first].answers = FromAncestor(levels[first].node, nullptr, Answers{});
            levels[first].known = true;
        }
        for (size_t i = first + 1; i <= k; ++i) {
            levels[i].answers = FromAncestor(levels[i].node, levels[i - 1].node, levels[i - 1].answers);
            levels[i].known = true;
        }
        return levels[k].answers;
    }

    // The answers for node's parent.
    Answers Above(const CTreeNode* node)
    {
        CTreeNode* parent = node->GetParent();
        if (!parent)
            return {};
        if (levels.empty())
            return FromAncestor(parent, nullptr, Answers{});
        return FromAncestor(parent, levels.back().node, AnswersAt(levels.size() - 1));
    }

    // A repair put made above nodes the walk holds: their answers are
    // worked out again when asked. (Only what lies under made changed.)
    void NoteMade(const CTreeNode* made)
    {
        const CTreeNode* parent = made->GetParent();
        for (size_t i = levels.size(); i-- > 0 && levels[i].node != parent;)
            levels[i].known = false;
    }
};

// The answers of the repair walk under way on this thread, which
// RepairNode (called by the walk alone) reads.
thread_local RepairAncestry* t_walkAncestry = nullptr;

// Lends a walk's answers to RepairNode while the walk runs.
class LentAncestry {
public:
    explicit LentAncestry(RepairAncestry& ancestry) : m_previous(t_walkAncestry) { t_walkAncestry = &ancestry; }
    ~LentAncestry() { t_walkAncestry = m_previous; }
    LentAncestry(const LentAncestry&) = delete;
    LentAncestry& operator=(const LentAncestry&) = delete;

private:
    RepairAncestry* m_previous;
};

} // namespace

std::unique_ptr<CElement> CPageTree::MakeRepairElement(int tagCode) const
{
    std::unique_ptr<CElement> element = CreateElementOfTag(m_pDocument, tagCode);
    if (element && m_bImpliedRepairs)
        element->SetImplied(true);
    return element;
}

void CPageTree::SetViewCurrentElement(CLayoutContext* view, CElement* element, bool updateFormat)
{
    if (view)
        view->SetCurrentElement(element, updateFormat);
}

void CPageTree::NormalizeLoadedBody(CLayoutContext* view)
{
    m_bImpliedRepairs = true;
    NormalizeViewBody(this, view);
    m_bImpliedRepairs = false;
}

int CPageTree::NormalizeSubtree(CTreeNode* node, CLayoutContext* view)
{
    return RepairWalk(node, view, false);
}

int CPageTree::RepairWalk(CTreeNode* node, CLayoutContext* view, bool tidyPass)
{
    if (!node)
        return 0;
    // In the tidy pass the walk is the one NormalizeSubtree makes, less
    // what it would find nothing in: it takes the nodes in the same order
    // and enters only the places *m_pRepairedRoots lists (pairs of a node
    // and null: the node's subtree; of a node and its parent: that node,
    // the siblings after it and their subtrees) and their ancestors. A node
    // anywhere else was walked before and nothing moved it or what holds it
    // since, so its repair would find nothing again. The walk lists in
    // turn what the next pass must walk: what its repairs made or moved,
    // the siblings a level left unwalked when its next nodes went into a
    // new P, and the places it did not reach.
    std::unordered_set<CTreeNode*> subtrees;
    std::unordered_map<CTreeNode*, CTreeNode*> runs; // first node -> parent
    std::unordered_set<CTreeNode*> above;
    if (tidyPass) {
        std::vector<CTreeNode*> places = std::move(*m_pRepairedRoots);
        m_pRepairedRoots->clear();
        for (size_t i = 0; i + 1 < places.size(); i += 2) {
            CTreeNode* at = places[i];
            CTreeNode* parent = places[i + 1];
            // (A run whose first node left its parent stands for the
            // parent's whole subtree.)
            if (parent && at->GetParent() == parent)
                runs.emplace(at, parent);
            else
                subtrees.insert(parent ? parent : at);
            for (CTreeNode* a = parent ? parent : at->GetParent(); a && above.insert(a).second; a = a->GetParent()) {
            }
        }
    }
    // The children of a repaired node are taken before its repair, so that
    // nodes the repair makes wait for the next pass.
    struct Frame {
        CTreeNode* parent; // whose children this level walks
        CTreeNode* first;  // the first child, repaired first
        CTreeNode* next;   // then this one and each sibling after it
        CTreeNode* last;   // the node taken last at this level (null when it went)
        bool all;          // every node of the level is walked
    };
    std::vector<Frame> stack;
    RepairAncestry ancestry;
    const LentAncestry lent(ancestry);
    int changed = 0;
    CTreeNode* n = node;
    bool walked = !tidyPass || subtrees.erase(node) > 0;
    if (!walked && !above.count(node))
        n = nullptr;
    while (n) {
        CTreeNode* c1 = n->GetFirstChild();
        CTreeNode* c2 = c1 ? c1->GetNextSibling() : nullptr;
        bool deleted = false;
        if (walked)
            changed |= RepairNode(n, view, &deleted);
        if (deleted) {
            if (!stack.empty())
                stack.back().last = nullptr;
        } else {
            stack.push_back({n, c1, c2, nullptr, walked});
            ancestry.levels.push_back({n, {}, false});
        }
        n = nullptr;
        while (!n && !stack.empty()) {
            Frame& f = stack.back();
            if (f.first) {
                n = f.first;
                f.first = nullptr;
            } else if (f.next) {
                n = f.next;
                f.next = n->GetNextSibling();
            } else {
                // A level whose next nodes went into a new P ends there; the
                // siblings after that P wait for the next pass.
                if (tidyPass && f.all && f.last && f.last->GetParent() != f.parent) {
                    CTreeNode* moved = f.last;
                    while (moved && moved->GetParent() != f.parent)
                        moved = moved->GetParent();
                    if (moved && moved->GetNextSibling()) {
                        m_pRepairedRoots->push_back(moved->GetNextSibling());
                        m_pRepairedRoots->push_back(f.parent);
                    }
                }
                stack.pop_back();
                ancestry.levels.pop_back();
                continue;
            }
            f.last = n;
            if (!tidyPass)
                break;
            if (!f.all)
                if (auto run = runs.find(n); run != runs.end()) {
                    runs.erase(run);
                    f.all = true;
                }
            walked = f.all || subtrees.erase(n) > 0;
            if (!walked && !above.count(n))
                n = nullptr; // nothing below needs the walk
        }
    }
    // The places the walk did not reach wait for the next pass.
    if (tidyPass) {
        for (CTreeNode* at : subtrees) {
            m_pRepairedRoots->push_back(at);
            m_pRepairedRoots->push_back(nullptr);
        }
        for (const auto& [at, parent] : runs) {
            m_pRepairedRoots->push_back(at);
            m_pRepairedRoots->push_back(parent);
        }
    }
    return changed;
}

int CPageTree::RepairNode(CTreeNode* n, CLayoutContext* view, bool* deleted)
{
    RepairAncestry& ancestry = *t_walkAncestry;
    CElement* element = n->GetElement();
    CTreeNode* parent = n->GetParent();
    if (!element || !parent)
        return 0;
    const int tag = n->GetTagCode();
    // The tidy pass's next walk looks at what a repair made or moved.
    auto noteRepaired = [this, &ancestry](CTreeNode* made) {
        ancestry.NoteMade(made);
        if (!m_pRepairedRoots)
            return;
        m_pRepairedRoots->push_back(made);
        m_pRepairedRoots->push_back(nullptr);
    };

    // An empty text run goes.
    if (tag == TAG_TEXT && element->GetText().empty()) {
        DeleteNode(n, nullptr);
        *deleted = true;
        return 1;
    }

    // Loose content between table rows: text moves before the table (blank
    // text goes); anything else stays where it is.
    const int parentTag = parent->GetTagCode();
    if ((parentTag == TAG_TABLE && tag != TAG_TR && tag != TAG_CAPTION) ||
        (parentTag == TAG_TR && tag != TAG_FORM && tag != TAG_TD && tag != TAG_TH &&
         (element->GetLayoutFlags() & LAYOUT_LAID_OUT))) {
        CTreeNode* table = parentTag == TAG_TABLE ? parent : nullptr;
        if (!table)
            if (CElement* t = FindAncestorWithTags(element, TAG_TABLE))
                table = t->GetTreeNode();
        if (tag != TAG_TEXT)
            return 0;
        // What the user wrote is never deleted; only blank text goes.
        if (IsBlankText(element->GetText())) {
            if (table || ViewCurrentElement(view) != element) {
                DeleteNode(n, nullptr);
                *deleted = true;
                return 1;
            }
            return 0;
        }
        if (!table)
            return 0;
        MoveNodeBeside(n, table, PLACE_BEFORE);
        noteRepaired(n);
        return 1;
    }

    // A SELECT outside any form gets a FORM of its own.
    if (tag == TAG_SELECT && !ancestry.Above(n).form) {
        CTreeNode* form = InsertBefore(MakeRepairElement(TAG_FORM), n);
        if (!form)
            return 0;
        MoveNodes(form, n, n, nullptr, true);
        noteRepaired(form);
        return 1;
    }

    if (tag != TAG_TEXT && tag != TAG_IMG)
        return 0;

    // Text or a picture outside any paragraph gets one, together with the
    // siblings that follow it up to the next block.
    const RepairAncestry::Answers above = ancestry.Above(n);
    CTreeNode* enclosingP = above.paragraph;
    if (!enclosingP) {
        if (above.container && ContainerKeepsLooseText(above.container->GetTagCode(), above.between))
            return 0;
        CTreeNode* top = n;
        while (IsInlineWrapper(top->GetParent()))
            top = top->GetParent();
        auto stopsRun = [this](CTreeNode* s) {
            return IsTagInList(s->GetTagCode(), kParagraphStops) || FindDescendantByTag(TAG_P, s);
        };
        // Inline wrappers just before it with no text of their own (an empty
        // named anchor before a heading's text) stand on its line: the
        // paragraph starts with them.
        if (!stopsRun(top))
            while (IsInlineWrapper(top->GetPrevSibling()) && !stopsRun(top->GetPrevSibling()))
                top = top->GetPrevSibling();
        CTreeNode* end = top;
        if (!stopsRun(top))
            while (end->GetNextSibling() && !stopsRun(end->GetNextSibling()))
                end = end->GetNextSibling();
        CTreeNode* p = InsertBefore(MakeRepairElement(TAG_P), top);
        if (!p)
            return 0;
        MoveNodes(p, top, end, nullptr, true);
        noteRepaired(p);
        return 1;
    }

    // A cell or item between the run and its paragraph: the cell's content
    // goes into a P of its own.
    CTreeNode* cell = above.cell;
    if (!cell)
        return 0;
    CTreeNode* lastChild = cell->GetLastChild();
    CTreeNode* p = InsertAfter(MakeRepairElement(TAG_P), lastChild);
    if (!p)
        return 0;
    MoveNodes(p, cell->GetFirstChild(), lastChild, nullptr, true);
    noteRepaired(p);
    return 1;
}

int CPageTree::FlattenNestedParagraphs(CTreeNode* node, CLayoutContext* view)
{
    if (!node)
        return 0;
    // Each frame holds the element whose node is visited next at one level:
    // a split moves nodes, while an element stays itself.
    std::vector<CElement*> stack;
    int result = 0;
    CTreeNode* n = node;
    for (;;) {
        CTreeNode* firstChild = n->GetFirstChild();
        result |= FlattenParagraph(n, view);
        stack.push_back(firstChild ? firstChild->GetElement() : nullptr);
        n = nullptr;
        while (!n && !stack.empty()) {
            CElement*& next = stack.back();
            CTreeNode* at = next ? next->GetTreeNode() : nullptr;
            if (!at) {
                stack.pop_back();
                continue;
            }
            CTreeNode* sibling = at->GetNextSibling();
            next = sibling ? sibling->GetElement() : nullptr;
            n = at;
        }
        if (!n)
            return result;
    }
}

CTreeNode* CPageTree::ParagraphToSplit(CTreeNode* node) const
{
    if (node->GetTagCode() != TAG_P)
        return nullptr;
    CTreeNode* outer = FindAncestorByTag(node, TAG_P);
    if (!outer)
        return nullptr;
    // While a page just read is tidied, the paragraphs the tidying added
    // stay as they are: splitting the page's own elements around them
    // would change what is saved.
    if (m_bImpliedRepairs && (node->GetElement()->IsImplied() || outer->GetElement()->IsImplied()))
        return nullptr;
    for (CTreeNode* a = node; a && a != outer; a = a->GetParent())
        if (IsTagInList(a->GetTagCode(), kCellAndItemTags))
            return nullptr; // a P kept inside an item below a P is no change
    return outer;
}

int CPageTree::FlattenParagraph(CTreeNode* node, CLayoutContext* view)
{
    CTreeNode* outer = ParagraphToSplit(node);
    if (!outer)
        return 0;
    LiftNode(outer->GetParent(), node);
    if (ViewCurrentElement(view) == outer->GetElement())
        SetViewCurrentElement(view, node->GetElement(), false);
    UnwrapNode(outer, -1, nullptr);
    return 1;
}

void CPageTree::DeleteMarkedNodes(CTreeNode* node)
{
    if (!node || !node->GetElement())
        return;
    if (node->GetElement()->IsPlaceholder()) {
        DeleteNode(node, nullptr);
        return;
    }
    // Children from the last to the first; objects are not entered.
    std::vector<CTreeNode*> stack{node};
    while (!stack.empty()) {
        CTreeNode* parent = stack.back();
        stack.pop_back();
        for (CTreeNode* c = parent->GetLastChild(); c;) {
            CTreeNode* prev = c->GetPrevSibling();
            const CElement* e = c->GetElement();
            if (e && e->IsPlaceholder())
                DeleteNode(c, nullptr);
            else if (e && (e->GetLayoutFlags() != LAYOUT_LAID_OUT || c->GetTagCode() == TAG_P))
                stack.push_back(c); // a P shares the objects' flags but holds text
            c = prev;
        }
    }
}

CTreeNode* CPageTree::RemoveNestedForms(CTreeNode* node, CLayoutContext* view)
{
    CTreeNode* form = node ? FindAncestorByTag(node, TAG_FORM) : nullptr;
    while (form) {
        CTreeNode* outer = FindAncestorByTag(form, TAG_FORM);
        if (!outer)
            break;
        if (ViewCurrentElement(view) == form->GetElement())
            SetViewCurrentElement(view, nullptr, false);
        UnwrapNode(form, 0, nullptr);
        form = outer;
    }
    return nullptr;
}

void CPageTree::MergeWithNextTextRun(CTreeNode* run, CLayoutContext* view)
{
    if (!IsTextRunNode(run))
        return;
    CTreeNode* next = NextInlineLeaf(run, false);
    if (!IsTextRunNode(next))
        return;
    CElement* r = run->GetElement();
    CElement* m = next->GetElement();
    static constexpr int kAnchor[] = {TAG_A, 0};
    if (r->FindEnclosing(kAnchor, true) != m->FindEnclosing(kAnchor, true) || !r->Format().IsSameFormat(m->Format()))
        return;
    if (ViewCurrentElement(view) == m) {
        SetViewCurrentElement(view, r, true);
        SetCaretAtEdge(r, 2);
    }
    r->SetText(r->GetText() + m->GetText());
    CTreeNode* parent = next->GetParent();
    DeleteNode(next, nullptr);
    // Wrappers the join left empty go.
    while (parent && !parent->HasChildren() && IsInlineWrapper(parent)) {
        CTreeNode* up = parent->GetParent();
        DeleteNode(parent, nullptr);
        parent = up;
    }
}

void CPageTree::DeleteFollowingUpTo(CTreeNode* ancestor, CTreeNode* node, bool includeNode)
{
    DeleteSiblingsUpTo(ancestor, node, includeNode, true);
}

void CPageTree::DeletePrecedingUpTo(CTreeNode* ancestor, CTreeNode* node, bool includeNode)
{
    DeleteSiblingsUpTo(ancestor, node, includeNode, false);
}

void CPageTree::DeleteSiblingsUpTo(CTreeNode* ancestor, CTreeNode* node, bool includeNode, bool following)
{
    if (!node)
        return;
    auto beside = [following](CTreeNode* n) { return following ? n->GetNextSibling() : n->GetPrevSibling(); };
    CTreeNode* s = beside(node);
    CTreeNode* parent = node->GetParent();
    if (includeNode)
        DeleteNode(node, nullptr);
    for (;;) {
        while (s) {
            CTreeNode* after = beside(s);
            DeleteNode(s, nullptr);
            s = after;
        }
        if (!parent || parent == ancestor)
            return;
        s = beside(parent);
        CTreeNode* up = parent->GetParent();
        if (!parent->HasChildren())
            DeleteNode(parent, nullptr);
        parent = up;
    }
}
