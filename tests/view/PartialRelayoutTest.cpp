// Laying the page out again from the block that changed: only that block
// is laid out, the lines and boxes after it move by the height change, and
// the result is the one a whole layout gives; changes that cannot be
// bounded lay the whole page out. Also a whole layout that stops below what
// the window shows and is finished by the next layout.
#include "RelayoutFixture.h"
#include "model/ElementFactory.h"

namespace {

using PartialRelayoutTest = RelayoutTest;

// Changes a laid-out page, lets the view lay it out again and compares the dump of lines and boxes
// with that of a whole layout. Equal dumps alone would not tell a partial layout from a whole one,
// so the tests also read the state and counters in view.m_partial. An edit made directly on an
// element is reported with InvalidateElement before LayOut; typed characters go through OnChar,
// which asks for a layout itself when one is needed. The last two tests stop a layout below the
// shown part and let later ones finish it.
TEST_F(PartialRelayoutTest, AChangedParagraphIsLaidOutAloneAndMatchesAWholeLayout)
{
    struct Case {
        const char* name;
        int paragraph;
        std::function<void(CElement* run)> edit;
    };
    // Paragraph 14 has blocks on both sides; 0 has no paragraph before it and 29 none after it,
    // the two ends where moving the following lines is a special case.
    const std::vector<Case> cases = {
        {"a letter that keeps the lines", 14, [](CElement* run) { run->SetText(run->GetText() + "x"); }},
        {"words that wrap onto a new line", 14,
         [](CElement* run) { run->SetText(run->GetText() + "many more words that surely wrap onto a line "); }},
        {"text removed so a line goes", 16,
         [](CElement* run) {
             // This edit only makes the paragraph long; the change under test is the shortening
             // further down.
             run->SetText(run->GetText() + "many more words that surely wrap onto a line of their own ");
         }},
        {"the first paragraph", 0, [](CElement* run) { run->SetText("Start " + run->GetText()); }},
        {"the last paragraph", 29,
         [](CElement* run) { run->SetText(run->GetText() + " and a tail long enough to wrap somewhere else"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(LongPage());
        // Matched by the case's name, so the two strings have to stay the same.
        if (std::string(c.name) == "text removed so a line goes") {
            // Lay out a long paragraph first, then shorten it.
            CElement* run = FirstRun(Paragraph(c.paragraph));
            c.edit(run);
            view.InvalidateElement(run, true, false, false);
            // The long text must have been laid out with its extra lines, otherwise "Short." would
            // take no line away and the blocks below would have nothing to move up for.
            LayOut();
            run->SetText("Short.");
        } else {
            c.edit(FirstRun(Paragraph(c.paragraph)));
        }
        CElement* block = Paragraph(c.paragraph);
        view.InvalidateElement(FirstRun(block), true, false, false);
        LayOut();
        // Falling back to a whole layout would give the same dump, so this and the two counts are
        // what prove the work was bounded.
        EXPECT_TRUE(view.m_partial.lastWasPartial);
        EXPECT_EQ(view.m_partial.blocksLaidOut, 1);
        EXPECT_EQ(view.m_partial.elementsLaidOut, ElementsIn(block)) << "only the paragraph is laid out";
        const std::vector<std::string> partial = Dump();
        ExpectSame(partial, WholeLayoutDump());
    }
}

TEST_F(PartialRelayoutTest, BlocksAddedAndRemovedMatchAWholeLayout)
{
    // A paragraph split in two, as Enter does.
    Load(LongPage());
    CElement* first = Paragraph(7);
    // The new P goes in directly after the first and gets its run below, so the tree looks as it
    // does after a split.
    CElement* made = doc->InsertAfter(first, CreateElementOfTag(doc.get(), TAG_P))->GetElement();
    auto run = CreateElementOfTag(doc.get(), TAG_TEXT);
    run->SetText("The second half of the paragraph.");
    CElement* madeRun = doc->AppendChild(made, std::move(run))->GetElement();
    FirstRun(first)->SetText("The first half");
    view.InvalidateElement(FirstRun(first), true, false, false);
    // Both halves are reported: the first lost text and the second has never been laid out. That
    // is why two blocks are counted below.
    view.InvalidateElement(madeRun, true, false, false);
    LayOut();
    EXPECT_TRUE(view.m_partial.lastWasPartial);
    EXPECT_EQ(view.m_partial.blocksLaidOut, 2);
    ExpectSame(Dump(), WholeLayoutDump());

    // A table between two paragraphs deleted.
    CPageTree* tree = doc->GetPageTree();
    CTreeNode* table = tree->FindDescendantByTag(TAG_TABLE, tree->GetRoot());
    ASSERT_NE(table, nullptr);
    // Taken before the table is deleted, since its node cannot be asked for its neighbour
    // afterwards.
    CElement* before = table->GetPrevSibling()->GetElement();
    tree->DeleteNode(table, &view);
    // The deleted table can no longer be named as changed, so the paragraph before it stands in,
    // and the blocks after the gap have to move up from there.
    view.InvalidateElement(FirstRun(before), true, false, false);
    LayOut();
    EXPECT_TRUE(view.m_partial.lastWasPartial);
    ExpectSame(Dump(), WholeLayoutDump());
}

TEST_F(PartialRelayoutTest, ChangesItCannotBoundLayTheWholePageOut)
{
    // A float beside the blocks.
    Load("<p><img src=\"/pics/a.png\" align=left width=40 height=90>Beside the float.</p>" + LongPage());
    view.InvalidateElement(FirstRun(Paragraph(3)), true, false, false);
    LayOut();
    EXPECT_FALSE(view.m_partial.lastWasPartial) << "a float";

    // A layout asked for without saying what changed.
    Load(LongPage());
    // Raised before the paragraph is reported, so a request already stands for which no block was
    // named, and laying out one paragraph might not satisfy it.
    view.m_pass.m_needsLayout = true;
    view.InvalidateElement(FirstRun(Paragraph(3)), true, false, false);
    LayOut();
    EXPECT_FALSE(view.m_partial.lastWasPartial) << "a layout something else asked for";

    // Another width.
    view.InvalidateElement(FirstRun(Paragraph(3)), true, false, false);
    // Called directly to pass a width 50 over kWidth. Line breaks in every block depend on the
    // width, so one block cannot be laid out alone.
    view.LayoutPage(dc, CSize(kWidth + 50, 300), 0, 0);
    EXPECT_FALSE(view.m_partial.lastWasPartial) << "another width";

    // A block changed without notice is not taken for unchanged: its
    // neighbour's change is laid out, and the walk goes on through it.
    Load(LongPage());
    // Paragraph 4 is left unreported on purpose; only its neighbour 3 is invalidated.
    FirstRun(Paragraph(4))->SetText("Changed without notice, and long enough to take another line or two.");
    view.InvalidateElement(FirstRun(Paragraph(3)), true, false, false);
    LayOut();
    EXPECT_TRUE(view.m_partial.lastWasPartial);
    ExpectSame(Dump(), WholeLayoutDump());
}

TEST_F(PartialRelayoutTest, TypedCharactersLayOutOnlyTheParagraphTypedIn)
{
    // Typed through the character handler, as the window hands keys on:
    // letters that re-wrap the paragraph, and Enter, which splits it.
    Load(LongPage());
    // Typing measures text between layouts, outside LayoutPage, so the view needs a device context
    // of its own for it.
    view.SetMeasuringDC(&dc);
    CElement* run = FirstRun(Paragraph(14));
    const int end = static_cast<int>(run->GetText().size());
    // Both ends of the caret range are the same offset, so nothing is selected and typing adds at
    // the end.
    run->SetCaret(end, end, 0);
    view.SetCurrentElement(run, true);
    const int layoutsBefore = view.m_pass.m_nPageLayouts;
    int keys = 0;
    for (char c : std::string(" and more words that surely wrap onto another line")) {
        SCOPED_TRACE(std::string("typed '") + c + "'");
        view.Typing().OnChar(c, 1, 0);
        ++keys;
        // A letter that fits on its line leaves the flag clear and needs no page layout; only one
        // that moves words to another line comes in here.
        if (view.m_pass.m_needsLayout) {
            LayOut();
            ASSERT_TRUE(view.m_partial.lastWasPartial);
            EXPECT_EQ(view.m_partial.blocksLaidOut, 1);
        }
    }
    // The text has 50 characters, so fewer than 25 of them may lead to a page layout.
    EXPECT_LT(view.m_pass.m_nPageLayouts - layoutsBefore, keys / 2) << "most letters settle on their line alone";
    ExpectSame(Dump(), WholeLayoutDump());

    // 13 is the carriage return that Enter sends.
    view.Typing().OnChar(13, 1, 0);
    ASSERT_TRUE(view.m_pass.m_needsLayout);
    LayOut();
    EXPECT_TRUE(view.m_partial.lastWasPartial) << "Enter";
    ExpectSame(Dump(), WholeLayoutDump());
}

TEST_F(PartialRelayoutTest, ALayoutOfWhatShowsIsFinishedByTheNextAsAWholeLayout)
{
    constexpr int kShownBottom = 200;
    struct Case {
        const char* name;
        std::string page;
        // False for pages that are laid out whole at once: a float, a BASEFONT, or a page that
        // ends before the shown bottom.
        bool stops; // the first layout stops below what shows
        // Run between the stopped layout and the one that finishes it; null leaves the page alone.
        std::function<void()> between;
    };
    const std::vector<Case> cases = {
        {"nothing changed between", LongPage(), true, nullptr},
        {"a letter typed on the first screen", LongPage(), true,
         [this] {
             CElement* run = FirstRun(Paragraph(0));
             run->SetText(run->GetText() + " and words enough to wrap onto one more line of the page");
             view.InvalidateElement(run, true, false, false);
         }},
        {"the first block not laid out deleted", LongPage(), true,
         [this] {
             const CElement* stop = view.m_partial.starts.back().block;
             ASSERT_NE(stop, nullptr);
             // Removes the very block the stopped layout would go on from, so the next one has to
             // find another place to continue.
             doc->GetPageTree()->DeleteNode(stop->GetTreeNode(), &view);
         }},
        {"a change of the whole page", LongPage(), true,
         [this] {
             view.m_pass.m_needsLayout = true;
             // No element is named, which reports the page as a whole.
             view.InvalidateElement(nullptr, true, false, false);
         }},
        {"a float on the first screen", "<p><img src=\"/pics/a.png\" align=left width=40 height=90>Beside.</p>" + LongPage(),
         false, nullptr},
        {"a BASEFONT on the first screen", "<basefont size=5>" + LongPage(), false, nullptr},
        {"a page shorter than what shows", "<p>Short.</p>", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // As after a page was read: nothing laid out yet.
        doc = ReadShownPage(view, c.page);
        ASSERT_NE(doc, nullptr);
        view.m_partial.layOutShownFirst = true;
        view.LayoutPage(dc, CSize(kWidth, 300), 0, 0, kShownBottom);
        EXPECT_FALSE(view.m_partial.layOutShownFirst) << "asked for one layout";
        // Asserted, because the checks that follow read the last stored start and make sense only
        // for a layout that stopped where expected.
        ASSERT_EQ(view.m_partial.unfinished, c.stops);
        if (c.stops) {
            // The stop lies below 200, so each line within the shown height is already in place.
            EXPECT_GT(view.m_partial.starts.back().lineBox.top, kShownBottom) << "what shows is laid out";
            EXPECT_EQ(FirstRun(Paragraph(29))->GetLineCount(), 0) << "the page's end waits";
            EXPECT_NE(view.m_partial.LastBlockLaidOut(), nullptr);
            // The shown part counts as done even though the rest is waiting, so the finishing
            // layout has to be asked for by hand below.
            EXPECT_FALSE(view.m_pass.m_needsLayout);
        }
        if (c.between)
            c.between();
        view.m_pass.m_needsLayout = true;
        LayOut();
        EXPECT_FALSE(view.m_partial.unfinished);
        ExpectSame(Dump(), WholeLayoutDump());
    }
}

TEST_F(PartialRelayoutTest, TheRestOfALongPageIsLaidOutInChunksThatEndAsAWholeLayout)
{
    constexpr int kShownBottom = 200;
    // Some ten thousand elements: more than one chunk of idle work.
    std::string page;
    // Forty copies in one page, so the rest cannot be finished in a single chunk.
    for (int i = 0; i < 40; ++i)
        page += LongPage();
    struct Case {
        const char* name;
        std::function<void()> afterFirstChunk;
    };
    const std::vector<Case> cases = {
        {"nothing changed between", nullptr},
        {"a letter typed on the first screen",
         [this] {
             CElement* run = FirstRun(Paragraph(0));
             run->SetText(run->GetText() + " and words enough to wrap onto one more line of the page");
             view.InvalidateElement(run, true, false, false);
         }},
        {"the block the chunk stopped at deleted",
         [this] {
             const CElement* stop = view.m_partial.starts.back().block;
             ASSERT_NE(stop, nullptr);
             doc->GetPageTree()->DeleteNode(stop->GetTreeNode(), &view);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc = ReadShownPage(view, page);
        ASSERT_NE(doc, nullptr);
        view.m_partial.layOutShownFirst = true;
        view.LayoutPage(dc, CSize(kWidth, 300), 0, 0, kShownBottom);
        ASSERT_TRUE(view.m_partial.unfinished);
        int chunks = 0;
        // Where the first layout stopped; each later chunk has to stop further down.
        int lastBottom = view.m_partial.starts.back().lineBox.top;
        // The count ends the loop if a chunk makes no progress and the page never becomes
        // finished.
        while (view.m_partial.unfinished && chunks < 1000) {
            view.m_pass.m_needsLayout = true;
            LayOut();
            ++chunks;
            // The last chunk clears unfinished and has no stopping place to compare, so just the
            // ones before it are checked.
            if (view.m_partial.unfinished) {
                EXPECT_TRUE(view.m_partial.lastWasPartial) << "a chunk goes on from the last one";
                EXPECT_GT(view.m_partial.starts.back().lineBox.top, lastBottom) << "each chunk lays out more";
                lastBottom = view.m_partial.starts.back().lineBox.top;
            }
            // The edit comes once, while part of the page is still waiting, so the following
            // chunks must take it in.
            if (chunks == 1 && c.afterFirstChunk)
                c.afterFirstChunk();
        }
        EXPECT_FALSE(view.m_partial.unfinished);
        // Counted only without an edit, since a change may alter how the rest is laid out. The
        // first layout, for the shown part, is not among the chunks.
        if (!c.afterFirstChunk) {
            EXPECT_GT(chunks, 1) << "the rest came in more than one chunk";
        }
        ExpectSame(Dump(), WholeLayoutDump());
    }
}

} // namespace
