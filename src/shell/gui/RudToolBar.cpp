#include "shell/gui/RudToolBar.h"

CRudToolBar::CRudToolBar(wxWindow* parent, int barId)
    : wxAuiToolBar(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxAUI_TB_DEFAULT_STYLE),
      m_nBarId(barId)
{
}

void CRudToolBar::ApplyStyles(bool) {}
