// Saving a frameset page with its frame pages: one question for all
// modified frame pages (Yes, No, Cancel), Save All without a question,
// and a new frame page named "<page> frame N.htm". Temporary copies of the
// frameset page (autosave, mail) take the panes' pages along into the
// run's folder. Each pane records its undo steps in its FRAME's lists.
#include <gtest/gtest.h>

#include <filesystem>

#include "../platform/PromptScript.h"
#include "../platform/TestFolder.h"
#include "DocTestSupport.h"
#include "../model/ModelFixture.h"
#include "elements/FrameElements.h"
#include "model/ElementFactory.h"
#include "model/TreeNode.h"
#include "model/UndoStep.h"
#include "view/InputView.h"

namespace fs = std::filesystem;

class DocFramesTest : public ModelTest {
protected:
    // index.htm shows left.htm (a file of its own) and a new frame that has
    // no page file yet; each pane view shows a page of one paragraph.
    void SetUp() override
    {
        WriteTestFile(site / "left.htm", "old left");
        WriteTestFile(site / "index.htm", "<html><frameset cols=\"50%,*\"><frame src=\"left.htm\">"
                                          "<frame src=\"VIVADOV_INVALID_NAME\"></frameset></html>");
        ASSERT_TRUE(doc->OnOpenDocument(site / "index.htm"));
        ASSERT_TRUE(doc->m_bFrameset);
        std::vector<CFrameElement*> frames;
        CTreeNode* root = doc->GetPageTree()->GetRoot();
        for (CTreeNode* n = root; n; n = CPageTree::NextInOrder(n, root))
            if (auto* f = dynamic_cast<CFrameElement*>(n->GetElement()))
                frames.push_back(f);
        ASSERT_EQ(frames.size(), 2u);
        left = frames[0];
        fresh = frames[1];
        ShowFramePage(*doc, *left, leftView, "left text");
        ShowFramePage(*doc, *fresh, freshView, "new text");
        doc->SetModified(true);
    }


    CTestFolder site;
    CInputView leftView, freshView;
    CFrameElement* left = nullptr;
    CFrameElement* fresh = nullptr;
};

TEST_F(DocFramesTest, YesSavesEveryModifiedFramePageThenTheFramesetPage)
{
    CPromptScript prompts;
    prompts.Expect("Do you want to save modified frames in container(" + (site / "index.htm") + ")?", IDYES);
    CFixedFileName dialog(site / "right.htm");
    ASSERT_TRUE(doc->OnFileSave());

    EXPECT_NE(ReadTestFile(site / "left.htm").find("left text"), std::string::npos);
    EXPECT_EQ(ReadTestFile(site / "left.htm.BAK"), "old left");
    ASSERT_EQ(dialog.asked.size(), 1u) << "only the frame without a file asks for a name";
    EXPECT_EQ(dialog.asked[0].title, "Save Frame As");
    EXPECT_EQ(dialog.asked[0].proposedName, site / "index frame 1.htm");
    EXPECT_NE(ReadTestFile(site / "right.htm").find("new text"), std::string::npos);
    EXPECT_FALSE(doc->IsFrameViewModified(&leftView));
    EXPECT_FALSE(doc->IsFrameViewModified(&freshView));

    // The frameset page points at both files, relative to itself, and
    // holds no frame page's text.
    const std::string page = ReadTestFile(site / "index.htm");
    EXPECT_NE(page.find("src=\"left.htm\""), std::string::npos) << page;
    EXPECT_NE(page.find("src=\"right.htm\""), std::string::npos) << page;
    EXPECT_EQ(page.find("text"), std::string::npos) << page;
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(DocFramesTest, NoAndCancel)
{
    {
        // No: no frame page is saved, the frameset page is.
        CPromptScript prompts;
        prompts.Expect("Do you want to save modified frames", IDNO);
        CFixedFileName dialog("");
        ASSERT_TRUE(doc->OnFileSave());
        EXPECT_EQ(ReadTestFile(site / "left.htm"), "old left");
        EXPECT_TRUE(dialog.asked.empty());
        EXPECT_TRUE(doc->IsFrameViewModified(&leftView));
        EXPECT_FALSE(doc->IsModified());
    }
    {
        // Cancel: nothing is written, the page stays modified.
        doc->SetModified(true);
        WriteTestFile(site / "index.htm", "old index");
        CPromptScript prompts;
        prompts.Expect("Do you want to save modified frames", IDCANCEL);
        EXPECT_FALSE(doc->OnFileSave());
        EXPECT_EQ(ReadTestFile(site / "index.htm"), "old index");
        EXPECT_EQ(ReadTestFile(site / "left.htm"), "old left");
        EXPECT_TRUE(doc->IsModified());
    }
}

TEST_F(DocFramesTest, SaveAllSavesTheFramePagesWithoutAQuestion)
{
    CPromptScript prompts; // no prompt expected
    CFixedFileName dialog(site / "right.htm");
    ASSERT_TRUE(doc->OnFileSaveAll());
    EXPECT_NE(ReadTestFile(site / "left.htm").find("left text"), std::string::npos);
    EXPECT_NE(ReadTestFile(site / "right.htm").find("new text"), std::string::npos);
    EXPECT_NE(ReadTestFile(site / "index.htm").find("src=\"right.htm\""), std::string::npos);
}

TEST_F(DocFramesTest, ACancelledFrameNameGivesItsNumberBack)
{
    doc->SetFrameViewModified(&leftView, false);
    CFixedFileName dialog("");
    std::string name;
    EXPECT_FALSE(doc->SaveFrameFile(&freshView, name, false));
    EXPECT_FALSE(doc->SaveFrameFile(&freshView, name, false));
    ASSERT_EQ(dialog.asked.size(), 2u);
    EXPECT_EQ(dialog.asked[1].proposedName, site / "index frame 1.htm") << "the same number is offered again";
    EXPECT_TRUE(doc->IsFrameViewModified(&freshView));
}

TEST_F(DocFramesTest, SaveFramesetPageWritesACopyAndKeepsTheDocumentsOwnFile)
{
    fs::create_directory(site / "copies");
    CFixedFileName dialog(site / "copies/set.htm");
    ASSERT_TRUE(doc->OnFileSaveFrameset());
    ASSERT_EQ(dialog.asked.size(), 1u);
    EXPECT_EQ(dialog.asked[0].proposedName, site / "index.htm");
    const std::string written = ReadTestFile(site / "copies/set.htm");
    EXPECT_NE(written.find("src=\"../left.htm\""), std::string::npos) << "frames seen from the copy: " << written;
    EXPECT_EQ(doc->GetPathName(), site / "index.htm");
    EXPECT_TRUE(doc->IsModified());
    EXPECT_FALSE(doc->m_bSavingFrameset);
    EXPECT_TRUE(doc->IsFrameViewModified(&leftView)) << "frame pages are not saved by it";
}

// The run's folder of the copies, and the written copies' texts.
class DocFrameCopiesTest : public DocFramesTest {
protected:
    void SetUp() override
    {
        DocFramesTest::SetUp();
        app.m_strTempFolder = run.Path();
    }
    // The autosave copy of the frameset page.
    std::string AutoSaveCopy()
    {
        doc->SetModified(true);
        doc->AutoSave();
        const std::string copy = app.GetAutoSaveName(doc->AutoSavePageName());
        EXPECT_TRUE(fs::exists(copy)) << copy;
        return ReadTestFile(copy);
    }
    CTestFolder run;
};

TEST_F(DocFrameCopiesTest, AnAutosaveTakesThePanesPagesIntoTheRunsFolder)
{
    CPromptScript prompts; // none
    const std::string copy = AutoSaveCopy();
    // The frame without a file: a made-up name, written bare as its SRC.
    EXPECT_NE(ReadTestFile(run / "index frame 1.htm").find("new text"), std::string::npos);
    EXPECT_NE(copy.find("src=\"index frame 1.htm\""), std::string::npos) << copy;
    // The frame with a file: its pane's page under the file's name.
    EXPECT_NE(ReadTestFile(run / "left.htm").find("left text"), std::string::npos);
    EXPECT_NE(copy.find("src=\"left.htm\""), std::string::npos) << copy;
    EXPECT_EQ(ReadTestFile(site / "left.htm"), "old left") << "the frame's own file is not touched";
    EXPECT_EQ(doc->m_generatedFrameNames,
              (std::vector<std::string>{"index frame 1.htm", "\"file://" + (run / "index frame 1.htm") + "\""}));
    EXPECT_EQ(doc->m_savedModifiedFrames.size(), 4u);

    // The next copy writes the same files again; the frame itself keeps no
    // name from the run's folder, so the page's own file never refers to it.
    AutoSaveCopy();
    EXPECT_FALSE(fs::exists(run / "index frame 2.htm"));
    EXPECT_EQ(doc->m_savedModifiedFrames.size(), 4u) << "a pair is recorded once";
    CFixedFileName dialog("");
    doc->SetFrameViewModified(&leftView, false);
    doc->SetFrameViewModified(&freshView, false);
    ASSERT_TRUE(doc->OnFileSave());
    const std::string page = ReadTestFile(site / "index.htm");
    EXPECT_EQ(page.find("frame 1"), std::string::npos) << page;
    EXPECT_NE(page.find("src=\"\""), std::string::npos) << "the frame without a page: " << page;
}

TEST_F(DocFrameCopiesTest, AFramePageNeverLandsOutsideTheRunsFolder)
{
    // (SRC as the document holds it: read values keep their quotes.)
    const std::pair<std::string, std::string> cases[] = {
        {"\"../../escape.htm\"", "escape.htm"},
        {"\"sub/inner.htm\"", "inner.htm"},
        {"\"http://example.com/a/web.htm\"", "web.htm"},
        {"\"sub/..\"", "index frame 1.htm"},
    };
    for (const auto& [src, name] : cases) {
        SCOPED_TRACE(src);
        left->m_strSrc = src;
        left->m_strPageCopyName = {}; // as a frame never saved there
        std::string path, written;
        ASSERT_TRUE(left->SaveFramePage(path, written));
        EXPECT_EQ(written, name);
        EXPECT_EQ(path, run / name);
        EXPECT_NE(ReadTestFile(run / name).find("left text"), std::string::npos);
    }
    EXPECT_FALSE(fs::exists(fs::path(site.Path()).parent_path() / "escape.htm"));
    EXPECT_FALSE(fs::exists(run / "sub"));
    EXPECT_TRUE(doc->m_savedModifiedFrames.empty()) << "a page saved for a mail is not recorded";
}

TEST_F(DocFrameCopiesTest, AFramePageThatCannotBeSavedIsReportedAndStillNamed)
{
    AutoSaveCopy();
    fs::remove(run / "left.htm");
    fs::create_directory(run / "left.htm"); // a folder in the file's place
    CPromptScript prompts;
    prompts.Expect("File is not saved - file used by other program", IDOK);
    const std::string copy = AutoSaveCopy();
    EXPECT_NE(copy.find("src=\"left.htm\""), std::string::npos) << copy;
    EXPECT_NE(ReadTestFile(run / "index frame 1.htm").find("new text"), std::string::npos);
}

TEST_F(DocFrameCopiesTest, FramePagesWhoseFilesShareANameGetAFileEach)
{
    // Another page's frame page is in the run's folder already, and both
    // frames of this page show a file named "left.htm".
    WriteTestFile(run / "other.htm", "another page's frame");
    fresh->m_strSrc = "\"other/left.htm\"";
    left->m_strSrc = "\"other.htm\"";
    const std::string copy = AutoSaveCopy();
    EXPECT_EQ(ReadTestFile(run / "other.htm"), "another page's frame");
    EXPECT_NE(ReadTestFile(run / "index frame 1.htm").find("left text"), std::string::npos);
    EXPECT_NE(ReadTestFile(run / "left.htm").find("new text"), std::string::npos);
    EXPECT_NE(copy.find("src=\"index frame 1.htm\""), std::string::npos) << copy;
    fresh->m_strSrc = "\"left.htm\"";
    left->m_strSrc = "\"sub/left.htm\"";
    AutoSaveCopy();
    EXPECT_NE(ReadTestFile(run / "index frame 1.htm").find("left text"), std::string::npos) << "names are kept";
    EXPECT_NE(ReadTestFile(run / "left.htm").find("new text"), std::string::npos);
}

TEST_F(DocFrameCopiesTest, AMailAttachesThePanesPagesAsTheyShowThem)
{
    const std::vector<std::string> files = doc->CollectFramePageFiles();
    EXPECT_EQ(files, (std::vector<std::string>{run / "left.htm", run / "index frame 1.htm"}));
    EXPECT_NE(ReadTestFile(run / "left.htm").find("left text"), std::string::npos);
    // Without a pane, the frame's own file.
    left->m_pView = nullptr;
    EXPECT_EQ(doc->CollectFramePageFiles().front(), site / "left.htm");
}

TEST_F(DocFramesTest, AnUndoStepOfAFramePaneLandsInItsFramesLists)
{
    CInputView mainView;
    mainView.SetDocument(doc.get());
    CElement* leftParagraph = leftView.GetDisplayedRoot()->GetFirstChild()->GetFirstChild()->GetElement();
    doc->GetPageTree()->RecordUndo(&leftView, UNDO_ACTION_ELEMENT, leftParagraph, 0);

    ASSERT_NE(left->GetUndoList(), nullptr);
    EXPECT_EQ(leftView.GetUndoList(), left->GetUndoList());
    EXPECT_EQ(leftView.GetRedoList(), left->GetRedoList());
    EXPECT_EQ(left->GetUndoList()->size(), 1u);
    EXPECT_TRUE(fresh->GetUndoList()->empty());
    EXPECT_TRUE(freshView.GetUndoList()->empty());
    EXPECT_TRUE(mainView.GetUndoList()->empty()) << "a view that is no pane keeps its own lists";

    // A copy of the FRAME (an undo snapshot, a paste) shares its lists.
    std::unique_ptr<CElement> copy = left->Clone(0);
    auto* frameCopy = dynamic_cast<CFrameElement*>(copy.get());
    ASSERT_NE(frameCopy, nullptr);
    EXPECT_EQ(frameCopy->GetUndoList(), left->GetUndoList());
    EXPECT_EQ(frameCopy->GetRedoList(), left->GetRedoList());
    EXPECT_NE(fresh->GetUndoList(), left->GetUndoList());
}
