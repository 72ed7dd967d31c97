// The Save Embedded Files dialog over a page read from a real HTTP server
// on 127.0.0.1 and saved to a local folder: the rows it lists, renaming and
// moving rows, the overwrite question, declining, failed copies, and the
// modified-images mode of a page whose pictures were changed.
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "../model/FakePicture.h"
#include "../model/ModelFixture.h"
#include "../platform/TestFolder.h"
#include "../shell/LocalHttpServer.h"
#include "commands/SaveEmbeddedFilesDlg.h"
#include "commands/SharedDialogs.h"
#include "document/EmbeddedFiles.h"
#include "elements/ImageElements.h"
#include "html/SaveDoc.h"
#include "model/TreeNode.h"
#include "platform/FolderPrompt.h"
#include "platform/ScriptedDialogs.h"
#include "platform/ScriptedPrompts.h"
#include "site/RemoteConnection.h"

namespace fs = std::filesystem;

namespace {

// Any file opens as a picture; a save writes a small file.
class SavingPicture : public FakePicture {
public:
    using FakePicture::FakePicture;

protected:
    // The text written names the file the picture was opened from, which is how a test tells apart
    // two outputs whose file names say nothing of their source: a picture opened from a/pic.gif
    // leaves "edited " followed by that full path. The format and error arguments are ignored, and
    // the result 1 reports success.
    int DoSavePictureAs(const std::string& path, std::int16_t, PictureError*) override
    {
        std::ofstream(path, std::ios::binary) << "edited " << m_strFileName;
        return 1;
    }
};

class SavingOpener : public IPictureOpener {
public:
    std::unique_ptr<CPicture> OpenPicture(const std::string& path, int, const char*) override
    {
        return std::make_unique<SavingPicture>(path);
    }
};

// Passed to the page fetch in OpenFromServer. It drops progress text and never reports a cancel,
// so the fetch ends by its own success or failure.
class SilentStatus : public IRemoteStatus {
public:
    void SetStatusText(const std::string&) override {}
    bool PollCancelled() override { return false; }
};

// Answers the folder chooser with one folder, running then first.
class ChosenFolder : public IFolderPrompt {
public:
    // The callback is optional, and an empty std::function throws when called, which is why
    // BrowseForFolder tests it first.
    explicit ChosenFolder(std::string folder, std::function<void()> then = {})
        : m_folder(std::move(folder)), m_then(std::move(then))
    {
    }
    bool BrowseForFolder(const std::string&, const std::string&, std::string& folder) override
    {
        // The callback runs while the dialog is still waiting for its folder, so a test can change
        // the disk after the rows were listed and before OK copies them.
        if (m_then)
            m_then();
        folder = m_folder;
        return true;
    }

private:
    std::string m_folder;
    std::function<void()> m_then;
};

// The page saver runs the dialog while a test lasts.
struct DialogInstalled {
    // The hook is a static of CSaveDoc and outlives any one saver, so the destructor must clear it
    // or a later test would inherit the dialog. It is set to null, not to its earlier value, so
    // these objects are not meant to be nested.
    DialogInstalled() { CSaveDoc::s_EmbeddedFilesDialog = RunSaveEmbeddedFilesDlg; }
    ~DialogInstalled() { CSaveDoc::s_EmbeddedFilesDialog = nullptr; }
};

// The two contents differ so that a comparison shows which picture reached a file, not merely that
// some file is there.
constexpr char kLogo[] = "GIF89a logo bytes";
constexpr char kPhoto[] = "GIF89a photo bytes";

} // namespace

// Runs the whole path from server to saved page. OpenFromServer fetches and loads the page and
// pumps the posted work until both pictures have local copies; the test then queues the dialog's
// steps with dialogs.Expect, and SaveToOut saves and returns the written HTML. The steps must be
// queued before the save, because Save runs the dialog before it returns. The server and its
// folder are shared by the suite, while the app's folders, the output folder and the script are
// new for each test.
class SaveEmbeddedFilesTest : public ModelTest {
protected:
    // One server for the suite, serving page.htm and its two pictures.
    static void SetUpTestSuite()
    {
        s_site = new CTestFolder;
        const CTestFolder& site = *s_site;
        fs::create_directories(site / "pics");
        WriteTestFile(site / "logo.gif", kLogo);
        WriteTestFile(site / "pics/photo.gif", kPhoto);
        WriteTestFile(
            site / "page.htm",
            "<html><body><p><img src=\"logo.gif\"> and <img src=\"pics/photo.gif\"></p></body></html>");
        // Started last, once the page and pictures it serves are on disk.
        s_server = new CLocalHttpServer(site.Path());
    }
    static void TearDownTestSuite()
    {
        // The server goes before the folder it serves from.
        delete s_server;
        delete s_site;
    }

    // Points the app's temporary, cache and local copy folders into run, apart from out, so that
    // out holds only what a save or the test itself puts there. The checks that a file is absent
    // from out depend on this.
    SaveEmbeddedFilesTest()
    {
        app.m_strTempFolder = run.Path();
        app.m_strTempPrefix = "RUD";
        app.m_strCacheFolder = run / "cache/";
        app.m_strLocalCopyFolder = run / "LocalCpy/";
        fs::create_directories(app.m_strLocalCopyFolder);
        app.m_remoteFileCache.assign(50, CRazoruApp::CacheEntry{});
        app.SetPictureOpener(std::make_unique<SavingOpener>());
        // Work meant for the interface thread is only queued here. The lock is needed because a
        // fetch may post from a thread of its own; the functions are run later by the loop in
        // OpenFromServer, on the test's thread.
        app.m_PostToInterfaceThread = [this](std::function<void()> f) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_posted.push_back(std::move(f));
        };
    }

    std::string Url(const std::string& path) const { return s_server->Url(path); }

    // Opens page.htm from the server as the program does, and lets its
    // pictures arrive through the program's picture fetch.
    void OpenFromServer()
    {
        ASSERT_GT(s_server->GetPort(), 0) << "the test server did not start";
        CRazoruApp::CacheEntry entry;
        entry.remoteAddress = Url("page.htm");
        SilentStatus status;
        ASSERT_TRUE(app.FetchRemoteFile(entry, true, false, &status, true)) << app.m_strLastFetchError;
        // The bytes come from the local copy, but the page is loaded under its server address.
        // That is why relative sources such as logo.gif later appear as full server links when a
        // picture is not saved.
        ASSERT_TRUE(doc->LoadPage(entry.localCopy, ReadTestFile(entry.localCopy), entry.remoteAddress));
        for (CImageElement* img : Images())
            img->LoadPicture(nullptr);
        // A steady clock keeps the twenty-second limit right even if the system time is changed
        // meanwhile.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < until) {
            std::deque<std::function<void()>> posted;
            {
                // The queue is swapped out under the lock and run after it is released. A function
                // that posts again would otherwise try to take the same non-recursive mutex on the
                // same thread and hang; what it posts is picked up in the next round.
                std::lock_guard<std::mutex> lock(m_mutex);
                posted.swap(m_posted);
            }
            for (auto& f : posted)
                f();
            // A picture counts as arrived once its m_strLocalPicture is set. One empty path is
            // enough to go round again, and the images are looked up anew each time instead of
            // being kept across the posted work.
            bool arrived = true;
            for (CImageElement* img : Images())
                arrived = arrived && !img->m_strLocalPicture.empty();
            if (arrived)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        FAIL() << "the pictures did not arrive";
    }

    // Walks the tree from the root in document order, so index 0 is the page's first picture. A
    // node without an element is skipped, as dynamic_cast of a null pointer gives null. The
    // pointers belong to the page and must not be kept once doc is replaced.
    std::vector<CImageElement*> Images()
    {
        std::vector<CImageElement*> found;
        CTreeNode* root = doc->GetPageTree()->GetRoot();
        for (CTreeNode* n = root; n; n = CPageTree::NextInOrder(n, root))
            if (auto* e = dynamic_cast<CImageElement*>(n->GetElement()))
                found.push_back(e);
        return found;
    }

    // Saves the page to out/page.htm with the dialog scripted; the page's
    // text as written.
    std::string SaveToOut()
    {
        // The hook and the dialog runner are in place only for this call. The checks are EXPECT
        // and not ASSERT because a function that returns a value cannot use the fatal form; the
        // file is read back even when one of them fails.
        DialogInstalled installed;
        CDialogRunnerScope scope(dialogs);
        CSaveDoc saver(doc.get());
        EXPECT_EQ(saver.Save(nullptr, out / "page.htm", false), 1);
        EXPECT_EQ(dialogs.Check(), "");
        return ReadTestFile(out / "page.htm");
    }

    // Gives the controls as they stood before the scripted steps. The at call throws if fewer
    // dialogs were shown, so tests check the count first where it matters.
    const DialogControls& Shown(size_t i = 0) const { return dialogs.ShownDialogs().at(i).initial; }

    static inline CTestFolder* s_site = nullptr;
    static inline CLocalHttpServer* s_server = nullptr;
    // run holds the program's working files and local test pages, out receives the saved page and
    // its pictures.
    CTestFolder run;
    CTestFolder out;
    CScriptedDialogs dialogs;
    std::mutex m_mutex;
    std::deque<std::function<void()>> m_posted;
};

TEST_F(SaveEmbeddedFilesTest, ListsThePicturesAndOkCopiesThemAndLinksThemRelative)
{
    OpenFromServer();
    // A single step that changes no control and presses OK, so the result shows what the dialog
    // does by default.
    dialogs.Expect(CSaveEmbeddedFilesDlg::IDD, {{{}, IDOK}});
    const std::string written = SaveToOut();

    ASSERT_EQ(dialogs.ShownDialogs().size(), 1u);
    // A row is the file name, a tab and the target folder. photo.gif sits in pics on the site, yet
    // only its name is kept, so both pictures go straight into the folder of the page.
    EXPECT_EQ(Shown().items.at(IDC_EMBEDDED_LIST),
              (std::vector<std::string>{"logo.gif\t" + out.Path(), "photo.gif\t" + out.Path()}))
        << "named as on the site, going beside the page";
    EXPECT_EQ(Shown().text.at(IDC_EMBEDDED_LIST), "0,1") << "every row chosen";
    EXPECT_TRUE(Shown().disabled.count(IDC_EMBEDDED_RENAME)) << "no renaming with two rows chosen";
    EXPECT_FALSE(Shown().disabled.count(IDC_EMBEDDED_CHANGE_FOLDER));
    EXPECT_EQ(ReadTestFile(out / "logo.gif"), kLogo);
    EXPECT_EQ(ReadTestFile(out / "photo.gif"), kPhoto);
    EXPECT_NE(written.find("src=\"logo.gif\""), std::string::npos) << written;
    EXPECT_NE(written.find("src=\"photo.gif\""), std::string::npos) << written;
}

TEST_F(SaveEmbeddedFilesTest, TheTitleNamesTheModeAndThePagesNewPath)
{
    // The dialog is built and initialised by hand, without a server, a script or a save. Its title
    // and label depend only on the mode and the path given to SetSaveContext.
    for (const bool modified : {false, true}) {
        CEmbeddedFiles files;
        files.SetSaveContext(doc.get(), out / "page.htm", {});
        files.SetModifiedImagesMode(modified);
        CSaveEmbeddedFilesDlg dialog(files);
        dialog.OnInitDialog();
        EXPECT_EQ(dialog.GetTitle(),
                  (modified ? "Save modified images " : "Save Embedded Files ") + out / "page.htm");
        EXPECT_EQ(dialog.m_controls.text.at(IDC_EMBEDDED_LABEL),
                  modified ? "Modified images:" : "Embedded files:");
    }
}

TEST_F(SaveEmbeddedFilesTest, ARowRenamedInPlaceGivesThatFileAndSrc)
{
    OpenFromServer();
    using Step = CScriptedDialogs::Step;
    // Renaming takes three steps: choose one row, press Rename, then leave the edit box with the
    // new text. The single choice comes first because the dialog opens with both rows chosen,
    // which disables Rename. Row 0 becomes logo2.gif; row 1 goes through the same steps with an
    // empty text and stays photo.gif.
    dialogs.Expect(CSaveEmbeddedFilesDlg::IDD,
                   {Step({{IDC_EMBEDDED_LIST, "0"}}, IDC_EMBEDDED_LIST), Step({}, IDC_EMBEDDED_RENAME),
                    Step({{IDC_EMBEDDED_NAME_EDIT, "logo2.gif"}}, IDC_EMBEDDED_NAME_EDIT),
                    // An edit given up or emptied keeps the name.
                    Step({{IDC_EMBEDDED_LIST, "1"}}, IDC_EMBEDDED_LIST), Step({}, IDC_EMBEDDED_RENAME),
                    Step({{IDC_EMBEDDED_NAME_EDIT, ""}}, IDC_EMBEDDED_NAME_EDIT), Step({}, IDOK)});
    const std::string written = SaveToOut();

    EXPECT_EQ(ReadTestFile(out / "logo2.gif"), kLogo);
    // Renaming changes the target of the one copy; no second copy is left under the old name.
    EXPECT_FALSE(fs::exists(out / "logo.gif"));
    EXPECT_EQ(ReadTestFile(out / "photo.gif"), kPhoto);
    EXPECT_NE(written.find("src=\"logo2.gif\""), std::string::npos) << written;
    EXPECT_NE(written.find("src=\"photo.gif\""), std::string::npos) << written;
}

TEST_F(SaveEmbeddedFilesTest, ChangeFolderMovesEveryChosenRow)
{
    OpenFromServer();
    CTestFolder pictures;
    ChosenFolder chooser(pictures.Path());
    CFolderPromptScope folderScope(chooser);
    // No row is chosen first, so the folder button acts on the opening choice, which is both rows.
    dialogs.Expect(CSaveEmbeddedFilesDlg::IDD, {{{}, IDC_EMBEDDED_CHANGE_FOLDER}, {{}, IDOK}});
    const std::string written = SaveToOut();

    EXPECT_EQ(ReadTestFile(pictures / "logo.gif"), kLogo);
    EXPECT_EQ(ReadTestFile(pictures / "photo.gif"), kPhoto);
    EXPECT_FALSE(fs::exists(out / "logo.gif"));
    EXPECT_EQ(CSaveEmbeddedFilesDlg::s_strChosenFolder, pictures.Path()) << "remembered for the run";
    // The two test folders lie side by side, so the link climbs one level and enters the other:
    // with folders t1 for the page and t2 for the pictures it reads ../t2/logo.gif.
    const std::string relative = "../" + fs::path(pictures.Path()).filename().string() + "/logo.gif";
    EXPECT_NE(written.find("src=\"" + relative + "\""), std::string::npos) << written;
}

TEST_F(SaveEmbeddedFilesTest, ANamePresentInTheTargetAsksFirst)
{
    // out holds a logo.gif (and a photo.gif where said); one question is
    // expected, a second one fails the script.
    const std::string logo = Url("logo.gif");
    // Each row gives the steps of the dialog, the answer to the one question, and what both files
    // and the first SRC must be afterwards. The last two members have defaults, so a row without a
    // photo.gif in the way leaves them out and expects the server's picture to be copied.
    const struct {
        std::vector<CScriptedDialogs::Step> steps; // of Save Embedded Files
        int answer;                                // to the overwrite question
        const char* logoAfter;
        std::string src; // the saved page's first SRC
        const char* why;
        bool photoThere = false;
        const char* photoAfter = kPhoto;
    } rows[] = {
        {{{{}, IDOK}}, COverwriteFileDlg::IDC_NO, "mine", logo,
         "No keeps the file there, and the page its own picture"},
        {{{{}, IDOK}}, COverwriteFileDlg::IDC_YES, kLogo, "logo.gif", "Yes overwrites it"},
        {{{{}, IDOK}},
         COverwriteFileDlg::IDC_YES_ALL,
         kLogo,
         "logo.gif",
         "Yes to all overwrites the later file without a question",
         true,
         kPhoto},
        {{{{}, IDOK}, {{}, IDCANCEL}},
         COverwriteFileDlg::IDC_CANCEL_ALL,
         "mine",
         logo,
         "Cancel keeps the dialog open; declining then keeps the links",
         true,
         "my photo"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.why);
        // Every row starts from a new document and an emptied out folder, so files copied for one
        // answer cannot raise a question or satisfy a check in the next.
        doc = std::make_unique<CRazoruDoc>();
        OpenFromServer();
        fs::remove_all(out.Path());
        fs::create_directories(out.Path());
        WriteTestFile(out / "logo.gif", "mine");
        if (row.photoThere)
            WriteTestFile(out / "photo.gif", "my photo");
        dialogs.Expect(CSaveEmbeddedFilesDlg::IDD, row.steps);
        dialogs.Expect(COverwriteFileDlg::IDD, {{{}, row.answer}});
        const std::string written = SaveToOut();
        EXPECT_EQ(ReadTestFile(out / "logo.gif"), row.logoAfter);
        // This tells the answers apart. After No, photo.gif is still copied because only logo.gif
        // was refused; after Yes to all, the second existing file is replaced without asking;
        // after Cancel all, "my photo" stays because the copying stopped.
        EXPECT_EQ(ReadTestFile(out / "photo.gif"), row.photoAfter);
        EXPECT_NE(written.find("src=\"" + row.src + "\""), std::string::npos) << written;
    }
}

TEST_F(SaveEmbeddedFilesTest, DoNotSaveWritesThePageWithItsLinksAsTheyWere)
{
    OpenFromServer();
    // Declining the dialog does not cancel the save: SaveToOut still expects a result of 1 and a
    // written page. The pictures then keep their full server addresses, as a relative link would
    // point at files that were never copied.
    dialogs.Expect(CSaveEmbeddedFilesDlg::IDD, {{{}, IDCANCEL}});
    const std::string written = SaveToOut();
    EXPECT_NE(written.find("src=\"" + Url("logo.gif") + "\""), std::string::npos) << written;
    EXPECT_NE(written.find("src=\"" + Url("pics/photo.gif") + "\""), std::string::npos) << written;
    EXPECT_FALSE(fs::exists(out / "logo.gif"));
    EXPECT_FALSE(fs::exists(out / "photo.gif"));
}

TEST_F(SaveEmbeddedFilesTest, ACopyThatFailsIsReportedAndThePageIsStillSaved)
{
    OpenFromServer();
    // The first picture's local copy goes while the dialog is open; the
    // second row goes to a folder that does not exist.
    const std::string gone = Images().at(0)->m_strLocalPicture.str();
    // The chooser answers with a folder that is never created and deletes the first picture's
    // local copy on the way. Both copies therefore fail for different reasons, one for its source
    // and one for its target.
    ChosenFolder chooser(out / "missing", [&gone] { fs::remove(gone); });
    CFolderPromptScope folderScope(chooser);
    CScriptedPrompts prompts;
    CPromptServiceScope promptScope(prompts);
    prompts.Expect("could not be copied", IDOK);
    using Step = CScriptedDialogs::Step;
    // Only row 1 is chosen before the folder changes, so row 0 keeps out as its target. The
    // message must then name out/logo.gif and out/missing/photo.gif.
    dialogs.Expect(CSaveEmbeddedFilesDlg::IDD, {Step({{IDC_EMBEDDED_LIST, "1"}}, IDC_EMBEDDED_LIST),
                                                Step({}, IDC_EMBEDDED_CHANGE_FOLDER), Step({}, IDOK)});
    const std::string written = SaveToOut();

    EXPECT_EQ(prompts.Check(), "");
    // Both failures are gathered in one message instead of one for each file.
    ASSERT_EQ(prompts.Shown().size(), 1u);
    EXPECT_NE(prompts.Shown()[0].text.find(out / "logo.gif"), std::string::npos) << prompts.Shown()[0].text;
    EXPECT_NE(prompts.Shown()[0].text.find(out / "missing/photo.gif"), std::string::npos)
        << prompts.Shown()[0].text;
    EXPECT_NE(written.find("src=\"" + Url("logo.gif") + "\""), std::string::npos)
        << "a file not copied keeps its link: " << written;
    EXPECT_NE(written.find("src=\"" + Url("pics/photo.gif") + "\""), std::string::npos) << written;
}

// Covers the other mode of the dialog, in which the page is local and its pictures are listed
// because they were edited. Two sources with the same name would overwrite each other in the one
// target folder, so the second has to get a name of its own.
TEST_F(SaveEmbeddedFilesTest, TwoChangedPicturesNamedAlikeGetNamesOfTheirOwn)
{
    // A local page whose two pictures, both pic.gif, were changed.
    fs::create_directories(run / "a");
    fs::create_directories(run / "b");
    WriteTestFile(run / "a/pic.gif", "a");
    WriteTestFile(run / "b/pic.gif", "b");
    WriteTestFile(run / "local.htm",
                  "<html><body><p><img src=\"a/pic.gif\"><img src=\"b/pic.gif\"></p></body></html>");
    ASSERT_TRUE(doc->OnOpenDocument(run / "local.htm"));
    const std::vector<std::string> files = {run / "a/pic.gif", run / "b/pic.gif"};
    for (size_t i = 0; i < files.size(); ++i) {
        CImageElement* img = Images().at(i);
        img->m_strLocalPicture = files[i];
        img->m_nPictureEdited = 1;
        // Opens each edited picture through the app, and so through SavingOpener, before the save;
        // the output files checked below carry the text that SavingPicture writes.
        ASSERT_NE(app.OpenPictureFile(img->m_strLocalPicture.c_str(), -1, nullptr), nullptr);
    }
    std::string title;
    DialogInstalled installed;
    // Replaces the dialog DialogInstalled has just set, in order to read the title before the
    // dialog runs. The destructor of installed still clears the hook, and title is declared before
    // it, so the reference stays valid as long as the hook can be called.
    CSaveDoc::s_EmbeddedFilesDialog = [&title](CEmbeddedFiles& files) {
        CSaveEmbeddedFilesDlg dialog(files);
        title = dialog.GetTitle();
        return dialog.DoModal();
    };
    CDialogRunnerScope scope(dialogs);
    dialogs.Expect(CSaveEmbeddedFilesDlg::IDD, {{{}, IDOK}});
    CSaveDoc saver(doc.get());
    ASSERT_EQ(saver.Save(nullptr, out / "page.htm", false), 1);
    EXPECT_EQ(dialogs.Check(), "");

    EXPECT_EQ(title, "Save modified images " + out / "page.htm");
    EXPECT_EQ(Shown().text.at(IDC_EMBEDDED_LABEL), "Modified images:");
    // The first picture keeps pic.gif and the second becomes pic0.gif, with the number placed
    // before the extension.
    EXPECT_EQ(Shown().items.at(IDC_EMBEDDED_LIST),
              (std::vector<std::string>{"pic.gif\t" + out.Path(), "pic0.gif\t" + out.Path()}));
    // The contents prove that the names were not swapped: pic.gif comes from folder a and pic0.gif
    // from folder b. The slash binds before the plus, so the path is joined first and the prefix
    // is added to it.
    EXPECT_EQ(ReadTestFile(out / "pic.gif"), "edited " + run / "a/pic.gif");
    EXPECT_EQ(ReadTestFile(out / "pic0.gif"), "edited " + run / "b/pic.gif");
    const std::string written = ReadTestFile(out / "page.htm");
    EXPECT_NE(written.find("src=\"pic.gif\""), std::string::npos) << written;
    EXPECT_NE(written.find("src=\"pic0.gif\""), std::string::npos) << written;
    EXPECT_EQ(Images().at(0)->m_nPictureEdited, 0) << "saved: no longer changed";
}
