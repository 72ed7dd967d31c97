// The New Page Wizard (Tools > Web Page Wizard, and once at start-up when
// the user asks for it): five steps that describe a new page, then the
// page builder that opens a blank page, the theme sample page or a
// frameset template and fills in the title, the META rows, the colours and
// a centred heading. Nothing is written to disk: the new page opens
// modified and unsaved.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "wizards/NewPageWizardPages.h"

class CElement;
class CInputView;

// What the wizard takes from the program.
struct NewPageWizardSetup {
    // The page colours a new page has.
    PageColors colors;
    // The frame styles' template files by style number (0: none).
    std::vector<std::string> frameTemplates;
    // The theme sample page a themed page opens from.
    std::string themeSamplePage;
    // The standard text font, offered first by the font dialog.
    std::string standardFontName;
    int defaultFontSize = 3;
    // The CODEBASE of a heading applet: the program's Applet folder.
    std::string appletFolder;
    // The user's name, the Author offered on step 5.
    std::string userName;
};

class CRazoruWizSheet : public CWizardSheetCore {
public:
    enum : int { IDD = 117 };
    explicit CRazoruWizSheet(NewPageWizardSetup setup);

    const NewPageWizardSetup& Setup() const { return m_setup; }

    // Finish: builds the new page from the six pages' values. The new
    // page's view goes to m_pResultView (null when no page opened).
    void BuildPage();
    // Puts the heading block at the top of the BODY of the page view shows.
    void InsertHeading(CInputView& view);

    CRazoruWizPage1 m_page1;
    CRazoruWizPage2 m_page2;
    CRazoruWizPage3 m_page3;
    CRazoruWizPage4 m_page4;
    CRazoruWizPage5 m_page5;
    CRazoruWizPage6 m_page6;
    CInputView* m_pResultView = nullptr;

private:
    // The META rows and the comment of step 5 into view's HEAD.
    void AddHeadElements(CInputView& view);
    // The frames of a framed page set up from step 4's records.
    void SetUpFrames(CInputView& view);

    NewPageWizardSetup m_setup;
};

// Runs the wizard. showAtStartup: the "File"/"Wizard" value in, the state
// of "&Show this at startup" out (on Finish and on Cancel). Answers
// ID_WIZFINISH or IDCANCEL; the new page's view, if any, in result.
int RunNewPageWizard(const NewPageWizardSetup& setup, int& showAtStartup, CInputView** result = nullptr);
