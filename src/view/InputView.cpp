#include "view/InputView.h"

#include "model/TagTable.h"
#include "text/Source.h"

std::string CInputView::ResolveFaceName(const std::string& name) const
{
    return name == kUseDefaultFace ? m_strDefaultFace : name;
}

bool CInputView::IsZoomed() const
{
    return m_bZoom && (m_fScaleX != 1.0 || m_fScaleY != 1.0);
}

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
