#include "html/OpenElementList.h"

#include <algorithm>

#include "html/ReadHelpers.h"
#include "model/Element.h"
#include "util/AsciiText.h"

namespace {

constexpr size_t kNone = static_cast<size_t>(-1);

bool SameAsciiName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && ascii::StartsWithNoCase(a, b);
}

} // namespace

bool COpenElementList::IsCell(const CElement* e)
{
    return IsCellTag(e->GetTagCode());
}

void COpenElementList::DropFourthAlike(int code, size_t key)
{
    if (IsCellTag(code) || code < kFirstCode || code >= kFirstCode + kCodes)
        return;
    // Fewer than three open elements of the code: none can be the fourth.
    const size_t open = m_openOfCode[CodeSlot(code)];
    if (open < 3)
        return;
    std::vector<size_t>& places = m_places[code - kFirstCode];
    // Places of closed elements are dropped here once they outnumber the
    // open ones, so the walk below stays short.
    if (places.size() > 2 * open + 16)
        std::erase_if(places, [this, code](size_t place) {
            return place >= m_elements.size() || !m_elements[place] || m_elements[place]->GetTagCode() != code;
        });
    size_t cell = 0; // the first place after the newest cell
    for (int cellCode : {TAG_TD, TAG_TH})
        if (const size_t place = NewestOf(cellCode); place != kNone)
            cell = std::max(cell, place + 1);
    int alike = 0;
    for (size_t k = places.size(); k > 0; --k) {
        const size_t place = places[k - 1];
        if (place < cell)
            return;
        if (place >= m_elements.size() || !m_elements[place] || m_elements[place]->GetTagCode() != code ||
            m_keys[place] != key)
            continue;
        if (++alike == 3) {
            Close(place);
            return;
        }
    }
}

void COpenElementList::Append(CElement* element, size_t key)
{
    if (!element)
        return;
    const int code = element->GetTagCode();
    DropFourthAlike(code, key);
    if (code >= kFirstCode && code < kFirstCode + kCodes) {
        // Places at or past the end belong to closed elements whose places
        // are used again: they go, so the places stay in rising order and
        // name each element once.
        std::vector<size_t>& places = m_places[code - kFirstCode];
        while (!places.empty() && places.back() >= m_elements.size())
            places.pop_back();
        places.push_back(m_elements.size());
    }
    m_elements.push_back(element);
    m_keys.push_back(key);
    ++m_nOpen;
    if (!IsCellTag(code)) {
        ++m_nFormats;
        ++m_openOfCode[CodeSlot(code)];
    }
}

void COpenElementList::Close(size_t place)
{
    const int code = m_elements[place]->GetTagCode();
    if (!IsCellTag(code)) {
        --m_nFormats;
        --m_openOfCode[CodeSlot(code)];
    }
    m_elements[place] = nullptr;
    --m_nOpen;
    // Trailing holes go, so a list used as a stack stays short. The places
    // of closed elements are dropped later, when a look-up meets them.
    while (!m_elements.empty() && !m_elements.back()) {
        m_elements.pop_back();
        m_keys.pop_back();
    }
}

void COpenElementList::Remove(const CElement* element)
{
    // Newest first: an element that closes itself is nearly always near
    // the end.
    for (size_t i = m_elements.size(); i > 0; --i)
        if (m_elements[i - 1] == element) {
            CloseAt(i - 1);
            return;
        }
}

void COpenElementList::ReplaceElement(const CElement* element, CElement* copy)
{
    for (size_t i = m_elements.size(); i > 0; --i)
        if (m_elements[i - 1] == element) {
            m_elements[i - 1] = copy;
            return;
        }
}

void COpenElementList::CloseAt(size_t place)
{
    // A cell takes with it what was opened inside it: a format left open
    // in a cell does not reach the text after the cell.
    if (IsCellTag(m_elements[place]->GetTagCode()))
        for (size_t i = m_elements.size(); i > place + 1; --i)
            if (m_elements[i - 1])
                Close(i - 1);
    Close(place);
}

void COpenElementList::CloseOpenElement(std::string_view name)
{
    for (size_t i = m_elements.size(); i > 0; --i) {
        const CElement* e = m_elements[i - 1];
        if (e && SameAsciiName(e->GetTagName(), name)) {
            CloseAt(i - 1);
            return;
        }
    }
}

size_t COpenElementList::CodeSlot(int tagCode)
{
    return tagCode >= kFirstCode && tagCode < kFirstCode + kCodes ? static_cast<size_t>(tagCode - kFirstCode)
                                                                   : kCodes;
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
    m_keys.clear();
    m_keys.shrink_to_fit();
    for (std::vector<size_t>& places : m_places)
        places.clear();
    m_nOpen = 0;
    m_nFormats = 0;
    m_openOfCode.fill(0);
}
