#include "html/OpenElementList.h"

#include <algorithm>

#include "model/Element.h"
#include "util/AsciiText.h"

namespace {

bool SameAsciiName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && ascii::StartsWithNoCase(a, b);
}

} // namespace

void COpenElementList::Append(CElement* element)
{
    if (element)
        m_elements.push_back(element);
}

void COpenElementList::Remove(const CElement* element)
{
    const auto it = std::find(m_elements.begin(), m_elements.end(), element);
    if (it == m_elements.end())
        return;
    m_elements.erase(it);
}

void COpenElementList::CloseOpenElement(std::string_view name)
{
    for (auto it = m_elements.rbegin(); it != m_elements.rend(); ++it) {
        if (SameAsciiName((*it)->GetTagName(), name)) {
            Remove(*it);
            return;
        }
    }
}

CElement* COpenElementList::FindOpenElement(int tagCode) const
{
    for (auto it = m_elements.rbegin(); it != m_elements.rend(); ++it) {
        const int code = (*it)->GetTagCode();
        if (code == tagCode)
            return *it;
        if (code == TAG_TD || code == TAG_TH)
            return nullptr;
    }
    return nullptr;
}
