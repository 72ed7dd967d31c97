// Left, Center and Right: the block aligned at the caret or over the
// selection, loose runs wrapped in a P or a CENTER, a CENTER removed for the
// block's own alignment, an empty page given an aligned paragraph, one undo
// step, and the check marks.
#include <gtest/gtest.h>

#include <string>

#include "commands/PageCommands.h"
#include "ViewCommandTest.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"

namespace {

using State = CInputView::CommandState;

// Runs the alignment commands on short pages and looks for the expected markup in the written
// body. RunAndUndo is used where a change must be one undoable step, and it leaves the command
// applied, so the body can be read after it. The last test leaves the page alone and reads the
// check marks, which come either from the current element or from the typing format.
class ParagraphAlignment : public ViewCommandTest {
protected:
    // Gives the text between the body tags without line breaks, so the expected markup matches
    // wherever the writer breaks lines. If either tag isn't found, the whole page is returned and
    // appears in the failure message.
    std::string Body()
    {
        const std::string page = s->Written();
        const size_t start = page.find("<body>");
        const size_t end = page.find("</body>");
        if (start == std::string::npos || end == std::string::npos)
            return page;
        // The 6 skips the length of "<body>" itself.
        std::string body = page.substr(start + 6, end - start - 6);
        std::string out;
        for (char c : body)
            if (c != '\n' && c != '\r')
                out += c;
        return out;
    }
};

TEST_F(ParagraphAlignment, TheCaretsBlockTakesTheAlignment)
{
    struct Row {
        const char* body;
        Command command;
        const char* written;
    };
    // The second row replaces an alignment already there, so no second attribute may appear. In
    // the fourth the caret stands between a plain and a bold run, and the paragraph around both
    // takes the alignment.
    const Row rows[] = {
        {"<p>ca‸fé</p>", OnAlignRight, "<p align=right>café</p>"},
        {"<p align=\"right\">ca‸fé</p>", OnAlignLeft, "<p align=left>café</p>"},
        {"<h2>日本‸語</h2>", OnAlignCenter, "<h2 align=center>日本語</h2>"},
        {"<p>café ‸<b>日本</b></p>", OnAlignCenter, "<p align=center>café <b>日本</b></p>"},
        // The cell aligns, not its table.
        {"<table><tr><td>ca‸fé</td></tr></table>", OnAlignLeft, "<td align=left>café</td>"},
    };
    for (const Row& row : rows) {
        Open(row.body);
        RunAndUndo(row.command);
        EXPECT_NE(Body().find(row.written), std::string::npos) << row.written << " in " << Body();
    }
}

TEST_F(ParagraphAlignment, CenterOnAnEmptyPageMakesAnAlignedParagraphForTheCaret)
{
    Open("");
    RunAndUndo(OnAlignCenter);
    EXPECT_NE(Body().find("<p align=center>"), std::string::npos) << Body();
    CElement* current = View().GetCurrentElement();
    ASSERT_NE(current, nullptr);
    // The caret may be on the paragraph itself or on something inside it, and both count.
    EXPECT_TRUE(current->GetTagCode() == TAG_P || CPageTree::FindAncestorWithTags(current, TAG_P))
        << current->GetTagName();
    // The typed characters are written as decimal references, for example U+65E5 as 26085, and
    // must land inside the aligned paragraph.
    ASSERT_TRUE(s->Press("\"日本\""));
    EXPECT_NE(Body().find("<p align=center>&#26085;&#26412;</p>"), std::string::npos) << Body();
}

TEST_F(ParagraphAlignment, ALooseRunIsWrappedAndALaterLeftRemovesTheCenter)
{
    Open("ca‸fé");
    const std::string right = RunAndUndo(OnAlignRight);
    EXPECT_NE(Body().find("<p align=right>café</p>"), std::string::npos) << Body();

    // A fresh page, since the first one now has a P around the text. Centering a loose run gives a
    // CENTER element, where right gave a P.
    Open("ca‸fé");
    RunAndUndo(OnAlignCenter);
    EXPECT_NE(Body().find("<center>café</center>"), std::string::npos) << Body();
    Run(OnAlignLeft);
    EXPECT_EQ(Body().find("<center>"), std::string::npos) << Body();
    EXPECT_NE(Body().find("café"), std::string::npos) << Body();
}

TEST_F(ParagraphAlignment, ASelectionAlignsEveryBlockButAPartlySelectedTable)
{
    // The selection starts inside the first paragraph and ends inside the third, yet all three
    // align as whole blocks.
    Open("<p>one ‹café</p><p align=\"left\">two</p><p>日本›語</p>");
    RunAndUndo(OnAlignRight);
    EXPECT_NE(Body().find("<p align=right>one café</p>"), std::string::npos) << Body();
    EXPECT_NE(Body().find("<p align=right>two</p>"), std::string::npos) << Body();
    EXPECT_NE(Body().find("<p align=right>日本語</p>"), std::string::npos) << Body();

    // The selection ends in the first of two cells, so the table is only partly covered and must
    // get no alignment.
    Open("<p>a‹b</p><table><tr><td>c›d</td><td>e</td></tr></table>");
    Run(OnAlignCenter);
    EXPECT_EQ(Body().find("<table align"), std::string::npos) << Body();
}

TEST_F(ParagraphAlignment, EveryUseIsOneStepEvenWhenNothingChanges)
{
    Open("<p align=center>ca‸fé</p>");
    Run(OnAlignCenter);
    EXPECT_NE(Body().find("<p align=center>café</p>"), std::string::npos) << Body();
    // The paragraph was already centered, and the command still records its step.
    EXPECT_EQ(UndoSteps(), 1u);
}

TEST_F(ParagraphAlignment, TheMarksFollowTheCurrentElementsAlignment)
{
    Open("<p align=\"right\">ca‸fé</p>");
    EXPECT_EQ(OnUpdateAlignRight(View().CommandTarget()).check, 1);
    EXPECT_EQ(OnUpdateAlignLeft(View().CommandTarget()).check, 0);
    EXPECT_EQ(OnUpdateAlignCenter(View().CommandTarget()).state, State::Enable);
    // After a toggle the marks follow the typing format's alignment until
    // the next click.
    View().m_commandMemory.m_bFormatCommandUsed = true;
    // Only the typing format changes here. The paragraph stays right-aligned, so the marks show
    // which of the two is being read.
    s->doc->SetAlignment(ALIGN_CENTER);
    EXPECT_EQ(OnUpdateAlignCenter(View().CommandTarget()).check, 1);
    EXPECT_EQ(OnUpdateAlignRight(View().CommandTarget()).check, 0);
    // Releasing the mouse button clears the flag, which hands the marks back to the current
    // element.
    View().Mouse().OnLButtonUp(0, CPoint(5, 5));
    EXPECT_FALSE(View().m_commandMemory.m_bFormatCommandUsed);

    View().m_screen.m_viewMode = CInputView::VIEWMODE_SOURCE;
    EXPECT_EQ(OnUpdateAlignLeft(View().CommandTarget()).state, State::Disable);
    // Back to the page view first, so that preview mode alone accounts for the greyed command
    // below.
    View().m_screen.m_viewMode = CInputView::VIEWMODE_PAGE;
    View().m_screen.m_previewMode = true;
    EXPECT_EQ(OnUpdateAlignLeft(View().CommandTarget()).state, State::Disable);
    View().m_screen.m_previewMode = false;
}

} // namespace
