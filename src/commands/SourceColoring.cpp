// The source editor's colouring: the lexer over an edited stretch
// (RecolorRange), the colour of a character being typed (ColorTypedChar)
// and the colours of tag and attribute names.
#include <algorithm>
#include <string>

#include "commands/SourceEditor.h"
#include "commands/SourceLexer.h"
#include "model/TagTable.h"
#include "text/Source.h"
#include "text/SourceTextControl.h"
#include "util/Utf8.h"

namespace {

// The run's tag tables, or tables of our own when there is no run.
const CTagTables& NameTables()
{
    if (const CTagTables* tables = AppTagTables())
        return *tables;
    static const CTagTables tables;
    return tables;
}

} // namespace

int CSourceEditor::TagNameColor(std::string_view name)
{
    name = AsciiTrim(name);
    if (!name.empty() && NameTables().FindTagByAnyCaseName(name))
        return CSource::NormalColor();
    return SOURCE_COLOR_UNKNOWN;
}

int CSourceEditor::AttributeNameColor(std::string_view name)
{
    name = AsciiTrim(name);
    if (!name.empty() && NameTables().FindAttributeCodeAnyCase(name) != 0)
        return CSource::AttributeColor();
    return SOURCE_COLOR_UNKNOWN;
}

void CSourceEditor::RecolorRange(size_t start, size_t /*end*/, int limitBefore, int limitAfter)
{
    if (!m_pControl)
        return;
    ISourceTextControl& control = *m_pControl;
    const int firstLine = control.GetFirstVisibleLine();
    control.SetRedraw(false);
    const std::string_view text = control.Text();
    start = std::min(start, text.size());

    // The scan starts at the last tag delimiter before the edit; segments
    // begin one byte after the segment start (-1: at the text's start).
    long segmentStart = -1;
    if (start > 1) {
        const size_t last = text.substr(0, start - 1).find_last_of("<>");
        if (last != std::string_view::npos)
            segmentStart = static_cast<long>(last);
    }
    size_t scanPos = segmentStart < 0 ? 0 : static_cast<size_t>(segmentStart);
    // Inside a script block the scan starts at its start tag, whose ">"
    // greys the content before the content is lexed again.
    for (const char* keyword : {"SCRIPT", "NOSCRIPT"}) {
        size_t blockStart = 0;
        size_t blockEnd = 0;
        if (FindEnclosingTagBlock(text, scanPos, keyword, blockStart, blockEnd) && blockStart < scanPos)
            scanPos = blockStart;
    }

    CColourPaint paint(control, scanPos, text.size());
    CSourceLexer lexer(text, paint);
    m_nLastRecolorTokens = lexer.Run(scanPos, segmentStart, limitBefore, limitAfter);
    paint.Apply();

    control.SetRedraw(true);
    control.TakeFocus();
    if (control.GetFirstVisibleLine() != firstLine)
        control.SetFirstVisibleLine(firstLine);
}

void CSourceEditor::ColorTypedChar(size_t pos, char32_t ch, bool afterCaret, bool setDefault, long from)
{
    m_nTypedCharColor = -1;
    if (!m_pControl)
        return;
    ISourceTextControl& control = *m_pControl;
    const std::string_view text = control.Text();
    pos = std::min(pos, text.size());
    const std::string_view before = text.substr(0, pos);
    const std::string typed = ToUtf8(ch);

    int colour = CSource::NormalColor();
    std::string word = typed;
    switch (ch) {
    case U' ':
        word.clear();
        break;
    case U'/':
        colour = IsInComment(before)                         ? CSource::CommentColor()
                 : (!before.empty() && before.back() == '<') ? CSource::TagColor()
                                                             : CSource::NormalColor();
        break;
    case U'<':
        colour = IsInComment(before) ? CSource::CommentColor() : CSource::TagColor();
        break;
    case U'=':
        colour = IsInComment(before)          ? CSource::CommentColor()
                 : IsInAttributeValue(before) ? static_cast<int>(SOURCE_COLOR_VALUE)
                 : IsInTag(before)            ? static_cast<int>(SOURCE_COLOR_EQUALS)
                                              : CSource::NormalColor();
        break;
    case U'>':
        if (before.size() < 4 || before.ends_with("--"))
            colour = CSource::TagColor();
        else
            colour = IsInComment(before) ? CSource::CommentColor() : CSource::TagColor();
        break;
    default: {
        if (IsInComment(before)) {
            colour = CSource::CommentColor();
            break;
        }
        if (IsInAttributeValue(before)) {
            colour = SOURCE_COLOR_VALUE;
            break;
        }
        // The name being typed lies after the last tag delimiter.
        const size_t delimiter = before.find_last_of("<>");
        std::string with(delimiter == std::string_view::npos ? std::string_view() : before.substr(delimiter));
        with += typed;
        std::string_view name;
        if (GetTagNameBeforeCaret(with, name)) {
            word.assign(name);
            colour = TagNameColor(name);
        } else if (GetAttributeNameBeforeCaret(with, name)) {
            word.assign(name);
            colour = AttributeNameColor(name);
        }
        break;
    }
    }
    if (word.empty())
        return;

    // The word ends with the typed character; the bytes of it already in
    // the text take the colour, and with setDefault the typed one too.
    size_t n = word.size();
    if (from > 0 && pos > static_cast<size_t>(from))
        n = std::max(n, pos - static_cast<size_t>(from) - 1 + typed.size());
    if (word == "!--") {
        colour = CSource::CommentColor();
        n -= 1;
    }
    const size_t existing = std::min(n > typed.size() ? n - typed.size() : 0, pos);
    const size_t end = afterCaret ? std::min(pos + typed.size(), text.size()) : pos;
    if (pos - existing < end) {
        CColourPaint paint(control, pos - existing, text.size());
        paint.Fill(pos - existing, end, colour);
        paint.Apply();
    }
    if (setDefault)
        m_nTypedCharColor = colour;
}
