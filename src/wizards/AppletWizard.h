// The Applet Wizard (Tools > Applet Wizard): a start page choosing between
// a sample applet and a new one; the create page describing a new APPLET,
// which Finish places at the caret; the samples page showing each sample's
// page and, on Next, that sample's component dialog, whose OK places the
// component. The wizard places what it builds itself (one undo step) and
// ends with IDOK when it did; the command does nothing else.
#pragma once

#include <string>

#include "wizards/AppletWizardBuild.h"
#include "wizards/WizardSheet.h"

class CCommandTarget;

enum AppletWizardControl : int {
    // The start page.
    IDC_AW_SAMPLE_CHOICE = 1762, // radio group: 0 a sample, 1 a new applet
    IDC_AW_CREATE_CHOICE = 1798,
    IDC_AW_BANNER = 1949,
    // The create page (the ids of the Applet Properties dialog's fields).
    IDC_AW_WIDTH = 1023,
    IDC_AW_HEIGHT = 1024,
    IDC_AW_HSPACE = 1030,
    IDC_AW_VSPACE = 1031,
    IDC_AW_ALT = 1036,
    IDC_AW_ALIGN = 1061,
    IDC_AW_WIDTH_ARROWS = 1077,
    IDC_AW_HEIGHT_ARROWS = 1078,
    IDC_AW_HSPACE_ARROWS = 1079,
    IDC_AW_VSPACE_ARROWS = 1080,
    IDC_AW_CODE = 1343,
    IDC_AW_ARCHIVE = 1344,
    IDC_AW_CODEBASE = 1345,
    IDC_AW_NAME = 1346,
    IDC_AW_CODE_BROWSE = 1347,
    IDC_AW_JAR_BROWSE = 1348,
    // The samples page: the browser (its value the address shown) and the
    // radio group of the seven samples, 1922 to 1928.
    IDC_AW_BROWSER = 1907,
    IDC_AW_SAMPLE = 1922,
    IDC_AW_SAMPLE_LAST = 1928,
};

class CRazoruAppletSheet;

class CRazoruAppletStart : public CWizardPageCore {
public:
    static constexpr int IDD = 158;
    int GetTemplateId() const override { return IDD; }
    std::vector<int> GetControlIds() const override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnSetActive() override;
    int OnWizardNext() override;

    // 0: a sample from the library, 1: a new applet.
    int m_nChoice = 0;

private:
    bool m_bFirstActivation = true;
};

class CRazoruAppletCreate : public CWizardPageCore {
public:
    static constexpr int IDD = 156;
    explicit CRazoruAppletCreate(CRazoruAppletSheet& sheet) : m_sheet(sheet) {}
    int GetTemplateId() const override { return IDD; }
    std::vector<int> GetControlIds() const override;
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    int OnCommand(int id) override;
    void OnSetActive() override;
    int OnWizardBack() override { return CRazoruAppletStart::IDD; }
    // Reads the fields (a field that holds no number keeps the number
    // stored before, after the message) and places the APPLET.
    bool OnWizardFinish() override;

    AppletSpec m_spec;

private:
    void OnArrow(int barId);
    void OnBrowse(unsigned kind, std::string& target);
    CRazoruAppletSheet& m_sheet;
};

class CRazoruAppletSample : public CWizardPageCore {
public:
    static constexpr int IDD = 157;
    explicit CRazoruAppletSample(CRazoruAppletSheet& sheet) : m_sheet(sheet) {}
    int GetTemplateId() const override { return IDD; }
    std::vector<int> GetControlIds() const override;
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    int OnCommand(int id) override;
    void OnSetActive() override;
    int OnWizardBack() override { return CRazoruAppletStart::IDD; }
    // Runs the checked sample's component dialog: after its OK the
    // component is in the page and the wizard ends; after Cancel the page
    // stays (-1 either way: no page follows).
    int OnWizardNext() override;

    int m_nSample = 0;

private:
    // The browser shows the checked sample's page.
    void ShowSample();
    CRazoruAppletSheet& m_sheet;
};

class CRazoruAppletSheet : public CWizardSheetCore {
public:
    // The sheet's own id for the dialog runner (its caption's string).
    static constexpr int IDD = 124;
    explicit CRazoruAppletSheet(CCommandTarget& target);
    int GetTemplateId() const override { return IDD; }
    // Next on the samples page runs the sample's dialog and ends the
    // wizard with IDOK after its OK; Finish answers IDOK.
    int OnCommand(int id) override;

    CCommandTarget& Target() const { return m_target; }
    // Places applet (bare, or in a component marker with component), one
    // undo step, and keeps it as the wizard's result.
    void InsertApplet(BuiltComponent applet, bool component);
    // The APPLET the wizard placed, or null.
    CElement* GetCreatedElement() const { return m_pCreated; }

    CRazoruAppletStart m_start;
    CRazoruAppletCreate m_create;
    CRazoruAppletSample m_sample;

private:
    CCommandTarget& m_target;
    CElement* m_pCreated = nullptr;
    // A page placed the wizard's result: the wizard ends.
    bool m_bDone = false;
};

// Tools > Applet Wizard.
void OnToolsAppletWizard(CCommandTarget& target);
