// The Thumbnail Wizard's rules without a window: the grid step 3 proposes
// and rows following columns, the names step 2 gives pictures taken from
// the tree, typed or taken by folder, the thumbnail path applied on Next,
// the refusals of a thumbnail over its own picture, and the layout preview
// on the fixed-metrics device context.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "../platform/PromptScript.h"
#include "../platform/TestFolder.h"
#include "../site/MemoryTreeControl.h"
#include "platform/Prompt.h"
#include "platform/ScriptedDialogs.h"
#include "site/ShellTree.h"
#include "util/ControlIds.h"
#include "util/FixedMetricsDC.h"
#include "wizards/ThumbnailWizard.h"

namespace {

using Step = CScriptedDialogs::Step;

// A folder with picture files (their bytes do not matter to step 2) and a
// sheet whose step 2 is set up, the current folder kept.
class ThumbnailWizardPage : public ::testing::Test {
protected:
    // The names cover the cases step 2 tells apart: two plain pictures, one that already carries
    // the small_ marker, and a file that is no picture.
    void SetUp() override
    {
        for (const char* name : {"photo.jpg", "beach.png", "small_done.jpg", "notes.txt"})
            WriteTestFile(folder / name, "x");
        // This is static and survives from test to test, so it is emptied before the step is set
        // up; otherwise it could name a folder of an earlier test.
        ThumbnailWizPage2::s_rememberedFolder.clear();
        page().OnInitDialog();
    }
    // Runs after a fatal assertion too, and before the members are destroyed, so the process has
    // left the test folder by the time that folder goes.
    void TearDown() override { std::filesystem::current_path(m_cwd); }
    ThumbnailWizPage2& page() { return sheet.m_page2; }
    // Gives the thumbnail names in row order, so that one comparison covers both content and
    // order.
    std::vector<std::string> Thumbnails() const
    {
        std::vector<std::string> names;
        for (const auto& row : sheet.m_page2.m_rows)
            names.push_back(row.thumbnail);
        return names;
    }

    CTestFolder folder;
    CRazoruThumbNailWiz2Sheet sheet;
    // Set when the fixture is built, before any test can change the current folder.
    std::filesystem::path m_cwd = std::filesystem::current_path();
};

} // namespace

TEST(ThumbnailWizardRules, DefaultGridAndRowsFollowingColumns)
{
    struct Case {
        int count, rows, columns;
        const char* why;
    } cases[] = {
        {1, 1, 1, "one picture is one cell"},
        {4, 2, 2, "a square number gives a square"},
        {5, 3, 2, "rows one more than the root, the columns that hold them all"},
        {10, 4, 3, "ten pictures in four rows of three"},
        {2, 2, 1, "two pictures stand one above the other"},
        {0, 1, 1, "no count still gives one cell"},
    };
    for (const Case& c : cases) {
        int rows = 0, columns = 0;
        // Rows come from the square root, raised to the next whole number, and columns are then as
        // few as will do. For 5 the root lies between 2 and 3, so 3 rows, and 5 / 3 rounded up
        // gives 2 columns. For 10 it is 4 rows and 10 / 4 rounded up, 3 columns.
        ThumbnailDefaultGrid(c.count, rows, columns);
        EXPECT_EQ(rows, c.rows) << c.why;
        EXPECT_EQ(columns, c.columns) << c.why;
    }
    struct Follow {
        int count, columns, rows;
        const char* why;
    } follows[] = {
        {5, 3, 2, "five in three columns need two rows"},
        {5, 1, 5, "one column holds one picture a row"},
        {10, 4, 3, "rounded up"},
        {3, 9, 1, "more columns than pictures: one row"},
    };
    // The count divided by the columns, rounded up: 10 in 4 columns gives 3 rows, the last of them
    // partly filled.
    for (const Follow& f : follows)
        EXPECT_EQ(ThumbnailRowsFor(f.count, f.columns), f.rows) << f.why;
}

TEST(ThumbnailWizardRules, NamesOfTreeAndTypedPictures)
{
    // An empty expected name means that the picture is refused for want of an extension.
    struct Case {
        bool typed;
        const char* marker;
        const char* picture;
        const char* expected;
        const char* why;
    } cases[] = {
        {false, "small_", "photo.jpg", "small_photo.jpg", "the marker goes before the name"},
        {false, "", "photo.jpg", "small_photo.jpg", "an empty marker falls back to small_"},
        {false, "small_", ".hidden", "", "no '.' after the first character: no picture name"},
        {true, "small_", "/pics/photo.jpg", "/pics/photosmall_.jpg",
         "a typed path gets the marker before its extension"},
        {true, "", "/pics/photo.jpg", "/pics/photo_small.jpg", "a typed path falls back to _small"},
        {true, "t", "/pics.d/photo", "", "a dot in the folder is no extension"},
    };
    for (const Case& c : cases) {
        // The two ways differ in where the marker goes and in what stands in for an empty one.
        // With "small_", a tree picture becomes "small_photo.jpg", while a typed one keeps its
        // folder and becomes "/pics/photosmall_.jpg".
        const std::string name =
            c.typed ? TypedThumbnailName(c.marker, c.picture) : TreeThumbnailName(c.marker, c.picture);
        EXPECT_EQ(name, c.expected) << c.why;
    }
}

TEST_F(ThumbnailWizardPage, TreeAndTypedPicturesTakenOnce)
{
    sheet.m_strMarker = "small_";
    // True although notes.txt was left out: a skipped file does not stop the action.
    ASSERT_TRUE(page().AddPictures({folder / "photo.jpg", folder / "notes.txt"}));
    EXPECT_EQ(Thumbnails(), std::vector<std::string>{"small_photo.jpg"}) << "notes.txt is no picture";
    EXPECT_EQ(page().m_strTarget, folder.Path() + "/") << "a tree picture fills the empty thumbnail path";
    EXPECT_EQ(ThumbnailWizPage2::s_rememberedFolder, folder.Path());

    // The same picture again by every way of adding.
    page().AddPictures({folder / "photo.jpg"});
    // Only beach.png is new here. small_done.jpg is passed over without a question because it
    // carries the current marker, whereas AddPictures would ask about it.
    page().AddFolder(folder.Path());
    page().TypedPath(folder / "photo.jpg");
    EXPECT_EQ(Thumbnails(), (std::vector<std::string>{"small_photo.jpg", "small_beach.png"}))
        << "All >> skips the listed picture, small_done.jpg and notes.txt";

    // A typed picture keeps its full path and does not touch the thumbnail path.
    WriteTestFile(folder / "other.gif", "x");
    // A value no picture here could produce, so that any change made by the typed path would show.
    page().m_strTarget = "/elsewhere/";
    std::filesystem::current_path(folder.Path());
    ASSERT_TRUE(page().TypedPath("other.gif")) << "a relative name is read against the current folder";
    // The row stores full paths even though a bare name was typed, so later changes of the current
    // folder do not matter to it.
    EXPECT_EQ(page().m_rows.back().thumbnail, folder.Path() + "/othersmall_.gif");
    EXPECT_EQ(page().m_rows.back().original, folder.Path() + "/other.gif");
    EXPECT_EQ(page().m_strTarget, "/elsewhere/");
    EXPECT_FALSE(page().TypedPath("other.gif")) << "Enter on the same text does nothing";
}

TEST_F(ThumbnailWizardPage, ThumbnailPathAppliedOrEmptied)
{
    sheet.m_strMarker = "small_";
    page().AddPictures({folder / "photo.jpg"});
    page().TypedPath(folder / "beach.png");
    // The first picture comes from the tree and has filled the thumbnail path with the test
    // folder; the second was typed and carries its own folder. BuildPairs combines the rows with
    // the path at each call and leaves the rows as they are, which is why the same two rows give
    // three different results below.
    EXPECT_EQ(page().BuildPairs(),
              (std::vector<ThumbnailPair>{{folder / "small_photo.jpg", folder / "photo.jpg"},
                                          {folder / "beachsmall_.png", folder / "beach.png"}}));
    page().m_strTarget = "/thumbs";
    // The thumbnail path also replaces the folder of a typed picture; just the file name of the
    // row is kept.
    EXPECT_EQ(page().BuildPairs().back().thumbnail, "/thumbs/beachsmall_.png") << "a '/' is added";
    page().m_strTarget.clear();
    EXPECT_EQ(page().BuildPairs(),
              (std::vector<ThumbnailPair>{{"small_photo.jpg", folder / "photo.jpg"},
                                          {folder / "beachsmall_.png", folder / "beach.png"}}))
        << "an emptied path leaves tree names bare and typed paths whole";
}

TEST_F(ThumbnailWizardPage, MarkedPictureAskedAbout)
{
    sheet.m_strMarker = "small_";
    {
        CPromptScript prompts;
        // The answers are used in this order, one for each marked picture. photo.jpg and beach.png
        // carry no marker and take none.
        prompts.Expect("may already be a thumbnail", IDNO);
        prompts.Expect("may already be a thumbnail", IDYES);
        prompts.Expect("may already be a thumbnail", IDCANCEL);
        // No leaves out small_done.jpg but the list goes on, so photo.jpg is still added and the
        // call succeeds.
        EXPECT_TRUE(page().AddPictures({folder / "small_done.jpg", folder / "photo.jpg"}));
        EXPECT_TRUE(page().m_rows.size() == 1) << "No skips the picture";
        WriteTestFile(folder / "small_b.jpg", "x");
        // A picture refused earlier is asked about again. After Yes it is named like any other,
        // which gives "small_small_done.jpg".
        EXPECT_TRUE(page().AddPictures({folder / "small_done.jpg"}));
        // Cancel comes at the first picture, so beach.png is not reached although it would need no
        // question. The rows added earlier stay.
        EXPECT_FALSE(page().AddPictures({folder / "small_b.jpg", folder / "beach.png"}))
            << "Cancel stops the whole action";
    }
    EXPECT_EQ(Thumbnails(), (std::vector<std::string>{"small_photo.jpg", "small_small_done.jpg"}));
}

TEST_F(ThumbnailWizardPage, UpDownRemoveAndRename)
{
    sheet.m_strMarker = "t_";
    // With the marker "t_", small_done.jpg no longer looks like a thumbnail, so the folder gives
    // three rows instead of two.
    page().AddFolder(folder.Path()); // beach.png, photo.jpg, small_done.jpg
    ASSERT_EQ(page().m_rows.size(), 3u);
    // Rows 1 and 2 move up as a block past beach.png, which ends up last.
    page().m_selected = {1, 2};
    page().MoveSelected(true);
    EXPECT_EQ(Thumbnails(), (std::vector<std::string>{"t_photo.jpg", "t_small_done.jpg", "t_beach.png"}));
    EXPECT_EQ(page().m_selected, (std::vector<int>{0, 1})) << "the selection moves with the rows";
    page().MoveSelected(true);
    EXPECT_EQ(Thumbnails()[0], "t_photo.jpg") << "the top row stays";
    page().m_selected = {0};
    // photo.jpg goes down to row 1 and small_done.jpg takes row 0. The renames below count on this
    // order.
    page().MoveSelected(false);
    EXPECT_EQ(Thumbnails()[1], "t_photo.jpg");

    struct Rename {
        const char* name;
        bool taken;
        const char* why;
    } renames[] = {
        {"", false, "an empty name"},
        {"notes.txt", false, "no picture name"},
        {"", false, "the original of a row"},
        {"photo.jpg", false, "the row's own picture once the thumbnail path is applied"},
        {"mine.png", true, "a new picture name"},
    };
    // Filled in here because the original's path is known only at run time. The pointer stays good
    // since the loop renames row 1 and leaves row 0's original alone.
    renames[2].name = page().m_rows[0].original.c_str();
    const int row = 1; // photo.jpg
    // The accepted name comes last, so the four refusals are tried against a row that still has
    // its first name.
    for (const Rename& r : renames)
        EXPECT_EQ(page().RenameRow(row, r.name), r.taken) << r.why;
    EXPECT_EQ(page().m_rows[row].thumbnail, "mine.png");
    page().m_selected = {0, 2};
    // Both outer rows go and the middle one stays, which fails if removing row 0 shifts the row
    // meant by index 2.
    page().RemoveSelected();
    EXPECT_EQ(Thumbnails(), std::vector<std::string>{"mine.png"});
}

TEST_F(ThumbnailWizardPage, NextRefusesNoRowsAndAThumbnailOverItsPicture)
{
    CPromptScript prompts;
    prompts.Expect("You need to add images", IDOK);
    // A result of -1 keeps the wizard on this step and 0 lets it go on.
    EXPECT_EQ(page().OnWizardNext(), -1);

    sheet.m_strMarker = "small_";
    page().AddPictures({folder / "photo.jpg"});
    page().UpdateData(false);                 // the controls show the thumbnail path, as after a press
    // With the thumbnail path in front, this name becomes the full path of the original, so
    // writing the thumbnail would overwrite the picture.
    page().m_rows[0].thumbnail = "photo.jpg"; // as an edit with an empty marker would leave it
    prompts.Expect("would replace the picture itself", IDOK);
    EXPECT_EQ(page().OnWizardNext(), -1);
    // A refused Next hands nothing on to the sheet; the pairs and the count are filled when the
    // step is accepted.
    EXPECT_TRUE(sheet.m_pairs.empty());

    page().m_rows[0].thumbnail = "small_photo.jpg";
    EXPECT_EQ(page().OnWizardNext(), 0);
    EXPECT_EQ(sheet.m_nCount, 1);
    EXPECT_EQ(sheet.m_pairs.front().thumbnail, folder / "small_photo.jpg");
}

TEST_F(ThumbnailWizardPage, WalkedThroughTheThreeSteps)
{
    CScriptedDialogs dialogs;
    CDialogRunnerScope scope(dialogs);
    // One script runs through the whole sheet: sizing by percentage and the marker in step 1, a
    // typed file in step 2, the table option in step 3. A step sets its values before it sends its
    // command, so the 30 is in place when Next is pressed.
    dialogs.Expect(CRazoruThumbNailWiz2Sheet::IDD,
                   {Step({{ThumbnailPage1::IDC_TW_PREFIX, "mini_"}}, ThumbnailPage1::IDC_TW_BY_PERCENT),
                    Step({{ThumbnailPage1::IDC_TW_PERCENT, "30"}}, ID_WIZNEXT),
                    Step({{ThumbnailWizPage2::IDC_TW_FILE_NAME, folder / "photo.jpg"}},
                         ThumbnailWizPage2::IDC_TW_FILE_NAME),
                    Step({}, ID_WIZNEXT),
                    Step({{ThumbnailWizPage3::IDC_TW_CREATE_TABLE, "1"}}, ID_WIZFINISH)});
    // A new sheet, because the fixture's own has already had its step 2 set up outside a dialog.
    CRazoruThumbNailWiz2Sheet wizard;
    EXPECT_EQ(wizard.DoModal(), ID_WIZFINISH);
    EXPECT_EQ(dialogs.Check(), "");
    EXPECT_EQ(wizard.m_nWidth, 0) << "sizing by percentage";
    EXPECT_EQ(wizard.m_nPercent, 30);
    EXPECT_EQ(wizard.m_strMarker, "mini_");
    ASSERT_EQ(wizard.m_pairs.size(), 1u);
    // The file was typed, so the marker from step 1 goes before the extension.
    EXPECT_EQ(wizard.m_pairs[0].thumbnail, folder / "photomini_.jpg");
    EXPECT_EQ(wizard.m_nRows, 1) << "one original: one row";
    EXPECT_EQ(wizard.m_nColumns, 1);
    EXPECT_EQ(wizard.m_page3.m_strSummary,
              "Total thumbnails: 1. Thumbnail's size will be 30% of original image's size.");
}

TEST_F(ThumbnailWizardPage, ColumnsOutOfRangeKeepTheLastValue)
{
    // Set by hand in place of pressing Next in step 2, which is what fills in the count.
    sheet.m_nCount = 5;
    ThumbnailWizPage3& step3 = sheet.m_page3;
    step3.OnInitDialog();
    EXPECT_EQ(step3.m_nRows, 3);
    EXPECT_EQ(step3.m_nColumns, 2);
    // One good value, then three refused ones: too small, too large and no number. With 3 columns
    // the 5 pictures need 2 rows, and the refused values must change neither number.
    for (const char* typed : {"3", "0", "10001", "abc"}) {
        step3.m_controls.text[ThumbnailWizPage3::IDC_TW_COLUMNS] = typed;
        step3.OnCommand(ThumbnailWizPage3::IDC_TW_COLUMNS);
    }
    EXPECT_EQ(step3.m_nColumns, 3) << "refused values give the last good one back";
    EXPECT_EQ(step3.m_nRows, 2) << "rows follow the columns";
    // The box is put back as well, so it does not go on showing "abc" while the wizard uses 3.
    EXPECT_EQ(step3.m_controls.text[ThumbnailWizPage3::IDC_TW_COLUMNS], "3");
}

TEST(ThumbnailWizardRules, LayoutPreviewOnFixedMetrics)
{
    CFixedMetricsDC dc;
    // The numbers after the rectangle are rows, columns and pictures: 2 rows of 3 cells for 5
    // pictures.
    DrawThumbnailLayout(dc, CRect(0, 0, 240, 180), 2, 3, 5);
    std::vector<CRect> fills;
    int lines = 0;
    for (const DrawRecord& record : dc.GetRecords()) {
        if (record.kind == DrawKind::FillRect) {
            EXPECT_EQ(record.color, RGB(255, 255, 0));
            fills.push_back(record.rect);
        }
        // The comparison adds 1 for a line and 0 for other records.
        lines += record.kind == DrawKind::Line;
    }
    // Cells of 77 x 57 under a title line; each mark 70 x 52 (4:3, even sides).
    ASSERT_EQ(fills.size(), 5u) << "five pictures in six cells";
    EXPECT_EQ(fills[0], CRect(7, 63, 77, 115));
    // Marks are drawn row by row, so index 4 is the second cell of the second row. It lies one
    // cell to the right and one down from the first: 7 + 77 = 84 and 63 + 57 = 120.
    EXPECT_EQ(fills[4], CRect(84, 120, 154, 172)) << "second row, second cell";
    EXPECT_EQ(lines, 2 + 4 + 2) << "edges, rows + 2 horizontals, columns - 1 inner lines";

    // The records add up over calls, so the marks of the first drawing would otherwise be found
    // again.
    dc.ClearRecords();
    // 19 rows of 2 columns hold exactly 38 pictures, so it is the number of rows and not a lack of
    // pictures that leaves the marks out.
    DrawThumbnailLayout(dc, CRect(0, 0, 240, 180), 19, 2, 38);
    EXPECT_TRUE(std::none_of(dc.GetRecords().begin(), dc.GetRecords().end(), [](const DrawRecord& r) {
        return r.kind == DrawKind::FillRect;
    })) << "19 rows draw the grid only";
}

TEST_F(ThumbnailWizardPage, TreeButtonsPreviewAndTypedFolders)
{
    // The picture tree over the test folder: "Home" is the folder.
    std::filesystem::create_directories(folder / "pics/inner");
    CMemoryTreeControl control;
    CShellTree tree(control, CShellNamespace(ShellPlaces{folder.Path(), {}, {}}));
    // The folders are created first, so they are on disk when the tree reads them.
    tree.Populate(kShellShowPictures, folder.Path());
    page().AttachTree(&tree);
    sheet.m_strMarker = "small_";
    const TreeItemHandle home = control.Find(tree.RootItem(), "Home");
    ASSERT_NE(home, nullptr);
    // The search below looks among the children of "Home", so the folder is opened first.
    tree.ExpandItem(home);
    const TreeItemHandle photo = control.Find(home, "photo.jpg");
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(control.Find(home, "notes.txt"), nullptr) << "the tree lists pictures only";

    // A folder enables "&All >>", a picture "&>>"; either shows its path.
    tree.Selection().ResetTo(home, true);
    page().OnCommand(ThumbnailWizPage2::IDC_TW_TREE);
    EXPECT_TRUE(page().IsControlEnabled(ThumbnailWizPage2::IDC_TW_ALL));
    EXPECT_FALSE(page().IsControlEnabled(ThumbnailWizPage2::IDC_TW_ADD));
    EXPECT_EQ(page().m_controls.text[ThumbnailWizPage2::IDC_TW_PREVIEW], "") << "a folder has no preview";
    tree.Selection().ResetTo(photo, true);
    page().OnCommand(ThumbnailWizPage2::IDC_TW_TREE);
    EXPECT_TRUE(page().IsControlEnabled(ThumbnailWizPage2::IDC_TW_ADD));
    EXPECT_EQ(page().m_controls.text[ThumbnailWizPage2::IDC_TW_FILE_NAME], folder / "photo.jpg");
    EXPECT_EQ(page().m_controls.text[ThumbnailWizPage2::IDC_TW_PREVIEW], folder / "photo.jpg");
    page().OnCommand(ThumbnailWizPage2::IDC_TW_ADD);
    EXPECT_EQ(Thumbnails(), std::vector<std::string>{"small_photo.jpg"});
    EXPECT_TRUE(page().IsControlEnabled(ThumbnailWizPage2::IDC_TW_REMOVE_ALL));
    EXPECT_FALSE(page().IsControlEnabled(ThumbnailWizPage2::IDC_TW_RENAME)) << "no row selected";

    // A row chosen shows its original; "&Preview" off shows none.
    tree.Selection().ResetTo(home, true);
    // The folder goes back to being the tree's choice, which clears the preview. The picture shown
    // next must therefore come from the chosen row.
    page().OnCommand(ThumbnailWizPage2::IDC_TW_TREE);
    // The list control's text holds the index of the chosen row, counted from zero.
    page().m_controls.text[ThumbnailWizPage2::IDC_TW_LIST] = "0";
    page().OnCommand(ThumbnailWizPage2::IDC_TW_LIST);
    EXPECT_EQ(page().m_controls.text[ThumbnailWizPage2::IDC_TW_PREVIEW], folder / "photo.jpg");
    EXPECT_TRUE(page().IsControlEnabled(ThumbnailWizPage2::IDC_TW_RENAME));
    page().m_controls.text[ThumbnailWizPage2::IDC_TW_SHOW_PREVIEW] = "0";
    page().OnCommand(ThumbnailWizPage2::IDC_TW_SHOW_PREVIEW);
    EXPECT_EQ(page().m_controls.text[ThumbnailWizPage2::IDC_TW_PREVIEW], "");

    // A typed folder that does not exist opens the tree at its parent.
    EXPECT_TRUE(page().TypedPath(folder / "pics/inner/missing"));
    // The missing last part is dropped and the nearest folder above it is used.
    EXPECT_EQ(page().m_strExpandTo, folder / "pics/inner");
    const TreeItemHandle pics = control.Find(home, "pics");
    ASSERT_NE(pics, nullptr);
    // Opening "pics" is what makes "inner" visible in the tree.
    EXPECT_TRUE(control.IsExpanded(pics)) << "the tree was opened down to the folder";
    // The tree and its control are local and are destroyed before the fixture's sheet, so the page
    // must let go of them here.
    page().AttachTree(nullptr);
}
