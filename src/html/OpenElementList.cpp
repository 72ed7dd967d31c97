#include "html/OpenElementList.h"

#include "model/Element.h"
#include "util/AsciiText.h"

namespace {

constexpr size_t kNone = static_cast<size_t>(-1);

bool SameAsciiName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && ascii::StartsWithNoCase(a, b);
}

} // namespace

void COpenElementList::Append(CElement* element)
{
    if (!element)
        return;
    const int code = element->GetTagCode();
    if (code >= kFirstCode && code < kFirstCode + kCodes)
        m_places[code - kFirstCode].push_back(m_elements.size());
    m_elements.push_back(element);
    ++m_nOpen;
}

void COpenElementList::Close(size_t place)
{
    m_elements[place] = nullptr;
    --m_nOpen;
    // Trailing holes go, so a list used as a stack stays short.
    while (!m_elements.empty() && !m_elements.back())
        m_elements.pop_back();
    if (m_nOpen == 0)
        Clear();
}

void COpenElementList::Remove(const CElement* element)
{
    // Newest first: an element that closes itself is nearly always near
    // the end.
    for (size_t i = m_elements.size(); i > 0; --i)
        if (m_elements[i - 1] == element) {
            Close(i - 1);
            return;
        }
}

void COpenElementList::CloseOpenElement(std::string_view name)
{
    for (size_t i = m_elements.size(); i > 0; --i) {
        const CElement* e = m_elements[i - 1];
        if (e && SameAsciiName(e->GetTagName(), name)) {
            Close(i - 1);
            return;
        }
    }
}

size_t COpenElementList::NewestOf(int tagCode) const
{
    if (tagCode < kFirstCode || tagCode >= kFirstCode + kCodes) {
        for (size_t i = m_elements.size(); i > 0; --i)
            if (m_elements[i - 1] && m_elements[i - 1]->GetTagCode() == tagCode)
                return i - 1;
        return kNone;
    }
    std::vector<size_t>& places = m_places[tagCode - kFirstCode];
    // A place is stale when its element closed (the hole, or a later
    // element of another code in a place used again).
    while (!places.empty() && (places.back() >= m_elements.size() || !m_elements[places.back()] ||
                               m_elements[places.back()]->GetTagCode() != tagCode))
        places.pop_back();
    return places.empty() ? kNone : places.back();
}

CElement* COpenElementList::FindOpenElement(int tagCode) const
{
    const size_t place = NewestOf(tagCode);
    if (place == kNone)
        return nullptr;
    for (int cell : {TAG_TD, TAG_TH}) {
        const size_t cellPlace = NewestOf(cell);
        if (cellPlace != kNone && cellPlace > place)
            return nullptr;
    }
    return m_elements[place];
}

std::vector<CElement*> COpenElementList::Elements() const
{
    std::vector<CElement*> open;
    open.reserve(m_nOpen);
    for (CElement* e : m_elements)
        if (e)
            open.push_back(e);
    return open;
}

void COpenElementList::Clear()
{
    m_elements.clear();
    m_elements.shrink_to_fit();
    for (std::vector<size_t>& places : m_places)
        places.clear();
    m_nOpen = 0;
}
