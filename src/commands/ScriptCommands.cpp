/*
 * Carries out the script commands: each handler runs a dialog and, where the dialog only collects
 * fields, changes the page itself; the Dhtml, swap image and page load dialogs are given the view
 * and nothing is done after they close. Handlers that edit the page record the undo step before
 * the first change and mark the page modified. The matching OnUpdate functions decide when a
 * command is enabled. Two shared helpers set an attribute wherever an element stores it and find
 * the enclosing block that is written to the page.
 */
#include "commands/ScriptCommands.h"

#include <vector>

#include "commands/DhtmlCommandsDlg.h"
#include "commands/PageCommands.h"
#include "commands/ScriptDlg.h"
#include "commands/ScriptEffectDlgs.h"
#include "commands/SourceEditor.h"
#include "elements/ScriptElements.h"
#include "model/AttributeRows.h"
#include "model/ContainerElement.h"
#include "model/ElementFactory.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "model/UndoStep.h"
#include "util/AppHoldings.h"
#include "util/AsciiText.h"
#include "util/QuoteText.h"
#include "view/InputView.h"
#include "view/ViewDeletion.h"

namespace {

// What source mode types for Insert > Advanced > Script.
constexpr const char* kScriptSnippet = "<SCRIPT TYPE=\"text/javascript\"></SCRIPT>";

CommandUi EnabledIf(bool enabled)
{
    return {enabled ? CommandState::Enable : CommandState::Disable, -1};
}

// The page-mode rule, then the extra condition.
CommandUi PageModeAnd(CCommandTarget& target, bool condition)
{
    const CommandUi ui = OnUpdatePageModeCommand(target);
    // Any state other than Enable is passed on as it came, so the condition can only restrict the
    // page-mode rule, never loosen it.
    return ui.state == CommandState::Enable ? EnabledIf(condition) : ui;
}

// The LANGUAGE value the Script dialog's choice writes ("": none).
std::string LanguageValue(const CScriptDlg& dialog)
{
    // Typed text goes through QuoteUserText, the fixed names through QuotedText; an empty Other
    // box gives no value at all.
    if (dialog.m_nLanguage == CScriptDlg::LANGUAGE_OTHER)
        return dialog.m_strOther.empty() ? std::string() : QuoteUserText(dialog.m_strOther);
    return QuotedText(CScriptDlg::LanguageName(dialog.m_nLanguage, {}));
}

std::string WithPlainLineEnds(const std::string& text)
{
    // Drops a '\r' only when '\n' follows: "a\r\nb\r" becomes "a\nb\r". Used for comparing, not
    // for what is stored.
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            out += text[i];
    return out;
}

// The SCRIPT Script Properties edits: the first selected element, else
// the current one.
CScriptElement* ScriptOfCommand(CCommandTarget& target)
{
    CPageTree* tree = target.Tree();
    CElement* element = tree ? tree->GetFirstSelected(&target.View(), false) : nullptr;
    if (!element)
        element = target.CurrentElement();
    return element && element->GetTagCode() == TAG_SCRIPT ? dynamic_cast<CScriptElement*>(element) : nullptr;
}

// Where the new script goes relative to the current element.
enum class Place { Before, After, LastChild };

} // namespace

bool SetElementAttribute(CElement& element, const std::string& name, const std::string& value,
                         bool onlyExisting)
{
    std::vector<ParsedAttribute> kept = element.GetKeptAttributes();
    for (auto it = kept.begin(); it != kept.end(); ++it) {
        // Names are compared without quotes and case, and the first match settles the call; the
        // attribute tables are not consulted after it.
        if (!ascii::EqualsNoCase(StripQuotes(it->name), name))
            continue;
        if (value.empty())
            kept.erase(it);
        else
            it->value = value;
        // The edited list replaces the kept one whole. Setting it without the drop would not take
        // away an attribute that was just erased from it.
        element.DropKeptAttributes();
        element.SetAttributes(kept);
        return true;
    }
    const CTagTables* tables = AppHoldings() ? AppHoldings()->GetTagTables() : nullptr;
    // Code 0 means the name is unknown or there are no tables; no row is then looked up and the
    // attribute is stored as TAG_UNKNOWN under its name.
    const int code = tables ? tables->FindAttributeCodeAnyCase(name) : 0;
    const AttributeRow* row = code ? CElementAttributes::Find(element.GetAttributeRows(), code) : nullptr;
    // Containers have a second table of attributes, tried only when the element's own rows lack
    // the code.
    if (!row && code && dynamic_cast<CContainerElement*>(&element))
        row = CElementAttributes::Find(CContainerElement::OwnAttributes(), code);
    if (onlyExisting && (!row || CElementAttributes::Value(element, *row).empty()))
        return false;
    // Removing what has neither a kept entry nor a field is already done, so it succeeds without
    // noting a change.
    if (!row && value.empty())
        return true;
    element.NoteChange();
    element.SetAttributes(std::vector<ParsedAttribute>{{code ? code : TAG_UNKNOWN, name, value}});
    return true;
}

CElement* FindWrittenEnclosing(CElement* element, std::span<const int> tags)
{
    for (CElement* e = element; e; e = e->GetParentElement()) {
        // An implied element is passed over even if its tag matches: for loose text in an implied
        // P inside a TD, the tags P, TD, 0 give the TD.
        if (e->IsImplied())
            continue;
        for (int tag : tags) {
            if (tag == 0)
                break;
            if (e->GetTagCode() == tag)
                return e;
        }
    }
    return nullptr;
}

void OnInsertScript(CCommandTarget& target)
{
    CInputView& view = target.View();
    if (target.InSourceMode()) {
        if (CSourceEditor* editor = SourceEditorOf(view))
            editor->InsertText(kScriptSnippet);
        return;
    }
    CScriptDlg dialog;
    if (dialog.DoModal() != IDOK)
        return;
    CRazoruDoc* doc = target.Document();
    CPageTree* tree = target.Tree();
    if (!doc || !tree)
        return;
    CElement* current = target.CurrentElement();
    bool recorded = false;
    // The script replaces a selection. The page step is recorded before the deletion so that one
    // undo covers both, and the current element is read again because the old one may be gone.
    if (current && current->IsSelected()) {
        recorded = target.RecordUndo(UNDO_ACTION_PAGE, nullptr);
        view.Deletion().DeleteSelection(false);
        current = target.CurrentElement();
    }
    CTreeNode* root = tree->ViewRootNode(&view);
    Place place = Place::LastChild;
    if (current && current->GetTreeNode() && root && root->GetFirstChild()) {
        // A caret at offset 0 puts the script in front of the element, any other offset behind it.
        place = current->GetCaretOffset() != 0 ? Place::After : Place::Before;
    } else {
        // The skeleton the script needs is part of the step.
        if (!recorded)
            recorded = target.RecordUndo(UNDO_ACTION_PAGE, nullptr);
        if (!doc->BuildPageSkeleton(&view, false))
            return;
        current = view.GetPaneBodyElement();
        if (!current)
            return;
        view.SetCurrentElement(current, false);
    }
    // A script beside the BODY would lie outside it, so it goes in as the last child. This also
    // covers the body just taken from a new skeleton.
    if (current->GetTagCode() == TAG_BODY)
        place = Place::LastChild;
    // With no page step taken yet, a smaller one will do: the nearest P, TD or TH, or the parent
    // if there is none, or the current element itself when the script goes inside it.
    if (!recorded) {
        static constexpr int kBlocks[] = {TAG_P, TAG_TD, TAG_TH, 0};
        CElement* block = place == Place::LastChild ? current : current->FindEnclosing(kBlocks, true);
        target.RecordUndo(UNDO_ACTION_BLOCK, block ? block : current->GetParentElement());
    }
    if (place != Place::LastChild && IsTextRunTag(current->GetTagCode())) {
        const int offset = current->GetCaretOffset();
        // Splits only when the caret is strictly inside the run: "abcd" at offset 2 becomes "ab"
        // and "cd" with the script between them, while offsets 0 and 4 need no split.
        if (offset > 0 && offset < static_cast<int>(current->GetText().size())) {
            int atStart = 0;
            view.SplitTextRunAtCaret(current, &atStart);
            place = Place::After;
        }
    }
    std::unique_ptr<CElement> made = CreateElementOfTag(doc, TAG_SCRIPT);
    // The plain pointer is kept because ownership moves away with made below, yet the script is
    // still needed for the redraw.
    CElement* script = made.get();
    if (!script)
        return;
    if (const std::string language = LanguageValue(dialog); !language.empty())
        script->SetAttributes(std::vector<ParsedAttribute>{{ATTR_LANGUAGE, "LANGUAGE", language}});
    script->SetText(dialog.m_strScript);
    CTreeNode* linked = place == Place::LastChild ? doc->AppendChild(current, std::move(made))
                        : place == Place::After   ? doc->InsertAfter(current, std::move(made))
                                                  : doc->InsertBefore(current, std::move(made));
    if (!linked)
        return;
    target.SetModified(true);
    view.m_pass.m_needsLayout = true;
    target.InvalidateElement(script, false, false, true);
    view.RequestInventoryRefresh();
}

CommandUi OnUpdateInsertScript(CCommandTarget& target)
{
    return EnabledIf(!target.InPreviewMode());
}

void OnScriptProperties(CCommandTarget& target)
{
    CScriptElement* script = ScriptOfCommand(target);
    if (!script)
        return;
    CScriptDlg dialog;
    dialog.m_strScript = script->GetText();
    const std::string language = script->m_strLanguage.str();
    dialog.m_nLanguage =
        language.empty() ? CScriptDlg::LANGUAGE_OTHER : CScriptDlg::LanguageOf(language, dialog.m_strOther);
    // DoModal overwrites these fields, so the values first shown are saved for the comparison.
    const int shownLanguage = dialog.m_nLanguage;
    const std::string shownOther = dialog.m_strOther;
    if (dialog.DoModal() != IDOK)
        return;
    // The Other text counts only while Other is the choice; words typed there before returning to
    // JavaScript are no change.
    const bool languageChanged =
        dialog.m_nLanguage != shownLanguage ||
        (dialog.m_nLanguage == CScriptDlg::LANGUAGE_OTHER && dialog.m_strOther != shownOther);
    // A text box may give the lines back with other line ends: that alone
    // is no change.
    const bool textChanged = WithPlainLineEnds(dialog.m_strScript) != WithPlainLineEnds(script->GetText());
    // OK without a real edit leaves no undo step and no modified mark.
    if (!languageChanged && !textChanged)
        return;
    target.RecordUndo(UNDO_ACTION_BLOCK, script->GetParentElement());
    script->NoteChange();
    if (languageChanged)
        script->SetAttributes(
            std::vector<ParsedAttribute>{{ATTR_LANGUAGE, "LANGUAGE", LanguageValue(dialog)}});
    if (textChanged)
        script->SetText(dialog.m_strScript);
    target.SetModified(true);
}

CommandUi OnUpdateScriptProperties(CCommandTarget& target)
{
    return PageModeAnd(target, ScriptOfCommand(target) != nullptr);
}

void OnDhtml(CCommandTarget& target)
{
    CDhtmlCommandsDlg dialog(&target.View(), target.CurrentElement());
    dialog.DoModal();
}

void OnSetSwapImage(CCommandTarget& target)
{
    // The tag is tested here too, so the handler does not depend on the menu having been greyed.
    CElement* current = target.CurrentElement();
    if (!current || current->GetTagCode() != TAG_IMG)
        return;
    CSetSwapImageDlg dialog(&target.View());
    dialog.DoModal();
}

CommandUi OnUpdateSetSwapImage(CCommandTarget& target)
{
    const CElement* current = target.CurrentElement();
    return PageModeAnd(target, current && current->GetTagCode() == TAG_IMG);
}

void OnHighlightText(CCommandTarget& target)
{
    CElement* current = target.CurrentElement();
    CPageTree* tree = target.Tree();
    if (!current || !current->IsTextRun() || !tree)
        return;
    CInputView& view = target.View();
    CHighlightTextDlg dialog(&view);
    dialog.m_crHighlight = CPageTree::GetRolloverColor(current->GetTreeNode());
    if (dialog.DoModal() != IDOK)
        return;
    // The walk is taken first: the colour splits runs and wraps them.
    std::vector<CElement*> subjects;
    for (CElement* e = tree->GetFirstSelected(&view, false); e; e = tree->GetNextSelected(&view, false))
        subjects.push_back(e);
    // With nothing selected, the run at the caret alone is coloured.
    if (subjects.empty())
        subjects.push_back(current);
    target.SetModified(true);
    view.m_pass.m_needsLayout = true;
    // One page step ahead of the loop lets a single undo take back the colour on every run.
    target.RecordUndo(UNDO_ACTION_PAGE, nullptr);
    // The link is handed on quoted, with its markup characters escaped.
    const std::string link = dialog.m_strLink.empty() ? std::string() : QuoteUserText(dialog.m_strLink);
    for (CElement* subject : subjects) {
        // The colour is applied through the tree node, so a run that no longer has one is skipped.
        if (!subject->GetTreeNode())
            continue;
        tree->ApplyRolloverColor(subject->GetTreeNode(), dialog.m_crHighlight, link);
        tree->InvalidateParagraph(subject, true);
    }
    target.InvalidateElement(nullptr, true, true, true);
}

CommandUi OnUpdateHighlightText(CCommandTarget& target)
{
    const CElement* current = target.CurrentElement();
    return PageModeAnd(target, current && current->IsTextRun());
}

void OnPageLoadEffect(CCommandTarget& target)
{
    CPageLoadEffectDlg dialog(&target.View());
    dialog.DoModal();
}

CommandUi OnUpdatePageLoadEffect(CCommandTarget& target)
{
    const CElement* current = target.CurrentElement();
    // Requires a current element other than the BODY; having no current element disables the
    // command as well.
    return PageModeAnd(target, current && current->GetTagCode() != TAG_BODY);
}
