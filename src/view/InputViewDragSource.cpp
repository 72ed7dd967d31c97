// The view's drag sources (the selection, an HTML snippet, a command or
// payload code), the link tip, and the setters of the current face name.
// Drags leave the clipboard as it is: what is dragged travels in the drag.
#include <string>

#include "elements/ImageElements.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "platform/DragDrop.h"
#include "platform/StringTable.h"
#include "text/HtmlClipboard.h"
#include "util/QuoteText.h"
#include "util/Utf8Boundary.h"
#include "view/InputView.h"

CInputView* CInputView::s_pDragSourceView = nullptr;

namespace {

// Set while a link tip is being updated in any view.
bool g_bUpdatingLinkTip = false;

// The first limit - 1 characters of name (all of a shorter one).
std::string FaceNameWithin(const std::string& name, size_t limit)
{
    size_t keep = 0;
    for (size_t count = 0; count + 1 < limit && keep < name.size(); ++count)
        keep = Utf8NextBoundary(name, keep);
    return name.substr(0, keep);
}

} // namespace

int CInputView::RunDrag(const DragOffer& offer)
{
    return m_screen.m_pWindowLink ? m_screen.m_pWindowLink->StartDrag(offer, DROP_EFFECT_COPY | DROP_EFFECT_MOVE)
                                  : DROP_EFFECT_NONE;
}

void CInputView::DragSelection()
{
    CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr;
    if (!tree)
        return;
    CTreeNode* root = GetDisplayedRoot() ? GetDisplayedRoot() : tree->GetRoot();
    tree->ResetWriteFlags(root);
    DragOffer offer;
    offer.hasHtml = true;
    // The text a copy puts on the clipboard: a blank at either end is kept
    // as a no-break space, or the page it is dropped into would drop it.
    GetSelectionHtml(offer.html);
    offer.html = ProtectFragmentEdges(offer.html);
    offer.pageHtml = GetSelectionDocument();
    offer.plainText = GetSelectionText();
    // A drop into this view moves what is marked.
    CPageTree::ClearMarkBits(root, kDragMarkBit);
    tree->MarkSelectedElements(root, kDragMarkBit);
    s_pDragSourceView = this;
    RunDrag(offer);
    s_pDragSourceView = nullptr;
}

void CInputView::DragHtmlText(const std::string& html)
{
    if (CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr)
        tree->ResetWriteFlags(GetDisplayedRoot() ? GetDisplayedRoot() : tree->GetRoot());
    DragOffer offer;
    offer.hasHtml = true;
    offer.html = html;
    RunDrag(offer);
}

void CInputView::DragDropCode(int code)
{
    if (CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr)
        tree->ResetWriteFlags(GetDisplayedRoot() ? GetDisplayedRoot() : tree->GetRoot());
    DragOffer offer;
    offer.hasCode = true;
    offer.code = code;
    // A drop takes the code only while this drag runs.
    BeginCodeDrag(code);
    RunDrag(offer);
    EndCodeDrag();
}

void CInputView::UpdateLinkTip(CElement* element)
{
    if (g_bUpdatingLinkTip || !m_screen.m_pWindowLink)
        return;
    g_bUpdatingLinkTip = true;
    std::string text;
    static constexpr int kAnchor[] = {TAG_A};
    if (element && element->FindEnclosing(kAnchor, true)) {
        text = LoadString(kLinkTipText);
    } else if (const auto* image = dynamic_cast<const CImageElement*>(element);
               image && !StripQuotes(image->GetUseMap()).empty()) {
        // Over an image map: the tip shows over its areas only.
        CElement* area = nullptr;
        if (m_pDocument && m_pDocument->HitTestMapArea(this, m_mouse.m_hoverPoint, &area) && area)
            text = LoadString(kLinkTipText);
    }
    if (text != m_mouse.m_linkTip) {
        m_mouse.m_linkTip = text;
        m_screen.m_pWindowLink->ShowLinkTip(text);
    }
    g_bUpdatingLinkTip = false;
}

void CInputView::SetFormatFaceName(const std::string& face)
{
    m_charFormat.faceName = FaceNameWithin(face, kFaceNameLimit);
}

void CInputView::CopyFormatFaceName(const char* text)
{
    SetFormatFaceName(text ? std::string(text) : std::string());
}
