// Open Site run by the scripted dialog runner on real folders: what OK
// makes current and remembers, the missing-folder question, the recent
// sites and the folder chooser.
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "../util/TempFolder.h"
#include "ChosenFolder.h"
#include "platform/FileNamePrompt.h"
#include "platform/FolderPrompt.h"
#include "platform/ScriptedDialogs.h"
#include "platform/ScriptedPrompts.h"
#include "site/OpenSiteDlg.h"

namespace fs = std::filesystem;

namespace {

// What OK changed outside the dialog.
struct Effects {
    // Tells a site set to the empty string, which is how closing a site arrives, from a callback
    // that did not run.
    bool siteSet = false;
    std::string site = "(unchanged)";
    std::map<unsigned, std::string> lastFolders;
    int shown = 0;
    // The callbacks capture this, so the Effects must stay in place for as long as the dialog may
    // call them. They are matched to the fields of OpenSiteEffects by position.
    OpenSiteEffects Make()
    {
        return {[this](const std::string& folder) {
                    siteSet = true;
                    site = folder;
                },
                [this](unsigned kind, const std::string& folder) { lastFolders[kind] = folder; },
                [this] { ++shown; }};
    }
};

struct OpenSite : ::testing::Test {
    TempFolder tmp;
    CScriptedDialogs dialogs;
    CScriptedPrompts prompts;
    // The scopes refer to the scripted services, so they are declared after them and are destroyed
    // first.
    CDialogRunnerScope dialogScope{dialogs};
    CPromptServiceScope promptScope{prompts};
    // Shared by the runs of one test: what one Run remembers, the next one starts with.
    RecentList sites;
    Effects effects;

    // Runs the dialog over currentSite with the steps given; its answer.
    int Run(const std::string& currentSite, std::vector<CScriptedDialogs::Step> steps)
    {
        // The steps must be queued before DoModal, which plays them.
        dialogs.Expect(COpenSiteDlg::IDD, std::move(steps));
        COpenSiteDlg dialog(currentSite, sites, effects.Make());
        return dialog.DoModal();
    }
    void ExpectClean()
    {
        EXPECT_EQ(dialogs.Check(), "");
        EXPECT_EQ(prompts.Check(), "");
    }
};

CScriptedDialogs::Step TypeAndOk(const std::string& site)
{
    // A step is the field values to enter and then the button to press.
    return {{{COpenSiteDlg::IDC_SITE, site}}, IDOK};
}

} // namespace

TEST_F(OpenSite, AnExistingFolderBecomesTheSiteAndTheFileDialogsStartThere)
{
    fs::create_directories(tmp.File("site"));
    // One entry beforehand fixes the numbers checked below: the count goes from 1 to 2 and the new
    // site lands at index 1.
    sites.entries[0] = "/elsewhere";
    sites.count = 1;
    EXPECT_EQ(Run("/current/site", {TypeAndOk("  \"" + tmp.File("site") + "\"  ")}), IDOK);
    ExpectClean();
    // The initial state is taken before the step types anything, so it shows the site passed in
    // and not the one entered.
    const DialogControls& shown = dialogs.ShownDialogs().at(0).initial;
    EXPECT_EQ(shown.text.at(COpenSiteDlg::IDC_SITE), "/current/site") << "the open site is offered";
    EXPECT_EQ(shown.items.at(COpenSiteDlg::IDC_SITE), std::vector<std::string>{"/elsewhere"});
    EXPECT_EQ(effects.site, tmp.File("site")) << "quotes and outer blanks are dropped";
    EXPECT_EQ(effects.shown, 1);
    // The file dialogs' folders end in a slash, while the site itself does not.
    const std::string folder = tmp.File("site") + "/";
    EXPECT_EQ(effects.lastFolders,
              (std::map<unsigned, std::string>{
                  {FILE_KIND_LINK, folder}, {FILE_KIND_PICTURE, folder}, {FILE_KIND_PAGE, folder}}));
    EXPECT_EQ(sites.count, 2);
    EXPECT_EQ(sites.entries[1], tmp.File("site"));
}

TEST_F(OpenSite, AnEmptyFieldClosesTheSiteAndRemembersNoFolder)
{
    // Three blanks count as an empty field, and OK still closes the dialog.
    EXPECT_EQ(Run("/current/site", {TypeAndOk("   ")}), IDOK);
    ExpectClean();
    EXPECT_TRUE(effects.siteSet);
    EXPECT_EQ(effects.site, "");
    EXPECT_TRUE(effects.lastFolders.empty());
    EXPECT_EQ(sites.count, 0);
}

TEST_F(OpenSite, AMissingFolderIsOfferedAndMadeOnlyWhenWanted)
{
    const std::string missing = tmp.File("new/deeper/site");
    // No: the dialog stays with nothing made or changed.
    prompts.Expect("Directory does not exist", IDNO);
    // After No the dialog is still open, so the script needs a second step to leave it; IDCANCEL
    // comes from that step.
    EXPECT_EQ(Run("", {TypeAndOk(missing), {{}, IDCANCEL}}), IDCANCEL);
    ExpectClean();
    // The topmost of the three missing levels is checked, so its absence shows that none of them
    // was made.
    EXPECT_FALSE(fs::exists(tmp.File("new")));
    EXPECT_FALSE(effects.siteSet);
    EXPECT_EQ(sites.count, 0);
    // An assertion that ends the test, because the next line reads element 0.
    ASSERT_EQ(prompts.Shown().size(), 1u);
    EXPECT_EQ(prompts.Shown()[0].defaultAnswer, IDYES) << "Enter makes the folder";

    // Yes: every missing level is made and the site opens.
    prompts.Expect("Directory does not exist", IDYES);
    EXPECT_EQ(Run("", {TypeAndOk(missing)}), IDOK);
    ExpectClean();
    EXPECT_TRUE(fs::is_directory(missing));
    EXPECT_EQ(effects.site, missing);
    EXPECT_EQ(effects.lastFolders.at(FILE_KIND_PAGE), missing + "/");
}

TEST_F(OpenSite, AFolderThatCannotBeMadeOpensNoSite)
{
    // A plain file in the middle of the path makes creating the folder fail even after the user
    // answers Yes.
    TempFolder::Write(tmp.File("file"), "a file, not a folder");
    const std::string cwd = fs::current_path();
    struct Row {
        std::string site;
        const char* why;
    } rows[] = {
        {tmp.File("file/site"), "a file stands where a folder is needed"},
        {"relative/site", "a relative folder would depend on the process's folder"},
    };
    for (const Row& row : rows) {
        // Puts back "(unchanged)" and the empty folder map, so that each row is judged by its own
        // run.
        effects = {};
        prompts.Expect("Directory does not exist", IDYES);
        // OK closes the dialog although no folder could be made, and the site callback receives an
        // empty string in place of /current/site.
        EXPECT_EQ(Run("/current/site", {TypeAndOk(row.site)}), IDOK) << row.why;
        ExpectClean();
        EXPECT_EQ(effects.site, "") << row.why << ": the open site is closed";
        EXPECT_TRUE(effects.lastFolders.empty()) << row.why;
    }
    EXPECT_FALSE(fs::exists(cwd + "/relative")) << "nothing is made in the process's folder";
    EXPECT_EQ(sites.count, 0);
}

TEST(OpenSiteRecentList, ASiteIsKeptOnceAndTheListStopsAtTwentyNine)
{
    RecentList list;
    // Sites s0 to s27 take indexes 0 to 27, which leaves one free place below the limit of 29.
    for (int i = 0; i < 28; ++i)
        ASSERT_TRUE(COpenSiteDlg::RememberSite("/sites/s" + std::to_string(i), list));
    struct Row {
        const char* site;
        bool added;
        const char* why;
    } rows[] = {
        {"/sites/s3", false, "already listed"},
        {"/SITES/S3", true, "another folder: the comparison keeps case"},
        {"/sites/s29", false, "the list holds 29 sites: a 30th is not kept"},
        {"", false, "no site"},
    };
    // The rows share one list and their order matters: s3 leaves the count at 28, /SITES/S3 takes
    // index 28 and makes it 29, and s29 is then refused because the list is full, not because it
    // is a duplicate.
    for (const Row& row : rows) {
        const int before = list.count;
        EXPECT_EQ(COpenSiteDlg::RememberSite(row.site, list), row.added) << row.why;
        EXPECT_EQ(list.count - before, row.added ? 1 : 0) << row.why;
    }
    EXPECT_EQ(list.count, 29);
    EXPECT_EQ(list.entries[28], "/SITES/S3");
    EXPECT_EQ(list.entries[29], "");
}

TEST_F(OpenSite, ABrowsedFolderFillsTheFieldAndJoinsTheEntriesOnce)
{
    fs::create_directories(tmp.File("Picked"));
    // Differs from the browsed folder only in case. The dialog's entries treat the two as the
    // same, while the recent list treats them as different and so grows to 2 on OK.
    sites.entries[0] = tmp.File("picked");
    sites.count = 1;
    CChosenFolder chooser(tmp.File("Picked"));
    CFolderPromptScope scope{chooser};
    // Browsing fills the field but leaves the dialog open, so OK is a step of its own.
    EXPECT_EQ(Run("", {{{}, COpenSiteDlg::IDC_BROWSE}, {{}, IDOK}}), IDOK);
    ExpectClean();
    EXPECT_EQ(chooser.asked, std::vector<std::string>{"Vivadov|"})
        << "the chooser starts where the last browse ended";
    EXPECT_EQ(effects.site, tmp.File("Picked"));
    EXPECT_EQ(sites.count, 2) << "the recent list compares with case";

    // A folder no entry names (without regard to case) joins the entries.
    CChosenFolder other(tmp.Path());
    // Takes over from the first chooser while both scopes are alive, so the next browse returns
    // tmp.Path().
    CFolderPromptScope otherScope{other};
    dialogs.Expect(COpenSiteDlg::IDD, {{{}, COpenSiteDlg::IDC_BROWSE}, {{}, IDCANCEL}});
    // Built here and not through Run, because its controls and m_strSite are read after it closes.
    COpenSiteDlg dialog("", sites, effects.Make());
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ExpectClean();
    // The first two entries come from the recent list, now holding both spellings; the browsed
    // folder is added behind them.
    EXPECT_EQ(dialog.m_controls.items.at(COpenSiteDlg::IDC_SITE),
              (std::vector<std::string>{tmp.File("picked"), tmp.File("Picked"), tmp.Path()}));
    // The browsed folder stays in the member even though the dialog was cancelled.
    EXPECT_EQ(dialog.m_strSite, tmp.Path());
}

TEST(OpenSiteDefault, WithNoSiteTheUserDataFolderAndTheUserNameAreOffered)
{
    TempFolder data;
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied before setenv, since changing the variable can invalidate the pointer getenv
    // returned.
    const std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", data.Path().c_str(), 1);
    const passwd* user = getpwuid(getuid());
    ASSERT_TRUE(user && user->pw_name);
    EXPECT_EQ(COpenSiteDlg::DefaultSiteFolder(), data.Path() + "/vivadov/" + user->pw_name);
    EXPECT_FALSE(fs::exists(COpenSiteDlg::DefaultSiteFolder())) << "offered, not made";
    // A variable that was not set before is removed again, which is not the same as setting it to
    // an empty string.
    if (old)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}
