// The Applet Properties dialog (208), core half: an applet's class, archive,
// code base, name, size, spacing, alignment and alternate text, and through
// the Applet Parameters dialog its PARAMs. Without an applet (Insert
// Applet) the caller reads the fields after OK.
#pragma once

#include <string>
#include <vector>

#include "commands/SymbolParamDlgs.h"
#include "platform/DialogCore.h"

class CAppletElement;
class CInputView;
class CRazoruDoc;

enum AppletPropertiesControl : int {
    IDC_AP_WIDTH = 1023,
    IDC_AP_HEIGHT = 1024,
    IDC_AP_HSPACE = 1030,
    IDC_AP_VSPACE = 1031,
    IDC_AP_ALT = 1036,
    IDC_AP_ALIGN = 1061,
    IDC_AP_WIDTH_ARROWS = 1077,
    IDC_AP_HEIGHT_ARROWS = 1078,
    IDC_AP_HSPACE_ARROWS = 1079,
    IDC_AP_VSPACE_ARROWS = 1080,
    IDC_AP_CODE = 1343,
    IDC_AP_ARCHIVE = 1344,
    IDC_AP_CODEBASE = 1345,
    IDC_AP_NAME = 1346,
    IDC_AP_CODE_BROWSE = 1347,
    IDC_AP_JAR_BROWSE = 1348,
    IDC_AP_PARAMETERS = 1731,
};

class CAppletPropertiesDlg : public CDialogCore {
public:
    static constexpr int IDD = 208;
    // applet null: Insert Applet's fields only (no Parameters button).
    CAppletPropertiesDlg(CAppletElement* applet, CInputView* view);
    int GetTemplateId() const override { return IDD; }
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // The browse buttons, Parameters, OK, and an arrow of a number's spin
    // bar: the bar's control value says which one, "1" up and "-1" down.
    int OnCommand(int id) override;

    std::string m_strCode;
    std::string m_strCodeBase;
    std::string m_strArchive;
    std::string m_strName;
    int m_nHeight = 0;
    int m_nWidth = 0;
    CAppletElement* m_pApplet = nullptr;
    CInputView* m_pView = nullptr;
    int m_nHSpace = 0;
    int m_nVSpace = 0;
    std::string m_strAlt;
    int m_nAlign = -1; // None, Top, Middle, Bottom, Left, Right
    CRazoruDoc* m_pDoc = nullptr;
    // The parameters as Applet Parameters left them; they replace the
    // applet's PARAMs only with OK.
    std::vector<NameValuePair> m_params;

private:
    // What the applet held when the dialog opened, so that OK keeps what
    // was not changed: a percentage stays a percentage, an ALIGN the list
    // cannot show stays unless another choice is made.
    struct Opened {
        int align = 0;
        bool unknownAlign = false; // the ALIGN is none of the keywords
        bool widthPercent = false;
        bool heightPercent = false;
    };
    void OnArrow(int barId);
    void OnBrowse(unsigned kind, std::string& target);
    void OnParameters();
    bool OnOK();
    void ApplyParameters();

    Opened m_opened;
    bool m_bParamsRead = false;
    bool m_bParamsChanged = false;
};

// The dialog on an APPLET that is no component (ShowProperties and the
// context menu's Applet Properties); its answer. Also declared beside the
// component dialogs, which hand such applets here.
int RunAppletPropertiesDlg(CInputView& view, CAppletElement* applet);
