/*
 * Shows the word the walk waits on and turns the user's commands into the walk's answers. Each
 * answer moves the walk on and tells whether another word waits: if so the dialog shows it,
 * otherwise it closes.
 */
#include "wizards/SpellCheckDlg.h"

#include "wizards/SpellCheckWalk.h"

CSpellCheckDlg::CSpellCheckDlg(CSpellCheckWalk& walk) : m_walk(walk) {}

void CSpellCheckDlg::OnInitDialog()
{
    ShowWord();
}

void CSpellCheckDlg::ShowWord()
{
    m_strWord = m_walk.Word();
    m_suggestions = m_walk.Suggestions();
    m_nSuggestion = m_suggestions.empty() ? -1 : 0;
    UpdateData(false);
    m_controls.focus = IDC_SPELL_WORD;
}

void CSpellCheckDlg::DoDataExchange(CDataExchange& dx)
{
    dx.Text(IDC_SPELL_WORD, m_strWord);
    dx.Items(IDC_SPELL_SUGGESTIONS, m_suggestions);
    dx.ListIndex(IDC_SPELL_SUGGESTIONS, m_nSuggestion);
}

std::string CSpellCheckDlg::Replacement() const
{
    // With "teh" unedited and the suggestions "the" and "ten", index 1 gives "ten" and index -1
    // gives "the"; an edited box wins over both.
    if (m_strWord != m_walk.Word() || m_suggestions.empty())
        return m_strWord;
    const bool chosen = m_nSuggestion >= 0 && static_cast<size_t>(m_nSuggestion) < m_suggestions.size();
    return m_suggestions[chosen ? static_cast<size_t>(m_nSuggestion) : 0];
}

int CSpellCheckDlg::OnCommand(int id)
{
    if (id == IDCANCEL || id == IDOK)
        return IDCANCEL;
    // Brings in the box and the list choice first, since the answers below use them.
    UpdateData(true);
    bool waiting = true;
    switch (id) {
    case IDC_SPELL_IGNORE:
        waiting = m_walk.Ignore();
        break;
    case IDC_SPELL_IGNORE_ALL:
        waiting = m_walk.IgnoreAll(m_strWord);
        break;
    case IDC_SPELL_ADD:
        waiting = m_walk.Add(m_strWord);
        break;
    case IDC_SPELL_SUGGESTION_CHOSEN:
        // The chosen suggestion replaces the word at once.
        m_strWord = m_walk.Word();
        // With the box's text set back to the waiting word, Replacement passes over anything typed
        // and takes the suggestion.
        waiting = m_walk.Change(Replacement(), false);
        break;
    case IDC_SPELL_CHANGE:
    case IDC_SPELL_CHANGE_ALL:
        waiting = m_walk.Change(Replacement(), id == IDC_SPELL_CHANGE_ALL);
        break;
    default:
        return 0;
    }
    if (!waiting)
        return IDCANCEL;
    ShowWord();
    return 0;
}
