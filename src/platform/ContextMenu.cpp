/*
 * Builds a menu as a tree of entries and flattens it into plain items for the host that shows it.
 * A separator request waits in a flag until the next item or submenu is added. The default host
 * does nothing.
 */
#include "platform/ContextMenu.h"

#include "util/ServiceSlot.h"

namespace {

class CNoContextMenu : public IContextMenuHost {
public:
    void ShowContextMenu(const ContextMenuModel&, CPoint) override {}
};

ServiceSlot<IContextMenuHost, CNoContextMenu> g_host;

} // namespace

void ContextMenuModel::FlushSeparator()
{
    // A request made before the first entry is dropped, and the flag is cleared either way.
    if (m_bSeparatorDue && !m_entries.empty()) {
        Entry entry;
        entry.item.separator = true;
        m_entries.push_back(std::move(entry));
    }
    m_bSeparatorDue = false;
}

void ContextMenuModel::AddItem(const std::string& text, int command, bool enabled)
{
    FlushSeparator();
    Entry entry;
    entry.item.text = text;
    entry.item.command = command;
    entry.item.enabled = enabled;
    m_entries.push_back(std::move(entry));
}

ContextMenuModel& ContextMenuModel::AddSubmenu(const std::string& text)
{
    FlushSeparator();
    Entry entry;
    entry.item.text = text;
    entry.sub.emplace_back();
    m_entries.push_back(std::move(entry));
    // The submenu's model sits in the entry's own vector, whose storage moves along when m_entries
    // grows, so the reference stays good while more items are added to this menu.
    return m_entries.back().sub.front();
}

std::vector<ContextMenuItem> ContextMenuModel::Items() const
{
    std::vector<ContextMenuItem> items;
    items.reserve(m_entries.size());
    for (const Entry& entry : m_entries) {
        ContextMenuItem item = entry.item;
        if (!entry.sub.empty())
            item.submenu = entry.sub.front().Items();
        items.push_back(std::move(item));
    }
    return items;
}

IContextMenuHost& GetContextMenuHost()
{
    return g_host.Get();
}

IContextMenuHost* SetContextMenuHost(IContextMenuHost* host)
{
    return g_host.Set(host);
}
