// The Audio dialog: what a new player opens with, OK and "&Play" enabling
// by the sound paths (real files), the size kept while the icon is chosen,
// the PARAMs OK writes and an edited player read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "PropertyDialogFixture.h"
#include "commands/AudioDlg.h"
#include "elements/ObjectElements.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "platform/ProgramLauncher.h"
#include "util/QuoteText.h"

namespace {

namespace fs = std::filesystem;

using Params = std::vector<std::pair<std::string, std::string>>;

struct RecordingLauncher : IProgramLauncher {
    bool RunProgram(const std::vector<std::string>& argv) override
    {
        runs.push_back(argv);
        return true;
    }
    bool OpenInBrowser(const std::string&) override { return true; }
    std::vector<std::vector<std::string>> runs;
};

class Audio : public PropertyDialogTest {
protected:
    void SetUp() override
    {
        Open("<p>café‸</p>");
        // The process id keeps test processes running side by side out of each other's folder.
        folder = fs::temp_directory_path() / ("vivadov-audio-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        // All three files get the same bytes, so the Play test's different answer for hello.wav
        // can only come from its extension.
        for (const char* name : {"hello.AU", "loop.au", "hello.wav"})
            std::ofstream(folder / name) << ".snd";
    }
    void TearDown() override
    {
        PropertyDialogTest::TearDown();
        fs::remove_all(folder);
    }
    std::string File(const char* name) { return (folder / name).string(); }
    // Without existing the dialog makes a new player; with it, that player is edited.
    CAppletElement* Run(std::vector<Step> steps, CAppletElement* existing = nullptr)
    {
        dialogs.Expect(CAudioDlg::IDD, std::move(steps));
        // Replaces the dialog of the previous Run, so its values must be read before Run is called
        // again.
        dialog = std::make_unique<CAudioDlg>(s->doc.get(), 0, existing);
        answer = dialog->DoModal();
        return dialog->GetResult();
    }
    const DialogControls& Shown() { return dialogs.ShownDialogs().back().initial; }

    fs::path folder;
    std::unique_ptr<CAudioDlg> dialog;
    int answer = 0;
};

TEST_F(Audio, OkNeedsASoundPathWhateverTheBoxesSay)
{
    // The path is entered first and its box cleared afterwards. OK still closes the dialog, so it
    // goes by the path and not by the box.
    CAppletElement* result = Run({{{{IDC_AU_GREETING, File("hello.AU")}}, IDC_AU_GREETING},
                                  {{{IDC_AU_SET_GREETING, "0"}}, IDC_AU_SET_GREETING},
                                  {{}, IDOK}});
    EXPECT_EQ(Shown().text.at(IDC_AU_SET_GREETING), "1");
    EXPECT_EQ(Shown().text.at(IDC_AU_ICON), "0") << "the animated icon";
    EXPECT_EQ(Shown().text.at(IDC_AU_WIDTH), "32");
    EXPECT_EQ(Shown().text.at(IDC_AU_HEIGHT), "32");
    // With the icon look chosen, the size and image fields start disabled; OK and Play wait for a
    // path.
    for (int id :
         std::initializer_list<int>{IDOK, IDC_AU_WIDTH, IDC_AU_HEIGHT, IDC_AU_IMAGE, IDC_AU_GREETING_PLAY})
        EXPECT_TRUE(Shown().disabled.count(id)) << id;
    EXPECT_EQ(answer, IDOK);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(std::string(result->m_strCode), "VivadovAudio.class");
    EXPECT_TRUE(dialog->ResultParams().empty()) << "the cleared greeting is not written";
}

TEST_F(Audio, PlayOnlyForAnExistingAuFileWithItsBoxOn)
{
    const struct {
        std::string path;
        bool play;
    } rows[] = {
        {File("hello.AU"), true},                             // upper-case extension
        {File("loop.au"), true},  {File("hello.wav"), false}, // exists, not AU
        {File("gone.au"), false},                             // AU, missing
        {"loop.au", false}, // relative: never read against the current folder
    };
    for (const auto& row : rows) {
        // Cancel is enough here, since the button's final state is read from the dialog after it
        // has closed.
        Run({{{{IDC_AU_GREETING, row.path}}, IDC_AU_GREETING}, {{}, IDCANCEL}});
        EXPECT_EQ(dialog->IsControlEnabled(IDC_AU_GREETING_PLAY), row.play) << row.path;
    }
    // Play hands the file to the desktop's opener as one argument.
    auto launcher = std::make_unique<RecordingLauncher>();
    // Taken before the launcher is moved into the app, which owns it from then on; the pointer is
    // good only while the app keeps it.
    RecordingLauncher* runs = launcher.get();
    s->app.SetProgramLauncher(std::move(launcher));
    // Play is pressed while the box is on, and the box is cleared afterwards, so one run covers
    // both the launch and the button going off again.
    Run({{{{IDC_AU_SET_LOOPING, "1"}}, IDC_AU_SET_LOOPING},
         {{{IDC_AU_LOOPING, File("loop.au")}}, IDC_AU_LOOPING},
         {{}, IDC_AU_LOOPING_PLAY},
         {{{IDC_AU_SET_LOOPING, "0"}}, IDC_AU_SET_LOOPING},
         {{}, IDCANCEL}});
    EXPECT_FALSE(dialog->IsControlEnabled(IDC_AU_LOOPING_PLAY)) << "its box cleared";
    // The whole list is compared, so a second launch would fail too.
    const std::vector<std::vector<std::string>> expected{{"xdg-open", File("loop.au")}};
    EXPECT_EQ(runs->runs, expected);
}

TEST_F(Audio, TheIconKeepsTheImageSizeAndTheLinkComesLast)
{
    // The picture's own size is taken in the window test (pictures open
    // through the toolkit); here the image keeps the size it had.
    CAppletElement* result =
        Run({{{{IDC_AU_ICON, "1"}}, IDC_AU_IMAGE_RADIO},
             {{{IDC_AU_WIDTH, "150"}, {IDC_AU_GREETING, File("hello.AU")}}, IDC_AU_GREETING},
             {{{IDC_AU_ICON, "0"}}, IDC_AU_ICON},
             {{{IDC_AU_ICON, "1"}}, IDC_AU_IMAGE_RADIO},
             {{{IDC_AU_IMAGE, "/nowhere/pic.gif"}}, IDC_AU_IMAGE},
             {{{IDC_AU_SET_LINK, "1"}}, IDC_AU_SET_LINK},
             {{{IDC_AU_LINK, "HTTP://example.org/a b"}}, IDOK}});
    ASSERT_NE(result, nullptr);
    EXPECT_FALSE(dialog->m_bImageValid) << "no picture there";
    // 150 is typed under the image look; choosing the icon and then the image again must bring it
    // back.
    EXPECT_EQ(dialog->m_controls.text.at(IDC_AU_WIDTH), "150") << "back from the icon's 32";
    // No step enters a height: 200 is what the image look itself supplied, and it also survives
    // the change to the icon.
    EXPECT_EQ(dialog->m_controls.text.at(IDC_AU_HEIGHT), "200");
    EXPECT_EQ(Shown().text.at(IDC_AU_WIDTH), "32");
    // Params is an ordered list, so this checks the order as well: the link comes last.
    const Params expected{
        {"greeting", File("hello.AU")}, {"image", "/nowhere/pic.gif"}, {"link", "HTTP://example.org/a b"}};
    EXPECT_EQ(dialog->ResultParams(), expected);
    // The element may hold its width in quotes, so they are stripped before comparing.
    EXPECT_EQ(StripQuotes(result->m_strWidth), "150");
    // The recent list keeps the address without its scheme, here one in upper case.
    EXPECT_EQ(s->app.Recent(CAppHoldings::RecentListId::Linked).entries[0], "example.org/a b");
}

TEST_F(Audio, AnEditedPlayerComesBackWithItsImageAndLink)
{
    // Takes the place of the page SetUp opened. The player has an image and a link but no sound.
    Open("<p>日本‸</p><applet code=\"VivadovAudio.class\" width=\"120\" height=\"90\" align=\"right\">"
         "<param name=\"image\" value=\"pics/pic.gif\"><param name=\"link\" "
         "value=\"http://x.org/\"></applet>");
    auto* applet = dynamic_cast<CAppletElement*>(Find(TAG_APPLET));
    Run({{{}, IDCANCEL}}, applet);
    EXPECT_EQ(Shown().text.at(IDC_AU_ICON), "1") << "the image look";
    // The relative "pics/pic.gif" is joined to the page's folder, /tmp.
    EXPECT_EQ(Shown().text.at(IDC_AU_IMAGE), "/tmp/pics/pic.gif")
        << "a file PARAM is read against the page's folder";
    EXPECT_EQ(Shown().text.at(IDC_AU_SET_LINK), "1");
    EXPECT_EQ(Shown().text.at(IDC_AU_LINK), "http://x.org/");
    EXPECT_EQ(Shown().text.at(IDC_AU_SET_GREETING), "0");
    // The player's own 120 is shown although its picture cannot be opened.
    EXPECT_EQ(Shown().text.at(IDC_AU_WIDTH), "120");
    EXPECT_EQ(Shown().text.at(IDC_AU_ALIGN), "Right");
    EXPECT_FALSE(dialog->m_bImageValid) << "a picture that does not open";
    // The image and link that were read back do not enable OK; that takes a sound path.
    EXPECT_TRUE(Shown().disabled.count(IDOK)) << "no sound yet";
}

} // namespace
