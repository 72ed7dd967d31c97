/*
 * Checks that edits of the page tree keep its links and order, and that its searches give the
 * right nodes. The random test applies each edit both to the real tree and to a plain model keyed
 * by serial, then compares the two walks. Smaller tests build a page from a text pattern, edit it
 * and compare its dump, with CheckLinks run on the result where links may have changed. The others
 * cover the view's refresh flag, tag and flag searches, a very deep page and a script's load call.
 * Tests with several pages replace doc for each, which frees the old tree, so node and element
 * pointers must be fetched again.
 */
#include <algorithm>
#include <map>
#include <random>

#include "TreeFixture.h"
#include "elements/PageElements.h"
#include "elements/ScriptElements.h"
#include "view/InputView.h"

using PageTree = TreeTest;

namespace {

// Checks every link of the tree and that each element points back to its
// node; returns the serials in walk order.
std::vector<int> CheckLinks(const CPageTree& tree)
{
    std::vector<int> order;
    const CTreeNode* root = tree.GetRoot();
    if (!root)
        return order;
    EXPECT_EQ(root->GetParent(), nullptr);
    for (const CTreeNode* n = root; n; n = CPageTree::NextInOrder(n, root)) {
        EXPECT_NE(n->GetElement(), nullptr);
        // The function returns a value, so it cannot use the ASSERT macros, which return without
        // one. A null element is reported above and then skipped here by hand, before the lines
        // below use it.
        if (!n->GetElement())
            continue;
        EXPECT_EQ(n->GetElement()->GetTreeNode(), n) << "element points back to its node";
        order.push_back(n->GetElement()->GetSerial());
        EXPECT_EQ(n->GetFirstChild() == nullptr, n->GetLastChild() == nullptr) << "both or neither";
        // Trails one child behind c. It is null for the first child, and after the loop it is the
        // last child, or still null for a childless node, so the check after the loop covers both.
        const CTreeNode* prev = nullptr;
        for (const CTreeNode* c = n->GetFirstChild(); c; c = c->GetNextSibling()) {
            EXPECT_EQ(c->GetParent(), n);
            EXPECT_EQ(c->GetPrevSibling(), prev);
            prev = c;
        }
        EXPECT_EQ(n->GetLastChild(), prev);
    }
    return order;
}

// A plain model of the tree: children lists by serial.
struct ModelTree {
    // Every node has an entry, a leaf an empty one, because PreOrder reads it with at(), which
    // throws on a missing serial.
    std::map<int, std::vector<int>> children;
    // The root has no entry, which is how Inside knows where to stop climbing.
    std::map<int, int> parent;

    // Adds to out without clearing it, so the caller passes an empty vector to get just this
    // subtree.
    void PreOrder(int s, std::vector<int>& out) const
    {
        // The model is only a few hundred nodes; recursion is fine here.
        out.push_back(s);
        for (int c : children.at(s))
            PreOrder(c, out);
    }
    // Returns the parent's own list, so changes through it change the model. It must not be called
    // for the root, since parent.at throws there.
    std::vector<int>& Siblings(int s) { return children[parent.at(s)]; }
    size_t IndexOf(int s)
    {
        return std::find(Siblings(s).begin(), Siblings(s).end(), s) - Siblings(s).begin();
    }
    void Add(int s, int under, size_t at)
    {
        // The lookup alone creates the empty list that a new leaf needs.
        children[s];
        parent[s] = under;
        children[under].insert(children[under].begin() + static_cast<long>(at), s);
    }
    // Drops s and everything below it, but leaves s in its parent's list. The caller has to take
    // it out of there first, while Siblings can still look up the parent.
    void Forget(int s)
    {
        for (int c : children[s])
            Forget(c);
        children.erase(s);
        parent.erase(s);
    }
    // A node counts as inside itself. The test for a missing parent comes before the loop's step,
    // where parent.at would throw at the root.
    bool Inside(int s, int top) const
    {
        for (int a = s;; a = parent.at(a)) {
            if (a == top)
                return true;
            if (!parent.count(a))
                return false;
        }
    }
};

} // namespace

// Random appends, inserts, wraps, unwraps, moves and deletes, checked after
// every step against a plain model of the same tree.
TEST_F(PageTree, RandomEditsKeepLinksAndOrder)
{
    CElement* top = Root(TAG_HTML);
    ModelTree model;
    model.children[top->GetSerial()];
    // Maps each live serial to its node. Every case below has to keep it in step with the tree,
    // because a later step takes its node from here and a deleted one would be a dangling pointer.
    std::map<int, CTreeNode*> nodes{{top->GetSerial(), top->GetTreeNode()}};
    // The fixed seed gives the same edits on every run, so a failing step can be repeated.
    std::mt19937 rng(20261214);
    // P has to stay out of this list: unwrapping a P after a P joins the two, and the model's
    // unwrap below knows no joining.
    const int tags[] = {TAG_DIV, TAG_B, TAG_I, TAG_TEXT};
    // Returns 0 when there is no candidate. The anchor of a move uses 0 for none as well, so the
    // test relies on serials that are never 0.
    auto pick = [&](bool allowRoot) {
        std::vector<int> all;
        for (auto& [s, n] : nodes)
            if (allowRoot || s != top->GetSerial())
                all.push_back(s);
        return all.empty() ? 0 : all[rng() % all.size()];
    };
    auto fresh = [&] { return Make(tags[rng() % 4]); };

    for (int step = 0; step < 4000; ++step) {
        const int op = static_cast<int>(rng() % 7);
        // Only an append may pick the root, as the other edits need a parent. While the root is
        // alone they get 0 and the step is skipped.
        const int s = pick(op == 0);
        if (!s)
            continue;
        CTreeNode* node = nodes.at(s);
        SCOPED_TRACE("step " + std::to_string(step) + " op " + std::to_string(op));
        switch (op) {
        case 0: { // append
            auto e = fresh();
            // Read before the element is moved into the tree, after which e no longer holds it.
            // The insert and wrap cases do the same.
            const int serial = e->GetSerial();
            nodes[serial] = Tree().AppendChild(node, std::move(e));
            model.Add(serial, s, model.children[s].size());
            break;
        }
        case 1:   // insert before
        case 2: { // insert after
            auto e = fresh();
            const int serial = e->GetSerial();
            nodes[serial] =
                op == 1 ? Tree().InsertBefore(std::move(e), node) : Tree().InsertAfter(std::move(e), node);
            // The comparison adds 1 for an insert after: next to a node at index 2, op 1 inserts
            // at 2 and op 2 at 3.
            model.Add(serial, model.parent.at(s), model.IndexOf(s) + (op == 2));
            break;
        }
        case 3: { // wrap
            auto e = fresh();
            const int serial = e->GetSerial();
            const int under = model.parent.at(s);
            const size_t at = model.IndexOf(s);
            nodes[serial] = Tree().WrapNode(std::move(e), node);
            // The wrapper takes over the slot of s. This must come before the parent of s changes,
            // since Siblings finds the list through that parent.
            model.Siblings(s)[at] = serial;
            model.parent[serial] = under;
            model.children[serial] = {s};
            model.parent[s] = serial;
            break;
        }
        case 4: { // unwrap
            // Mode 3 comes up about one time in three and expects the last child as the answer;
            // mode 0 expects the first.
            const int mode = static_cast<int>(rng() % 3) == 0 ? 3 : 0;
            // A copy, because the entry of s is erased below while the children are still needed.
            const std::vector<int> kids = model.children[s];
            const int expected = kids.empty() ? 0 : (mode == 3 ? kids.back() : kids.front());
            CElement* result = Tree().UnwrapNode(node, mode, nullptr);
            EXPECT_EQ(result ? result->GetSerial() : 0, expected);
            const int under = model.parent.at(s);
            const size_t at = model.IndexOf(s);
            auto& list = model.Siblings(s);
            list.erase(list.begin() + static_cast<long>(at));
            // The children go in where the node was, in their order: [x, s, y] with children [a,
            // b] becomes [x, a, b, y].
            list.insert(list.begin() + static_cast<long>(at), kids.begin(), kids.end());
            for (int k : kids)
                model.parent[k] = under;
            model.children.erase(s);
            model.parent.erase(s);
            nodes.erase(s);
            break;
        }
        case 5: { // move a run of siblings
            auto& list = model.Siblings(s);
            const size_t i = model.IndexOf(s);
            // The run has one to three siblings and never passes the end of the list: with two
            // left from i on, j is i or i + 1.
            const size_t j = i + rng() % std::min<size_t>(3, list.size() - i);
            const std::vector<int> run(list.begin() + static_cast<long>(i),
                                       list.begin() + static_cast<long>(j) + 1);
            const int target = pick(true);
            // A target that is one of the moved nodes or lies below one would make a loop. The
            // tree has to refuse such a move and stay as it was, so the model is left unchanged
            // too.
            bool refused = false;
            for (int r : run)
                refused = refused || model.Inside(target, r);
            // May be the very list that the run is taken from, when the target is also the run's
            // parent. Erasing the run then shortens this list as well.
            std::vector<int>& targetKids = model.children[target];
            int anchor = 0;
            if (!targetKids.empty() && rng() % 2)
                anchor = targetKids[rng() % targetKids.size()];
            // An anchor that is itself being moved cannot mark a place, so the move is made
            // without one.
            if (anchor && std::find(run.begin(), run.end(), anchor) != run.end())
                anchor = 0;
            const bool after = rng() % 2;
            Tree().MoveNodes(nodes.at(target), nodes.at(run.front()), nodes.at(run.back()),
                             anchor ? nodes.at(anchor) : nullptr, after);
            if (refused)
                break;
            list.erase(list.begin() + static_cast<long>(i), list.begin() + static_cast<long>(j) + 1);
            // Worked out only after the run is erased, since erasing can shift the indices.
            // Without an anchor the run goes to the end or the front. Moving a from [a, b, c] to
            // after b leaves [b, c] first, so it goes in at index 1.
            size_t at = after ? targetKids.size() : 0;
            if (anchor)
                at = (std::find(targetKids.begin(), targetKids.end(), anchor) - targetKids.begin()) +
                     (after ? 1 : 0);
            targetKids.insert(targetKids.begin() + static_cast<long>(at), run.begin(), run.end());
            for (int r : run)
                model.parent[r] = target;
            break;
        }
        default: { // delete
            std::vector<int> gone;
            // Collected before Forget empties the model's subtree, because nodes has to lose the
            // serial of every deleted descendant, not just that of s.
            model.PreOrder(s, gone);
            Tree().DeleteNode(node, nullptr);
            auto& list = model.Siblings(s);
            list.erase(list.begin() + static_cast<long>(model.IndexOf(s)));
            model.Forget(s);
            for (int g : gone)
                nodes.erase(g);
            break;
        }
        }
        std::vector<int> expected;
        model.PreOrder(top->GetSerial(), expected);
        // Stops the test at the first difference, as later edits would work on a tree and a model
        // that no longer match.
        ASSERT_EQ(CheckLinks(Tree()), expected);
    }
    // Document order is pre-order: check pairs against the walk order.
    std::vector<int> order = CheckLinks(Tree());
    ASSERT_GT(order.size(), 20u);
    for (int k = 0; k < 500; ++k) {
        const size_t a = rng() % order.size();
        const size_t b = rng() % order.size();
        // The indices in the walk give the expected answer. When both picks are the same node, a <
        // b is false, so the order has to be strict.
        EXPECT_EQ(CPageTree::IsBeforeInDocument(nodes.at(order[a]), nodes.at(order[b])), a < b);
        EXPECT_EQ(Tree().FindNodeBySerial(order[a], Tree().GetRoot()), nodes.at(order[a]));
    }
}

// Unwrapping: the children take the node's place, except that a P after a
// P joins it (mode -1 never joins).
TEST_F(PageTree, UnwrapCases)
{
    struct Case {
        const char* page;
        // Text runs count too: in "P(ab) P(cd)" the second P is number 3.
        int node; // document-order index below the BODY
        int mode;
        const char* after;
        const char* caret; // text or tag name of the answer; "" for none
        const char* why;
    };
    const Case cases[] = {
        {"B(ab cd) ef", 1, 0, "ab cd ef", "ab", "children take the node's place; caret on the first"},
        {"B(ab cd) ef", 1, 3, "ab cd ef", "cd", "mode 3 puts the caret on the last child"},
        {"ab B() cd", 2, 0, "ab cd", "", "a childless node is simply removed"},
        {"P() P(ab)", 2, 0, "P(ab)", "P", "a P after an empty P: the empty one goes"},
        {"P(ab) P()", 3, 0, "P(ab)", "ab", "an empty P after a P goes; caret on the previous P's last child"},
        {"P(ab) P(cd B(ef))", 3, 1, "P(ab cd B(ef))", "B", "the children join the previous P"},
        {"P(ab) P(cd)", 3, -1, "P(ab) cd", "cd", "mode -1 never joins"},
        {"P(ab) P(P(cd))", 3, 0, "P(ab) P(cd)", "P", "a P starting with a P does not join"},
        {"DIV(ab) P(cd)", 3, 0, "DIV(ab) cd", "cd", "only a P after a P joins"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A new document for each case keeps the result of one unwrap out of the next.
        doc = std::make_unique<CRazoruDoc>();
        CElement* body = Body(c.page);
        CElement* caret = Tree().UnwrapNode(Nth(body->GetTreeNode(), c.node), c.mode, nullptr);
        EXPECT_EQ(Dump(body->GetTreeNode()), c.after);
        std::string got = !caret ? "" : caret->IsTextRun() ? caret->GetText() : caret->GetTagName();
        EXPECT_EQ(got, c.caret);
        CheckLinks(Tree());
    }
}

TEST_F(PageTree, MovesAndMoveRefusals)
{
    CElement* body = Body("DIV(ab cd) DIV() B(ef)");
    CTreeNode* first = body->GetTreeNode()->GetFirstChild();
    CTreeNode* empty = first->GetNextSibling();
    // Without an anchor, false puts the run at the front of the new parent. First and last child
    // are given, so ab and cd move together and keep their order.
    Tree().MoveNodes(empty, first->GetFirstChild(), first->GetLastChild(), nullptr, false);
    EXPECT_EQ(Dump(body->GetTreeNode()), "DIV() DIV(ab cd) B(ef)") << "a run fills an empty parent";

    // Despite its name, empty now holds ab and cd. The first call tries to move it into its own
    // child, the second into itself, and neither may change anything.
    Tree().MoveNodes(empty->GetFirstChild(), empty, empty, nullptr, true);
    Tree().MoveNodes(empty, empty, empty, nullptr, true);
    EXPECT_EQ(Dump(body->GetTreeNode()), "DIV() DIV(ab cd) B(ef)") << "never below itself";

    CTreeNode* b = empty->GetNextSibling();
    Tree().MoveNodes(empty, b, b, empty->GetFirstChild(), true);
    EXPECT_EQ(Dump(body->GetTreeNode()), "DIV() DIV(ab B(ef) cd)") << "after an anchor";
    // The last child of that DIV is cd, which leaves its parent and lands in front of the first
    // DIV.
    Tree().MoveNodes(body->GetTreeNode(), empty->GetLastChild(), empty->GetLastChild(), first, false);
    EXPECT_EQ(Dump(body->GetTreeNode()), "cd DIV() DIV(ab B(ef))") << "before an anchor";

    // A wrapper moves without its content; the copy keeps the serial.
    const int serial = b->GetElement()->GetSerial();
    // The answer is the node at the new place, and b is not used again after this call. The child
    // ef stays behind where the B was.
    CTreeNode* moved = Tree().MoveElementBefore(first, b);
    EXPECT_EQ(Dump(body->GetTreeNode()), "cd B() DIV() DIV(ab ef)");
    EXPECT_EQ(moved->GetElement()->GetSerial(), serial);
    CheckLinks(Tree());
}

TEST_F(PageTree, WrapReplaceAndFreeNodes)
{
    CElement* body = Body("ab cd ef");
    CTreeNode* cd = Nth(body->GetTreeNode(), 2);
    Tree().WrapNode(Make(TAG_B), cd);
    EXPECT_EQ(Dump(body->GetTreeNode()), "ab B(cd) ef");

    CTreeNode* ef = body->GetTreeNode()->GetLastChild();
    CTreeNode* ab = body->GetTreeNode()->GetFirstChild();
    // ab leaves its own place and takes that of ef, so the dump has ab at the end and ef no longer
    // appears.
    Tree().ReplaceNode(ef, ab);
    EXPECT_EQ(Dump(body->GetTreeNode()), "B(cd) ab");

    CTreeNode* wrapper = body->GetTreeNode()->GetFirstChild();
    CElement* cdElement = wrapper->GetFirstChild()->GetElement();
    // Takes the B and its run out of the tree and hands their elements to the caller. The vector
    // owns them now, so cdElement can still be read below although it has no node.
    auto elements = Tree().FreeNodes(wrapper);
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(elements[1].get(), cdElement) << "elements come back in document order";
    EXPECT_EQ(cdElement->GetTreeNode(), nullptr);
    EXPECT_EQ(Dump(body->GetTreeNode()), "ab");
    CheckLinks(Tree());
}

TEST_F(PageTree, DeletingListedElementsAsksForInventoryRefresh)
{
    CElement* body = Body("ab IMG() cd");
    CInputView view;
    Tree().DeleteNode(body->GetTreeNode()->GetFirstChild(), &view);
    EXPECT_EQ(view.m_screen.m_nRefreshFlags, 0) << "a text run is not listed";
    // The first child is the IMG by now. It is a listed element, but without a view there is
    // nowhere to set the flag.
    Tree().DeleteNode(body->GetTreeNode()->GetFirstChild(), nullptr);
    EXPECT_EQ(view.m_screen.m_nRefreshFlags, 0) << "no view, no flag";
    // Only cd is left under the BODY here, so the new picture becomes the last child and is the
    // one deleted next, this time with a view.
    Build(body, "IMG()");
    Tree().DeleteNode(body->GetTreeNode()->GetLastChild(), &view);
    EXPECT_EQ(view.m_screen.m_nRefreshFlags, 1);
    Tree().DeleteNode(body->GetTreeNode()->GetFirstChild(), nullptr);
    EXPECT_FALSE(body->GetTreeNode()->GetFirstChild());
    EXPECT_FALSE(body->GetTreeNode()->GetLastChild()) << "the only child gone leaves no children";
}

TEST_F(PageTree, Searches)
{
    CElement* body = Body("FORM(TABLE(TR(TD(P(ab))))) P(TABLE(TR(TD(cd)))) P(B(x) IMG())");
    CTreeNode* ab = Tree().FindDescendantByTag(TAG_TEXT, body->GetTreeNode());
    // A search for text from the BODY would stop at ab. This one looks for the TD inside the
    // second child and steps to the next node, which is the cell's run.
    CTreeNode* cd = CPageTree::NextInOrder(
        Tree().FindDescendantByTag(TAG_TD, body->GetTreeNode()->GetFirstChild()->GetNextSibling()), nullptr);
    ASSERT_EQ(cd->GetElement()->GetText(), "cd");
    EXPECT_EQ(Tree().FindAncestorByTag(cd, TAG_P), nullptr) << "a P search stays in the table";
    EXPECT_EQ(Tree().FindAncestorByTag(ab, TAG_FORM), body->GetTreeNode()->GetFirstChild())
        << "FORM across tables";
    EXPECT_EQ(Tree().FindAncestorByTag(ab, TAG_BODY), body->GetTreeNode());

    // Flag search: a matching P is entered first.
    for (CTreeNode* n = body->GetTreeNode(); n; n = CPageTree::NextInOrder(n, nullptr))
        n->GetElement()->SetLayoutFlags(LAYOUT_SKIPPED);
    CTreeNode* lastP = body->GetTreeNode()->GetLastChild();
    lastP->GetElement()->SetLayoutFlags(LAYOUT_LAID_OUT);
    CTreeNode* img = lastP->GetLastChild();
    img->GetElement()->SetLayoutFlags(LAYOUT_LAID_OUT);
    CTreeNode* x = lastP->GetFirstChild()->GetFirstChild();
    // The P and its IMG both match, and the search prefers the match inside the P. Only when the
    // IMG is skipped does the P itself become the answer.
    EXPECT_EQ(Tree().FirstDescendantWithFlags(lastP->GetParent(), LAYOUT_LAID_OUT), img);
    img->GetElement()->SetLayoutFlags(LAYOUT_SKIPPED);
    EXPECT_EQ(Tree().FirstDescendantWithFlags(lastP->GetParent(), LAYOUT_LAID_OUT), lastP)
        << "a P without matches";
    x->GetElement()->SetLayoutFlags(LAYOUT_LAID_OUT);
    img->GetElement()->SetLayoutFlags(LAYOUT_LAID_OUT);
    EXPECT_EQ(Tree().LastDescendantWithFlags(lastP->GetParent(), LAYOUT_LAID_OUT), img);
    // With x and the IMG both laid out, the first search gives x and the last search the IMG, so
    // the two directions can be told apart.
    EXPECT_EQ(Tree().FirstDescendantWithFlags(lastP->GetParent(), LAYOUT_LAID_OUT), x);

    // An ancestor comes before its descendants, as the pre-order walk reaches it first.
    EXPECT_TRUE(CPageTree::IsBeforeInDocument(lastP, x));
    EXPECT_FALSE(CPageTree::IsBeforeInDocument(x, lastP));
    EXPECT_TRUE(CPageTree::IsBeforeInDocument(ab, x));
    EXPECT_FALSE(CPageTree::IsBeforeInDocument(x, x));
    EXPECT_EQ(Tree().NodeOfElement(x->GetElement()), x);
    EXPECT_EQ(Tree().FindNodeByElement(x->GetElement(), lastP), x);
    // The search is limited to the subtree of the given node, and that of ab does not contain x.
    EXPECT_EQ(Tree().FindNodeByElement(x->GetElement(), ab), nullptr);
}

// A page nested 100,000 levels deep is built, walked, copied, deleted and
// destroyed without recursion per level.
TEST_F(PageTree, DeepPageNeedsNoDeepStack)
{
    constexpr int kDepth = 100000;
    CElement* body = Body();
    CElement* at = body;
    for (int i = 0; i < kDepth; ++i)
        at = Add(at, i % 2 ? TAG_B : TAG_DIV);
    CElement* deepest = Add(at, TAG_TEXT);
    deepest->SetText("deep");
    // The one laid-out element is at the very bottom, so the first and the last match are the same
    // node and both searches must go all the way down.
    deepest->SetLayoutFlags(LAYOUT_LAID_OUT);
    CTreeNode* top = body->GetTreeNode()->GetFirstChild();

    EXPECT_EQ(Tree().FindNodeBySerial(deepest->GetSerial(), Tree().GetRoot()), deepest->GetTreeNode());
    EXPECT_EQ(Tree().FirstDescendantWithFlags(body->GetTreeNode(), LAYOUT_LAID_OUT), deepest->GetTreeNode());
    EXPECT_EQ(Tree().LastDescendantWithFlags(body->GetTreeNode(), LAYOUT_LAID_OUT), deepest->GetTreeNode());
    EXPECT_TRUE(CPageTree::IsBeforeInDocument(top, deepest->GetTreeNode()));
    std::vector<CElement*> found;
    Tree().CollectFileReferences(found, Tree().GetRoot());
    EXPECT_TRUE(found.empty());
    body->MarkDirtyDeep(nullptr);
    EXPECT_EQ(deepest->GetDirty(), 1) << "dirty marks reach the bottom without recursion";

    // Copy the deep subtree beside itself, then delete the original.
    CElement* holder = Add(body, TAG_DIV);
    // Copies what is below top but not top itself; holder stands in its place, so the copy is just
    // as deep.
    top->GetElement()->CloneChildrenInto(holder, nullptr, 1);
    CTreeNode* copyLeaf = Tree().FindDescendantByTag(TAG_TEXT, holder->GetTreeNode());
    ASSERT_NE(copyLeaf, nullptr);
    EXPECT_EQ(copyLeaf->GetElement()->GetText(), "deep");
    Tree().DeleteNode(top, nullptr);
    EXPECT_EQ(body->GetTreeNode()->GetFirstChild(), holder->GetTreeNode());
    // Destroys the deep copy inside the test, so that a destructor recursing per level would fail
    // here. The element and node pointers above are dangling from this line on.
    doc.reset(); // the copy goes with the tree
}

// A SCRIPT takes its load call back out of the BODY's OnLoad when deleted.
TEST_F(PageTree, DeletedScriptTakesBackItsLoadCall)
{
    struct Case {
        const char* onLoad;
        const char* after;
        const char* why;
    } cases[] = {
        {"init()", "", "the BODY's OnLoad is the script's call"},
        {"other()", "other()", "another OnLoad stays"},
        {"Init()", "Init()", "compared with case"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        doc = std::make_unique<CRazoruDoc>();
        CElement* html = Root(TAG_HTML);
        Build(html, "BODY(P(SCRIPT()))");
        // The cast to a reference throws if the BODY element has another class, so no null check
        // is needed.
        auto& body = dynamic_cast<CBodyElement&>(
            *Tree().FindDescendantByTag(TAG_BODY, Tree().GetRoot())->GetElement());
        CTreeNode* p = body.GetTreeNode()->GetFirstChild();
        dynamic_cast<CScriptElement&>(*p->GetFirstChild()->GetElement()).m_strLoadCall = "init()";
        body.m_strOnLoad = c.onLoad;
        // Deletes the paragraph and not the script itself, so the load call must also be taken
        // back for a script further down in the deleted subtree.
        Tree().DeleteNode(p, nullptr);
        EXPECT_EQ(body.m_strOnLoad, c.after);
    }
}
