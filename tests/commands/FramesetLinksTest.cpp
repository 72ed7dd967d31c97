// Links followed in the panes of a frameset page: a link without TARGET
// takes its page's BASE TARGET, a TARGET that names no frame loads the
// pane holding the link, and each load is one undo step of the pane it
// loads; the frameset page itself keeps its frames' sources.
#include <gtest/gtest.h>

#include <cstdio>

#include "../platform/PromptScript.h"
#include "FramesetFixture.h"
#include "commands/OpenLinkedFile.h"
#include "commands/PageCommands.h"
#include "model/TagTable.h"
#include "util/QuoteText.h"

namespace {

// Loading a page through a link changes what a pane shows but not the pane itself, so top and
// lower taken in SetUp stay usable after Follow, Undo and Redo.
class FramesetLinks : public FramesetTest {
protected:
    void SetUp() override
    {
        // Each link takes a different way to its pane: "one" has only the BASE target, spelt
        // "main" for the frame "Main"; "two" has a TARGET of its own that matches no frame; "gone"
        // has no file; "three" sits on a page without BASE and carries a place in the page.
        Open("<html><frameset rows=\"50%,50%\"><frame name=\"top\" src=\"top.htm\">"
             "<frame name=\"Main\" src=\"main.htm\"></frameset></html>",
             {{"top.htm", "<html><head><base target=\"main\"></head><body><p>top "
                          "<a href=\"one.htm\">one</a> <a href=\"two.htm\" target=\"nowhere\">two</a> "
                          "<a href=\"gone.htm\">gone</a></p></body></html>"},
              {"main.htm", "<html><body><p>main <a href=\"three.htm#x\">three</a></p></body></html>"},
              {"one.htm", PageOf("page one")},
              {"two.htm", PageOf("page two")},
              {"three.htm", PageOf("page three")}});
        ASSERT_TRUE(built);
        ASSERT_EQ(Frames().size(), 2u);
        top = panes->PaneOfFrame(Frames()[0]);
        lower = panes->PaneOfFrame(Frames()[1]);
        ASSERT_NE(top, nullptr);
        ASSERT_NE(lower, nullptr);
        // Taken before any link is followed, so a later save equal to it shows that loading pages
        // left the frameset page alone.
        written = Written();
    }

    // Matches an HREF either as the page spells it or with the site folder in front, after
    // removing stored quotes. Gives the first match in document order, or null when the page shown
    // has no such link.
    CElement* LinkIn(CInputView* pane, const std::string& href)
    {
        CTreeNode* root = pane->GetDisplayedRoot();
        for (CTreeNode* n = root; n; n = CPageTree::NextInOrder(n, root))
            if (n->GetTagCode() == TAG_A && (StripQuotes(n->GetElement()->GetHref()) == href ||
                                             StripQuotes(n->GetElement()->GetHref()) == site / href))
                return n->GetElement();
        return nullptr;
    }

    void Follow(CInputView* pane, const std::string& href)
    {
        CElement* link = LinkIn(pane, href);
        // This ASSERT leaves only Follow; the calling test goes on and then fails on its own
        // checks.
        ASSERT_NE(link, nullptr) << href;
        pane->m_caret.m_pLinkElement = link;
        EXPECT_TRUE(RunPageCommand(pane->CommandTarget(), *FindPageCommand(ID_FOLLOW_LINK)));
    }

    // A pane without an undo list counts as having no steps, so the tests can compare counts
    // before and after a load.
    size_t Steps(CInputView* pane) { return pane->GetUndoList() ? pane->GetUndoList()->size() : 0; }

    CInputView* top = nullptr;
    CInputView* lower = nullptr;
    std::string written;
};

TEST_F(FramesetLinks, ALinkWithoutTargetTakesItsPagesBaseTarget)
{
    const size_t before = Steps(lower);
    Follow(top, "one.htm");
    EXPECT_EQ(TextOf(lower), "page one") << "BASE names the frame \"Main\", case ignored";
    // TextOf joins the text runs, link texts included: "top ", "one", " ", "two", " " and "gone".
    EXPECT_EQ(TextOf(top), "top one two gone");
    EXPECT_EQ(Steps(lower), before + 1);
    EXPECT_EQ(Written(), written) << "the frameset page keeps its frames' sources";

    // The link was in the top pane, but the step belongs to the pane that was loaded, so Undo goes
    // to lower.
    OnEditUndo(lower->CommandTarget());
    EXPECT_EQ(TextOf(lower), "main three");
}

// The link's own TARGET goes before BASE even though it names nothing. Falling back to BASE would
// load lower, which has to keep its page.
TEST_F(FramesetLinks, ATargetThatNamesNoFrameLoadsThePaneHoldingTheLink)
{
    const size_t before = Steps(top);
    Follow(top, "two.htm");
    EXPECT_EQ(TextOf(top), "page two");
    EXPECT_EQ(TextOf(lower), "main three");
    EXPECT_EQ(Steps(top), before + 1);
    OnEditUndo(top->CommandTarget());
    EXPECT_EQ(TextOf(top), "top one two gone");
}

TEST_F(FramesetLinks, ALinkWithNeitherLoadsItsOwnPaneAndAMissingPageIsReported)
{
    Follow(lower, "three.htm#x");
    EXPECT_EQ(TextOf(lower), "page three");
    EXPECT_EQ(TextOf(top), "top one two gone");

    // Counted after the first load, so that load's step is already in the number. The missing page
    // would have gone to lower through BASE, which is why lower is the pane checked.
    const size_t before = Steps(lower);
    CPromptScript prompts;
    prompts.Expect("gone.htm] is invalid!", IDOK);
    Follow(top, "gone.htm");
    EXPECT_EQ(TextOf(lower), "page three");
    EXPECT_EQ(Steps(lower), before);
    EXPECT_EQ(Written(), written);
}

TEST_F(FramesetLinks, SaveCurrentFrameFromTheFramesetPagesViewSavesTheActivePane)
{
    Follow(lower, "three.htm#x");
    panes->SetActivePane(lower);
    // SetUp wrote three.htm, so without this removal the check below would pass even if the
    // command saved nothing.
    ASSERT_EQ(std::remove((site / "three.htm").c_str()), 0);
    const PageCommand* save = FindPageCommand(ID_FRAME_SAVE);
    ASSERT_NE(save, nullptr);
    EXPECT_TRUE(RunPageCommand(main.CommandTarget(), *save));
    EXPECT_NE(ReadTestFile(site / "three.htm").find("page three"), std::string::npos);
    EXPECT_EQ(ReadTestFile(site / "main.htm").find("page three"), std::string::npos)
        << "the frame's own page is not overwritten by the page a link loaded";
    panes->SetActivePane(nullptr);
    EXPECT_EQ(PageCommandState(main.CommandTarget(), *save).state, CommandState::Disable);
}

TEST_F(FramesetLinks, AfterUndoOfALinkTheFrameSavesItsOwnPageAgain)
{
    Follow(lower, "three.htm#x");
    // Undo has to bring back the file the pane saves to along with the page. If only the text came
    // back, the save below would put main.htm's page into three.htm.
    OnEditUndo(lower->CommandTarget());
    ASSERT_EQ(TextOf(lower), "main three");
    panes->SetActivePane(lower);
    EXPECT_TRUE(RunPageCommand(main.CommandTarget(), *FindPageCommand(ID_FRAME_SAVE)));
    EXPECT_NE(ReadTestFile(site / "three.htm").find("page three"), std::string::npos)
        << "the page the link had loaded is not overwritten by the frame's own page";
    EXPECT_NE(ReadTestFile(site / "main.htm").find("main"), std::string::npos);

    // lower is still the active pane, so the next save through the main view works on it again,
    // this time with the linked page.
    OnEditRedo(lower->CommandTarget());
    ASSERT_EQ(TextOf(lower), "page three");
    EXPECT_TRUE(RunPageCommand(main.CommandTarget(), *FindPageCommand(ID_FRAME_SAVE)));
    EXPECT_EQ(ReadTestFile(site / "main.htm").find("page three"), std::string::npos)
        << "after Redo the linked page is saved to its own file";
    panes->SetActivePane(nullptr);
}

} // namespace
