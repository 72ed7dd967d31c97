// The clip-art gallery over real files in a test folder: which clips a
// category lists (entry files, full paths, imported clips), the category
// index read from the user's folder first, the grid's keys, Insert putting
// the clip into the page, Find Clip's AND and OR searches and its results
// file, the keyword list's limit, and Clip Properties' copies, new
// categories, refused names and reported failures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "../commands/GifHeaderPicture.h"
#include "../commands/PageSessionTest.h"
#include "../platform/TestFolder.h"
#include "WizardTestHost.h"
#include "commands/PageCommands.h"
#include "commands/SimpleEditDlg.h"
#include "platform/FileNamePrompt.h"
#include "platform/ScriptedDialogs.h"
#include "platform/ScriptedPrompts.h"
#include "util/AppHoldings.h"
#include "util/CommandIds.h"
#include "util/FixedMetricsDC.h"
#include "wizards/ClipArtDlg.h"
#include "wizards/ClipArtFindDlg.h"
#include "wizards/ClipArtGrid.h"
#include "wizards/ClipArtPropertiesDlg.h"
#include "wizards/WizardCommands.h"

namespace {

namespace fs = std::filesystem;
using Step = CScriptedDialogs::Step;
using Paths = std::vector<std::string>;

// A real picture made by ImageMagick (GIF, PNG ... by the name).
void MakePicture(const std::string& path, const std::string& colour = "red",
                 const std::string& size = "12x10")
{
    // The folders are made first because convert does not create them.
    fs::create_directories(fs::path(path).parent_path());
    // The quotes around the path let names with spaces, such as "red car.gif", reach convert as
    // one argument.
    const std::string command = "convert -size " + size + " xc:" + colour + " '" + path + "'";
    // Needs ImageMagick's convert on the machine. A failure ends only this helper; the test goes
    // on and fails at its own checks as well.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

void WriteFile(const std::string& path, const std::string& text)
{
    fs::create_directories(fs::path(path).parent_path());
    WriteTestFile(path, text);
}

// The files of a clip set: the program's clip and index folders and the
// user's index folder under one test folder.
class ClipArtFiles : public ::testing::Test {
protected:
    // Reports dialogs and prompts that did not go as scripted, so a test fails even when a dialog
    // it expected never opened.
    void TearDown() override
    {
        const std::string errors = dialogs.Check();
        EXPECT_TRUE(errors.empty()) << "dialog script not followed:\n" << errors;
        const std::string promptErrors = prompts.Check();
        EXPECT_TRUE(promptErrors.empty()) << "prompts not as expected:\n" << promptErrors;
    }
    // Clip, Program and User name a file below the program's clips, the program's index and the
    // user's index. Imported clips lie below the last, next to the user's index.
    std::string Clip(const std::string& relative) const { return folders.clipFolder + "/" + relative; }
    std::string Program(const std::string& relative) const { return folders.indexFolder + "/" + relative; }
    std::string User(const std::string& relative) const { return folders.userIndexFolder + "/" + relative; }

    // Cars: entries (relative, in a sub-folder with "\", a full path, a
    // missing file, a file that is no picture) and an imported clip;
    // Animals: an entry file whose first line is an entry; Boats: only
    // imported clips, listed by the user's index.
    void MakeClipSet()
    {
        // Written with CR LF while the other lists use LF alone, so both line ends have to be
        // read.
        WriteFile(Program("(Allcategory).tbl"), "Cars\r\nAnimals\r\n");
        // The first line is the count and the five entries follow. Three of them can be shown: the
        // last two name a missing file and a text file.
        WriteFile(Program("Cars/Cars.tbl"),
                  "5\nred car.gif\nsub\\blue car.gif\n" + Full() + "\nmissing.gif\nnotes.txt\n");
        MakePicture(Clip("Cars/red car.gif"));
        MakePicture(Clip("Cars/sub/blue car.gif"), "blue");
        MakePicture(Full(), "green");
        WriteFile(Clip("Cars/notes.txt"), "no picture");
        // Not in any entry file: imported clips are found by looking in the category's folder.
        MakePicture(User("Cars/imported car.png"));
        WriteFile(User("Cars/readme.txt"), "no picture");
        // There is no count line here, so cat.gif is taken for the count and only dog.gif remains.
        WriteFile(Program("Animals/Animals.tbl"), "cat.gif\ndog.gif\n");
        MakePicture(Clip("Animals/cat.gif"));
        MakePicture(Clip("Animals/dog.gif"));
        WriteFile(User("(Allcategory).tbl"), "Boats\n");
        MakePicture(User("Boats/sail boat.png"), "white");
    }
    std::string Full() const { return folder / "elsewhere/full.gif"; }
    // The results file as text, which is empty when a search had no hits.
    std::string Results() { return ReadTestFile(FindResultsFile(folders)); }

    CTestFolder folder;
    ClipArtFolders folders{folder / "ClipArt", folder / "ClipArt Etc", folder / "user/ClipArt Etc"};
    CScriptedDialogs dialogs;
    // Each scope is declared after the object it installs, so it is gone before that object is
    // destroyed.
    CDialogRunnerScope dialogScope{dialogs};
    CScriptedPrompts prompts;
    CPromptServiceScope promptScope{prompts};
};

TEST_F(ClipArtFiles, ACategoryListsItsEntriesThenItsImportedClips)
{
    MakeClipSet();
    struct Case {
        const char* category;
        Paths clips;
        const char* reason;
    } cases[] = {
        {"Cars",
         {Clip("Cars/red car.gif"), Clip("Cars/sub/blue car.gif"), Full(), User("Cars/imported car.png")},
         "relative entries below the clip folder, a full path as it stands, no missing file or non-picture, "
         "then the imported clip"},
        {"Animals", {Clip("Animals/dog.gif")}, "line 1 is the count: an entry there is lost"},
        {"Boats", {User("Boats/sail boat.png")}, "no entry file: only the imported clips"},
        {"Nothing", {}, "neither entry file nor folder"},
    };
    // An unknown category is no error; it simply gives an empty list.
    for (const Case& c : cases)
        EXPECT_EQ(CategoryClips(folders, c.category), c.clips) << c.category << ": " << c.reason;
}

TEST_F(ClipArtFiles, TheUsersIndexIsReadFirstAndNamesThatCannotNameAFolderAreLeftOut)
{
    WriteFile(Program("(Allcategory).tbl"), "Cars\nAnimals\n");
    // "cars" is the same category as the program's "Cars", and the spelling read first stays.
    // "../up", the empty line and " a/b" cannot be folder names and are skipped.
    WriteFile(User("(Allcategory).tbl"), "Boats\ncars\n../up\n\n a/b\n");
    std::vector<std::string> categories;
    EXPECT_TRUE(ReadClipCategories(folders, categories));
    // The user's names come first in file order, then the program's that are still new. Nothing is
    // sorted at this level; the gallery does that.
    EXPECT_EQ(categories, (Paths{"Boats", "cars", "Animals"}));

    // A user's entry file stands for the program's of the same category.
    WriteFile(Program("Cars/Cars.tbl"), "1\nred car.gif\n");
    WriteFile(User("Cars/Cars.tbl"), "1\nblue car.gif\n");
    // The lists are not merged: "red car.gif" from the program's file is no longer offered.
    EXPECT_EQ(ReadClipEntries(folders, "Cars"), Paths{"blue car.gif"});
}

TEST_F(ClipArtFiles, WithoutAnIndexTheGallerySaysSoAndOpensEmpty)
{
    // The message comes first; after its OK the gallery still opens, which is why a dialog is
    // scripted too.
    prompts.Expect("Couldn't find Clipart Preview file", IDOK);
    dialogs.Expect(CClipArtDlg::IDD, {Step({}, IDCANCEL)});
    CClipArtDlg gallery(nullptr, folders);
    EXPECT_EQ(gallery.DoModal(), IDCANCEL);
    EXPECT_TRUE(gallery.m_categories.empty());
    EXPECT_TRUE(gallery.m_clips.empty());
}

TEST_F(ClipArtFiles, TheGalleryShowsTheFirstSortedCategoryAndFollowsTheChoice)
{
    MakeClipSet();
    // Place 2 of the sorted list is Cars. Clip 1 is then chosen and Insert pressed, and since the
    // gallery stays open, a Cancel has to follow.
    dialogs.Expect(CClipArtDlg::IDD,
                   {Step({{CClipArtDlg::IDC_CATEGORIES, "2"}}, CClipArtDlg::IDC_CATEGORIES),
                    Step({{CClipArtDlg::IDC_CLIPS, "1"}}, CClipArtDlg::IDC_INSERT), Step({}, IDCANCEL)});
    CClipArtDlg gallery(nullptr, folders);
    EXPECT_EQ(gallery.DoModal(), IDCANCEL) << "without a page Insert does nothing";
    // The controls as they were when the dialog opened, before the first step changed them.
    const DialogControls& shown = dialogs.ShownDialogs().at(0).initial;
    // The indexes give Boats, Cars, Animals; the gallery shows them sorted.
    EXPECT_EQ(shown.items.at(CClipArtDlg::IDC_CATEGORIES), (Paths{"Animals", "Boats", "Cars"}));
    EXPECT_EQ(shown.items.at(CClipArtDlg::IDC_CLIPS), Paths{Clip("Animals/dog.gif")});
    EXPECT_EQ(shown.text.at(CClipArtDlg::IDC_CLIPS), "0") << "the first clip is chosen";
    EXPECT_EQ(gallery.m_clips.size(), 4u) << "Cars shown";
    // Insert without a page leaves the chosen clip as it was.
    EXPECT_EQ(gallery.m_nClip, 1);
}

TEST(ClipArtGrid, KeysMoveTheChoiceDownTheColumns)
{
    // Five items in columns of two: 0 2 4 / 1 3.
    struct Case {
        ClipGridKey key;
        int from;
        int to;
        const char* reason;
    } cases[] = {
        {ClipGridKey::End, 0, 4, "the last item (column 3, row 1)"},
        {ClipGridKey::Left, 1, 4, "the last column has no row 2: the last item"},
        {ClipGridKey::Left, 0, 4, "the same row of the last column"},
        {ClipGridKey::Left, 3, 1, "the column before"},
        {ClipGridKey::Right, 4, 0, "the last column wraps to the first"},
        {ClipGridKey::Right, 1, 3, "the next column"},
        {ClipGridKey::Right, 3, 4, "a row the next column lacks: the last item"},
        {ClipGridKey::Up, 0, 4, "the first item goes to the last"},
        {ClipGridKey::Up, 2, 1, "a column's top goes to the bottom of the one before"},
        {ClipGridKey::Down, 4, 0, "the last item goes to the first"},
        {ClipGridKey::Down, 1, 2, "the bottom row goes to the next column's top"},
        {ClipGridKey::Down, 3, 4, "the bottom row goes to the next column's top"},
        {ClipGridKey::Home, 3, 0, "the first item"},
        {ClipGridKey::Down, -1, 1, "no choice counts as the first item"},
    };
    // Item i stands in column i / 2 and row i % 2. Right from 3 would be 5, past the last item, so
    // it stops at 4; Right from 4 has no next column and wraps to row 0 of the first.
    for (const Case& c : cases)
        EXPECT_EQ(MoveClipChoice(c.key, c.from, 5, 2), c.to) << c.from << ": " << c.reason;
    // -1 stands for no choice, as with the starting value -1 in the last row above.
    EXPECT_EQ(MoveClipChoice(ClipGridKey::Down, 0, 0, 2), -1) << "no items";
    // A row count of 0 is taken as 1, so each column holds one item and Right moves from 0 to 1.
    EXPECT_EQ(MoveClipChoice(ClipGridKey::Right, 0, 3, 0), 1) << "a grid lower than a cell has one row";
}

TEST_F(ClipArtFiles, FindWritesTheHitsOfAndAndOrQueries)
{
    MakeClipSet();
    // Replaces the user's index written by MakeClipSet, so Toys joins the categories.
    WriteFile(User("(Allcategory).tbl"), "Boats\nToys\n");
    // The same file name as a clip in Cars: a hit must keep its full path and not be merged by
    // name.
    MakePicture(User("Toys/red car.gif"));
    MakePicture(User("Toys/red ball.png"));
    struct Case {
        const char* keywords;
        const char* category;
        Paths hits;
        const char* reason;
    } cases[] = {
        {"red car",
         "(All Categories)",
         {Clip("Cars/red car.gif"), User("Toys/red car.gif")},
         "both words, in every category in sorted order: \"red car.gif\" of two categories"},
        {"red AND car", "Toys", {User("Toys/red car.gif")}, "one category; AND and case ignored"},
        {"blue | ball",
         "(All Categories)",
         {Clip("Cars/sub/blue car.gif"), User("Toys/red ball.png")},
         "either word"},
        {"zebra", "(All Categories)", {}, "no hits: the results file is empty"},
    };
    for (const Case& c : cases) {
        // The dialog is scripted afresh for each case, as each search opens its own.
        dialogs.Expect(CFindClipDlg::IDD, {Step({{CFindClipDlg::IDC_KEYWORD_TEXT, c.keywords},
                                                 {CFindClipDlg::IDC_CATEGORY_CHOICE, c.category}},
                                                IDOK)});
        CFindClipDlg find(folders);
        EXPECT_EQ(find.DoModal(), IDOK);
        std::string expected;
        // No hits must leave the file empty, not holding a count of 0.
        if (!c.hits.empty()) {
            // The same form as an entry file: the count on the first line, then one full path a
            // line.
            expected = std::to_string(c.hits.size()) + "\n";
            for (const std::string& hit : c.hits)
                expected += hit + "\n";
        }
        // For "red AND car" in Toys, "red ball.png" lacks "car" and drops out, while AND itself is
        // not looked for. With "|", one of the words is enough.
        EXPECT_EQ(Results(), expected) << c.keywords << ": " << c.reason;
    }
    // The choice for all categories stands in front of the sorted names.
    EXPECT_EQ(dialogs.ShownDialogs().at(0).initial.items.at(CFindClipDlg::IDC_CATEGORY_CHOICE),
              (Paths{"(All Categories)", "Animals", "Boats", "Cars", "Toys"}));
}

TEST_F(ClipArtFiles, TheGalleryShowsTheFindResultsAsACategoryOfItsOwn)
{
    MakeClipSet();
    // Find opens the second dialog from inside the first; the gallery's remaining step, Cancel,
    // runs after the search has finished.
    dialogs.Expect(CClipArtDlg::IDD, {Step({}, CClipArtDlg::IDC_FIND), Step({}, IDCANCEL)});
    dialogs.Expect(CFindClipDlg::IDD, {Step({{CFindClipDlg::IDC_KEYWORD_TEXT, "car"}}, IDOK)});
    CClipArtDlg gallery(nullptr, folders);
    gallery.DoModal();
    EXPECT_EQ(gallery.SelectedCategory(), "(Results of Last Find)");
    // Three categories from the indexes and the one for the results.
    EXPECT_EQ(gallery.m_categories.size(), 4u) << "added to the list";
    // full.gif belongs to Cars but is no hit: the word is looked for in the clip's name, not in
    // its category.
    EXPECT_EQ(gallery.m_clips, (Paths{Clip("Cars/red car.gif"), Clip("Cars/sub/blue car.gif"),
                                      User("Cars/imported car.png")}));
    EXPECT_EQ(ReadTestFile(Program("(Allcategory).tbl")), "Cars\r\nAnimals\r\n")
        << "the index is not written";
}

TEST_F(ClipArtFiles, FindKeepsUpToTwentyNineKeywordsAndAnEmptyKeywordFindsNothing)
{
    MakeClipSet();
    CAppHoldings holdings;
    // Creating the holdings makes them the current ones, and the dialog must write to the same
    // list the test reads.
    ASSERT_EQ(AppHoldings(), &holdings);
    RecentList& list = holdings.Recent(CAppHoldings::RecentListId::Keyword);
    for (int i = 0; i < 27; ++i)
        list.entries[i] = "word" + std::to_string(i);
    // The list is filled directly, so the count has to be set by hand to match the 27 entries.
    list.count = 27;
    // The first is already there and leaves the count at 27. The next two take places 27 and 28
    // and bring it to 29, and the last finds the list full.
    const char* searches[] = {"WORD3", "twenty-eight", "twenty-nine", "thirty"};
    for (const char* keywords : searches) {
        dialogs.Expect(CFindClipDlg::IDD, {Step({{CFindClipDlg::IDC_KEYWORD_TEXT, keywords}}, IDOK)});
        CFindClipDlg find(folders);
        find.DoModal();
    }
    EXPECT_EQ(list.count, 29);
    EXPECT_EQ(list.entries[27], "twenty-eight") << "WORD3 equals word3 ignoring case: not added";
    EXPECT_EQ(list.entries[28], "twenty-nine");
    EXPECT_EQ(list.entries[29], "") << "the list stops at 29";
    // The last dialog shown is the one for "thirty", opened when the list already held 29.
    EXPECT_EQ(dialogs.ShownDialogs().back().initial.items.at(CFindClipDlg::IDC_KEYWORD_TEXT).size(), 29u)
        << "the keyword box offers the list";

    // Known content, so that any writing by the refused search would show.
    WriteFile(FindResultsFile(folders), "1\nkept\n");
    // The first OK is refused because the keyword is empty, so a second step must close the
    // dialog.
    dialogs.Expect(CFindClipDlg::IDD,
                   {Step({{CFindClipDlg::IDC_KEYWORD_TEXT, ""}}, IDOK), Step({}, IDCANCEL)});
    CFindClipDlg find(folders);
    EXPECT_EQ(find.DoModal(), IDCANCEL) << "an empty keyword keeps the dialog open";
    EXPECT_EQ(Results(), "1\nkept\n");
    EXPECT_EQ(list.count, 29);
}

// Clip Properties on a picture outside the clip set.
class ClipProperties : public ClipArtFiles {
protected:
    // Sets up the full clip set, then changes the user's index so the list reads Boats, Toys,
    // Cars, Animals; the tests below choose categories by these places.
    void SetUp() override
    {
        MakeClipSet();
        WriteFile(User("(Allcategory).tbl"), "Boats\nToys\n");
        MakePicture(source, "yellow");
    }
    // Answers the small edit dialog, which serves for both new keywords and new categories.
    Step NewName(const std::string& value) { return Step({{CSimpleEditDlg::IDC_VALUE, value}}, IDOK); }
    // The base class has already made the test folder when this initializer uses it.
    std::string source = folder / "in/car.gif";
};

TEST_F(ClipProperties, KeywordsComeFromTheNameAndTheCopiesGoToEveryChosenCategory)
{
    // Categories as the index lists them: Boats, Toys (user), Cars, Animals.
    dialogs.Expect(CClipPropertiesDlg::IDD,
                   {Step({}, CClipPropertiesDlg::IDC_NEW_KEYWORD),
                    Step({}, IDOK, {{CClipPropertiesDlg::IDC_CATEGORY_LIST, {1, 2}}})});
    // The spaces around the word must be trimmed: the keyword list below holds "red".
    dialogs.Expect(CSimpleEditDlg::IDD, {NewName(" red ")});
    // The start category "to" matches Toys at place 1, ignoring case.
    CClipPropertiesDlg properties(source, "to", folders);
    EXPECT_EQ(properties.DoModal(), IDOK);
    const DialogControls& shown = dialogs.ShownDialogs().at(0).initial;
    EXPECT_EQ(shown.items.at(CClipPropertiesDlg::IDC_KEYWORDS), Paths{"car"});
    EXPECT_EQ(shown.selections.at(CClipPropertiesDlg::IDC_CATEGORY_LIST), std::vector<int>{1})
        << "the first category starting with the start category";
    EXPECT_EQ(properties.m_keywords, (Paths{"car", "red"}));
    // Both copies go below the user's folder, although Cars is a category of the program. The
    // added keyword is put in front of the name, so car.gif becomes "red car.gif".
    for (const char* category : {"Toys", "Cars"})
        EXPECT_EQ(ReadTestFile(User(std::string(category) + "/red car.gif")), ReadTestFile(source))
            << category;
    EXPECT_TRUE(properties.m_newCategories.empty());
}

TEST_F(ClipProperties, NamesAndTargets)
{
    // The double space makes no empty keyword, and only the last extension goes: "car.new.gif"
    // gives "car.new".
    EXPECT_EQ(CClipPropertiesDlg::NameKeywords("/a b/red  car.new.gif"), (Paths{"red", "car.new"}));
    // A backslash separates folders as well, so the name is ".hidden".
    EXPECT_EQ(CClipPropertiesDlg::NameKeywords("C:\\clips\\.hidden"), Paths{".hidden"})
        << "a dot at the start is no extension";
    // "car" is already in the name, so only "red" is added.
    EXPECT_EQ(CClipPropertiesDlg::TargetName("/x/car.gif", {"red", "car"}), "red car.gif");
    EXPECT_EQ(CClipPropertiesDlg::TargetName("/x/red car.gif", {"RED", "car"}), "red car.gif")
        << "a name holding all its keywords stays";
    // Each missing keyword is put in front in turn: car, then fast car, then red fast car.
    EXPECT_EQ(CClipPropertiesDlg::TargetName("/x/car.gif", {"fast", "red"}), "red fast car.gif")
        << "the last keyword ends up first";
}

TEST_F(ClipProperties, ANewCategoryJoinsTheUsersIndexOnceAndBadNamesAreRefused)
{
    // Takes the target name in Toys beforehand, so the copy has to ask about replacing it.
    WriteFile(User("Toys/red car.gif"), "older");
    dialogs.Expect(
        CClipPropertiesDlg::IDD,
        {Step({}, CClipPropertiesDlg::IDC_NEW_KEYWORD), Step({}, CClipPropertiesDlg::IDC_NEW_KEYWORD),
         Step({}, CClipPropertiesDlg::IDC_NEW_CATEGORY), Step({}, CClipPropertiesDlg::IDC_NEW_CATEGORY),
         Step({}, CClipPropertiesDlg::IDC_NEW_CATEGORY),
         Step({}, IDOK, {{CClipPropertiesDlg::IDC_CATEGORY_LIST, {1, 4}}}), Step({}, IDOK)});
    // The five answers follow the order of the button steps: two for keywords, then three for
    // categories. The first of each kind is refused with a message.
    dialogs.Expect(CSimpleEditDlg::IDD, {NewName("a/b")});
    dialogs.Expect(CSimpleEditDlg::IDD, {NewName("red")});
    dialogs.Expect(CSimpleEditDlg::IDD, {NewName("..")});
    // The new category goes to the end of the list as place 4, after Boats, Toys, Cars and
    // Animals, and the first OK step selects it together with Toys.
    dialogs.Expect(CSimpleEditDlg::IDD, {NewName("Planes")});
    dialogs.Expect(CSimpleEditDlg::IDD, {NewName("planes")});
    prompts.Expect("<a/b> cannot be used", IDOK);
    prompts.Expect("<..> cannot be used", IDOK);
    // The first OK: Toys has a red car.gif; No keeps the dialog open.
    prompts.Expect("Toys/red car.gif\nThe file already exists.", IDNO);
    // The second OK asks again, as the file is still there. Its step makes no selection, so the
    // one from the first OK still holds.
    prompts.Expect("Toys/red car.gif\nThe file already exists.", IDYES);
    CClipPropertiesDlg properties(source, "", folders);
    EXPECT_EQ(properties.DoModal(), IDOK);
    EXPECT_EQ(properties.m_keywords, (Paths{"car", "red"}));
    EXPECT_EQ(properties.m_newCategories, Paths{"Planes"}) << "planes is Planes ignoring case";
    // OK was pressed twice and "planes" was entered as well, yet the name stands in the index only
    // once.
    EXPECT_EQ(ReadTestFile(User("(Allcategory).tbl")), "Boats\nToys\nPlanes\n") << "written once";
    EXPECT_EQ(ReadTestFile(User("Toys/red car.gif")), ReadTestFile(source)) << "replaced after Yes";
    EXPECT_EQ(ReadTestFile(User("Planes/red car.gif")), ReadTestFile(source));
    EXPECT_FALSE(fs::exists(folder / "ClipArt Etc/Planes")) << "the program's folders stay as they are";
}

TEST_F(ClipProperties, AFailedCopyIsReportedAndTheDialogStaysOpen)
{
    // A plain file named Toys keeps a folder of that name from being made, so the copy has to
    // fail.
    WriteFile(User("Toys"), "a file where the category's folder belongs");
    // Only Toys is chosen. The Cancel step is needed because the failed copy leaves the dialog
    // open.
    dialogs.Expect(CClipPropertiesDlg::IDD,
                   {Step({}, IDOK, {{CClipPropertiesDlg::IDC_CATEGORY_LIST, {1}}}), Step({}, IDCANCEL)});
    // The message names the full target path; car.gif keeps its name because no keyword was added.
    prompts.Expect("could not be copied to " + User("Toys/car.gif"), IDOK);
    CClipPropertiesDlg properties(source, "", folders);
    EXPECT_EQ(properties.DoModal(), IDCANCEL);
}

TEST_F(ClipProperties, ImportingFromTheGalleryReloadsItsCategories)
{
    struct Choice : IFileNamePrompt {
        // Must be defined for the interface but refuses: the gallery's import has to ask through
        // the other method, which also takes addresses.
        bool PromptForFileName(const FileNameRequest&, std::string&) override { return false; }
        bool PromptForFileOrUrl(const FileNameRequest& request, FileOrUrlResult& result) override
        {
            EXPECT_EQ(request.filterId, FILE_KIND_PICTURE);
            result.address = path;
            return true;
        }
        std::string path;
    } choice;
    choice.path = source;
    ServiceScope<IFileNamePrompt, SetFileNamePrompt> choiceScope(choice);
    // Sorted: Animals, Boats, Cars, Toys; Boats chosen.
    dialogs.Expect(CClipArtDlg::IDD, {Step({{CClipArtDlg::IDC_CATEGORIES, "1"}}, CClipArtDlg::IDC_CATEGORIES),
                                      Step({}, CClipArtDlg::IDC_IMPORT), Step({}, IDCANCEL)});
    // A new category is made and OK pressed without touching the selection, so the clip goes to
    // what the dialog selected itself.
    dialogs.Expect(CClipPropertiesDlg::IDD, {Step({}, CClipPropertiesDlg::IDC_NEW_CATEGORY), Step({}, IDOK)});
    dialogs.Expect(CSimpleEditDlg::IDD, {NewName("Anchors")});
    CClipArtDlg gallery(nullptr, folders);
    gallery.DoModal();
    // Dialogs are counted in the order they opened: 0 is the gallery, 1 the properties and 2 the
    // name box.
    const DialogControls& properties = dialogs.ShownDialogs().at(1).initial;
    // This list keeps the index's order, where Boats is 0, while the gallery's sorted list has it
    // at 1. The category is carried over by name, not by place.
    EXPECT_EQ(properties.selections.at(CClipPropertiesDlg::IDC_CATEGORY_LIST), std::vector<int>{0})
        << "the gallery's category (Boats) chosen";
    EXPECT_EQ(gallery.m_categories, (Paths{"Anchors", "Animals", "Boats", "Cars", "Toys"}));
    // Anchors sorts to the front and moves everything down by one, so place 1 is now Animals and
    // no longer Boats.
    EXPECT_EQ(gallery.m_nCategory, 1) << "the same place in the list";
    // Animals has only this clip, since its first entry is taken for the count.
    EXPECT_EQ(gallery.m_clips, Paths{Clip("Animals/dog.gif")}) << "the category at that place shown";
    // The clip is copied to the category selected at the start and also to the newly made one.
    EXPECT_TRUE(fs::exists(User("Boats/car.gif")));
    EXPECT_TRUE(fs::exists(User("Anchors/car.gif")));
}

// Insert > Clip Art on an open page.
class InsertClipArt : public PageSessionTest {
protected:
    struct Host : CTestWizardHost {
        // The folders are read at each call, so SetUp can fill them in after the host is already
        // installed.
        std::string ClipArtFolder() const override { return folders.clipFolder; }
        std::string ClipIndexFolder() const override { return folders.indexFolder; }
        std::string UserClipIndexFolder() const override { return folders.userIndexFolder; }
        ClipArtFolders folders;
    };
    void SetUp() override
    {
        InstallWizardCommands();
        host.folders = {folder / "ClipArt", folder / "ClipArt Etc", folder / "user"};
        WriteFile(host.folders.indexFolder + "/(Allcategory).tbl", "Cars\n");
        WriteFile(host.folders.indexFolder + "/Cars/Cars.tbl", "2\nred car.gif\nblue car.gif\n");
        MakePicture(host.folders.clipFolder + "/Cars/red car.gif");
        MakePicture(host.folders.clipFolder + "/Cars/blue car.gif", "blue");
        s = std::make_unique<editing::EditingSession>();
        // The opener is set before the page opens and the clip goes in, so the inserted picture's
        // size can be read from its file.
        s->app.SetPictureOpener(std::make_unique<GifHeaderOpener>());
        // The three escaped bytes are the caret mark that other tests type directly; it puts the
        // caret after "a".
        ASSERT_TRUE(s->Open("<html><body><p>a\xE2\x80\xB8</p></body></html>", 800, folder / "page.htm"));
        s->Settle();
    }
    void TearDown() override
    {
        const std::string errors = dialogs.Check();
        // A gallery that stayed open after Insert would ask for a step the script does not have
        // and show up here.
        EXPECT_TRUE(errors.empty()) << "dialog script not followed:\n" << errors;
    }
    void Run()
    {
        // Runs the command through the command table instead of opening the gallery directly, so
        // its registration is tested too.
        const PageCommand* command = FindPageCommand(ID_INSERT_CLIP_ART);
        // Stops here if the command is not registered or has nothing to run, before the pointer is
        // used.
        ASSERT_TRUE(command && command->run);
        RunPageCommand(View().CommandTarget(), *command);
        s->Settle();
    }

    CTestFolder folder;
    Host host;
    // Declared after the host it installs, and so removed before it.
    CWizardHostScope hostScope{host};
    CScriptedDialogs dialogs;
    CDialogRunnerScope dialogScope{dialogs};
};

TEST_F(InsertClipArt, TheChosenClipGoesIntoThePageAsAPictureInOneUndoStep)
{
    const std::string before = s->Written();
    // Clip 1 is the second entry, "blue car.gif". One step is enough: with a page, Insert closes
    // the gallery.
    dialogs.Expect(CClipArtDlg::IDD, {Step({{CClipArtDlg::IDC_CLIPS, "1"}}, CClipArtDlg::IDC_INSERT)});
    Run();
    const std::string after = s->Written();
    // The space is written as %20 in the address, and 12 by 10 is the size MakePicture gives by
    // default.
    EXPECT_NE(after.find("blue%20car.gif\" width=\"12\" height=\"10\""), std::string::npos) << after;
    OnEditUndo(View().CommandTarget());
    s->Settle();
    EXPECT_EQ(s->Written(), before);
}

TEST_F(InsertClipArt, EnterInsertsTooAndClosesEvenWithoutAClip)
{
    // No clip is chosen in the script, so Enter takes the one selected when the gallery opens.
    dialogs.Expect(CClipArtDlg::IDD, {Step({}, IDOK)});
    Run();
    EXPECT_NE(s->Written().find("red%20car.gif"), std::string::npos) << "the first clip was chosen";

    const std::string before = s->Written();
    // The index still lists Cars but its entry file is gone, and imported clips do not exist here,
    // so the gallery opens without any clip.
    fs::remove(host.folders.indexFolder + "/Cars/Cars.tbl");
    dialogs.Expect(CClipArtDlg::IDD, {Step({}, IDOK)});
    Run();
    // Enter closed the gallery in its single step and the page is unchanged.
    EXPECT_EQ(s->Written(), before);
}

TEST_F(InsertClipArt, ACellShowsItsPictureFittedAndCentredAndTheChosenOneFramedInBlue)
{
    MakePicture(folder / "wide.gif", "red", "40x20");
    MakePicture(folder / "tall.gif", "red", "10x40");
    WriteFile(folder / "broken.gif", "no picture");
    // Each record as "kind left,top,right,bottom colour".
    auto drawn = [](const std::string& path, bool chosen) {
        // Records the drawing calls instead of painting, so the rectangles can be compared as
        // text.
        CFixedMetricsDC dc;
        DrawClipCell(dc, path, CRect(0, 0, kClipCellWidth, kClipCellHeight), chosen);
        std::string text;
        // Everything that is not a picture is written as "frame", the filled background included;
        // only those lines carry a colour.
        for (const DrawRecord& r : dc.GetRecords())
            text += std::string(r.kind == DrawKind::Picture ? "picture" : "frame") + " " +
                    std::to_string(r.rect.left) + "," + std::to_string(r.rect.top) + "," +
                    std::to_string(r.rect.right) + "," + std::to_string(r.rect.bottom) +
                    (r.kind == DrawKind::Picture ? std::string() : " " + std::to_string(r.color)) + "\n";
        return text;
    };
    // 16777215 is 0xFFFFFF, white with all three colour bytes full.
    const std::string white = " 16777215\n", blue = " " + std::to_string(RGB(0, 0, 255)) + "\n";
    // Scaled to the cell's width of 86, the 40 by 20 picture becomes 43 high. That leaves 46 of
    // 89, so it starts at 23 and ends at 66. The blue frame comes last and lies over the picture.
    EXPECT_EQ(drawn(folder / "wide.gif", true),
              "frame 0,0,86,89" + white + "picture 0,23,86,66\nframe 0,0,86,89" + blue)
        << "as wide as the cell, centred up and down, framed in blue";
    // Scaled to the height of 89, the 10 by 40 picture becomes 22 wide. That leaves 64 of 86, so
    // it runs from 32 to 54.
    EXPECT_EQ(drawn(folder / "tall.gif", false), "frame 0,0,86,89" + white + "picture 32,0,54,89\n")
        << "as high as the cell, centred sideways";
    EXPECT_EQ(drawn(folder / "broken.gif", false), "frame 0,0,86,89" + white) << "no picture: an empty cell";
}

TEST(ProgramClipSet, EveryEntryNamesAPictureTheBuildDrew)
{
    const std::string data = VIVADOV_DATA_DIR_DEFAULT;
    const ClipArtFolders program{data + "/ClipArt", data + "/ClipArt Etc", ""};
    std::vector<std::string> categories;
    ASSERT_TRUE(ReadClipCategories(program, categories));
    // In the index's own order, not sorted.
    EXPECT_EQ(categories, (Paths{"Shapes", "Arrows", "Signs"}));
    for (const std::string& category : categories) {
        const Paths entries = ReadClipEntries(program, category);
        // Guards the comparison below, which two empty lists would pass.
        EXPECT_GE(entries.size(), 3u) << category;
        // CategoryClips leaves out missing files and non-pictures, so equal counts mean that no
        // entry was dropped.
        EXPECT_EQ(CategoryClips(program, category).size(), entries.size())
            << category << ": a clip is missing";
    }
}

} // namespace
