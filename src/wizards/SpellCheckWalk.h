// The spell check's walk over a page: the text runs are taken one visual
// line at a time (the line's runs joined into one text, so that a word
// split over several runs is one word), the line is cut into words at
// blanks, and each word goes to the spell service. A word the service
// rejects is selected in the page and waits for the user's answer:
// ignore it, ignore it everywhere, add it to the user's word list, or
// change it (once, or at every later place of this check).
#pragma once

#include <map>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

class CCommandTarget;
class CElement;
class CSpellService;

class CSpellCheckWalk {
public:
    CSpellCheckWalk(CCommandTarget& target, CSpellService& speller);

    // Finds where the check starts. With a selection in the page, at its
    // first selected element, and only the selection is checked; otherwise
    // at the page's first laid-out element. Then searches the first word to
    // show: false when there is none (the check is over).
    bool Begin();
    // The words of the user's list ("Custom.dic") pass, as ignored words.
    void AddIgnoredWords(const std::vector<std::string>& words);

    // The word waiting for the user's answer.
    const std::string& Word() const { return m_word; }
    // The spell service's suggestions for it, best first.
    std::vector<std::string> Suggestions() const;

    // The answers. Each goes on to the next word to show: true when one
    // waits, false when the check is over.
    bool Ignore();
    // word (the edit box's text) passes for the rest of this check.
    bool IgnoreAll(const std::string& word);
    // word passes now and in later checks (the user's list); a word the
    // list refuses is still ignored for this check.
    bool Add(const std::string& word);
    // The waiting word becomes replacement (a full stop it ended with is
    // kept). everywhere: every later place of the word in this check
    // changes too, without asking. A replacement equal to the word changes
    // nothing.
    bool Change(const std::string& replacement, bool everywhere);

    // True once a word of the page was changed.
    bool Changed() const { return m_bChanged; }
    // True when the check covers only the selection it found.
    bool SelectionOnly() const { return m_bSelectionOnly; }
    bool Ended() const { return m_pLineStart == nullptr; }

    // How many words the walk has looked at (the bench reports it).
    long WordsChecked() const { return m_nWordsChecked; }

private:
    // Reads the selection the page has now: false when it has none.
    bool SaveSelection();
    // The line of runs starting at run, and its joined text.
    void LoadLine(CElement* run);
    // The first text run after run in caret order (entering elements at
    // their first laid-out descendant); null at the end of the page or, in
    // a selection-only check, at a run outside the selection.
    CElement* NextTextRun(CElement* run) const;
    // A run of the selection (selected itself, or inside a selected element).
    bool InSelection(const CElement* run) const;
    // The part of the line text a selection-only check covers, in the
    // current line's offsets; [0, size) otherwise.
    void ComputeCheckedSpan();
    // Searches from the current position for the next word to show; marks
    // it in the page. False at the end of the check.
    bool FindNext();
    // Moves past the line: the next line's first run, or the end.
    void NextLine();
    // Replaces [start, start + length) of the line text with text, in the
    // page, as one undo step with every other change of this check.
    void ReplaceInLine(size_t start, size_t length, const std::string& text);
    // Selects the waiting word in the page and scrolls to it.
    void MarkWord();
    bool Rejected(const std::string& word);

    CCommandTarget& m_target;
    CSpellService& m_speller;

    // The line being checked: its runs in order, their joined text, where
    // the next word search starts and the waiting word.
    CElement* m_pLineStart = nullptr;
    std::vector<CElement*> m_line;
    std::string m_lineText;
    size_t m_position = 0;
    size_t m_wordStart = 0;
    size_t m_wordLength = 0;
    std::string m_word;
    // In a selection-only check, what of the line is selected.
    size_t m_checkedFrom = 0;
    size_t m_checkedTo = 0;

    std::unordered_set<std::string> m_ignored;
    std::map<std::string, std::string> m_changeEverywhere;

    bool m_bSelectionOnly = false;
    // The selection as the check found it: selected runs with their
    // selected byte ranges, and selected elements whose runs count whole.
    std::map<const CElement*, std::pair<int, int>> m_selectedRuns;
    std::set<const CElement*> m_selectedElements;

    bool m_bChanged = false;
    bool m_bUndoRecorded = false;
    long m_nWordsChecked = 0;
};
