// The window of the List Properties dialog (167): the list's name, its
// option list, its size and the multiple choice, with the option list's
// buttons beside OK and Cancel.
#include <string>

#include "commands/ListPropertiesDlg.h"
#include "dialogs/DialogWindow.h"
#include "dialogs/OptionListCtrl.h"
#include "dialogs/WxDialogRunner.h"

namespace {

// The option list over the dialog's rows: showing the controls shows the
// rows again, reading them hands the list's chosen rows to the dialog.
DialogLayout::Field OptionsField(CListPropertiesDlg& dialog)
{
    DialogLayout::Field field(IDC_LP_OPTIONS, "", DialogLayout::Custom);
    field.custom.create = [&dialog](wxWindow* parent, int id) -> wxWindow* {
        return new COptionListCtrl(parent, id, dialog);
    };
    field.custom.get = [&dialog](const wxWindow& window) {
        const_cast<COptionListCtrl&>(dynamic_cast<const COptionListCtrl&>(window)).ReadChosenRows();
        return std::to_string(dialog.RowsRevision());
    };
    field.custom.set = [](wxWindow& window, const std::string&) {
        dynamic_cast<COptionListCtrl&>(window).ShowRows();
    };
    return field;
}

DialogLayout ListLayout(CListPropertiesDlg& dialog)
{
    DialogLayout layout;
    layout.title = "List Properties";
    DialogLayout::Field size(IDC_LP_SIZE, "&Size:", DialogLayout::Spin);
    size.minimum = 1;
    size.maximum = CListPropertiesDlg::kMaxSize;
    layout.fields = {{IDC_LP_NAME, "&Name:"}, OptionsField(dialog), size};
    layout.extraChecks = {{IDC_LP_MULTIPLE, "&Allow multiple select"}};
    layout.buttons = {{IDOK, "OK", true},         {IDCANCEL, "Cancel"},       {IDC_LP_INSERT, "&Insert"},
                      {IDC_LP_DELETE, "&Delete"}, {IDC_LP_MODIFY, "&Modify"}, {IDC_LP_FORM, "&Form"}};
    return layout;
}

} // namespace

void RegisterListDialogWindow(CWxDialogRunner& runner)
{
    runner.Register(CListPropertiesDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        return std::make_unique<CDialogWindow>(parent, core,
                                               ListLayout(static_cast<CListPropertiesDlg&>(core)));
    });
}
