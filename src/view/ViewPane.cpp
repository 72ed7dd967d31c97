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

// Old quotes come off before new ones go on, so a value that arrives already quoted is not quoted
// twice.
std::string Quoted(const std::string& text)
{
    return QuotedText(StripQuotes(text));
}

} // namespace

void CViewPane::OnCreate()
{
    if (m_view.m_screen.m_previewMode)
        return;
    if (m_state.m_ApplyThemeHook)
        m_state.m_ApplyThemeHook(m_view);
}

void CViewPane::OnSetFocus()
{
    // Coming back from elsewhere drops a shape or pick being given.
    if (!m_view.m_caret.m_hasFocus && m_view.m_caret.m_trackingCommand != 0)
        m_view.Mouse().CancelTracking();
    // Set only after the test above, which needs the old value to tell a return from elsewhere
    // from a repeated focus call.
    m_view.m_caret.m_hasFocus = true;
    if (m_view.GetDocument())
        m_view.GetDocument()->AttachView(&m_view);
    if (m_state.m_redrawOnFocus) {
        // Cleared as it is used, so one request gives one full repaint and later focus changes
        // leave the window alone.
        m_state.m_redrawOnFocus = false;
        m_view.InvalidateClientArea();
    }
    m_view.m_caret.m_caretMoved = true;
    m_view.UpdateCaret(CInputView::CARET_RECREATE, m_view.m_caret.m_caretHeight);
}

void CViewPane::OnKillFocus()
{
    ICaretHost* host = m_view.m_caret.m_pCaretHost;
    // A caret already marked for re-creation is not destroyed again, so a second loss of focus in
    // a row only clears the focus flag.
    if (!m_view.m_caret.m_caretRecreate && host) {
        if (m_view.m_caret.m_caretShown)
            host->HideCaret();
        host->DestroyCaret();
        m_view.m_caret.m_caretShown = false;
        m_view.m_caret.m_caretRecreate = true;
    }
    m_view.m_caret.m_hasFocus = false;
}

bool CViewPane::SetModified(bool modified)
{
    CTreeNode* root = m_view.GetDisplayedRoot();
    if (auto* html = root ? dynamic_cast<CHtmlElement*>(root->GetElement()) : nullptr)
        html->m_nModified = 1;
    m_state.m_bModified = modified;
    // A frame pane's page is one of the frame pages a save of the frameset
    // page asks about.
    CRazoruDoc* doc = m_view.GetDocument();
    // Both conditions are needed: the document is a frameset and this view is found among its
    // frames. The view showing any other page skips the frame steps below.
    const bool framePane = doc && doc->m_bFrameset && doc->FindFrameOfView(&m_view);
    if (framePane)
        doc->SetFrameViewModified(&m_view, modified);
    if (modified) {
        if (framePane && m_state.m_HideEmptyFrameButtonsHook)
            m_state.m_HideEmptyFrameButtonsHook(m_view);
        if (m_view.GetDocument())
            m_view.GetDocument()->SetModified(true);
        if (m_state.m_RebuildSitePanelHook)
            m_state.m_RebuildSitePanelHook(m_view);
    }
    // The answer is the hook's, not whether the flag changed; without a hook it is false. The
    // rebuild is asked for when the flag is cleared too.
    return m_state.m_RebuildHtmlTreeHook ? m_state.m_RebuildHtmlTreeHook(m_view) : false;
}

void CViewPane::ActivatePane()
{
    // Attaches only when the document has no input view yet, whereas OnSetFocus attaches this view
    // whenever there is a document.
    if (m_view.GetDocument() && !m_view.GetDocument()->GetInputView())
        m_view.GetDocument()->AttachView(&m_view);
    m_view.m_caret.m_hasFocus = true;
    m_view.m_caret.m_caretRecreate = true;
    if (m_state.m_ActivatePaneHook)
        m_state.m_ActivatePaneHook(m_view);
}

void CViewPane::TogglePaneHighlight(bool toggle)
{
    if (toggle) {
        m_view.m_screen.m_paneHighlightOn = !m_view.m_screen.m_paneHighlightOn;
        if (m_view.m_screen.m_paneHighlightOn && m_view.GetDocument() && m_view.GetDocument()->m_bFrameset)
            m_view.m_screen.m_paneHighlightDrawn = true;
    }
    // The flag above flips even without a window; only the repaint needs the link.
    if (!m_view.m_screen.m_pWindowLink)
        return;
    // The band the frames cover, along each side of the client area.
    const CSize client = m_view.m_screen.m_pWindowLink->GetScrollState().client;
    const CPoint o = m_view.GetPageOrigin();
    // The frames lie 1 to 5 pixels in from the edge, so a strip of 6 covers them. With the origin
    // at (0, 500) and a client area of 400 by 300, the top strip runs from y 500 to 506 and the
    // bottom one from 794 to 800. Changing the insets in DrawPaneHighlight means changing this
    // too, or stale lines stay on screen.
    const int band = kHighlightFrames + 1;
    m_view.InvalidatePageRect(CRect(o.x, o.y, o.x + client.cx, o.y + band));
    m_view.InvalidatePageRect(CRect(o.x, o.y + client.cy - band, o.x + client.cx, o.y + client.cy));
    m_view.InvalidatePageRect(CRect(o.x, o.y, o.x + band, o.y + client.cy));
    m_view.InvalidatePageRect(CRect(o.x + client.cx - band, o.y, o.x + client.cx, o.y + client.cy));
}

void CViewPane::DrawPaneHighlight(CDeviceContext& dc, const CRect& pageArea)
{
    if (!m_view.m_screen.m_paneHighlightOn)
        return;
    // In a small pane the inner frames drop out: at 8 pixels wide, insets 1 to 3 leave widths of
    // 6, 4 and 2, while inset 4 leaves nothing to draw.
    for (int inset = 1; inset <= kHighlightFrames; ++inset) {
        CRect frame = pageArea;
        frame.DeflateRect(inset, inset);
        if (!frame.IsRectEmpty())
            dc.FrameRect(frame, kHighlightColor);
    }
}

void CViewPane::SetBackgroundSound(const std::string& sound, const std::string& loop)
{
    CPageTree* tree = m_view.GetDocument() ? m_view.GetDocument()->GetPageTree() : nullptr;
    if (!tree)
        return;
    CElement* body = m_view.GetPaneBodyElement();
    // An empty sound means removal, and loop is then ignored. This comes before the skeleton is
    // built, so removing a sound from a page without a BODY creates nothing.
    if (sound.empty()) {
        if (CTreeNode* node = body ? tree->FindDescendantByTag(TAG_BGSOUND, body->GetTreeNode()) : nullptr)
            tree->UnwrapNode(node, -1, &m_view);
        return;
    }
    if (!body) {
        m_view.GetDocument()->BuildPageSkeleton(&m_view, false);
        // Fetched again because the skeleton may have supplied the BODY; if there is still none,
        // the sound is dropped.
        body = m_view.GetPaneBodyElement();
        if (!body)
            return;
    }
    // An existing BGSOUND is reused, so setting the sound again changes that element instead of
    // adding a second one.
    CTreeNode* node = tree->FindDescendantByTag(TAG_BGSOUND, body->GetTreeNode());
    if (!node)
        node = m_view.GetDocument()->AppendChild(body, CreateElementOfTag(m_view.GetDocument(), TAG_BGSOUND));
    if (auto* bgsound = node ? dynamic_cast<CBgSoundElement*>(node->GetElement()) : nullptr) {
        bgsound->NoteChange();
        bgsound->m_strSrc = Quoted(sound);
        bgsound->m_strLoop = Quoted(loop);
    }
}

void CViewPane::TidyAndTakeNameLists(std::vector<std::string> names, std::vector<std::string> ids)
{
    if (CPageTree* tree = m_view.GetDocument() ? m_view.GetDocument()->GetPageTree() : nullptr)
        tree->NormalizeLoadedBody(&m_view);
    // The lists are replaced even when there is no tree to tidy, and they are not collected again
    // from the tidied page as RebuildNameLists does.
    m_state.m_nameList = std::move(names);
    m_state.m_idList = std::move(ids);
}

void CViewPane::RebuildNameLists()
{
    // A page just read is tidied first; the names are those of the tidied
    // page.
    if (CPageTree* tree = m_view.GetDocument() ? m_view.GetDocument()->GetPageTree() : nullptr)
        tree->NormalizeLoadedBody(&m_view);
    // Emptied before the root is checked, so a view that shows no page ends with empty lists, not
    // the previous page's names.
    m_state.m_nameList.clear();
    m_state.m_idList.clear();
    CTreeNode* root = m_view.GetDisplayedRoot();
    if (!root)
        return;
    CPageTree::CollectElementNames(m_state.m_nameList, root);
    CPageTree::CollectElementIds(m_state.m_idList, root);
}
