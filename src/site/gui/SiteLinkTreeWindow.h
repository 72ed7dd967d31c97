// The Site Link Structure window: a modeless dialog on the shared dialog
// base over CSiteLinkTreeDlg, with the site link tree below the address
// box and the buttons in a column on the right. "&Cancel" hides it; the
// worker's notices come back through CallAfter, and a timer polls the
// "Remote accessing" window while a crawl runs.
#pragma once

#include <wx/timer.h>

#include "dialogs/DialogWindow.h"
#include "site/SiteLinkTree.h"
#include "site/SiteLinkTreeDlg.h"

class CSiteLinkTreeCtrl;

// Holds the core so that it is made before, and goes after, the window
// base that refers to it.
struct SiteLinkTreeCoreHolder {
    explicit SiteLinkTreeCoreHolder(ISiteLinkTreeHost& host) : m_linkCore(host) {}
    CSiteLinkTreeDlg m_linkCore;
};

class CSiteLinkTreeWindow : private SiteLinkTreeCoreHolder, public CDialogWindow, public ISiteLinkTreeOwner {
public:
    CSiteLinkTreeWindow(wxWindow* parent, ISiteLinkTreeHost& host);
    ~CSiteLinkTreeWindow() override;

    // The first showing fills the window from the core; a later one (the
    // toolkit initialises a dialog at each showing) keeps what it shows.
    void InitDialog() override;

    CSiteLinkTreeDlg& Core() { return m_linkCore; }
    CSiteLinkTreeCtrl* Tree() const { return m_pTree; }

    // A right press in the tree: "Expand" when the selected item has
    // children, then "Open".
    void OnTreeRightDown(int x, int y, unsigned flags) override;
    void OnTreeLeafDoubleClick(int x, int y) override;

private:
    // The window can be resized: the tree and the address box follow.
    void LetTheTreeGrow();
    // Runs a core step and shows what it changed; the poll timer follows
    // the crawl.
    void AfterCore();
    void OnPollTimer(wxTimerEvent& event);

    CSiteLinkTreeCtrl* m_pTree = nullptr;
    wxTimer m_pollTimer;
    bool m_bInitialised = false;
};
