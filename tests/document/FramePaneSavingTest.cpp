// Frame > Save Current Frame on one pane of a frameset page: the name its
// page is saved under (its own file, a question for a frame without a
// page, the last pages' folder for a page made from a layout), what a
// save moves in the saved-frame lists, and what a cancelled or failed
// save leaves alone; a pane showing its source saves the text as edited.
#include <gtest/gtest.h>

#include <filesystem>

#include "../platform/PromptScript.h"
#include "../platform/TestFolder.h"
#include "../view/RecordingWindowLink.h"
#include "DocTestSupport.h"
#include "../model/ModelFixture.h"
#include "commands/FramePaneCommands.h"
#include "commands/PageCommands.h"
#include "commands/SourceEditor.h"
#include "elements/FrameElements.h"
#include "model/ElementFactory.h"
#include "model/TreeNode.h"
#include "util/CommandIds.h"
#include "util/QuoteText.h"
#include "view/InputView.h"

namespace fs = std::filesystem;

namespace {

class FramePaneSaving : public ModelTest {
protected:
    // index.htm shows left.htm (a file of its own) and a frame without a
    // page; each pane shows a page of one paragraph, with unsaved changes.
    void SetUp() override
    {
        WriteTestFile(site / "left.htm", "old left");
        WriteTestFile(site / "index.htm", "<html><frameset cols=\"50%,*\"><frame src=\"left.htm\">"
                                          "<frame src=\"VIVADOV_INVALID_NAME\"></frameset></html>");
        ASSERT_TRUE(doc->OnOpenDocument(site / "index.htm"));
        CTreeNode* root = doc->GetPageTree()->GetRoot();
        std::vector<CFrameElement*> frames;
        for (CTreeNode* n = root; n; n = CPageTree::NextInOrder(n, root))
            if (auto* f = dynamic_cast<CFrameElement*>(n->GetElement()))
                frames.push_back(f);
        ASSERT_EQ(frames.size(), 2u);
        left = frames[0];
        fresh = frames[1];
        ShowFramePage(*doc, *left, leftView, "left caf\xC3\xA9");
        ShowFramePage(*doc, *fresh, freshView, "new text");
    }


    // Frame > Save Current Frame as the pane runs it.
    void SaveCurrentFrame(CInputView& view)
    {
        const PageCommand* command = FindPageCommand(ID_VIEW_FRAME_SAVE);
        ASSERT_NE(command, nullptr);
        EXPECT_TRUE(RunPageCommand(view.CommandTarget(), *command));
    }

    CTestFolder site;
    CInputView leftView, freshView;
    CFrameElement* left = nullptr;
    CFrameElement* fresh = nullptr;
};

TEST_F(FramePaneSaving, APaneWithAFileSavesThereWithoutAQuestion)
{
    CPromptScript prompts; // none
    CFixedFileName dialog("");
    SaveCurrentFrame(leftView);
    EXPECT_TRUE(dialog.asked.empty());
    EXPECT_NE(ReadTestFile(site / "left.htm").find("left caf"), std::string::npos);
    EXPECT_FALSE(doc->IsFrameViewModified(&leftView));
    EXPECT_TRUE(doc->IsFrameViewModified(&freshView)) << "only the pane saved";
    EXPECT_FALSE(leftView.m_screen.m_paneHighlightOn) << "the pane's mark goes with the save";

    // Not in a page that is no frame pane.
    CInputView other;
    other.SetDocument(doc.get());
    EXPECT_EQ(PageCommandState(other.CommandTarget(), *FindPageCommand(ID_VIEW_FRAME_SAVE)).state,
              CommandState::Disable);
}

TEST_F(FramePaneSaving, AnEditInAPaneMakesItAFramePageTheSaveAsksAbout)
{
    doc->SetFrameViewModified(&leftView, false);
    doc->SetFrameViewModified(&freshView, false);
    leftView.SetModified(true);
    EXPECT_TRUE(doc->IsFrameViewModified(&leftView));
    EXPECT_FALSE(doc->IsFrameViewModified(&freshView));
    CPromptScript prompts;
    prompts.Expect("Do you want to save modified frames", IDYES);
    ASSERT_TRUE(doc->OnFileSave());
    EXPECT_NE(ReadTestFile(site / "left.htm").find("left caf"), std::string::npos);
    EXPECT_FALSE(doc->IsFrameViewModified(&leftView));
}

TEST_F(FramePaneSaving, AFrameWithoutAPageAsksForANameAndTakesIt)
{
    struct Row {
        const char* src;
        const char* why;
    } rows[] = {
        {nullptr, "the placeholder as read"},
        {"", "an empty SRC"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        if (row.src) {
            fresh->m_strSrc = row.src;
            fresh->m_strLoadedPath = {};
        }
        fresh->m_nNewPage = 1;
        const std::string chosen = site / (std::string(row.src ? "empty" : "placeholder") + " frame.htm");
        CFixedFileName dialog(chosen);
        SaveCurrentFrame(freshView);
        ASSERT_EQ(dialog.asked.size(), 1u);
        EXPECT_EQ(dialog.asked[0].title, "Save Frame As");
        EXPECT_NE(ReadTestFile(chosen).find("new text"), std::string::npos);
        EXPECT_EQ(StripQuotes(std::string(fresh->m_strSrc)), chosen);
        EXPECT_EQ(fresh->m_nNewPage, 0);
    }
}

TEST_F(FramePaneSaving, APageMadeFromALayoutIsNamedInTheLastPagesFolder)
{
    fs::create_directory(site / "last");
    app.m_szHtmlPath = site / "last";
    fresh->m_strSrc = "top.htm";
    fresh->m_nNewPage = 1;
    CFixedFileName dialog("");
    SaveCurrentFrame(freshView);
    EXPECT_TRUE(dialog.asked.empty());
    EXPECT_NE(ReadTestFile(site / "last/top.htm").find("new text"), std::string::npos);
    EXPECT_FALSE(fs::exists(site / "top.htm"));
    EXPECT_EQ(fresh->m_nNewPage, 0);

    // Without the flag a relative name is the frameset page's neighbour.
    left->m_strSrc = "side.htm";
    SaveCurrentFrame(leftView);
    EXPECT_EQ(StripQuotes(std::string(left->m_strSrc)), site / "side.htm");
    EXPECT_NE(ReadTestFile(site / "side.htm").find("left caf"), std::string::npos);
}

TEST_F(FramePaneSaving, ASaveMovesTheFramesCopyPairsAndAFailedOneLeavesThem)
{
    const std::string src(left->m_strSrc);
    const std::vector<std::string> modified = {"other.htm", "\"file:///tmp/run/other.htm\"", src,
                                               "\"file:///tmp/run/left.htm\""};
    const std::vector<std::string> unchanged = {src, "\"file:///tmp/run/left2.htm\""};
    doc->m_savedModifiedFrames = modified;
    doc->m_savedUnchangedFrames = unchanged;
    {
        // Cancelled (a page without a file asks for a name) ...
        left->m_strLoadedPath = kPlaceholderPageName;
        CFixedFileName dialog("");
        SaveCurrentFrame(leftView);
        EXPECT_EQ(dialog.asked.size(), 1u);
        EXPECT_EQ(std::string(left->m_strSrc), src);
        left->m_strLoadedPath = {};
    }
    {
        // ... and failed: a folder stands where the page would go.
        fs::remove(site / "left.htm");
        fs::create_directory(site / "left.htm");
        CPromptScript prompts;
        prompts.Expect("Cannot save to the file", IDOK);
        SaveCurrentFrame(leftView);
        EXPECT_EQ(std::string(left->m_strSrc), src);
        EXPECT_TRUE(doc->IsFrameViewModified(&leftView));
        fs::remove(site / "left.htm");
    }
    EXPECT_EQ(doc->m_savedModifiedFrames, modified);
    EXPECT_EQ(doc->m_savedUnchangedFrames, unchanged);
    EXPECT_TRUE(doc->m_generatedFrameNames.empty());

    SaveCurrentFrame(leftView);
    EXPECT_EQ(StripQuotes(std::string(left->m_strSrc)), site / "left.htm");
    EXPECT_EQ(doc->m_savedModifiedFrames,
              (std::vector<std::string>{"other.htm", "\"file:///tmp/run/other.htm\""}));
    EXPECT_TRUE(doc->m_savedUnchangedFrames.empty());
    EXPECT_EQ(doc->m_generatedFrameNames, (std::vector<std::string>{src, "\"file:///tmp/run/left.htm\"", src,
                                                                    "\"file:///tmp/run/left2.htm\""}));
}

// A frame's page from another folder than the frameset page's keeps its
// addresses relative to its own folder: saved in place they stay as read.
TEST_F(FramePaneSaving, APageFromAnotherFolderKeepsItsOwnAddresses)
{
    fs::create_directories(site / "user/images");
    const std::string page = "<html><head><link rel=\"stylesheet\" href=\"style.css\"></head><body><p>"
                             "<img src=\"images/down.gif\"> <a href=\"other.htm\">other</a></p></body></html>";
    WriteTestFile(site / "user/page.htm", page);
    CInputView pane;
    pane.SetDocument(doc.get());
    left->m_pView = &pane;
    doc->LoadPage(&pane, left, "user/page.htm", 0, false);
    pane.SetModified(true);
    SaveCurrentFrame(pane);
    const std::string saved = ReadTestFile(site / "user/page.htm");
    for (const char* link : {"href=\"style.css\"", "src=\"images/down.gif\"", "href=\"other.htm\""})
        EXPECT_NE(saved.find(link), std::string::npos) << link << "\n" << saved;
}

TEST_F(FramePaneSaving, APaneShowingItsSourceSavesTheTextAsEdited)
{
    CRecordingWindowLink window;
    leftView.m_screen.m_pWindowLink = &window;
    leftView.SetSourcePane(std::make_unique<CSourceEditor>(doc.get(), &leftView));
    SourceEditorOf(leftView)->AttachControl(&window.sourceControl);
    leftView.SetSourceMode(true);
    window.sourceControl.SetText("<html><body><p>edited \xE6\x97\xA5\xE6\x9C\xAC</p></body></html>", {});
    window.sourceControl.SetModified(true);
    const size_t steps = leftView.GetUndoList() ? leftView.GetUndoList()->size() : 0;

    SaveCurrentFrame(leftView);
    const std::string saved = ReadTestFile(site / "left.htm");
    EXPECT_NE(saved.find("edited &#26085;&#26412;"), std::string::npos)
        << "in the page's encoding: " << saved;
    EXPECT_EQ(saved.find("left caf"), std::string::npos) << saved;
    EXPECT_FALSE(window.sourceControl.IsModified());
    ASSERT_NE(leftView.GetUndoList(), nullptr);
    EXPECT_EQ(leftView.GetUndoList()->size(), steps + 1) << "the parse is one undo step";
    leftView.SetSourcePane(nullptr);
}

} // namespace
