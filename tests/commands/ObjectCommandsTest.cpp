// The page view's object commands: Text Color on selected text, on nothing
// selected and cancelled; the picture flips with their undo step and the
// private copy of a cached picture; the bold mark of the first selected
// run; Object Properties with nothing current; the source-mode snippets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../platform/TestFolder.h"
#include "commands/PageCommands.h"
#include "PageSessionTest.h"
#include "commands/ColorPalette.h"
#include "elements/ImageElements.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "model/UndoStep.h"
#include "platform/PictureCache.h"
#include "platform/ScriptedDialogs.h"
#include "platform/ScriptedPrompts.h"
#include "text/MemorySourceControl.h"
#include "text/Source.h"
#include "util/HtmlColor.h"

namespace {

using Step = CScriptedDialogs::Step;

class ObjectCommands : public PageSessionTest {
protected:
    // The palette tables are shared by all tests in the process, so they are reset before each
    // one.
    void SetUp() override { PaletteTables().Reset(); }
    void TearDown() override { EXPECT_EQ(dialogs.Check(), ""); }
    size_t UndoSteps() { return View().GetUndoList()->size(); }
    // The page as written, line ends as "\n".
    std::string Plain()
    {
        std::string text = s->Written();
        // Carriage returns are removed so that expected pages can be written with plain "\n".
        std::erase(text, '\r');
        return text;
    }
    // Finds the command by its number, runs it and lets the session settle, so the caller can read
    // the page at once. The assertion leaves only this helper when the number is unknown; the
    // calling test goes on.
    void Run(int command)
    {
        const PageCommand* found = FindPageCommand(command);
        ASSERT_NE(found, nullptr) << command;
        RunPageCommand(View().CommandTarget(), *found);
        s->Settle();
    }
    void Undo()
    {
        OnEditUndo(View().CommandTarget());
        s->Settle();
    }
    // Walks the tree in document order, so the first IMG of the page is at index 0. Nodes can lack
    // an element, hence the null test before the tag is read.
    std::vector<CElement*> All(int tag)
    {
        std::vector<CElement*> out;
        for (CTreeNode* n = s->Root(); n; n = CPageTree::NextInOrder(n, s->Root()))
            if (n->GetElement() && n->GetElement()->GetTagCode() == tag)
                out.push_back(n->GetElement());
        return out;
    }

    CScriptedDialogs dialogs;
    CDialogRunnerScope dialogScope{dialogs};
};

// --- Text Color -------------------------------------------------------------------

TEST_F(ObjectCommands, TextColorColoursOnlyTheSelectedPartsInOneStep)
{
    // The two escaped characters mark the start and end of the selection. The literal is split
    // after the first one because the "f" that follows would otherwise be read as part of the hex
    // escape.
    Open("<P>ca\xE2\x80\xB9" "fé <B>日本\xE2\x80\xBA語</B></P>");
    const std::string before = s->Written();
    // Pressing a cell ends the dialog with that cell's colour; cell 4 stands for entry 4 of the
    // palette table, which the expected page is built from.
    dialogs.Expect(CColorPaletteDlg::IDD, {Step{{}, CColorPaletteDlg::IDC_FIRST_CELL + 4}});
    Run(30141);
    std::string colour = FormatHtmlColor(PaletteTables().PaletteColorTable[4]);
    // Without this check a text shorter than two characters would make the length below wrap
    // around.
    ASSERT_GE(colour.size(), 2u);
    colour = colour.substr(1, colour.size() - 2); // written without quotes
    // The selection crosses the start of the B element, so it needs two FONT elements, one before
    // it and one inside. The unselected "ca" and "語" stay outside both.
    EXPECT_EQ(Plain(), "<html>\n<head></head>\n<body>\n<p>ca<font color=" + colour + ">fé </font><b><font color=" +
                           colour + ">日本</font>語</b></p>\n</body>\n</html>\n");
    EXPECT_EQ(UndoSteps(), 1u);
    EXPECT_TRUE(s->doc->IsModified());
    Undo();
    EXPECT_EQ(s->Written(), before);
}

TEST_F(ObjectCommands, TextColorCancelledOrWithoutSelectionLeavesThePage)
{
    Open("<P>café\xE2\x80\xB8 日本語</P>");
    const std::string before = s->Written();
    dialogs.Expect(CColorPaletteDlg::IDD, {Step{{}, IDCANCEL}});
    Run(30141);
    EXPECT_EQ(s->Written(), before);
    EXPECT_EQ(UndoSteps(), 0u);
    // Cancel must also leave the format for the next typed text at the default colour.
    EXPECT_TRUE(View().CharFormat().defaultTextColor);

    // No selection: only the text typed next takes the colour.
    dialogs.Expect(CColorPaletteDlg::IDD, {Step{{}, CColorPaletteDlg::IDC_FIRST_CELL + 2}});
    Run(30141);
    const COLORREF chosen = PaletteTables().PaletteColorTable[2];
    EXPECT_EQ(s->Written(), before);
    EXPECT_EQ(UndoSteps(), 0u);
    // The chosen colour is held by the view's character format and by the document, not by the
    // page, which is why there is no undo step to take back.
    EXPECT_EQ(View().CharFormat().textColor, chosen);
    EXPECT_FALSE(View().CharFormat().defaultTextColor);
    EXPECT_EQ(s->doc->GetTextColor(), chosen);
}

// --- Flips ----------------------------------------------------------------------------

// A picture that counts its flips.
class FlipPicture : public CPicture {
public:
    // The path is kept because FlipOpener names a copy after the picture it was made from.
    explicit FlipPicture(const std::string& path) { m_strFileName = path; }
    int GetWidth() const override { return 4; }
    int GetHeight() const override { return 4; }
    int GetBitsPerPixel() const override { return 24; }
    int GetColorCount() const override { return 0; }
    bool IsLoaded() const override { return true; }
    const std::uint8_t* GetRgbaPixels() const override { return m_pixels; }
    int Resize(float) override { return 0; }
    int FlipHorz() override { return ++horizontal; }
    int FlipVert() override { return ++vertical; }
    int horizontal = 0;
    int vertical = 0;

protected:
    int DoSavePictureAs(const std::string&, std::int16_t, PictureError*) override { return 0; }

private:
    // Four by four pixels at four bytes each make 4 * 4 * 4 = 64 bytes.
    std::uint8_t m_pixels[64] = {};
};

// Hands out counting pictures for any path without reading the file. A copy starts with both
// counters at 0, so its counts show only what was done to the copy itself.
class FlipOpener : public IPictureOpener {
public:
    std::unique_ptr<CPicture> OpenPicture(const std::string& path, int, const char*) override
    {
        return std::make_unique<FlipPicture>(path);
    }
    std::unique_ptr<CPicture> CopyPicture(const CPicture& picture) override
    {
        ++copies;
        return std::make_unique<FlipPicture>(picture.GetFileName());
    }
    int copies = 0;
};

class FlipCommands : public ObjectCommands {
protected:
    void OpenWithPictures(const std::string& body)
    {
        std::ofstream(folder / "a.gif") << "GIF";
        // The old session is destroyed before the new one is built, so the two never exist side by
        // side.
        s.reset();
        s = std::make_unique<editing::EditingSession>();
        auto opener = std::make_unique<FlipOpener>();
        // The plain pointer is taken before ownership passes to the application; it may be used
        // only as long as this session keeps the opener.
        flips = opener.get();
        s->app.SetPictureOpener(std::move(opener));
        // The opener is already in place here, so the pictures of the page come from it. The
        // page's path lies in the test folder, which lets the relative "a.gif" resolve there.
        ASSERT_TRUE(s->Open("<html><body>" + body + "</body></html>", 800, folder / "page.html")) << s->error;
    }
    // The first cast is unchecked, so only IMG elements may be passed in. The result is null when
    // the image has no picture or one of another type.
    FlipPicture* Picture(CElement* image) { return dynamic_cast<FlipPicture*>(static_cast<CImageElement*>(image)->m_pPicture); }

    CTestFolder folder;
    FlipOpener* flips = nullptr;
};

TEST_F(FlipCommands, TwoSelectedImagesSharingAPictureGetCopiesFlippedOnceInOneStep)
{
    OpenWithPictures("<P>\xE2\x80\xB9" "café<IMG SRC=\"a.gif\"><IMG SRC=\"a.gif\">日本\xE2\x80\xBA</P>");
    const std::vector<CElement*> images = All(TAG_IMG);
    ASSERT_EQ(images.size(), 2u);
    FlipPicture* shared = Picture(images[0]);
    ASSERT_NE(shared, nullptr);
    ASSERT_EQ(shared, Picture(images[1])) << "one cached picture for both";
    // The flag is cleared so that the check at the end can only be met by the flip.
    s->doc->SetModified(false);

    Run(30064);
    // One copy for each image: had the two gone on sharing a picture, it would have been flipped
    // twice and come out unchanged.
    EXPECT_EQ(flips->copies, 2);
    EXPECT_EQ(shared->horizontal, 0) << "the cached picture stays as it was";
    for (CElement* image : images) {
        ASSERT_NE(Picture(image), shared);
        EXPECT_EQ(Picture(image)->horizontal, 1);
        EXPECT_EQ(static_cast<CImageElement*>(image)->m_nPictureEdited, 1);
    }
    ASSERT_EQ(UndoSteps(), 1u);
    EXPECT_EQ(View().GetUndoList()->back().Kind(), UNDO_KIND_PAGE) << "the whole page";
    EXPECT_TRUE(s->doc->IsModified());
}

TEST_F(FlipCommands, TheCurrentImageAloneIsFlippedInAStepAndMarksThePage)
{
    OpenWithPictures("<P>café\xE2\x80\xB8<IMG SRC=\"a.gif\"></P>");
    CElement* image = All(TAG_IMG).at(0);
    // Nothing is selected on this page, so the image is made the current element to give the
    // command its target.
    View().SetCurrentElement(image, false);
    s->doc->SetModified(false);
    Run(30065);
    ASSERT_NE(Picture(image), nullptr);
    EXPECT_EQ(Picture(image)->vertical, 1);
    // Command 30065 must raise the vertical count alone; 30064 in the test above raises the
    // horizontal one.
    EXPECT_EQ(Picture(image)->horizontal, 0);
    EXPECT_EQ(UndoSteps(), 1u);
    EXPECT_TRUE(s->doc->IsModified());
}

// --- Bold mark, Object Properties, source snippets ------------------------------------

TEST_F(ObjectCommands, MarkingTheFirstRunBoldIsOneStepAndAChange)
{
    Open("<P>\xE2\x80\xB9" "café\xE2\x80\xBA 日本語</P>");
    const std::string before = s->Written();
    s->doc->SetModified(false);
    std::string text;
    // The run is looked up before the command and its format is read afterwards, so the command
    // has to keep this same element in the tree.
    CElement* run = s->doc->GetPageTree()->GetFirstSelectedText(&View(), text);
    ASSERT_NE(run, nullptr);
    Run(10019);
    EXPECT_TRUE(run->Format().bold);
    // The run is made bold as a whole, selected part or not.
    EXPECT_NE(Plain().find("<p><b>café 日本語</b></p>"), std::string::npos) << Plain();
    EXPECT_EQ(UndoSteps(), 1u);
    EXPECT_TRUE(s->doc->IsModified());
    Undo();
    EXPECT_EQ(s->Written(), before);
}

TEST_F(ObjectCommands, ObjectPropertiesWithNothingCurrentSaysSo)
{
    Open("<P>café\xE2\x80\xB8</P>");
    View().SetCurrentElement(nullptr, false);
    CScriptedPrompts prompts;
    CPromptServiceScope scope(prompts);
    // The handler is called directly, so its own answer to a missing element is tested even though
    // the command's state is Disable.
    OnObjectProperties(View().CommandTarget());
    ASSERT_EQ(prompts.Shown().size(), 1u);
    EXPECT_EQ(prompts.Shown()[0].text, "No component is selected.");
    EXPECT_EQ(OnUpdateObjectProperties(View().CommandTarget()).state, CInputView::CommandState::Disable);
}

TEST_F(ObjectCommands, SourceModeInsertsTypeTheirSnippetsAtTheCaret)
{
    struct Row {
        int command;
        const char* snippet;
    };
    const Row rows[] = {
        {30094, "<TABLE BORDER=\"1\"><TR><TD></TD><TD></TD></TR><TR><TD></TD><TD></TD></TR></TABLE>"},
        {30105, "<MARQUEE></MARQUEE>"},
    };
    for (const Row& row : rows) {
        // The page is opened anew for each row, so the first snippet is not in the text when the
        // second is typed.
        Open("<P>café 日本語\xE2\x80\xB8</P>");
        OnViewSource(View().CommandTarget());
        s->Settle();
        CMemorySourceControl& control = s->window.sourceControl;
        std::string text(control.Text());
        // The position counts bytes, not characters: "日本" takes six bytes in UTF-8, so the caret
        // stands between "本" and "語".
        const size_t at = text.find("日本語") + std::string("日本").size();
        control.SetSelection(at, at);
        Run(row.command);
        // The copy taken before the command gets the snippet at the same offset and becomes the
        // expected text, so all text around the caret is compared too.
        text.insert(at, row.snippet);
        EXPECT_EQ(std::string(control.Text()), text) << row.command;
    }
}

} // namespace
