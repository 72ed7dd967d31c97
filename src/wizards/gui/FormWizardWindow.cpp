// The Form Wizard's window: step 1 with its banner and destination, step
// 2 with the field boxes and the report list of fields, step 3 with the
// preview browser.
#include <wx/listctrl.h>

#include "dialogs/WxDialogRunner.h"
#include "wizards/FormWizard.h"
#include "wizards/gui/AppletWizardBrowser.h"
#include "wizards/gui/WizardSheetWindow.h"
#include "wizards/gui/WizardWindows.h"

namespace {

// Text is taken as UTF-8; bytes that are not valid UTF-8 give an empty string.
wxString Wx(const std::string& text)
{
    return wxString::FromUTF8(text);
}

// The fields as a report list of Type, Label, Value and Name. A click on a
// row presses the list; the rows come from the page and are shown again
// when its revision moves.
class CFieldList : public wxListCtrl {
public:
    // The page is held by reference and read again on each Show, so it must outlive the list.
    CFieldList(wxWindow* parent, int id, FormWizard2& page)
        : wxListCtrl(parent, id, wxDefaultPosition, wxSize(440, 150), wxLC_REPORT | wxLC_SINGLE_SEL),
          m_page(page)
    {
        // Four columns, each a quarter of the list's width.
        for (const char* column : {"Type", "Label", "Value", "Name"})
            AppendColumn(column, wxLIST_FORMAT_LEFT, 440 / 4);
        // Selecting rows from code raises the same events as a click. The m_bShowing test drops
        // those, or each refresh would press the sheet again.
        const auto pressed = [this](wxListEvent& event) {
            if (m_bShowing)
                return;
            m_selected = event.GetIndex();
            // The sheet is looked up at the time of the click, through the top-level parent. In
            // any other kind of window the cast gives null and only m_selected changes.
            if (auto* sheet = dynamic_cast<CWizardSheetWindow*>(wxGetTopLevelParent(this)))
                sheet->Press(GetId());
        };
        Bind(wxEVT_LIST_ITEM_SELECTED, pressed);
        Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) {
            if (m_bShowing)
                return;
            // Row -1 stands for no selection, and Selected() then returns "-1".
            m_selected = -1;
            if (auto* sheet = dynamic_cast<CWizardSheetWindow*>(wxGetTopLevelParent(this)))
                sheet->Press(GetId());
        });
    }
    std::string Selected() const { return std::to_string(m_selected); }
    void Show(const std::string& selected)
    {
        m_bShowing = true;
        // Rows are rebuilt only when the page's revision differs from the one last shown. Code
        // that changes m_rows must also change m_nRevision, or the old rows stay. With revision 0,
        // the first Show finds -1 and fills the list; a second Show at 0 only sets the selection.
        if (m_nShownRevision != m_page.m_nRevision) {
            DeleteAllItems();
            long row = 0;
            for (const FormFieldRow& shown : m_page.m_rows) {
                InsertItem(row, Wx(shown.type));
                SetItem(row, 1, Wx(shown.label));
                SetItem(row, 2, Wx(shown.value));
                SetItem(row, 3, Wx(shown.name));
                ++row;
            }
            m_nShownRevision = m_page.m_nRevision;
        }
        // Text without a number reads as 0, which is the first row; "-1" matches no row and so
        // clears the selection.
        m_selected = std::atoi(selected.c_str());
        // Every row is set, not just the chosen one, so that an earlier selection is cleared too.
        for (long row = 0; row < GetItemCount(); ++row)
            SetItemState(row, row == m_selected ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
        m_bShowing = false;
    }

private:
    FormWizard2& m_page;
    int m_nShownRevision = -1;
    long m_selected = -1;
    bool m_bShowing = false;
};

WizardPageLayout Step1Layout()
{
    DialogLayout layout;
    layout.title = "Form Wizard (Step 1 of 3)";
    layout.fields = {WizardPictureField(IDC_FW_BANNER, 442, 120, 300),
                     {IDC_FW_ADDRESS, "E-mail address:"},
                     NoteLineField("(Server scripts or applications)", IDC_FW_OTHER_NOTE)};
    layout.radio = {"Where to store results",
                    {{IDC_FW_TO_MAIL, "Send to &e-mail address:"}, {IDC_FW_TO_OTHER, "Send to othe&r:"}}};
    layout.buttons = {{IDC_FW_OPTIONS, "&Options..."}};
    // The 0 means no banner from the sheet; this step shows its picture as an ordinary field of
    // the page.
    return {layout, 0};
}

WizardPageLayout Step2Layout(FormWizard2& page)
{
    DialogLayout layout;
    layout.title = "Form Wizard (Step 2 of 3)";
    DialogLayout::Field list(IDC_FW_LIST, "", DialogLayout::Custom);
    // The lambda keeps a reference to the page, not a copy, so the page must still exist when the
    // control is made. The parent window owns the new control and deletes it.
    list.custom.create = [&page](wxWindow* parent, int id) -> wxWindow* {
        return new CFieldList(parent, id, page);
    };
    // The value crosses between core and control as text, here the row number. Both casts are to
    // references and throw if the window is not a CFieldList.
    list.custom.get = [](const wxWindow& window) {
        return dynamic_cast<const CFieldList&>(window).Selected();
    };
    list.custom.set = [](wxWindow& window, const std::string& selected) {
        dynamic_cast<CFieldList&>(window).Show(selected);
    };
    layout.fields = {{IDC_FW_TYPE, "&Element type:", DialogLayout::DropList},
                     {IDC_FW_LABEL, "&Label:"},
                     {IDC_FW_VALUE, "&Value:"},
                     {IDC_FW_NAME, "&Name:"},
                     list};
    layout.buttons = {{IDC_FW_INSERT, "&Insert"}, {IDC_FW_MODIFY, "&Modify"}, {IDC_FW_REMOVE, "&Remove"}};
    return {layout, 0};
}

WizardPageLayout Step3Layout()
{
    DialogLayout layout;
    layout.title = "Form Wizard (step 3 of 3)";
    layout.fields = {NoteLineField("Form wizard preview:"), WizardBrowserField(IDC_FW_PREVIEW, 460, 260)};
    return {layout, 0};
}

} // namespace

void RegisterFormWizardWindow(CWxDialogRunner& runner)
{
    runner.Register(CRazoruFormWizSheet::IDD, [](wxWindow* parent, CDialogCore& core) {
        // The cast goes to the concrete sheet rather than the general wizard core, because step
        // 2's list needs its m_page2.
        auto& sheet = dynamic_cast<CRazoruFormWizSheet&>(core);
        return std::make_unique<CWizardSheetWindow>(
            parent, sheet, "Form Wizard",
            WizardPageLayouts{{RudFormWizard1::IDD, Step1Layout()},
                              {FormWizard2::IDD, Step2Layout(sheet.m_page2)},
                              {FormWizard3::IDD, Step3Layout()}});
    });
}
