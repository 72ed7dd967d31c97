// Pictures, linked pictures and named anchors put into a page: where the
// IMG lands among the caret's runs and blocks, what SRC it gets, the
// source-mode text, the linked picture of a drop, and the anchor name
// written in place; each change one undo step that gives the bytes back.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "GifHeaderPicture.h"
#include "PropertyDialogFixture.h"
#include "commands/HyperlinkDlg.h"
#include "commands/PictureLinkInserts.h"
#include "commands/ViewTools.h"
#include "elements/ImageElements.h"
#include "model/TagTable.h"
#include "platform/DragDrop.h"
#include "util/AppHoldings.h"
#include "platform/FileNamePrompt.h"
#include "platform/PictureCache.h"
#include "text/MemorySourceControl.h"
#include "util/CommandIds.h"
#include "util/Picture.h"
#include "view/ViewDragDrop.h"

namespace {

namespace fs = std::filesystem;

// The IMG an insertion of img/cat.gif (30 by 20) writes.
const std::string kCat = "<img src=\"img/cat.gif\" width=\"30\" height=\"20\" border=\"0\">";

// A GIF of one pixel on a width by height screen.
void WriteGif(const std::string& path, int width, int height)
{
    // Width and height are each written as one byte followed by a zero, the low and high byte of a
    // 16-bit number, so neither may exceed 255. A 30 by 20 picture has 30, 0, 20, 0 here.
    const unsigned char bytes[] = {'G',
                                   'I',
                                   'F',
                                   '8',
                                   '9',
                                   'a',
                                   static_cast<unsigned char>(width),
                                   0,
                                   static_cast<unsigned char>(height),
                                   0,
                                   0x80,
                                   0,
                                   0,
                                   0,
                                   0,
                                   0,
                                   255,
                                   255,
                                   255,
                                   ',',
                                   0,
                                   0,
                                   0,
                                   0,
                                   1,
                                   0,
                                   1,
                                   0,
                                   0,
                                   2,
                                   2,
                                   'D',
                                   1,
                                   0,
                                   ';'};
    // Binary mode keeps the bytes as they are on every platform. The stream is a temporary, so the
    // file is flushed and closed when the statement ends, before a test reads it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// Answers the picture dialog with a fixed choice.
class FixedChoice : public IFileNamePrompt {
public:
    // Installs itself and keeps the prompt that was there before, which SetFileNamePrompt returns.
    // Objects of this class must therefore go in reverse order of their making.
    explicit FixedChoice(FileOrUrlResult choice)
        : m_choice(std::move(choice)), m_previous(SetFileNamePrompt(this))
    {
    }
    ~FixedChoice() override { SetFileNamePrompt(m_previous); }
    // Answers as if cancelled; the picture commands under test ask through PromptForFileOrUrl.
    bool PromptForFileName(const FileNameRequest&, std::string&) override { return false; }
    bool PromptForFileOrUrl(const FileNameRequest& request, FileOrUrlResult& result) override
    {
        // Recorded so that a test can check how often it was asked and with which filter and
        // dialog kind.
        asked.push_back(request);
        result = m_choice;
        return true;
    }
    std::vector<FileNameRequest> asked;

private:
    FileOrUrlResult m_choice;
    IFileNamePrompt* m_previous;
};

// Every page here is saved in a real folder with a picture below it, because the SRC that is
// written depends on where the picture lies relative to the page. A second folder outside holds a
// picture that cannot be reached from below.
class PictureInserts : public PropertyDialogTest {
protected:
    void SetUp() override
    {
        // The process number in the name keeps test processes that run at the same time out of
        // each other's files.
        m_dir = fs::temp_directory_path() / ("vivadov-pictures-" + std::to_string(::getpid()));
        fs::create_directories(m_dir / "img");
        fs::create_directories(m_other);
        WriteGif((m_dir / "img" / "cat.gif").string(), 30, 20);
        WriteGif((m_other / "dog.gif").string(), 7, 9);
    }
    void TearDown() override
    {
        // The base class finishes first, and the folders go after it. The error code makes a
        // failed removal silent instead of throwing out of the teardown.
        PropertyDialogTest::TearDown();
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
        fs::remove_all(m_other, ignored);
    }
    // The page saved at page.htm in the test folder, caret and selection
    // marked as editing sessions mark them.
    void OpenPage(const std::string& body)
    {
        // The old session is destroyed before the new one is built. Assigning the new one directly
        // would have both alive for a moment.
        s.reset();
        s = std::make_unique<editing::EditingSession>();
        // Set before the page is opened, so pictures already in the page go through the same
        // opener as inserted ones.
        s->app.SetPictureOpener(std::make_unique<GifHeaderOpener>());
        ASSERT_TRUE(s->Open("<html><body>" + body + "</body></html>", 800, Page())) << s->error;
    }
    std::string Page() const { return (m_dir / "page.htm").string(); }
    std::string Cat() const { return (m_dir / "img" / "cat.gif").string(); }
    std::string Dog() const { return (m_other / "dog.gif").string(); }
    // The BODY's content as written.
    std::string Body()
    {
        const std::string page = s->Written();
        const size_t open = page.find("<body>");
        const size_t close = page.find("</body>");
        // If either tag is missing the whole page is returned, so a failed comparison shows what
        // was written. The 6 is the length of the opening tag, which is found only without
        // attributes.
        std::string body = open == std::string::npos || close == std::string::npos
                               ? page
                               : page.substr(open + 6, close - open - 6);
        // Lines end as the page's do; the body's own first and last line
        // ends are left out.
        std::erase(body, '\r');
        // Only line ends at the two edges are removed; those between blocks stay, which is why
        // some expected texts contain them.
        while (!body.empty() && body.front() == '\n')
            body.erase(0, 1);
        while (!body.empty() && body.back() == '\n')
            body.pop_back();
        return body;
    }
    // The BODY after InsertImage, which must leave the new IMG current;
    // one undo step gives the page back.
    std::string Inserted(const FileOrUrlResult& choice)
    {
        // Filled inside the call, since the insertion has been undone by the time RunAndUndo
        // returns and the BODY would read as before.
        std::string after;
        RunAndUndo([&] {
            InsertImage(View().CommandTarget(), choice);
            s->Settle();
            after = Body();
            const CElement* current = View().GetCurrentElement();
            EXPECT_TRUE(current && current->GetTagCode() == TAG_IMG) << "the caret follows the IMG";
            return IDOK;
        });
        return after;
    }

    fs::path m_dir;
    // Beside m_dir in the temporary folder, not below it, so a picture here has no path inside the
    // page's folder.
    fs::path m_other = fs::temp_directory_path() / ("vivadov-elsewhere-" + std::to_string(::getpid()));
};

TEST_F(PictureInserts, ThePictureGoesWhereTheCaretIs)
{
    const struct {
        const char* body;
        std::string expected; // the BODY's content after the insertion
        // The caret's offset decides the place. At 2 of 4 the run becomes two with the IMG between
        // them, while at 0 or at the end it stays whole and no empty run is left. The P around a
        // cell's text is not written before or after, but the one around loose BODY text is
        // written once the IMG is in it.
        const char* why;
    } rows[] = {
        {"<p>ca‸fé</p>", "<p>ca" + kCat + "fé</p>",
         "the run is split at the caret, the IMG between its parts"},
        {"<p>‸café</p>", "<p>" + kCat + "café</p>",
         "at offset 0 the IMG goes before the run, which stays whole"},
        {"<p>日本‸</p>", "<p>日本" + kCat + "</p>", "at the run's end after it"},
        {"<table><tr><td>ab‸cd</td></tr></table>",
         "<table>\n<tr>\n<td>ab" + kCat + "cd</td>\n</tr>\n</table>",
         "the cell's implied paragraph stays implied"},
        {"ab‸cd", "<p>ab" + kCat + "cd</p>", "loose text in the BODY: its paragraph is written now"},
    };
    for (const auto& row : rows) {
        OpenPage(row.body);
        EXPECT_EQ(Inserted({Cat(), "", 0}), row.expected) << row.why;
    }
}

TEST_F(PictureInserts, APictureReplacesTheNewBlocksPlaceholder)
{
    OpenPage("<p>café‸</p>");
    // Enter opens a second paragraph that holds only a placeholder. The insertion has to remove
    // it, so the expected paragraph contains the IMG and nothing else.
    ASSERT_TRUE(s->Press("Enter"));
    ASSERT_EQ(Body().find("<img"), std::string::npos);
    EXPECT_EQ(Inserted({Cat(), "", 0}), "<p>café</p>\n<p>" + kCat + "</p>");
}

TEST_F(PictureInserts, AnEmptyPageGetsAParagraphForThePicture)
{
    OpenPage("");
    EXPECT_EQ(Inserted({Cat(), "", 0}), "<p>" + kCat + "</p>");
}

TEST_F(PictureInserts, SourceFollowsWhereThePictureLies)
{
    // Ends with a slash, as the folder passed to InsertedPictureLink does here; what remains of a
    // picture's path after it is the relative link.
    const std::string folder = m_dir.string() + "/";
    const struct {
        std::string picture;
        std::string expected;
        const char* why;
    } rows[] = {
        {Cat(), "img/cat.gif", "below the page's folder: relative"},
        {m_dir.string() + "/a b.gif", "a b.gif", "in the folder itself"},
        {Dog(), "file://" + Dog(), "elsewhere: a file URL"},
        {"http://example.com/cat.gif", "http://example.com/cat.gif", "a web address as typed"},
        {"img/cat.gif", "img/cat.gif", "a relative link as given"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(InsertedPictureLink(row.picture, folder), row.expected) << row.why;
        // With no folder there is nothing to be relative to: a path that starts with a slash
        // becomes a file URL, even for the picture next to the page, and web addresses and
        // relative links stay as given.
        EXPECT_EQ(InsertedPictureLink(row.picture, ""),
                  row.picture.front() == '/' ? "file://" + row.picture : row.picture)
            << row.why << ", page never saved";
    }
    // The IMG holds the file URL's path; the page writer then writes it as
    // seen from the folder the page is saved to.
    OpenPage("<p>x‸</p>");
    InsertImage(View().CommandTarget(), {Dog(), "", 0});
    auto* image = dynamic_cast<CImageElement*>(Find(TAG_IMG));
    ASSERT_NE(image, nullptr);
    // The member holds the value together with its quotation marks, and the path without the file
    // scheme.
    EXPECT_EQ(image->m_strSrc.str(), "\"" + Dog() + "\"");
}

TEST_F(PictureInserts, AWebPictureUsesItsAddressAndOpensTheFetchedCopy)
{
    OpenPage("<p>x‸</p>");
    // The first string is the address that goes into SRC, the second the local copy that is
    // opened. The width of 30 can only come from that copy, so both are shown to be used, and no
    // network is needed.
    const std::string after = Inserted({"http://example.com/pics/cat.gif", Cat(), 0});
    EXPECT_NE(after.find("src=\"http://example.com/pics/cat.gif\""), std::string::npos) << after;
    EXPECT_NE(after.find("width=\"30\""), std::string::npos) << after;
}

TEST_F(PictureInserts, APictureThatDoesNotOpenChangesNothing)
{
    // One path names no file, the other is the page's own and no GIF, so the opener fails on both.
    for (const std::string& path : {m_dir.string() + "/missing.gif", Page()}) {
        OpenPage("<p>ca‸fé</p>");
        const std::string before = s->Written();
        const size_t steps = UndoSteps();
        InsertImage(View().CommandTarget(), {path, "", 0});
        s->Settle();
        // The whole written page is compared, not just the BODY, and the step count shows that no
        // empty undo step is left behind either.
        EXPECT_EQ(s->Written(), before) << path;
        EXPECT_EQ(UndoSteps(), steps) << path;
    }
}

TEST_F(PictureInserts, InsertImageAsksForAPictureAndInsertsIt)
{
    OpenPage("<p>ca‸fé</p>");
    // Has to live until the command has run: it is the prompt from here to the end of the test,
    // when the earlier one comes back.
    FixedChoice chooser({Cat(), "", 0});
    RunAndUndo([&] {
        OnInsertImage(View().CommandTarget());
        return IDOK;
    });
    ASSERT_EQ(chooser.asked.size(), 1u);
    // The request must ask for picture files and for the picture dialog, not the general file
    // dialog.
    EXPECT_EQ(chooser.asked[0].filterId, static_cast<unsigned>(FILE_KIND_PICTURE));
    EXPECT_TRUE(chooser.asked[0].usePictureDialog);
}

TEST_F(PictureInserts, SourceModeTypesOnlyTheTags)
{
    OpenPage("<p>café‸</p>");
    OnViewSource(View().CommandTarget());
    s->Settle();
    ASSERT_TRUE(View().InSourceMode());
    CMemorySourceControl& control = s->window.sourceControl;
    const std::string text(control.Text());
    // The size is in bytes, 5 for this word because its last letter takes two, so the position is
    // right behind the word.
    const size_t at = text.find("café") + std::string("café").size();
    // An empty selection: the tags are put in and no text is replaced.
    control.SetSelection(at, at);
    const size_t steps = UndoSteps();
    InsertImage(View().CommandTarget(), {Cat(), "", 0});
    // Runs straight after the first insertion with no new selection, so its tags have to follow
    // the first ones in the text.
    InsertLinkedImage(View().CommandTarget(), "small_cat.jpg", "cat.gif");
    const std::string typed(control.Text());
    EXPECT_EQ(UndoSteps(), steps) << "the page tree records nothing";
    // The two functions type different forms: the plain picture gets its link relative to the
    // page's folder, the linked one takes both names as given and has blanks around the equals
    // signs. Neither types a size or a border.
    EXPECT_EQ(typed, text.substr(0, at) +
                         "<IMG SRC=\"img/cat.gif\"><A HREF = \"cat.gif\"><IMG SRC = \"small_cat.jpg\"></A>" +
                         text.substr(at));
}

TEST_F(PictureInserts, ALinkedPictureIntoTheBodyGetsAParagraph)
{
    OpenPage("");
    std::string after;
    RunAndUndo([&] {
        // The picture to show comes first, the link's target second. Unlike InsertImage, this
        // writes no width or height, and BORDER stands without quotation marks.
        InsertLinkedImage(View().CommandTarget(), "img/cat.gif", "big/cat.gif");
        s->Settle();
        after = Body();
        // The IMG is current, not the A around it.
        EXPECT_EQ(View().GetCurrentElement()->GetTagCode(), TAG_IMG);
        return IDOK;
    });
    EXPECT_EQ(after, "<p><a href=\"big/cat.gif\"><img src=\"img/cat.gif\" border=0></a></p>");
    // Each name goes into a list of its own: the link's target under OriginalImage, the shown
    // picture under ThumbnailName.
    EXPECT_EQ(s->app.Recent(CAppHoldings::RecentListId::OriginalImage).entries[0], "big/cat.gif");
    EXPECT_EQ(s->app.Recent(CAppHoldings::RecentListId::ThumbnailName).entries[0], "img/cat.gif");
}

TEST_F(PictureInserts, APictureAndLinkDropInsertsBoth)
{
    InstallViewTools();
    OpenPage("<p>café‸</p>");
    // The payload holds the picture, a semicolon and the link's target. The drag itself carries
    // only a number, made from the base and the key returned here.
    const int key = RegisterDragPayload("img/cat.gif;big.htm");
    const int code = kDragPayloadBase + key;
    DropData data;
    data.hasCode = true;
    data.codeText = std::to_string(code);
    data.fromThisProcess = true;
    CElement* run = s->Run("café");
    ASSERT_NE(run, nullptr);
    const CRect box = run->GetLineRect(&View(), 0, false);
    // One pixel inside the left edge and half way down the line, so the drop surely hits the run.
    // The link is nevertheless expected after the whole word, where the caret stands.
    const CPoint point(box.left + 1, (box.top + box.bottom) / 2);
    std::string after;
    RunAndUndo([&] {
        // The drop has to happen between the begin and the end of the drag with the same code that
        // the data carries as text.
        BeginCodeDrag(code);
        View().DragDrop().OnDrop(data, DROP_EFFECT_COPY, point);
        EndCodeDrag();
        after = Body();
        return IDOK;
    });
    // Taken out by hand, so the entry does not stay registered for tests that run later in the
    // same process.
    RemoveDragPayload(key);
    EXPECT_EQ(after, "<p>café<a href=\"big.htm\"><img src=\"img/cat.gif\" border=0></a></p>");
}

TEST_F(PictureInserts, InsertAnchorNamesANewAnchorBeforeTheCaretsElement)
{
    OpenPage("<p>café‸</p>");
    // The dialog's answer is queued before the command runs, because the command opens the dialog
    // and waits for it.
    dialogs.Expect(CNamedAnchorDlg::IDD, {{{{IDC_NA_NAME, "intro"}}, IDOK}});
    std::string after;
    RunAndUndo([&] {
        // The entry's state is checked first, then the same entry is run, as a menu would do it.
        EXPECT_EQ(PageCommandState(View().CommandTarget(), *FindPageCommand(ID_INSERT_ANCHOR)).state,
                  CommandState::Enable);
        RunPageCommand(View().CommandTarget(), *FindPageCommand(ID_INSERT_ANCHOR));
        after = Body();
        return IDOK;
    });
    // The caret is at the end of the word, but the anchor goes before the run that holds it and
    // the run is not split.
    EXPECT_EQ(after, "<p><a name=\"intro\"></a>café</p>");
    EXPECT_EQ(s->doc->m_anchorNames[0], "intro");
}

TEST_F(PictureInserts, AnAnchorsPropertiesRenameItInPlace)
{
    OpenPage("<p><a name=\"old\"></a>café‸</p>");
    dialogs.Expect(CNamedAnchorDlg::IDD, {{{{IDC_NA_NAME, "new"}}, IDOK}});
    std::string after;
    RunAndUndo([&] {
        // The anchor is passed directly while the caret stays in the text, so the element given
        // decides what is edited, not the caret.
        ShowProperties(View().CommandTarget(), Find(TAG_A), 0, 0, 0);
        after = Body();
        return IDOK;
    });
    // The dialog must open with the present name filled in; the BODY then shows the same anchor
    // renamed, with no second one beside it.
    EXPECT_EQ(dialogs.ShownDialogs().back().initial.text.at(IDC_NA_NAME), "old");
    EXPECT_EQ(after, "<p><a name=\"new\"></a>café</p>");
}

TEST_F(PictureInserts, ACancelledOrEmptyNameChangesNothing)
{
    // Cancel with a name never typed and OK with an empty name must end alike: no anchor, no undo
    // step.
    for (const Step& step : {Step({}, IDCANCEL), Step({{IDC_NA_NAME, ""}}, IDOK)}) {
        OpenPage("<p>café‸</p>");
        const std::string before = s->Written();
        const size_t steps = UndoSteps();
        dialogs.Expect(CNamedAnchorDlg::IDD, {step});
        InsertNamedAnchor(View().CommandTarget(), View().GetCurrentElement());
        EXPECT_EQ(s->Written(), before);
        EXPECT_EQ(UndoSteps(), steps);
    }
}

} // namespace
