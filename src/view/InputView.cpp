#include "view/InputView.h"

#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "view/SourcePane.h"
#include "util/Utf8Boundary.h"

std::string CInputView::ResolveFaceName(const std::string& name) const
{
    return name == kUseDefaultFace ? m_strDefaultFace : name;
}

bool CInputView::IsZoomed() const
{
    return m_bZoom && (m_fScaleX != 1.0 || m_fScaleY != 1.0);
}

namespace {

// The first limit - 1 characters of name (all of a shorter one).
std::string FaceNameWithin(const std::string& name, size_t limit)
{
    size_t keep = 0;
    for (size_t count = 0; count + 1 < limit && keep < name.size(); ++count)
        keep = Utf8NextBoundary(name, keep);
    return name.substr(0, keep);
}

} // namespace

void CInputView::SetZoom(bool on, double scaleX, double scaleY)
{
    m_bZoom = on;
    m_fScaleX = scaleX;
    m_fScaleY = scaleY;
}

void CInputView::AddStyleEntry(const std::string& key, const std::string& first, const std::string& second)
{
    std::string upper = key;
    UpperCaseName(upper);
    m_styleEntries[upper] = {first, second};
}

bool CInputView::LookupStyleEntry(const std::string& key, std::string& first, std::string& second) const
{
    std::string upper = key;
    UpperCaseName(upper);
    auto it = m_styleEntries.find(upper);
    if (it == m_styleEntries.end()) {
        size_t cut = upper.find_last_of("/\\");
        if (cut == std::string::npos)
            return false;
        it = m_styleEntries.find(upper.substr(cut + 1));
        if (it == m_styleEntries.end())
            return false;
    }
    first = it->second.first;
    second = it->second.second;
    return true;
}

CInputView::CInputView() = default;

CInputView::~CInputView() = default;

void CInputView::OnTimer(int id)
{
    if (id == ISourcePane::kPreviewTimerId) {
        if (m_screen.m_pWindowLink)
            m_screen.m_pWindowLink->StopTimer(id);
        if (m_pSourcePane)
            m_pSourcePane->OnPreviewTimer();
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
    if (!root || !tree || root == tree->GetRoot())
        return nullptr;
    for (CTreeNode* node = root->GetFirstChild(); node; node = node->GetNextSibling())
        if (node->GetTagCode() == TAG_BODY)
            return node->GetElement();
    return nullptr;
}
