// The view as a pane of its frame: window creation, focus, the
// page-changed notification, activation, the active-pane highlight, the
// page's background sound, its name lists and its BODY.
#include <memory>

#include "elements/ObjectElements.h"
#include "elements/PageElements.h"
#include "model/ElementFactory.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "util/DeviceContext.h"
#include "util/QuoteText.h"
#include "view/InputView.h"

namespace {

// The highlight: five nested 1-pixel frames inside the client area.
constexpr int kHighlightFrames = 5;
constexpr COLORREF kHighlightColor = RGB(0, 0x78, 0);

// Existing quotes are stripped before new ones are added, so a value that arrives quoted is not
// quoted twice.
std::string Quoted(const std::string& text)
{
    return QuotedText(StripQuotes(text));
}

} // namespace

void CInputView::OnCreate()
{
    // A preview view returns here, so the theme hook never runs for it.
    if (m_screen.m_previewMode)
        return;
    if (m_pane.m_ApplyThemeHook)
        m_pane.m_ApplyThemeHook(*this);
}

void CInputView::OnSetFocus()
{
    m_caret.m_hasFocus = true;
    if (m_pDocument)
        m_pDocument->AttachView(this);
    // The flag asks for one repaint only; it is cleared here so that later focus changes do not
    // redraw the whole client area again.
    if (m_pane.m_redrawOnFocus) {
        m_pane.m_redrawOnFocus = false;
        InvalidateClientArea();
    }
    m_caret.m_caretMoved = true;
    UpdateCaret(CARET_RECREATE, m_caret.m_caretHeight);
}

void CInputView::OnKillFocus()
{
    ICaretHost* host = m_caret.m_pCaretHost;
    // m_caretRecreate doubles as the mark that no caret is there to destroy. It is set once the
    // caret is gone, so a second loss of focus does not destroy it twice.
    if (!m_caret.m_caretRecreate && host) {
        if (m_caret.m_caretShown)
            host->HideCaret();
        host->DestroyCaret();
        m_caret.m_caretShown = false;
        m_caret.m_caretRecreate = true;
    }
    m_caret.m_hasFocus = false;
}

// The rebuild hook runs for either value of modified, and its answer is the result; without a hook
// the result is false. The document is only ever told about a change to modified, not about a
// reset.
bool CInputView::SetModified(bool modified)
{
    CTreeNode* root = GetDisplayedRoot();
    if (auto* html = root ? dynamic_cast<CHtmlElement*>(root->GetElement()) : nullptr)
        html->m_nModified = 1;
    m_pane.m_bModified = modified;
    if (modified) {
        if (m_pDocument && m_pDocument->m_bFrameset && m_pDocument->FindFrameOfView(this) &&
            m_pane.m_HideEmptyFrameButtonsHook)
            m_pane.m_HideEmptyFrameButtonsHook(*this);
        if (m_pDocument)
            m_pDocument->SetModified(true);
        if (m_pane.m_RebuildSitePanelHook)
            m_pane.m_RebuildSitePanelHook(*this);
    }
    return m_pane.m_RebuildHtmlTreeHook ? m_pane.m_RebuildHtmlTreeHook(*this) : false;
}

void CInputView::ActivatePane()
{
    // Attaches only when the document has no input view yet, whereas OnSetFocus attaches this view
    // in every case.
    if (m_pDocument && !m_pDocument->GetInputView())
        m_pDocument->AttachView(this);
    m_caret.m_hasFocus = true;
    m_caret.m_caretRecreate = true;
    if (m_pane.m_ActivatePaneHook)
        m_pane.m_ActivatePaneHook(*this);
}

// With toggle false the state stays as it is and only the border strips are invalidated, which
// makes the window repaint the highlight as it stands.
void CInputView::TogglePaneHighlight(bool toggle)
{
    if (toggle) {
        m_screen.m_paneHighlightOn = !m_screen.m_paneHighlightOn;
        if (m_screen.m_paneHighlightOn && m_pDocument && m_pDocument->m_bFrameset)
            m_screen.m_paneHighlightDrawn = true;
    }
    if (!m_screen.m_pWindowLink)
        return;
    // The band the frames cover, along each side of the client area.
    const CSize client = m_screen.m_pWindowLink->GetScrollState().client;
    const CPoint o = GetPageOrigin();
    // The frames are inset by 1 to 5 pixels, so the innermost one lies on the sixth pixel from the
    // edge. For a client height of 300 at page y 1000, the top strip is 1000 to 1006 and the
    // bottom one 1294 to 1300.
    const int band = kHighlightFrames + 1;
    InvalidatePageRect(CRect(o.x, o.y, o.x + client.cx, o.y + band));
    InvalidatePageRect(CRect(o.x, o.y + client.cy - band, o.x + client.cx, o.y + client.cy));
    InvalidatePageRect(CRect(o.x, o.y, o.x + band, o.y + client.cy));
    InvalidatePageRect(CRect(o.x + client.cx - band, o.y, o.x + client.cx, o.y + client.cy));
}

void CInputView::DrawPaneHighlight(CDeviceContext& dc, const CRect& pageArea)
{
    if (!m_screen.m_paneHighlightOn)
        return;
    // The inset starts at 1, which leaves the outermost pixel free. In an area 8 pixels wide the
    // frames from inset 4 on are empty and are skipped.
    for (int inset = 1; inset <= kHighlightFrames; ++inset) {
        CRect frame = pageArea;
        frame.DeflateRect(inset, inset);
        if (!frame.IsRectEmpty())
            dc.FrameRect(frame, kHighlightColor);
    }
}

// Keeps the page's BGSOUND in step with the given values: an empty sound takes the element out and
// ignores loop, any other sound updates the element or creates it inside BODY.
void CInputView::SetBackgroundSound(const std::string& sound, const std::string& loop)
{
    CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr;
    if (!tree)
        return;
    CElement* body = GetPaneBodyElement();
    // Removal comes before the skeleton is built, so clearing the sound of a page without a BODY
    // does not create one.
    if (sound.empty()) {
        if (CTreeNode* node = body ? tree->FindDescendantByTag(TAG_BGSOUND, body->GetTreeNode()) : nullptr)
            tree->UnwrapNode(node, -1, this);
        return;
    }
    if (!body) {
        m_pDocument->BuildPageSkeleton(this, false);
        body = GetPaneBodyElement();
        if (!body)
            return;
    }
    // An element already under BODY is reused, so setting the sound again changes its values
    // instead of adding a second BGSOUND.
    CTreeNode* node = tree->FindDescendantByTag(TAG_BGSOUND, body->GetTreeNode());
    if (!node)
        node = m_pDocument->AppendChild(body, CreateElementOfTag(m_pDocument, TAG_BGSOUND));
    if (auto* bgsound = node ? dynamic_cast<CBgSoundElement*>(node->GetElement()) : nullptr) {
        bgsound->m_strSrc = Quoted(sound);
        bgsound->m_strLoop = Quoted(loop);
    }
}

void CInputView::RebuildNameLists()
{
    // A page just read is tidied first; the names are those of the tidied
    // page.
    if (CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr)
        tree->NormalizeLoadedBody(this);
    // The lists are emptied before the root is checked, so a view with no page ends up with empty
    // lists and not with the names of the previous page.
    m_pane.m_nameList.clear();
    m_pane.m_idList.clear();
    CTreeNode* root = GetDisplayedRoot();
    if (!root)
        return;
    CPageTree::CollectElementNames(m_pane.m_nameList, root);
    CPageTree::CollectElementIds(m_pane.m_idList, root);
}

// Looks only at the direct children of the displayed root and returns the first BODY. The result
// is null when there is no page or when the displayed root is the tree's own root, so callers must
// check it.
CElement* CInputView::GetPaneBodyElement() const
{
    CTreeNode* root = GetDisplayedRoot();
    CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr;
    if (!root || !tree || root == tree->GetRoot())
        return nullptr;
    for (CTreeNode* node = root->GetFirstChild(); node; node = node->GetNextSibling())
        if (node->GetTagCode() == TAG_BODY)
            return node->GetElement();
    return nullptr;
}
