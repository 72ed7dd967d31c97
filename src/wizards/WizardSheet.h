// The core half of every wizard: a property sheet whose pages are shown one
// at a time and walked with Back, Next and Finish instead of tabs.
//
// - Each page sets the buttons it offers when it becomes active
//   (SetWizardButtons); a button not offered is greyed, and Finish takes
//   Next's place while it is offered.
// - Next and Back ask the page shown first (OnWizardNext, OnWizardBack):
//   0 goes to the neighbouring page of the list, -1 stays, any other answer
//   is the template id of the page to show, so pages can be skipped. The
//   page then is asked whether it may be left (OnKillActive: by default its
//   controls are read, and a failed read keeps it).
// - A page's set-up (OnInitDialog) runs the first time it is shown; later
//   visits keep what was entered. OnSetActive runs on every visit.
// - Finish asks the page shown (OnWizardFinish), which builds the result;
//   the sheet then ends with ID_WIZFINISH. Enter (IDOK) presses Finish when
//   it is offered, else Next. Cancel ends with IDCANCEL after every page
//   that was shown has heard OnReset.
// - The page list may be rebuilt while the sheet runs (RemoveAllPages,
//   AddPage); pages are owned by the sheet or by the caller.
//
// The sheet keeps the union of its pages' control values, as every
// property sheet does, so control ids must be unique across its pages.
// Tests drive a wizard with the scripted dialog runner: set values, press
// ID_WIZNEXT, ID_WIZBACK, ID_WIZFINISH or IDCANCEL; pressing a greyed
// button is reported as an error there. The window is
// wizards/gui/WizardSheetWindow.h.
#pragma once

#include <memory>
#include <set>
#include <vector>

#include "platform/PropertySheetCore.h"
#include "util/ControlIds.h"

// The buttons a page offers, any of them together (SetWizardButtons).
enum WizardButtons : unsigned { kWizardBack = 1, kWizardNext = 2, kWizardFinish = 4 };

class CWizardSheetCore;

class CWizardPageCore : public CPropertyPageCore {
public:
    // Next was pressed: 0 goes on to the next page of the list, -1 stays,
    // another answer is the template id of the page to show.
    virtual int OnWizardNext() { return 0; }
    // Back was pressed: as OnWizardNext, towards the previous page.
    virtual int OnWizardBack() { return 0; }
    // Finish was pressed: builds the result; false keeps the wizard open.
    // The base reads the page's controls and answers whether that worked.
    virtual bool OnWizardFinish() { return UpdateData(true); }
    // Leaving the page by Next or Back: the base reads its controls.
    bool OnKillActive() override { return UpdateData(true); }

    // The sheet that holds the page (null until it is added).
    CWizardSheetCore* GetSheet() const { return m_pSheet; }

protected:
    // The buttons this page offers, from now on (usually in OnSetActive).
    void SetWizardButtons(unsigned buttons);

private:
    friend class CWizardSheetCore;
    CWizardSheetCore* m_pSheet = nullptr;
};

class CWizardSheetCore : public CPropertySheetCore {
public:
    // templateId: the sheet's dialog id (its window); startPage: the index
    // of the page shown first.
    explicit CWizardSheetCore(int templateId, int startPage = 0);

    // Adds a page at the end of the list: one the sheet owns, or one the
    // caller keeps alive for the sheet's life (a member of the sheet).
    CWizardPageCore& AddPage(std::unique_ptr<CWizardPageCore> page);
    void AddPage(CWizardPageCore& page);
    // Takes a page out of the list (an owned page lives on until the sheet
    // goes, so a page may rebuild the list from its own handler).
    void RemovePage(CWizardPageCore& page);
    void RemoveAllPages();

    size_t GetPageCount() const { return m_list.size(); }
    CWizardPageCore& GetPage(size_t index) const { return *m_list[index]; }
    // The index of the page with templateId, or -1.
    int FindPage(int templateId) const;
    // The page shown, or null (none yet, or it was taken out of the list).
    CWizardPageCore* GetActivePage() const { return m_pActive; }
    // Its index in the list, or -1.
    int GetActiveIndex() const;
    // Shows the page at index: runs its set-up the first time, then
    // OnSetActive. The page shown before is not asked.
    void SetActivePage(size_t index);

    // The buttons the page shown offers.
    unsigned GetWizardButtons() const { return m_nButtons; }
    void SetWizardButtons(unsigned buttons);
    // Presses Back, Next or Finish once the command being handled is over
    // (a page's double click that moves on).
    void PostPressButton(unsigned button) { m_nPostedButton = button; }

    void OnInitDialog() override;
    int OnCommand(int id) override;

protected:
    // The presses of the three buttons; Finish answers ID_WIZFINISH when
    // the wizard ends, else 0.
    void PressNext();
    void PressBack();
    int PressFinish();

private:
    // Leaves the page shown for the page at target (-1: none) when the page
    // allows it.
    void MoveTo(int target);
    int PageOfControl(int id) const;
    int RunButton(unsigned button);

    std::vector<CWizardPageCore*> m_list;
    std::vector<std::unique_ptr<CWizardPageCore>> m_owned;
    std::set<const CWizardPageCore*> m_setUp;
    CWizardPageCore* m_pActive = nullptr;
    int m_nStartPage;
    unsigned m_nButtons = kWizardBack | kWizardNext;
    unsigned m_nPostedButton = 0;
};
