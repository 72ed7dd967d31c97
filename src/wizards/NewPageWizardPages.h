// The six pages of the New Page Wizard (wizards/NewPageWizard.h): title,
// colours and font; heading and background; frame style; theme (pages
// without frames) or the settings of each frame (framed pages); and the
// header information for the META rows. Each page keeps its values while
// the user moves Back and Next; the page builder reads them at Finish.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "util/ColorRef.h"
#include "wizards/WizardSheet.h"

class CRazoruWizSheet;

// The five page colours in their order on the pages.
struct PageColors {
    COLORREF background = RGB(255, 255, 255);
    COLORREF text = RGB(0, 0, 0);
    COLORREF link = RGB(0, 0, 255);
    COLORREF activeLink = RGB(255, 0, 0);
    COLORREF visitedLink = RGB(128, 0, 128);
};

// What the wizard sets up one frame of a framed page with.
struct SubFrameSetting {
    // 0 leave undefined, 1 use the page's settings, 2 the frame's own
    // colours, 3 read the frame's page from file.
    int kind = 1;
    std::string file;
    PageColors colors;
};

// The keywords step 5 offers for a title: the trimmed title, its prefixes
// and suffixes at blanks, then its words as typed, upper-cased and
// lower-cased, joined by ", "; then ", " and the author when there is one.
std::string TitleKeywords(const std::string& title, const std::string& author);

// A base giving each page its sheet.
class CRazoruWizPage : public CWizardPageCore {
protected:
    CRazoruWizSheet& Sheet() const;
};

// Step 1: title, colours and font.
class CRazoruWizPage1 : public CRazoruWizPage {
public:
    enum : int {
        IDD = 118,
        IDC_TITLE = 1622,
        IDC_BACKGROUND = 1623,
        IDC_TEXT = 1624,
        IDC_LINK = 1625,
        IDC_ACTIVE_LINK = 1626,
        IDC_VISITED_LINK = 1627,
        IDC_DEFAULT_FONT = 1620, // radio: 0 default font, 1 select font
        IDC_SELECT_FONT = 1621,
        IDC_SAMPLE = 1950,
        IDC_TIP = 1729,
    };
    int GetTemplateId() const override { return IDD; }
    std::vector<int> GetControlIds() const override;
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnSetActive() override;
    // The title's every change, the font radios, the sample button.
    int OnCommand(int id) override;

    std::string m_strTitle = "My Web Page";
    std::string m_strFace;
    std::string m_strSize;
    PageColors m_colors;
    int m_nCustomFont = 0;
    int m_bBold = 0;
    int m_bItalic = 0;
    int m_bShowAtStartup = 0;

    // The sample button's text: the face, three blanks and the size.
    std::string SampleText() const;

private:
    void UpdateButtons();
    void ChooseFont();
};

// Step 2: heading and background.
class CRazoruWizPage2 : public CRazoruWizPage {
public:
    enum : int {
        IDD = 119,
        IDC_HEADING_KIND = 1650, // radio: 0 plain text, 1 applet, 2 image
        IDC_HEADING_APPLET = 1651,
        IDC_HEADING_IMAGE_KIND = 1652,
        IDC_APPLETS = 1653,
        IDC_SETUP = 1654,
        IDC_BROWSE_HEADING = 1655,
        IDC_HEADING_TEXT = 1656,
        IDC_HEADING_IMAGE = 1739,
        IDC_BACKGROUND_ON = 1630,
        IDC_BACKGROUND_IMAGE = 1738,
        IDC_BROWSE_BACKGROUND = 1075,
        IDC_PREVIEW = 1628,
        IDC_TIP = 1730,
    };
    int GetTemplateId() const override { return IDD; }
    std::vector<int> GetControlIds() const override;
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnSetActive() override;
    int OnCommand(int id) override;

    // The heading kind's tag: H1, APPLET or IMG.
    int HeadingTag() const;

    int m_nHeadingKind = 0;
    std::string m_strHeadingText;
    std::string m_strHeadingImage;
    int m_nApplet = 0;
    // The applet the Setup dialog made: its CODE, NAME, WIDTH, HEIGHT
    // values and its parameters (name, value), empty while none was made.
    struct HeadingApplet {
        std::string code, name, width, height;
        std::vector<std::pair<std::string, std::string>> params;
    };
    std::optional<HeadingApplet> m_applet;
    int m_bBackground = 0;
    std::string m_strBackgroundImage;
    // The preview's colour and picture as the window shows them.
    COLORREF m_crPreview = RGB(255, 255, 255);

private:
    void ApplyKind();
    void RunSetup();
};

// Step 3: the frame style.
class CRazoruWizPage3 : public CRazoruWizPage {
public:
    enum : int { IDD = 120, IDC_STYLES = 1632, IDC_DESCRIPTION = 1633, IDC_PREVIEW = 1634 };
    int GetTemplateId() const override { return IDD; }
    std::vector<int> GetControlIds() const override { return {IDC_STYLES, IDC_DESCRIPTION, IDC_PREVIEW}; }
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnSetActive() override;
    int OnCommand(int id) override;
    // Style 0 goes on to the theme, others to the frames' settings.
    int OnWizardNext() override;

    int m_nStyle = 0;
    std::string m_strDescription;
};

// Step 4 of a page without frames: the theme.
class CRazoruWizPage4 : public CRazoruWizPage {
public:
    enum : int { IDD = 121, IDC_THEMES = 1659, IDC_PREVIEW = 1660 };
    int GetTemplateId() const override { return IDD; }
    std::vector<int> GetControlIds() const override { return {IDC_THEMES, IDC_PREVIEW}; }
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnSetActive() override;
    int OnCommand(int id) override;
    int OnWizardNext() override;

    // "Blank" then the theme file's names; empty without a theme file.
    std::vector<std::string> m_themes;
    int m_nTheme = -1;
    // The chosen theme's name; empty for "Blank" or no choice.
    std::string ChosenTheme() const;
};

// Step 4 of a framed page: the settings of each frame.
class CRazoruWizPage5 : public CRazoruWizPage {
public:
    enum : int {
        IDD = 122,
        IDC_FRAMES = 1680,
        IDC_KIND = 1687, // radio: 0 undefined, 1 current settings, 2 colours, 3 from file
        IDC_KIND_CURRENT = 1688,
        IDC_KIND_COLORS = 1689,
        IDC_KIND_FILE = 1690,
        IDC_FILE = 1682,
        IDC_BROWSE = 1683,
        IDC_COLORS_GROUP = 1686,
        IDC_BACKGROUND = 1691,
        IDC_TEXT = 1692,
        IDC_LINK = 1693,
        IDC_ACTIVE_LINK = 1694,
        IDC_VISITED_LINK = 1695,
        IDC_PICTURE = 1719,
    };
    int GetTemplateId() const override { return IDD; }
    std::vector<int> GetControlIds() const override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnSetActive() override;
    int OnCommand(int id) override;
    int OnWizardNext() override;
    int OnWizardBack() override;

    int m_nBuiltFor = -1;
    std::vector<std::string> m_names;
    std::vector<SubFrameSetting> m_settings;
    int m_nShown = 0;

private:
    // The shown record's values from and to the controls.
    void StoreShown();
    void ShowRecord();
    void ApplyKindRule(int kind);
    int m_nKind = 1;
    std::string m_strFile;
    PageColors m_colors;
};

// Step 5: the header information.
class CRazoruWizPage6 : public CRazoruWizPage {
public:
    enum : int {
        IDD = 123,
        IDC_DESCRIPTION = 1673,
        IDC_KEYWORDS = 1674,
        IDC_COMMENTS = 1675,
        IDC_AUTHOR = 1676,
    };
    int GetTemplateId() const override { return IDD; }
    std::vector<int> GetControlIds() const override
    {
        return {IDC_DESCRIPTION, IDC_KEYWORDS, IDC_COMMENTS, IDC_AUTHOR};
    }
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnSetActive() override;
    int OnWizardBack() override;
    // Reads the controls and builds the page.
    bool OnWizardFinish() override;

    std::string m_strAuthor;
    std::string m_strComments;
    std::string m_strDescription;
    std::string m_strKeywords;
    std::string m_strGeneratedFor;
};
