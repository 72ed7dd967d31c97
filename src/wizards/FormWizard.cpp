/*
 * Runs the three pages of a wizard that builds an HTML form directly in the open page. Making the
 * sheet already puts a form at the caret, so the pages edit something that exists: the first sets
 * where the results go, the second keeps a list of rows in step with the form's fields, and the
 * third writes a preview file. A row's index in the second page is its field's position in the
 * form, so the two must change together. The command at the end opens an undo step before the
 * sheet is made, then finishes or cancels it by the dialog's result.
 */
#include "wizards/FormWizard.h"

#include <algorithm>

#include "commands/FormPropertyDlg.h"
#include "elements/FormElements.h"
#include "model/TagTable.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "util/AppHoldings.h"
#include "util/ControlIds.h"
#include "util/QuoteText.h"
#include "util/StringIds.h"
#include "util/UrlHelpers.h"
#include "view/CommandTarget.h"
#include "view/InputView.h"
#include "wizards/FormWizardCommand.h"

namespace {

std::vector<std::string> TypeNames()
{
    std::vector<std::string> names;
    for (const FormFieldType& type : FormFieldTypes())
        names.push_back(type.name);
    return names;
}

// Lets OnInsert accept an empty name for the two types to which DefaultNameAndValue gives a value
// and no name.
bool NeedsNoName(const std::string& type)
{
    return type == "submit" || type == "reset";
}

} // namespace

// --- Step 1: where the results go ------------------------------------------------

std::vector<int> RudFormWizard1::GetControlIds() const
{
    return {IDC_FW_BANNER,  IDC_FW_TO_MAIL,    IDC_FW_TO_OTHER,
            IDC_FW_ADDRESS, IDC_FW_OTHER_NOTE, IDC_FW_OPTIONS};
}

void RudFormWizard1::OnInitDialog()
{
    // The address goes out to the controls before OnDestinationChanged reads them back; in the
    // other order the read would replace it with whatever the control held.
    m_strAddress = DefaultMailAddress();
    UpdateData(false);
    OnDestinationChanged();
    m_controls.focus = IDC_FW_ADDRESS;
}

void RudFormWizard1::DoDataExchange(CDataExchange& dx)
{
    dx.Radio(IDC_FW_TO_MAIL, m_nDestination);
    dx.Text(IDC_FW_ADDRESS, m_strAddress);
}

int RudFormWizard1::OnCommand(int id)
{
    if (id == IDC_FW_TO_MAIL || id == IDC_FW_TO_OTHER)
        OnDestinationChanged();
    else if (id == IDC_FW_OPTIONS)
        OnOptions();
    return 0;
}

void RudFormWizard1::OnDestinationChanged()
{
    UpdateData(true);
    EnableControl(IDC_FW_ADDRESS, m_nDestination == 0);
    EnableControl(IDC_FW_OTHER_NOTE, m_nDestination == 1);
    EnableControl(IDC_FW_OPTIONS, m_nDestination == 1);
}

void RudFormWizard1::OnOptions()
{
    CCommandTarget& target = m_sheet.Target();
    // The cast alone does not decide it: the dialog gets null as well when the element's tag is
    // not TAG_FORM.
    auto* form = dynamic_cast<CFormElement*>(m_sheet.Form().Form());
    CFormPropertyDlg dialog(form && form->GetTagCode() == TAG_FORM ? form : nullptr, &target.View());
    target.Dialogs().RunModal(dialog);
}

void RudFormWizard1::OnSetActive()
{
    SetWizardButtons(kWizardNext);
}

int RudFormWizard1::OnWizardNext()
{
    UpdateData(true);
    if (m_nDestination == 0) {
        CFormWizardForm& form = m_sheet.Form();
        const std::string action = MailtoAction(m_strAddress);
        form.SetFormAction(action.empty() ? std::string() : QuoteUserText(action));
        form.SetFormMethod(QuotedText("Post"));
        // Clears an encoding the form got earlier, so going back and choosing e-mail leaves none
        // behind.
        form.SetFormEnctype({});
    }
    return 0;
}

// --- Step 2: the fields -------------------------------------------------------------

std::vector<int> FormWizard2::GetControlIds() const
{
    return {IDC_FW_TYPE, IDC_FW_LABEL,  IDC_FW_VALUE,  IDC_FW_NAME,
            IDC_FW_LIST, IDC_FW_INSERT, IDC_FW_MODIFY, IDC_FW_REMOVE};
}

void FormWizard2::OnInitDialog()
{
    m_rows.clear();
    for (const FormFieldEntry& entry : m_sheet.Form().Fields()) {
        // The form's entries come in order of creation, not of position, so the list grows as
        // needed and each entry fills its own slot. An entry at position 4 met first makes five
        // rows, four of them blank until their entries come.
        m_rows.resize(std::max(m_rows.size(), static_cast<size_t>(entry.position) + 1));
        ShowRow(static_cast<size_t>(entry.position), entry);
    }
    ++m_nRevision;
    // Row 0 is chosen at once, so an insert without a click goes in front of it: with submit and
    // reset as rows 0 and 1, the new field lands above both.
    m_nSelected = m_rows.empty() ? -1 : 0;
    UpdateData(false);
    EnableControl(IDC_FW_MODIFY, false);
    EnableControl(IDC_FW_REMOVE, false);
}

void FormWizard2::DoDataExchange(CDataExchange& dx)
{
    dx.Items(IDC_FW_TYPE, TypeNames());
    dx.Text(IDC_FW_TYPE, m_strType);
    dx.Text(IDC_FW_LABEL, m_strLabel);
    dx.Text(IDC_FW_VALUE, m_strValue);
    dx.Text(IDC_FW_NAME, m_strName);
    dx.ListIndex(IDC_FW_LIST, m_nSelected);
    // An index past the end of the list counts as no choice.
    if (m_nSelected >= static_cast<int>(m_rows.size()))
        m_nSelected = -1;
}

int FormWizard2::OnCommand(int id)
{
    switch (id) {
    case IDC_FW_TYPE:
        OnSelchangeElementType();
        break;
    case IDC_FW_LIST:
        OnClickList();
        break;
    case IDC_FW_INSERT:
        OnInsert();
        break;
    case IDC_FW_MODIFY:
        OnModify();
        break;
    case IDC_FW_REMOVE:
        OnRemove();
        break;
    default:
        break;
    }
    return 0;
}

void FormWizard2::OnSetActive()
{
    SetWizardButtons(kWizardBack | kWizardNext);
}

// The row must already exist. Its label is left alone, because an entry holds its label as an
// element and the text is kept in the row.
void FormWizard2::ShowRow(size_t row, const FormFieldEntry& entry)
{
    FormFieldRow& shown = m_rows[row];
    shown.type = entry.type;
    shown.value = entry.value;
    shown.name = entry.name;
}

void FormWizard2::EnableRowButtons()
{
    EnableControl(IDC_FW_MODIFY, m_nSelected >= 0);
    EnableControl(IDC_FW_REMOVE, m_nSelected >= 0);
}

// Reads the controls first so that a label already typed survives the write back; name and value
// give way to the type's defaults. A type that is not in the table changes neither.
void FormWizard2::OnSelchangeElementType()
{
    UpdateData(true);
    if (const FormFieldType* type = FindFormFieldType(m_strType))
        DefaultNameAndValue(*type, m_sheet.Target().CommandMemory().m_formFieldCounters, m_strName,
                            m_strValue);
    UpdateData(false);
}

void FormWizard2::OnClickList()
{
    UpdateData(true);
    EnableRowButtons();
}

// Checks the name, has the form make the field and adds the row after that, so a refused insert
// leaves the list as it was. Then it proposes the next entry: after "s1" with "Label1" the boxes
// show "s2" and "Label2", if those are free.
void FormWizard2::OnInsert()
{
    if (!UpdateData(true))
        return;
    // Two quotes alone are no name.
    const std::string name = m_strName == "\"\"" ? std::string() : m_strName;
    if (name.empty() && !NeedsNoName(m_strType)) {
        GetPromptService().MessageBox(
            LoadStringOr(IDS_NAME_REQUIRED, "The name field is required for this element."),
            PromptButtons::OK, PromptIcon::Warning);
        return;
    }
    // A repeated name is a question and not an error, since radio buttons of one group share
    // theirs.
    if (!name.empty() && m_sheet.Form().IsNameUsed(name) &&
        GetPromptService().MessageBox(
            LoadStringOr(IDS_NAME_ALREADY_USED,
                         "The name has already been used by other element. Want to continue?"),
            PromptButtons::YesNo, PromptIcon::Warning) != IDYES)
        return;
    const int before = m_nSelected >= 0 && m_nSelected < static_cast<int>(m_rows.size()) ? m_nSelected : -1;
    FormFieldEntry* entry = m_sheet.Form().InsertField(m_strType, name, m_strValue, m_strLabel, before);
    if (!entry)
        return;
    // The form decides the position: the chosen row's, or the end when none is chosen. The entry
    // points into the form's own vector, so it is used here before the fields can change again.
    m_rows.insert(m_rows.begin() + entry->position, FormFieldRow{m_strType, m_strLabel, m_strValue, name});
    // The chosen row moves down with its field.
    if (before >= 0)
        ++m_nSelected;
    ++m_nRevision;
    if (!name.empty())
        m_strName = m_sheet.Form().MakeUnusedName(name);
    if (!m_strLabel.empty()) {
        std::vector<std::string> labels;
        for (const FormFieldRow& row : m_rows)
            labels.push_back(row.label);
        m_strLabel = FirstFreeLabel(labels);
    }
    UpdateData(false);
    EnableRowButtons();
}

// The form shows the element's properties and rereads the entry; the row is then copied from that
// entry, so the order of the two calls matters.
void FormWizard2::OnModify()
{
    UpdateData(true);
    if (m_nSelected < 0 || m_nSelected >= static_cast<int>(m_rows.size()))
        return;
    CFormWizardForm& form = m_sheet.Form();
    form.RefreshFieldFromElement(m_nSelected);
    if (const FormFieldEntry* entry = form.EntryAt(m_nSelected))
        ShowRow(static_cast<size_t>(m_nSelected), *entry);
    ++m_nRevision;
    UpdateData(false);
}

void FormWizard2::OnRemove()
{
    UpdateData(true);
    if (m_rows.size() <= 1) {
        GetPromptService().MessageBox(LoadStringOr(IDS_ONE_ELEMENT_NEEDED, "At least one element is needed!"),
                                      PromptButtons::OK, PromptIcon::Warning);
        return;
    }
    if (m_nSelected < 0 || m_nSelected >= static_cast<int>(m_rows.size()))
        return;
    // The index is kept because the selection moves before the form is told. Removing row 2 of
    // three selects row 1; removing row 0 selects the row that takes its place. At least one row
    // is left, so the result is not negative.
    const int removed = m_nSelected;
    m_rows.erase(m_rows.begin() + removed);
    m_nSelected = std::min(removed, static_cast<int>(m_rows.size()) - 1);
    m_sheet.Form().RemoveField(removed);
    ++m_nRevision;
    UpdateData(false);
    EnableRowButtons();
}

// --- Step 3: the preview -----------------------------------------------------------

void FormWizard3::OnSetActive()
{
    SetWizardButtons(kWizardBack | kWizardFinish);
    // The path is made once and kept, so later visits rewrite the same file; "/tmp" gives
    // "/tmp/FormPrvw.htm". Without a temporary folder it stays empty, no file is written and the
    // preview gets no address.
    if (m_strPreviewPath.empty()) {
        const std::string temp = AppHoldings() ? AppHoldings()->m_strTempFolder : std::string();
        if (!temp.empty())
            m_strPreviewPath = temp + (temp.back() == '/' ? "" : "/") + "FormPrvw.htm";
    }
    if (!m_strPreviewPath.empty())
        m_sheet.Form().WritePreviewPage(m_strPreviewPath);
    m_controls.text[IDC_FW_PREVIEW] =
        m_strPreviewPath.empty() ? std::string() : MakeFileUrl(m_strPreviewPath);
}

// --- The sheet and the command -----------------------------------------------------

CRazoruFormWizSheet::CRazoruFormWizSheet(CCommandTarget& target)
    : CWizardSheetCore(IDD), m_page1(*this), m_page2(*this), m_page3(*this), m_target(target), m_form(target)
{
    // The pages are constructed before m_form, so their constructors may keep the reference to the
    // sheet but must not call Form().
    AddPage(m_page1);
    AddPage(m_page2);
    AddPage(m_page3);
}

void OnToolsFormWizard(CCommandTarget& target)
{
    if (!target.Document() || !target.Tree())
        return;
    // Has to come before the sheet, whose constructor inserts the form: the undo step must be
    // recorded ahead of that change for a cancel to take it back.
    const FormWizardStart start = BeginFormWizard(target);
    CRazoruFormWizSheet sheet(target);
    // Even with no form made there is something to take back, since the start may have deleted a
    // selection.
    if (!sheet.Form().Form()) {
        CancelFormWizard(target, start, sheet.Form());
        return;
    }
    if (target.Dialogs().RunModal(sheet) == ID_WIZFINISH)
        FinishFormWizard(target, start, sheet.Form());
    else
        CancelFormWizard(target, start, sheet.Form());
}
