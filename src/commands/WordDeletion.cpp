// Ctrl+Backspace and Ctrl+Delete: the word before or after the caret goes,
// as one undo step. Like a text editor's, Backspace takes the blanks and
// punctuation before the caret and then the word before them, back to its
// start; Delete takes those after the caret and then the word after them,
// on to its end. The text counted is the caret's line within its block,
// across the edges of inline elements (a bold word and the plain text that
// touches it are one line of characters), and each character then goes
// through the plain key, so the rules at those edges are the plain keys'.
// With no character to count (the start or end of a paragraph, an image
// beside the caret) the command does what the plain key does. A selection
// is deleted; in source mode the source editor deletes the word.
#include <algorithm>
#include <string>
#include <vector>

#include "commands/PageCommands.h"
#include "commands/SourceEditor.h"
#include "model/Element.h"
#include "model/PageTree.h"
#include "model/TagTable.h"
#include "model/UndoStep.h"
#include "util/Utf8Boundary.h"
#include "view/DeleteHelpers.h"
#include "view/InputView.h"

namespace {

enum class CharKind { LineBreak, Gap, Word };

// Blanks and ASCII punctuation are the gaps between words; a line break
// of preformatted text ends the count.
CharKind KindOf(char32_t c)
{
    if (c == U'\r' || c == U'\n')
        return CharKind::LineBreak;
    if (c == U' ' || c == U'\t' || c == 0xA0)
        return CharKind::Gap;
    if (c < 0x80 &&
        !((c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || c == U'_'))
        return CharKind::Gap;
    return CharKind::Word;
}

bool IsCountedRun(CElement* element)
{
    return element && IsTextRunTag(element->GetTagCode()) && !element->IsPlaceholder();
}

// The characters on the caret's side, nearest first: the rest of the
// current run, then the runs that touch it on its line.
std::vector<char32_t> CharsBesideCaret(CElement* current, bool forward)
{
    std::vector<char32_t> chars;
    if (!IsCountedRun(current))
        return chars;
    const std::string& text = current->GetText();
    const size_t caret = std::min(text.size(), static_cast<size_t>(std::max(0, current->GetCaretOffset())));
    auto take = [&](const std::string& t, size_t from, size_t to) {
        if (forward) {
            for (size_t i = from; i < to; i = Utf8NextBoundary(t, i))
                chars.push_back(Utf8CodePointAt(t, i));
        } else {
            for (size_t i = to; i > from;) {
                i = Utf8PrevBoundary(t, i);
                chars.push_back(Utf8CodePointAt(t, i));
            }
        }
    };
    forward ? take(text, caret, text.size()) : take(text, 0, caret);
    for (CElement* run = current;;) {
        CElement* next = forward ? NextPassingWrappers(run) : PrevPassingWrappers(run);
        if (!IsCountedRun(next) || !TouchOnLine(next, run))
            break;
        take(next->GetText(), 0, next->GetText().size());
        run = next;
    }
    return chars;
}

// How many characters the word key takes: the gap next to the caret and
// the word beyond it.
int WordLength(const std::vector<char32_t>& chars)
{
    size_t n = 0;
    while (n < chars.size() && KindOf(chars[n]) == CharKind::Gap)
        ++n;
    while (n < chars.size() && KindOf(chars[n]) == CharKind::Word)
        ++n;
    return static_cast<int>(n);
}

void DeleteWord(CCommandTarget& target, bool forward)
{
    CInputView& view = target.View();
    const int key = forward ? CInputView::KEY_DELETE : CInputView::KEY_BACK;
    if (target.InSourceMode()) {
        if (CSourceEditor* editor = SourceEditorOf(view))
            editor->OnKeyDown(key, false, true);
        return;
    }
    CPageTree* tree = target.Tree();
    if (!tree)
        return;
    tree->EndTypingRun(-1);
    view.m_caret.m_sizeStep = false;
    if (tree->GetFirstSelected(&view, false)) {
        view.Deletion().EraseSelection();
        return;
    }
    if (!target.CurrentElement())
        return;
    const int count = std::max(1, WordLength(CharsBesideCaret(target.CurrentElement(), forward)));
    target.RecordUndo(UNDO_ACTION_PAGE, nullptr);
    for (int i = 0; i < count; ++i) {
        if (forward) {
            int adjust = 0;
            view.Deletion().DeleteForward(nullptr, &adjust);
        } else {
            view.Deletion().DeleteBackward(nullptr);
        }
    }
}

} // namespace

void OnDeleteWordBack(CCommandTarget& target)
{
    DeleteWord(target, false);
}

void OnDeleteWordForward(CCommandTarget& target)
{
    DeleteWord(target, true);
}

CommandState OnUpdateDeleteWord(CCommandTarget& target)
{
    if (target.KeyRepeatPending() || !target.HasPage())
        return CommandState::Leave;
    return target.InPreviewMode() ? CommandState::Disable : CommandState::Enable;
}
