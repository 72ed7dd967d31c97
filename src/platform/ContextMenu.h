// A right-click menu as plain data, and the service that shows it. Core
// code builds the menu (texts, commands, states, separators, submenus);
// the program shows it as a popup menu of the main window, whose chosen
// item runs as a menu command does. Tests install a host that records
// the menu.
#pragma once

#include <string>
#include <vector>

#include "util/Geometry.h"

struct ContextMenuItem {
    std::string text;   // the item's text ("&Copy"); empty for a separator
    int command = 0;    // the command it runs (0 for a separator or a submenu)
    bool enabled = true;
    bool checked = false;
    bool separator = false;
    std::vector<ContextMenuItem> submenu; // a submenu's items (text names it)

    bool IsSubmenu() const { return !separator && command == 0 && !text.empty(); }
};

// A menu's items in order. Separators are asked for, not written at once:
// one is written before the next item only, so that a menu never starts
// or ends with a separator and never shows two in a row.
class ContextMenuModel {
public:
    void AddItem(const std::string& text, int command, bool enabled = true);
    // Asks for a separator before the next item.
    void AddSeparator() { m_bSeparatorDue = true; }
    // Adds a submenu and answers it, to be filled.
    ContextMenuModel& AddSubmenu(const std::string& text);

    // The items, with the submenus' items in place.
    std::vector<ContextMenuItem> Items() const;
    bool Empty() const { return m_entries.empty(); }

private:
    struct Entry {
        ContextMenuItem item;
        std::vector<ContextMenuModel> sub; // one model for a submenu
    };
    void FlushSeparator();
    std::vector<Entry> m_entries;
    bool m_bSeparatorDue = false;
};

class IContextMenuHost {
public:
    virtual ~IContextMenuHost() = default;
    // Shows the menu where the right button went down (screenPoint) and
    // runs the chosen item's command as a menu command.
    virtual void ShowContextMenu(const ContextMenuModel& menu, CPoint screenPoint) = 0;
};

// The current host. Until one is set, a menu is not shown.
IContextMenuHost& GetContextMenuHost();
// Makes host current (null restores the default); returns the previous.
IContextMenuHost* SetContextMenuHost(IContextMenuHost* host);
