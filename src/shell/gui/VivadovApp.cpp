#include "shell/gui/VivadovApp.h"

#include <wx/frame.h>
#include <wx/stdpaths.h>

bool VivadovApp::OnInit()
{
    if (!wxApp::OnInit())
        return false;
    wxStandardPaths::Get().SetFileLayout(wxStandardPaths::FileLayout_XDG);
    SetAppName("vivadov");
    SetAppDisplayName("Vivadov");
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Vivadov", wxDefaultPosition, wxSize(900, 650));
    frame->SetBackgroundColour(wxColour(255, 255, 255));
    frame->Show();
    SetTopWindow(frame);
    return true;
}

void VivadovApp::OnInitCmdLine(wxCmdLineParser& parser)
{
    wxApp::OnInitCmdLine(parser);
    parser.AddParam("page", wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_OPTIONAL);
}

bool VivadovApp::OnCmdLineParsed(wxCmdLineParser& parser)
{
    if (parser.GetParamCount() > 0)
        m_startPage = parser.GetParam(0);
    return wxApp::OnCmdLineParsed(parser);
}
