// The wx application of the vivadov program. It starts the editor and shows
// the main window.
#pragma once

#include <wx/app.h>
#include <wx/cmdline.h>

class VivadovApp : public wxApp {
public:
    bool OnInit() override;
    void OnInitCmdLine(wxCmdLineParser& parser) override;
    bool OnCmdLineParsed(wxCmdLineParser& parser) override;

private:
    wxString m_startPage;
};
