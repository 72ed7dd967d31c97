// Start-up state of the application object.
#include "shell/RazoruApp.h"

int CRazoruApp::NextTimerId()
{
    return m_nNextTimerId++;
}
