// The tag auto-completion list's contents and choices.
#include "commands/AutoListPopup.h"

#include <algorithm>
#include <fstream>
#include <optional>

#include "commands/SourceEditor.h"
#include "text/SourceTextControl.h"
#include "util/AppHoldings.h"
#include "util/Utf8.h"
#include "util/Utf8Boundary.h"
#include "view/InputView.h"

namespace {

CAutoListPopup* g_pAutoList = nullptr;

// Separators of the index file's words and of the names typed in a tag.
bool IsSeparator(char c)
{
    switch (c) {
    case '\b':
    case '\t':
    case '\n':
    case '\r':
    case ' ':
    case ',':
    case ';':
    case '<':
    case '>':
        return true;
    default:
        return false;
    }
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && AsciiUpper(text.substr(0, prefix.size())) == AsciiUpper(prefix);
}

// The selection start of the control (the caret).
size_t CaretOf(const ISourceTextControl& control)
{
    size_t start = 0;
    size_t end = 0;
    control.GetSelection(start, end);
    return std::min({start, end, control.Text().size()});
}

// The start of the line that holds pos.
size_t LineStartOf(const ISourceTextControl& control, size_t pos)
{
    return std::min(control.PositionFromLine(control.LineFromPosition(pos)), pos);
}

} // namespace

bool CAutoListPopup::LoadKeywords(const std::string& path)
{
    m_keywords.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::optional<TagKeyword> current;
    bool tagFlag = false;
    std::string line;
    while (std::getline(in, line)) {
        size_t wordStart = 0;
        for (size_t i = 0; i <= line.size(); ++i) {
            // The line's end ends a pending word like a separator.
            const char c = i < line.size() ? line[i] : ' ';
            if (!IsSeparator(c))
                continue;
            const std::string word = line.substr(wordStart, i - wordStart);
            wordStart = i + 1;
            if (c == '>') {
                if (current && !word.empty()) {
                    current->attributes.push_back(word);
                    m_keywords.push_back(std::move(*current));
                    current.reset();
                }
                continue;
            }
            if (!word.empty()) {
                if (tagFlag) {
                    if (current)
                        m_keywords.push_back(std::move(*current));
                    current = TagKeyword{word, {}};
                    tagFlag = false;
                } else if (current) {
                    current->attributes.push_back(word);
                }
            }
            if (c == '<')
                tagFlag = true;
        }
    }
    // An entry left open at the end of the file is not kept.
    return !m_keywords.empty();
}

std::vector<std::string> CAutoListPopup::FillAttributeList(std::string_view text) const
{
    // The text must end inside a start tag.
    const size_t lt = text.rfind('<');
    if (lt == std::string_view::npos || text.find('>', lt) != std::string_view::npos || lt + 1 >= text.size() ||
        text[lt + 1] == '/')
        return {};
    // After an "=", a value being typed (odd quotes) or none yet shows no list.
    const size_t eq = text.rfind('=');
    if (eq != std::string_view::npos && eq > lt) {
        const std::string_view after = text.substr(eq + 1);
        if (std::count(after.begin(), after.end(), '"') % 2 != 0 ||
            std::count(after.begin(), after.end(), '\'') % 2 != 0 || std::all_of(after.begin(), after.end(), IsSeparator))
            return {};
    }
    size_t from = lt + 1;
    while (from < text.size() && IsSeparator(text[from]))
        ++from;
    size_t to = from;
    while (to < text.size() && !IsSeparator(text[to]))
        ++to;
    const std::string name = AsciiUpper(text.substr(from, to - from));
    if (name.empty())
        return {};
    for (const TagKeyword& keyword : m_keywords)
        if (AsciiUpper(keyword.name) == name)
            return keyword.attributes;
    return {};
}

void CAutoListPopup::ShowForCaret(CSourceEditor* source)
{
    m_pTarget = source;
    if (!source || !source->GetControl())
        return;
    if (AppHoldings() && !AppHoldings()->m_bAutoListParameter)
        return;
    ISourceTextControl& control = *source->GetControl();
    const std::string_view all = control.Text();
    const size_t caret = CaretOf(control);
    // From 200 characters before the caret's line up to the caret.
    size_t from = LineStartOf(control, caret);
    for (int i = 0; i < 200 && from > 0; ++i)
        from = Utf8PrevBoundary(all, from);
    m_items = caret > from ? FillAttributeList(all.substr(from, caret - from)) : std::vector<std::string>();
    if (m_items.empty())
        control.HideAutoList();
    else
        control.ShowAutoList(m_items);
}

bool CAutoListPopup::HandleKey(CSourceEditor* source, char32_t ch, int index)
{
    if (!source || !source->GetControl())
        return false;
    ISourceTextControl& control = *source->GetControl();
    const size_t caret = CaretOf(control);
    const size_t lineStart = LineStartOf(control, caret);
    const std::string_view lineText = control.Text().substr(lineStart, caret - lineStart);
    if (lineText.empty()) {
        index = control.GetAutoListSelection();
        if (index < 0) {
            control.HideAutoList();
            return false;
        }
    }
    // The word typed so far: the line's end after its last separator.
    size_t wordStart = lineText.size();
    while (wordStart > 0 && !IsSeparator(lineText[wordStart - 1]))
        --wordStart;
    const std::string_view word = lineText.substr(wordStart);

    int item = index;
    if (index == -1 && !word.empty()) {
        const auto found = std::find_if(m_items.begin(), m_items.end(),
                                        [&](const std::string& name) { return StartsWithNoCase(name, word); });
        if (found != m_items.end())
            item = static_cast<int>(found - m_items.begin());
    }
    const bool choose = ch == U'\r' || ch == U'\t';
    if (item < 0 || static_cast<size_t>(item) >= m_items.size()) {
        if (!choose)
            return false;
        // Enter or Tab with nothing matching go to the list itself.
        control.SelectAutoListItem(0);
        return true;
    }
    if (!choose) {
        control.SelectAutoListItem(item);
        return false;
    }
    // Names are written in lower case (the lower-case-tags option is
    // always on).
    const std::string name = AsciiLower(m_items[static_cast<size_t>(item)]);
    const size_t start = caret - word.size();
    control.Replace(start, caret, name);
    source->RecolorRange(start, start + name.size(), 100000, 100000);
    control.HideAutoList();
    if (CInputView* view = ViewOfContext(source->GetView()); view && view->WindowLink())
        view->WindowLink()->PostCommand(CSourceEditor::kLineColumnCommand);
    return true;
}

CAutoListPopup* CAutoListPopup::Get() { return g_pAutoList; }
void CAutoListPopup::Set(CAutoListPopup* popup) { g_pAutoList = popup; }
