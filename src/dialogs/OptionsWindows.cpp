// The windows of the Options sheet (its four pages) and of the cache
// "Setting" dialog.
#include <map>

#include "dialogs/ColorButton.h"
#include "dialogs/DialogWindow.h"
#include "dialogs/PropertySheetWindow.h"
#include "dialogs/WxDialogRunner.h"
#include "commands/OptionsPages.h"
#include "util/CommandIds.h"

namespace {

// The caption is also the page's mnemonic: the sheet window passes the title to AddPage, so
// "&General" answers to Alt+G. The four pages use G, H, F and V; a second page with the same
// letter could not be reached by key, because the first match wins.
DialogLayout GeneralLayout()
{
    DialogLayout layout;
    layout.title = "&General";
    layout.fields = {{GeneralPro::IDC_RESOLUTION, "Screen resolution:", DialogLayout::Label}};
    layout.checks = {{GeneralPro::IDC_AUTO_LIST, "Auto &list parameters"},
                     {GeneralPro::IDC_LOAD_AT_START, "Load file at &start up"},
                     {GeneralPro::IDC_LOAD_SOURCE_MODE, "Load file in sou&rce mode"},
                     {GeneralPro::IDC_USE_PROXY, "&Use Proxy"},
                     {GeneralPro::IDC_ALWAYS_DOWNLOAD, "&Alway download the remote file"},
                     {GeneralPro::IDC_TIP_OF_DAY, "&Tip of the day"}};
    layout.radio = {"Preview size:",
                    {{GeneralPro::IDC_PREVIEW_SIZE, "Default"},
                     {GeneralPro::IDC_PREVIEW_640, "640 x 480"},
                     {GeneralPro::IDC_PREVIEW_800, "800 x 600"},
                     {GeneralPro::IDC_PREVIEW_1024, "1024 x 768"}}};
    return layout;
}

// Builds the indent spin first and then appends the colour rows, so the order of the table below
// is the order of the rows in the layout.
DialogLayout SourceLayout()
{
    DialogLayout layout;
    layout.title = "&HTML Source";
    DialogLayout::Field indent(ColorsPro::IDC_INDENT, "&Indent:", DialogLayout::Spin);
    indent.minimum = 0;
    // The spin's upper limit comes from the page's own constant, so changing kMaxIndentSteps there
    // changes what the window accepts too.
    indent.maximum = ColorsPro::kMaxIndentSteps;
    layout.fields = {indent};
    const struct {
        int id;
        const char* label;
    } colours[] = {
        {ColorsPro::IDC_BACKGROUND_COLOR, "&Background color:"}, {ColorsPro::IDC_TAG_COLOR, "&Tag color:"},
        {ColorsPro::IDC_COMMENT_COLOR, "C&omments color:"},      {ColorsPro::IDC_NORMAL_COLOR, "&Normal color:"},
        {ColorsPro::IDC_ATTRIBUTE_COLOR, "&Attribute color:"},
    };
    // Turns each table entry into a Custom field whose control is supplied by ColorButtonControl.
    // A new colour needs just one more table entry with its id and label.
    for (const auto& colour : colours) {
        DialogLayout::Field field(colour.id, colour.label, DialogLayout::Custom);
        field.custom = ColorButtonControl();
        layout.fields.push_back(field);
    }
    layout.buttons = {{ColorsPro::IDC_RESET, "&Reset"}};
    return layout;
}

// The minutes are a spin limited to 0 through 32767, and the check that goes with them has an id
// of its own. The window does not tie the two together here: both values travel to the core
// separately.
DialogLayout FilesLayout()
{
    DialogLayout layout;
    layout.title = "&Files";
    DialogLayout::Field minutes(FilesPro::IDC_MINUTES, "Minutes:", DialogLayout::Spin);
    minutes.minimum = 0;
    minutes.maximum = 32767;
    layout.fields = {minutes};
    layout.checks = {{FilesPro::IDC_AUTO_SAVE, "&Auto save every:"}};
    layout.radio = {"Site view shows:",
                    {{FilesPro::IDC_FILE_TYPE, "A&ll files"},
                     {FilesPro::IDC_HTML_FILES, "&HTML files"},
                     {FilesPro::IDC_IMAGE_FILES, "&Image files"}}};
    layout.extraChecks = {{FilesPro::IDC_DELETE_BACKUP, "Auto &delete backup file"}};
    layout.buttons = {{FilesPro::IDC_REMOVE_FILES, "&Remove files"}, {FilesPro::IDC_SETTING, "&Setting"}};
    return layout;
}

DialogLayout ViewLayout()
{
    DialogLayout layout;
    layout.title = "&View";
    layout.fields = {{ViewPro::IDC_FONT, "Default viewing font:", DialogLayout::Combo},
                     {ViewPro::IDC_SIZE, "Default viewing size:", DialogLayout::Combo}};
    layout.buttons = {{ViewPro::IDC_BROWSE_PROGRAMS, "Edit &browse programs..."}};
    return layout;
}

} // namespace

void RegisterOptionsWindows(CWxDialogRunner& runner)
{
    runner.Register(ID_OPTIONS, [](wxWindow* parent, CDialogCore& core) -> std::unique_ptr<wxDialog> {
        // A reference cast: if the core registered under ID_OPTIONS is not a property sheet, this
        // throws std::bad_cast rather than going on with a wrong object.
        auto& sheet = dynamic_cast<CPropertySheetCore&>(core);
        // Maps a page's template id to the function that builds its layout. The functions are
        // stored, not called, so a layout is built just for the pages the sheet really holds.
        const std::map<int, DialogLayout (*)()> layouts = {{GeneralPro::IDD, GeneralLayout},
                                                           {ColorsPro::IDD, SourceLayout},
                                                           {FilesPro::IDD, FilesLayout},
                                                           {ViewPro::IDD, ViewLayout}};
        std::vector<DialogLayout> pages;
        // The layouts must come out in the sheet's own page order, since the window uses one index
        // for its layouts, its tabs and the core's active page. A page whose template id is not in
        // the map makes at() throw std::out_of_range, so a new page needs an entry above.
        for (size_t i = 0; i < sheet.GetPageCount(); ++i)
            pages.push_back(layouts.at(sheet.GetPage(i).GetTemplateId())());
        return std::make_unique<CPropertySheetWindow>(parent, sheet, "Options", std::move(pages));
    });
    // The cache dialog is a plain dialog without tabs, so it takes the general window and a layout
    // built on the spot. The true on OK is the one thing that sets it apart from Cancel in the
    // layout.
    runner.Register(CCacheSettingDlg::IDD, [](wxWindow* parent, CDialogCore& core) -> std::unique_ptr<wxDialog> {
        DialogLayout layout;
        layout.title = "Setting";
        layout.checks = {{CCacheSettingDlg::IDC_EVERY_VISIT, "&Every visit to the page"},
                         {CCacheSettingDlg::IDC_STORE_FILES, "&Store temporary files"}};
        layout.buttons = {{IDOK, "OK", true}, {IDCANCEL, "Cancel"}};
        return std::make_unique<CDialogWindow>(parent, core, layout);
    });
}
