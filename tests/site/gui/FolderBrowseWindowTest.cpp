// The folder browser's window: it opens at the start folder, "&New
// Folder..." sits at the left as far from the edge as the outermost button
// at the right, and a folder made through Create New Folder shows in the
// tree, selected. Create New Folder's name box takes at most 260
// characters (the limit the core's check sets).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include <wx/button.h>
#include <wx/dirctrl.h>
#include <wx/textctrl.h>

#include "../../platform/TestFolder.h"
#include "dialogs/DialogWindow.h"
#include "dialogs/WxDialogRunner.h"
#include "site/FolderBrowseDlg.h"
#include "site/gui/SiteWindows.h"

namespace fs = std::filesystem;

namespace {

// The modal dialog window on top, with the given title.
CDialogWindow* ShownDialog(const wxString& title)
{
    CDialogWindow* shown = nullptr;
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<CDialogWindow*>(window);
            dialog && dialog->IsModal() && dialog->GetTitle() == title)
            shown = dialog;
    return shown;
}

TEST(FolderBrowseWindow, NewFolderShowsTheMadeFolderSelectedInTheTree)
{
    CTestFolder tree;
    // The start folder is the home folder, which the tree shows as an item
    // of its own, and it has no folders: the tree never opened it.
    fs::create_directories(tree / "site");
    CScopedEnv home("HOME", (tree / "site").c_str());
    CWxDialogRunner runner;
    RegisterFolderBrowseWindows(runner);
    CDialogRunnerScope scope(runner);
    bool checked = false;
    wxTheApp->CallAfter([&] {
        CDialogWindow* browser = ShownDialog("Browse for Folder");
        ASSERT_NE(browser, nullptr);
        auto* folders = dynamic_cast<wxGenericDirCtrl*>(browser->FindWindow(CFolderBrowseDlg::IDC_TREE));
        ASSERT_NE(folders, nullptr);
        EXPECT_EQ(folders->GetPath().utf8_string(), tree / "site") << "opens at the start";

        // The button row: New Folder mirrors the outermost button.
        const wxRect client = browser->GetClientRect();
        const wxWindow* newFolder = browser->FindWindow(CFolderBrowseDlg::IDC_NEW_FOLDER);
        ASSERT_NE(newFolder, nullptr);
        int rightmost = 0;
        for (int id : {IDOK, IDCANCEL})
            rightmost = std::max(rightmost, browser->FindWindow(id)->GetRect().GetRight());
        EXPECT_EQ(newFolder->GetRect().GetLeft() - client.GetLeft(), client.GetRight() - rightmost);
        EXPECT_EQ(newFolder->GetRect().GetTop(), browser->FindWindow(IDCANCEL)->GetRect().GetTop());

        // Create New Folder runs inside the press: it is answered from the
        // nested event loop.
        wxTheApp->CallAfter([&] {
            CDialogWindow* create = ShownDialog("Create New Folder");
            ASSERT_NE(create, nullptr);
            auto* name = dynamic_cast<wxTextCtrl*>(create->FindWindow(CCreateFolderDlg::IDC_NEW_FOLDER_NAME));
            ASSERT_NE(name, nullptr);
            name->SetFocus();
            name->ChangeValue(std::string(300, 'x'));
            EXPECT_LE(name->GetValue().length(), 260u) << "the name box is limited";
            name->ChangeValue(std::string(260, 'x'));
            EXPECT_EQ(name->GetValue().length(), 260u) << "up to the limit it takes all";
            name->ChangeValue(" made ");
            create->Press(IDOK);
        });
        browser->Press(CFolderBrowseDlg::IDC_NEW_FOLDER);
        EXPECT_EQ(folders->GetPath().utf8_string(), tree / "site/made");
        const wxTreeItemId selected = folders->GetTreeCtrl()->GetSelection();
        ASSERT_TRUE(selected.IsOk());
        EXPECT_EQ(folders->GetTreeCtrl()->GetItemText(selected), "made") << "the tree lists it anew";
        checked = true;
        browser->Press(IDOK);
    });
    CFolderBrowseDlg browse;
    std::string chosen;
    EXPECT_EQ(browse.Browse(chosen, "Razoru", tree / "site"), 1);
    EXPECT_TRUE(checked);
    EXPECT_EQ(chosen, tree / "site/made");
    CFolderBrowseDlg::SetLastChosenFolder("");
}

} // namespace
