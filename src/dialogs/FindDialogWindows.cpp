// The windows of the Find (193) and Replace (196) dialogs.
#include "commands/FindDialogs.h"
#include "dialogs/DialogWindow.h"
#include "dialogs/WxDialogRunner.h"

namespace {

// What both dialogs show besides their text rows and buttons.
DialogLayout SearchLayout(const char* title)
{
    DialogLayout layout;
    layout.title = title;
    layout.fields = {{IDC_FIND_TEXT, "Fi&nd what:", DialogLayout::Combo}};
    layout.optionsCaption = "Options";
    layout.checks = {{IDC_WHOLE_WORD, "Match &whole word only"}, {IDC_MATCH_CASE, "Match &case"}};
    // The direction is exchanged under IDC_DIRECTION_DOWN: "0" for down, "1" for up. Swapping the
    // choices would swap these values.
    layout.radio = {"Direction:", {{IDC_DIRECTION_DOWN, "&Down"}, {IDC_DIRECTION_UP, "&Up"}}};
    layout.extraChecks = {{IDC_RECURSIVE, "&Recursive search"}};
    return layout;
}

DialogLayout FindLayout()
{
    DialogLayout layout = SearchLayout("Find");
    // This button sends IDOK, while the one with the same caption in ReplaceLayout sends
    // IDC_FIND_NEXT; the core's OnCommand receives that id.
    layout.buttons = {{IDOK, "&Find next", true}, {IDCANCEL, "Cancel"}};
    return layout;
}

DialogLayout ReplaceLayout()
{
    DialogLayout layout = SearchLayout("Replace");
    // Appended after the shared row, so it stands below the search text.
    layout.fields.push_back({IDC_REPLACE_TEXT, "Re&place with:", DialogLayout::Combo});
    layout.buttons = {{IDC_FIND_NEXT, "&Find next", true},
                      {IDC_REPLACE, "&Replace"},
                      {IDC_REPLACE_ALL, "Replace &all"},
                      {IDCANCEL, "Cancel"}};
    return layout;
}

} // namespace

void RegisterFindDialogWindows(CWxDialogRunner& runner)
{
    // The layout is built anew for each window, which then owns it. The core is held by reference
    // and must outlive the window.
    runner.Register(CFindDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        return std::make_unique<CDialogWindow>(parent, core, FindLayout());
    });
    runner.Register(CReplaceDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        return std::make_unique<CDialogWindow>(parent, core, ReplaceLayout());
    });
}
