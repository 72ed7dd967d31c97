// Insert and overwrite mode, shared by every view: the application's
// switch, or insert mode when there is no application.
#include "util/AppHoldings.h"
#include "view/ViewTyping.h"

bool CViewTyping::IsInsertMode()
{
    const CAppHoldings* holdings = AppHoldings();
    return !holdings || holdings->m_bInsertMode != 0;
}

void CViewTyping::ToggleInsertMode()
{
    if (CAppHoldings* holdings = AppHoldings())
        holdings->m_bInsertMode = holdings->m_bInsertMode ? 0 : 1;
}
