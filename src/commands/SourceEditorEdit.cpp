// The source editor's insertions and Edit commands, each change one undo
// step, and the jump between matching tags.
#include "commands/SourceEditor.h"

#include <algorithm>

#include "commands/SourceEditorLink.h"
#include "platform/Clipboard.h"
#include "text/SourceTextControl.h"
#include "util/Utf8.h"
#include "view/InputView.h"

namespace {

// Whole-text recolouring limits for insertions and pastes.
constexpr int kWholeRecolor = 100000;

// The two ends can come in either order, depending on which way the user selected, while substr
// and Replace below need the lower one first.
void GetOrderedSelection(const ISourceTextControl& control, size_t& start, size_t& end)
{
    size_t a = 0, b = 0;
    control.GetSelection(a, b);
    start = std::min(a, b);
    end = std::max(a, b);
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Whether name stands whole at pos: the character after it is a blank or ">".
bool WholeNameAt(std::string_view text, size_t pos, std::string_view name)
{
    // A name that ends the text does not count, which also keeps text[after] within bounds. "<B"
    // is refused in "<BODY>" because "O" follows it, and accepted in "<B>".
    const size_t after = pos + name.size();
    return after < text.size() && (IsBlank(text[after]) || text[after] == '>');
}

// The next whole-name occurrence of name at or after from.
size_t FindWhole(std::string_view text, std::string_view name, size_t from)
{
    for (size_t at = text.find(name, from); at != std::string_view::npos; at = text.find(name, at + 1))
        if (WholeNameAt(text, at, name))
            return at;
    return std::string_view::npos;
}

// The last whole-name occurrence of name starting before `before`.
size_t FindWholeBefore(std::string_view text, std::string_view name, size_t before)
{
    // With before at 0, before - 1 would wrap to the largest size_t and rfind would search the
    // whole text. The loop step guards a match at 0 the same way.
    if (before == 0)
        return std::string_view::npos;
    for (size_t at = text.rfind(name, before - 1); at != std::string_view::npos; at = at ? text.rfind(name, at - 1)
                                                                                         : std::string_view::npos)
        if (WholeNameAt(text, at, name))
            return at;
    return std::string_view::npos;
}

// The target tag that closes the nesting level at from, skipping pairs of
// nested tags and their targets; forward searches after from, backward
// ones before it. npos when there is none.
size_t FindMatchingTag(std::string_view text, std::string_view target, std::string_view nested, size_t from,
                       bool forward)
{
    // Forward from 3 in "<B>a<B>b</B>c</B>", the nested "<B" at 4 comes before the "</B" at 8, so
    // depth becomes 1. The "</B" at 8 then brings it back to 0, and the one at 13 is returned.
    int depth = 0;
    size_t pos = from;
    for (;;) {
        const size_t t = forward ? FindWhole(text, target, pos) : FindWholeBefore(text, target, pos);
        if (t == std::string_view::npos)
            return t;
        const size_t n = forward ? FindWhole(text, nested, pos) : FindWholeBefore(text, nested, pos);
        const bool targetFirst = n == std::string_view::npos || (forward ? t < n : t > n);
        if (targetFirst) {
            if (depth == 0)
                return t;
            --depth;
            // Backward, the tag's own start is enough, since FindWholeBefore only finds names that
            // start before the position given. Each round therefore moves past one tag, and the
            // loop ends when no target is left.
            pos = forward ? t + target.size() : t;
        } else {
            ++depth;
            pos = forward ? n + nested.size() : n;
        }
    }
}

} // namespace

std::string CSourceEditor::GetAllText() const
{
    return m_pControl ? std::string(m_pControl->Text()) : std::string();
}

bool CSourceEditor::Print(bool showDialog)
{
    return m_pControl && m_pControl->PrintText(showDialog);
}

size_t SelectionStart(const ISourceTextControl& control)
{
    size_t start = 0, end = 0;
    control.GetSelection(start, end);
    return std::min(start, end);
}

void PostSourceViewCommand(const CSourceEditor& source, int command)
{
    if (CInputView* view = ViewOfContext(source.GetView()))
        if (view->WindowLink())
            view->WindowLink()->PostCommand(command);
}

// Only changes the text: the undo step, the recolouring and the modified mark are left to the
// caller. Returns where the new text begins, or 0 without a control.
size_t ReplaceSourceSelection(CSourceEditor& source, std::string_view text)
{
    ISourceTextControl* control = source.GetControl();
    if (!control)
        return 0;
    size_t start = 0, end = 0;
    GetOrderedSelection(*control, start, end);
    control->Replace(start, end, text);
    return start;
}

bool ReadClipboardText(std::string& text)
{
    IClipboard& clipboard = GetClipboard();
    if (!clipboard.Open())
        return false;
    // The result is kept so that Close runs even when reading failed. Empty text counts as nothing
    // to paste, so a selection is not replaced by it.
    const bool got = clipboard.HasText() && clipboard.GetText(&text);
    clipboard.Close();
    return got && !text.empty();
}

bool CSourceEditor::JumpToMatchingTag()
{
    if (!m_pControl)
        return false;
    // Searching an upper-case copy makes "<b>" match "</B>". Offsets found in it are used in the
    // control as they are, so the conversion must keep the length of the text.
    const std::string upper = AsciiUpper(m_pControl->Text());
    size_t caret = 0, end = 0;
    GetOrderedSelection(*m_pControl, caret, end);
    caret = std::min(caret, upper.size());
    const std::string_view text(upper);
    const std::string_view before = text.substr(0, caret);
    const std::string_view after = text.substr(caret);

    // The caret must stand inside a tag.
    const size_t open = before.rfind('<');
    const size_t lastClose = before.rfind('>');
    if (open == std::string_view::npos || (lastClose != std::string_view::npos && lastClose > open))
        return false;
    const size_t close = after.find('>');
    size_t nextOpen = after.find('<');
    if (nextOpen == 0)
        nextOpen = after.find('<', 1);
    // Another "<" ahead of the next ">" means the tag around the caret is not closed, so there is
    // no jump.
    if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close))
        return false;

    // With the caret at 3 in "<TD WIDTH=5>", open is 0 and close is 8, giving "TD WIDTH=5";
    // cutting at the first blank leaves "TD".
    std::string_view name = AsciiTrim(text.substr(open + 1, caret + close - open - 1));
    name = name.substr(0, std::min(name.size(), static_cast<size_t>(std::find_if(name.begin(), name.end(), IsBlank) -
                                                                      name.begin())));
    if (name.empty() || name == "%" || name.front() == '!' || name.front() == '-')
        return false;

    size_t found = std::string_view::npos;
    // An end tag searches backward from its own "<", a start tag forward from behind its own ">",
    // so the tag at the caret is never counted as a nested one.
    if (name.front() == '/') {
        const std::string bare(name.substr(1));
        if (bare.empty())
            return false;
        found = FindMatchingTag(text, "<" + bare, "</" + bare, open, false);
    } else {
        const std::string bare(name);
        found = FindMatchingTag(text, "</" + bare, "<" + bare, caret + close + 1, true);
    }
    if (found == std::string_view::npos)
        return false;
    // One past the "<" puts the caret inside the tag found, where a second jump can start from it
    // and lead back.
    m_pControl->SetSelection(found + 1, found + 1);
    m_pControl->ScrollCaretIntoView();
    return true;
}

// No paragraph indents are shown in the editor (the generated text's
// indent marks are not displayed), so Backspace at a line start and Delete
// at a line end simply join the lines: neither is handled here.
bool CSourceEditor::OutdentAtLineStart()
{
    // On false, OnKeyDown passes the key on to the control's ProcessKey.
    return false;
}

bool CSourceEditor::CarryIndentOnDelete()
{
    return false;
}

void CSourceEditor::InsertText(const std::string& text)
{
    if (!m_pControl)
        return;
    // The snapshot must be taken before the text changes, since it holds the state Undo returns
    // to. Redo states belong to the text as it was, so they go first.
    ClearRedoStack();
    PushUndoSnapshot(Stack::Undo);
    const size_t start = ReplaceSourceSelection(*this, text);
    RecolorRange(start, start + text.size(), kWholeRecolor, kWholeRecolor);
    if (m_pView)
        m_pView->SetModified(true);
    PostSourceViewCommand(*this, kLineColumnCommand);
}

void CSourceEditor::Paste()
{
    if (!m_pControl)
        return;
    std::string text;
    // Goes through InsertText for the undo step, so a paste that finds no text leaves the history
    // alone.
    if (ReadClipboardText(text))
        InsertText(text);
}

void CSourceEditor::Copy()
{
    if (!m_pControl || !HasSelection())
        return;
    size_t start = 0, end = 0;
    GetOrderedSelection(*m_pControl, start, end);
    IClipboard& clipboard = GetClipboard();
    if (!clipboard.Open())
        return;
    clipboard.Offer(std::string(m_pControl->Text().substr(start, end - start)), nullptr);
    clipboard.Close();
}

void CSourceEditor::Cut()
{
    if (!HasSelection())
        return;
    // Delete takes the single undo step. Ctrl+X in OnKeyDown does not come through here, because
    // it has already taken its own.
    Copy();
    Delete();
}

void CSourceEditor::Delete()
{
    if (!m_pControl)
        return;
    size_t start = 0, end = 0;
    GetOrderedSelection(*m_pControl, start, end);
    // With nothing selected at the end of the text there is nothing to remove, so this returns
    // before the redo history is lost.
    if (start == end && start >= m_pControl->Text().size())
        return;
    ClearRedoStack();
    PushUndoSnapshot(Stack::Undo);
    // The key goes straight to the control; sent through OnKeyDown it would push a second
    // snapshot.
    if (start == end)
        m_pControl->ProcessKey(CInputView::KEY_DELETE, false, false);
    else
        m_pControl->Replace(start, end, {});
    // Removing a delimiter can change the colours of the text after it, so the lexer runs on from
    // here until enough tokens in a row stay unchanged.
    RecolorRange(start, start, 20, 5);
    if (m_pView)
        m_pView->SetModified(true);
    PostSourceViewCommand(*this, kLineColumnCommand);
}

void CSourceEditor::SelectAll()
{
    if (m_pControl)
        m_pControl->SetSelection(0, m_pControl->Text().size());
}

bool CSourceEditor::HasSelection() const
{
    if (!m_pControl)
        return false;
    size_t start = 0, end = 0;
    m_pControl->GetSelection(start, end);
    return start != end;
}

void CSourceEditor::MoveCaretToStart()
{
    if (!m_pControl)
        return;
    // Equal ends select nothing and just place the caret.
    m_pControl->SetSelection(0, 0);
    m_pControl->ScrollCaretIntoView();
    PostSourceViewCommand(*this, kLineColumnCommand);
}

void CSourceEditor::MoveCaretToEnd()
{
    if (!m_pControl)
        return;
    const size_t end = m_pControl->Text().size();
    m_pControl->SetSelection(end, end);
    m_pControl->ScrollCaretIntoView();
    PostSourceViewCommand(*this, kLineColumnCommand);
}
