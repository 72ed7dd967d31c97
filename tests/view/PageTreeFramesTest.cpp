// The tree's walks over a frameset page's FRAMEs that reach their panes:
// frame sources read back from a temporary copy relinked through the
// saved-frame lists, the panes listed in document order through a frame
// whose page is split, and a source-mode pane's text kept in its FRAME.
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "../model/TreeFixture.h"
#include "RecordingWindowLink.h"
#include "elements/FrameElements.h"
#include "model/TreeNode.h"
#include "view/InputView.h"

namespace {

// Runs the page tree's walks over a frameset page and checks what passes between the FRAME
// elements, their panes and the document's saved-frame lists. MakeFrames builds the page and ties
// frames[i] to views[i] in both directions needed: the view shows the document and the frame
// points at its view. Each test then changes sources, panes or window links, calls one walk on the
// tree and reads the frames, the pane flags or the collected list. MakeFrames comes first in each
// test, with a count of at most 5, the size of views.
class PageTreeFrames : public TreeTest {
protected:
    // HTML(FRAMESET(FRAME ...)) with count FRAMEs; each gets a pane.
    void MakeFrames(int count)
    {
        CElement* html = Root(TAG_HTML);
        std::string spec = "FRAMESET(";
        for (int i = 0; i < count; ++i)
            spec += "FRAME ";
        Build(html, spec + ")");
        doc->m_bFrameset = true;
        for (int i = 0; i < count; ++i) {
            // Counted from the root HTML, index 1 is the FRAMESET, so the FRAMEs start at 2.
            frames.push_back(dynamic_cast<CFrameElement*>(Nth(Tree().GetRoot(), 2 + i)->GetElement()));
            ASSERT_NE(frames.back(), nullptr);
            views[i].SetDocument(doc.get());
            frames.back()->m_pView = &views[i];
        }
    }
    bool Modified(int i) { return views[i].Pane().State().m_bModified; }

    CInputView views[5];
    std::vector<CFrameElement*> frames;
};

TEST_F(PageTreeFrames, RelinkGivesFramesTheirSourcesBackFromTheSavedFrameLists)
{
    MakeFrames(5);
    frames[0]->m_strSrc = "/tmp/run/a.htm";
    frames[1]->m_strSrc = "\\tmp\\run\\b.htm";
    frames[2]->m_strSrc = "/tmp/run/index frame 1.htm";
    frames[3]->m_strSrc = "/tmp/run/elsewhere.htm";
    frames[4]->m_strSrc = "/tmp/run/a.htm";
    frames[4]->m_pView = nullptr;
    // The lists are flat pairs: the source to give back, then the quoted file URL of its temporary
    // copy. Here "/tmp/run/a.htm" matches the second string and becomes "a.htm". The fifth string
    // has no partner, so the frame it names keeps its source.
    doc->m_savedModifiedFrames = {"a.htm", "\"file:///tmp/run/a.htm\"", "index frame 1.htm",
                                  "\"file:///tmp/run/index frame 1.htm\"",
                                  "\"file:///tmp/run/elsewhere.htm\""};
    doc->m_savedUnchangedFrames = {"b.htm", "\"FILE:///tmp/run/B.htm\""};
    // The same pair is also in the modified list, which gives the source back; being listed here
    // too is what goes with a relink mark of 1.
    doc->m_generatedFrameNames = {"index frame 1.htm", "\"file:///tmp/run/index frame 1.htm\""};

    Tree().RelinkFrameSources(Tree().GetRoot(), doc.get());
    struct Row {
        const char* src;
        int relinkMark;
        bool modified;
        const char* why;
    } rows[] = {
        {"a.htm", 0, false, "a modified frame's copy"},
        {"b.htm", 0, true, "an unchanged frame's copy, matched ignoring case, backslashes read as slashes"},
        {"index frame 1.htm", 1, false, "a made-up name"},
        {"/tmp/run/elsewhere.htm", 0, true, "no pair: a last string alone is none"},
        {"/tmp/run/a.htm", 0, false, "a frame without a pane"},
    };
    // The panes matched through the modified list end with the flag false, while the one from the
    // unchanged list and the unmatched one have it true. The last frame's path has a pair, but
    // without a pane it is left as it was.
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].why);
        EXPECT_EQ(std::string(frames[i]->m_strSrc), rows[i].src);
        EXPECT_EQ(frames[i]->m_nRelinkMark, rows[i].relinkMark);
        if (frames[i]->m_pView)
            EXPECT_EQ(Modified(static_cast<int>(i)), rows[i].modified);
    }
}

TEST_F(PageTreeFrames, CollectFrameViewsEntersAFrameWhosePageIsSplit)
{
    MakeFrames(3);
    // The second frame's page is itself a frameset of two frames.
    CElement* page = Add(Tree().GetRoot()->GetElement(), TAG_HTML);
    // This second HTML hangs below the root beside the first FRAMESET. A walk from that FRAMESET
    // can reach it only through frames[1]'s replacement; a walk from the root meets it both ways.
    Build(page, "FRAMESET(FRAME FRAME)");
    CTreeNode* nested = page->GetTreeNode()->GetFirstChild();
    CInputView inner[2];
    for (int i = 0; i < 2; ++i) {
        inner[i].SetDocument(doc.get());
        dynamic_cast<CFrameElement*>(Nth(nested, 1 + i)->GetElement())->m_pView = &inner[i];
    }
    frames[1]->m_pReplacement = dynamic_cast<CFrameSetElement*>(nested->GetElement());
    frames[2]->m_pView = nullptr;

    std::vector<CLayoutContext*> list;
    Tree().CollectFrameViews(Nth(Tree().GetRoot(), 1), list);
    // The split frame's own pane, views[1], is not listed: the two inner panes stand in its place,
    // and the frame without a pane adds nothing.
    EXPECT_EQ(list, (std::vector<CLayoutContext*>{&views[0], &inner[0], &inner[1]}));
    // From the root the nested page is met once more: each pane comes once.
    list.clear();
    Tree().CollectFrameViews(Tree().GetRoot(), list);
    EXPECT_EQ(list, (std::vector<CLayoutContext*>{&views[0], &inner[0], &inner[1]}));
}

TEST_F(PageTreeFrames, OnlyAPaneShowingItsSourceKeepsItsTextInItsFrame)
{
    MakeFrames(2);
    CRecordingWindowLink source, page;
    views[0].m_screen.m_pWindowLink = &source;
    views[0].SetSourceMode(true);
    views[1].m_screen.m_pWindowLink = &page;
    source.sourceControl.SetText("<p>caf\xC3\xA9 \xE6\x97\xA5</p>", {});
    source.sourceControl.SetSelection(3, 8);
    source.sourceControl.SetModified(true);
    // This pane has text in its source control too, but is not in source mode, so its frame must
    // keep "kept before".
    page.sourceControl.SetText("<p>not shown</p>", {});
    frames[1]->SetText("kept before");

    Tree().StoreFrameSourceText(Tree().GetRoot());
    EXPECT_EQ(frames[0]->GetText(), "<p>caf\xC3\xA9 \xE6\x97\xA5</p>");
    EXPECT_EQ(frames[0]->m_nSourceModified, 1);
    EXPECT_EQ(frames[0]->m_nSelectionStart, 3);
    EXPECT_EQ(frames[0]->m_nSelectionEnd, 8);
    EXPECT_EQ(frames[0]->m_nSourceMode, 1);
    EXPECT_EQ(frames[1]->GetText(), "kept before");
    EXPECT_EQ(frames[1]->m_nSourceMode, 0);
    // The links are locals and end with this test body, while the views belong to the fixture and
    // live on, so no view may keep a pointer to them.
    for (CInputView& view : views)
        view.m_screen.m_pWindowLink = nullptr;
}

} // namespace
