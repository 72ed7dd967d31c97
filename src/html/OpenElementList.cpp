#include "html/OpenElementList.h"

#include <algorithm>

#include "model/Element.h"
#include "util/Utf8.h"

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
    if (m_elements.empty())
        Clear();
}

void COpenElementList::CloseOpenElement(std::string_view name)
{
    const std::string upper = AsciiUpper(name);
    for (auto it = m_elements.rbegin(); it != m_elements.rend(); ++it) {
        if (AsciiUpper((*it)->GetTagName()) == upper) {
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
