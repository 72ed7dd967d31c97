// The core half of a tabbed property sheet: a dialog whose pages are
// dialogs of their own. The sheet keeps the union of its pages' control
// values (control ids are unique across the pages), initialises every
// page, hands each control's commands to the page that owns it, and on OK
// exchanges every page before any page applies its values: a page whose
// exchange fails is selected and the sheet stays open. Cancel resets
// every page. Before another page is shown, and before OK, the page shown
// is asked whether it may be left. Its window (dialogs/PropertySheetWindow.h) shows one tab
// per page; tests drive it with the scripted runner like any dialog.
#pragma once

#include <memory>
#include <vector>

#include "platform/DialogCore.h"

class CPropertyPageCore : public CDialogCore {
public:
    // Every control of the page, buttons included.
    virtual std::vector<int> GetControlIds() const = 0;
    // The sheet's OK, after every page's exchange succeeded.
    virtual void OnOK() {}
    // The sheet's Cancel.
    virtual void OnReset() {}
    // The page is about to be left (another page chosen, or OK): false
    // keeps it shown.
    virtual bool OnKillActive() { return true; }
    // The page has become the one shown.
    virtual void OnSetActive() {}
};

class CPropertySheetCore : public CDialogCore {
public:
    CPropertySheetCore(int templateId, int firstPage) : m_nTemplateId(templateId), m_nActivePage(firstPage) {}

    int GetTemplateId() const override { return m_nTemplateId; }
    void AddPage(std::unique_ptr<CPropertyPageCore> page);
    size_t GetPageCount() const { return m_pages.size(); }
    CPropertyPageCore& GetPage(size_t index) const { return *m_pages[index]; }
    // The page shown (the window tells the core when the user picks a tab).
    int GetActivePage() const { return m_nActivePage; }
    void SetActivePage(int page) { m_nActivePage = page; }
    // The user picks page: the page shown is asked first (OnKillActive);
    // false when it stays, else page is shown (OnSetActive). The window
    // calls it from the tab's change; a press of SelectPageCommand(page)
    // does the same, so a test script can switch pages.
    bool ChangePage(int page);
    static constexpr int SelectPageCommand(int page) { return kSelectPageFirst - page; }

    void OnInitDialog() override;
    int OnCommand(int id) override;

protected:
    // Copies the sheet's values of a page's controls to the page, and back.
    void ToPage(CPropertyPageCore& page) const;
    void FromPage(const CPropertyPageCore& page);

private:
    // The commands that select page 0, 1, ...: below any control id.
    static constexpr int kSelectPageFirst = -100;
    // Asks the page shown whether it may be left.
    bool LeaveActivePage();
    // The page that lists control id, or -1.
    int PageOfControl(int id) const;

    int m_nTemplateId;
    int m_nActivePage;
    std::vector<std::unique_ptr<CPropertyPageCore>> m_pages;
};
