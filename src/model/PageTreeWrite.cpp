// The HTML writing walk of the page tree and the whole-page writer.
#include <vector>

#include "text/Source.h"
#include "model/FlowRole.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "util/AppHoldings.h"
#include "model/PageLineEnd.h"

namespace {

// The next node of top's subtree in document order, or null at its end.
CTreeNode* NextInSubtree(CTreeNode* node, CTreeNode* top)
{
    if (node->GetFirstChild())
        return node->GetFirstChild();
    for (; node && node != top; node = node->GetParent())
        if (node->GetNextSibling())
            return node->GetNextSibling();
    return nullptr;
}

// Clears the selection-only write marks of node's subtree and ancestors,
// so that every write starts with nothing marked written.
void ClearWriteMarks(CTreeNode* node)
{
    auto clear = [](CTreeNode* n) {
        if (CElement* e = n->GetElement()) {
            e->SetOpenWritten(false);
            e->SetCloseWritten(false);
        }
    };
    for (CTreeNode* n = node; n; n = NextInSubtree(n, node))
        clear(n);
    for (CTreeNode* n = node->GetParent(); n; n = n->GetParent())
        clear(n);
}

} // namespace

int CPageTree::WriteSubtreeHtml(CLayoutContext* view, CSource& out, CTreeNode* node, int depth, int* indent,
                                int* newLine)
{
    if (!node)
        return 1;
    // The marks are read by selection-only writes alone, so only those
    // need a walk to clear them first.
    const CElement* top = node->GetElement();
    if ((m_pDocument && m_pDocument->m_bWriteSelectionOnly) ||
        (top && top->GetDocument() && top->GetDocument()->m_bWriteSelectionOnly))
        ClearWriteMarks(node);
    const CElement* current = ViewCurrentElement(view);
    const bool frameset = m_pDocument && m_pDocument->m_bFrameset;
    CSource::WalkGuard guard(out);

    // Whether the reader keeps the white space inside each node on the
    // path (a PRE, an atom's content ...): no line break is written there,
    // so that what is saved reads back as it was written. The flag of the
    // walk's top and of its parent are found once, looking up.
    auto keepsBlanksAtOrAbove = [](const CTreeNode* n) {
        for (; n; n = n->GetParent())
            if (n->GetElement() && KeepsBlanksInside(*n->GetElement()))
                return true;
        return false;
    };
    std::vector<char> keepsBlanks;
    keepsBlanks.push_back(keepsBlanksAtOrAbove(node->GetParent()));
    keepsBlanks.push_back(keepsBlanks.back() || (top && KeepsBlanksInside(*top)));

    auto write = [&](CTreeNode* n, int phase, int level) {
        CElement* e = n->GetElement();
        if (!e)
            return;
        out.m_bCurrentElement = current && e == current;
        if (frameset && e->GetTagCode() == TAG_BODY && FindDescendantByTag(TAG_FRAMESET, n))
            return;
        // What the editor added for its own use: its content is written,
        // its tags are not.
        if (e->IsImplied())
            return;
        // A start tag is followed by the element's content, an end tag by
        // its parent's.
        const bool kept = phase == WRITE_OPEN ? keepsBlanks.back() : keepsBlanks[keepsBlanks.size() - 2];
        out.SetWalkElement(e, kept != 0);
        e->WriteHtml(out, e->GetTagCode(), phase, level, indent, newLine);
    };

    // Down the first children (open phases), then close each finished node
    // and move to its next sibling or back up, never leaving node's subtree.
    auto enter = [&](CTreeNode* child) {
        const CElement* e = child->GetElement();
        keepsBlanks.push_back(keepsBlanks.back() || (e && KeepsBlanksInside(*e)));
    };
    CTreeNode* n = node;
    int level = depth;
    while (n) {
        write(n, WRITE_OPEN, level);
        if (CTreeNode* child = n->GetFirstChild()) {
            enter(child);
            n = child;
            ++level;
            continue;
        }
        for (;;) {
            write(n, WRITE_CLOSE, level);
            keepsBlanks.pop_back();
            if (n == node) {
                n = nullptr;
                break;
            }
            if (CTreeNode* next = n->GetNextSibling()) {
                enter(next);
                n = next;
                break;
            }
            n = n->GetParent();
            --level;
        }
    }
    return 1;
}

int CPageTree::WriteSourceRtf(CLayoutContext* view, CTreeNode* startNode, CSource& out)
{
    // An empty page is given its skeleton first; a page with content is
    // written as it stands.
    if (!startNode && m_pRoot && !m_pRoot->GetFirstChild() && m_pDocument &&
        !m_pDocument->BuildPageSkeleton(view, false))
        return 1;
    CTreeNode* node = startNode ? startNode : (m_pRoot ? m_pRoot->GetFirstChild() : nullptr);
    if (!node)
        return 1;
    // Writing leaves the page as it is: the pictures a rollover swaps were
    // named, and the script added, when the handlers came into the page.
    out.ResetCountBeforeCurrent();
    const int sourceIndent = AppHoldings() ? AppHoldings()->m_nSourceIndent : 0;
    int indent = out.IsPlainMode() ? -1 : sourceIndent;
    int newLine = 0;
    if (!out.IsPlainMode())
        out.SetParagraphIndent(sourceIndent);
    WriteSubtreeHtml(view, out, node, -1, &indent, &newLine);
    // A page whose last tag may end a line ends with a line end (also when
    // the view names the page's own top node as the one it shows).
    const bool wholePage = !startNode || startNode == m_pRoot || (m_pRoot && startNode == m_pRoot->GetFirstChild());
    if (newLine && wholePage)
        out.AppendText(PageLineEnd(out.GetDocument()), CSource::TagColor(), PIECE_TEXT);
    return 1;
}
