// The FTP browser's window on a real FTP server: Connect fills the tree
// control, the top level gets its lines and marks, and opening a folder in
// the control lists it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/treectrl.h>

#include "../../servers/LocalFtpServer.h"
#include "../../util/TempFolder.h"
#include "dialogs/DialogWindow.h"
#include "dialogs/WxDialogRunner.h"
#include "site/FtpBrowseDlg.h"
#include "site/gui/SiteWindows.h"

namespace {

// Keeps the user and password as plain members and hands out references to them, so what is
// written through the references can be read here after the window has closed.
class CHost : public IFtpBrowseHost {
public:
    std::string& RemoteUser() override { return user; }
    std::string& RemotePassword() override { return password; }
    void OpenInDefaultBrowser(const std::string&) override {}
    std::string user, password;
};

using B = CFtpBrowseDlg;

// Looks at the direct children only and returns the first whose text equals the label. With no
// match the returned id is invalid, so a caller has to test IsOk() before relying on it.
wxTreeItemId Child(const wxTreeCtrl& tree, const wxTreeItemId& parent, const wxString& label)
{
    wxTreeItemIdValue cookie;
    // The cookie holds the position of the walk, so GetFirstChild and GetNextChild must be given
    // the same variable.
    for (wxTreeItemId child = tree.GetFirstChild(parent, cookie); child.IsOk();
         child = tree.GetNextChild(parent, cookie))
        if (tree.GetItemText(child) == label)
            return child;
    return {};
}

std::vector<std::string> Labels(const wxTreeCtrl& tree, const wxTreeItemId& parent)
{
    std::vector<std::string> labels;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree.GetFirstChild(parent, cookie); child.IsOk();
         child = tree.GetNextChild(parent, cookie))
        labels.push_back(tree.GetItemText(child).utf8_string());
    // Sorting makes the result independent of the order in which the tree holds its items, so
    // expected lists are written alphabetically.
    std::sort(labels.begin(), labels.end());
    return labels;
}

// ProcessEvent runs the handlers before it returns, so a caller can check their effects on the
// next line. The event does not change a checkbox's value: the caller sets that first. A missing
// control ends only this helper, not the calling test.
void Press(wxWindow& dialog, int id)
{
    wxWindow* control = dialog.FindWindow(id);
    ASSERT_TRUE(control) << "no control " << id;
    wxCommandEvent click(dynamic_cast<wxCheckBox*>(control) ? wxEVT_CHECKBOX : wxEVT_BUTTON, id);
    click.SetEventObject(control);
    control->GetEventHandler()->ProcessEvent(click);
}

// Runs the browser in its window; check sees the window while it shows,
// then its Done button is pressed. A window still open after 30 seconds is
// ended.
void RunBrowser(CFtpBrowseDlg& dialog, const std::function<void(CDialogWindow&)>& check)
{
    CWxDialogRunner runner;
    RegisterFtpBrowseWindow(runner);
    CDialogWindow* shown = nullptr;
    wxTimer guard;
    // RunModal blocks the test, so the time limit has to come from a timer that fires inside the
    // modal loop. The window pointer is still null if the callback below has not found a window.
    guard.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        ADD_FAILURE() << "the browser did not close";
        if (shown)
            shown->EndModal(-1);
    });
    guard.StartOnce(30000);
    // Queued before RunModal because that call returns only once the window is closed; the modal
    // loop then runs the callback.
    wxTheApp->CallAfter([&] {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* candidate = dynamic_cast<CDialogWindow*>(window); candidate && candidate->IsModal())
                shown = candidate;
        if (!shown) {
            ADD_FAILURE() << "no dialog shown";
            return;
        }
        check(*shown);
        // A failed ASSERT inside check returns from check alone, so this press still closes the
        // window and the run ends without waiting for the guard.
        Press(*shown, IDCANCEL);
    });
    runner.RunModal(dialog);
    guard.Stop();
}

} // namespace

TEST(FtpBrowseWindow, ConnectsAndOpensAFolder)
{
    TempFolder site;
    std::filesystem::create_directories(site.Path() + "/docs/deep");
    TempFolder::Write(site.File("index.htm"), "<p>home</p>");
    TempFolder::Write(site.File("docs/guide.htm"), "<p>guide</p>");
    TempFolder::Write(site.File("docs/deep/x.txt"), "x");
    CLocalFtpServer server(site.Path());
    if (!server.Available())
        GTEST_SKIP() << server.Reason();

    CHost host;
    B dialog(host);
    RunBrowser(dialog, [&](CDialogWindow& window) {
        EXPECT_EQ(window.GetTitle(), "FTP brower");
        auto* tree = dynamic_cast<wxTreeCtrl*>(window.FindWindow(B::IDC_TREE));
        ASSERT_NE(tree, nullptr);
        EXPECT_EQ(tree->GetImageList()->GetImageCount(), 3);
        EXPECT_EQ(Labels(*tree, tree->GetRootItem()),
                  std::vector<std::string>{"An FTP connection has not been established."});
        EXPECT_FALSE(tree->HasFlag(wxTR_LINES_AT_ROOT));
        EXPECT_FALSE(window.FindWindow(B::IDC_USER)->IsEnabled());

        auto* anonymous = dynamic_cast<wxCheckBox*>(window.FindWindow(B::IDC_ANONYMOUS));
        ASSERT_NE(anonymous, nullptr);
        // The box is cleared by hand and the click event sent afterwards, so the dialog's handler
        // finds the new state and enables the user field.
        anonymous->SetValue(false);
        Press(window, B::IDC_ANONYMOUS);
        EXPECT_TRUE(window.FindWindow(B::IDC_USER)->IsEnabled());
        dynamic_cast<wxComboBox*>(window.FindWindow(B::IDC_ADDRESS))->ChangeValue(server.Url());
        dynamic_cast<wxTextCtrl*>(window.FindWindow(B::IDC_USER))->ChangeValue(server.User());
        dynamic_cast<wxTextCtrl*>(window.FindWindow(B::IDC_PASSWORD))->ChangeValue(server.Password());
        Press(window, B::IDC_CONNECT);

        // The press has returned by now, so the connection is made and the top level filled
        // without any further waiting.
        const wxTreeItemId top = Child(*tree, tree->GetRootItem(), "/");
        ASSERT_TRUE(top.IsOk()) << "the login folder is the root";
        EXPECT_TRUE(tree->IsExpanded(top));
        EXPECT_TRUE(tree->HasFlag(wxTR_LINES_AT_ROOT));
        EXPECT_EQ(Labels(*tree, top), (std::vector<std::string>{"docs", "index.htm"}));
        const wxTreeItemId docs = Child(*tree, top, "docs");
        // The folder is marked as having children while still closed; expanding it below must give
        // its two entries by the time Expand returns.
        EXPECT_TRUE(tree->ItemHasChildren(docs));
        tree->Expand(docs);
        EXPECT_TRUE(tree->IsExpanded(docs));
        EXPECT_EQ(Labels(*tree, docs), (std::vector<std::string>{"deep", "guide.htm"}));
        EXPECT_EQ(tree->GetItemImage(Child(*tree, docs, "guide.htm")), CFtpTreeCtrl::kImageFile);
        EXPECT_EQ(tree->GetItemImage(Child(*tree, docs, "deep")), CFtpTreeCtrl::kImageFolder);
    });
    // The dialog object outlives its window, which is why its connection and tree can still be
    // looked at here.
    EXPECT_EQ(dialog.Connection(), nullptr) << "Done closes the connection";
    EXPECT_EQ(dialog.m_tree.Tree(), nullptr) << "the tree lets go of the window's control";
    EXPECT_EQ(host.user, server.User());
}
