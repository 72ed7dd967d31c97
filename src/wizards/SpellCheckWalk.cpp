#include "wizards/SpellCheckWalk.h"

#include <algorithm>
#include <cctype>

#include "commands/PageSearchShared.h"
#include "commands/ToolsCommands.h"
#include "model/Element.h"
#include "model/PageTree.h"
#include "model/TreeNode.h"
#include "model/UndoStep.h"
#include "platform/SpellService.h"
#include "view/CommandTarget.h"
#include "view/InputView.h"

namespace {

// The caret-stepping mode of the walk (as the page search steps).
constexpr int kStepMode = 2;

// The length of the blank at i (a space, tab, line end or no-break
// space), 0 when there is none.
size_t BlankAt(const std::string& text, size_t i)
{
    const char c = text[i];
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r')
        return 1;
    if (c == '\xC2' && i + 1 < text.size() && text[i + 1] == '\xA0')
        return 2;
    return 0;
}

// Characters that end a word without being part of it.
bool IsSeparator(char c)
{
    return c == ',' || c == ':' || c == ';' || c == '?';
}

// Quotes and brackets around a word are not part of it: the service is
// asked about the word alone and a change keeps them. A full stop stays
// (a change keeps it as well).
constexpr const char* kOpeners[] = {"\"", "'", "(", "[", "{", "\xE2\x80\x9C", "\xE2\x80\x98", "\xC2\xAB"};
constexpr const char* kClosers[] = {"\"",           "'",       ")", "]", "}", "!", "\xE2\x80\x9D",
                                    "\xE2\x80\x99", "\xC2\xBB"};

bool StripFront(const std::string& text, size_t& start, size_t end)
{
    for (const char* o : kOpeners) {
        const std::string_view s(o);
        if (end - start > s.size() && text.compare(start, s.size(), s) == 0) {
            start += s.size();
            return true;
        }
    }
    return false;
}

bool StripBack(const std::string& text, size_t start, size_t& end)
{
    for (const char* c : kClosers) {
        const std::string_view s(c);
        if (end - start > s.size() && text.compare(end - s.size(), s.size(), s) == 0) {
            end -= s.size();
            return true;
        }
    }
    return false;
}

// The next word of text from position: its start and length; position
// moves past it. False when only blanks and separators are left.
bool NextWord(const std::string& text, size_t& position, size_t& start, size_t& length)
{
    size_t i = position;
    while (i < text.size()) {
        if (const size_t blank = BlankAt(text, i))
            i += blank;
        else if (IsSeparator(text[i]))
            ++i;
        else
            break;
    }
    if (i >= text.size()) {
        position = text.size();
        return false;
    }
    size_t end = i;
    while (end < text.size() && BlankAt(text, end) == 0)
        ++end;
    position = end;
    size_t from = i;
    for (bool cut = true; cut;) {
        cut = false;
        while (end > from && IsSeparator(text[end - 1])) {
            --end;
            cut = true;
        }
        if (StripFront(text, from, end) || StripBack(text, from, end))
            cut = true;
    }
    start = from;
    length = end - from;
    return true;
}

// Whether word holds a letter (a character outside ASCII counts as one):
// a number or a lone sign has nothing to spell.
bool HasLetter(const std::string& word)
{
    return std::any_of(word.begin(), word.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u >= 0x80 || std::isalpha(u);
    });
}

bool EndsWithStop(const std::string& word)
{
    return !word.empty() && word.back() == '.';
}

std::string WithoutStop(const std::string& word)
{
    return EndsWithStop(word) ? word.substr(0, word.size() - 1) : word;
}

} // namespace

CSpellCheckWalk::CSpellCheckWalk(CCommandTarget& target, CSpellService& speller)
    : m_target(target), m_speller(speller)
{
}

void CSpellCheckWalk::AddIgnoredWords(const std::vector<std::string>& words)
{
    m_ignored.insert(words.begin(), words.end());
}

bool CSpellCheckWalk::Begin()
{
    CPageTree* tree = m_target.Tree();
    m_pLineStart = nullptr;
    if (!tree)
        return false;
    CInputView& view = m_target.View();
    // Finding the first selected element also drops empty text selections
    // (a caret is no selection).
    pagesearch::ForgetFirstSelected(view);
    CElement* first = tree->GetFirstSelected(&view, false);
    m_bSelectionOnly = first && SaveSelection();
    CTreeNode* from = nullptr;
    if (m_bSelectionOnly) {
        from = first->GetTreeNode();
    } else {
        CElement* body = m_target.BodyElement();
        from = body ? body->GetTreeNode() : nullptr;
    }
    if (!from)
        return false;
    CElement* start = from->GetElement();
    if (from->GetFirstChild()) {
        CTreeNode* stop = tree->FirstDescendantWithFlags(from, LAYOUT_LAID_OUT);
        start = stop ? stop->GetElement() : nullptr;
    }
    if (start && (!start->IsTextRun() || (m_bSelectionOnly && !InSelection(start))))
        start = NextTextRun(start);
    if (!start)
        return false;
    LoadLine(start);
    return FindNext();
}

bool CSpellCheckWalk::SaveSelection()
{
    m_selectedRuns.clear();
    m_selectedElements.clear();
    CPageTree* tree = m_target.Tree();
    CTreeNode* root = tree ? tree->ViewRootNode(&m_target.View()) : nullptr;
    for (CTreeNode* n = root; n; n = CPageTree::NextInOrder(n, root)) {
        const CElement* e = n->GetElement();
        if (!e || !e->IsSelected())
            continue;
        if (e->IsTextRun()) {
            // A run selected without a range is selected whole.
            auto [from, to] = e->Selection().OrderedOffsets();
            const int size = static_cast<int>(e->GetText().size());
            if (from < 0) {
                from = 0;
                to = size;
            }
            if (from == to)
                continue;
            m_selectedRuns[e] = {std::clamp(from, 0, size), std::clamp(to, 0, size)};
        } else {
            m_selectedElements.insert(e);
        }
    }
    return !m_selectedRuns.empty() || !m_selectedElements.empty();
}

bool CSpellCheckWalk::InSelection(const CElement* run) const
{
    if (m_selectedRuns.count(run))
        return true;
    for (const CTreeNode* n = run->GetTreeNode(); n; n = n->GetParent())
        if (m_selectedElements.count(n->GetElement()))
            return true;
    return false;
}

CElement* CSpellCheckWalk::NextTextRun(CElement* run) const
{
    CPageTree* tree = m_target.Tree();
    if (!tree || !run)
        return nullptr;
    CInputView& view = m_target.View();
    CElement* e = run;
    for (;;) {
        CElement* before = e;
        if (view.NextCaretElement(&e, kStepMode) != 0 || !e || e == before)
            return nullptr;
        // An element holding the one left is passed over; another one is
        // entered at its first laid-out descendant.
        if (e->GetTreeNode() && before->GetTreeNode() &&
            CPageTree::IsAncestorOf(e->GetTreeNode(), before->GetTreeNode()))
            continue;
        if (CTreeNode* node = e->GetTreeNode(); node && node->GetFirstChild())
            if (CTreeNode* stop = tree->FirstDescendantWithFlags(node, LAYOUT_LAID_OUT))
                e = stop->GetElement();
        if (!e->IsTextRun())
            continue;
        if (m_bSelectionOnly && !InSelection(e))
            return nullptr;
        return e;
    }
}

void CSpellCheckWalk::LoadLine(CElement* run)
{
    m_pLineStart = run;
    m_line.clear();
    if (run) {
        GatherTextLine(m_target, m_line, run);
        // The gathered runs are those that continue the start run's line.
        if (m_line.empty() || m_line.front() != run)
            m_line.insert(m_line.begin(), run);
    }
    m_lineText.clear();
    for (CElement* r : m_line)
        m_lineText += r->GetText();
    m_position = 0;
    ComputeCheckedSpan();
}

void CSpellCheckWalk::ComputeCheckedSpan()
{
    m_checkedFrom = 0;
    m_checkedTo = m_lineText.size();
    if (!m_bSelectionOnly)
        return;
    bool any = false;
    size_t offset = 0;
    for (CElement* r : m_line) {
        const size_t size = r->GetText().size();
        size_t from = 0, to = 0;
        bool selected = false;
        if (auto it = m_selectedRuns.find(r); it != m_selectedRuns.end()) {
            from = static_cast<size_t>(it->second.first);
            to = std::min(size, static_cast<size_t>(it->second.second));
            selected = true;
        } else if (InSelection(r)) {
            to = size;
            selected = true;
        }
        if (selected) {
            m_checkedFrom = any ? std::min(m_checkedFrom, offset + from) : offset + from;
            m_checkedTo = any ? std::max(m_checkedTo, offset + to) : offset + to;
            any = true;
        }
        offset += size;
    }
    if (!any)
        m_checkedFrom = m_checkedTo = 0;
}

void CSpellCheckWalk::NextLine()
{
    CElement* last = m_line.empty() ? m_pLineStart : m_line.back();
    CElement* next = NextTextRun(last);
    if (!next) {
        m_pLineStart = nullptr;
        m_line.clear();
        m_lineText.clear();
        return;
    }
    LoadLine(next);
}

bool CSpellCheckWalk::Rejected(const std::string& word)
{
    return !word.empty() && !m_ignored.count(WithoutStop(word)) && !m_speller.Check(word);
}

bool CSpellCheckWalk::FindNext()
{
    m_word.clear();
    while (m_pLineStart) {
        size_t start = 0, length = 0;
        while (m_position < m_checkedTo && NextWord(m_lineText, m_position, start, length)) {
            if (start + length <= m_checkedFrom || start >= m_checkedTo)
                continue;
            std::string word = m_lineText.substr(start, length);
            if (!HasLetter(word))
                continue;
            ++m_nWordsChecked;
            if (auto it = m_changeEverywhere.find(WithoutStop(word)); it != m_changeEverywhere.end()) {
                ReplaceInLine(start, length, it->second + (EndsWithStop(word) ? "." : ""));
                continue;
            }
            if (Rejected(word)) {
                m_wordStart = start;
                m_wordLength = length;
                m_word = std::move(word);
                MarkWord();
                return true;
            }
        }
        NextLine();
    }
    return false;
}

std::vector<std::string> CSpellCheckWalk::Suggestions() const
{
    return m_word.empty() ? std::vector<std::string>{} : m_speller.Suggest(m_word);
}

void CSpellCheckWalk::MarkWord()
{
    CPageTree* tree = m_target.Tree();
    if (!tree)
        return;
    CInputView& view = m_target.View();
    tree->ClearSelectionFlags(tree->ViewRootNode(&view), false);
    const size_t s = m_wordStart, e = m_wordStart + m_wordLength;
    CElement* lastMarked = nullptr;
    size_t offset = 0;
    for (CElement* run : m_line) {
        const size_t runStart = offset, runEnd = offset + run->GetText().size();
        offset = runEnd;
        if (runEnd <= s || runStart >= e)
            continue;
        pagesearch::SetRunSelection(run, static_cast<int>(std::max(s, runStart) - runStart),
                                    static_cast<int>(std::min(e, runEnd) - runStart));
        run->SetSelected(true);
        LocateSelectionPieces(run);
        lastMarked = run;
    }
    pagesearch::ForgetFirstSelected(view);
    if (lastMarked)
        ScrollToFoundText(m_target, lastMarked);
    m_target.InvalidateClientArea();
}

bool CSpellCheckWalk::Ignore()
{
    return FindNext();
}

bool CSpellCheckWalk::IgnoreAll(const std::string& word)
{
    // A full stop ending the sentence is no part of the word ignored.
    if (!WithoutStop(word).empty())
        m_ignored.insert(WithoutStop(word));
    return FindNext();
}

bool CSpellCheckWalk::Add(const std::string& word)
{
    // Nor of the word added to the user's list.
    if (const std::string bare = WithoutStop(word); !bare.empty()) {
        m_ignored.insert(bare);
        m_speller.AddCustomWord(bare);
    }
    return FindNext();
}

bool CSpellCheckWalk::Change(const std::string& replacement, bool everywhere)
{
    if (m_word.empty() || replacement == m_word)
        return FindNext();
    std::string text = replacement;
    if (EndsWithStop(m_word) && !EndsWithStop(text))
        text += '.';
    if (everywhere)
        m_changeEverywhere[WithoutStop(m_word)] = WithoutStop(text);
    ReplaceInLine(m_wordStart, m_wordLength, text);
    return FindNext();
}

void CSpellCheckWalk::ReplaceInLine(size_t start, size_t length, const std::string& text)
{
    CPageTree* tree = m_target.Tree();
    if (!tree)
        return;
    if (!m_bUndoRecorded) {
        // Every change of this check is one step: the step's journal
        // records each of them.
        m_target.RecordUndo(UNDO_ACTION_PAGE, nullptr);
        m_bUndoRecorded = true;
    }
    // The runs that keep a place in the line afterwards: the replacement
    // keeps the first run holding part of the range, and the last one when
    // text is left after the range; the runs between go.
    std::vector<CElement*> kept;
    size_t offset = 0;
    bool firstHeld = false;
    const size_t end = start + length;
    for (CElement* run : m_line) {
        const size_t begin = offset;
        offset += run->GetText().size();
        const bool holds = begin < end && offset > start;
        const bool covers = begin <= start && offset >= end && !firstHeld;
        if (!(holds || covers) || !firstHeld || offset > end)
            kept.push_back(run);
        firstHeld = firstHeld || holds || covers;
    }
    ReplaceTextSpan(m_target, m_line, static_cast<int>(start), static_cast<int>(length), text);
    m_bChanged = true;
    // The line goes on with the runs kept (it is not gathered again: the
    // page is not laid out anew before the next word).
    m_line = std::move(kept);
    if (m_line.empty()) {
        m_pLineStart = nullptr;
        m_lineText.clear();
        return;
    }
    m_pLineStart = m_line.front();
    m_lineText.clear();
    for (CElement* r : m_line)
        m_lineText += r->GetText();
    // The next word search goes on after the changed word's token (the
    // quotes or brackets around it included).
    const auto moved = [&](size_t at) { return at >= end ? at + text.size() - length : at; };
    m_checkedTo = std::min(moved(m_checkedTo), m_lineText.size());
    m_position = std::min(std::max(moved(m_position), start + text.size()), m_lineText.size());
}
