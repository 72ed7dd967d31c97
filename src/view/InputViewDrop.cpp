// The view as a drop target: HTML dropped from a selection drag (moved
// within the page, or copied), and the codes of the id format (a command
// to run, or a registered picture and link).
#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "model/Element.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "platform/DragDrop.h"
#include "view/InputView.h"

namespace {

bool HasDragMark(const CElement* element)
{
    return element && (element->GetMarkWord() & CInputView::kDragMarkBit) != 0;
}

// A format element (B, FONT, A ...) whose whole content is dragged goes
// with it: it takes the drag mark too, so that a move leaves no empty
// format element behind. Children are looked at before their parents.
void MarkWhollyDraggedWrappers(CTreeNode* root)
{
    std::vector<CTreeNode*> order;
    for (CTreeNode* n = root; n; n = CPageTree::NextInOrder(n, root))
        order.push_back(n);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        CElement* e = (*it)->GetElement();
        if (!e || !(*it)->GetFirstChild() || !e->IsTagIn(kInlineWrapperTags))
            continue;
        bool whole = true;
        for (CTreeNode* c = (*it)->GetFirstChild(); c && whole; c = c->GetNextSibling()) {
            const CElement* child = c->GetElement();
            const auto [from, to] = child ? child->Selection().OrderedOffsets() : std::pair{0, 0};
            whole = HasDragMark(child) &&
                    (!child->IsTextRun() || (from <= 0 && to >= static_cast<int>(child->GetText().size())));
        }
        if (whole)
            e->SetMarkWord(e->GetMarkWord() | CInputView::kDragMarkBit);
    }
}

} // namespace

bool CInputView::IsInternalDrag() const
{
    return s_pDragSourceView && m_pDocument && s_pDragSourceView->GetDocument() == m_pDocument;
}

int CInputView::OnDragEnter(const DropData& data, int keyState, CPoint point)
{
    return OnDragOver(data, keyState, point);
}

int CInputView::OnDragOver(const DropData& data, int keyState, CPoint point)
{
    if (!data.hasHtml && !data.hasCode)
        return DROP_EFFECT_NONE;
    const bool internal = IsInternalDrag();
    if (internal && HitTestSelectionForDrag(point))
        return DROP_EFFECT_NONE;
    if (m_screen.m_pWindowLink)
        m_screen.m_pWindowLink->TakeFocus();
    PlaceCaretAtDropPoint(point);
    m_bDropMoves = internal && !(keyState & MOUSE_CTRL);
    return m_bDropMoves ? DROP_EFFECT_MOVE : DROP_EFFECT_COPY;
}

void CInputView::OnDragLeave() {}

int CInputView::OnDrop(const DropData& data, int, CPoint point)
{
    if (data.hasCode)
        DropCode(data);
    else if (data.hasHtml)
        DropHtml(data.html, point);
    return 1;
}

void CInputView::DropCode(const DropData& data)
{
    const long code = std::strtol(data.codeText.c_str(), nullptr, 10);
    // Only a drag this process runs brings a code it listed: a number
    // dropped by another program runs nothing.
    if (code <= 0 || code > 0x7FFFFFFF || !data.fromThisProcess || !IsRunningCodeDrag(static_cast<int>(code)))
        return;
    if (code <= kDragCommandLimit) {
        if (m_screen.m_pWindowLink)
            m_screen.m_pWindowLink->PostCommand(static_cast<int>(code));
        return;
    }
    if (code < kDragPayloadBase)
        return;
    std::string payload;
    if (!FindDragPayload(static_cast<int>(code - kDragPayloadBase), &payload))
        return;
    const size_t semicolon = payload.find(';');
    if (semicolon != std::string::npos)
        InsertLinkedImage(payload.substr(0, semicolon), payload.substr(semicolon + 1));
}

void CInputView::InsertLinkedImage(const std::string&, const std::string&)
{
    // Inserting a picture belongs to the picture commands; until they are
    // here a payload drop inserts nothing.
}

void CInputView::DropHtml(const std::string& html, CPoint point)
{
    CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr;
    if (!tree)
        return;
    CInputView* source = IsInternalDrag() ? s_pDragSourceView : nullptr;
    CElement* current = GetCurrentElement();
    // A drop onto what is dragged changes nothing. A run dragged in part
    // takes a drop beside its dragged characters.
    if (source == this) {
        const auto [from, to] = current ? current->Selection().OrderedOffsets() : std::pair{0, 0};
        const bool beside = current && current->IsTextRun() && current->IsSelected() &&
                            (current->GetCaretOffset() < from || current->GetCaretOffset() >= to);
        if (HitTestSelectionForDrag(point) || (HasDragMark(current) && !beside))
            return;
    }
    if (m_screen.m_pWindowLink)
        m_screen.m_pWindowLink->TakeFocus();
    if (current && current->GetTagCode() == TAG_TABLE)
        return;
    tree->RecordUndo(this, UNDO_ACTION_PAGE, nullptr, 1);
    if (!current) {
        if (!m_pDocument->BuildPageSkeleton(this, false) || !GetPaneBodyElement())
            return;
        current = GetPaneBodyElement();
        SetCurrentElement(current, true);
    }
    if (current->IsSelected()) {
        if (source && m_bDropMoves && current->IsTextRun() && HasDragMark(current)) {
            // Moved characters leave the run the drop goes into; copied
            // ones stay.
            const auto [from, to] = current->Selection().OrderedOffsets();
            std::string text = current->GetText();
            const int end = std::min<int>(to, static_cast<int>(text.size()));
            int caret = current->GetCaretOffset();
            if (from >= 0 && from < end) {
                text.erase(static_cast<size_t>(from), static_cast<size_t>(end - from));
                if (caret >= end)
                    caret -= end - from;
                else if (caret > from)
                    caret = from;
                current->SetText(text);
                current->ClearLineLengths();
                current->SetCaret(caret, caret, 0);
            }
            current->SetMarkWord(current->GetMarkWord() & ~CInputView::kDragMarkBit);
        }
        current->SetSelected(false);
        current->Selection() = RangeAtCaret(*current);
    }
    InsertFragmentAtCaret(html);

    if (source && m_bDropMoves && !HasDragMark(GetCurrentElement())) {
        // What was dragged leaves its place.
        if (source != this)
            tree->RecordUndo(source, UNDO_ACTION_PAGE, nullptr, 1);
        CTreeNode* sourceRoot = source->GetDisplayedRoot() ? source->GetDisplayedRoot() : tree->GetRoot();
        MarkWhollyDraggedWrappers(sourceRoot);
        tree->DeleteMarkedLeaves(sourceRoot, CInputView::kDragMarkBit);
        if (source != this) {
            source->SetCurrentElement(nullptr, false);
            source->ClearSelection();
            source->SetModified(true);
            source->InvalidateElement(nullptr, true, false, false);
        }
    }
    CTreeNode* root = GetDisplayedRoot() ? GetDisplayedRoot() : tree->GetRoot();
    tree->ClearSelectionFlags(root, false);
    m_caret.m_pFirstSelected = nullptr;
    m_caret.m_bFirstSelectedValid = false;
    SetCurrentElement(GetCurrentElement(), true);
    SetModified(true);
    InvalidateElement(GetCurrentElement(), true, false, false);
}
