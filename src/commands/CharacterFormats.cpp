// The character format commands of the page view: Bigger and Smaller step
// the size of the selected text runs (one BIG or SMALL around each run per
// step), and Bold, Italic, Underline, Strikethrough, Superscript and
// Subscript flip a format field of the typing format and give the selected
// runs its new value. The inline elements around each run follow its
// format, since only they reach the written page. In source mode each
// command types its opening tag instead.
#include <string>
#include <vector>

#include "commands/PageCommands.h"
#include "commands/SourceEditor.h"
#include "model/Element.h"
#include "model/ElementFactory.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "model/UndoStep.h"
#include "util/QuoteText.h"
#include "view/InputView.h"

namespace {

constexpr int kMaxFontSize = 7;
constexpr int kMinFontSize = 1;

// One toggle: the tag it types in source mode, the internal attribute that
// carries the value to a run, the typing format's field, and how a run
// takes the value (superscript and subscript exclude each other).
struct FormatToggle {
    const char* sourceText;
    int attributeCode;
    bool (CRazoruDoc::*get)() const;
    void (CRazoruDoc::*set)(bool);
    void (CRazoruDoc::*clearOther)(bool); // null: no field excludes this one
    void (*setRun)(TextFormat&, bool);
};

enum ToggleIndex : int { TOGGLE_BOLD, TOGGLE_ITALIC, TOGGLE_UNDERLINE, TOGGLE_STRIKE, TOGGLE_SUP, TOGGLE_SUB };

const FormatToggle kToggles[] = {
    {"<B>", FMT_ATTR_BOLD, &CRazoruDoc::GetBold, &CRazoruDoc::SetBold, nullptr,
     [](TextFormat& f, bool on) { f.bold = on; }},
    {"<I>", FMT_ATTR_ITALIC, &CRazoruDoc::GetItalic, &CRazoruDoc::SetItalic, nullptr,
     [](TextFormat& f, bool on) { f.italic = on; }},
    {"<U>", FMT_ATTR_UNDERLINE, &CRazoruDoc::GetUnderline, &CRazoruDoc::SetUnderline, nullptr,
     [](TextFormat& f, bool on) { f.underline = on; }},
    {"<STRIKE>", FMT_ATTR_STRIKE, &CRazoruDoc::GetStrikeOut, &CRazoruDoc::SetStrikeOut, nullptr,
     [](TextFormat& f, bool on) { f.strike = on; }},
    {"<SUP>", FMT_ATTR_SUPERSCRIPT, &CRazoruDoc::GetSuperscript, &CRazoruDoc::SetSuperscript,
     &CRazoruDoc::SetSubscript,
     [](TextFormat& f, bool on) {
         f.superscript = on;
         f.subscript = false;
     }},
    {"<SUB>", FMT_ATTR_SUBSCRIPT, &CRazoruDoc::GetSubscript, &CRazoruDoc::SetSubscript,
     &CRazoruDoc::SetSuperscript,
     [](TextFormat& f, bool on) {
         f.subscript = on;
         f.superscript = false;
     }},
};

// Hands a run one internal format row, as every format change reaches an
// element (a size row also makes the run find its font again).
void GiveFormatRow(CElement* run, int code, int value)
{
    const ParsedAttribute row{code, "", QuotedNumber(value)};
    run->NoteChange();
    run->SetAttributes({&row, 1});
}

// The selected text runs in selection order. They are gathered first: the
// changes below wrap and unwrap them, which a running walk must not see.
std::vector<CElement*> SelectedRuns(CPageTree& tree, CInputView* view)
{
    std::vector<CElement*> runs;
    std::string text;
    for (CElement* run = tree.GetFirstSelectedText(view, text); run; run = tree.FindSelectedText(view, text))
        runs.push_back(run);
    return runs;
}

// The element whose subtree one changed run's undo step keeps: the run's
// P, or its parent without one. The inline elements around the run are
// remade by the format change (a wrapper may be split or removed), so the
// step keeps the element above the highest of them up to the run's table.
CElement* UndoElementOfRun(CPageTree& tree, CElement* run)
{
    CTreeNode* node = run->GetTreeNode();
    CTreeNode* paragraph = tree.FindAncestorByTag(node, TAG_P);
    CTreeNode* chosen = paragraph ? paragraph : node->GetParent();
    for (CTreeNode* up = chosen; up && up->GetTagCode() != TAG_TABLE && up->GetTagCode() != TAG_HTML;
         up = up->GetParent())
        if (IsTagInList(up->GetTagCode(), kInlineTags) && up->GetParent())
            chosen = up->GetParent();
    return chosen ? chosen->GetElement() : nullptr;
}

} // namespace

static bool BeginFormatCommand(CCommandTarget& target, const char* sourceText)
{
    CInputView& view = target.View();
    if (target.InSourceMode()) {
        if (SourceEditorOf(target.View()))
            SourceEditorOf(target.View())->InsertText(sourceText);
        return false;
    }
    CPageTree* tree = target.Tree();
    if (!tree)
        return false;
    std::string text;
    if (CElement* first = tree->GetFirstSelectedText(&view, text)) {
        // Several runs may lie in several blocks: the whole page is kept.
        if (tree->FindSelectedText(&view, text))
            target.RecordUndo(UNDO_ACTION_PAGE, nullptr);
        else
            target.RecordUndo(UNDO_ACTION_BLOCK, UndoElementOfRun(*tree, first));
    }
    return true;
}

// --- Bold, Italic, Underline, Strikethrough, Superscript, Subscript ---------

static void ToggleCharacterFormat(CCommandTarget& target, int which)
{
    CInputView& view = target.View();
    const FormatToggle& toggle = kToggles[which];
    if (!BeginFormatCommand(target, toggle.sourceText))
        return;
    CPageTree* tree = target.Tree();
    std::string text;
    const bool found = tree->GetFirstSelectedText(&view, text) != nullptr;

    // The typing format flips also without a selection.
    const bool on = !(target.Document()->*toggle.get)();
    (target.Document()->*toggle.set)(on);
    if (toggle.clearOther)
        (target.Document()->*toggle.clearOther)(false);
    if (!found)
        return;

    tree->InvalidateSelectionCache(&view);
    target.CommandMemory().m_bRedoAllowed = false;
    CElement* first = nullptr;
    for (CElement* run : SelectedRuns(*tree, &view)) {
        toggle.setRun(run->Format(), on);
        GiveFormatRow(run, toggle.attributeCode, on);
        if (!first)
            first = run;
        run->SetSelected(true);
        tree->SyncFormatElements(run, false);
        run->Format().fontSlot = -1;
        CPageTree::SetCaretAtEdge(run, 1);
        view.m_partial.MarkElementChanged(run);
    }
    if (!first)
        return;
    target.InvalidateElement(first, false, false, false);
    target.CommandMemory().m_bFormatCommandUsed = true;
    target.SetModified(true);
}

static CommandUi ToggleFormatUi(CCommandTarget& target, int which)
{
    if (target.KeyRepeatPending())
        return {CommandState::Leave, -1};
    CommandUi ui;
    ui.state = target.InPreviewMode() ? CommandState::Disable : CommandState::Enable;
    // The mark shows the typing format where text is typed: at a run, a
    // paragraph, a line break, a laid-out object or no element at all.
    static constexpr int kTypingPlaces[] = {TAG_TEXT, TAG_LISTING, TAG_P, TAG_BR, 0};
    const CElement* current = target.CurrentElement();
    const bool typingPlace = !current || IsTagInList(current->GetTagCode(), kTypingPlaces) ||
                             current->GetLayoutFlags() == LAYOUT_LAID_OUT ||
                             current->GetLayoutFlags() == LAYOUT_PROPAGATE;
    ui.check = typingPlace && target.Document() && (target.Document()->*kToggles[which].get)() ? 1 : 0;
    return ui;
}

void OnToggleBold(CCommandTarget& target) { ToggleCharacterFormat(target, TOGGLE_BOLD); }
void OnToggleItalic(CCommandTarget& target) { ToggleCharacterFormat(target, TOGGLE_ITALIC); }
void OnToggleUnderline(CCommandTarget& target) { ToggleCharacterFormat(target, TOGGLE_UNDERLINE); }
void OnToggleStrikeout(CCommandTarget& target) { ToggleCharacterFormat(target, TOGGLE_STRIKE); }
void OnToggleSuperscript(CCommandTarget& target) { ToggleCharacterFormat(target, TOGGLE_SUP); }
void OnToggleSubscript(CCommandTarget& target) { ToggleCharacterFormat(target, TOGGLE_SUB); }
CommandUi OnUpdateToggleBold(CCommandTarget& target) { return ToggleFormatUi(target, TOGGLE_BOLD); }
CommandUi OnUpdateToggleItalic(CCommandTarget& target) { return ToggleFormatUi(target, TOGGLE_ITALIC); }
CommandUi OnUpdateToggleUnderline(CCommandTarget& target) { return ToggleFormatUi(target, TOGGLE_UNDERLINE); }
CommandUi OnUpdateToggleStrikeout(CCommandTarget& target) { return ToggleFormatUi(target, TOGGLE_STRIKE); }
CommandUi OnUpdateToggleSuperscript(CCommandTarget& target) { return ToggleFormatUi(target, TOGGLE_SUP); }
CommandUi OnUpdateToggleSubscript(CCommandTarget& target) { return ToggleFormatUi(target, TOGGLE_SUB); }

// --- Bigger and Smaller ------------------------------------------------------

static void StepFontSize(CCommandTarget& target, bool bigger)
{
    CInputView& view = target.View();
    if (!BeginFormatCommand(target, bigger ? "<BIG>" : "<SMALL>"))
        return;
    CPageTree* tree = target.Tree();
    if (CElement* body = target.BodyElement())
        tree->InvalidateSubtree(body->GetTreeNode(), true);

    std::string text;
    const bool go = bigger ? tree->GetFirstSelectedText(&view, text) != nullptr
                           : tree->GetFirstSelected(&view, true) != nullptr;
    if (go) {
        tree->InvalidateSelectionCache(&view);
        target.CommandMemory().m_bRedoAllowed = false;
        CElement* first = nullptr;
        for (CElement* run : SelectedRuns(*tree, &view)) {
            const int size = run->Format().size;
            if (bigger ? size >= kMaxFontSize : size <= kMinFontSize)
                continue;
            const int newSize = bigger ? size + 1 : size - 1;
            run->Format().size = static_cast<signed char>(newSize);
            GiveFormatRow(run, FMT_ATTR_SIZE, newSize);
            if (!first)
                first = run;
            run->SetSelected(true);
            run->SetRelayout(true);
            run->Format().fontSlot = -1;
            CPageTree::SetCaretAtEdge(run, 1);
            tree->WrapNode(CreateElementOfTag(target.Document(), bigger ? TAG_BIG : TAG_SMALL), run->GetTreeNode());
            tree->CancelBigSmallPairs(run->GetTreeNode());
            view.m_partial.MarkElementChanged(run);
        }
        // Only a changed run makes a change of the page.
        if (first) {
            target.InvalidateElement(first, false, false, false);
            target.SetModified(true);
        }
    }

    const int size = target.Document()->GetFontSize();
    if (bigger ? size < kMaxFontSize : size > kMinFontSize) {
        target.Document()->SetFontSize(bigger ? size + 1 : size - 1);
        view.m_caret.m_sizeStep = true;
    }
}

static CommandUi FontSizeUi(CCommandTarget& target, bool bigger)
{
    if (target.KeyRepeatPending())
        return {CommandState::Leave, -1};
    const int size = target.Document() ? target.Document()->GetFontSize() : 0;
    const bool room = target.Document() && (bigger ? size < kMaxFontSize : size > kMinFontSize);
    return {!target.InPreviewMode() && room ? CommandState::Enable : CommandState::Disable, -1};
}

void OnFontBigger(CCommandTarget& target) { StepFontSize(target, true); }
void OnFontSmaller(CCommandTarget& target) { StepFontSize(target, false); }
CommandUi OnUpdateFontBigger(CCommandTarget& target) { return FontSizeUi(target, true); }
CommandUi OnUpdateFontSmaller(CCommandTarget& target) { return FontSizeUi(target, false); }
