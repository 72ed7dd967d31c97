// "Import file" (template 185): names an HTML file by typing or browsing,
// and can show it in the default browser before OK. The view uses it to
// choose the page a frame pane shows.
#pragma once

#include <string>

#include "platform/DialogCore.h"

class CInputView;

class CImportFileDlg : public CDialogCore {
public:
    enum { IDD = 185, IDC_FILE_NAME = 1282, IDC_BROWSE = 1071, IDC_RUN_BROWSER = 1081 };

    int GetTemplateId() const override { return IDD; }
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // Browse asks for a file (a cancelled file dialog keeps the name);
    // Run browser shows the name in the default browser. Both keep the
    // dialog open.
    int OnCommand(int id) override;

    std::string m_strFileName;
};

// Set Frame Source: asks for the page the view's frame shows and loads it
// into the pane. False when the view is no frame pane, the user cancelled
// or nothing was loaded.
bool ChooseFrameSource(CInputView& view);
