// Text runs of CElement: caret columns and text offsets, typed characters,
// tab expansion, the line tables that layout fills, and subtree copies.
//
// A column counts bytes along a line as the view shows it: in a
// preformatted run a tab takes 4 columns; in a wrapped run the white space
// that starts a following line is not part of any line. Offsets count
// bytes of the text and always stand on character boundaries.
#include <algorithm>
#include <unordered_set>

#include "model/Element.h"
#include "model/RazoruDoc.h"
#include "model/RunLines.h"
#include "model/TreeNode.h"
#include "util/Utf8Boundary.h"

namespace {

constexpr int kTabColumns = 4;

bool IsWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsLineBreak(char c)
{
    return c == '\r' || c == '\n';
}

// A typed character that counts as a space for the balancing rules.
bool IsSpaceChar(char32_t c)
{
    return c == U' ' || c == kNoBreakSpaceCode;
}

// Where a caret column falls on its line.
struct ColumnPosition {
    size_t offset = 0;
    bool inTab = false; // the column lies on a tab (preformatted runs)
    int intoTab = 0;    // columns from the tab's start
};

} // namespace

// --- Line starts and widths ------------------------------------------------

namespace {

// Where line `line` begins, from pos just past the line before it:
// wrapped runs skip the white space that follows each earlier line;
// preformatted runs skip the line-break characters in front of each line.
size_t SkipLineLead(const std::string& t, size_t pos, int line, bool preformatted)
{
    if (preformatted) {
        while (pos < t.size() && IsLineBreak(t[pos]))
            ++pos;
    } else if (line > 0) {
        while (pos < t.size() && IsWhiteSpace(t[pos]))
            ++pos;
    }
    return pos;
}

// Where a line that starts at start and is recorded length bytes long ends.
int EndOfLineFrom(const std::string& t, int start, int length)
{
    const size_t end = static_cast<size_t>(start) + static_cast<size_t>(std::max(0, length));
    return static_cast<int>(Utf8FloorBoundary(t, std::min(end, t.size())));
}

} // namespace

// The offset at which recorded line `line` starts.
int CElement::LineStart(int line) const
{
    const std::string& t = m_strText;
    size_t pos = 0;
    for (int i = 0; i <= line && i < static_cast<int>(Marks()->lineLengths.size()); ++i) {
        pos = SkipLineLead(t, pos, i, IsPreformatted());
        if (i == line)
            break;
        pos = std::min(t.size(), pos + static_cast<size_t>(std::max(0, Marks()->lineLengths[i])));
    }
    return static_cast<int>(Utf8FloorBoundary(t, pos));
}

int CElement::LineEnd(int line) const
{
    return EndOfLineFrom(m_strText, LineStart(line), Marks()->lineLengths[line]);
}

// One pass over the lines, each start found from the one before, so that a
// run of many lines costs no more than its length.
int FindRunLine(const CElement& run, int offset, int* start, int* end)
{
    const std::string& t = run.GetText();
    const auto& lengths = run.GetLineLengths();
    const bool preformatted = run.Format().preformatted;
    const int count = static_cast<int>(lengths.size());
    int s = 0;
    int e = static_cast<int>(t.size());
    int line = 0;
    size_t pos = 0;
    for (int i = 0; i < count; ++i) {
        pos = SkipLineLead(t, pos, i, preformatted);
        s = static_cast<int>(Utf8FloorBoundary(t, pos));
        e = EndOfLineFrom(t, s, lengths[i]);
        line = i;
        if (e >= offset)
            break;
        pos = std::min(t.size(), pos + static_cast<size_t>(std::max(0, lengths[i])));
    }
    if (start)
        *start = count > 0 ? s : 0;
    if (end)
        *end = e;
    return line;
}

// The columns that text[start, end) takes on its line.
int CElement::ColumnsOf(int start, int end) const
{
    int columns = end - start;
    if (IsPreformatted())
        for (int i = start; i < end; ++i)
            if (m_strText[i] == '\t')
                columns += kTabColumns - 1;
    return std::max(0, columns);
}

// --- Columns and offsets -----------------------------------------------------

namespace {

// The position of column on the line [start, end) of text.
ColumnPosition LocateColumn(const std::string& text, int start, int end, int column, bool preformatted)
{
    ColumnPosition pos;
    if (!preformatted) {
        pos.offset = Utf8FloorBoundary(text, std::min(text.size(), static_cast<size_t>(start + column)));
        return pos;
    }
    int columns = 0;
    size_t i = start;
    while (i < static_cast<size_t>(end)) {
        if (text[i] == '\t' && column >= columns && column < columns + kTabColumns) {
            pos.offset = i;
            pos.inTab = true;
            pos.intoTab = column - columns;
            return pos;
        }
        size_t length = Utf8CharLengthAt(text, i);
        int width = text[i] == '\t' ? kTabColumns : static_cast<int>(length);
        if (columns + width > column) {
            pos.offset = i;
            return pos;
        }
        columns += width;
        i += length;
    }
    // A column past the line's end stands at its end (the line break that
    // follows belongs to no column).
    pos.offset = static_cast<size_t>(end);
    return pos;
}

} // namespace

int CElement::ColumnToOffset(int column, bool store)
{
    const int col = column == -1 ? Cold()->caretColumn : column;
    if (Marks()->lineLengths.empty()) {
        Cold()->caretOffset = Cold()->caretColumn;
        return col;
    }
    const int line = std::clamp(Cold()->caretLine, 0, static_cast<int>(Marks()->lineLengths.size()) - 1);
    ColumnPosition pos =
        LocateColumn(m_strText, LineStart(line), LineEnd(line), std::max(0, col), IsPreformatted());
    const int offset = static_cast<int>(pos.offset);
    if (store)
        Cold()->caretOffset = offset;
    return offset;
}

int CElement::PrevCharOffset(int offset, bool store)
{
    int off = offset == -1 ? Cold()->caretOffset : offset;
    if (Marks()->lineLengths.empty())
        return off;
    off = static_cast<int>(Utf8FloorBoundary(m_strText, static_cast<size_t>(std::max(0, off))));
    int start = 0;
    int end = 0;
    const int line = FindRunLine(*this, off, &start, &end);
    // Past every line: the end of the last one.
    const int column = off <= start ? 0 : ColumnsOf(start, std::min(off, end));
    if (store) {
        Cold()->caretColumn = column;
        Cold()->caretLine = line;
    }
    return column;
}

int CElement::AdjustOffsetAtLineBreak(int offset) const
{
    if (!IsPreformatted())
        return -1;
    const std::string& t = m_strText;
    const int n = offset == -1 ? Cold()->caretOffset : offset;
    const int len = static_cast<int>(t.size());
    if (n < 0 || n >= len)
        return -1;
    auto at = [&](int i) { return (i >= 0 && i < len) ? t[i] : '\0'; };
    if (n + 1 < len && at(n) == '\r' && at(n + 1) == '\n') {
        if (n == 1 && at(0) == ' ')
            return 0;
        if (n >= 2 && n + 2 < len && at(n - 1) == ' ' && at(n - 2) == '\n')
            return n - 1;
    }
    if (n + 1 < len && at(n) == ' ' && at(n + 1) == '\r' && (n == 0 || at(n - 1) == '\n'))
        return n;
    if (n == len - 1 && n > 0 && at(n) == ' ' && at(n - 1) == '\n')
        return n;
    if (len > 0 && n > 3 && at(n - 1) == ' ' && at(n - 2) == '\n')
        return 0;
    return -1;
}

// --- Typed characters --------------------------------------------------------

bool CElement::ExpandTabAt(size_t offset)
{
    NoteChange();
    if (offset >= m_strText.size() || m_strText[offset] != '\t')
        return false;
    m_strText.replace(offset, 1, std::string(kTabColumns, ' '));
    return true;
}

// After a character of `length` bytes was inserted at offset, keeps runs of
// spaces alive in HTML: a lone no-break space next to the typed character
// becomes a space, and a run of spaces becomes space, no-break space,
// space, ... Returns the offset just past the typed character.
size_t CElement::BalanceSpacesAfterInsert(size_t offset, size_t length)
{
    NoteChange();
    std::string& t = m_strText;
    const char32_t typed = Utf8CodePointAt(t, offset);
    if (!IsSpaceChar(typed)) {
        // A no-break space just after the typed character, not followed by
        // a space, is not needed.
        const size_t after = offset + length;
        if (Utf8CodePointAt(t, after) == kNoBreakSpaceCode &&
            Utf8CodePointAt(t, after + kNoBreakSpace.size()) != U' ')
            t.replace(after, kNoBreakSpace.size(), " ");
        // Nor is one just before it that follows a non-space.
        if (offset > kNoBreakSpace.size()) {
            const size_t nb = offset - kNoBreakSpace.size();
            if (t.compare(nb, kNoBreakSpace.size(), kNoBreakSpace) == 0 &&
                !IsSpaceChar(Utf8CodePointAt(t, Utf8PrevBoundary(t, nb)))) {
                t.replace(nb, kNoBreakSpace.size(), " ");
                offset -= kNoBreakSpace.size() - 1;
            }
        }
        return offset + length;
    }
    // The whole run of spaces and no-break spaces around the typed one.
    size_t first = offset;
    while (first > 0 && IsSpaceChar(Utf8CodePointAt(t, Utf8PrevBoundary(t, first))))
        first = Utf8PrevBoundary(t, first);
    int count = 0;
    int typedIndex = 0;
    bool hasSpace = false;
    size_t last = first;
    while (last < t.size() && IsSpaceChar(Utf8CodePointAt(t, last))) {
        if (last == offset)
            typedIndex = count;
        hasSpace = hasSpace || t[last] == ' ';
        last += Utf8CharLengthAt(t, last);
        ++count;
    }
    if (count < 2 || !hasSpace)
        return offset + length;
    std::string run;
    size_t typedEnd = first;
    for (int i = 0; i < count; ++i) {
        run += (i % 2 == 0) ? std::string(" ") : std::string(kNoBreakSpace);
        if (i == typedIndex)
            typedEnd = first + run.size();
    }
    t.replace(first, last - first, run);
    return typedEnd;
}

// The character a delete at offset should remove in a wrapped run, moved by
// one so that the spaces left still show as many blanks as they should.
size_t CElement::BalanceSpacesBeforeDelete(size_t n) const
{
    const std::string& t = m_strText;
    const char32_t c = Utf8CodePointAt(t, n);
    if (n == 0)
        return n;
    const size_t prevAt = Utf8PrevBoundary(t, n);
    const char32_t prev = Utf8CodePointAt(t, prevAt);
    const size_t nextAt = n + Utf8CharLengthAt(t, n);
    if (c == kNoBreakSpaceCode && prev == U' ') {
        if (Utf8CodePointAt(t, nextAt) == U' ')
            return prevAt;
    } else if (c == U' ' && prev != U' ') {
        if (prev == kNoBreakSpaceCode) {
            bool leftIsSpace = prevAt > 0 && Utf8CodePointAt(t, Utf8PrevBoundary(t, prevAt)) == U' ';
            if (!leftIsSpace)
                return prevAt;
        } else if (Utf8CodePointAt(t, nextAt) == kNoBreakSpaceCode &&
                   Utf8CodePointAt(t, nextAt + kNoBreakSpace.size()) != U' ') {
            return nextAt;
        }
    }
    return n;
}

// Deletes at n in a preformatted run, where empty lines are kept as a
// single space so that they can hold the caret. Returns the first offset
// that was removed.
size_t CElement::DeleteInPreformatted(size_t n)
{
    NoteChange();
    std::string& t = m_strText;
    const size_t len = t.size();
    if (t[n] == ' ' && n + 1 < len && t[n + 1] == '\r' && (n == 0 || t[n - 1] == '\n')) {
        t.erase(n, std::min<size_t>(3, len - n));
        return n;
    }
    if (t[n] == '\r' && n >= 1 && n + 2 != len) {
        const size_t p = Utf8PrevBoundary(t, n);
        const bool spaceStartsLine = t[p] == ' ' && (p == 0 || t[p - 1] == '\n');
        size_t end = n + 1;
        if (spaceStartsLine && end < len && t[end] == '\n')
            ++end;
        t.erase(p, end - p);
        return p;
    }
    const size_t length = Utf8CharLengthAt(t, n);
    if (n + length == len && n > 0 && t[n - 1] == '\n') {
        t.replace(n, length, " ");
        return n;
    }
    t.erase(n, length);
    return n;
}

int CElement::InsertTypedChar(char32_t ch, int column, bool insert)
{
    NoteChange();
    MarkEditedInside();
    std::string& t = m_strText;
    ColumnPosition pos;
    if (Marks()->lineLengths.empty()) {
        pos.offset = Utf8FloorBoundary(t, static_cast<size_t>(std::max(0, column)));
    } else {
        const int line = std::clamp(Cold()->caretLine, 0, static_cast<int>(Marks()->lineLengths.size()) - 1);
        pos = LocateColumn(t, LineStart(line), LineEnd(line), std::max(0, column), IsPreformatted());
    }
    size_t off = pos.offset;

    if (ch == 0) {
        if (off >= t.size())
            return static_cast<int>(t.size());
        size_t removed = off;
        if (IsPreformatted()) {
            removed = DeleteInPreformatted(off);
        } else {
            removed = BalanceSpacesBeforeDelete(off);
            t.erase(removed, Utf8CharLengthAt(t, removed));
        }
        return static_cast<int>(std::min({off, removed, t.size()}));
    }

    const std::string bytes = ToUtf8(ch);
    // A tab under the column becomes 4 spaces so the character lands on
    // the column the user sees. Overwriting at the tab's first column
    // expands it too, so the characters after it keep their columns.
    if (pos.inTab && (pos.intoTab > 0 || !insert) && ExpandTabAt(off))
        off += pos.intoTab;

    if (insert) {
        t.insert(off, bytes);
        if (!IsPreformatted())
            return static_cast<int>(BalanceSpacesAfterInsert(off, bytes.size()));
        return static_cast<int>(off + bytes.size());
    }
    t.replace(off, Utf8CharLengthAt(t, off), bytes);
    return static_cast<int>(off + bytes.size());
}

void CElement::GetTextTabsExpanded(std::string& out) const
{
    if (Marks()->lineLengths.empty()) {
        out = m_strText;
        return;
    }
    const int line = std::clamp(Cold()->caretLine, 0, static_cast<int>(Marks()->lineLengths.size()) - 1);
    const int start = LineStart(line);
    const int end = LineEnd(line);
    out.clear();
    if (!IsPreformatted()) {
        out = m_strText.substr(start, end - start);
        return;
    }
    for (int i = start; i < end; ++i) {
        if (m_strText[i] == '\t')
            out.append(kTabColumns, ' ');
        else
            out += m_strText[i];
    }
}

// --- Line tables -------------------------------------------------------------

void CElement::AppendLineLength(const std::string& line)
{
    if (line.empty())
        return;
    if (static_cast<int>(Marks()->lineLengths.size()) >= Marks()->lineLengthCapacity)
        Marks()->lineLengthCapacity += 5;
    Marks()->lineLengths.push_back(static_cast<int>(line.size()));
}

bool CElement::IsFirstParagraphOfCell() const
{
    if (m_nTagCode != TAG_P || !m_pTreeNode)
        return false;
    const CElement* parent = GetParentElement();
    if (!parent || (parent->m_nTagCode != TAG_TD && parent->m_nTagCode != TAG_TH))
        return false;
    for (CTreeNode* n = m_pTreeNode->GetPrevSibling(); n; n = n->GetPrevSibling())
        if (n->GetElement() && n->GetElement()->m_nTagCode == TAG_P)
            return false;
    return true;
}

// --- Copies ------------------------------------------------------------------

void CElement::CopyRunFrom(const CElement& source)
{
    NoteChange();
    m_nTagCode = source.m_nTagCode;
    SetTagName(source.GetTagName(), source.m_nTagName != kOwnTagName);
    m_nGroup = source.m_nGroup;
    m_nKind = source.m_nKind;
    if (source.Cold().IsMade() || std::as_const(*this).Cold().IsMade())
        Cold()->align = source.Cold()->align;
    if (source.Kept().IsMade() || std::as_const(*this).Kept().IsMade())
        Kept() = source.Kept();
    m_strText = source.m_strText;
    m_format = source.m_format;
}

CPageTree* CElement::ResolveTree(CPageTree* tree) const
{
    if (tree)
        return tree;
    return m_pDocument ? m_pDocument->GetPageTree() : nullptr;
}

void CElement::CloneChildren(CElement* destination, std::span<const int> stopList, CPageTree* tree,
                             int newSerial, bool exceptMode, std::vector<const CElement*>& made) const
{
    if (!m_pTreeNode || !destination || !destination->m_pTreeNode)
        return;
    CPageTree* target = ResolveTree(tree);
    if (!target)
        return;
    // Pairs of (source, copy) whose children are still to be copied; an
    // explicit stack, so the depth of the subtree costs no call stack.
    // The destination may lie inside this subtree: each child list is taken
    // before it is copied, and a copy this walk made is never copied again,
    // so the walk ends.
    // Only a destination inside the subtree can meet its own copies; a copy
    // into another tree (an undo snapshot of a whole page) keeps no set.
    bool guard = !made.empty();
    for (const CTreeNode* n = destination->m_pTreeNode; n && !guard; n = n->GetParent())
        guard = n == m_pTreeNode;
    std::unordered_set<const CElement*> madeSet;
    if (guard)
        madeSet.insert(made.begin(), made.end());
    std::vector<std::pair<const CElement*, CElement*>> pending{{this, destination}};
    std::vector<const CElement*> children;
    while (!pending.empty()) {
        auto [source, copyParent] = pending.back();
        pending.pop_back();
        children.clear();
        for (CTreeNode* c = source->m_pTreeNode->GetFirstChild(); c; c = c->GetNextSibling()) {
            const CElement* e = c->GetElement();
            if (e && !(guard && madeSet.count(e)))
                children.push_back(e);
        }
        const size_t firstPending = pending.size();
        for (const CElement* child : children) {
            std::unique_ptr<CElement> clone = child->Clone(exceptMode ? 1 : newSerial);
            if (!clone)
                continue;
            if (exceptMode && newSerial == 1 && clone->m_pDocument)
                clone->m_nSerial = clone->m_pDocument->TakeNextSerial();
            clone->Marks()->cloneSource = child;
            CElement* copy = clone.get();
            if (!target->AppendChild(copyParent->m_pTreeNode, std::move(clone)))
                continue;
            made.push_back(copy);
            if (guard)
                madeSet.insert(copy);
            if (!(exceptMode && child->IsTagIn(stopList)) && child->m_pTreeNode->GetFirstChild())
                pending.emplace_back(child, copy);
        }
        // Copy the children's subtrees in order (the stack pops the last first).
        std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(firstPending), pending.end());
    }
}

void CElement::CloneChildrenInto(CElement* destination, CPageTree* tree, int newSerial) const
{
    std::vector<const CElement*> made;
    CloneChildren(destination, {}, tree, newSerial, false, made);
}

void CElement::CloneChildrenExcept(CElement* destination, std::span<const int> stopList, CPageTree* tree,
                                   int newSerial) const
{
    std::vector<const CElement*> made;
    CloneChildren(destination, stopList, tree, newSerial, true, made);
}
