// The core half of a dialog: its fields, its data exchange with the
// controls and what its buttons do, with no window. A window (the
// dialogs' shared base in src/dialogs) shows the controls and mirrors
// their values; the scripted runner of tests (platform/ScriptedDialogs.h)
// sets values and presses buttons instead. Every dialog runs modally
// through the current dialog runner.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/Prompt.h"

// The controls' values by control id, as the window shows them: an edit
// or combo box's text, "0" or "1" for a check box, the chosen index for a
// radio group (under the group's first id); and the entries of a combo
// or list box.
struct DialogControls {
    std::map<int, std::string> text;
    std::map<int, std::vector<std::string>> items;
    // A control the dialog wants focused and its text selected (0: none).
    int focus = 0;
};

// Moves values between a dialog's fields and its controls: to the fields
// when saving (m_bSaveAndValidate), to the controls otherwise.
class CDataExchange {
public:
    CDataExchange(DialogControls& controls, bool save) : m_controls(controls), m_bSaveAndValidate(save) {}
    void Text(int id, std::string& value);
    void Check(int id, int& value);
    void Radio(int firstId, int& value);
    // A combo or list box's entries (only ever given to the controls).
    void Items(int id, const std::vector<std::string>& items);

    DialogControls& m_controls;
    const bool m_bSaveAndValidate;
};

class CDialogCore {
public:
    virtual ~CDialogCore() = default;
    // The dialog's template id (193 Find, 196 Replace, ...): which window
    // shows it and which dialog a test script expects.
    virtual int GetTemplateId() const = 0;
    // After the controls exist: fills them (the base exchanges the fields).
    virtual void OnInitDialog() { UpdateData(false); }
    virtual void DoDataExchange(CDataExchange&) {}
    // A button or check box was pressed: 0 lets the dialog go on, any
    // other answer ends it with that answer. The base reads the controls
    // and ends with IDOK for IDOK, and ends with IDCANCEL for IDCANCEL.
    virtual int OnCommand(int id);
    // Exchanges the fields with m_controls (save: controls to fields).
    void UpdateData(bool save);
    // Runs the dialog modally through the current runner; its answer.
    int DoModal();

    DialogControls m_controls;
};

// What runs dialogs: the window system's, or a test's script.
class IDialogRunner {
public:
    virtual ~IDialogRunner() = default;
    virtual int RunModal(CDialogCore& dialog) = 0;
};

// The current runner. Until one is set, a dialog is not shown and answers
// IDCANCEL (a message on standard error names it).
IDialogRunner& GetDialogRunner();
// Makes runner current (null restores the default); returns the previous.
IDialogRunner* SetDialogRunner(IDialogRunner* runner);

class CDialogRunnerScope {
public:
    explicit CDialogRunnerScope(IDialogRunner& runner) : m_previous(SetDialogRunner(&runner)) {}
    ~CDialogRunnerScope() { SetDialogRunner(m_previous); }
    CDialogRunnerScope(const CDialogRunnerScope&) = delete;
    CDialogRunnerScope& operator=(const CDialogRunnerScope&) = delete;

private:
    IDialogRunner* m_previous;
};
