// File Transfer's core: its layout, its path rules, and ">>", "<<", drags
// and reconnecting with both panes over in-memory tree controls, the
// dialogs it runs scripted, against a real FTP server on 127.0.0.1 and
// real local folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "../servers/LocalFtpServer.h"
#include "../util/TempFolder.h"
#include "MemoryTreeControl.h"
#include "platform/ScriptedDialogs.h"
#include "platform/ScriptedPrompts.h"
#include "site/FileTransferDlg.h"
#include "site/FtpDialogs.h"
#include "site/RemoteFolderTree.h"
#include "site/ShellTree.h"

namespace fs = std::filesystem;

namespace {

// --- Layout -------------------------------------------------------------------------

// "<<" 24 x 22, "&Exit" 75 x 23, "Remote:" 45 x 13: the layout needs a
// client area wider than 24 + 2 * 45 + 75 + 25 = 214 and higher than
// 13 + 2 * 22 + 25 = 82.
FileTransferMeasures Measures()
{
    // The expected rectangles and the minimum sizes below are worked out from these six numbers,
    // so changing one means recomputing them by hand.
    FileTransferMeasures m;
    m.arrowWidth = 24;
    m.arrowHeight = 22;
    m.exitWidth = 75;
    m.exitHeight = 23;
    m.labelWidth = 45;
    m.labelHeight = 13;
    return m;
}

} // namespace

// The widths add up to the client width: margins and gaps of 5 each, so 5 + 238 + 5 + 24 + 5 + 238
// + 5 + 75 + 5 = 600. A rectangle is written left, top, right, bottom.
TEST(FileTransferLayout, PlacesEveryControlFromTheClientSize)
{
    FileTransferLayout layout;
    ASSERT_TRUE(LayOutFileTransfer(600, 400, Measures(), layout));
    // c = (600 - 24 - 75 - 25) / 2 = 238.
    EXPECT_EQ(layout.localLabel, (FileTransferRect{5, 5, 50, 18}));
    // The tree starts 5 below its label (18 + 5 = 23) and ends 5 above the client's bottom edge
    // (400 - 5 = 395).
    EXPECT_EQ(layout.localTree, (FileTransferRect{5, 23, 243, 395}));
    // The arrows stand 5 to the right of the local tree (243 + 5 = 248) and 5 apart: 23 + 22 = 45,
    // then 50 to 72.
    EXPECT_EQ(layout.upload, (FileTransferRect{248, 23, 272, 45}));
    EXPECT_EQ(layout.download, (FileTransferRect{248, 50, 272, 72}));
    EXPECT_EQ(layout.remoteLabel, (FileTransferRect{277, 5, 322, 18}));
    EXPECT_EQ(layout.remoteTree, (FileTransferRect{277, 23, 515, 395}));
    // Both buttons use the "&Exit" size of 75 x 23. The lower one starts at 50, level with the
    // "<<" arrow, not 5 below the upper one, which ends at 46.
    EXPECT_EQ(layout.connect, (FileTransferRect{520, 23, 595, 46}));
    EXPECT_EQ(layout.exit, (FileTransferRect{520, 50, 595, 73}));
}

// Both limits are exclusive. At width 215 the panes get (215 - 124) / 2 = 45, as wide as a label;
// at 214 the division gives 45 as well, yet the layout is refused.
TEST(FileTransferLayout, SizesAroundTheMinimum)
{
    struct Row {
        int width;
        int height;
        bool laidOut;
        int paneWidth; // the local tree's width when laid out
        const char* why;
    };
    const Row rows[] = {
        {601, 400, true, 238, "an odd spare pixel is dropped: the pane width rounds toward zero"},
        {215, 83, true, 45, "one pixel above both minimums"},
        {214, 400, false, 0, "the width at its minimum is too narrow"},
        {600, 82, false, 0, "the height at its minimum is too low"},
        {0, 0, false, 0, "a window not shown yet"},
    };
    for (const Row& row : rows) {
        FileTransferLayout layout;
        // A marker no real layout produces, so a refused size can be seen to have left the
        // caller's rectangle alone.
        layout.localTree = FileTransferRect{1, 2, 3, 4};
        EXPECT_EQ(LayOutFileTransfer(row.width, row.height, Measures(), layout), row.laidOut) << row.why;
        if (row.laidOut) {
            // Both panes are compared with the same number: the odd pixel of width 601 goes to
            // neither of them.
            EXPECT_EQ(layout.localTree.right - layout.localTree.left, row.paneWidth) << row.why;
            EXPECT_EQ(layout.remoteTree.right - layout.remoteTree.left, row.paneWidth) << row.why;
            EXPECT_EQ(layout.localTree.bottom, row.height - 5) << row.why;
        } else {
            EXPECT_EQ(layout.localTree, (FileTransferRect{1, 2, 3, 4}))
                << row.why << ": the last layout stays";
        }
    }
}

// The dialog keeps its layout in m_layout and replaces it only when the new size can be laid out,
// so shrinking the window below the minimum and enlarging it again never passes through a broken
// arrangement.
TEST(FileTransferLayout, ADialogMadeTooSmallKeepsItsLastLayout)
{
    CFileTransferDlg dialog;
    // Set by hand so that the minimums of 214 and 82 apply. Each refused size below breaks just
    // one of them: 150 is too narrow, 60 too low.
    dialog.m_measures = Measures();
    ASSERT_TRUE(dialog.UpdateLayout(700, 500));
    const FileTransferLayout wide = dialog.m_layout;
    EXPECT_FALSE(dialog.UpdateLayout(150, 500));
    EXPECT_FALSE(dialog.UpdateLayout(700, 60));
    EXPECT_EQ(dialog.m_layout.remoteTree, wide.remoteTree);
    EXPECT_EQ(dialog.m_layout.exit, wide.exit);
    // A size that fits is taken again after the refusals: the panes are now (500 - 124) / 2 = 188
    // wide instead of 288, so the remote tree has to differ.
    ASSERT_TRUE(dialog.UpdateLayout(500, 300));
    EXPECT_FALSE(dialog.m_layout.remoteTree == wide.remoteTree);
}

// --- Path rules ---------------------------------------------------------------------

TEST(FileTransferPaths, WhereUploadsAndDownloadsGo)
{
    // The path alone does not tell a file from a folder, so the caller passes a flag. A folder's
    // path gets a separator unless it ends in one ("/" stays "/"), while a file's path is cut back
    // to its folder.
    struct UploadRow {
        const char* itemPath;
        bool isFile;
        const char* folder;
        const char* why;
    };
    const UploadRow uploads[] = {
        {"/", false, "/", "the root /"},
        {"/pub", false, "/pub/", "a folder gets a trailing separator"},
        {"/pub/a.htm", true, "/pub/", "a file: its folder"},
        {"/a.htm", true, "", "a file right below /: the connection's current folder"},
        {"/home/user", false, "/home/user/", "a login folder root"},
        {" ", false, " /", "a blank root"},
        {" /a.htm", true, " /", "a file below a blank root"},
    };
    for (const UploadRow& row : uploads)
        EXPECT_EQ(UploadTargetFolder(row.itemPath, row.isFile), row.folder) << row.why;

    // The flag has the opposite sense of the upload rule: true means a folder here. The rules also
    // differ right below the root, where "/a.htm" gives "/" for a download but an empty text for
    // an upload.
    struct DownloadRow {
        const char* itemPath;
        bool isFolder;
        const char* folder;
        const char* why;
    };
    const DownloadRow downloads[] = {
        {"/home/me/site", true, "/home/me/site/", "a folder gets a trailing separator"},
        {"/home/me/site/a.htm", false, "/home/me/site/", "a file: its folder"},
        {"/", true, "/", "the file system root"},
        {"/a.htm", false, "/", "a file right below /: the root"},
    };
    for (const DownloadRow& row : downloads)
        EXPECT_EQ(DownloadTargetFolder(row.itemPath, row.isFolder), row.folder) << row.why;

    // At most one trailing separator is dropped before the search: "/home/me/site/" becomes
    // "/home/me/site" and gives "site", while "/" becomes empty and has no name. A blank root
    // contains no separator, yet still yields no name.
    struct NameRow {
        const char* path;
        const char* name;
        const char* why;
    };
    const NameRow names[] = {
        {"/home/me/site", "site", "the text after the last separator"},
        {"/home/me/site/", "site", "one trailing separator dropped first"},
        {"/srv", "srv", "a folder right below /"},
        {"/", "", "the root has no name"},
        {" ", "", "a blank remote root has no name"},
        {"", "", "nothing"},
    };
    for (const NameRow& row : names)
        EXPECT_EQ(LastPathName(row.path), row.name) << row.why;
}

// --- Against a server ---------------------------------------------------------------

namespace {

// A served folder with its server, a local home folder, both panes over
// in-memory controls, and the dialog with scripted dialogs and prompts.
struct Transfer {
    // Members are built in this order and destroyed in reverse, so the folders outlive the server
    // that serves one of them.
    TempFolder served;
    TempFolder home;
    std::unique_ptr<CLocalFtpServer> server;
    CMemoryTreeControl localControl;
    CMemoryTreeControl remoteControl;
    std::unique_ptr<CShellTree> local;
    // Holds on to remoteControl, which therefore has to be declared before it.
    CRemoteFolderTree remote{remoteControl};
    RecentList addresses;
    // The dialog is given the address of the list above it, and a successful connection adds its
    // address there.
    CFileTransferDlg dialog{&addresses};
    CScriptedDialogs dialogs;
    CScriptedPrompts prompts;
    // The two scopes put the scripted dialogs and prompts in place of the real ones. They come
    // last, so they are undone first, while the scripts they refer to still exist.
    CDialogRunnerScope dialogScope{dialogs};
    CPromptServiceScope promptScope{prompts};

    Transfer()
    {
        // Typed connection fields outlive a single dialog, so they are cleared here; otherwise one
        // test's server address and password could turn up in the next test.
        CFtpConnectDlg::ForgetTypedFields();
        server = std::make_unique<CLocalFtpServer>(served.Path());
        ShellPlaces places;
        // Makes the temporary folder the home place of the shell namespace, which is how files
        // created below home can be found in the local pane.
        places.home = home.Path();
        local = std::make_unique<CShellTree>(localControl, CShellNamespace(places));
        // Plain pointers: Transfer keeps owning both trees and both controls, and they must stay
        // in place as long as the dialog uses them.
        dialog.Attach({local.get(), &localControl, &remote, &remoteControl});
    }
    // Creates the parent folders as well, but always ends with a file. A test that needs an empty
    // folder calls create_directories itself.
    static void Make(const TempFolder& folder, const std::string& path, const std::string& content = "x")
    {
        fs::create_directories(fs::path(folder.File(path)).parent_path());
        TempFolder::Write(folder.File(path), content);
    }
    // Queues the answers for one successful log-in: the connect dialog filled in and accepted,
    // then the progress dialog left to run to its end. Call it before the step that opens them.
    void ExpectConnect()
    {
        dialogs.Expect(CFtpConnectDlg::IDD, {{{{CFtpConnectDlg::IDC_ADDRESS, server->Url()},
                                               {CFtpConnectDlg::IDC_USER, server->User()},
                                               {CFtpConnectDlg::IDC_PASSWORD, server->Password()}},
                                              IDOK}});
        dialogs.Expect(CFtpConnectingDlg::IDD, {CScriptedDialogs::UntilEnd()});
    }
    // Queue this before each step that really transfers something; a step that should transfer
    // nothing goes without it, so that ExpectClean can show the difference.
    void ExpectTransfer() { dialogs.Expect(CFtpTransferDlg::IDD, {CScriptedDialogs::UntilEnd()}); }
    // Opens the dialog and connects as its opening does.
    void OpenAndConnect()
    {
        // The panes are set up first, and the connect dialog runs only with the IDC_NEW command.
        // The script is queued in between, because that command does not return until the log-in
        // is over.
        dialog.OnInitDialog();
        ExpectConnect();
        ASSERT_EQ(dialog.OnCommand(CFileTransferDlg::IDC_NEW), 0);
    }
    // The local item of a path below home (the tree opened down to it).
    TreeItemHandle LocalItem(const std::string& below)
    {
        // Cleared first, so that an item left from an earlier lookup cannot pass for the result of
        // this one.
        localControl.m_visible = nullptr;
        local->SelectPath(home.File(below));
        TreeItemHandle item = localControl.m_visible;
        // SelectPath may stop at another item when the path is not there, so the item counts only
        // if its path is the one asked for. The lookup leaves the marked selection alone, which
        // lets tests click one item, look up a second and add it.
        return item && local->GetItemPath(item) == home.File(below) ? item : nullptr;
    }
    TreeItemHandle RemoteItem(const std::string& label, TreeItemHandle parent = nullptr)
    {
        // Asks the in-memory control and not the server, so a folder's content must have been read
        // before its items can be found.
        return remoteControl.Find(parent ? parent : remote.RootItem(), label);
    }
    void Click(CTreeSelection& selection, TreeItemHandle item, bool ctrl = false, bool shift = false)
    {
        // A failed lookup ends here as a test failure, before a null item reaches the selection.
        ASSERT_NE(item, nullptr);
        selection.OnLButtonDown(item, ctrl, shift);
    }
    void ExpectClean()
    {
        EXPECT_EQ(dialogs.Check(), "");
        EXPECT_EQ(prompts.Check(), "");
    }
};

// A macro and not a function, because GTEST_FAIL returns from the function it stands in, and that
// has to be the test itself. Without a server the test fails with the reason; it is not skipped.
#define REQUIRE_SERVER(t)                                                                                    \
    if (!(t).server->Available())                                                                            \
    GTEST_FAIL() << (t).server->Reason()

} // namespace

// A local folder is selected, so the connection is the one thing lacking. OnCommand returns 0
// after a real transfer too, which is why Upload and Download are also called directly: their
// result tells the cases apart.
TEST(FileTransferDlg, BeforeAConnectionTheArrowsDoNothing)
{
    Transfer t;
    Transfer::Make(t.home, "site/index.htm");
    t.dialog.OnInitDialog();
    t.Click(t.local->Selection(), t.LocalItem("site"));
    EXPECT_EQ(t.dialog.OnCommand(CFileTransferDlg::IDC_UPLOAD), 0);
    EXPECT_EQ(t.dialog.OnCommand(CFileTransferDlg::IDC_DOWNLOAD), 0);
    EXPECT_FALSE(t.dialog.Upload());
    EXPECT_FALSE(t.dialog.Download());
    // The remote tree has no root item until a connection exists.
    EXPECT_EQ(t.remote.RootItem(), nullptr);
    t.ExpectClean();
}

// The connection and root pointers taken after the first log-in serve as identities: equal
// pointers later mean that neither was replaced by the attempts that failed.
TEST(FileTransferDlg, TheRemoteRootIsTheLoginFolderAndACancelledReconnectKeepsTheConnection)
{
    Transfer t;
    REQUIRE_SERVER(t);
    Transfer::Make(t.served, "first.htm");
    t.OpenAndConnect();
    t.ExpectClean();
    CFtpConnection* first = t.dialog.Connection();
    ASSERT_NE(first, nullptr);
    TreeItemHandle root = t.remote.RootItem();
    EXPECT_EQ(t.remoteControl.GetItemText(root), "/");
    EXPECT_EQ(t.remoteControl.Labels(root), std::vector<std::string>{"first.htm"});
    EXPECT_EQ(t.addresses.count, 1);

    // Cancelled: the same connection, the same tree, still talking.
    t.dialogs.Expect(CFtpConnectDlg::IDD, {{{}, IDCANCEL}});
    EXPECT_FALSE(t.dialog.Connect());
    t.ExpectClean();
    EXPECT_EQ(t.dialog.Connection(), first);
    EXPECT_EQ(t.remote.RootItem(), root);
    // This file appears on the server after the log-in, so listing it takes a live exchange over
    // the old connection and not just the tree items already there.
    Transfer::Make(t.served, "second.htm");
    t.remote.RefreshFolder(root);
    EXPECT_EQ(t.remoteControl.Labels(root), (std::vector<std::string>{"first.htm", "second.htm"}));

    // A refused log-in is no connection either: the old one stays.
    t.dialogs.Expect(CFtpConnectDlg::IDD,
                     {{{{CFtpConnectDlg::IDC_PASSWORD, "wrong-77"}}, IDOK}, {{}, IDCANCEL}});
    // The connect dialog runs twice in this attempt: the wrong password is accepted, the progress
    // dialog ends with the refusal, a prompt reports it, and the connect dialog returns and is
    // cancelled. Only the password is scripted; the other fields keep what the dialog shows.
    t.dialogs.Expect(CFtpConnectingDlg::IDD, {CScriptedDialogs::UntilEnd()});
    t.prompts.Expect("", IDOK);
    EXPECT_FALSE(t.dialog.Connect());
    t.ExpectClean();
    EXPECT_EQ(t.dialog.Connection(), first);
    EXPECT_EQ(t.remote.RootItem(), root);
}

// The folder itself is sent and not only its content: site goes into the root "/" under its own
// name, together with its subfolder pics.
TEST(FileTransferDlg, UploadingALocalFolderIntoTheRootKeepsItsName)
{
    Transfer t;
    REQUIRE_SERVER(t);
    Transfer::Make(t.home, "site/index.htm", "<p>home</p>");
    Transfer::Make(t.home, "site/pics/logo.gif", "GIF89a");
    t.OpenAndConnect();
    // The remote root is selected after connecting.
    t.Click(t.local->Selection(), t.LocalItem("site"));
    t.ExpectTransfer();
    EXPECT_EQ(t.dialog.OnCommand(CFileTransferDlg::IDC_UPLOAD), 0);
    t.ExpectClean();
    EXPECT_EQ(TempFolder::Read(t.served.File("site/index.htm")), "<p>home</p>");
    EXPECT_EQ(TempFolder::Read(t.served.File("site/pics/logo.gif")), "GIF89a");
    // The root was read again.
    EXPECT_EQ(t.remoteControl.Labels(t.remote.RootItem()), std::vector<std::string>{"site"});
}

// A selected remote file stands for its folder: with /pub/old.htm selected the target is /pub/,
// the file case of UploadTargetFolder.
TEST(FileTransferDlg, UploadingOntoARemoteFileSendsIntoItsFolderAndRefreshesIt)
{
    Transfer t;
    REQUIRE_SERVER(t);
    Transfer::Make(t.served, "pub/old.htm");
    Transfer::Make(t.home, "pages/a.htm", "A");
    Transfer::Make(t.home, "pages/b.htm", "B");
    Transfer::Make(t.home, "pages/c.htm", "C");
    t.OpenAndConnect();
    TreeItemHandle pub = t.RemoteItem("pub");
    // Expanding reads the folder; before that, old.htm has no item that could be clicked.
    t.remote.OnItemExpanding(pub);
    t.Click(t.remote.Selection(), t.RemoteItem("old.htm", pub));
    t.Click(t.local->Selection(), t.LocalItem("pages/a.htm"));
    // A click with Ctrl adds just this item. The file between the two, b.htm, stays unselected and
    // must not arrive on the server.
    t.Click(t.local->Selection(), t.LocalItem("pages/c.htm"), true);
    ASSERT_EQ(t.local->GetSelectionCount(), 2);
    t.ExpectTransfer();
    EXPECT_TRUE(t.dialog.Upload());
    t.ExpectClean();
    EXPECT_EQ(TempFolder::Read(t.served.File("pub/a.htm")), "A");
    EXPECT_EQ(TempFolder::Read(t.served.File("pub/c.htm")), "C");
    EXPECT_FALSE(fs::exists(t.served.File("pub/b.htm")));
    // No refresh is requested here: the upload itself reads the target folder again, and the files
    // sent appear beside the old one.
    EXPECT_EQ(t.remoteControl.Labels(pub), (std::vector<std::string>{"a.htm", "c.htm", "old.htm"}));
}

// Covers both kinds of local target: a selected folder receives the remote folder by name, with
// everything below it, and a selected file stands for the folder it is in.
TEST(FileTransferDlg, DownloadingARemoteFolderMakesTheLocalFolder)
{
    Transfer t;
    REQUIRE_SERVER(t);
    Transfer::Make(t.served, "data/x.txt", "X");
    Transfer::Make(t.served, "data/deep/y.txt", "Y");
    Transfer::Make(t.served, "loose.txt", "L");
    fs::create_directories(t.home.File("inbox"));
    t.OpenAndConnect();
    t.Click(t.remote.Selection(), t.RemoteItem("data"));
    // The handle is used again after the transfer, so reading the folder again must keep its own
    // item and replace only what is below it.
    TreeItemHandle inbox = t.LocalItem("inbox");
    t.Click(t.local->Selection(), inbox);
    t.ExpectTransfer();
    EXPECT_EQ(t.dialog.OnCommand(CFileTransferDlg::IDC_DOWNLOAD), 0);
    t.ExpectClean();
    EXPECT_EQ(TempFolder::Read(t.home.File("inbox/data/x.txt")), "X");
    EXPECT_EQ(TempFolder::Read(t.home.File("inbox/data/deep/y.txt")), "Y");
    // The local folder was read again and opened.
    EXPECT_EQ(t.localControl.Labels(inbox), std::vector<std::string>{"data"});
    EXPECT_TRUE(t.localControl.IsExpanded(inbox));

    // Files onto a local file go into that file's folder.
    t.Click(t.remote.Selection(), t.RemoteItem("loose.txt"));
    // The path exists only because of the first download. The plain click also replaces inbox as
    // the selected target.
    t.Click(t.local->Selection(), t.LocalItem("inbox/data/x.txt"));
    t.ExpectTransfer();
    EXPECT_TRUE(t.dialog.Download());
    t.ExpectClean();
    EXPECT_EQ(TempFolder::Read(t.home.File("inbox/data/loose.txt")), "L");
}

// A drag does not transfer anything itself: BeginDrag settles the source list, EndDrag selects the
// target and returns the matching command, and running that command does the work. The first
// argument of BeginDrag is true for the local pane and false for the remote one.
TEST(FileTransferDlg, DraggingLocalFilesOntoARemoteFolderUploadsThere)
{
    Transfer t;
    REQUIRE_SERVER(t);
    fs::create_directories(t.served.File("pub"));
    Transfer::Make(t.served, "other.htm");
    Transfer::Make(t.home, "pages/a.htm", "A");
    Transfer::Make(t.home, "pages/b.htm", "B");
    t.OpenAndConnect();
    t.Click(t.local->Selection(), t.LocalItem("pages/a.htm"));
    // b.htm is not selected: it joins a.htm, a file of the same folder.
    ASSERT_TRUE(t.dialog.BeginDrag(true, t.LocalItem("pages/b.htm")));
    EXPECT_EQ(t.local->GetSelectionCount(), 2);
    TreeItemHandle pub = t.RemoteItem("pub");
    t.dialog.DragOver(t.RemoteItem("other.htm"));
    t.dialog.DragOver(pub);
    // The highlight follows the pointer, so after two moves the control's selection is the last
    // item passed over.
    EXPECT_EQ(t.remoteControl.GetSelection(), pub);
    const int command = t.dialog.EndDrag(pub);
    EXPECT_EQ(command, CFileTransferDlg::IDC_UPLOAD);
    // The drop target has replaced the root that was selected after connecting, which is what
    // sends the upload to pub.
    EXPECT_EQ(t.remote.GetSelectionCount(), 1);
    EXPECT_EQ(t.remote.GetSelectionAt(0), pub);
    t.ExpectTransfer();
    t.dialog.OnCommand(command);
    t.ExpectClean();
    EXPECT_EQ(TempFolder::Read(t.served.File("pub/a.htm")), "A");
    EXPECT_EQ(TempFolder::Read(t.served.File("pub/b.htm")), "B");
    EXPECT_EQ(t.remoteControl.Labels(pub), (std::vector<std::string>{"a.htm", "b.htm"}));

    // A remote file dropped on a local folder comes down into it.
    ASSERT_TRUE(t.dialog.BeginDrag(false, t.RemoteItem("other.htm")));
    // pub was still selected from the first drop; the dragged file takes its place, since files
    // and folders do not mix in one list.
    EXPECT_EQ(t.remote.GetSelectionCount(), 1);
    TreeItemHandle pages = t.LocalItem("pages");
    EXPECT_EQ(t.dialog.EndDrag(pages), CFileTransferDlg::IDC_DOWNLOAD);
    t.ExpectTransfer();
    t.dialog.OnCommand(CFileTransferDlg::IDC_DOWNLOAD);
    t.ExpectClean();
    EXPECT_TRUE(fs::exists(t.home.File("pages/other.htm")));
}

// A drag takes the selected items, joined or replaced by the item under the pointer. Files of one
// folder can go together; a folder, or a file from elsewhere, goes alone.
TEST(FileTransferDlg, WhatADragTakesAndWhereItMayEnd)
{
    Transfer t;
    REQUIRE_SERVER(t);
    Transfer::Make(t.home, "one/a.htm");
    Transfer::Make(t.home, "one/b.htm");
    Transfer::Make(t.home, "one/sub/c.htm");
    Transfer::Make(t.home, "two/d.htm");
    Transfer::Make(t.served, "r.htm");
    t.OpenAndConnect();
    CTreeSelection& sel = t.local->Selection();
    // Gives the labels in the order of the selection, so the rows check the order as well as the
    // members.
    auto list = [&] {
        std::vector<std::string> names;
        for (int i = 0; i < t.local->GetSelectionCount(); ++i)
            names.push_back(t.localControl.GetItemText(t.local->GetSelectionAt(i)));
        return names;
    };
    struct Row {
        const char* selected; // clicked first
        const char* dragged;
        std::vector<std::string> list;
        const char* why;
    };
    const Row rows[] = {
        {"one/a.htm", "one/b.htm", {"a.htm", "b.htm"}, "a file of the same folder joins the files"},
        {"one/a.htm", "one/a.htm", {"a.htm"}, "a selected item leaves the list as it is"},
        {"one/a.htm", "two/d.htm", {"d.htm"}, "a file of another folder replaces them"},
        {"one/a.htm", "one/sub", {"sub"}, "a folder replaces files"},
        {"one/sub", "one/a.htm", {"a.htm"}, "a file replaces a folder"},
    };
    for (const Row& row : rows) {
        // Each row starts from an empty selection, or the list left by the previous drag would
        // influence it.
        sel.Clear();
        t.Click(sel, t.LocalItem(row.selected));
        ASSERT_TRUE(t.dialog.BeginDrag(true, t.LocalItem(row.dragged))) << row.why;
        EXPECT_EQ(list(), row.list) << row.why;
        // The marks in the tree have to agree with the list; a leftover mark would show the user
        // an item that is not going to be transferred.
        EXPECT_EQ(t.localControl.Marked().size(), row.list.size())
            << row.why << ": exactly the list is marked";
        // Released over nothing: no command.
        EXPECT_EQ(t.dialog.EndDrag(nullptr), 0) << row.why;
    }

    // Items that never start a drag: the local root, which is no file
    // system item, and no item at all.
    EXPECT_FALSE(t.dialog.BeginDrag(true, t.local->RootItem()));
    EXPECT_FALSE(t.dialog.BeginDrag(false, nullptr));
    // Neither refusal leaves a drag under way, and every drag in the loop was ended by its
    // EndDrag, even with no target.
    EXPECT_FALSE(t.dialog.IsDragging());
    // A remote drag released over the local root is no download.
    ASSERT_TRUE(t.dialog.BeginDrag(false, t.RemoteItem("r.htm")));
    // The local root has no folder path to receive files, so the drop gives 0 and no command
    // follows.
    EXPECT_EQ(t.dialog.EndDrag(t.local->RootItem()), 0);
    t.ExpectClean();
}
