/*
 * Registers an application object in theApp while none is registered.
 */
#include "shell/RazoruApp.h"

CRazoruApp* theApp = nullptr;

CRazoruApp::CRazoruApp()
{
    if (!theApp)
        theApp = this;
}

CRazoruApp::~CRazoruApp()
{
    // An unregistered second object leaves theApp set.
    if (theApp == this)
        theApp = nullptr;
}
