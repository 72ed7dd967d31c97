// The Spell Check dialog (401): the word the check waits on, the spell
// service's suggestions, and the answers. The dialog drives a walk that
// its caller began; it ends (always as Cancel) when the walk is over or
// the user cancels.
#pragma once

#include <string>
#include <vector>

#include "platform/DialogCore.h"

class CSpellCheckWalk;

class CSpellCheckDlg : public CDialogCore {
public:
    static constexpr int IDD = 401;
    enum Control : int {
        IDC_SPELL_WORD = 1210,
        IDC_SPELL_SUGGESTIONS = 1211,
        IDC_SPELL_IGNORE = 1212,
        IDC_SPELL_IGNORE_ALL = 1213,
        IDC_SPELL_ADD = 1214,
        IDC_SPELL_CHANGE = 1215,
        IDC_SPELL_CHANGE_ALL = 1216,
        // A double click on a suggestion (no control of its own).
        IDC_SPELL_SUGGESTION_CHOSEN = 1217,
    };

    // walk: begun, with a word waiting.
    explicit CSpellCheckDlg(CSpellCheckWalk& walk);
    int GetTemplateId() const override { return IDD; }
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    int OnCommand(int id) override;

    // The edit box: the waiting word, or what the user typed for it.
    std::string m_strWord;
    std::vector<std::string> m_suggestions;
    int m_nSuggestion = -1;

private:
    // Shows the walk's waiting word and its suggestions.
    void ShowWord();
    // What "&Change" puts in place of the word: the edit box's text, or,
    // while it still shows the word, the chosen (else the first)
    // suggestion.
    std::string Replacement() const;

    CSpellCheckWalk& m_walk;
};
