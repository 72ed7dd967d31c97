// The steps of opening a page as the window shows them: the program is
// busy from the first step until the open ends, whichever way it ends, and
// the status bar says which step runs (reading the file, laying out the
// page). The window implements IOpenProgress; without one nothing shows.
#pragma once

#include <string>

class IOpenProgress {
public:
    virtual ~IOpenProgress() = default;
    // Shows the busy cursor (calls may nest; each is ended once).
    virtual void BeginBusy() = 0;
    // Puts text in the status bar's message pane and draws it at once:
    // the program does not return to its event loop before the step ends.
    virtual void ShowStatus(const std::string& text) = 0;
    // Removes the busy cursor and puts the usual status text back.
    virtual void EndBusy() = 0;
};

// One open of one page file. The first step makes the program busy; the
// destructor ends that, so a failed or abandoned open restores the window
// as well as a finished one.
class CPageOpening {
public:
    CPageOpening(IOpenProgress* progress, const std::string& path);
    ~CPageOpening();
    CPageOpening(const CPageOpening&) = delete;
    CPageOpening& operator=(const CPageOpening&) = delete;

    // "Reading NAME...": the file is read and its page built.
    void Reading();
    // "Laying out NAME...": the page is laid out for its window.
    void LayingOut();

private:
    void Step(unsigned textId, const char* fallback);

    IOpenProgress* m_pProgress;
    std::string m_strName; // the file's name, without its folder
    bool m_bBusy = false;
};
