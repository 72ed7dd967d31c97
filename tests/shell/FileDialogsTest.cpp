// The application's file dialogs without windows: a scripted window answers
// each dialog and presses its buttons through the dialog's logic, as the
// user would.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>

#include "LocalHttpServer.h"
#include "platform/Prompt.h"
#include "platform/ScriptedPrompts.h"
#include "shell/AppFileDialogs.h"
#include "shell/RazoruApp.h"

namespace fs = std::filesystem;

namespace {

// One dialog's part of the script: what the user does in it. The dialog
// half is the picture or the file-or-address one, by the dialog's style.
using DialogStep = std::function<FileDialogResult(const FileDialogSetup&, CImgOpenDlg*, CRazoruFileDialog*)>;

// Each Run function funnels into Next, which records the setup and plays the next step. The dialog
// pointer that does not apply is null, so a step can tell which kind of dialog was opened.
class CScriptedFileWindows : public IFileDialogWindows {
public:
    FileDialogResult RunPlain(const FileDialogSetup& setup) override { return Next(setup, nullptr, nullptr); }
    FileDialogResult RunPicture(const FileDialogSetup& setup, CImgOpenDlg& dialog) override
    {
        return Next(setup, &dialog, nullptr);
    }
    FileDialogResult RunFileOrUrl(const FileDialogSetup& setup, CRazoruFileDialog& dialog) override
    {
        return Next(setup, nullptr, &dialog);
    }
    // Steps are used from the front, one per dialog shown. The fixture's destructor fails the test
    // if some are left over.
    std::deque<DialogStep> steps;
    // Copies of the setups in the order shown. Tests clear this between cases so that index 0 is
    // the first dialog of the current case.
    std::vector<FileDialogSetup> shown;

private:
    FileDialogResult Next(const FileDialogSetup& setup, CImgOpenDlg* picture, CRazoruFileDialog* fileOrUrl)
    {
        // Recorded before the script is consulted, so a dialog the script did not expect is listed
        // too.
        shown.push_back(setup);
        // Reports the surplus dialog and answers with an empty result, which counts as cancelled.
        // Calling front on an empty deque would be undefined behaviour.
        if (steps.empty()) {
            ADD_FAILURE() << "a dialog more than the script knows";
            return {};
        }
        // The step is taken off the queue before it runs, so the queue already stands at the next
        // dialog while the step is working.
        DialogStep step = std::move(steps.front());
        steps.pop_front();
        return step(setup, picture, fileOrUrl);
    }
};

DialogStep Choose(const std::string& path, int filterIndex = 0)
{
    // Captures by value, because the step runs long after the arguments of Choose have gone.
    return [=](const FileDialogSetup&, CImgOpenDlg*, CRazoruFileDialog*) {
        return FileDialogResult{true, path, filterIndex};
    };
}

DialogStep Cancel()
{
    // A default-constructed result means the user cancelled.
    return [](const FileDialogSetup&, CImgOpenDlg*, CRazoruFileDialog*) { return FileDialogResult{}; };
}

// Types address into the file-or-address dialog and presses its address
// button; closes as cancelled when the button closes it, else cancels.
DialogStep LoadAddress(const std::string& address, bool* closedByButton = nullptr)
{
    return [=](const FileDialogSetup&, CImgOpenDlg*, CRazoruFileDialog* dialog) {
        EXPECT_NE(dialog, nullptr);
        // The null check keeps a wrong dialog kind a reported failure instead of a crash.
        const bool closed = dialog && dialog->OnLoadWebPage(address, nullptr);
        if (closedByButton)
            *closedByButton = closed;
        // The window result is the same whether or not the button closed the dialog. An accepted
        // address reaches the caller through the application's dialog members, so
        // PromptForFileOrUrl can return true although the window says cancelled.
        return FileDialogResult{};
    };
}

// Gives each test an application with scripted windows and prompts, a small site to serve and an
// empty folder for downloads. The destructor checks that both scripts were used up.
class FileDialogsTest : public ::testing::Test {
protected:
    FileDialogsTest() : m_scope(prompts)
    {
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        root = fs::temp_directory_path() / ("vivadov-filedlg-" + std::to_string(getpid()));
        fs::create_directories(root / "site" / "docs");
        fs::create_directories(root / "run");
        std::ofstream(root / "site" / "docs" / "café.htm") << "<html><body>fetched</body></html>";
        std::ofstream(root / "site" / "docs" / "pic.gif") << "GIF89a";
        // Downloads land in run, which starts empty, so tests can show that nothing was fetched by
        // checking that it still is.
        app.m_strTempFolder = (root / "run").string();
        app.m_strTempPrefix = "RUD";
        // Fifty blank entries give the remote file cache its slots before a test fetches anything.
        app.m_remoteFileCache.assign(50, CRazoruApp::CacheEntry{});
        app.SetFileDialogWindows(&windows);
    }
    ~FileDialogsTest() override
    {
        // This body runs before the members are destroyed, so the prompts and the windows can
        // still be examined here.
        fs::remove_all(root);
        EXPECT_EQ(prompts.Check(), "");
        EXPECT_TRUE(windows.steps.empty()) << "the script expected more dialogs";
    }

    // The link dialog's address list.
    RecentStringList& Linked() { return app.Recent(CRazoruApp::RecentListId::Linked).entries; }

    fs::path root;
    CRazoruApp app;
    CScriptedFileWindows windows;
    CScriptedPrompts prompts;

private:
    // Declared after prompts, so it is constructed later and destroyed earlier; the scope never
    // refers to a prompt object that is already gone.
    CPromptServiceScope m_scope;
};

} // namespace

TEST_F(FileDialogsTest, EachKindRemembersItsFolderAndFilter)
{
    struct Row {
        unsigned kind;
        bool picture;         // the picture dialog (open dialog of pictures)
        bool remembered;
        // Points to the application member that holds this kind's folder. It is null for the row
        // that remembers nothing, and the loop reads it just for remembered kinds.
        std::string CRazoruApp::*folder;
        const char* why;
    } rows[] = {
        {FILE_KIND_PICTURE, true, true, &CRazoruApp::m_szImagePath, "pictures"},
        {FILE_KIND_PAGE, false, true, &CRazoruApp::m_szHtmlPath, "pages"},
        {FILE_KIND_CLASS, false, true, &CRazoruApp::m_szClassPath, "applet classes"},
        {FILE_KIND_LINK, false, true, &CRazoruApp::m_szLinkPath, "link targets"},
        {57730, false, false, nullptr, "any other string: nothing remembered"},
    };
    for (const Row& r : rows) {
        windows.shown.clear();
        const std::string chosen = "/data/日本語/kind" + std::to_string(r.kind) + "/file.x";
        // The first dialog chooses a file with filter 2. The second is cancelled and serves to
        // show what the application proposes after that choice.
        windows.steps = {Choose(chosen, 2), Cancel()};
        CRazoruApp::CacheEntry result;
        ASSERT_TRUE(app.PromptForFileOrUrl(result, "Open", 0, r.kind, r.picture, "")) << r.why;
        // A local file comes back in remoteAddress with localCopy empty; localCopy is filled when
        // something was downloaded.
        EXPECT_EQ(result.remoteAddress, chosen) << r.why;
        EXPECT_TRUE(result.localCopy.empty()) << r.why;
        EXPECT_FALSE(app.PromptForFileOrUrl(result, "Open", 0, r.kind, r.picture, "")) << r.why;
        ASSERT_EQ(windows.shown.size(), 2u) << r.why;
        const FileDialogSetup& next = windows.shown[1];
        EXPECT_EQ(next.style, r.picture ? FileDialogStyle::Picture : FileDialogStyle::FileOrUrl) << r.why;
        if (r.remembered) {
            // The folder is the chosen path up to and including its last slash, so "/a/b/file.x"
            // would leave "/a/b/".
            EXPECT_EQ(next.folder, "/data/日本語/kind" + std::to_string(r.kind) + "/") << r.why;
            EXPECT_EQ(app.*r.folder, next.folder) << r.why;
            EXPECT_EQ(next.filterIndex, 2) << r.why;
        } else {
            EXPECT_EQ(next.folder, "") << r.why;
            EXPECT_EQ(next.filterIndex, 0) << r.why;
            // Null tells callers that this kind has no remembered folder, as opposed to one that
            // is still empty.
            EXPECT_EQ(app.GetLastFolder(r.kind), nullptr) << r.why;
        }
    }
    // A folder given by the caller wins over the remembered one; a picture
    // chosen in an open dialog of pictures is remembered as well.
    windows.shown.clear();
    windows.steps = {Choose("/pics/a.gif", 1)};
    std::string path;
    ASSERT_TRUE(app.PromptForFileName(path, "", 0, FILE_KIND_PICTURE, true, "/elsewhere/"));
    EXPECT_EQ(windows.shown[0].folder, "/elsewhere/");
    EXPECT_EQ(windows.shown[0].style, FileDialogStyle::Picture);
    EXPECT_EQ(path, "/pics/a.gif");
    // The folder passed by the caller decides where the dialog opens, but the one remembered
    // afterwards comes from the file chosen.
    EXPECT_EQ(app.m_szImagePath, "/pics/");
    EXPECT_EQ(app.m_nImageIndex, 1);
    // A stored index below 0 is shown as the first filter.
    app.m_nLinkIndex = -3;
    EXPECT_EQ(app.GetLastFilterIndex(FILE_KIND_LINK), 0);
}

TEST_F(FileDialogsTest, KindsFilterWithTheirTextsAndExtensions)
{
    // The filter is a list of label and pattern pairs separated by bars and closed by a double
    // bar. A pattern may hold several masks separated by semicolons.
    EXPECT_EQ(GetFileKindFilter(FILE_KIND_PAGE), "All HTML Files|*.htm;*.html|All Files (*.*)|*.*||");
    EXPECT_EQ(GetFileKindFilter(FILE_KIND_CLASS), "All Class File|*.class|All Files (*.*)|*.*||");
    EXPECT_EQ(GetFileKindFilter(99999), "All Files (*.*)|*.*||") << "a string the table lacks";
    EXPECT_EQ(GetFileKindExtension(FILE_KIND_PICTURE), "JPG");
    EXPECT_EQ(GetFileKindExtension(FILE_KIND_PAGE), "HTM");
    EXPECT_EQ(GetFileKindExtension(FILE_KIND_LINK), "");
    windows.steps = {Choose("/x/a.gif")};
    CRazoruApp::CacheEntry result;
    ASSERT_TRUE(app.PromptForFileOrUrl(result, "", 0, FILE_KIND_PICTURE, true, ""));
    // An empty title from the caller is replaced by one that suits the kind.
    EXPECT_EQ(windows.shown[0].title, "Open Pictures");
    // The kind's extension is stored as "JPG" but handed to the dialog in lower case.
    EXPECT_EQ(windows.shown[0].defaultExtension, "jpg");
    // The caller passed 0, so these bits are added on the way to the dialog.
    EXPECT_EQ(windows.shown[0].flags, 0x1044);
}

TEST_F(FileDialogsTest, SaveDialogGivesATypedNameTheKindsExtension)
{
    struct Row {
        unsigned kind;
        bool open;
        const char* typed;
        const char* result;
        const char* why;
    } rows[] = {
        {FILE_KIND_PAGE, false, "/site/café", "/site/café.htm", "lower case .htm added"},
        {FILE_KIND_PAGE, false, "/site/日本語.html", "/site/日本語.html", "a name with an extension stays"},
        {FILE_KIND_PAGE, false, "/site.d/page", "/site.d/page.htm", "a dot in the folder does not count"},
        {FILE_KIND_PAGE, true, "/site/README", "/site/README", "open dialogs add nothing"},
        {FILE_KIND_LINK, false, "/site/target", "/site/target", "link targets have no extension"},
    };
    for (const Row& r : rows) {
        windows.shown.clear();
        windows.steps = {Choose(r.typed)};
        // With no folder argument, the proposed path is split at its last slash: "/start/" becomes
        // the folder and "UNTITLE.HTM" the file name.
        std::string path = "/start/UNTITLE.HTM";
        ASSERT_TRUE(app.PromptForFileName(path, "Save As", 0, r.kind, r.open, "")) << r.why;
        EXPECT_EQ(path, r.result) << r.why;
        // Row four is an open dialog of pages and still gets the plain style here, whereas the
        // same kind in PromptForFileOrUrl gets the file-or-address one.
        EXPECT_EQ(windows.shown[0].style, FileDialogStyle::Plain) << r.why;
        EXPECT_EQ(windows.shown[0].folder, "/start/") << r.why;
        EXPECT_EQ(windows.shown[0].fileName, "UNTITLE.HTM") << r.why;
        EXPECT_EQ(app.m_szHtmlPath, "") << "plain dialogs remember nothing";
    }
}

TEST_F(FileDialogsTest, ANameWithHashAnsweredNoKeepsTheDialog)
{
    // Plain save dialog: No shows the dialog again with the name typed;
    // Yes takes it.
    windows.steps = {Choose("/site/a#1.htm"), Choose("/site/a#1.htm")};
    prompts.Expect("[/site/a#1.htm] contains characters that browsers may not recognize", IDNO);
    prompts.Expect("[/site/a#1.htm]", IDYES);
    std::string path = "page.htm";
    ASSERT_TRUE(app.PromptForFileName(path, "Save As", 0, FILE_KIND_PAGE, false, "/site/"));
    EXPECT_EQ(path, "/site/a#1.htm");
    ASSERT_EQ(windows.shown.size(), 2u);
    // The second dialog is built from the refused path, split into folder and name, so the user
    // can correct it without typing it again.
    EXPECT_EQ(windows.shown[1].folder, "/site/");
    EXPECT_EQ(windows.shown[1].fileName, "a#1.htm");

    // The file-or-address dialog: No, then Cancel.
    windows.shown.clear();
    windows.steps = {Choose("/site/b#.htm"), Cancel()};
    prompts.Expect("[/site/b#.htm]", IDNO);
    CRazoruApp::CacheEntry result;
    // A refused name followed by Cancel must count as cancelled; the refused path must not be
    // returned or remembered.
    EXPECT_FALSE(app.PromptForFileOrUrl(result, "Open", 0, FILE_KIND_PAGE, false, ""));
    ASSERT_EQ(windows.shown.size(), 2u);
    EXPECT_EQ(windows.shown[1].fileName, "b#.htm");
    EXPECT_EQ(app.m_szHtmlPath, "") << "nothing chosen, nothing remembered";
}

TEST_F(FileDialogsTest, AddressButtonDoesNothingForTheStartingText)
{
    // Starts as true so that the final check also fails if the step never ran.
    bool closed = true;
    windows.steps = {[&](const FileDialogSetup& setup, CImgOpenDlg* picture, CRazoruFileDialog* dialog) {
        EXPECT_EQ(picture, nullptr);
        EXPECT_EQ(setup.style, FileDialogStyle::FileOrUrl);
        int selected = 0;
        EXPECT_TRUE(dialog->OnInitDialog(selected).empty());
        EXPECT_EQ(selected, -1);
        EXPECT_EQ(dialog->m_strUrl, "http://");
        // The second call runs just because the first returned false, so both the starting text
        // and an empty field are tried.
        closed = dialog->OnLoadWebPage("http://", nullptr) || dialog->OnLoadWebPage("", nullptr);
        return FileDialogResult{};
    }};
    CRazoruApp::CacheEntry result;
    EXPECT_FALSE(app.PromptForFileOrUrl(result, "Open", 0, FILE_KIND_PAGE, false, ""));
    EXPECT_FALSE(closed);
    // Ignoring the button is silent: no failure message appears for either text.
    EXPECT_TRUE(prompts.Shown().empty());
}

TEST_F(FileDialogsTest, LinkTargetsTakeTheAddressUnfetched)
{
    // A known first entry makes it visible if the address used below were pushed onto the list.
    Linked()[0] = "http://old.example/";
    bool closed = false;
    windows.steps = {[&](const FileDialogSetup&, CImgOpenDlg*, CRazoruFileDialog* dialog) {
        EXPECT_EQ(dialog->AddressButtonLabel(), "&Use this URL");
        // Builds the ready-made step and calls it at once with an empty setup, so the label check
        // and the button press happen in one dialog.
        return LoadAddress("http://127.0.0.1:1/ページ.htm", &closed)({}, nullptr, dialog);
    }};
    CRazoruApp::CacheEntry result;
    // The test expects no listener on port 1, so a fetch would fail; success here shows that link
    // targets are accepted without one.
    ASSERT_TRUE(app.PromptForFileOrUrl(result, "Link", 0, FILE_KIND_LINK, false, ""));
    EXPECT_TRUE(closed);
    EXPECT_EQ(result.remoteAddress, "http://127.0.0.1:1/ページ.htm");
    EXPECT_EQ(result.localCopy, "");
    EXPECT_EQ(Linked()[0], "http://old.example/");
    EXPECT_EQ(Linked()[1], "");
    EXPECT_TRUE(fs::is_empty(root / "run")) << "nothing fetched";
    EXPECT_EQ(app.m_strDialogAddress, "") << "the dialog result members are put back";
}

TEST_F(FileDialogsTest, LoadWebPageFetchesAndRemembersTheAddress)
{
    // The server's root is the site folder, so "docs/café.htm" in the address names the file made
    // by the fixture.
    CLocalHttpServer server((root / "site").string());
    ASSERT_GT(server.GetPort(), 0) << "python3 http.server did not start";
    const std::string address = server.Url("docs/café.htm");
    Linked()[0] = "http://first.example/";
    Linked()[1] = "http://second.example/";
    // Deliberately out of range: with two entries the highest index is 1, so 7 must be brought
    // down to 1.
    app.m_nLinkedSel = 7;
    windows.steps = {[&](const FileDialogSetup&, CImgOpenDlg*, CRazoruFileDialog* dialog) {
        int selected = 0;
        const std::vector<std::string> entries = dialog->OnInitDialog(selected);
        // Blank slots of the list are left out, so just the two filled ones are offered.
        EXPECT_EQ(entries.size(), 2u);
        EXPECT_EQ(selected, 1) << "the remembered index is kept within the list";
        EXPECT_EQ(dialog->m_strUrl, "http://second.example/");
        EXPECT_EQ(dialog->AddressButtonLabel(), "&Load web page");
        std::vector<bool> shows;
        EXPECT_TRUE(dialog->OnLoadWebPage(address, [&](bool show) { shows.push_back(show); }));
        // On success the window is hidden once and not shown again, because the dialog closes. A
        // failed fetch would add true to bring it back.
        EXPECT_EQ(shows, std::vector<bool>{false}) << "hidden while fetching, then closed";
        return FileDialogResult{};
    }};
    CRazoruApp::CacheEntry result;
    ASSERT_TRUE(app.PromptForFileOrUrl(result, "Open", 0, FILE_KIND_PAGE, false, "")) << app.m_strLastFetchError;
    EXPECT_EQ(result.remoteAddress, address);
    ASSERT_FALSE(result.localCopy.empty());
    // The copy sits directly in the temporary folder, while remoteAddress keeps the address as
    // typed.
    EXPECT_EQ(fs::path(result.localCopy).parent_path(), root / "run");
    // The fetched address goes to the front and the former first entry moves down one place. The
    // selection follows it to index 0, replacing the stored 7.
    EXPECT_EQ(Linked()[0], address);
    EXPECT_EQ(Linked()[1], "http://first.example/");
    EXPECT_EQ(app.m_nLinkedSel, 0);
}

TEST_F(FileDialogsTest, AnUnreachableAddressSaysConnectionFailed)
{
    windows.steps = {LoadAddress("http://127.0.0.1:1/page.htm")};
    prompts.Expect("Connection failed!", IDOK);
    CRazoruApp::CacheEntry result;
    EXPECT_FALSE(app.PromptForFileOrUrl(result, "Open", 0, FILE_KIND_PAGE, false, ""));
    // A failed address must not enter the list, and no partial download may stay behind in run.
    EXPECT_EQ(Linked()[0], "");
    EXPECT_TRUE(fs::is_empty(root / "run"));
}

TEST_F(FileDialogsTest, UseWebImageFetchesOrStaysWithAMessage)
{
    // Nobody answers: the message, the dialog shows again and stays.
    {
        // This dialog is driven directly, without the scripted window, so OnInitDialog has to be
        // called by hand.
        CImgOpenDlg dialog(app);
        dialog.OnInitDialog();
        std::vector<bool> shows;
        prompts.Expect("Failed to download http://127.0.0.1:1/a.gif", IDOK);
        EXPECT_FALSE(dialog.OnUseWebImage("http://127.0.0.1:1/a.gif", [&](bool show) { shows.push_back(show); }));
        // Hidden for the fetch, then shown again after the message, since the user stays in the
        // dialog.
        EXPECT_EQ(shows, (std::vector<bool>{false, true}));
        // After a failure no address may be left for the caller to pick up as a result.
        EXPECT_EQ(app.m_strDialogAddress, "");
    }
    // A served picture: fetched and handed to the caller with its copy.
    CLocalHttpServer server((root / "site").string());
    ASSERT_GT(server.GetPort(), 0) << "python3 http.server did not start";
    const std::string address = server.Url("docs/pic.gif");
    windows.steps = {[&](const FileDialogSetup& setup, CImgOpenDlg* dialog, CRazoruFileDialog*) {
        EXPECT_EQ(setup.style, FileDialogStyle::Picture);
        dialog->OnPreviewAddress(address);
        EXPECT_TRUE(dialog->IsPreviewOn());
        EXPECT_FALSE(dialog->m_strUrlLocal.empty());
        // While the web preview is on, the downloaded copy wins over whatever file is selected in
        // the list.
        EXPECT_EQ(dialog->PreviewPath("/p/other.gif"), dialog->m_strUrlLocal);
        // The show callback is optional, so null is a valid argument here.
        EXPECT_TRUE(dialog->OnUseWebImage(address, nullptr));
        return FileDialogResult{};
    }};
    CRazoruApp::CacheEntry result;
    ASSERT_TRUE(app.PromptForFileOrUrl(result, "", 0, FILE_KIND_PICTURE, true, ""));
    EXPECT_EQ(result.remoteAddress, address);
    EXPECT_TRUE(fs::exists(result.localCopy));
}

TEST_F(FileDialogsTest, TheServiceForwardsRequests)
{
    CAppFileNamePrompt service(app);
    // One step for each service call: a save dialog first, then an open dialog with the same
    // request object.
    windows.steps = {Choose("/site/new"), Choose("/site/a.htm")};
    FileNameRequest request;
    request.title = "Save As";
    request.proposedName = "/site/UNTITLE.HTM";
    request.filterId = FILE_KIND_PAGE;
    std::string path;
    ASSERT_TRUE(service.PromptForFileName(request, path));
    // The extension is added here too, which shows that the service goes through the application's
    // own prompt logic.
    EXPECT_EQ(path, "/site/new.htm");
    request.openDialog = true;
    FileOrUrlResult chosen;
    ASSERT_TRUE(service.PromptForFileOrUrl(request, chosen));
    EXPECT_EQ(chosen.address, "/site/a.htm");
    EXPECT_EQ(windows.shown[1].style, FileDialogStyle::FileOrUrl);
}

TEST_F(FileDialogsTest, ALocalFileTypedAsAddressIsTakenAsItIs)
{
    // A path in the address field names no server: the button takes the
    // file itself instead of reporting a failed connection.
    const std::string page = (root / "site" / "docs" / "café.htm").string();
    windows.steps = {LoadAddress(page)};
    CRazoruApp::CacheEntry result;
    ASSERT_TRUE(app.PromptForFileOrUrl(result, "Open", 0, FILE_KIND_PAGE, false, ""));
    // The path itself is the result and localCopy stays empty, just as if the file had been chosen
    // in the list.
    EXPECT_EQ(result.remoteAddress, page);
    EXPECT_EQ(result.localCopy, "");
    EXPECT_TRUE(prompts.Shown().empty());
    EXPECT_TRUE(fs::is_empty(root / "run"));
}
