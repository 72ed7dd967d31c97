// Saving pages through the document: Save, Save As, backups, failed
// writes, autosave copies with their run-log lines, preview copies and
// mail attachments.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "../platform/LabelledPrompts.h"
#include "../platform/PromptScript.h"
#include "../platform/TestFolder.h"
#include "DocTestSupport.h"
#include "../model/TreeFixture.h"
#include "document/PageFileStamps.h"
#include "elements/FrameElements.h"
#include "html/SaveDoc.h"
#include "platform/FileNamePrompt.h"
#include "platform/Folders.h"
#include "util/FileSave.h"

namespace fs = std::filesystem;

namespace {

} // namespace

// A page built in code, the user's folders in a scratch folder and a
// started run log.
class DocSaveTest : public TreeTest {
protected:
    void SetUp() override
    {
        SetEnv("XDG_CACHE_HOME", home / "cache", savedCache);
        SetEnv("XDG_STATE_HOME", home / "state", savedState);
        folders = std::make_unique<CFolders>();
        app.UpdateRunLog(true, *folders);
        ASSERT_FALSE(app.m_strTempFolder.empty());
        Body("P(ab)");
    }
    void TearDown() override
    {
        app.UpdateRunLog(false, *folders);
        folders.reset();
        RestoreEnv("XDG_CACHE_HOME", savedCache);
        RestoreEnv("XDG_STATE_HOME", savedState);
    }

    // The page as if read from path (which is written with old content).
    void OpenedFrom(const std::string& path, const std::string& old = "old page")
    {
        WriteTestFile(path, old);
        doc->SetLocalPath(path);
        doc->SetPathName(path);
        doc->m_bHasFile = true;
        doc->m_strBaseLocation = CRazoruDoc::BaseLocationOf(path);
    }

    std::string LogText() const { return ReadTestFile(app.m_strLogPath); }

    CTestFolder home;
    CTestFolder site;
    std::unique_ptr<CFolders> folders;
    std::string savedCache, savedState;
};

TEST_F(DocSaveTest, SaveWritesThePageAndKeepsABackupOfTheOldFile)
{
    const std::string page = site / "page.htm";
    OpenedFrom(page);
    doc->SetModified(true);
    ASSERT_TRUE(doc->OnFileSave());
    const std::string written = ReadTestFile(page);
    EXPECT_NE(written.find("ab"), std::string::npos) << written;
    EXPECT_NE(written.find("<p>"), std::string::npos) << written;
    EXPECT_EQ(ReadTestFile(page + ".BAK"), "old page");
    EXPECT_EQ(app.m_backupFiles, std::vector<std::string>{page + ".BAK"});
    EXPECT_FALSE(doc->IsModified());

    // With the option off no copy is made.
    app.m_bKeepBakFiles = false;
    fs::remove(page + ".BAK");
    ASSERT_TRUE(doc->OnFileSave());
    EXPECT_FALSE(fs::exists(page + ".BAK"));

    // At exit the run's copies go when "AutoDeleteBak" is on.
    WriteTestFile(page + ".BAK", "x");
    app.DeleteRunBackups();
    EXPECT_FALSE(fs::exists(page + ".BAK"));
}

TEST_F(DocSaveTest, BackupNamesComeFromTheFileNameAlone)
{
    const struct {
        const char* path;
        const char* backup;
        const char* why;
    } rows[] = {
        {"/s/page.htm", "/s/page.htm.BAK", "the usual page"},
        {"/s/page.html", "/s/page.html.BAK", "does not share page.htm's copy"},
        {"/s/v1.2/index", "", "a dot in a folder name is no extension"},
        {"/s/README", "", "no extension: no copy"},
        {"/s/.hidden", "", "a leading dot starts no extension"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(CRazoruDoc::BackupNameOf(row.path), row.backup) << row.why;
}

TEST_F(DocSaveTest, SavingWritesThePagesEncoding)
{
    CElement* p = Nth(Tree().GetRoot(), 2)->GetElement();
    Add(p, TAG_TEXT)->SetText("caf\xc3\xa9 \xe6\x97\xa5");
    doc->m_pageEncoding = TextEncoding::Windows1252;
    const std::string path = site / "latin.htm";
    CSaveDoc saver(doc.get());
    ASSERT_EQ(saver.Save(nullptr, path, false), 1);
    const std::string written = ReadTestFile(path);
    // A character Windows-1252 lacks becomes a character reference.
    EXPECT_NE(written.find("&#26085;"), std::string::npos) << written;
    EXPECT_EQ(written.find("\xe6\x97\xa5"), std::string::npos) << written;
}

TEST_F(DocSaveTest, AnEmptyTargetIsRefused)
{
    CSaveDoc saver(doc.get());
    EXPECT_EQ(saver.Save(nullptr, "", false), 0);
    EXPECT_TRUE(saver.GetLastError());
}

TEST_F(DocSaveTest, SaveAsMovesThePageToTheChosenFile)
{
    OpenedFrom(site / "page.htm");
    fs::create_directory(site / "other");
    const std::string target = site / "other/copy.htm";
    CFixedFileName dialog(target);
    doc->SetModified(true);
    ASSERT_TRUE(doc->OnFileSaveAs());
    ASSERT_EQ(dialog.asked.size(), 1u);
    EXPECT_EQ(dialog.asked[0].proposedName, site / "page.htm");
    EXPECT_EQ(dialog.asked[0].initialFolder, site.Path());
    EXPECT_NE(ReadTestFile(target).find("ab"), std::string::npos);
    EXPECT_EQ(ReadTestFile(site / "page.htm"), "old page") << "the old file stays";
    std::string local;
    doc->GetPagePath(local, true);
    EXPECT_EQ(local, target);
    EXPECT_EQ(doc->GetPathName(), target);
    EXPECT_EQ(doc->GetTitle(), "copy.htm");
    EXPECT_EQ(doc->m_strBaseLocation, site / "other/");
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(app.m_szHtmlPath, site / "other");
}

TEST_F(DocSaveTest, SaveOnAPageWithoutAFileAsksForAName)
{
    doc->SetTitle("Report");
    const std::string target = site / "Report.htm";
    CFixedFileName dialog(target);
    ASSERT_TRUE(doc->OnFileSave());
    ASSERT_EQ(dialog.asked.size(), 1u);
    EXPECT_EQ(dialog.asked[0].proposedName, "Report.htm") << "an extension is added";
    EXPECT_TRUE(fs::exists(target));
    EXPECT_TRUE(doc->CanSaveInPlace());
}

// A file of the program's data folder (a frames template, a theme's
// sample page) is never written by Save: it asks for a name, in the user's
// folder, and leaves the program's file and folder as they were.
TEST_F(DocSaveTest, SaveNeverWritesAFileOfTheProgramsDataFolder)
{
    fs::create_directories(site / "data/Theme");
    app.m_strProgramFolder = site / "data/";
    const std::string sample = site / "data/Theme/theme.ornhtm";
    OpenedFrom(sample, "<html><body><p>Sample</p></body></html>");
    doc->SetModified(true);
    const std::string target = site / "mine.htm";
    CFixedFileName dialog(target);
    ASSERT_TRUE(doc->OnFileSave());
    ASSERT_EQ(dialog.asked.size(), 1u) << "Save asks for a name";
    EXPECT_EQ(dialog.asked[0].proposedName, "theme.ornhtm");
    EXPECT_EQ(ReadTestFile(sample), "<html><body><p>Sample</p></body></html>");
    EXPECT_EQ(std::distance(fs::directory_iterator(site / "data/Theme"), fs::directory_iterator()), 1)
        << "nothing beside the sample";
    EXPECT_NE(ReadTestFile(target).find("ab"), std::string::npos);
    EXPECT_TRUE(doc->CanSaveInPlace()) << "the user's own file from now on";

    // A page made from the sample is a new page: no file of its own.
    OpenedFrom(sample, "<html><body><p>Sample</p></body></html>");
    app.m_strProgramFolder.clear();
    doc->BecomeNewPage("Untitled");
    EXPECT_FALSE(doc->CanSaveInPlace());
    EXPECT_EQ(doc->GetPathName(), "Untitled");
    EXPECT_EQ(doc->m_strBaseLocation, site / "data/Theme/") << "its links still resolve where they are";
}

// Runs body in a child process that acts as an ordinary user (root
// ignores folder permissions) and returns its exit value.
static int RunAsOrdinaryUser(const std::function<int()>& body)
{
    const pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(100);
        _exit(body());
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

TEST_F(DocSaveTest, AFailedWriteKeepsTheOldFileAndTheModifiedPage)
{
    const std::string page = site / "page.htm";
    OpenedFrom(page, "old bytes\r\n\xe9");
    chmod(page.c_str(), 0644);
    chmod(site.Path().c_str(), 0555); // no new files in the folder
    doc->SetModified(true);
    // Each failed step sets its own bit; 0 means all went as they should.
    const int result = RunAsOrdinaryUser([&] {
        int bits = 0;
        CScriptedPrompts prompts;
        CPromptServiceScope scope(prompts);
        prompts.Expect("File is not saved - write protected", IDOK);
        if (doc->OnFileSave())
            bits |= 1;
        if (!doc->IsModified())
            bits |= 2;
        // Save As into the same folder fails too and keeps the old name.
        prompts.Expect("File is not saved - write protected", IDOK);
        CFixedFileName dialog(site / "new.htm");
        if (doc->OnFileSaveAs())
            bits |= 4;
        std::string local;
        doc->GetPagePath(local, true);
        if (local != page || doc->GetPathName() != page || doc->GetTitle() != "page.htm")
            bits |= 8;
        if (!prompts.Check().empty())
            bits |= 16;
        return bits;
    });
    chmod(site.Path().c_str(), 0700);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadTestFile(page), "old bytes\r\n\xe9");
    EXPECT_FALSE(fs::exists(site / "new.htm"));
    EXPECT_EQ(std::distance(fs::directory_iterator(site.Path()), fs::directory_iterator()), 1)
        << "no temporary file is left";
}

TEST_F(DocSaveTest, AFolderInThePlaceOfTheFileIsSaidToBeOne)
{
    fs::create_directory(site / "busy.htm"); // a folder where the page should go
    CFixedFileName dialog(site / "busy.htm");
    CPromptScript prompts;
    prompts.Expect("File is not saved - it is a folder", IDOK);
    doc->SetModified(true);
    EXPECT_FALSE(doc->OnFileSaveAs());
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(doc->GetPathName().empty());
}

// A save that fails keeps the page's autosaved copy and its log line, so a
// crash after it still finds the text; the old file stays whole, no ".BAK"
// or temporary file appears, and the message says what happened. The cases
// run as root in CI: a 444 file is refused by the saver's own check.
TEST_F(DocSaveTest, AFailedSaveKeepsTheAutosavedCopyAndSaysWhatHappened)
{
    const struct {
        std::function<void(const std::string& folder, const std::string& page)> arrange;
        bool fullDisk;
        const char* message;
        bool oldFileStays;
    } cases[] = {
        {[](const std::string&, const std::string& page) { chmod(page.c_str(), 0444); }, false,
         "File is not saved - write protected", true},
        {[](const std::string&, const std::string&) {}, true, "File is not saved - no space left on the disk", true},
        {[](const std::string& folder, const std::string&) { fs::remove_all(folder); }, false,
         "File is not saved - the folder does not exist", false},
        {[](const std::string&, const std::string& page) {
             fs::remove(page);
             fs::create_directory(page);
         },
         false, "File is not saved - it is a folder", false},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string folder = site / ("case" + std::to_string(++n));
        const std::string page = folder + "/page.htm";
        fs::create_directory(folder);
        OpenedFrom(page);
        doc->SetModified(true);
        doc->AutoSave();
        const std::string copy = app.GetAutoSaveName(page);
        ASSERT_TRUE(fs::exists(copy)) << c.message;
        c.arrange(folder, page);
        CPromptScript prompts;
        prompts.Expect(c.message, IDOK);
        if (c.fullDisk)
            SaveWriteFunction() = [](int, const void*, size_t) -> ssize_t {
                errno = ENOSPC;
                return -1;
            };
        EXPECT_FALSE(doc->OnFileSave()) << c.message;
        SaveWriteFunction() = nullptr;
        EXPECT_TRUE(doc->IsModified()) << c.message;
        EXPECT_TRUE(fs::exists(copy)) << c.message;
        EXPECT_NE(LogText().find(page + "=" + copy), std::string::npos) << c.message << "\n" << LogText();
        if (c.oldFileStays) {
            EXPECT_EQ(ReadTestFile(page), "old page") << c.message;
            EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1)
                << c.message << ": no .BAK and no temporary file";
        }
        std::error_code ec;
        fs::permissions(page, fs::perms::owner_write, fs::perm_options::add, ec);
    }
}

TEST_F(DocSaveTest, AutosaveWritesTheCopyAndSaveRemovesIt)
{
    const std::string page = site / "page.htm";
    OpenedFrom(page);
    doc->AutoSave();
    const std::string copy = app.GetAutoSaveName(page);
    EXPECT_FALSE(fs::exists(copy)) << "nothing to save before a change";

    doc->SetModified(true);
    doc->AutoSave();
    ASSERT_TRUE(fs::exists(copy));
    EXPECT_EQ(copy.rfind(app.m_strTempFolder + "/", 0), 0u) << "the copy is in the run's folder";
    EXPECT_NE(ReadTestFile(copy).find("ab"), std::string::npos);
    EXPECT_NE(LogText().find(page + "=" + copy), std::string::npos) << LogText();
    EXPECT_TRUE(doc->IsModified()) << "a copy leaves the page modified";
    EXPECT_EQ(ReadTestFile(page), "old page");

    ASSERT_TRUE(doc->OnFileSave());
    EXPECT_FALSE(fs::exists(copy));
    EXPECT_EQ(LogText().find(page), std::string::npos) << LogText();
    doc->AutoSave();
    EXPECT_FALSE(fs::exists(copy)) << "disarmed until the next change";
}

TEST_F(DocSaveTest, UntitledPagesHaveCopiesOfTheirOwn)
{
    auto other = std::make_unique<CRazoruDoc>();
    other->CreatePageTree(CreateElementOfTag(other.get(), TAG_HTML));
    doc->SetModified(true);
    other->SetModified(true);
    doc->AutoSave();
    other->AutoSave();
    const std::string first = app.GetAutoSaveName(doc->AutoSavePageName());
    const std::string second = app.GetAutoSaveName(other->AutoSavePageName());
    EXPECT_NE(first, second);
    EXPECT_TRUE(fs::exists(first));
    EXPECT_TRUE(fs::exists(second));
    doc->DiscardAutoSave();
    EXPECT_FALSE(fs::exists(first));
    EXPECT_TRUE(fs::exists(second));
    EXPECT_NE(LogText().find(other->AutoSavePageName()), std::string::npos);
    EXPECT_EQ(LogText().find(doc->AutoSavePageName()), std::string::npos);
}

TEST_F(DocSaveTest, PreviewCopiesAreNumberedInTheRunsFolder)
{
    doc->SetModified(true);
    const std::string first = doc->SavePreviewCopy();
    EXPECT_EQ(first, app.m_strTempFolder + "/Vivadov1.htm");
    EXPECT_NE(ReadTestFile(first).find("ab"), std::string::npos);
    EXPECT_EQ(doc->SavePreviewCopy(), app.m_strTempFolder + "/Vivadov2.htm") << "Vivadov1.htm exists";
    fs::remove(first);
    EXPECT_EQ(doc->SavePreviewCopy(), first) << "the first free number";
    EXPECT_TRUE(doc->IsModified());

    // An unmodified page with a file shows that file.
    OpenedFrom(site / "page.htm");
    doc->SetModified(false);
    EXPECT_EQ(doc->SavePreviewCopy(), site / "page.htm");
}

TEST_F(DocSaveTest, BaseLocations)
{
    const struct {
        const char* location;
        const char* base;
        const char* why;
    } rows[] = {
        {"/site/index.htm", "/site/", "a page's folder"},
        {"/site/", "/site/", "one separator kept"},
        {"http://host/dir/page.htm", "http://host/dir/", "a web page's folder"},
        {"http://host", "http://host/", "an address without a path"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(CRazoruDoc::BaseLocationOf(row.location), row.base) << row.why;
    EXPECT_EQ(CRazoruDoc::StripFileScheme("  file:///home/a.htm"), "/home/a.htm");
    EXPECT_EQ(CRazoruDoc::StripFileScheme("file://localhost/a b.htm"), "/a b.htm");
}

TEST_F(DocSaveTest, SendMailAttachesThePageAndItsFramePagesOnce)
{
    // A stub xdg-email that records its arguments, one per line.
    const std::string bin = home / "bin";
    fs::create_directory(bin);
    const std::string record = home / "args.txt";
    WriteTestFile(bin + "/xdg-email", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
                                              record + "'\n");
    chmod((bin + "/xdg-email").c_str(), 0755);
    std::string savedPath;
    SetEnv("PATH", bin + ":" + (std::getenv("PATH") ? std::getenv("PATH") : ""), savedPath);
    app.SetProgramLauncher(std::make_unique<CWaitingLauncher>());

    // A frameset page whose frames show two files (one of them twice).
    doc = std::make_unique<CRazoruDoc>();
    CElement* html = Root(TAG_HTML);
    Build(html, "FRAMESET(FRAME FRAME FRAME)");
    CTreeNode* frameNode = Nth(Tree().GetRoot(), 2);
    const std::string left = site / "left; part.htm";
    const std::string right = site / "right page.htm";
    WriteTestFile(left, "l");
    WriteTestFile(right, "r");
    for (const std::string& src : {std::string("\"left; part.htm\""), right, left}) {
        ASSERT_NE(frameNode, nullptr);
        auto* frame = dynamic_cast<CFrameElement*>(frameNode->GetElement());
        ASSERT_NE(frame, nullptr);
        frame->m_strSrc = src;
        frameNode = frameNode->GetNextSibling();
    }
    doc->m_bFrameset = true;
    const std::string page = site / "frames; all.htm";
    OpenedFrom(page);

    ASSERT_TRUE(doc->OnFileSendMail());
    EXPECT_EQ(ReadTestFile(record),
              "--attach\n" + page + "\n--attach\n" + left + "\n--attach\n" + right + "\n");

    // A modified page goes as a copy and stays modified.
    doc->SetModified(true);
    ASSERT_TRUE(doc->OnFileSendMail());
    const std::string args = ReadTestFile(record);
    const std::string copyPrefix = "--attach\n" + app.m_strTempFolder + "/";
    EXPECT_EQ(args.rfind(copyPrefix, 0), 0u) << args;
    EXPECT_NE(args.find("/frames; all.htm\n"), std::string::npos) << args;
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(ReadTestFile(page), "old page");
    RestoreEnv("PATH", savedPath);
}

TEST_F(DocSaveTest, AModifiedPageNeverSavedIsFoundByTheNextStartAndOpensAsItWas)
{
    const std::string page = site / "page.htm";
    WriteTestFile(page, "<html><body><p>saved text</p></body></html>");
    ASSERT_TRUE(doc->OnOpenDocument(page));
    CElement* body = doc->GetBodyElement();
    ASSERT_NE(body, nullptr);
    Add(body, TAG_TEXT)->SetText("unsaved words");
    doc->SetModified(true);
    doc->AutoSave();

    // The program ends without closing its log; the next run starts.
    std::vector<AutoSaveEntry> found;
    std::unique_ptr<CRazoruDoc> reopened;
    app.m_ReopenAutoSavedHook = [&](const AutoSaveEntry& entry) {
        found.push_back(entry);
        reopened = std::make_unique<CRazoruDoc>();
        const std::string bytes = ReadTestFile(entry.copy);
        if (!reopened->LoadPage(entry.page, bytes))
            return false;
        reopened->SetModified(true);
        return true;
    };
    CFolders next;
    CPromptScript prompts;
    prompts.Expect("didn't close properly last time", IDYES);
    app.UpdateRunLog(true, next);
    ASSERT_EQ(found.size(), 1u) << LogText();
    EXPECT_EQ(found[0].page, page);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetPathName(), page) << "the copy stands under the page's own path";
    EXPECT_TRUE(reopened->IsModified());
    CSaveDoc saver(reopened.get());
    std::string text;
    PageWriteSpec spec;
    spec.targetPath = page;
    ASSERT_TRUE(saver.GeneratePage(spec, text));
    EXPECT_NE(text.find("unsaved words"), std::string::npos) << text;
    EXPECT_EQ(ReadTestFile(page), "<html><body><p>saved text</p></body></html>") << "the page file is untouched";
    app.UpdateRunLog(false, next);
    app.m_ReopenAutoSavedHook = nullptr;
}

namespace {

// Another program writes the file: new bytes, and a modification time
// that differs from the one the page saw even on a coarse clock.
void WriteAsAnotherProgram(const std::string& path, const std::string& bytes, int secondsLater = 5)
{
    WriteTestFile(path, bytes);
    const auto when = fs::last_write_time(path) + std::chrono::seconds(secondsLater);
    fs::last_write_time(path, when);
}

} // namespace

// Two editors on one file: a save never replaces what another program
// wrote since the page was read or last saved without asking first
// (Cancel, the default, saves nothing; Save As writes elsewhere; Save
// Anyway replaces it). The page's own saves and autosave copies ask
// nothing.
TEST_F(DocSaveTest, AFileChangedOnDiskSinceItWasOpenedIsNotReplacedUnasked)
{
    const std::string page = site / "page.htm";
    const std::string theirs = "<html><body><p>their words</p></body></html>";
    const struct {
        int answer;
        bool saved;
        const char* fileAfter; // "theirs" or "mine"
        const char* why;
    } cases[] = {
        {IDCANCEL, false, "theirs", "Cancel keeps the other program's file"},
        {IDNO, true, "theirs", "Save As writes another file"},
        {IDYES, true, "mine", "Save Anyway replaces it"},
    };
    for (const auto& c : cases) {
        fs::remove(site / "copy.htm");
        WriteTestFile(page, "<html><body><p>my words</p></body></html>");
        ASSERT_TRUE(doc->OnOpenDocument(page)) << c.why;
        Add(doc->GetBodyElement(), TAG_TEXT)->SetText("typed here");
        doc->SetModified(true);
        {
            CPromptScript prompts; // no question: nobody else wrote the file
            ASSERT_TRUE(doc->OnFileSave()) << c.why;
        }
        doc->SetModified(true);
        WriteAsAnotherProgram(page, theirs);
        {
            CPromptScript prompts; // the autosave copy is written unasked
            doc->AutoSave();
        }
        CFixedFileName dialog(site / "copy.htm");
        {
            CLabelledPrompts prompts(c.answer);
            EXPECT_EQ(doc->OnFileSave(), c.saved) << c.why;
            ASSERT_EQ(prompts.shown.size(), 1u) << c.why;
            const CLabelledPrompts::Question& q = prompts.shown[0];
            EXPECT_EQ(q.text, page + " has changed on disk since it was opened.") << c.why;
            EXPECT_EQ(q.buttons, PromptButtons::YesNoCancel) << c.why;
            EXPECT_EQ(q.yes, "&Save Anyway") << c.why;
            EXPECT_EQ(q.no, "Save &As\u2026") << c.why;
            EXPECT_EQ(q.cancel, "") << c.why;
            EXPECT_EQ(q.defaultAnswer, IDCANCEL) << c.why;
        }
        const std::string now = ReadTestFile(page);
        if (std::string(c.fileAfter) == "theirs")
            EXPECT_EQ(now, theirs) << c.why;
        else
            EXPECT_NE(now.find("typed here"), std::string::npos) << c.why << ": " << now;
        EXPECT_EQ(doc->IsModified(), !c.saved) << c.why;
        EXPECT_EQ(fs::exists(site / "copy.htm"), c.answer == IDNO) << c.why;
        if (c.saved) {
            // The file it now stands for is its own: the next save asks nothing.
            CPromptScript prompts;
            doc->SetModified(true);
            EXPECT_TRUE(doc->OnFileSave()) << c.why;
        }
    }
}

// The window offers to read the file again only for a page without
// unsaved changes whose file another program changed; declined, only a
// further change offers it again.
TEST_F(DocSaveTest, AnUnmodifiedPageWhoseFileChangedIsOfferedForReload)
{
    const std::string page = site / "page.htm";
    WriteTestFile(page, "<html><body><p>my words</p></body></html>");
    ASSERT_TRUE(doc->OnOpenDocument(page));
    EXPECT_FALSE(ShouldOfferReload(*doc)) << "as it was read";
    WriteAsAnotherProgram(page, "<p>theirs</p>");
    EXPECT_TRUE(ShouldOfferReload(*doc));
    doc->SetModified(true);
    EXPECT_FALSE(ShouldOfferReload(*doc)) << "unsaved changes are never offered away";
    doc->SetModified(false);
    DeclineReload(*doc);
    EXPECT_FALSE(ShouldOfferReload(*doc)) << "declined";
    WriteAsAnotherProgram(page, "<p>theirs again</p>", 10);
    EXPECT_TRUE(ShouldOfferReload(*doc)) << "changed once more";
    fs::remove(page);
    EXPECT_FALSE(ShouldOfferReload(*doc)) << "nothing to read";
}
