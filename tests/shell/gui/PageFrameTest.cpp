// Page documents in their frames: a page is read, laid out and painted in
// its view window, whose frame shows only then, and the busy state of the
// open ends whichever way it went; the title follows the page document's modified state;
// a cancelled close keeps the autosave copy and timer, a confirmed one
// discards them; Save writes the page.
#include "PageFrameFixture.h"

#include <wx/webview.h>

#include "platform/ScriptedPrompts.h"
#include "view/gui/PreviewWindow.h"

namespace fs = std::filesystem;

// The page goes the whole way from file to pixels: Open makes the document and its view, the frame
// lays the page out, PaintOffscreen draws it into a bitmap, and the bitmap is compared with the
// colours written in blue.htm. The other tests here start by the same route, Open and then FrameOf
// for the frame of the document's first view. The fixture is built anew for each test, so no page,
// setting or file carries over.
TEST_F(PageFrameTest, APageIsReadLaidOutAndPaintedInItsFrame)
{
    CPageDocument* doc = Open(root / "blue.htm");
    ASSERT_NE(doc, nullptr);
    CBaseVariableFrame* frame = FrameOf(doc);
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(doc->GetRazoruDoc()->GetBodyElement(), nullptr) << "the page was read";
    EXPECT_EQ(doc->GetRazoruDoc()->GetPathName(), (root / "blue.htm").string());

    // The fixed size keeps the points sampled below inside the window, whatever size the main
    // window gave it. Layout and painting are then called directly, so the test does not depend on
    // when size and paint events arrive.
    frame->GetPageWindow()->SetSize(0, 0, 300, 200);
    frame->LayOutPage();
    EXPECT_GT(frame->GetInputView()->GetLineCount(), 0) << "the page was laid out";
    frame->GetPageWindow()->PaintOffscreen();
    const wxImage image = frame->GetPageWindow()->GetOffscreenBitmap().ConvertToImage();
    // The point (250, 150) lies to the right of and below the one short line of text, so only
    // background is there, and BGCOLOR #3366CC can be compared exactly, channel by channel.
    EXPECT_EQ(image.GetRed(250, 150), 0x33);
    EXPECT_EQ(image.GetGreen(250, 150), 0x66);
    EXPECT_EQ(image.GetBlue(250, 150), 0xCC) << "the BODY background is painted";
    int textPixels = 0; // the white text of the first line
    // Each pixel with all three channels above 200 adds one. The background does not count: its
    // blue is 204, but its red is 51 and its green 102. The low limit of 20 leaves room for
    // different fonts and smoothed edges.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x)
            textPixels += image.GetRed(x, y) > 200 && image.GetGreen(x, y) > 200 && image.GetBlue(x, y) > 200;
    EXPECT_GT(textPixels, 20) << "the page's text is drawn";
}

// There is no LayOutPage, PaintOffscreen or Idle call here on purpose: layout, drawing and the
// shown frame must all be the work of Open itself.
TEST_F(PageFrameTest, APageReadFromAFileShowsOnlyOnceLaidOutAndTheBusyStateEnds)
{
    CPageDocument* doc = Open(root / "blue.htm");
    ASSERT_NE(doc, nullptr);
    CBaseVariableFrame* frame = FrameOf(doc);
    EXPECT_TRUE(frame->IsShown());
    EXPECT_GT(frame->GetInputView()->GetLineCount(), 0) << "laid out before the open returned";
    EXPECT_FALSE(frame->GetInputView()->m_pass.m_needsLayout);
    EXPECT_GT(frame->GetPageWindow()->GetPaintCount(), 0) << "and drawn";
    EXPECT_FALSE(wxIsBusy());
    // Kept for the end of the test, where the failed open must leave this same text in the status
    // bar.
    const wxString shown = parent->GetStatusBar()->GetStatusText(0);
    EXPECT_TRUE(shown.Contains("<" + (root / "blue.htm").string() + ">")) << shown;

    // A file that is no page: its message, no frame, and the window as it was.
    std::ofstream(root / "noise.htm", std::ios::binary) << std::string("\x01\x02\x00\xff\xfe binary", 13);
    CScriptedPrompts prompts;
    CPromptServiceScope scope(prompts);
    prompts.Expect("Invalid HTML file format.", IDOK);
    EXPECT_EQ(Open(root / "noise.htm"), nullptr);
    EXPECT_EQ(prompts.Check(), "");
    EXPECT_FALSE(wxIsBusy());
    EXPECT_EQ(parent->GetStatusBar()->GetStatusText(0), shown) << "the active page is named again";
    // The refused file leaves no document behind in the manager; only blue.htm is still listed.
    EXPECT_EQ(manager->GetDocumentsVector().size(), 1u);
}

TEST_F(PageFrameTest, TitleShowsTheModifiedMarkOfAChangeThroughThePageDocument)
{
    CPageDocument* doc = Open(root / "blue.htm");
    ASSERT_NE(doc, nullptr);
    CBaseVariableFrame* frame = FrameOf(doc);
    Idle();
    EXPECT_EQ(frame->GetTitle(), "blue.htm");
    EXPECT_EQ(parent->GetTitle(), wxString::FromUTF8("blue.htm \u2014 Vivadov")) << "the main window names the page";
    // The change is made on the inner page, not on the wxDocument around it, so the checks below
    // show that the mark passes through to IsModified and to both titles.
    doc->GetRazoruDoc()->SetModified(true);
    Idle();
    EXPECT_EQ(frame->GetTitle(), "*blue.htm");
    EXPECT_EQ(parent->GetTitle(), wxString::FromUTF8("*blue.htm \u2014 Vivadov"));
    EXPECT_TRUE(doc->IsModified());
    // The fixture's destructor closes all documents, and wxWidgets normally asks about saving a
    // modified one, so the mark is cleared first.
    doc->Modify(false);
}

TEST_F(PageFrameTest, OnlyAConfirmedCloseDiscardsTheAutosaveCopy)
{
    CPageDocument* doc = Open(root / "blue.htm");
    ASSERT_NE(doc, nullptr);
    CBaseVariableFrame* frame = FrameOf(doc);
    ASSERT_TRUE(frame->IsAutoSaveRunning());
    CRazoruDoc* page = doc->GetRazoruDoc();
    page->SetModified(true);
    page->AutoSave(); // what the timer does
    // The name is worked out while the page is still open, because it is needed again after the
    // page has been closed.
    const std::string copy = app.GetAutoSaveName(page->AutoSavePageName());
    ASSERT_TRUE(fs::exists(copy));
    ASSERT_TRUE(app.HasAutoSaveEntries());

    CScriptedPrompts prompts;
    CPromptServiceScope scope(prompts);
    // Cancel makes Close return false. The idle time after it lets postponed work run, so the
    // checks see the final state and not one that is about to change.
    prompts.Expect("Save changes to blue.htm", IDCANCEL);
    EXPECT_FALSE(frame->Close());
    Idle();
    EXPECT_TRUE(fs::exists(copy)) << "a cancelled close keeps the copy";
    EXPECT_TRUE(app.HasAutoSaveEntries());
    EXPECT_TRUE(frame->IsAutoSaveRunning()) << "and the timer";

    // No also confirms the close: the changes are dropped and the page goes. After this, only the
    // copy's name and the application are used, since the document, page and frame may no longer
    // exist.
    prompts.Expect("Save changes to blue.htm", IDNO);
    EXPECT_TRUE(frame->Close());
    Idle();
    EXPECT_FALSE(fs::exists(copy)) << "a confirmed close discards the copy";
    EXPECT_FALSE(app.HasAutoSaveEntries());
    EXPECT_EQ(prompts.Check(), "");
}

TEST_F(PageFrameTest, SaveWritesThePageAndClearsTheMark)
{
    CPageDocument* doc = Open(root / "blue.htm");
    ASSERT_NE(doc, nullptr);
    // An unmodified page would have a clean title and a clear mark anyway, so the checks after
    // Save would prove nothing without this.
    doc->GetRazoruDoc()->SetModified(true);
    Idle();
    ASSERT_TRUE(doc->Save());
    Idle();
    const std::string text = ReadAll(root / "blue.htm");
    EXPECT_NE(text.find("Some text on blue."), std::string::npos) << text;
    // The fixture wrote BGCOLOR in capitals and find is case-sensitive, so the small letters can
    // only come from a rewritten file.
    EXPECT_NE(text.find("bgcolor"), std::string::npos) << "written by the page writer: " << text;
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(FrameOf(doc)->GetTitle(), "blue.htm");
}

// ConfirmDiscardForReload only asks the question and returns the answer; no reload takes place,
// and the page stays open throughout.
TEST_F(PageFrameTest, ReloadAsksBeforeDroppingChanges)
{
    CPageDocument* doc = Open(root / "blue.htm");
    ASSERT_NE(doc, nullptr);
    CScriptedPrompts prompts;
    CPromptServiceScope scope(prompts);
    EXPECT_TRUE(doc->ConfirmDiscardForReload()) << "an unmodified page reloads without asking";
    doc->GetRazoruDoc()->SetModified(true);
    prompts.Expect("has changes that are not saved", IDNO);
    EXPECT_FALSE(doc->ConfirmDiscardForReload());
    EXPECT_TRUE(doc->IsModified()) << "No keeps the changes";
    prompts.Expect("has changes that are not saved", IDYES);
    EXPECT_TRUE(doc->ConfirmDiscardForReload());
    EXPECT_EQ(prompts.Check(), "");
    doc->Modify(false);
}

TEST_F(PageFrameTest, AViewMadeWithThePreviewRequestShowsTheFileInABrowserAndTheNextOneEdits)
{
    // WebKit's own switches for a display without compositing or a sandbox.
    setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 1);
    // Both switches must be set before the first browser is made, as WebKit reads them while
    // starting. They then hold for the rest of the test program.
    setenv("WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS", "1", 1);
    // The request lies in the application, not in the call to Open: the next view to be made takes
    // it and clears the flag.
    app.m_bPreviewRequest = true;
    app.m_strPreviewPath = (root / "blue.htm").string();
    CPageDocument* preview = Open(root / "blue.htm");
    ASSERT_NE(preview, nullptr);
    EXPECT_FALSE(app.m_bPreviewRequest) << "the request is used up";
    CBaseVariableFrame* frame = FrameOf(preview);
    ASSERT_NE(frame->GetPreviewWindow(), nullptr);
    EXPECT_EQ(frame->GetPageWindow(), nullptr) << "no editing window";
    wxWebView* browser = frame->GetPreviewWindow()->GetBrowser();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->GetId(), CPreviewWindow::kBrowserId);
    EXPECT_TRUE(frame->GetInputView()->m_screen.m_previewMode) << "the view paints no page";
    // The browser loads on its own: events are handled until the text shows.
    for (int i = 0; i < 1500 && (browser->IsBusy() || !browser->GetPageSource().Contains("Some text on blue.")); ++i) {
        // Each pass handles events and then sleeps 10 ms, so 1500 passes wait at least 15 seconds.
        // If the text never shows, the loop still ends and the checks below fail instead of
        // hanging.
        wxTheApp->Yield();
        wxMilliSleep(10);
    }
    EXPECT_TRUE(browser->GetCurrentURL().EndsWith("blue.htm")) << browser->GetCurrentURL();
    EXPECT_TRUE(browser->GetPageSource().Contains("Some text on blue.")) << "the file is shown";

    // A copy under another name is needed because wxDocManager returns the document already open
    // for a path, and no new view would be made.
    fs::copy_file(root / "blue.htm", root / "again.htm");
    CPageDocument* next = Open(root / "again.htm");
    ASSERT_NE(next, nullptr);
    EXPECT_NE(FrameOf(next)->GetPageWindow(), nullptr) << "the next view edits";
    EXPECT_EQ(FrameOf(next)->GetPreviewWindow(), nullptr);
}
