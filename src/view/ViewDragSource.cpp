// The view's drag sources: the selection, an HTML snippet, a command or
// payload code. Drags leave the clipboard as it is: what is dragged
// travels in the drag.
#include <string>

#include "model/RazoruDoc.h"
#include "model/TreeNode.h"
#include "platform/DragDrop.h"
#include "text/HtmlClipboard.h"
#include "view/InputView.h"

CInputView* CViewDragDrop::s_pDragSourceView = nullptr;

int CViewDragDrop::RunDrag(const DragOffer& offer)
{
    return m_view.m_screen.m_pWindowLink
               ? m_view.m_screen.m_pWindowLink->StartDrag(offer, DROP_EFFECT_COPY | DROP_EFFECT_MOVE)
               : DROP_EFFECT_NONE;
}

void CViewDragDrop::DragSelection()
{
    DragOffer offer;
    if (!BeginSelectionDrag(offer))
        return;
    RunDrag(offer);
    EndSelectionDrag();
}

bool CViewDragDrop::BeginSelectionDrag(DragOffer& offer)
{
    CPageTree* tree = m_view.GetDocument() ? m_view.GetDocument()->GetPageTree() : nullptr;
    if (!tree)
        return false;
    CTreeNode* root = m_view.GetDisplayedRoot() ? m_view.GetDisplayedRoot() : tree->GetRoot();
    tree->ResetWriteFlags(root);
    offer = DragOffer();
    offer.hasHtml = true;
    // The text a copy puts on the clipboard: a blank at either end is kept
    // as a no-break space, or the page it is dropped into would drop it.
    m_view.Clipboard().GetSelectionHtml(offer.html);
    offer.html = ProtectFragmentEdges(offer.html);
    offer.pageHtml = m_view.Clipboard().GetSelectionDocument();
    offer.plainText = m_view.Clipboard().GetSelectionText();
    // A drop into this view moves what is marked.
    CPageTree::ClearMarkBits(root, kDragMarkBit);
    tree->MarkSelectedElements(root, kDragMarkBit);
    s_pDragSourceView = &m_view;
    return true;
}

void CViewDragDrop::EndSelectionDrag()
{
    s_pDragSourceView = nullptr;
}

void CViewDragDrop::DragHtmlText(const std::string& html)
{
    if (CPageTree* tree = m_view.GetDocument() ? m_view.GetDocument()->GetPageTree() : nullptr)
        tree->ResetWriteFlags(m_view.GetDisplayedRoot() ? m_view.GetDisplayedRoot() : tree->GetRoot());
    DragOffer offer;
    offer.hasHtml = true;
    offer.html = html;
    RunDrag(offer);
}

void CViewDragDrop::DragDropCode(int code)
{
    if (CPageTree* tree = m_view.GetDocument() ? m_view.GetDocument()->GetPageTree() : nullptr)
        tree->ResetWriteFlags(m_view.GetDisplayedRoot() ? m_view.GetDisplayedRoot() : tree->GetRoot());
    DragOffer offer;
    offer.hasCode = true;
    offer.code = code;
    // A drop takes the code only while this drag runs.
    BeginCodeDrag(code);
    RunDrag(offer);
    EndCodeDrag();
}
