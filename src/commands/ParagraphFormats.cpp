// Format > Paragraph: Normal takes a block format off the caret's or the
// selection's elements; Preformatted, Address and Heading 1 to 6 put one
// around their paragraphs (or inside their lists and cells); Insert >
// Horizontal Line. Each change of the page is one undo step.
#include "commands/ParagraphFormatsShared.h"
#include "model/ElementFactory.h"
#include "model/UndoStep.h"

using namespace paragraph_formats;

namespace {

// The elements whose format Normal takes off.
constexpr int kFormatTags[] = {TAG_H1, TAG_H2, TAG_H3, TAG_H4, TAG_H5,  TAG_H6, TAG_PRE,
                               TAG_ADDRESS, TAG_LI, TAG_DD, TAG_DT, TAG_TD, TAG_TH};
// What a block format wraps (a P) or fills (a list or a cell).
constexpr int kBlockHosts[] = {TAG_P, TAG_UL, TAG_OL, TAG_TD, TAG_TH};

bool HasChildWithTag(CTreeNode* node, std::span<const int> tags)
{
    for (CTreeNode* c = node ? node->GetFirstChild() : nullptr; c; c = c->GetNextSibling())
        if (c->GetElement() && c->GetElement()->IsTagIn(tags))
            return true;
    return false;
}

} // namespace

void CInputView::RemoveParagraphFormat(bool record)
{
    CPageTree* tree = TreeOf(*this);
    if (!tree)
        return;
    if (record)
        tree->RecordUndo(this, UNDO_ACTION_PAGE, nullptr, 1);
    CParagraphSubjects subjects(*this);
    bool changed = false;
    while (CElement* subject = subjects.Next()) {
        int code = 0;
        CElement* format = subject->FindEnclosing(kFormatTags, true, &code);
        if (!format || code == TAG_TD || code == TAG_TH)
            continue;
        CTreeNode* node = format->GetTreeNode();
        CTreeNode* parent = node->GetParent();
        if (!parent)
            continue;
        NoteLeavingBlock(*this, format);
        // The subject itself may be the format element that goes.
        CElement* kept = subject != format ? subject : nullptr;
        if (node->GetFirstChild() == node->GetLastChild()) {
            if (format == GetCurrentElement()) {
                CTreeNode* below = tree->FirstDescendantWithFlags(node, LAYOUT_LAID_OUT);
                CElement* next = below ? below->GetElement()
                                       : (Pane().State().m_bFramePane ? GetPaneBodyElement() : nullptr);
                SetCurrentElement(next, false);
            }
            tree->UnwrapNode(node, -1, this);
            // A list (definition list) left without items goes the same way.
            CElement* outer = parent->GetElement();
            const bool item = code == TAG_LI;
            const bool term = code == TAG_DD || code == TAG_DT;
            static constexpr int kItems[] = {TAG_LI};
            static constexpr int kTerms[] = {TAG_DD, TAG_DT};
            if (outer && ((item && (outer->GetTagCode() == TAG_UL || outer->GetTagCode() == TAG_OL) &&
                           !HasChildWithTag(parent, kItems)) ||
                          (term && outer->GetTagCode() == TAG_DL && !HasChildWithTag(parent, kTerms)))) {
                NoteLeavingBlock(*this, outer);
                CTreeNode* above = parent->GetParent();
                if (outer == GetCurrentElement())
                    SetCurrentElement(Pane().State().m_bFramePane ? GetPaneBodyElement() : nullptr, false);
                tree->UnwrapNode(parent, -1, this);
                parent = above;
            }
        } else {
            // The child holding the subject leaves; the children after it
            // go on in a copy, so the format element is split around it.
            CTreeNode* child = ChildHolding(node, subject->GetTreeNode());
            if (!child)
                continue;
            if (child == node->GetFirstChild()) {
                tree->MoveNodes(parent, child, child, node, false);
            } else {
                if (child != node->GetLastChild())
                    if (CTreeNode* copy = tree->InsertAfter(CopyWithoutChildren(*format), node))
                        tree->MoveNodes(copy, child->GetNextSibling(), node->GetLastChild(), nullptr, true);
                tree->MoveNodes(parent, child, child, node, true);
            }
        }
        NoteChangedBlock(*this, kept ? kept : (parent ? parent->GetElement() : nullptr));
        changed = true;
    }
    if (changed)
        SetModified(true);
}

void CInputView::OnFormatNormal()
{
    if (InSourceMode(*this))
        return;
    CElement* current = GetCurrentElement();
    RemoveParagraphFormat(true);
    FinishParagraphChange(*this);
    // The current element may have left with its format element.
    SetCurrentElement(GetCurrentElement() ? GetCurrentElement() : current, true);
}

void CInputView::ApplyBlockFormat(int tagCode, const char* sourceText)
{
    if (InSourceMode(*this)) {
        TypeIntoSource(*this, sourceText);
        return;
    }
    CPageTree* tree = TreeOf(*this);
    if (!tree)
        return;
    tree->RecordUndo(this, UNDO_ACTION_PAGE, nullptr, 1);
    RemoveParagraphFormat(false);
    std::unique_ptr<CElement> pattern = CreateElementOfTag(m_pDocument, tagCode);
    if (!pattern)
        return;
    CElement* current = GetCurrentElement();
    if (!current || IsBody(current)) {
        // No paragraph to take: the format goes into the BODY (made first
        // on an empty page) with a paragraph that holds the caret.
        CElement* body = BodyForInsert(*this);
        CTreeNode* made = body ? tree->AppendChild(body->GetTreeNode(), std::move(pattern)) : nullptr;
        CTreeNode* p = made ? tree->AppendChild(made, CreateElementOfTag(m_pDocument, TAG_P)) : nullptr;
        TextFormat format;
        m_pDocument->GetCharFormat(format);
        CTreeNode* run = p ? tree->AppendChild(p, MakeTextRun("\xC2\xA0", format, true)) : nullptr;
        if (run) {
            CPageTree::SetCaretAtEdge(run->GetElement(), 1);
            SetCurrentElement(run->GetElement(), false);
        }
        m_pass.m_needsLayout = true;
        m_partial.wholePage = true;
        SetModified(true);
        FinishParagraphChange(*this);
        SetCurrentElement(GetCurrentElement(), true);
        return;
    }
    CParagraphSubjects subjects(*this);
    while (CElement* subject = subjects.Next()) {
        CElement* parent = subject->GetParentElement();
        if (subject->IsVisited() || (subject->IsSelected() && parent && parent->IsSelected()))
            continue;
        int code = 0;
        CElement* host = subject->FindEnclosing(kBlockHosts, true, &code);
        CTreeNode* hostNode = host ? host->GetTreeNode() : nullptr;
        if (!hostNode || !hostNode->GetParent())
            continue;
        CTreeNode* copy = nullptr;
        if (code == TAG_P) {
            NoteLeavingBlock(*this, host);
            copy = tree->InsertAfter(CopyWithoutChildren(*pattern), hostNode);
            if (copy)
                tree->MoveNodes(copy, hostNode, hostNode, nullptr, true);
        } else {
            CTreeNode* first = hostNode->GetFirstChild();
            CTreeNode* last = hostNode->GetLastChild();
            copy = tree->AppendChild(hostNode, CopyWithoutChildren(*pattern));
            if (copy && first)
                tree->MoveNodes(copy, first, last, nullptr, true);
        }
        if (!copy)
            continue;
        CPageTree::MarkSubtreeVisited(copy);
        NoteChangedBlock(*this, copy->GetElement());
    }
    pattern.reset();
    SetModified(true);
    FinishParagraphChange(*this);
    SetCurrentElement(GetCurrentElement() ? GetCurrentElement() : current, true);
}

void CInputView::OnFormatPreformatted()
{
    ApplyBlockFormat(TAG_PRE, "<PRE></PRE>");
}

void CInputView::OnFormatAddress()
{
    ApplyBlockFormat(TAG_ADDRESS, "<ADDRESS></ADDRESS>");
}

void CInputView::ApplyHeading(int level)
{
    if (level < 1 || level > 6)
        return;
    static const char* const kSourceTexts[] = {"<H1>", "<H2>", "<H3>", "<H4>", "<H5>", "<H6>"};
    ApplyBlockFormat(::kHeadingTags[level - 1], kSourceTexts[level - 1]);
}

void CInputView::OnFormatHeading1() { ApplyHeading(1); }
void CInputView::OnFormatHeading2() { ApplyHeading(2); }
void CInputView::OnFormatHeading3() { ApplyHeading(3); }
void CInputView::OnFormatHeading4() { ApplyHeading(4); }
void CInputView::OnFormatHeading5() { ApplyHeading(5); }
void CInputView::OnFormatHeading6() { ApplyHeading(6); }

void CInputView::OnInsertHorizontalLine()
{
    if (InSourceMode(*this)) {
        TypeIntoSource(*this, "<HR>");
        return;
    }
    CPageTree* tree = TreeOf(*this);
    if (!tree)
        return;
    bool recorded = false;
    CElement* current = GetCurrentElement();
    if (current && current->IsSelected()) {
        recorded = tree->RecordUndo(this, UNDO_ACTION_PAGE, nullptr, 1);
        DeleteSelection(false);
        current = GetCurrentElement();
    }
    std::unique_ptr<CElement> rule = CreateElementOfTag(m_pDocument, TAG_HR);
    CElement* hr = rule.get();
    if (!hr)
        return;
    CTreeNode* linked = nullptr;
    if (current && current->GetTreeNode() && !IsBody(current)) {
        CTreeNode* node = current->GetTreeNode();
        NoteLeavingBlock(*this, current);
        if (!current->IsTextRun()) {
            linked = current->GetCaretOffset() != 0 ? tree->InsertAfter(std::move(rule), node)
                                                     : tree->InsertBefore(std::move(rule), node);
        } else {
            const int offset = current->GetCaretOffset();
            if (offset <= 0) {
                linked = tree->InsertBefore(std::move(rule), node);
            } else if (offset >= static_cast<int>(current->GetText().size())) {
                linked = tree->InsertAfter(std::move(rule), node);
            } else {
                if (!recorded)
                    recorded = tree->RecordUndo(this, UNDO_ACTION_BLOCK, current->GetParentElement(), 0);
                int atStart = 0;
                CElement* second = SplitTextRunAtCaret(current, &atStart);
                linked = second && second != current ? tree->InsertBefore(std::move(rule), second->GetTreeNode())
                                                     : tree->InsertAfter(std::move(rule), node);
            }
        }
    } else if (CElement* body = BodyForInsert(*this)) {
        linked = tree->AppendChild(body->GetTreeNode(), std::move(rule));
    }
    if (!linked)
        return;
    current = GetCurrentElement();
    if (current && current->IsPlaceholder() && current->GetTreeNode()) {
        SetCurrentElement(hr, false);
        tree->DeleteNode(current->GetTreeNode(), this);
    }
    if (!recorded)
        tree->RecordUndo(this, UNDO_ACTION_INSERTION, hr, 0);
    CPageTree::SetCaretAtEdge(hr, 2);
    SetCurrentElement(hr, false);
    int atStart = 0;
    tree->FindLinkAtEdge(hr, &atStart, true);
    NoteChangedBlock(*this, hr);
    FinishParagraphChange(*this);
}
