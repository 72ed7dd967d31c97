// Precompiled header of the GUI library.
#pragma once
#include <wx/wx.h>
#include <wx/docview.h>
#include <wx/docmdi.h>
#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/stdpaths.h>
