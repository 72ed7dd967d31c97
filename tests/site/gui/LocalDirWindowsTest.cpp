// The windows of Select Local Directory and Upload Web Site show the
// recent lists and the run's values, hide the password, and hand what was
// typed and ticked back to the core: an empty address is refused with the
// dialog still open.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>

#include "../../platform/PromptScript.h"
#include "../../platform/TestFolder.h"
#include "dialogs/DialogWindow.h"
#include "dialogs/WxDialogRunner.h"
#include "site/LocalDirDlgs.h"
#include "site/gui/SiteWindows.h"

namespace {

// Returns the first modal dialog window found, or null; it is enough here because each test opens
// one such window of its own.
CDialogWindow* ShownDialog()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<CDialogWindow*>(window); dialog && dialog->IsModal())
            return dialog;
    return nullptr;
}

// Gives null both when the id is missing and when the control is of another type, so one null
// check covers the two cases.
template <class T> T* Control(wxWindow* dialog, int id)
{
    return dynamic_cast<T*>(dialog->FindWindow(id));
}

TEST(LocalDirWindows, UploadWebSiteShowsTheListsAndTakesWhatWasTyped)
{
    CScopedEnv noBus("DBUS_SESSION_BUS_ADDRESS", nullptr);
    CScopedEnv noRuntime("XDG_RUNTIME_DIR", nullptr);
    CTestFolder site;
    WriteTestFile(site / "index.htm", "index");
    // These values are shared by the whole process and outlast a dialog, so they are cleared
    // before the run and again at the end to keep one test from feeding the next.
    LocalDirValues() = {};
    RecentList uploads, folders;
    AddRecentComboEntry("ftp.example.com/www", uploads.count, uploads.entries);
    AddRecentComboEntry("/srv/www", folders.count, folders.entries);
    std::vector<std::string> sent;
    // The callback takes the place of a real transfer: it records the remote path, user and
    // password as one line and reports success.
    CUploadWebSiteDlg dialog(
        uploads, folders,
        [&](const std::string&, const std::string& remote, std::string& user, std::string& password) {
            sent.push_back(remote + " " + user + " " + password);
            return true;
        });
    dialog.m_strLocalRoot = site.Path();
    CWxDialogRunner runner;
    RegisterFolderBrowseWindows(runner);
    CPromptScript prompts;
    // The expected prompt is set up before the run, because it appears inside the first press of
    // OK, while the callback is still working.
    prompts.Expect("Please input the correct server name", IDOK);
    wxTheApp->CallAfter([&] {
        CDialogWindow* shown = ShownDialog();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->GetTitle(), "Upload Web Site");
        auto* address = Control<wxComboBox>(shown, CUploadWebSiteDlg::IDC_FTP_ADDRESS);
        auto* local = Control<wxComboBox>(shown, CUploadWebSiteDlg::IDC_LOCAL_ADDRESS);
        auto* password = Control<wxTextCtrl>(shown, CUploadWebSiteDlg::IDC_PASSWORD);
        auto* user = Control<wxTextCtrl>(shown, CUploadWebSiteDlg::IDC_USER_NAME);
        auto* remember = Control<wxCheckBox>(shown, CUploadWebSiteDlg::IDC_REMEMBER_PASSWORD);
        ASSERT_TRUE(address && local && password && user && remember);
        EXPECT_NE(Control<wxButton>(shown, CUploadWebSiteDlg::IDC_DIRECTORY), nullptr);
        EXPECT_EQ(address->GetValue(), "ftp.example.com/www") << "the first recent address";
        EXPECT_EQ(local->GetValue().utf8_string(), site.Path()) << "the site's folder";
        // The list holds only the recent folder /srv/www, yet the field shows the site's folder:
        // the value set on the dialog wins over the recent entry.
        EXPECT_EQ(local->GetCount(), 1u);
        EXPECT_TRUE(password->HasFlag(wxTE_PASSWORD));
        address->ChangeValue("");
        // This press returns with the window still open, so the same callback can go on to fill in
        // the fields and press OK again.
        shown->Press(IDOK);
        EXPECT_TRUE(shown->IsModal()) << "an empty address keeps the dialog open";
        address->ChangeValue("ftp.other.org");
        user->ChangeValue("ann");
        password->ChangeValue("pw");
        remember->SetValue(true);
        shown->Press(IDOK);
    });
    EXPECT_EQ(runner.RunModal(dialog), IDOK);
    // A single entry shows that the refused press sent nothing. The file's name is appended to the
    // typed address: ftp.other.org becomes ftp.other.org/index.htm.
    EXPECT_EQ(sent, std::vector<std::string>{"ftp.other.org/index.htm ann pw"});
    EXPECT_EQ(LocalDirValues().rememberPassword, 1);
    EXPECT_EQ(LocalDirValues().userName, "ann") << "remembered for the next opening";
    LocalDirValues() = {};
}

TEST(LocalDirWindows, SelectLocalDirectoryShowsTheFirstRecentFolder)
{
    LocalDirValues() = {};
    RecentList folders;
    AddRecentComboEntry("/srv/www", folders.count, folders.entries);
    CSelectLocalDirDlg dialog(folders);
    CWxDialogRunner runner;
    RegisterFolderBrowseWindows(runner);
    wxTheApp->CallAfter([&] {
        CDialogWindow* shown = ShownDialog();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->GetTitle(), "Select Local Directory");
        auto* folder = Control<wxComboBox>(shown, CSelectLocalDirDlg::IDC_LOCAL_DIRECTORY);
        ASSERT_NE(folder, nullptr);
        EXPECT_NE(Control<wxButton>(shown, CSelectLocalDirDlg::IDC_CHOOSE_DIRECTORY), nullptr);
        EXPECT_EQ(folder->GetValue(), "/srv/www");
        // A folder that is not in the recent list, so the checks after the run can tell the typed
        // text from the value first shown.
        folder->ChangeValue("/srv/other");
        shown->Press(IDOK);
    });
    EXPECT_EQ(runner.RunModal(dialog), IDOK);
    EXPECT_EQ(LocalDirValues().localDirectory, "/srv/other");
    // The typed folder has joined the list that the dialog was given, behind the older entry.
    EXPECT_EQ(RecentComboEntries(folders.entries, false),
              (std::vector<std::string>{"/srv/www", "/srv/other"}));
    LocalDirValues() = {};
}

} // namespace
