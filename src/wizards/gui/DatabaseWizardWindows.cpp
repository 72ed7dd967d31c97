/*
 * Registers the window factories for two dialogs, the multi-page database wizard and the list for
 * choosing a data source. The layout functions only describe controls as data: ids, captions,
 * kinds and row counts. When a factory runs, it builds those layouts afresh, joins them to the
 * core it is given and returns the finished window. Each factory also turns a double click in a
 * list into a press on the window, so the core receives it the same way as a button.
 */
#include "wizards/gui/DatabaseWizardWindows.h"

#include <memory>

#include <wx/listbox.h>

#include "dialogs/DialogWindow.h"
#include "dialogs/WxDialogRunner.h"
#include "platform/StringTable.h"
#include "util/StringIds.h"
#include "wizards/DatabaseWizard.h"
#include "wizards/OdbcCatalog.h"
#include "wizards/gui/WizardSheetWindow.h"

namespace {

// The banner picture of the start page.
constexpr int kDatabaseBanner = 443;

DialogLayout StartPageLayout()
{
    DialogLayout layout;
    layout.title = "Database Wizard Start Page";
    layout.optionsCaption = "Database type";
    layout.radio = {"",
                    {{CDatabaseStartPage::IDC_TYPE, "De&limited database"},
                     {CDatabaseStartPage::IDC_TYPE_DSN, "D&SN database"}}};
    return layout;
}

DialogLayout TextPage1Layout()
{
    DialogLayout layout;
    layout.title = "Database Navigator Wizard (Step 1 of 2)";
    // The field is built by name so that its row button can be set first. The assignment to
    // layout.fields copies it, and a change made to source after that would not reach the layout.
    DialogLayout::Field source(CDatabaseTextPage1::IDC_SOURCE_FILE, "&Source file:", DialogLayout::Combo);
    source.rowButton = {CDatabaseTextPage1::IDC_BROWSE, "&Browse..."};
    layout.fields = {source,
                     {CDatabaseTextPage1::IDC_DELIMITER, "De&limiter:", DialogLayout::Combo},
                     {CDatabaseTextPage1::IDC_QUALIFIER, "Text &qualifier:", DialogLayout::Combo},
                     {CDatabaseTextPage1::IDC_HINT, "", DialogLayout::Label}};
    return layout;
}

// The lists, move buttons and sort choice of the two last pages.
template <typename Page>
DialogLayout FieldsPageLayout(const std::string& title, const std::string& sortCaption)
{
    // Page supplies nothing but control ids, so a page class used here must define every IDC_ name
    // below; a missing one stops the compile.
    DialogLayout layout;
    layout.title = title;
    DialogLayout::Field source(Page::IDC_ITEM_SOURCE, "&Item source:", DialogLayout::MultiList);
    DialogLayout::Field selected(Page::IDC_SELECTED, "&Selected items:", DialogLayout::MultiList);
    // Both lists get the same height so that they line up, and it is set before the two fields are
    // copied into the layout.
    source.rows = selected.rows = 6;
    layout.fields = {source, selected, {Page::IDC_SORT_KEY, "Sort &key:", DialogLayout::DropList}};
    layout.buttons = {{Page::IDC_ALL_RIGHT, "&All >>"},
                      {Page::IDC_RIGHT, "&>>"},
                      {Page::IDC_LEFT, "&<<"},
                      {Page::IDC_ALL_LEFT, "<< Al&l"}};
    layout.optionsCaption = sortCaption;
    layout.radio = {
        "",
        {{Page::IDC_ASCEND, "As&cend"}, {Page::IDC_DESCEND, "&Descend"}, {Page::IDC_NO_SORT, "&No sort"}}};
    return layout;
}

DialogLayout TextPage2Layout()
{
    DialogLayout layout =
        FieldsPageLayout<CDatabaseTextPage2>("Database Navigator (Step 2 of 2)", "Key field for sorting:");
    // The label goes in front of the two lists and the sort key, which all move down one place.
    // The shared template stays free of it, because the DSN page uses the same template without a
    // source label.
    layout.fields.insert(layout.fields.begin(), DialogLayout::Field(CDatabaseTextPage2::IDC_SOURCE_PATH,
                                                                    "Source:", DialogLayout::Label));
    return layout;
}

DialogLayout DsnPage1Layout()
{
    DialogLayout layout;
    layout.title = "Database Wizard (Step 1 of 2)";
    DialogLayout::Field tables(CDatabaseDsnPage1::IDC_TABLES,
                               "Select one of the following &tables:", DialogLayout::List);
    tables.rows = 8;
    layout.fields = {tables, {CDatabaseDsnPage1::IDC_SERVER, "Server &name:"}};
    return layout;
}

DialogLayout ChooserLayout()
{
    DialogLayout layout;
    layout.title = "Select Data Source";
    DialogLayout::Field sources(CSelectDataSourceDlg::IDC_SOURCES, "&Data source:", DialogLayout::List);
    sources.rows = 8;
    layout.fields = {sources};
    layout.buttons = {{IDOK, "OK", true}, {IDCANCEL, "Cancel"}};
    return layout;
}

} // namespace

void RegisterDatabaseWizardWindows(CWxDialogRunner& runner)
{
    runner.Register(CDatabaseWizard::IDD, [](wxWindow* parent, CDialogCore& core) {
        // The reference cast throws std::bad_cast if the core registered under this id is not a
        // wizard sheet.
        auto& sheet = dynamic_cast<CWizardSheetCore&>(core);
        // Page layouts are keyed by each page's IDD. Only the start page names a banner; the
        // others leave that member at its default.
        auto window = std::make_unique<CWizardSheetWindow>(
            parent, sheet, LoadStringOr(IDS_DATABASE_WIZARD, "Database Wizard"),
            WizardPageLayouts{
                {CDatabaseStartPage::IDD, {StartPageLayout(), kDatabaseBanner}},
                {CDatabaseTextPage1::IDD, {TextPage1Layout()}},
                {CDatabaseTextPage2::IDD, {TextPage2Layout()}},
                {CDatabaseDsnPage1::IDD, {DsnPage1Layout()}},
                {CDatabaseDsnPage2::IDD,
                 {FieldsPageLayout<CDatabaseDsnPage2>("Database Navigator (Step 2 of 2)", "Sort")}}});
        // The handler keeps a plain pointer because the unique_ptr is moved out by the return. The
        // handler is bound to the window itself, so it does not outlive it.
        CWizardSheetWindow* shown = window.get();
        // A double click on a table moves on.
        shown->Bind(
            wxEVT_LISTBOX_DCLICK,
            [shown](wxCommandEvent&) { shown->Press(CDatabaseDsnPage1::IDC_TABLES_ACTIVATED); },
            CDatabaseDsnPage1::IDC_TABLES);
        return window;
    });
    runner.Register(CSelectDataSourceDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        auto window = std::make_unique<CDialogWindow>(parent, core, ChooserLayout());
        CDialogWindow* shown = window.get();
        // The list's double click travels up to the dialog as a command event, so it is bound here
        // and filtered by the list's id.
        shown->Bind(
            wxEVT_LISTBOX_DCLICK, [shown](wxCommandEvent&) { shown->Press(IDOK); },
            CSelectDataSourceDlg::IDC_SOURCES);
        return window;
    });
}
