// The core half of a dialog: its fields, its data exchange with the
// controls and what its buttons do, with no window. A window (the
// dialogs' shared base in src/dialogs) shows the controls and mirrors
// their values; the scripted runner of tests (platform/ScriptedDialogs.h)
// sets values and presses buttons instead. Every dialog runs modally
// through the current dialog runner.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/Prompt.h"
#include "util/ServiceSlot.h"
#include "util/StringIds.h"

// The controls' values by control id, as the window shows them: an edit
// or combo box's text, a spin control's number, "0" or "1" for a check
// box, the chosen index for a radio group (under the group's first id) or
// a single-choice list ("-1": none); and the entries of a combo or list
// box, the chosen rows of a list that allows several, and the controls
// that are greyed.
struct DialogControls {
    std::map<int, std::string> text;
    std::map<int, std::vector<std::string>> items;
    std::map<int, std::vector<int>> selections;
    std::set<int> disabled;
    // The most characters an edit control takes, by control id (none: no
    // limit).
    std::map<int, size_t> limits;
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
    // A single-choice list's chosen row (-1: none).
    void ListIndex(int id, int& index);
    // The chosen rows of a list that allows several, in ascending order.
    void Selections(int id, std::vector<int>& rows);

    // Ends a saving exchange as failed: the dialog stays open with the
    // focus on the control id. Later exchanges of the same pass do nothing.
    void Fail(int id);
    bool Failed() const { return m_bFailed; }
    int FailedControl() const { return m_nFailedControl; }
    // The control exchanged last: a range check that fails focuses it.
    void Note(int id) { m_nLastControl = id; }
    int LastControl() const { return m_nLastControl; }

    DialogControls& m_controls;
    const bool m_bSaveAndValidate;

private:
    bool m_bFailed = false;
    int m_nFailedControl = 0;
    int m_nLastControl = 0;
};

// An edit field holding a whole number. Loading writes the number; saving
// accepts only decimal digits with an optional leading '-' (an empty text
// or a lone '-' gives 0). Anything else shows the prompt string promptId
// (with a '.' added when it has none) and fails the exchange.
void DDX_CheckedInt(CDataExchange& dx, int id, int& value, unsigned promptId);
// When saving and value lies outside minimum to maximum: with promptId
// IDS_ENTER_INTEGER_RANGE the standard "Please enter an integer between %1 and %2."
// prompt, otherwise the prompt string followed by " between %ld and %ld."
// is shown with a warning icon, and the exchange fails.
void DDV_CheckedIntRange(CDataExchange& dx, long value, long minimum, long maximum, unsigned promptId);
// A folder name typed into the edit control id. Loading limits the control
// to maxLength characters; saving trims the name at both ends and refuses
// "." and ".." and a name holding any of < > : / \ | * ? with a message
// box, failing the exchange. Any other name passes, the empty one too.
void DDV_FolderName(CDataExchange& dx, int id, std::string& name, size_t maxLength);

class CDialogCore {
public:
    virtual ~CDialogCore() = default;
    // The dialog's template id (193 Find, 196 Replace, ...): which window
    // shows it and which dialog a test script expects.
    virtual int GetTemplateId() const = 0;
    // After the controls exist: fills them (the base exchanges the fields).
    virtual void OnInitDialog() { UpdateData(false); }
    virtual void DoDataExchange(CDataExchange&) {}
    // A button or check box was pressed, or a list's choice or a spin
    // control's number changed: 0 lets the dialog go on, any other answer
    // ends it with that answer. The base reads the controls and ends with
    // IDOK for IDOK (unless the exchange failed), and ends with IDCANCEL
    // for IDCANCEL.
    virtual int OnCommand(int id);
    // Work that runs beside the dialog (a worker thread): while the dialog
    // shows, OnTimerTick runs TimerIntervalMs() milliseconds after the
    // initialisation and after each tick (asked again each time; 0: no
    // more ticks). An answer other than 0 ends the dialog with it, as a
    // pressed button's would.
    virtual int TimerIntervalMs() const { return 0; }
    virtual int OnTimerTick() { return 0; }
    // Exchanges the fields with m_controls (save: controls to fields).
    // False when a saving exchange failed (its control takes the focus).
    bool UpdateData(bool save);
    // Greys or ungreys a control (its value stays).
    void EnableControl(int id, bool enable);
    bool IsControlEnabled(int id) const { return m_controls.disabled.count(id) == 0; }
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

// Makes a runner current for the lifetime of this object.
using CDialogRunnerScope = ServiceScope<IDialogRunner, SetDialogRunner>;
