// The core half of dialogs: data exchange, the base answers to buttons,
// and the current dialog runner.
#include "platform/DialogCore.h"

#include <cstdio>
#include <cstdlib>

#include "platform/StringTable.h"
#include "util/StringIds.h"

// Like the other exchanges, does nothing once the pass has failed, so fields after the refused one
// keep their old values. Noting the id first lets a range check that follows find its control.
void CDataExchange::Text(int id, std::string& value)
{
    if (m_bFailed)
        return;
    Note(id);
    // A control without an entry gets an empty one here, so the field is saved as empty text.
    if (m_bSaveAndValidate)
        value = m_controls.text[id];
    else
        m_controls.text[id] = value;
}

void CDataExchange::Check(int id, int& value)
{
    if (m_bFailed)
        return;
    Note(id);
    // Only the exact text "1" counts as checked; a missing entry gives 0.
    if (m_bSaveAndValidate)
        value = m_controls.text[id] == "1" ? 1 : 0;
    else
        m_controls.text[id] = value ? "1" : "0";
}

void CDataExchange::Radio(int firstId, int& value)
{
    if (m_bFailed)
        return;
    Note(firstId);
    if (m_bSaveAndValidate) {
        const std::string& text = m_controls.text[firstId];
        // No text means the first button, index 0, whereas ListIndex reads the same state as -1,
        // no choice.
        value = text.empty() ? 0 : std::atoi(text.c_str());
    } else {
        m_controls.text[firstId] = std::to_string(value);
    }
}

// Does not note the id, so filling a list never changes which control a later range check would
// focus.
void CDataExchange::Items(int id, const std::vector<std::string>& items)
{
    if (!m_bSaveAndValidate)
        m_controls.items[id] = items;
}

void CDataExchange::ListIndex(int id, int& index)
{
    if (m_bFailed)
        return;
    Note(id);
    if (m_bSaveAndValidate) {
        const std::string& text = m_controls.text[id];
        index = text.empty() ? -1 : std::atoi(text.c_str());
    } else {
        m_controls.text[id] = std::to_string(index);
    }
}

void CDataExchange::Selections(int id, std::vector<int>& rows)
{
    if (m_bFailed)
        return;
    Note(id);
    if (m_bSaveAndValidate)
        rows = m_controls.selections[id];
    else
        m_controls.selections[id] = rows;
}

void CDataExchange::Fail(int id)
{
    // The first failure wins: a later call cannot move the focus to another control.
    if (m_bFailed)
        return;
    m_bFailed = true;
    m_nFailedControl = id;
}

namespace {

// Lets an empty text and a lone "-" through, which the caller turns into 0. "-12" passes; "1-2"
// fails at the second character, and "+5" at the first.
bool IsWholeNumber(const std::string& text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '-' && i == 0)
            continue;
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

} // namespace

void DDX_CheckedInt(CDataExchange& dx, int id, int& value, unsigned promptId)
{
    if (dx.Failed())
        return;
    dx.Note(id);
    if (!dx.m_bSaveAndValidate) {
        dx.m_controls.text[id] = std::to_string(value);
        return;
    }
    const std::string text = dx.m_controls.text[id].substr(0, 31);
    if (IsWholeNumber(text)) {
        value = text.empty() || text == "-" ? 0 : std::atoi(text.c_str());
        return;
    }
    std::string prompt = LoadStringOr(promptId, "");
    if (!prompt.empty() && prompt.back() != '.')
        prompt += '.';
    // The prompt is shown before the exchange is marked as failed, and value keeps its previous
    // number.
    GetPromptService().MessageBox(prompt, PromptButtons::OK);
    dx.Fail(id);
}

// Belongs directly after the exchange of the value it checks, because it blames LastControl().
// Both limits are allowed values.
void DDV_CheckedIntRange(CDataExchange& dx, long value, long minimum, long maximum, unsigned promptId)
{
    if (dx.Failed() || !dx.m_bSaveAndValidate || (value >= minimum && value <= maximum))
        return;
    std::string text;
    if (promptId == IDS_ENTER_INTEGER_RANGE) {
        text = LoadStringOr(promptId, "Please enter an integer between %1 and %2.");
        // Replaces the first occurrence of the mark and leaves a text without it alone. With
        // limits 1 and 99 the default text ends in "between 1 and 99."
        const auto put = [&text](const std::string& mark, long number) {
            const size_t at = text.find(mark);
            if (at != std::string::npos)
                text.replace(at, mark.size(), std::to_string(number));
        };
        put("%1", minimum);
        put("%2", maximum);
    } else {
        // A prompt string "Columns" with limits 1 and 20 becomes "Columns between 1 and 20."
        text = LoadStringOr(promptId, "") + " between " + std::to_string(minimum) + " and " +
               std::to_string(maximum) + ".";
    }
    GetPromptService().MessageBox(text, PromptButtons::OK, PromptIcon::Warning);
    dx.Fail(dx.LastControl());
}

int CDialogCore::OnCommand(int id)
{
    // A refused exchange answers 0, which keeps the dialog open for a correction.
    if (id == IDOK)
        return UpdateData(true) ? IDOK : 0;
    return id == IDCANCEL ? IDCANCEL : 0;
}

bool CDialogCore::UpdateData(bool save)
{
    // Each pass gets a new exchange object, so an earlier failure does not block the next attempt.
    // Fields saved before the failing one have already changed when this returns false.
    CDataExchange dx(m_controls, save);
    DoDataExchange(dx);
    // A failure noted with control id 0 leaves the focus request as it was.
    if (dx.Failed() && dx.FailedControl())
        m_controls.focus = dx.FailedControl();
    return !dx.Failed();
}

void CDialogCore::EnableControl(int id, bool enable)
{
    if (enable)
        m_controls.disabled.erase(id);
    else
        m_controls.disabled.insert(id);
}

int CDialogCore::DoModal()
{
    return GetDialogRunner().RunModal(*this);
}

namespace {

// Without a window system: the dialog is named on standard error and
// answers Cancel.
class CNoDialogRunner : public IDialogRunner {
public:
    int RunModal(CDialogCore& dialog) override
    {
        std::fprintf(stderr, "dialog %d not shown (no window system)\n", dialog.GetTemplateId());
        return IDCANCEL;
    }
};

// Holds the current runner and supplies the Cancel answer until SetDialogRunner replaces it.
ServiceSlot<IDialogRunner, CNoDialogRunner> g_runner;

} // namespace

IDialogRunner& GetDialogRunner()
{
    return g_runner.Get();
}

IDialogRunner* SetDialogRunner(IDialogRunner* runner)
{
    return g_runner.Set(runner);
}

// Works on name, not on the control's text, so when saving, the Text exchange that fills name must
// come first.
void DDV_FolderName(CDataExchange& dx, int id, std::string& name, size_t maxLength)
{
    if (dx.Failed())
        return;
    dx.Note(id);
    if (!dx.m_bSaveAndValidate) {
        dx.m_controls.limits[id] = maxLength;
        return;
    }
    const char* const blanks = " \t\r\n";
    // " my docs " has its first kept character at 1 and its last at 7, giving 7 - 1 + 1 = 7
    // characters. A name of blanks alone becomes empty before that sum is reached.
    const size_t first = name.find_first_not_of(blanks);
    name = first == std::string::npos ? std::string()
                                      : name.substr(first, name.find_last_not_of(blanks) - first + 1);
    unsigned refusal = 0;
    // Compared after trimming, so " .. " is refused as well. Only these two exact names are
    // reserved; "..." passes.
    if (name == "." || name == "..")
        refusal = IDS_FOLDER_NAME_RESERVED;
    else if (name.find_first_of("<>:/\\|*?") != std::string::npos)
        refusal = IDS_FOLDER_NAME_INVALID;
    if (!refusal)
        return;
    std::string text = LoadString(refusal);
    // The message quotes the trimmed name; a text without "%s" is shown unchanged.
    if (const size_t at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, name);
    GetPromptService().MessageBox(text, PromptButtons::OK, PromptIcon::Warning);
    dx.Fail(id);
}
