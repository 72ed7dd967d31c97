/*
 * Bridges an index field and a control that holds text, by way of CDataExchange::Text. Of several
 * equal entries, saving picks the first.
 */
#include "platform/DropListIndex.h"

#include <algorithm>

void DDX_DropListIndex(CDataExchange& dx, int id, const std::vector<std::string>& entries, int& index)
{
    dx.Items(id, entries);
    const bool inside = index >= 0 && index < static_cast<int>(entries.size());
    // If the pass has already failed, Text leaves this value alone, so a valid index is looked up
    // from its own entry.
    std::string text = inside ? entries[index] : std::string();
    dx.Text(id, text);
    if (!dx.m_bSaveAndValidate)
        return;
    const auto it = std::find(entries.begin(), entries.end(), text);
    index = it == entries.end() ? -1 : static_cast<int>(it - entries.begin());
}
