// Upload file and Download file with scripted application services.
#include <gtest/gtest.h>

#include <filesystem>

#include "../document/DocTestSupport.h"
#include "../util/TempFolder.h"
#include "platform/ScriptedDialogs.h"
#include "platform/ScriptedPrompts.h"
#include "site/FileTransferDlgs.h"

namespace {

// The application's services as a test sees them: every call recorded.
class CRecordingHost : public IFileTransferHost {
public:
    // Holds copies of the arguments as they were on entry, so later changes through the references
    // do not alter the record.
    struct Upload {
        std::string local, remote, user, password;
        bool withFiles, reportMissing;
    };
    bool UploadPageWithFiles(const std::string& local, const std::string& remote, std::string& user,
                             std::string& password, bool withFiles, bool reportMissing) override
    {
        // Recorded before the password is replaced below, so the entry keeps the password the
        // dialog passed in.
        uploads.push_back({local, remote, user, password, withFiles, reportMissing});
        // The password is a reference, so writing to it hands the new one back to the dialog. An
        // empty typedPassword means the user changed nothing.
        if (!typedPassword.empty())
            password = typedPassword; // as the Password dialog would change it
        return true;
    }
    bool FetchRemoteFile(const std::string& address, std::string& localCopy) override
    {
        // The request is recorded even when the fetch is going to fail.
        fetched.push_back(address);
        // An empty fetchedCopy makes the fetch fail, and localCopy is then left as it was.
        if (fetchedCopy.empty())
            return false;
        localCopy = fetchedCopy;
        return true;
    }
    void OpenPage(const std::string& path, bool temporaryCopy) override
    {
        opened.push_back({path, temporaryCopy});
    }
    void OpenInDefaultBrowser(const std::string& address) override { browsed.push_back(address); }
    // These four return references to the fields below, so whatever the dialog remembers through
    // them can be read by the test directly.
    std::string& RemoteUser() override { return user; }
    std::string& RemotePassword() override { return password; }
    std::string& UploadAddress() override { return uploadAddress; }
    int& UploadEmbedded() override { return embedded; }

    // typedPassword and fetchedCopy steer the fake's answers; the other three are the remembered
    // values, which a test sets before the dialog opens and checks afterwards.
    std::string user, password, uploadAddress, typedPassword, fetchedCopy;
    int embedded = 0;
    std::vector<Upload> uploads;
    std::vector<std::string> fetched, browsed;
    std::vector<std::pair<std::string, bool>> opened;
};

// Create one before running a dialog. The scopes are declared after the scripts they install, so
// they are removed before those scripts are destroyed.
struct Scripts {
    CScriptedDialogs dialogs;
    CScriptedPrompts prompts;
    CDialogRunnerScope dialogScope{dialogs};
    CPromptServiceScope promptScope{prompts};
    void ExpectClean()
    {
        EXPECT_EQ(dialogs.Check(), "");
        EXPECT_EQ(prompts.Check(), "");
    }
};

using U = CUploadFileDlg;
using D = CDownloadFileDlg;

} // namespace

TEST(ComposeRemoteFileName, CutsAfterTheLastSeparatorAndAddsTheLocalName)
{
    struct Row {
        const char* local;
        const char* remote;
        const char* expected;
        const char* why;
    } rows[] = {
        {"/home/u/site/page.htm", "ftp.server.com/pub/old.htm", "ftp.server.com/pub/page.htm",
         "a file name is replaced"},
        {"/home/u/page.htm", "ftp.server.com/pub/", "ftp.server.com/pub/page.htm", "a folder gets the name"},
        {"/home/u/page.htm", "ftp://host/pub/PAGE.HTM", "ftp://host/pub/page.htm", "the cut comes first"},
        {"/home/u/index.htm", "host/index.htm.d/x", "host/index.htm.d/",
         "a name already in the text, any case"},
        {"/home/u/page.htm", "host\\pub\\old.htm", "host\\pub\\page.htm",
         "backslashes when there is no slash"},
        {"page.htm", "host/pub/old.htm", "host/pub/", "a bare local name adds nothing"},
        {"/home/u/page.htm", "", "/page.htm", "an empty remote text"},
        {"/home/u/page.htm", "ftp://host", "ftp://host/page.htm", "the server is never cut off"},
        {"/home/u/page.htm", "ftp://host/", "ftp://host/page.htm", "the server's root"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ComposeRemoteFileName(row.local, row.remote), row.expected) << row.why;
}

// Follows the values through one upload: the remembered ones fill the dialog, the script overrides
// two of them, the host receives the result, and what is in the fields afterwards is remembered.
TEST(UploadFileDlg, SendsThePageUnderItsOwnNameAndRemembersTheFields)
{
    Scripts scripts;
    CRecordingHost host;
    host.uploadAddress = "ftp://127.0.0.1/pub/old.htm";
    host.user = "bob";
    host.password = "pw1";
    host.embedded = 1;
    host.typedPassword = "pw2";
    // Only a folder is typed here; the page's name has to be added after OK, before the upload.
    scripts.dialogs.Expect(U::IDD,
                           {{{{U::IDC_REMOTE, "ftp://127.0.0.1/pub/"}, {U::IDC_EMBEDDED, "0"}}, IDOK}});
    CUploadFileDlg dialog(host, "/home/u/site/page.htm");
    EXPECT_EQ(dialog.DoModal(), IDOK);
    scripts.ExpectClean();

    // Opening: the page, the remembered address recomposed, the remembered
    // user and password, the pictures setting.
    const DialogControls& shown = scripts.dialogs.ShownDialogs().at(0).initial;
    // These are the values at opening, before the script typed anything: old.htm has already given
    // way to page.htm, and the check box still shows the remembered 1.
    EXPECT_EQ(shown.text.at(U::IDC_LOCAL), "/home/u/site/page.htm");
    EXPECT_EQ(shown.text.at(U::IDC_REMOTE), "ftp://127.0.0.1/pub/page.htm");
    EXPECT_EQ(shown.text.at(U::IDC_USER), "bob");
    EXPECT_EQ(shown.text.at(U::IDC_PASSWORD), "pw1");
    EXPECT_EQ(shown.text.at(U::IDC_EMBEDDED), "1");

    ASSERT_EQ(host.uploads.size(), 1u);
    EXPECT_EQ(host.uploads[0].local, "/home/u/site/page.htm");
    EXPECT_EQ(host.uploads[0].remote, "ftp://127.0.0.1/pub/page.htm");
    // The typed "0" counts, not the 1 remembered at opening.
    EXPECT_FALSE(host.uploads[0].withFiles);
    EXPECT_TRUE(host.uploads[0].reportMissing);
    // What the upload changed is remembered, the address with its name.
    EXPECT_EQ(host.password, "pw2");
    EXPECT_EQ(host.uploadAddress, "ftp://127.0.0.1/pub/page.htm");
    EXPECT_EQ(host.embedded, 0);
}

// Choosing a page updates the dialog's own fields at once, but the host's remembered address
// changes only when the dialog is accepted.
TEST(UploadFileDlg, DirectoryChoosesThePageAndCancelChangesNothing)
{
    Scripts scripts;
    CRecordingHost host;
    host.uploadAddress = "host/pub/a.htm";
    // It is not handed to the dialog: while it exists, it answers the file question with this path
    // and records each request.
    CFixedFileName chooser("/home/u/b.htm");
    // Two rounds of the same dialog: the Directory button leaves it open, so a second answer is
    // needed to close it.
    scripts.dialogs.Expect(U::IDD, {{{}, U::IDC_DIRECTORY}, {{}, IDCANCEL}});
    CUploadFileDlg dialog(host, "");
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    scripts.ExpectClean();
    ASSERT_EQ(chooser.asked.size(), 1u);
    EXPECT_TRUE(chooser.asked[0].openDialog);
    EXPECT_EQ(chooser.asked[0].filterId, FILE_KIND_PAGE);
    EXPECT_EQ(dialog.m_strLocal, "/home/u/b.htm");
    // The new page name replaced a.htm in the remembered address without the user touching the
    // remote field.
    EXPECT_EQ(dialog.m_strRemote, "host/pub/b.htm");
    EXPECT_TRUE(host.uploads.empty());
    EXPECT_EQ(host.uploadAddress, "host/pub/a.htm");
}

TEST(UploadFileDlg, RunBrowserOpensTheRemoteFolderWithoutThePassword)
{
    struct Row {
        const char* remote;
        const char* user;
        const char* password;
        const char* expected;
    } rows[] = {
        {"host/pub/page.htm", "bob", "pw", "ftp://bob@host/pub"},
        {"host/pub/page.htm", "bob", "", "ftp://host/pub"},
        {"FTP://host/pub/page.htm", "bob", "pw", "FTP://bob@host/pub"},
        {"ftp://host", "", "", "ftp://host"},
    };
    for (const Row& row : rows) {
        Scripts scripts;
        CRecordingHost host;
        // The browser button does not close the dialog, so the script goes on with a Cancel.
        scripts.dialogs.Expect(
            U::IDD, {{{{U::IDC_REMOTE, row.remote}, {U::IDC_USER, row.user}, {U::IDC_PASSWORD, row.password}},
                      U::IDC_RUN_BROWSER},
                     {{}, IDCANCEL}});
        CUploadFileDlg dialog(host, "");
        dialog.DoModal();
        scripts.ExpectClean();
        // Checked with ASSERT because the next line reads the first entry.
        ASSERT_EQ(host.browsed.size(), 1u) << row.remote;
        EXPECT_EQ(host.browsed[0], row.expected) << row.remote;
    }
}

// The fetch always yields a temporary copy. Without a local file that copy is opened itself; with
// one it is copied over the local file, and the display setting decides whether that file opens.
TEST(DownloadFileDlg, OpensTheFetchedCopyOrWritesTheLocalFile)
{
    TempFolder folder;
    const std::string copy = folder.File("fetched.htm");
    TempFolder::Write(copy, "<p>new</p>");
    struct Row {
        std::string local;
        const char* display;
        bool opened;
        bool temporary;
        const char* why;
    } rows[] = {
        {"", "1", true, true, "no local file: the copy opens as a temporary page"},
        {folder.File("kept.htm"), "0", false, false, "display off: only the file is written"},
        {folder.File("shown.htm"), "1", true, false, "display on: the written file opens"},
    };
    for (const Row& row : rows) {
        Scripts scripts;
        CRecordingHost host;
        host.user = "bob";
        host.password = "old";
        host.fetchedCopy = copy;
        // The local file exists beforehand with other content, so the last check proves that it is
        // overwritten.
        if (!row.local.empty())
            TempFolder::Write(row.local, "<p>old</p>");
        scripts.dialogs.Expect(D::IDD, {{{{D::IDC_REMOTE, "ftp://127.0.0.1/a.htm"},
                                          {D::IDC_LOCAL, row.local},
                                          {D::IDC_PASSWORD, "new"},
                                          {D::IDC_DISPLAY, row.display}},
                                         IDOK}});
        CDownloadFileDlg dialog(host);
        EXPECT_EQ(dialog.DoModal(), IDOK) << row.why;
        scripts.ExpectClean();
        EXPECT_EQ(scripts.dialogs.ShownDialogs().at(0).initial.text.at(D::IDC_USER), "bob");
        // FetchRemoteFile takes only an address, so the typed password has to reach the host
        // through its remembered field.
        EXPECT_EQ(host.password, "new") << row.why;
        EXPECT_EQ(host.fetched, std::vector<std::string>{"ftp://127.0.0.1/a.htm"});
        ASSERT_EQ(host.opened.size(), row.opened ? 1u : 0u) << row.why;
        if (row.opened) {
            EXPECT_EQ(host.opened[0].first, row.local.empty() ? copy : row.local) << row.why;
            // The page is marked temporary only when it is the fetched copy itself, never when it
            // is the file the user named.
            EXPECT_EQ(host.opened[0].second, row.temporary) << row.why;
        }
        if (!row.local.empty())
            EXPECT_EQ(TempFolder::Read(row.local), "<p>new</p>") << row.why;
    }
}

// In both cases the dialog still ends with IDOK; the failure shows in the prompt, in what was
// opened and in the files on disk.
TEST(DownloadFileDlg, AFailedLocalCopyIsReportedAndAFailedFetchOpensNothing)
{
    TempFolder folder;
    const std::string copy = folder.File("fetched.htm");
    TempFolder::Write(copy, "<p>new</p>");
    {
        Scripts scripts;
        CRecordingHost host;
        host.fetchedCopy = copy;
        // The folders in this path do not exist, which makes the copy fail after a successful
        // fetch. They are not created on the way.
        const std::string target = folder.File("missing/folder/page.htm");
        scripts.prompts.Expect("could not be copied to " + target, IDOK);
        scripts.dialogs.Expect(D::IDD, {{{{D::IDC_REMOTE, "ftp://h/a.htm"}, {D::IDC_LOCAL, target}}, IDOK}});
        CDownloadFileDlg dialog(host);
        EXPECT_EQ(dialog.DoModal(), IDOK);
        scripts.ExpectClean();
        EXPECT_TRUE(host.opened.empty());
        EXPECT_FALSE(std::filesystem::exists(target));
    }
    {
        Scripts scripts;
        CRecordingHost host; // the fetch fails (it showed its own message)
        const std::string target = folder.File("old.htm");
        // Old content to be preserved: the local file must not be touched before the fetch has
        // succeeded.
        TempFolder::Write(target, "<p>old</p>");
        scripts.dialogs.Expect(D::IDD, {{{{D::IDC_REMOTE, "ftp://h/a.htm"}, {D::IDC_LOCAL, target}}, IDOK}});
        CDownloadFileDlg dialog(host);
        EXPECT_EQ(dialog.DoModal(), IDOK);
        // No prompt was scripted, so the dialog must not add a message of its own to the one the
        // fetch has shown.
        scripts.ExpectClean();
        EXPECT_TRUE(host.opened.empty());
        EXPECT_EQ(TempFolder::Read(target), "<p>old</p>");
    }
}
