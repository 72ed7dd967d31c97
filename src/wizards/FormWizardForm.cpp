/*
 * Builds a FORM element with its fields in the page tree and keeps one entry for each field, so
 * that the wizard can address fields by position. Free functions supply the field types, default
 * names and numbering; the class makes, labels, removes and rereads the elements and writes the
 * form as HTML. Entries point to elements handed over to the document, so a field should be taken
 * out through RemoveField, which drops its entry too. The entries stand in order of creation;
 * inserting and removing shift their positions so that these run from 0 without gaps.
 */
#include "wizards/FormWizardForm.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "commands/FormInserts.h"
#include "commands/PageCommands.h"
#include "elements/ElementClass.h"
#include "elements/FormElements.h"
#include "model/ElementFactory.h"
#include "model/InsertPlace.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "text/Source.h"
#include "util/AtomicFile.h"
#include "util/QuoteText.h"
#include "view/CommandTarget.h"
#include "view/InputView.h"

namespace {

using Counters = ViewCommandMemory::FormFieldCounters;

} // namespace

const std::vector<FormFieldType>& FormFieldTypes()
{
    // Null in the third column means the tag takes no TYPE attribute, and the last column tells
    // whether the label follows the field. Hidden, password and plain text fields share one
    // counter, so their numbers run on together: "E1" can be followed by "P2".
    static const std::vector<FormFieldType> kTypes = {
        {"checkbox", TAG_INPUT, "checkbox", "C", &Counters::checkBox, nullptr, true},
        {"hidden", TAG_INPUT, "hidden", "H", &Counters::editBox, nullptr, false},
        {"password", TAG_INPUT, "password", "P", &Counters::editBox, nullptr, false},
        {"radio", TAG_INPUT, "radio", "R", &Counters::radio, nullptr, true},
        {"reset", TAG_INPUT, "reset", nullptr, nullptr, "Reset", false},
        {"select", TAG_SELECT, nullptr, "I", &Counters::listBox, nullptr, false},
        {"simple text field", TAG_INPUT, "TEXT", "E", &Counters::editBox, nullptr, false},
        {"submit", TAG_INPUT, "submit", nullptr, nullptr, "Submit", false},
        {"textarea", TAG_TEXTAREA, nullptr, "T", &Counters::textArea, nullptr, false},
    };
    return kTypes;
}

// The comparison is exact, case included. The result points into the static table, so it stays
// valid and must not be freed.
const FormFieldType* FindFormFieldType(const std::string& name)
{
    for (const FormFieldType& type : FormFieldTypes())
        if (name == type.name)
            return &type;
    return nullptr;
}

// Reads the counter without moving it; InsertField does that. A textarea with its counter at 3
// gets the name "T3" and no value, while "submit" gets no name and the value "Submit".
void DefaultNameAndValue(const FormFieldType& type, const Counters& counters, std::string& name,
                         std::string& value)
{
    if (type.namePrefix && type.counter) {
        name = type.namePrefix + std::to_string(counters.*type.counter);
        value.clear();
    } else {
        name.clear();
        value = type.defaultValue ? type.defaultValue : "";
    }
}

// Adds one to the digits that end the name, or appends "1" when there are none: "s1" gives "s2"
// and "city" gives "city1".
std::string NextNumberedName(const std::string& name)
{
    size_t digits = name.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1])))
        --digits;
    if (digits == name.size())
        return name + "1";
    // The run's number plus one, counted on the digits themselves so that
    // a run of any length works: leading zeros go ("E07" gives "E8").
    std::string number = name.substr(std::min(name.find_first_not_of('0', digits), name.size() - 1));
    // Carries from the right: "a199" turns both nines to 0 and raises the 1, giving "a200". In
    // "a99" the carry runs off the left end, so a 1 is put in front, giving "a100". A run of zeros
    // was cut to its last one, so "x00" gives "x1".
    int at = static_cast<int>(number.size()) - 1;
    while (at >= 0 && number[at] == '9')
        number[at--] = '0';
    if (at < 0)
        number.insert(number.begin(), '1');
    else
        ++number[at];
    return name.substr(0, digits) + number;
}

// Fills gaps: with "Label1" and "Label3" taken the result is "Label2". The loop ends because n
// labels can rule out at most n numbers.
std::string FirstFreeLabel(const std::vector<std::string>& labels)
{
    for (int n = 1;; ++n) {
        const std::string label = "Label" + std::to_string(n);
        if (std::find(labels.begin(), labels.end(), label) == labels.end())
            return label;
    }
}

// The search ignores case and the address comes back as typed: "Mailto:a@b" is unchanged, "a@b"
// becomes "mailto:a@b", and an empty address gives a bare "mailto:".
std::string MailtoAction(const std::string& address)
{
    // For a blank address the search finds nothing, and substr throws on a start beyond the end,
    // so the start is capped at the length.
    std::string upper = address.substr(std::min(address.size(), address.find_first_not_of(" \t\r\n")));
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper.find("MAILTO:") == std::string::npos ? "mailto:" + address : address;
}

// Starts an address from the account the process runs under, leaving the host to be typed: account
// "user" gives "mailto:user@". The result is empty when no account name is found.
std::string DefaultMailAddress()
{
    std::vector<char> buffer(16384);
    passwd pw{};
    passwd* found = nullptr;
    // getpwuid_r returns 0 with a null result when the user has no entry, so both are tested. The
    // name it finds lies in buffer, which must live until the name has been copied.
    if (getpwuid_r(getuid(), &pw, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_name ||
        !*found->pw_name)
        return {};
    return std::string("mailto:") + found->pw_name + "@";
}

std::string PreviewPageText(const std::string& formHtml)
{
    return "<HTML><HEAD></HEAD><BODY>" + formHtml + "</BODY></HTML>";
}

// --- The form in the page ------------------------------------------------------

CFormWizardForm::CFormWizardForm(CCommandTarget& target) : m_target(target)
{
    CInputView& view = target.View();
    CPageTree* tree = target.Tree();
    if (!target.Document() || !tree)
        return;
    // An empty run that only holds the caret gives its place to the form.
    CElement* current = target.CurrentElement();
    // The run is remembered here but deleted after the insertion, which goes by the caret standing
    // in it. By then it may have left the tree, hence the second look at its node.
    CElement* placeholder = current && current->IsTextRun() && current->IsPlaceholder() ? current : nullptr;
    m_pForm = view.InsertNewElement(nullptr, TAG_FORM, PLACE_BY_CARET, false);
    // The command notices a form that could not be made through Form() and cancels the run.
    if (!m_pForm)
        return;
    if (placeholder && placeholder->GetTreeNode())
        tree->DeleteNode(placeholder->GetTreeNode(), &view);
    view.SetCurrentElement(m_pForm, true);
    tree->KeepBlockOutOfParagraph(m_pForm, &view);
    // A new form starts with submit at position 0 and reset at 1, without labels or line breaks.
    // Both names are in the table, so the lookup can be used unchecked. Taking the position from
    // the size leaves no gap if one cannot be built.
    for (const char* type : {"submit", "reset"}) {
        FormFieldEntry entry;
        entry.type = type;
        entry.value = FindFormFieldType(type)->defaultValue;
        entry.position = static_cast<int>(m_fields.size());
        if (BuildFieldElement(entry, nullptr))
            m_fields.push_back(entry);
    }
    view.m_pass.m_needsLayout = true;
    target.InvalidateElement(nullptr, true, true, false);
}

// Searches, since an entry's index in the vector need not be its position. The pointer holds until
// m_fields next changes.
FormFieldEntry* CFormWizardForm::EntryAt(int position)
{
    for (FormFieldEntry& entry : m_fields)
        if (entry.position == position)
            return &entry;
    return nullptr;
}

// Puts the new element before reference, or at the end of the form when that is null, and stores
// it in entry.field. The result is null for an unknown type or when the element cannot be made or
// placed.
CElement* CFormWizardForm::BuildFieldElement(FormFieldEntry& entry, CElement* reference)
{
    CRazoruDoc* doc = m_target.Document();
    const FormFieldType* type = FindFormFieldType(entry.type);
    if (!doc || !m_pForm || !type)
        return nullptr;
    std::unique_ptr<CElement> made = CreateElementOfTag(doc, type->tag);
    // The plain pointer is taken before ownership moves into the document.
    CElement* element = made.get();
    if (!element || !(reference ? doc->InsertBefore(reference, std::move(made))
                                : doc->AppendChild(m_pForm, std::move(made))))
        return nullptr;
    element->NoteChange();
    std::vector<ParsedAttribute> rows;
    if (!entry.name.empty())
        rows.push_back({ATTR_NAME, "NAME", QuoteUserText(entry.name)});
    if (type->typeValue)
        rows.push_back({ATTR_TYPE, "TYPE", QuotedText(type->typeValue)});
    // A SELECT or TEXTAREA gets no VALUE attribute; what was typed for it stays in the entry.
    if (type->tag == TAG_INPUT && !entry.value.empty())
        rows.push_back({ATTR_VALUE, "VALUE", QuoteUserText(entry.value)});
    if (type->tag == TAG_TEXTAREA) {
        rows.push_back({ATTR_ROWS, "ROWS", QuotedText("5")});
        rows.push_back({ATTR_COLS, "COLS", QuotedText("10")});
    }
    element->SetAttributes(rows);
    if (auto* input = dynamic_cast<CInputElement*>(element))
        input->m_nChecked = 0;
    if (type->tag == TAG_TEXTAREA)
        element->SetText({});
    entry.field = element;
    return element;
}

// Looks at this form's fields alone and compares exactly. Unnamed buttons have an empty name, so
// an empty argument can match; OnInsert rules that out before asking.
bool CFormWizardForm::IsNameUsed(const std::string& name) const
{
    return std::any_of(m_fields.begin(), m_fields.end(),
                       [&name](const FormFieldEntry& entry) { return entry.name == name; });
}

// Does not hand back the name it was given, even a free one: with "s1", "s2" and "s3" in use, "s1"
// leads to "s4".
std::string CFormWizardForm::MakeUnusedName(const std::string& name) const
{
    std::string candidate = NextNumberedName(name);
    while (IsNameUsed(candidate))
        candidate = NextNumberedName(candidate);
    return candidate;
}

// The caller owns the result, which may be null; InsertField wraps it in a unique_ptr at once.
CElement* CFormWizardForm::MakeLabel(const std::string& text)
{
    CInputView& view = m_target.View();
    std::unique_ptr<CElement> run = view.MakeTextRun(text, view.CharFormat(), false);
    return run.release();
}

// Lays a field out as label, field, line break, or as field, label, line break for check boxes and
// radio buttons. A negative or unknown before appends to the end of the form.
FormFieldEntry* CFormWizardForm::InsertField(const std::string& typeName, const std::string& name,
                                             const std::string& value, const std::string& label, int before)
{
    CRazoruDoc* doc = m_target.Document();
    const FormFieldType* type = FindFormFieldType(typeName);
    if (!doc || !m_pForm || !type)
        return nullptr;
    if (type->counter)
        ++(m_target.CommandMemory().m_formFieldCounters.*type->counter);

    FormFieldEntry entry;
    entry.name = name;
    entry.type = typeName;
    entry.value = value;
    CElement* reference = nullptr;
    FormFieldEntry* after = before >= 0 ? EntryAt(before) : nullptr;
    if (after) {
        entry.position = before;
        const FormFieldType* afterType = FindFormFieldType(after->type);
        // The new field has to go in front of all that belongs to the entry it precedes: that
        // entry's label when the label comes first, otherwise the field itself.
        reference = after->label && afterType && !afterType->labelAfter ? after->label : after->field;
        // Makes room while the new entry is still outside the vector: inserting at 1 turns
        // positions 0, 1, 2 into 0, 2, 3.
        for (FormFieldEntry& other : m_fields)
            if (other.position >= before)
                ++other.position;
    } else {
        entry.position = static_cast<int>(m_fields.size());
    }
    CElement* field = BuildFieldElement(entry, reference);
    if (!field) {
        // Nothing was made: the rows go back where they were.
        for (FormFieldEntry& other : m_fields)
            if (after && other.position > before)
                --other.position;
        return nullptr;
    }
    if (!label.empty()) {
        // The space goes on the side facing the field: " Red" after a check box, "City " before a
        // text field.
        std::unique_ptr<CElement> run(MakeLabel(type->labelAfter ? " " + label : label + " "));
        CElement* made = run.get();
        if (run && (type->labelAfter ? doc->InsertAfter(field, std::move(run))
                                     : doc->InsertBefore(field, std::move(run))))
            entry.label = made;
    }
    std::unique_ptr<CElement> lineBreak = CreateElementOfTag(doc, TAG_BR);
    CElement* brElement = lineBreak.get();
    CElement* lineEnd = entry.label && type->labelAfter ? entry.label : field;
    if (lineBreak && doc->InsertAfter(lineEnd, std::move(lineBreak)))
        entry.lineBreak = brElement;
    // Stored last, once its element pointers are set, because the vector takes a copy.
    m_fields.push_back(entry);
    Relayout(field);
    return &m_fields.back();
}

void CFormWizardForm::RemoveField(int position)
{
    CPageTree* tree = m_target.Tree();
    auto found = std::find_if(m_fields.begin(), m_fields.end(),
                              [position](const FormFieldEntry& entry) { return entry.position == position; });
    if (!tree || found == m_fields.end())
        return;
    // An entry may have no label or line break, as the first two buttons do, and a part already
    // out of the tree is passed over. The entry is erased afterwards, then higher positions close
    // the gap: removing 1 from 0 to 3 turns 2 and 3 into 1 and 2.
    for (CElement* element : {found->field, found->lineBreak, found->label})
        if (element && element->GetTreeNode())
            tree->DeleteNode(element->GetTreeNode(), &m_target.View());
    m_fields.erase(found);
    for (FormFieldEntry& entry : m_fields)
        if (entry.position > position)
            --entry.position;
    Relayout(nullptr);
}

void CFormWizardForm::ReadEntryFromElement(FormFieldEntry& entry)
{
    if (auto* input = dynamic_cast<CInputElement*>(entry.field)) {
        // These three types are all INPUT elements and can turn into one another through their
        // TYPE. A text that matches none of the tests leaves the entry's type as it was.
        if (entry.type == "simple text field" || entry.type == "password" || entry.type == "hidden") {
            const std::string type = StripQuotes(input->GetTypeText());
            if (type == "PASSWORD")
                entry.type = "password";
            else if (type == "HIDDEN")
                entry.type = "hidden";
            else if (type == "TEXT")
                entry.type = "simple text field";
        }
        entry.name = UserTextOfValue(input->GetName());
        entry.value = UserTextOfValue(std::string(input->m_strValue.str()));
    } else if (entry.field) {
        // For other elements the name is the one thing read back; the entry keeps its value.
        entry.name = UserTextOfValue(entry.field->GetName());
    }
}

void CFormWizardForm::RefreshFieldFromElement(int position)
{
    FormFieldEntry* entry = EntryAt(position);
    if (!entry || !entry->field)
        return;
    // The entry is read after this returns, so that it picks up what was changed in the
    // properties.
    ShowProperties(m_target, entry->field, 0, 0, 0);
    ReadEntryFromElement(*entry);
    Relayout(entry->field);
}

// Like the two setters below, it stores the value as given, so the caller must add the quotes, and
// it does nothing without a form.
void CFormWizardForm::SetFormAction(const std::string& action)
{
    if (auto* form = dynamic_cast<CFormElement*>(m_pForm))
        form->m_strAction = action;
}

void CFormWizardForm::SetFormMethod(const std::string& method)
{
    if (auto* form = dynamic_cast<CFormElement*>(m_pForm))
        form->m_strMethod = method;
}

void CFormWizardForm::SetFormEnctype(const std::string& enctype)
{
    if (auto* form = dynamic_cast<CFormElement*>(m_pForm))
        form->m_strEncType = enctype;
}

std::string CFormWizardForm::FormHtml() const
{
    CRazoruDoc* doc = m_target.Document();
    CPageTree* tree = m_target.Tree();
    if (!doc || !tree || !m_pForm || !m_pForm->GetTreeNode())
        return {};
    CInputView& view = m_target.View();
    CTreeNode* node = m_pForm->GetTreeNode();
    CSource out(doc, &view);
    out.BeginOutput(true);
    // The document's flag is borrowed to limit the output to the form: its subtree is selected,
    // written and unselected, and then the flag gets its earlier value back.
    const bool wasSelectionOnly = doc->m_bWriteSelectionOnly;
    doc->m_bWriteSelectionOnly = true;
    tree->SelectWholeSubtree(node);
    tree->WriteSourceRtf(&view, node, out);
    tree->UnselectWholeSubtree(node);
    doc->m_bWriteSelectionOnly = wasSelectionOnly;
    std::string text;
    out.EndOutput(text);
    return text;
}

// Builds the HTML afresh on each call, so returning to the preview shows the fields as they now
// stand.
bool CFormWizardForm::WritePreviewPage(const std::string& path) const
{
    return !WriteFileAtomically(path, PreviewPageText(FormHtml()));
}

// RemoveField passes null because its elements are gone by then.
void CFormWizardForm::Relayout(CElement* element)
{
    m_target.View().m_pass.m_needsLayout = true;
    m_target.InvalidateElement(element, element == nullptr, false, true);
}
