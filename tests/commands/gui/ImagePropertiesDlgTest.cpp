// The Image Properties and Image Link dialogs on a page with real
// pictures: what Image Properties opens with, the size arithmetic of its
// aspect box, what OK writes (only what changed, in one undo step), the
// questions about an unsaved picture and a missing file, Browse, the
// chooser without an IMG, and the Image Link dialog's picture and layout.
#include <gtest/gtest.h>

#include "ImageDialogFixture.h"
#include "commands/ImagePropertiesDlg.h"
#include "platform/FileNamePrompt.h"
#include "util/FixedMetricsDC.h"

namespace {

// A file dialog that answers with one path.
class CFixedFileName : public IFileNamePrompt {
public:
    // Puts itself in as the file dialog while it is being built and keeps the one it replaced,
    // which the destructor puts back. Objects that overlap must therefore end in the reverse order
    // of their making, as local variables do.
    explicit CFixedFileName(std::string answer)
        : m_answer(std::move(answer)), m_previous(SetFileNamePrompt(this))
    {
    }
    ~CFixedFileName() override { SetFileNamePrompt(m_previous); }
    bool PromptForFileName(const FileNameRequest& request, std::string& path) override
    {
        // The kind of file asked for is noted, so a test can check the filter as well as the
        // answer. Returning true stands for a user who chose a file; a cancelled dialog is not
        // covered.
        kinds.push_back(request.filterId);
        path = m_answer;
        return true;
    }
    std::vector<unsigned> kinds;

private:
    std::string m_answer;
    IFileNamePrompt* m_previous;
};

// The tests queue a dialog script with Expect and then run the command, which returns once the
// script has closed the dialog. The fixture's TearDown reports steps and questions left over.
class ImageProperties : public ImageDialogTest {
protected:
    // Image Properties on the first IMG through the properties command.
    void Expect(std::vector<Step> steps) { dialogs.Expect(CImagePropertiesDlg::IDD, std::move(steps)); }
    void RunCommand()
    {
        // The image is looked up on each call, since Open replaces the whole session and an
        // element kept from before would be gone.
        View().SetCurrentElement(Image(), true);
        ShowProperties(View().CommandTarget(), Image(), TAG_IMG, 0, 0);
    }
    std::string Edit(std::vector<Step> steps)
    {
        Expect(std::move(steps));
        // RunAndUndo takes the change back before it returns, so the result is the body as it was
        // before Undo, while the page is already the old one again.
        return RunAndUndo([&] { RunCommand(); });
    }
    static std::string ImgTag(const std::string& body)
    {
        // Takes the first IMG up to the next '>', so the attribute values in these tests must not
        // hold a bare one. A body without an IMG gives an empty string.
        const size_t at = body.find("<img");
        return at == std::string::npos ? std::string() : body.substr(at, body.find('>', at) + 1 - at);
    }
};

TEST_F(ImageProperties, AlignOpensWithItsListEntry)
{
    const struct {
        const char* align; // the IMG's ALIGN attribute as written in the page
        const char* shown;
    } rows[] = {
        {"align=\"ABSMIDDLE\"", "Middle"}, // quoted, another spelling
        {"align=center", "None"},          // the list has no centre
        {"align=TextTop", "Top"},          // any case
        {"align=baseline", "Bottom"},      {"align=right", "Right"}, {"", "None"},
    };
    for (const auto& row : rows) {
        Open(std::string("<p>café<img src=\"p.png\" ") + row.align + ">日本</p>");
        // Cancel is enough here, as the entry of interest is the one the dialog opens with, and it
        // lets RunUnchanged check that looking writes nothing.
        Expect({{{}, IDCANCEL}});
        RunUnchanged([&] { RunCommand(); });
        EXPECT_EQ(Shown().text.at(IDC_IP_ALIGN), row.shown) << row.align;
    }
    // Words the list has no entry for are told apart from "None".
    EXPECT_EQ(CImagePropertiesDlg::AlignIndexOf("\"JUSTIFY\""), -1);
    // The word is passed with its quotes, as the page holds it. An empty value counts as no
    // alignment and gives entry 0, not -1.
    EXPECT_EQ(CImagePropertiesDlg::AlignIndexOf("\"\""), 0);
}

TEST_F(ImageProperties, OpensWithThePathSizesAndColourDepth)
{
    Open("<p><img src=\"p.png\" width=\"80\" height=\"60\" alt=\"A &amp; B\" ismap></p>");
    Expect({{{}, IDCANCEL}});
    RunUnchanged([&] { RunCommand(); });
    const DialogControls& shown = Shown();
    EXPECT_EQ(shown.text.at(IDC_IP_IMAGE), "p.png") << "relative to the page's folder";
    EXPECT_EQ(shown.text.at(IDC_IP_NEW_WIDTH), "80");
    EXPECT_EQ(shown.text.at(IDC_IP_CURRENT_HEIGHT), "60");
    EXPECT_EQ(shown.text.at(IDC_IP_ORIGINAL_WIDTH), "40") << "the picture's own size";
    EXPECT_EQ(shown.text.at(IDC_IP_ORIGINAL_HEIGHT), "30");
    EXPECT_EQ(shown.text.at(IDC_IP_PRESERVE), "1") << "80 x 60 keeps 40 x 30's ratio";
    EXPECT_EQ(shown.text.at(IDC_IP_ALT), "A & B");
    EXPECT_EQ(shown.text.at(IDC_IP_SERVER_MAP), "1");
    // The bit count is read from the loaded picture, so the test checks the wording without fixing
    // a depth of its own.
    EXPECT_EQ(shown.text.at(IDC_IP_DEPTH),
              std::to_string(Image()->m_pPicture->GetBitsPerPixel()) + " Bits True Color (display)");

    Open("<p><img src=\"c.gif\" width=\"30\" height=\"5\"></p>");
    Expect({{{}, IDCANCEL}});
    RunUnchanged([&] { RunCommand(); });
    EXPECT_EQ(Shown().text.at(IDC_IP_PRESERVE), "0") << "30 x 5 is not 7 x 5's ratio";
    EXPECT_NE(Shown().text.at(IDC_IP_DEPTH).find("Number of color: "), std::string::npos);
}

TEST_F(ImageProperties, AspectBoxSetsTheOtherSideByCeiling)
{
    // The second row tells rounding up from rounding to the nearest, which would give 41. In the
    // third the width is first raised to 1, and 1 x 30 / 40 = 0.75 then goes up to 1 as well.
    const struct {
        int typed; // the control typed into
        const char* value;
        const char* width; // then written
        const char* height;
    } rows[] = {
        {IDC_IP_NEW_WIDTH, "50", "50", "38"},  // 50 x 30 / 40 = 37.5
        {IDC_IP_NEW_HEIGHT, "31", "42", "31"}, // 31 x 40 / 30 = 41.3
        {IDC_IP_NEW_WIDTH, "0", "1", "1"},     // at least 1 on both sides
    };
    for (const auto& row : rows) {
        Open("<p>café<img src=\"p.png\">日本</p>");
        // Two steps are needed: the first types the value and reports the change of that control,
        // which sets the other side, and the second presses OK.
        const std::string after = Edit({{{{row.typed, row.value}}, row.typed}, {{}, IDOK}});
        const std::string tag = ImgTag(after);
        EXPECT_NE(tag.find(std::string("width=\"") + row.width + "\""), std::string::npos) << tag;
        EXPECT_NE(tag.find(std::string("height=\"") + row.height + "\""), std::string::npos) << tag;
        EXPECT_EQ(tag.find("border"), std::string::npos) << "only the size changed: " << tag;
    }
    // Without the box the other side stays.
    Open("<p><img src=\"p.png\"></p>");
    // The box is cleared in the same step as the width is typed, before the change is reported, so
    // no height is worked out and the tag gets none.
    const std::string tag =
        ImgTag(Edit({{{{IDC_IP_PRESERVE, "0"}, {IDC_IP_NEW_WIDTH, "50"}}, IDC_IP_NEW_WIDTH}, {{}, IDOK}}));
    EXPECT_NE(tag.find("width=\"50\""), std::string::npos) << tag;
    EXPECT_EQ(tag.find("height"), std::string::npos) << tag;
}

TEST_F(ImageProperties, AltAloneWritesOnlyAlt)
{
    Open("<p>café<img src=\"p.png\" align=\"absmiddle\">日本</p>");
    const std::string before = Body();
    const std::string after = Edit({{{{IDC_IP_ALT, "Chat & \"chien\""}}, IDOK}});
    const std::string tag = ImgTag(after);
    EXPECT_NE(tag.find("alt=\"Chat &amp; &quot;chien&quot;\""), std::string::npos) << tag;
    std::string without = after;
    // Cuts the new attribute out together with the space before it, so what is left can be
    // compared byte for byte with the body from before.
    without.erase(without.find(" alt="), std::string(" alt=\"Chat &amp; &quot;chien&quot;\"").size());
    EXPECT_EQ(without, before) << "nothing else changed, the ALIGN spelling included";
}

TEST_F(ImageProperties, OkWithoutChangesKeepsTheBytes)
{
    // The tag has an ALIGN spelling that the list shows as Middle and a bare ismap. Writing the
    // controls back without comparing them first would change such spellings.
    Open("<p>café<img src=\"p.png\" alt=\"x\" align=\"absmiddle\" ismap>日本</p>");
    const std::string before = s->Written();
    Expect({{{}, IDOK}});
    RunCommand();
    s->Settle();
    EXPECT_EQ(s->Written(), before);
}

TEST_F(ImageProperties, AlignmentAndServerMapAreWrittenWhenChanged)
{
    Open("<p><img src=\"p.png\" align=\"absmiddle\" ismap></p>");
    // Each control is changed and reported in a step of its own, and both changes still have to
    // end up in the single undo step that RunAndUndo expects.
    std::string tag = ImgTag(Edit({{{{IDC_IP_ALIGN, "Left"}}, IDC_IP_ALIGN},
                                   {{{IDC_IP_SERVER_MAP, "0"}}, IDC_IP_SERVER_MAP},
                                   {{}, IDOK}}));
    EXPECT_NE(tag.find("align=\"left\""), std::string::npos) << tag;
    EXPECT_EQ(tag.find("ismap"), std::string::npos) << tag;
    Open("<p><img src=\"p.png\" align=\"top\"></p>");
    tag = ImgTag(Edit({{{{IDC_IP_ALIGN, "None"}}, IDC_IP_ALIGN}, {{}, IDOK}}));
    EXPECT_EQ(tag.find("align"), std::string::npos) << "None removes ALIGN: " << tag;
}

TEST_F(ImageProperties, AnUnsavedEditedPictureAsksBeforeAnotherPathReplacesIt)
{
    Open("<p>café<img src=\"p.png\">日本</p>");
    // Set by hand in place of a real edit such as drawn text; the dialog goes by this mark.
    Image()->m_nPictureEdited = 1;
    CPicture* edited = Image()->m_pPicture;
    // No keeps the dialog open with nothing changed; Cancel then closes it.
    prompts.Expect("The image has not been saved", IDNO);
    // After No the dialog is still open, so the script needs a second step to close it. Without
    // one it would have no answer left for the dialog.
    Expect({{{{IDC_IP_IMAGE, "c.gif"}}, IDOK}, {{}, IDCANCEL}});
    RunUnchanged([&] { RunCommand(); });
    EXPECT_EQ(Image()->m_pPicture, edited);
    EXPECT_EQ(Image()->m_nPictureEdited, 1);

    // The same path asks nothing and keeps the edited picture and its mark.
    Expect({{{{IDC_IP_BORDER, "2"}}, IDC_IP_BORDER}, {{}, IDOK}});
    const std::string kept = RunAndUndo([&] { RunCommand(); });
    EXPECT_NE(ImgTag(kept).find("border=\"2\""), std::string::npos) << kept;

    // Yes takes the new picture.
    Image()->m_nPictureEdited = 1;
    prompts.Expect("The image has not been saved", IDYES);
    Expect({{{{IDC_IP_IMAGE, "c.gif"}}, IDOK}});
    const std::string after = RunAndUndo([&] {
        RunCommand();
        // Checked inside the function, because RunAndUndo undoes the change before it returns and
        // the old picture would be back by then.
        EXPECT_EQ(Image()->m_nPictureEdited, 0);
        ASSERT_NE(Image()->m_pPicture, nullptr);
        EXPECT_EQ(Image()->m_pPicture->GetWidth(), 7);
    });
    EXPECT_NE(ImgTag(after).find("src=\"c.gif\""), std::string::npos) << after;
}

TEST_F(ImageProperties, AMissingPictureAsksWhetherToGoOn)
{
    Open("<p><img src=\"p.png\"></p>");
    prompts.Expect("Image file 'gone.gif' not found!", IDNO);
    // As with an unsaved picture, No returns to the dialog and the second step closes it. The path
    // typed is not written.
    Expect({{{{IDC_IP_IMAGE, "gone.gif"}}, IDOK}, {{}, IDCANCEL}});
    RunUnchanged([&] { RunCommand(); });

    prompts.Expect("Image file 'gone.gif' not found!", IDYES);
    // After Yes the name goes into SRC although no such file exists, so a page can refer to a
    // picture that is added later.
    const std::string after = Edit({{{{IDC_IP_IMAGE, "gone.gif"}}, IDOK}});
    EXPECT_NE(ImgTag(after).find("src=\"gone.gif\""), std::string::npos) << after;
}

TEST_F(ImageProperties, BrowseTakesThePictureAndItsSize)
{
    Open("<p><img src=\"p.png\" alt=\"old\" ismap></p>");
    // Stands in for the file dialog until the end of the test, so the Browse step gets this path
    // without a window.
    CFixedFileName chooser(folder / "c.gif");
    Expect({{{}, IDC_IP_BROWSE}, {{}, IDOK}});
    const std::string tag = ImgTag(RunAndUndo([&] { RunCommand(); }));
    ASSERT_EQ(chooser.kinds.size(), 1u);
    EXPECT_EQ(chooser.kinds[0], static_cast<unsigned>(FILE_KIND_PICTURE));
    EXPECT_NE(tag.find("src=\"c.gif\""), std::string::npos) << tag;
    // The page had no size attributes. They are written from the chosen picture's own 7 x 5, not
    // from the 40 x 30 of the one before.
    EXPECT_NE(tag.find("width=\"7\""), std::string::npos) << tag;
    EXPECT_NE(tag.find("height=\"5\""), std::string::npos) << tag;
    EXPECT_EQ(tag.find("alt"), std::string::npos) << "Browse clears the text: " << tag;
    EXPECT_EQ(tag.find("ismap"), std::string::npos) << tag;
}

TEST_F(ImageProperties, PutTextOnImageDrawsTheAltTextOnTheShownPicture)
{
    Open("<p><img src=\"p.png\"></p>");
    CPicture* plain = Image()->m_pPicture;
    Expect({{{{IDC_IP_ALT, "Hi"}, {IDC_IP_PUT_TEXT, "1"}}, IDOK}});
    RunAndUndo([&] {
        RunCommand();
        // These checks too must come before the Undo in RunAndUndo. They expect the same pair as
        // the text-on-image tool leaves: a new picture with the text, and the plain one kept as
        // the base for a later change.
        EXPECT_EQ(Image()->m_overlay.text, "Hi");
        EXPECT_NE(Image()->m_pPicture, plain) << "a picture with the text";
        EXPECT_EQ(Image()->m_pBasePicture, plain) << "the one without is kept";
    });
}

TEST_F(ImageProperties, WithoutAnImageItChoosesAPictureAndWritesNothing)
{
    Open("<p>café</p>");
    const std::string before = s->Written();
    // With a null image there is no tag to read or write: the dialog starts from the given path,
    // and the caller takes the outcome from its members after DoModal.
    CImagePropertiesDlg chooser(nullptr, &View(), folder / "p.png");
    Expect({{{{IDC_IP_NEW_WIDTH, "20"}}, IDC_IP_NEW_WIDTH}, {{}, IDOK}});
    EXPECT_EQ(chooser.DoModal(), IDOK);
    // These controls stand for attributes of an IMG, so without one they have nothing to act on.
    for (int id : {IDC_IP_BORDER, IDC_IP_HSPACE, IDC_IP_VSPACE, IDC_IP_ALT, IDC_IP_ALIGN, IDC_IP_SERVER_MAP})
        EXPECT_TRUE(Shown().disabled.count(id)) << id << " is greyed";
    EXPECT_EQ(Shown().text.at(IDC_IP_NEW_WIDTH), "40");
    EXPECT_EQ(chooser.m_nNewWidth, 20);
    // The aspect box works here as well: 20 x 30 / 40 = 15, from the picture's own size.
    EXPECT_EQ(chooser.m_nNewHeight, 15);
    EXPECT_EQ(chooser.m_strImageText, folder / "p.png");
    EXPECT_EQ(s->Written(), before);
}

TEST_F(ImageProperties, PreviewDrawsThePictureFittedAndCentredInAFrame)
{
    Open("<p><img src=\"p.png\"></p>");
    CImagePropertiesDlg dialog(Image(), &View());
    // Called directly because the dialog is not run here; the preview needs the picture and the
    // values set up at this point.
    dialog.OnInitDialog();
    CFixedMetricsDC dc;
    dialog.DrawPreview(dc, CRect(0, 0, 100, 100));
    const auto& records = dc.GetRecords();
    // Stops the test before the fixed indexes below could reach past the end of the records.
    ASSERT_GE(records.size(), 4u);
    EXPECT_EQ(records[0].kind, DrawKind::FillRect);
    EXPECT_EQ(records[1].kind, DrawKind::Picture);
    // The smaller of 100 / 40 and 100 / 30 is used, so the picture becomes 100 x 75. Half of the
    // 25 rows left over is 12.5, cut to 12, and the picture ends at 87.
    EXPECT_EQ(records[1].rect, CRect(0, 12, 100, 87)) << "40 x 30 scaled by 2.5, centred";
    EXPECT_EQ(records[2].kind, DrawKind::Draw3dRect);
    EXPECT_EQ(records[3].rect, CRect(1, 1, 99, 99));
}

TEST(ImageLinkPlaces, PictureAndOkFitOrBothHide)
{
    const struct {
        CRect client;
        bool shown;
        CRect picture;
        CRect ok;
    } rows[] = {
        // 300 x 300 with the name's label ending at 20 and a 75 x 25 OK.
        {CRect(0, 0, 300, 300), true, CRect(10, 30, 290, 252), CRect(112, 268, 187, 293)},
        // Too low: the picture needs its 30 pixels, OK and 20 more.
        {CRect(0, 0, 300, 90), false, CRect(), CRect()},
    };
    for (const auto& row : rows) {
        // In the first row OK is centred at (300 - 75) / 2 = 112, again cut, and ends 7 above the
        // bottom edge: 268 to 293. The picture starts 10 below the label and ends 16 above OK.
        // When there is no room, both rectangles come back empty.
        const ImageLinkPlaces places = PlaceImageLinkControls(row.client, CSize(75, 25), 20);
        EXPECT_EQ(places.shown, row.shown);
        EXPECT_EQ(places.picture, row.picture);
        EXPECT_EQ(places.ok, row.ok);
    }
}

TEST_F(ImageProperties, ImageLinkShowsThePictureOfThePath)
{
    Open("<p>café</p>");
    CImageLinkDlg dialog(folder / "p.png");
    dialogs.Expect(CImageLinkDlg::IDD, {{{}, IDOK}});
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(Shown().text.at(IDC_IL_NAME), folder / "p.png");
    ASSERT_NE(dialog.m_pPicture, nullptr);
    CFixedMetricsDC dc;
    dialog.DrawPicture(dc, CRect(0, 0, 84, 84));
    ASSERT_EQ(dc.GetRecords().size(), 1u);
    // The drawing keeps 2 pixels free on each side, leaving 80 x 80. The picture doubles to 80 x
    // 60, and half of the 20 rows left over puts its top at 2 + 10 = 12.
    EXPECT_EQ(dc.GetRecords()[0].rect, CRect(2, 12, 82, 72)) << "80 x 60 centred in 80 x 80";

    // A path without a file leaves the picture null, and the dialog still opens and closes as
    // usual. Code that uses m_pPicture must expect this.
    CImageLinkDlg missing(folder / "none.png");
    dialogs.Expect(CImageLinkDlg::IDD, {{{}, IDOK}});
    missing.DoModal();
    EXPECT_EQ(missing.m_pPicture, nullptr);
}

} // namespace
