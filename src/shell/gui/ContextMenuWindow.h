// The program's context-menu host: shows a core menu as a popup menu of
// the main window, with the toolbar pictures beside the commands that
// have one. The chosen item runs as a menu command of the main window.
#pragma once

#include "platform/ContextMenu.h"

class wxFrame;
class wxMenu;

class CWxContextMenuHost : public IContextMenuHost {
public:
    void ShowContextMenu(const ContextMenuModel& menu, CPoint screenPoint) override;
    // The menu as the window system's, with each item's state as the
    // window's command handlers give it (an item no handler answers for
    // and no menu of the window holds is greyed).
    static wxMenu* BuildMenu(const ContextMenuModel& menu, wxFrame& owner);
};

// The run's host.
CWxContextMenuHost& WxContextMenuHost();
