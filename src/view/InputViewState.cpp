// The view's own state: size changes, the preview browser's navigation
// state and the default character format.
#include "model/ContainerElement.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "util/AppHoldings.h"
#include "view/InputView.h"

namespace {

// The last client size any view saw; one for the whole program, so that a
// second view resized to the same size is not laid out again.
CSize g_lastViewSize{-1, -1};

} // namespace

bool CInputView::OnSize(int type, int cx, int cy)
{
    bool marked = false;
    const CSize size{cx, cy};
    if (!(size == g_lastViewSize) || type == 2) {
        m_pass.m_needsLayout = true;
        marked = true;
        g_lastViewSize = size;
    }
    m_lastSize = size;
    return marked;
}

void CInputView::OnBrowserCommandStateChange(int command, bool enable)
{
    if (command == 1)
        m_browserCanGoForward = enable;
    else if (command == 2)
        m_browserCanGoBack = enable;
}

void CInputView::ResetTextFormat(TextFormat* format)
{
    TextFormat& f = format ? *format : m_charFormat;
    const TextFormat defaults;
    f.faceName = kUseDefaultFace;
    f.alignment = AppHoldings() ? AppHoldings()->m_nDefaultAlignment : defaults.alignment;
    f.size = AppHoldings() ? AppHoldings()->m_nDefaultFontSize : defaults.size;
    f.textColor = AppHoldings() ? AppHoldings()->m_crPageText : defaults.textColor;
    f.backColor = AppHoldings() ? AppHoldings()->m_crPageBack : defaults.backColor;
    f.defaultTextColor = true;
    f.defaultBackground = true;
    f.bold = f.italic = f.emphasis = f.teletype = f.underline = f.strike = f.strong = false;
    f.subscript = f.superscript = f.blink = f.link = f.plainLink = f.heading = f.preformatted = false;

    // The face "USE_DEFAULT" stands for: the application's default font,
    // or the font family of the page's BODY style.
    if (AppHoldings())
        AppHoldings()->GetDefaultFontName(m_strDefaultFace);
    // The BODY of the page this view shows (a frame pane shows its own).
    CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr;
    const CTreeNode* bodyNode = tree ? tree->FindDescendantByTag(TAG_BODY, tree->ViewRootNode(this)) : nullptr;
    const auto* body = bodyNode ? dynamic_cast<const CContainerElement*>(bodyNode->GetElement()) : nullptr;
    if (body && body->IsStyleBuilt() && body->GetElementStyle() && !body->GetElementStyle()->fontFamily.empty())
        m_strDefaultFace = body->GetElementStyle()->fontFamily;
}

void CInputView::SetPageMargins(int left, int top)
{
    m_lineTable.m_flowLeft = left;
    m_lineTable.m_flowTop = top;
    m_lineTable.m_layoutRect.left = left;
    m_lineTable.m_layoutRect.top = top;
}
