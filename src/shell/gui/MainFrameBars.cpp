// The main window's toolbars, their layout and the menus' images.
#include "shell/gui/MainFrameBars.h"

#include <wx/menu.h>

#include "shell/gui/EditBar.h"
#include "shell/gui/MainFrame.h"

void CMainFrame::CreateBars()
{
    m_pBars = std::make_unique<CMainFrameBars>();
}

void CMainFrame::ResetToolBarLayout(bool) {}

void CMainFrame::ApplyToolBarStyles() {}

void CMainFrame::SetTextColorButton(unsigned long) {}

CEditBar* CMainFrame::GetTextBar() const
{
    return m_pBars ? m_pBars->m_pTextBar : nullptr;
}

void CMainFrame::SaveBars() {}

void CMainFrame::AppendBarMenus(wxMenu*) {}

void CMainFrame::AppendCustomizeItem(wxMenu*) {}

void CMainFrame::BindBarCommands() {}

void CMainFrame::SetMenuImages() {}
