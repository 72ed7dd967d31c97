// The core half of dialogs: data exchange, the base answers to buttons,
// and the current dialog runner.
#include "platform/DialogCore.h"

#include <cstdio>
#include <cstdlib>

void CDataExchange::Text(int id, std::string& value)
{
    if (m_bSaveAndValidate)
        value = m_controls.text[id];
    else
        m_controls.text[id] = value;
}

void CDataExchange::Check(int id, int& value)
{
    if (m_bSaveAndValidate)
        value = m_controls.text[id] == "1" ? 1 : 0;
    else
        m_controls.text[id] = value ? "1" : "0";
}

void CDataExchange::Radio(int firstId, int& value)
{
    if (m_bSaveAndValidate) {
        const std::string& text = m_controls.text[firstId];
        value = text.empty() ? 0 : std::atoi(text.c_str());
    } else {
        m_controls.text[firstId] = std::to_string(value);
    }
}

void CDataExchange::Items(int id, const std::vector<std::string>& items)
{
    if (!m_bSaveAndValidate)
        m_controls.items[id] = items;
}

int CDialogCore::OnCommand(int id)
{
    if (id == IDOK) {
        UpdateData(true);
        return IDOK;
    }
    return id == IDCANCEL ? IDCANCEL : 0;
}

void CDialogCore::UpdateData(bool save)
{
    CDataExchange dx(m_controls, save);
    DoDataExchange(dx);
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

CNoDialogRunner g_noRunner;
IDialogRunner* g_pRunner = nullptr;

} // namespace

IDialogRunner& GetDialogRunner()
{
    return g_pRunner ? *g_pRunner : g_noRunner;
}

IDialogRunner* SetDialogRunner(IDialogRunner* runner)
{
    IDialogRunner* previous = g_pRunner;
    g_pRunner = runner;
    return previous;
}
