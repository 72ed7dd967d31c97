/*
 * Small members of the page view: they pass timers on to their owners and answer questions from
 * the document, window and mouse state. The document, window link, source pane and composer watch
 * may be absent, so they are tested before use. An inventory refresh is asked for with one flag
 * bit and taken, once, by TakeInventoryRefresh.
 */
#include "view/InputView.h"

#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "view/SourcePane.h"
#include "util/Utf8Boundary.h"

namespace {

// The first limit - 1 characters of name (all of a shorter one).
std::string FaceNameWithin(const std::string& name, size_t limit)
{
    size_t keep = 0;
    // count goes by characters, keep by bytes. A limit of 4 keeps three characters; 0 or 1 keeps
    // none, and count + 1 avoids the wrap of limit - 1 at 0.
    for (size_t count = 0; count + 1 < limit && keep < name.size(); ++count)
        keep = Utf8NextBoundary(name, keep);
    return name.substr(0, keep);
}

} // namespace

CInputView::CInputView() = default;

CInputView::~CInputView() = default;

void CInputView::OnTimer(int id)
{
    if (id == ISourcePane::kPreviewTimerId) {
        // Stopped first, so the preview runs once per start and a timer started during
        // OnPreviewTimer is not cancelled.
        if (m_screen.m_pWindowLink)
            m_screen.m_pWindowLink->StopTimer(id);
        if (m_pSourcePane)
            m_pSourcePane->OnPreviewTimer();
        return;
    }
    if (id == IComposerWatch::kTimerId) {
        // An existing watch handles its own tick; a tick without one stops the timer.
        if (m_commandMemory.m_pComposerWatch)
            m_commandMemory.m_pComposerWatch->OnWatchTimer();
        else if (m_screen.m_pWindowLink)
            m_screen.m_pWindowLink->StopTimer(id);
        return;
    }
    m_mouse.OnTimer(id);
}

void CInputView::SetFormatFaceName(const std::string& face)
{
    m_charFormat.faceName = FaceNameWithin(face, kFaceNameLimit);
}

void CInputView::CopyFormatFaceName(const char* text)
{
    SetFormatFaceName(text ? std::string(text) : std::string());
}

CElement* CInputView::GetPaneBodyElement() const
{
    CTreeNode* root = GetDisplayedRoot();
    CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr;
    // Showing the tree's own root counts as showing no page.
    if (!root || !tree || root == tree->GetRoot())
        return nullptr;
    for (CTreeNode* node = root->GetFirstChild(); node; node = node->GetNextSibling())
        if (node->GetTagCode() == TAG_BODY)
            return node->GetElement();
    return nullptr;
}

int CInputView::WindowClientHeight() const
{
    return m_screen.m_pWindowLink ? m_screen.m_pWindowLink->GetScrollState().client.cy : 0;
}

bool CInputView::MouseCtrlHeld() const
{
    return (m_mouse.State().m_keyFlags & MOUSE_CTRL) != 0;
}

CPoint& CInputView::AreaMapOrigin()
{
    return m_mouse.State().m_mapOrigin;
}

bool CInputView::SelectionHandlesSuppressed() const
{
    return m_screen.m_suppressHandles;
}

void CInputView::RequestInventoryRefresh()
{
    m_screen.m_nRefreshFlags |= 1;
}

bool CInputView::TakeInventoryRefresh()
{
    const bool asked = (m_screen.m_nRefreshFlags & 1) != 0;
    // Clears only bit 0, so other refresh flags survive and a second call gives false until the
    // next request.
    m_screen.m_nRefreshFlags &= ~1;
    return asked;
}
