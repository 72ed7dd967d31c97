/*
 * Puts a form field into the page at the caret, or types a fixed tag into the source editor when
 * the view is in source mode. Menu handlers go through RunFieldCommand, which picks between the
 * two; the InsertForm functions go straight to InsertField. One table row per command supplies the
 * tag, the name prefix, the counter and the source text, so the insertion path is shared.
 * InsertField records undo first, finds or makes the FORM, inserts the field, and only then sets
 * attributes and wraps it in a paragraph, because the later helpers read the field's place in the
 * tree. Name counters live in the target's command memory and advance from one insertion to the
 * next.
 */
#include "commands/FormInserts.h"

#include <string>
#include <unordered_set>
#include <vector>

#include "commands/PageCommands.h"
#include "commands/SourceEditor.h"
#include "elements/ElementClass.h"
#include "elements/FormElements.h"
#include "model/ElementFactory.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "model/UndoStep.h"
#include "util/CommandIds.h"
#include "util/QuoteText.h"
#include "view/CommandTarget.h"
#include "view/InputView.h"
#include "view/ViewCommandMemory.h"
#include "view/ViewDeletion.h"

namespace {

using Counters = ViewCommandMemory::FormFieldCounters;

// What differs between the eight fields: the element, the name's prefix
// and counter (none for the buttons) and the source-mode tag.
struct FieldKind {
    int command;
    int tag;
    const char* prefix;
    // A pointer to member: the constant table says which counter to use, while the number itself
    // stays in the target's command memory. It is null exactly where prefix is null, so test
    // prefix before applying it.
    int Counters::*counter;
    const char* snippet;
};

constexpr FieldKind kKinds[] = {
    {ID_INSERT_LIST_BOX, TAG_SELECT, "L", &Counters::listBox,
     "<SELECT NAME=\"Sxxx\"><OPTION>Option1<Option>Option2</SELECT>"},
    {ID_INSERT_CHECK_BOX, TAG_INPUT, "C", &Counters::checkBox, "<INPUT TYPE=checkbox NAME=\"Rxxx\">"},
    {ID_INSERT_RADIO_BUTTON, TAG_INPUT, "R", &Counters::radio, "<INPUT TYPE=radio NAME=\"Rxxx\">"},
    {ID_INSERT_SUBMIT_BUTTON, TAG_INPUT, nullptr, nullptr, "<INPUT TYPE=submit>"},
    {ID_INSERT_RESET_BUTTON, TAG_INPUT, nullptr, nullptr, "<INPUT TYPE=reset>"},
    {ID_INSERT_PUSH_BUTTON, TAG_INPUT, nullptr, nullptr, "<INPUT TYPE=BUTTON>"},
    {ID_INSERT_EDIT_BOX, TAG_INPUT, "E", &Counters::editBox, "<INPUT NAME=\"xxx\" VALUE=\"xxxxx\">"},
    {ID_INSERT_TEXT_AREA, TAG_TEXTAREA, "F", &Counters::textArea, "<TEXTAREA NAME=\"Txxx\"></TEXTAREA>"},
};

// The options a new list box holds.
const char* const kListOptions[] = {"Option1", "Option2", "Option3"};

// Null for a command without a row in kKinds. Callers that pass an arbitrary command test for it;
// those that pass a command known to be in the table dereference the answer directly.
const FieldKind* KindOf(int command)
{
    for (const FieldKind& kind : kKinds)
        if (kind.command == command)
            return &kind;
    return nullptr;
}

// The attributes a new field starts with.
std::vector<ParsedAttribute> DefaultAttributes(int command, const std::string& name, int averageWidth)
{
    switch (command) {
    case ID_INSERT_LIST_BOX:
        return {{ATTR_SIZE, "SIZE", QuotedText("1")}, {ATTR_NAME, "NAME", QuotedText(name)}};
    case ID_INSERT_CHECK_BOX:
        return {{ATTR_TYPE, "TYPE", "CHECKBOX"}, {ATTR_NAME, "NAME", QuotedText(name)}};
    case ID_INSERT_RADIO_BUTTON:
        return {{ATTR_TYPE, "TYPE", "RADIO"}, {ATTR_NAME, "NAME", QuotedText(name)}};
    case ID_INSERT_SUBMIT_BUTTON:
        return {{ATTR_TYPE, "TYPE", QuotedText("SUBMIT")}, {ATTR_VALUE, "VALUE", QuotedText("Submit")}};
    case ID_INSERT_RESET_BUTTON:
        return {{ATTR_TYPE, "TYPE", QuotedText("RESET")}, {ATTR_VALUE, "VALUE", QuotedText("Reset")}};
    case ID_INSERT_PUSH_BUTTON:
        return {{ATTR_TYPE, "TYPE", QuotedText("BUTTON")}, {ATTR_VALUE, "VALUE", QuotedText("Button")}};
    // Both numbers come from the document's average character width: a width of 7 gives SIZE 7 and
    // MAXLENGTH 140.
    case ID_INSERT_EDIT_BOX:
        return {{ATTR_TYPE, "TYPE", "TEXT"},
                {ATTR_NAME, "NAME", QuotedText(name)},
                {ATTR_SIZE, "SIZE", QuotedNumber(averageWidth)},
                {ATTR_MAXLENGTH, "MAXLENGTH", QuotedNumber(20 * averageWidth)}};
    case ID_INSERT_TEXT_AREA:
        return {{ATTR_NAME, "NAME", QuotedText(name)},
                {ATTR_COLS, "COLS", QuotedText("30")},
                {ATTR_ROWS, "ROWS", QuotedText("3")}};
    default:
        return {};
    }
}

// A field that stands in no paragraph (in a cell, a form or a list item
// without one) gets a P of its own around it.
void WrapInParagraph(CRazoruDoc& doc, CPageTree& tree, CElement* field)
{
    // Cells are in the list so that the search stops at them: a P that encloses the whole table
    // must not count as the paragraph of a field inside one of its cells.
    static constexpr int kParagraphHosts[] = {TAG_P, TAG_TD, TAG_TH, 0};
    CElement* host = field->FindEnclosing(kParagraphHosts, false);
    if (host && host->GetTagCode() == TAG_P)
        return;
    // The raw pointer is kept because ownership moves into the document with InsertBefore; it may
    // be used afterwards only if that call succeeded.
    std::unique_ptr<CElement> made = CreateElementOfTag(&doc, TAG_P);
    CElement* paragraph = made.get();
    if (!paragraph || !doc.InsertBefore(field, std::move(made)))
        return;
    // The new P already stands just before the field, so moving the field alone into it keeps the
    // field's place among its siblings.
    tree.MoveNodes(paragraph->GetTreeNode(), field->GetTreeNode(), field->GetTreeNode(), nullptr, false);
}

// The NAME (quotes stripped) of the radio button nearest before field in
// field's FORM: radio buttons of one name are one choice, so a new one
// joins the group it follows. Empty when none with a name stands before it.
std::string RadioGroupBefore(CElement& field)
{
    static constexpr int kFormTag[] = {TAG_FORM, 0};
    CElement* form = field.FindEnclosing(kFormTag, false);
    if (!form || !form->GetTreeNode())
        return {};
    CTreeNode* scope = form->GetTreeNode();
    std::string group;
    // Walks the form in document order and stops at the field, so the last name stored is the
    // nearest one. With radio buttons R1, R1, R2 before the field the answer is R2. The field must
    // already be in the tree.
    for (CTreeNode* n = CPageTree::NextInOrder(scope, scope); n && n != field.GetTreeNode();
         n = CPageTree::NextInOrder(n, scope)) {
        // Radio buttons whose nearest FORM is another one, nested inside this form, belong to a
        // different choice and are skipped.
        auto* input = dynamic_cast<CInputElement*>(n->GetElement());
        if (!input || input->GetTypeIndex() != CInputElement::TYPE_RADIO ||
            input->FindEnclosing(kFormTag, false) != form)
            continue;
        // A radio button without a name doesn't clear the group found before it.
        if (std::string own = StripQuotes(input->GetName()); !own.empty())
            group = std::move(own);
    }
    return group;
}

// The VALUE a new radio button of group takes in field's FORM: the next
// number after those its group holds, so that a server can tell which one
// was chosen.
std::string NextRadioValue(CElement& field, const std::string& group)
{
    static constexpr int kFormTag[] = {TAG_FORM, 0};
    CElement* form = field.FindEnclosing(kFormTag, false);
    if (!form || !form->GetTreeNode())
        return "1";
    CTreeNode* scope = form->GetTreeNode();
    std::unordered_set<std::string> taken;
    // Unlike RadioGroupBefore, this covers the whole form, including buttons after the field,
    // since a value must be unique in its group wherever it stands.
    for (CTreeNode* n = CPageTree::NextInOrder(scope, scope); n; n = CPageTree::NextInOrder(n, scope)) {
        auto* input = dynamic_cast<CInputElement*>(n->GetElement());
        if (!input || input == &field || input->GetTypeIndex() != CInputElement::TYPE_RADIO ||
            input->FindEnclosing(kFormTag, false) != form || StripQuotes(input->GetName()) != group)
            continue;
        taken.insert(StripQuotes(input->m_strValue.str()));
    }
    // Starts at the count of distinct values plus one and climbs past those in use; it doesn't
    // fill gaps. Values 1 and 3 give a start of 3, which is taken, so the answer is 4. Values "a"
    // and "b" give 3.
    int number = static_cast<int>(taken.size()) + 1;
    while (taken.count(std::to_string(number)))
        ++number;
    return std::to_string(number);
}

// The list box's OPTIONs, each showing and writing the same text.
void AppendListOptions(CRazoruDoc& doc, CInputView& view, CElement* list)
{
    for (const char* text : kListOptions) {
        std::unique_ptr<CElement> made = CreateElementOfTag(&doc, TAG_OPTION);
        auto* option = dynamic_cast<COptionElement*>(made.get());
        // option points into made, so it stays valid only once the list has taken ownership. A
        // failure here ends the loop and keeps the options already added.
        if (!option || !doc.AppendChild(list, std::move(made)))
            return;
        option->m_strOptionText = text;
        std::unique_ptr<CElement> run = view.MakeTextRun(text, view.CharFormat(), false);
        if (!run)
            return;
        run->SetCaret(0, 0, 0);
        doc.AppendChild(option, std::move(run));
    }
}

// Returns 1 once the field stands in the page, 0 when there is no document or tree or when the
// form or field can't be made. The steps depend on their order: undo, selection, form, field,
// attributes, paragraph, caret, layout.
int InsertField(CCommandTarget& target, const FieldKind& kind)
{
    CInputView& view = target.View();
    CRazoruDoc* doc = target.Document();
    CPageTree* tree = target.Tree();
    if (!doc || !tree)
        return 0;
    // A radio button is named once its place is known: it joins the group
    // before it in its form.
    const bool radio = kind.command == ID_INSERT_RADIO_BUTTON;
    std::string name;
    if (kind.prefix && !radio)
        name = TakeFreeFieldName(view, kind.prefix, target.CommandMemory().m_formFieldCounters.*kind.counter);
    // Recorded before the selection is deleted, so that one undo brings back the selection and
    // removes the field, together with any FORM made for it.
    target.RecordUndo(UNDO_ACTION_PAGE, nullptr);

    CElement* current = target.CurrentElement();
    if (current && current->IsSelected()) {
        view.Deletion().DeleteSelection(false);
        // The deletion can remove the element that was current, so the old pointer must not be
        // used after it.
        current = target.CurrentElement();
    }
    // An empty run that only holds the caret gives its place to the field.
    CElement* placeholder = current && current->IsTextRun() && current->IsPlaceholder() ? current : nullptr;
    static constexpr int kFormTag[] = {TAG_FORM, 0};
    CElement* form = current ? current->FindEnclosing(kFormTag, true) : nullptr;
    CElement* field = nullptr;
    if (form) {
        // With the form itself as current element there is no inner position to insert at, so the
        // field goes to the form's end; otherwise it goes where the caret is.
        field = view.InsertNewElement(nullptr, kind.tag, current == form ? PLACE_LAST_CHILD : PLACE_BY_CARET,
                                      false);
    } else {
        form = view.InsertNewElement(nullptr, TAG_FORM, PLACE_BY_CARET, false);
        if (!form)
            return 0;
        // Deleted before the form becomes the current element, and set to null so that the later
        // cleanup doesn't touch the freed run.
        if (placeholder && placeholder->GetTreeNode()) {
            tree->DeleteNode(placeholder->GetTreeNode(), &view);
            placeholder = nullptr;
        }
        // The form has to be current before the field is inserted, as PLACE_LAST_CHILD is used
        // here for a field that goes into the current element. It is moved out of its paragraph
        // while still empty.
        view.SetCurrentElement(form, true);
        tree->KeepBlockOutOfParagraph(form, &view);
        field = view.InsertNewElement(nullptr, kind.tag, PLACE_LAST_CHILD, false);
    }
    if (!field)
        return 0;
    // The group can be looked up only now that the field has a position. A generated name, and
    // with it a counter step, is used only when no named radio button precedes it.
    if (radio) {
        name = RadioGroupBefore(*field);
        if (name.empty())
            name = TakeFreeFieldName(view, kind.prefix,
                                     target.CommandMemory().m_formFieldCounters.*kind.counter);
    }

    field->NoteChange();
    std::vector<ParsedAttribute> attributes = DefaultAttributes(kind.command, name, doc->GetAverageCharWidth());
    if (radio)
        attributes.push_back({ATTR_VALUE, "VALUE", QuotedText(NextRadioValue(*field, name))});
    field->SetAttributes(attributes);
    if (auto* input = dynamic_cast<CInputElement*>(field))
        input->m_nChecked = 0;
    if (kind.tag == TAG_TEXTAREA)
        field->SetText({});
    // The field becomes current before the placeholder goes, so the view isn't left pointing at a
    // deleted run.
    view.SetCurrentElement(field, false);
    if (placeholder && placeholder->GetTreeNode())
        tree->DeleteNode(placeholder->GetTreeNode(), &view);
    WrapInParagraph(*doc, *tree, field);
    tree->RemoveNestedForms(field->GetTreeNode(), &view);
    // Options are added last, when the SELECT has reached its final place in the tree.
    if (kind.tag == TAG_SELECT)
        AppendListOptions(*doc, view, field);
    // The caret stands after the field; its place on the screen follows
    // once the page is laid out again.
    CPageTree::SetCaretAtEdge(field, 2);
    view.m_caret.m_caretResolvePending = true;
    int atStart = 0;
    tree->FindLinkAtEdge(field, &atStart, true);
    field->MarkEditedInside();

    view.m_pass.m_needsLayout = true;
    tree->InvalidateParagraph(field, true);
    target.InvalidateElement(field, false, true, false);
    target.SetModified(true);
    view.RequestInventoryRefresh();
    return 1;
}

// Source mode types the field's tag at the caret; page mode inserts it.
void RunFieldCommand(CCommandTarget& target, int command)
{
    const FieldKind* kind = KindOf(command);
    if (!kind)
        return;
    // The snippet is typed as it stands: no name is generated, no counter moves and no FORM is
    // added. Without an editor nothing happens.
    if (target.InSourceMode()) {
        if (CSourceEditor* editor = SourceEditorOf(target.View()))
            editor->InsertText(kind->snippet);
        return;
    }
    InsertField(target, *kind);
}

} // namespace

int InsertFormListBox(CCommandTarget& target)
{
    return InsertField(target, *KindOf(ID_INSERT_LIST_BOX));
}

int InsertFormButton(CCommandTarget& target, int command)
{
    const FieldKind* kind = KindOf(command);
    // The tag test turns away the list box and the text area; the edit box is an INPUT too, so it
    // has to be excluded by its command.
    return kind && kind->tag == TAG_INPUT && command != ID_INSERT_EDIT_BOX ? InsertField(target, *kind) : 0;
}

int InsertFormTextField(CCommandTarget& target, int command)
{
    return command == ID_INSERT_EDIT_BOX || command == ID_INSERT_TEXT_AREA
               ? InsertField(target, *KindOf(command))
               : 0;
}

// With prefix "E", counter 1 and both E1 and E2 on the page, the answer is E3 and counter becomes
// 4. As the counter only moves up, a name handed out earlier isn't given again from the same
// counter, even if its field was deleted.
std::string TakeFreeFieldName(CInputView& view, const char* prefix, int& counter)
{
    std::vector<std::string> names;
    CPageTree* tree = view.GetDocument() ? view.GetDocument()->GetPageTree() : nullptr;
    // The displayed root takes precedence over the tree's root. With neither, no name counts as
    // taken and the counter's own number is used.
    if (CTreeNode* root = view.GetDisplayedRoot() ? view.GetDisplayedRoot()
                          : tree                  ? tree->GetRoot()
                                                  : nullptr)
        CPageTree::CollectElementNames(names, root);
    const std::unordered_set<std::string> taken(names.begin(), names.end());
    int number = counter;
    while (taken.count(prefix + std::to_string(number)))
        ++number;
    counter = number + 1;
    return prefix + std::to_string(number);
}

CElement* GetSingleSelectedText(CInputView& view, std::string& text)
{
    CPageTree* tree = view.GetDocument() ? view.GetDocument()->GetPageTree() : nullptr;
    CElement* first = tree ? tree->GetFirstSelectedText(&view, text) : nullptr;
    std::string other;
    // A second search that finds another run means the selection spans several, which is refused.
    // text may already have been filled by then, so use it only with a non-null answer.
    if (!first || tree->FindSelectedText(&view, other))
        return nullptr;
    return first;
}

void OnInsertListBox(CCommandTarget& target)
{
    RunFieldCommand(target, ID_INSERT_LIST_BOX);
}
void OnInsertCheckBox(CCommandTarget& target)
{
    RunFieldCommand(target, ID_INSERT_CHECK_BOX);
}
void OnInsertRadioButton(CCommandTarget& target)
{
    RunFieldCommand(target, ID_INSERT_RADIO_BUTTON);
}
void OnInsertSubmitButton(CCommandTarget& target)
{
    RunFieldCommand(target, ID_INSERT_SUBMIT_BUTTON);
}
void OnInsertResetButton(CCommandTarget& target)
{
    RunFieldCommand(target, ID_INSERT_RESET_BUTTON);
}
void OnInsertPushButton(CCommandTarget& target)
{
    RunFieldCommand(target, ID_INSERT_PUSH_BUTTON);
}
void OnInsertEditBox(CCommandTarget& target)
{
    RunFieldCommand(target, ID_INSERT_EDIT_BOX);
}
void OnInsertTextArea(CCommandTarget& target)
{
    RunFieldCommand(target, ID_INSERT_TEXT_AREA);
}

// Enabled in source mode as well as page mode, since RunFieldCommand handles both; only preview
// greys the commands.
CommandUi OnUpdateInsertFormField(CCommandTarget& target)
{
    return {target.InPreviewMode() ? CommandState::Disable : CommandState::Enable, -1};
}
