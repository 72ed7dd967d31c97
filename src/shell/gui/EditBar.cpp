#include "shell/gui/EditBar.h"

CEditBar::CEditBar(wxWindow* parent) : CRudToolBar(parent, 564) {}

void CEditBar::ApplyStyles(bool large)
{
    CRudToolBar::ApplyStyles(large);
}

void CEditBar::SyncWithElement(CElement*) {}

void CEditBar::SetColorButtonColor(unsigned long) {}
