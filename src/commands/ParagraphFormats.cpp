// Format > Paragraph: Normal takes a block format off the caret's or the
// selection's elements (a heading leaves a P); Preformatted, Address and
// Heading 1 to 6 put one around their paragraphs (or inside their lists
// and cells), a heading taking its P's attributes; Insert > Horizontal
// Line. Each change of the page is one undo step.
#include "commands/ParagraphFormatsShared.h"
#include "model/BlockAttributes.h"
#include "model/ElementFactory.h"
#include "model/UndoStep.h"

using namespace paragraph_formats;

namespace {

// The elements whose format Normal takes off.
constexpr int kFormatTags[] = {TAG_H1, TAG_H2, TAG_H3, TAG_H4, TAG_H5,  TAG_H6, TAG_PRE,
                               TAG_ADDRESS, TAG_LI, TAG_DD, TAG_DT, TAG_TD, TAG_TH};
// What a block format wraps (a P) or fills (a list or a cell).
constexpr int kBlockHosts[] = {TAG_P, TAG_UL, TAG_OL, TAG_TD, TAG_TH};

// Looks at direct children only; a null node has none.
bool HasChildWithTag(CTreeNode* node, std::span<const int> tags)
{
    for (CTreeNode* c = node ? node->GetFirstChild() : nullptr; c; c = c->GetNextSibling())
        if (c->GetElement() && c->GetElement()->IsTagIn(tags))
            return true;
    return false;
}

bool IsHeading(const CElement* element)
{
    return element && element->IsTagIn(::kHeadingTags);
}

} // namespace

// With record false the caller has already recorded its undo step, so removal and the caller's own
// change are taken back together. Relayout is left to the caller as well, through
// FinishParagraphChange.
void RemoveParagraphFormat(CCommandTarget& target, bool record)
{
    CInputView& view = target.View();
    CPageTree* tree = TreeOf(view);
    if (!tree)
        return;
    if (record)
        target.RecordUndo(UNDO_ACTION_PAGE, nullptr);
    CParagraphSubjects subjects(view);
    bool changed = false;
    while (CElement* subject = subjects.Next()) {
        int code = 0;
        // Takes the nearest format only: for text in a PRE inside an LI the PRE goes and the LI
        // stays. The cell tags are in the list to stop the climb, so a format around a whole table
        // is not touched from inside one of its cells.
        CElement* format = subject->FindEnclosing(kFormatTags, true, &code);
        if (!format || code == TAG_TD || code == TAG_TH)
            continue;
        CTreeNode* node = format->GetTreeNode();
        CTreeNode* parent = node->GetParent();
        if (!parent)
            continue;
        // Must come before the tree changes, while the element still has its place.
        NoteLeavingBlock(view, format);
        // The subject itself may be the format element that goes.
        CElement* kept = subject != format ? subject : nullptr;
        // The paragraphs a heading held leave it as written P elements; a
        // heading's only paragraph takes the heading's attributes.
        if (IsHeading(format))
            for (CTreeNode* c = node->GetFirstChild(); c; c = c->GetNextSibling())
                if (CElement* p = c->GetElement(); p && p->GetTagCode() == TAG_P) {
                    // The same first and last node means a single child. With two paragraphs in
                    // the heading neither takes its attributes.
                    if (node->GetFirstChild() == node->GetLastChild())
                        MoveBlockAttributes(*format, *p);
                    // The P now stands for itself in the page; left implied, it would count as one
                    // the editor added.
                    p->SetImplied(false);
                }
        // True for one child and also for none, where both ends are null: the whole element can go
        // without a split.
        if (node->GetFirstChild() == node->GetLastChild()) {
            // The current element must move off the format element before it is unwrapped. The
            // search for a laid-out descendant needs the node still linked, so it comes first too.
            if (format == target.CurrentElement()) {
                CTreeNode* below = tree->FirstDescendantWithFlags(node, LAYOUT_LAID_OUT);
                CElement* next = below ? below->GetElement()
                                       : (view.Pane().State().m_bFramePane ? target.BodyElement() : nullptr);
                view.SetCurrentElement(next, false);
            }
            // The format element may be gone after this, so the lines below use only code, parent
            // and kept, which were taken before.
            tree->UnwrapNode(node, -1, &view);
            // A list (definition list) left without items goes the same way.
            CElement* outer = parent->GetElement();
            const bool item = code == TAG_LI;
            const bool term = code == TAG_DD || code == TAG_DT;
            static constexpr int kItems[] = {TAG_LI};
            static constexpr int kTerms[] = {TAG_DD, TAG_DT};
            // A UL whose only LI was just unwrapped has no LI child left and goes too; with a
            // second LI still there it stays. The same holds for a DL and its DD and DT children.
            if (outer && ((item && (outer->GetTagCode() == TAG_UL || outer->GetTagCode() == TAG_OL) &&
                           !HasChildWithTag(parent, kItems)) ||
                          (term && outer->GetTagCode() == TAG_DL && !HasChildWithTag(parent, kTerms)))) {
                NoteLeavingBlock(view, outer);
                // Read before the list is unwrapped, since parent is no use for finding its own
                // parent afterwards. It then replaces parent for the relayout note below.
                CTreeNode* above = parent->GetParent();
                if (outer == target.CurrentElement())
                    view.SetCurrentElement(view.Pane().State().m_bFramePane ? target.BodyElement() : nullptr, false);
                tree->UnwrapNode(parent, -1, &view);
                parent = above;
            }
        } else {
            // The child holding the subject leaves; the children after it
            // go on in a copy, so the format element is split around it.
            CTreeNode* child = ChildHolding(node, subject->GetTreeNode());
            // Null when the subject is the format element itself, as the climb then starts above
            // its children; nothing is split.
            if (!child)
                continue;
            // The first child goes in front of the element, so no copy is needed: a PRE with A, B
            // and C gives A, then PRE with B and C.
            if (child == node->GetFirstChild()) {
                tree->MoveNodes(parent, child, child, node, false);
            } else {
                // The later children must move before the child does, because its next sibling is
                // read here. For B in a PRE of A, B, C the copy takes C, then B lands between the
                // two: PRE with A, B, PRE with C. A last child needs no copy, which would stay
                // empty.
                if (child != node->GetLastChild())
                    if (CTreeNode* copy = tree->InsertAfter(CopyWithoutChildren(*format), node))
                        tree->MoveNodes(copy, child->GetNextSibling(), node->GetLastChild(), nullptr, true);
                tree->MoveNodes(parent, child, child, node, true);
            }
        }
        // The subject is preferred, as it is the smaller part to lay out again. The parent can be
        // null here if the unwrapped list had none; NoteChangedBlock ignores that.
        NoteChangedBlock(view, kept ? kept : (parent ? parent->GetElement() : nullptr));
        changed = true;
    }
    if (changed)
        target.SetModified(true);
}

void OnFormatNormal(CCommandTarget& target)
{
    CInputView& view = target.View();
    if (InSourceMode(view))
        return;
    // Kept because the removal can leave the view without a current element; it is the fallback
    // below.
    CElement* current = target.CurrentElement();
    RemoveParagraphFormat(target, true);
    FinishParagraphChange(view);
    // The current element may have left with its format element.
    view.SetCurrentElement(target.CurrentElement() ? target.CurrentElement() : current, true);
}

static void ApplyBlockFormat(CCommandTarget& target, int tagCode, const char* sourceText)
{
    CInputView& view = target.View();
    if (InSourceMode(view)) {
        TypeIntoSource(view, sourceText);
        return;
    }
    CPageTree* tree = TreeOf(view);
    if (!tree)
        return;
    target.RecordUndo(UNDO_ACTION_PAGE, nullptr);
    // Old formats come off first, so Heading 2 on a Heading 1 replaces it instead of nesting in
    // it. No second undo step is recorded.
    RemoveParagraphFormat(target, false);
    // Serves as a pattern: each host gets a childless copy. Only the empty-page path below moves
    // it into the tree itself, and that path returns before the loop.
    std::unique_ptr<CElement> pattern = CreateElementOfTag(target.Document(), tagCode);
    if (!pattern)
        return;
    // Read after the removal, which may have changed the current element.
    CElement* current = target.CurrentElement();
    if (!current || IsBody(current)) {
        // No paragraph to take: the format goes into the BODY (made first
        // on an empty page) with a paragraph that holds the caret.
        CElement* body = BodyForInsert(view);
        CTreeNode* made = body ? tree->AppendChild(body->GetTreeNode(), std::move(pattern)) : nullptr;
        CTreeNode* p = made ? tree->AppendChild(made, CreateElementOfTag(target.Document(), TAG_P)) : nullptr;
        TextFormat format;
        target.Document()->GetCharFormat(format);
        // Each node is made only if the one before it was, so a failure anywhere leaves run null
        // and the caret where it was.
        CTreeNode* run = p ? tree->AppendChild(p, view.MakeTextRun("\xC2\xA0", format, true)) : nullptr;
        if (run) {
            CPageTree::SetCaretAtEdge(run->GetElement(), 1);
            view.SetCurrentElement(run->GetElement(), false);
        }
        view.m_pass.m_needsLayout = true;
        view.m_partial.wholePage = true;
        target.SetModified(true);
        FinishParagraphChange(view);
        view.SetCurrentElement(target.CurrentElement(), true);
        return;
    }
    // Made after the removal, so the serials are those of the page as it now stands and the
    // visited marks start clear for the check below.
    CParagraphSubjects subjects(view);
    while (CElement* subject = subjects.Next()) {
        CElement* parent = subject->GetParentElement();
        // Two selected runs of one P share a host: the first wraps it and marks the whole subtree
        // visited, so the second is skipped instead of wrapping it again. A selected child of a
        // selected parent is covered by the parent's turn.
        if (subject->IsVisited() || (subject->IsSelected() && parent && parent->IsSelected()))
            continue;
        int code = 0;
        // The nearest host decides: text in a P inside a TD wraps that P alone, while text
        // directly in the TD has the whole cell's content wrapped.
        CElement* host = subject->FindEnclosing(kBlockHosts, true, &code);
        CTreeNode* hostNode = host ? host->GetTreeNode() : nullptr;
        if (!hostNode || !hostNode->GetParent())
            continue;
        CTreeNode* copy = nullptr;
        if (code == TAG_P) {
            NoteLeavingBlock(view, host);
            // The copy goes in beside the P and then takes the P as its child, which leaves it in
            // the P's old place.
            copy = tree->InsertAfter(CopyWithoutChildren(*pattern), hostNode);
            if (copy)
                tree->MoveNodes(copy, hostNode, hostNode, nullptr, true);
            // The P becomes the heading: the heading holds its attributes
            // and the P stays inside only for the editor, as a heading read
            // without one has it.
            if (copy && IsHeading(copy->GetElement())) {
                // A right-aligned P thus gives a right-aligned heading. Normal does the reverse
                // when the P is the heading's only child.
                MoveBlockAttributes(*host, *copy->GetElement());
                host->SetImplied(true);
            }
        } else {
            // Both ends are read before the append. Read afterwards, the last child would be the
            // copy itself, and it would be moved into itself.
            CTreeNode* first = hostNode->GetFirstChild();
            CTreeNode* last = hostNode->GetLastChild();
            copy = tree->AppendChild(hostNode, CopyWithoutChildren(*pattern));
            // An empty cell or list has nothing to move; it just gets the empty copy.
            if (copy && first)
                tree->MoveNodes(copy, first, last, nullptr, true);
        }
        if (!copy)
            continue;
        CPageTree::MarkSubtreeVisited(copy);
        NoteChangedBlock(view, copy->GetElement());
    }
    pattern.reset();
    target.SetModified(true);
    FinishParagraphChange(view);
    view.SetCurrentElement(target.CurrentElement() ? target.CurrentElement() : current, true);
}

void OnFormatPreformatted(CCommandTarget& target)
{
    ApplyBlockFormat(target, TAG_PRE, "<PRE></PRE>");
}

void OnFormatAddress(CCommandTarget& target)
{
    ApplyBlockFormat(target, TAG_ADDRESS, "<ADDRESS></ADDRESS>");
}

void ApplyHeading(CCommandTarget& target, int level)
{
    // Keeps the index into both tables in range: level 3 reads entry 2, which is "<H3>" in the
    // source texts.
    if (level < 1 || level > 6)
        return;
    static const char* const kSourceTexts[] = {"<H1>", "<H2>", "<H3>", "<H4>", "<H5>", "<H6>"};
    ApplyBlockFormat(target, ::kHeadingTags[level - 1], kSourceTexts[level - 1]);
}

void OnFormatHeading1(CCommandTarget& target) { ApplyHeading(target, 1); }
void OnFormatHeading2(CCommandTarget& target) { ApplyHeading(target, 2); }
void OnFormatHeading3(CCommandTarget& target) { ApplyHeading(target, 3); }
void OnFormatHeading4(CCommandTarget& target) { ApplyHeading(target, 4); }
void OnFormatHeading5(CCommandTarget& target) { ApplyHeading(target, 5); }
void OnFormatHeading6(CCommandTarget& target) { ApplyHeading(target, 6); }

void OnInsertHorizontalLine(CCommandTarget& target)
{
    CInputView& view = target.View();
    if (InSourceMode(view)) {
        TypeIntoSource(view, "<HR>");
        return;
    }
    CPageTree* tree = TreeOf(view);
    if (!tree)
        return;
    // One step takes the whole insertion back, a replaced selection with it.
    target.RecordUndo(UNDO_ACTION_PAGE, nullptr);
    CElement* current = target.CurrentElement();
    if (current && current->IsSelected()) {
        view.Deletion().DeleteSelection(false);
        // Read again, since the deletion may have removed the element that was current.
        current = target.CurrentElement();
    }
    std::unique_ptr<CElement> rule = CreateElementOfTag(target.Document(), TAG_HR);
    // The plain pointer outlives the move of rule into the tree. It is used again only after
    // linked shows that the insertion worked.
    CElement* hr = rule.get();
    if (!hr)
        return;
    CTreeNode* linked = nullptr;
    if (current && current->GetTreeNode() && !IsBody(current)) {
        CTreeNode* node = current->GetTreeNode();
        NoteLeavingBlock(view, current);
        if (!current->IsTextRun()) {
            // An object that is not text cannot be split: caret offset 0 puts the rule before it,
            // any other offset after it.
            linked = current->GetCaretOffset() != 0 ? tree->InsertAfter(std::move(rule), node)
                                                     : tree->InsertBefore(std::move(rule), node);
        } else {
            // For a run "Hello", offset 0 puts the rule before the run and offset 5 after it;
            // offset 2 splits it into "He" and "llo" with the rule between.
            const int offset = current->GetCaretOffset();
            if (offset <= 0) {
                linked = tree->InsertBefore(std::move(rule), node);
            } else if (offset >= static_cast<int>(current->GetText().size())) {
                linked = tree->InsertAfter(std::move(rule), node);
            } else {
                int atStart = 0;
                CElement* second = view.SplitTextRunAtCaret(current, &atStart);
                // If the split gives no second run, the rule goes after the whole run.
                linked = second && second != current ? tree->InsertBefore(std::move(rule), second->GetTreeNode())
                                                     : tree->InsertAfter(std::move(rule), node);
            }
        }
    } else if (CElement* body = BodyForInsert(view)) {
        // With no current element, or with the BODY as current, the rule goes at the end of the
        // BODY, whose skeleton is made first if the page has none.
        linked = tree->AppendChild(body->GetTreeNode(), std::move(rule));
    }
    if (!linked)
        return;
    current = target.CurrentElement();
    // A placeholder has served its purpose once the rule is in. The current element moves to the
    // rule before the deletion, so that the view is not left on a deleted element.
    if (current && current->IsPlaceholder() && current->GetTreeNode()) {
        view.SetCurrentElement(hr, false);
        tree->DeleteNode(current->GetTreeNode(), &view);
    }
    CPageTree::SetCaretAtEdge(hr, 2);
    view.SetCurrentElement(hr, false);
    int atStart = 0;
    tree->FindLinkAtEdge(hr, &atStart, true);
    // The rule was linked beside the current element, which may stand inside a P, so its final
    // place is settled here, before its block is noted for layout.
    tree->KeepBlockOutOfParagraph(hr, &view);
    NoteChangedBlock(view, hr);
    FinishParagraphChange(view);
}
