/*
 * Keeps settings in a map of sections, each a map from key to value, both ordered and searched by
 * the same comparison that ignores case. Writing creates a section when it is needed and removing
 * its last key drops it, so the listings show only sections that hold something.
 */
#include "platform/MemorySettingsStore.h"

// A map takes two names as one when neither is less than the other. Testing equality first ensures
// that for names differing only in case, whatever order NameLess gives them.
bool CMemorySettingsStore::CaseInsensitiveLess::operator()(std::string_view a, std::string_view b) const
{
    // Names equal but for case are one name.
    return !NamesEqual(a, b) && NameLess(a, b);
}

std::optional<std::string> CMemorySettingsStore::ReadValue(std::string_view section,
                                                           std::string_view key) const
{
    const auto s = m_sections.find(section);
    if (s == m_sections.end())
        return std::nullopt;
    const auto k = s->second.find(key);
    if (k == s->second.end())
        return std::nullopt;
    return k->second;
}

void CMemorySettingsStore::WriteValue(std::string_view section, std::string_view key, std::string_view value)
{
    auto s = m_sections.find(section);
    if (s == m_sections.end())
        s = m_sections.emplace(std::string(section), Section()).first;
    // Only the value of a known key is replaced, so the key keeps the spelling it was first
    // written with.
    auto k = s->second.find(key);
    if (k == s->second.end())
        s->second.emplace(std::string(key), std::string(value));
    else
        k->second = value;
}

bool CMemorySettingsStore::RemoveKey(std::string_view section, std::string_view key)
{
    const auto s = m_sections.find(section);
    if (s == m_sections.end())
        return false;
    const auto k = s->second.find(key);
    if (k == s->second.end())
        return false;
    s->second.erase(k);
    // Erasing the emptied section keeps ListSections from naming it.
    if (s->second.empty())
        m_sections.erase(s);
    return true;
}

bool CMemorySettingsStore::RemoveSection(std::string_view section)
{
    const auto s = m_sections.find(section);
    if (s == m_sections.end())
        return false;
    m_sections.erase(s);
    return true;
}

std::vector<std::string> CMemorySettingsStore::ListKeys(std::string_view section) const
{
    std::vector<std::string> keys;
    const auto s = m_sections.find(section);
    if (s != m_sections.end())
        for (const auto& [key, value] : s->second)
            keys.push_back(key);
    return keys;
}

std::vector<std::string> CMemorySettingsStore::ListSections() const
{
    std::vector<std::string> sections;
    for (const auto& [name, keys] : m_sections)
        sections.push_back(name);
    return sections;
}
