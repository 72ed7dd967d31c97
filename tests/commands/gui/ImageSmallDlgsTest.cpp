// The Plugin and Thumbnail dialogs: the EMBED's alignment as shown and as
// written, what OK writes (only what changed, in one undo step), and the
// thumbnail's name checks, ratio arithmetic and folder choice.
#include <gtest/gtest.h>

#include <fstream>

#include "ImageDialogFixture.h"
#include "commands/ImageSmallDlgs.h"
#include "elements/ObjectElements.h"
#include "platform/FolderPrompt.h"

namespace {

// Each test queues its script with dialogs.Expect and then runs the command or DoModal; a step
// sets control texts and then presses a control or button. The Plugin tests open a page, make its
// EMBED the current element and judge the result by the page as written. The Thumbnail tests build
// their dialog directly and read its fields and control texts. Thumbnail sizes live in the shared
// CThumbnailDlg::Settings(), so state can pass from one dialog to the next and the fixture has to
// reset it.
class Plugin : public ImageDialogTest {
protected:
    // Looks the EMBED up afresh on each call, because every Open brings a new page and an element
    // kept from the last one would be stale.
    void RunCommand()
    {
        CElement* embed = Find(TAG_EMBED);
        View().SetCurrentElement(embed, true);
        ShowProperties(View().CommandTarget(), embed, TAG_EMBED, 0, 0);
    }
    // Cuts from "<embed" through the next '>', so `<p><embed src="a.mid"></p>` gives `<embed
    // src="a.mid">`. Attribute checks then cannot be met by other tags of the page. Without an
    // EMBED the result is empty.
    static std::string EmbedTag(const std::string& body)
    {
        const size_t at = body.find("<embed");
        return at == std::string::npos ? std::string() : body.substr(at, body.find('>', at) + 1 - at);
    }
};

TEST_F(Plugin, AlignmentOpensWithItsEntryAndDefaultRemovesIt)
{
    const struct {
        const char* align;
        const char* shown;
    } rows[] = {
        {"align=\"RIGHT\"", "Right"},
        {"align=left", "Left"},
        {"align=\"\"", "(Default)"},
        {"align=center", "(Default)"},
    };
    // Letter case and missing quotes do not matter: RIGHT shows as "Right" and a bare left as
    // "Left". An empty value and center have no entry of their own, so both show "(Default)".
    for (const auto& row : rows) {
        Open(std::string("<p>café<embed src=\"a.mid\" ") + row.align +
             " width=\"100\" height=\"40\">日本</p>");
        dialogs.Expect(CPluginDlg::IDD, {{{}, IDCANCEL}});
        RunUnchanged([&] { RunCommand(); });
        EXPECT_EQ(Shown().text.at(IDC_PG_ALIGN), row.shown) << row.align;
        EXPECT_EQ(Shown().text.at(IDC_PG_WIDTH), "100");
        EXPECT_EQ(Shown().text.at(IDC_PG_SOURCE), "a.mid");
    }

    Open("<p>café<embed src=\"a.mid\" align=\"RIGHT\">日本</p>");
    // The first step picks the entry and fires the list's own control, so the dialog handles the
    // choice before the second step presses OK.
    dialogs.Expect(CPluginDlg::IDD, {{{{IDC_PG_ALIGN, "(Default)"}}, IDC_PG_ALIGN}, {{}, IDOK}});
    // The text returned is that of the changed page, from before the undo; otherwise the tag would
    // still carry its old ALIGN.
    std::string tag = EmbedTag(RunAndUndo([&] { RunCommand(); }));
    EXPECT_EQ(tag.find("align"), std::string::npos) << tag;

    Open("<p><embed src=\"a.mid\"></p>");
    // Only two fields are set. The entry "Left" is written as the lower-case value left, and the
    // untouched height must not appear as an attribute.
    dialogs.Expect(CPluginDlg::IDD, {{{{IDC_PG_ALIGN, "Left"}, {IDC_PG_WIDTH, "300"}}, IDOK}});
    tag = EmbedTag(RunAndUndo([&] { RunCommand(); }));
    EXPECT_NE(tag.find("align=\"left\""), std::string::npos) << tag;
    EXPECT_NE(tag.find("width=\"300\""), std::string::npos) << tag;
    EXPECT_EQ(tag.find("height"), std::string::npos) << "the height was not touched: " << tag;
}

TEST_F(Plugin, OkWithoutChangesKeepsTheEmbedAsItWas)
{
    // No WIDTH or HEIGHT: OK must not write a size of 0, nor drop CENTER.
    Open("<p>café<embed src=\"a.mid\" align=center>日本</p>");
    dialogs.Expect(CPluginDlg::IDD, {{{}, IDOK}});
    RunUnchanged([&] { RunCommand(); });
}

TEST_F(Plugin, AMovieIsTitledMovie)
{
    Open("<p><embed src=\"a.mid\"></p>");
    auto* embed = dynamic_cast<CEmbedElement*>(Find(TAG_EMBED));
    ASSERT_NE(embed, nullptr);
    // The title is settled in the constructor, so a second dialog is built after the kind changes
    // instead of reusing this one.
    EXPECT_EQ(CPluginDlg(embed, &View()).m_strTitle, "Plugin");
    embed->m_nKind = EMBED_MOVIE;
    EXPECT_EQ(CPluginDlg(embed, &View()).m_strTitle, "Movie");
}

// A folder chooser that answers with one folder.
class CFixedFolder : public IFolderPrompt {
public:
    explicit CFixedFolder(std::string answer) : m_answer(std::move(answer)) {}
    // Returns true, as a user's choice would, and gives the same answer at every call. The start
    // folder is recorded so that a test can check what the dialog proposed.
    bool BrowseForFolder(const std::string&, const std::string& start, std::string& folder) override
    {
        starts.push_back(start);
        folder = m_answer;
        return true;
    }
    std::vector<std::string> starts;

private:
    std::string m_answer;
};

class Thumbnail : public ImageDialogTest {
protected:
    // The settings are static and outlive each dialog. Without the reset, the 1 x 1 left by the
    // name test could become the starting size where another test expects 192.
    Thumbnail() { CThumbnailDlg::Settings() = ThumbnailSettings(); }
    ~Thumbnail() override { CThumbnailDlg::Settings() = ThumbnailSettings(); }
};

TEST_F(Thumbnail, SizesFollowTheRatioWhenAFieldIsLeft)
{
    // With ratio 1.5, width 150 gives height 150 / 1.5 = 100, and height 101 gives width 151.5,
    // cut to 151. With the box off, the height keeps its initial 192. Clicking the box on works
    // from the height: 20 * 1.5 = 30, whatever the width was.
    const struct {
        std::map<int, std::string> set;
        int left; // the control left (or the box clicked)
        const char* width;
        const char* height;
    } rows[] = {
        {{{IDC_TN_WIDTH, "150"}}, IDC_TN_WIDTH, "150", "100"},
        {{{IDC_TN_HEIGHT, "101"}}, IDC_TN_HEIGHT, "151", "101"}, // 151.5 truncated
        {{{IDC_TN_PRESERVE, "0"}, {IDC_TN_WIDTH, "150"}}, IDC_TN_WIDTH, "150", "192"},
        {{{IDC_TN_PRESERVE, "1"}, {IDC_TN_HEIGHT, "20"}}, IDC_TN_PRESERVE, "30", "20"},
    };
    for (const auto& row : rows) {
        CThumbnailDlg dialog;
        dialog.m_dAspectRatio = 1.5;
        // The row that clicks the box starts with it off, so that the click is what turns it on;
        // the others start with it on.
        dialog.m_bPreserve = row.left == IDC_TN_PRESERVE ? 0 : 1;
        dialogs.Expect(CThumbnailDlg::IDD, {{row.set, row.left}, {{}, IDCANCEL}});
        dialog.DoModal();
        EXPECT_EQ(dialog.m_controls.text.at(IDC_TN_WIDTH), row.width);
        EXPECT_EQ(dialog.m_controls.text.at(IDC_TN_HEIGHT), row.height);
    }
    EXPECT_EQ(CThumbnailDlg::Settings().width, 192) << "Cancel keeps the shared size";
}

TEST_F(Thumbnail, OkChecksTheNameAndKeepsTheSizeForTheNextUse)
{
    std::ofstream(folder / "taken.jpg") << "x";
    CThumbnailDlg dialog;
    dialog.m_strName = folder / "small_p.txt";
    // Not a picture name: refused with the name shown, focus on it.
    prompts.Expect(folder / "small_p.txt\nInvalid image file name.", IDOK);
    // An existing file: No keeps the dialog open, Yes goes on.
    prompts.Expect(folder / "taken.jpg\nThe file already exists.", IDNO);
    // The three prompts answer the three OK presses in order: the .txt name is refused, taken.jpg
    // is declined with No, and the same name is then accepted with Yes. The zero sizes entered in
    // the first step stay in place through both refusals.
    prompts.Expect(folder / "taken.jpg\nThe file already exists.", IDYES);
    dialogs.Expect(CThumbnailDlg::IDD, {{{{IDC_TN_WIDTH, "0"}, {IDC_TN_HEIGHT, "0"}}, IDOK},
                                        {{{IDC_TN_NAME, folder / "taken.jpg"}}, IDOK},
                                        {{}, IDOK}});
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_nWidth, 1) << "0 becomes 1";
    EXPECT_EQ(dialog.m_nHeight, 1);
    EXPECT_EQ(CThumbnailDlg::Settings().width, 1);
    EXPECT_EQ(CThumbnailDlg().m_nWidth, 1) << "the next dialog starts from it";
    ASSERT_EQ(prompts.Shown().size(), 3u);
    EXPECT_EQ(prompts.Shown()[0].icon, PromptIcon::Information);
    EXPECT_EQ(prompts.Shown()[1].defaultAnswer, IDNO) << "the default keeps the file";
}

TEST_F(Thumbnail, DirectoryReplacesTheFolderOfTheName)
{
    // The answer ends in a slash, yet the name built from it has a single one and the next start
    // folder has none.
    CFixedFolder chooser("/srv/pictures/");
    // Declared after the chooser, so it is destroyed first and the chooser outlives it.
    CFolderPromptScope scope(chooser);
    CThumbnailDlg dialog;
    dialog.m_strName = "/home/me/small_photo.jpg";
    // The first press turns the name into /srv/pictures/small_photo.jpg. The second step types a
    // bare small_b.jpg, so the start folder has to come from the previous choice.
    dialogs.Expect(
        CThumbnailDlg::IDD,
        {{{}, IDC_TN_DIRECTORY}, {{{IDC_TN_NAME, "small_b.jpg"}}, IDC_TN_DIRECTORY}, {{}, IDCANCEL}});
    dialog.DoModal();
    ASSERT_EQ(chooser.starts.size(), 2u);
    EXPECT_EQ(chooser.starts[0], "/home/me");
    EXPECT_EQ(chooser.starts[1], "/srv/pictures") << "a name without a folder starts at the last one";
    EXPECT_EQ(dialog.m_strName, "/srv/pictures/small_b.jpg");
}

} // namespace
