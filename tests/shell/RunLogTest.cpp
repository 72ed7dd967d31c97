/*
 * Checks the run log, the file that lets a start after a crash offer unsaved text again. Its first
 * line names the run's temporary folder, and "page=copy" lines follow under [AUTOSAVE], newest
 * first. The first group of tests drives CRunLog directly, with two known run folders. The second
 * goes through UpdateRunLog, called with true at the start of a run and false at its end; an
 * application object destroyed without the second call leaves its folder and log behind, as a
 * crash does.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "../platform/LabelledPrompts.h"
#include "../platform/PromptScript.h"
#include "../platform/TestFolder.h"
#include "platform/Folders.h"
#include "shell/RazoruApp.h"
#include "shell/RunLog.h"
#include "util/AtomicFile.h"

namespace fs = std::filesystem;

namespace {

// WriteFileAtomically gives a result that tests true on failure, hence the negated check. A failed
// assertion leaves this helper alone, so the calling test still goes on.
void WriteFile(const std::string& path, const std::string& text)
{
    ASSERT_FALSE(WriteFileAtomically(path, text)) << path;
}

// Uses EXPECT because ASSERT can't be used in a function that returns a value. A file that can't
// be read therefore marks the test as failed, and the test goes on.
std::string ReadFile(const std::string& path)
{
    std::string text;
    EXPECT_FALSE(ReadWholeFile(path, text)) << path;
    return text;
}

// A log in a scratch folder whose run temporary folders are "runA" and
// "runB" there.
class RunLogTest : public ::testing::Test {
protected:
    CTestFolder dir;
    std::string runA = dir / "runA";
    std::string runB = dir / "runB";
    // The function tells the log which paths are run folders. It reads runA and runB, so they are
    // declared before the log, and it wants the folder to exist, so a removed one no longer
    // counts.
    CRunLog log{dir / "VIVADOV.LOG",
                [this](const std::string& f) { return (f == runA || f == runB) && fs::is_directory(f); }};

    void SetUp() override
    {
        fs::create_directory(runA);
        fs::create_directory(runB);
    }
    // Makes the file an entry points at as well as its name, because an entry whose copy is
    // missing or empty is not listed.
    std::string Copy(const std::string& page, const std::string& text = "<p>x</p>")
    {
        const std::string copy = CRunLog::GetAutoSaveName(page, runA);
        WriteFile(copy, text);
        return copy;
    }
};

} // namespace

TEST_F(RunLogTest, CopyNames)
{
    // For "index.htm" the name starts with "~$" and ends in "-dex.htm". The part between them must
    // depend on the page's folder, or the two index pages would overwrite each other's text.
    const std::string a = CRunLog::GetAutoSaveName("/site/index.htm", "/tmp/r");
    const std::string b = CRunLog::GetAutoSaveName("/other/index.htm", "/tmp/r");
    EXPECT_EQ(a.rfind("/tmp/r/~$", 0), 0u) << a;
    EXPECT_TRUE(a.ends_with("-dex.htm")) << "the name less its first two characters: " << a;
    EXPECT_NE(a, b) << "pages of one name in two folders must not share a copy";
    EXPECT_EQ(a, CRunLog::GetAutoSaveName("/site/index.htm", "/tmp/r")) << "the same page, the same copy";

    const std::string one = CRunLog::GetAutoSaveName("/site/x", "/tmp/r");
    EXPECT_EQ(one.rfind("/tmp/r/~", 0), 0u);
    EXPECT_EQ(one.find("~$"), std::string::npos) << "a one-character name gives \"~\": " << one;
    EXPECT_TRUE(CRunLog::GetAutoSaveName("/site/日本語.htm", "/t").ends_with("-語.htm"))
        << "two characters, not two bytes";
    // An entry is one line, "page=copy", and the page may hold "=" itself. With none in the copy's
    // name, the last "=" in that part of the line is the separator.
    EXPECT_EQ(CRunLog::GetAutoSaveName("/site/a=b=c.htm", "/t").find('='), std::string::npos)
        << "a copy name never holds the entry separator";
    EXPECT_EQ(CRunLog::GetAutoSaveName("", "/t"), "");
}

TEST_F(RunLogTest, EntriesAreAddedNewestFirstAndRemovedOneByOne)
{
    // The copy is a usable file, so the refusal comes from the log not having been started.
    EXPECT_FALSE(log.AddAutoSaveEntry("/s/a.htm", Copy("/s/a.htm"))) << "no log yet: nothing recorded";
    ASSERT_TRUE(log.Begin(runA));
    EXPECT_EQ(ReadFile(log.GetLogPath()), runA + "\n");

    const std::string copyA = Copy("/s/index.htm");
    const std::string copyB = Copy("/t/index.htm");
    ASSERT_TRUE(log.AddAutoSaveEntry("/s/index.htm", copyA));
    ASSERT_TRUE(log.AddAutoSaveEntry("/t/index.htm", copyB));
    // The list holds /t and then /s at this point. Recording /s again must move it to the front,
    // not add a third line.
    ASSERT_TRUE(log.AddAutoSaveEntry("/s/index.htm", copyA));
    EXPECT_EQ(ReadFile(log.GetLogPath()),
              runA + "\n[AUTOSAVE]\n/s/index.htm=" + copyA + "\n/t/index.htm=" + copyB + "\n")
        << "recording a page again leaves one entry, first";

    ASSERT_TRUE(log.RemoveAutoSaveEntry("/s/index.htm"));
    EXPECT_EQ(ReadFile(log.GetLogPath()), runA + "\n[AUTOSAVE]\n/t/index.htm=" + copyB + "\n")
        << "the other page's entry stays";
    const auto pages = log.GetAutoSavedPages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].page, "/t/index.htm");
    EXPECT_EQ(pages[0].copy, copyB);
    EXPECT_FALSE(fs::exists(dir / "VIVADOVLOG.BAK"));
}

TEST_F(RunLogTest, ExistingLinesAndMalformedEntriesAreKept)
{
    const std::string copy = Copy("/s/a=b.htm");
    // Nothing calls Begin here: a log already on disk is enough to add to. Its CRLF line ends come
    // back as plain LF when the file is rewritten.
    WriteFile(log.GetLogPath(), runA + "\r\nnote\r\n");
    ASSERT_TRUE(log.AddAutoSaveEntry("/s/a=b.htm", copy));
    EXPECT_EQ(ReadFile(log.GetLogPath()), runA + "\nnote\n[AUTOSAVE]\n/s/a=b.htm=" + copy + "\n")
        << "the section goes after the existing lines";
    EXPECT_EQ(log.GetAutoSavedPages().at(0).page, "/s/a=b.htm") << "a page path may hold \"=\"";

    const std::string other = Copy("/s/z.htm");
    WriteFile(log.GetLogPath(),
              runA + "\n[AUTOSAVE]\n/s/a=b.htm=" + copy + "\n=broken\n/s/z.htm=" + other + "\n");
    EXPECT_EQ(log.GetAutoSavedPages().size(), 1u) << "a malformed line ends the section";
    // The entry for z.htm stands after "=broken", which has no page and so ends the section.
    // Removing it reports success but finds nothing to take out, and the file stays as it was.
    ASSERT_TRUE(log.RemoveAutoSaveEntry("/s/z.htm"));
    EXPECT_EQ(ReadFile(log.GetLogPath()),
              runA + "\n[AUTOSAVE]\n/s/a=b.htm=" + copy + "\n=broken\n/s/z.htm=" + other + "\n")
        << "lines after a malformed one are kept unchanged";
}

TEST_F(RunLogTest, OnlyUsableCopiesInARunFolderCount)
{
    fs::create_directory(dir / "elsewhere");
    // This file has content, so the entries that lead to it can be refused for where it lies and
    // not for being empty.
    WriteFile(dir / "elsewhere/page.htm", "data");
    WriteFile(runA + "/~$empty.htm", "");
    fs::create_symlink(dir / "elsewhere/page.htm", runA + "/~$link.htm");
    const std::string good = Copy("/s/good.htm");
    // The entries fail for different reasons. The dotted one starts with runA's path, so comparing
    // the start of the path would accept it although it leads outside. The linked one lies in
    // runA, but its text does not.
    WriteFile(log.GetLogPath(), runA +
                                    "\n[AUTOSAVE]\n"
                                    "/s/missing.htm=" +
                                    runA +
                                    "/~$missing.htm\n"
                                    "/s/empty.htm=" +
                                    runA +
                                    "/~$empty.htm\n"
                                    "/s/outside.htm=" +
                                    dir / "elsewhere/page.htm" +
                                    "\n"
                                    "/s/dots.htm=" +
                                    runA +
                                    "/../elsewhere/page.htm\n"
                                    "/s/link.htm=" +
                                    runA +
                                    "/~$link.htm\n"
                                    "/s/good.htm=" +
                                    good + "\n");
    const auto pages = log.GetAutoSavedPages();
    ASSERT_EQ(pages.size(), 1u) << "missing, empty, outside, dotted and linked copies are ignored";
    EXPECT_EQ(pages[0].page, "/s/good.htm");
}

TEST_F(RunLogTest, BeginRemovesOnlyTheFolderOfARun)
{
    WriteFile(runA + "/~$old.htm", "x");
    WriteFile(log.GetLogPath(), runA + "\n[AUTOSAVE]\n/s/old.htm=" + runA + "/~$old.htm\n");
    // Begin has to read the old first line before it writes the new one, as that line is what
    // tells it which folder to remove.
    ASSERT_TRUE(log.Begin(runB));
    EXPECT_FALSE(fs::exists(runA)) << "the previous run's folder goes";
    EXPECT_EQ(ReadFile(log.GetLogPath()), runB + "\n") << "the old entries are dropped";
    // End takes away the run's folder and the log, and must stop there: the scratch folder that
    // holds both stays.
    log.End(runB);
    EXPECT_FALSE(fs::exists(runB));
    EXPECT_FALSE(fs::exists(log.GetLogPath()));
    EXPECT_TRUE(fs::exists(dir.Path()));
}

// Two real runs through the application object, with the user's folders
// in a scratch folder.
class RunLogAppTest : public ::testing::Test {
protected:
    CTestFolder home;
    std::string oldCache, oldState;

    void SetUp() override
    {
        Save("XDG_CACHE_HOME", oldCache);
        Save("XDG_STATE_HOME", oldState);
        // Set before a test body makes its CFolders, so that its runs use the scratch folders.
        // setenv copies the text, so the temporary string may go at once.
        setenv("XDG_CACHE_HOME", (home / "cache").c_str(), 1);
        setenv("XDG_STATE_HOME", (home / "state").c_str(), 1);
    }
    void TearDown() override
    {
        Restore("XDG_CACHE_HOME", oldCache);
        Restore("XDG_STATE_HOME", oldState);
    }
    // The leading "=" tells a variable that is set but empty from one that is not set. The first
    // is kept as "=" and the second as "", so Restore knows whether to set or unset it, and skips
    // the mark with c_str() + 1.
    static void Save(const char* name, std::string& value)
    {
        const char* v = std::getenv(name);
        value = v ? std::string(1, '=') + v : "";
    }
    static void Restore(const char* name, const std::string& value)
    {
        if (value.empty())
            unsetenv(name);
        else
            setenv(name, value.c_str() + 1, 1);
    }
    std::string LogPath() const { return home / "state/vivadov/VIVADOV.LOG"; }

    // A run that autosaves one page and then crashes: its folder and log
    // stay behind.
    std::string CrashedRun(CFolders& folders, const std::string& page)
    {
        // Expects no question, since the first run has no earlier log to recover from.
        CPromptScript noPrompts;
        CRazoruApp app;
        app.UpdateRunLog(true, folders);
        EXPECT_FALSE(app.m_strTempFolder.empty());
        EXPECT_EQ(ReadFile(LogPath()), app.m_strTempFolder + "\n");
        const std::string copy = app.GetAutoSaveName(page);
        WriteFile(copy, "<p>unsaved</p>");
        EXPECT_TRUE(app.AddAutoSaveEntry(page, copy));
        // The application object ends here without UpdateRunLog(false), which would have removed
        // the folder and the log. The folders object is the caller's, so its folder can still be
        // asked for.
        return copy;
    }
};

TEST_F(RunLogAppTest, AcceptedRecoveryReloadsThePage)
{
    // Kept apart from the second run's folders object so that both runs have a folder of their
    // own, and the first can be checked at the end.
    CFolders crashed;
    const std::string copy = CrashedRun(crashed, "/site/index.htm");

    CFolders folders;
    CRazoruApp app;
    std::vector<AutoSaveEntry> reopened;
    std::string fresh;
    app.m_ReopenAutoSavedHook = [&](const AutoSaveEntry& e) {
        EXPECT_EQ(ReadFile(e.copy), "<p>unsaved</p>");
        // Until the reopened page has a fresh copy, the old one is listed.
        EXPECT_NE(ReadFile(LogPath()).find(e.page + "=" + e.copy), std::string::npos);
        reopened.push_back(e);
        // The hook runs inside UpdateRunLog, after the new run has its folder, so this name
        // already lies there. Recording it replaces the page's old entry.
        fresh = app.GetAutoSaveName(e.page);
        WriteFile(fresh, "<p>unsaved</p>");
        EXPECT_TRUE(app.AddAutoSaveEntry(e.page, fresh));
        return true;
    };
    {
        // The question lists the page it brings back; its buttons are
        // Recover (the default) and Discard.
        CLabelledPrompts prompts(IDYES);
        app.UpdateRunLog(true, folders);
        ASSERT_EQ(prompts.shown.size(), 1u);
        EXPECT_NE(prompts.shown[0].text.find("didn't close properly"), std::string::npos);
        // The line break in front shows that the page stands on a line of its own.
        EXPECT_NE(prompts.shown[0].text.find("\n/site/index.htm"), std::string::npos) << prompts.shown[0].text;
        EXPECT_EQ(prompts.shown[0].buttons, PromptButtons::YesNo);
        EXPECT_EQ(prompts.shown[0].yes, "&Recover");
        EXPECT_EQ(prompts.shown[0].no, "&Discard");
        EXPECT_EQ(PromptDefaultAnswer(prompts.shown[0].buttons, prompts.shown[0].defaultAnswer), IDYES);
    }
    ASSERT_EQ(reopened.size(), 1u);
    EXPECT_EQ(reopened[0].page, "/site/index.htm");
    EXPECT_EQ(reopened[0].copy, copy);
    EXPECT_EQ(app.m_bReloadedAfterCrash, 1);
    // The old folder can go because the hook recorded a fresh copy, so no entry points into it any
    // longer.
    EXPECT_FALSE(fs::exists(crashed.TempFolder())) << "the previous run's folder goes";
    EXPECT_EQ(ReadFile(LogPath()), app.m_strTempFolder + "\n[AUTOSAVE]\n/site/index.htm=" + fresh + "\n");

    app.UpdateRunLog(false, folders);
    EXPECT_FALSE(fs::exists(app.m_strTempFolder));
    EXPECT_FALSE(fs::exists(LogPath()));
}

// A reopened page that has no fresh copy yet keeps its old one listed: a
// second crash soon after offers the text again.
TEST_F(RunLogAppTest, ARecoveredPageStaysRecoverableUntilItHasAFreshCopy)
{
    CFolders crashed;
    const std::string copy = CrashedRun(crashed, "/site/index.htm");
    // Neither start ends its run or records a new copy, so the second must find the same entry and
    // the same text as the first.
    for (int start = 0; start < 2; ++start) {
        CFolders folders;
        CRazoruApp app;
        int reopened = 0;
        app.m_ReopenAutoSavedHook = [&](const AutoSaveEntry& e) {
            EXPECT_EQ(e.copy, copy);
            EXPECT_EQ(ReadFile(e.copy), "<p>unsaved</p>");
            ++reopened;
            return true;
        };
        CPromptScript prompts;
        prompts.Expect("didn't close properly", IDYES);
        app.UpdateRunLog(true, folders);
        EXPECT_EQ(reopened, 1) << "start " << start;
        // The first line names the new run's folder while the entry still points into the crashed
        // run's. That older folder must survive the start, or the entry would lead nowhere.
        EXPECT_EQ(ReadFile(LogPath()), app.m_strTempFolder + "\n[AUTOSAVE]\n/site/index.htm=" + copy + "\n");
        // Killed: nothing is cleaned up.
    }
}

// A state folder where none can be: crash recovery is off, and the start
// says so once and goes on.
TEST_F(RunLogAppTest, AnUnusableRunLogIsSaidOnceAtStart)
{
    // A plain file stands where the state folder should be, so no folder for the log can be made
    // below it.
    WriteFile(home / "not-a-folder", "x");
    setenv("XDG_STATE_HOME", (home / "not-a-folder").c_str(), 1); // put back by TearDown
    CFolders folders;
    CRazoruApp app;
    CPromptScript prompts;
    prompts.Expect("Crash recovery is off for this run", IDOK);
    app.UpdateRunLog(true, folders);
    EXPECT_TRUE(folders.IsRunTempFolder(app.m_strTempFolder)) << "the run still has its folder";
    // Autosave entries are refused for the whole run, without a further question, as the script
    // expects just the one.
    EXPECT_FALSE(app.AddAutoSaveEntry("/site/index.htm", app.GetAutoSaveName("/site/index.htm")));
    app.UpdateRunLog(false, folders);
}

TEST_F(RunLogAppTest, DeclinedRecoveryDropsTheCopies)
{
    CFolders crashed;
    const std::string copy = CrashedRun(crashed, "/site/index.htm");
    CFolders folders;
    CRazoruApp app;
    bool called = false;
    // The lambda sets the flag and returns it, so a call would both show up below and count as a
    // reopened page.
    app.m_ReopenAutoSavedHook = [&](const AutoSaveEntry&) { return called = true; };
    {
        CPromptScript prompts;
        prompts.Expect("didn't close properly", IDNO);
        app.UpdateRunLog(true, folders);
    }
    EXPECT_FALSE(called);
    EXPECT_EQ(app.m_bReloadedAfterCrash, 0);
    EXPECT_FALSE(fs::exists(copy));
}

TEST_F(RunLogAppTest, ACopyThatCouldNotBeReopenedIsKept)
{
    CFolders crashed;
    const std::string copy = CrashedRun(crashed, "/site/index.htm");
    CFolders folders;
    CRazoruApp app;
    // Returning false says the page could not be reopened. The copy may then be the last place
    // that holds the text, so it has to stay although the user chose to recover.
    app.m_ReopenAutoSavedHook = [](const AutoSaveEntry&) { return false; };
    CPromptScript prompts;
    prompts.Expect("didn't close properly", IDYES);
    app.UpdateRunLog(true, folders);
    EXPECT_TRUE(fs::exists(copy));
}

// Puts first lines in the log that don't name a real run folder, and checks that a start deletes
// nothing through them. The log must still be begun anew, with the new run's folder and without
// the old entry.
TEST_F(RunLogAppTest, AHostileLogRemovesNothing)
{
    CFolders folders;
    const std::string cache = folders.CacheFolder();
    const std::string victim = home / "victim";
    fs::create_directory(victim);
    WriteFile(victim + "/precious.htm", "keep me");
    // The link has the form of a run folder's name but leads to victim, so removing what it points
    // at would take precious.htm with it.
    fs::create_directory_symlink(victim, cache + "/run-Ab12Cd");
    fs::create_directory(cache + "/run-toolongname");
    const struct {
        std::string firstLine;
        const char* why;
    } cases[] = {
        {victim, "a folder the program did not make"},
        {cache, "the cache folder itself"},
        {cache + "/run-Ab12Cd", "a link wearing a run folder's name"},
        {cache + "/run-toolongname", "not a name the program makes"},
        {cache + "/../victim", "dots climbing out"},
        {"/", "the root"},
        {"", "an empty first line"},
    };
    for (const auto& c : cases) {
        fs::create_directories(fs::path(LogPath()).parent_path());
        // The entry's copy exists and has text, so its place outside a run folder is what keeps it
        // from being offered.
        WriteFile(LogPath(), c.firstLine + "\n[AUTOSAVE]\n/site/p.htm=" + victim + "/precious.htm\n");
        CPromptScript noPrompt; // the listed copy is not in a run folder
        CRazoruApp app;
        app.m_ReopenAutoSavedHook = [](const AutoSaveEntry&) { return true; };
        app.UpdateRunLog(true, folders);
        EXPECT_EQ(ReadFile(victim + "/precious.htm"), "keep me") << c.why;
        EXPECT_TRUE(fs::exists(cache + "/run-toolongname")) << c.why;
        EXPECT_TRUE(fs::is_symlink(cache + "/run-Ab12Cd")) << c.why;
        EXPECT_EQ(ReadFile(LogPath()), app.m_strTempFolder + "\n") << c.why;
    }
}

TEST_F(RunLogAppTest, ANormalStartFindsNoLog)
{
    // The scratch folders are new, so there is no log: no question is asked and the reload flag
    // stays 0.
    CFolders folders;
    CPromptScript noPrompts;
    CRazoruApp app;
    app.UpdateRunLog(true, folders);
    EXPECT_EQ(app.m_bReloadedAfterCrash, 0);
    EXPECT_TRUE(folders.IsRunTempFolder(app.m_strTempFolder));
    EXPECT_EQ(ReadFile(LogPath()), app.m_strTempFolder + "\n");
}
