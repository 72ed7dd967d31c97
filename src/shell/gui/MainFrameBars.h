// What the main window keeps of its toolbars: the type toolbars, the user
// toolbars and the four style preferences.
#pragma once

#include <vector>

class CEditBar;
class CRudToolBar;

class CMainFrameBars {
public:
    std::vector<CRudToolBar*> m_typeBars; // owned by the frame's window tree
    CEditBar* m_pTextBar = nullptr;
};
