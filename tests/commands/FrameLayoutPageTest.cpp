// The frameset layouts: the page "Frame" in the sheet "New Frame" (the
// number it returns, what it shows, the page to transfer), the preview's
// geometry, and the eight template files the layouts open.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "PageSessionTest.h"
#include "commands/FrameLayoutPage.h"
#include "commands/FramesetPanes.h"
#include "elements/FrameElements.h"
#include "model/TagTable.h"
#include "model/PageTree.h"
#include "platform/ScriptedDialogs.h"
#include "util/CommandIds.h"
#include "util/QuoteText.h"

namespace {

using Step = CScriptedDialogs::Step;

// Runs the layout dialogs from a script and compares what was shown with what was asked for when a
// test ends. Any transfer still pending is dropped at the same point.
class FrameLayouts : public PageSessionTest {
protected:
    void TearDown() override
    {
        // The pending view is kept outside the fixture. Left in place, it would reach the next
        // test and point into a session that is gone.
        SetPendingFrameTransfer(nullptr);
        const std::string errors = dialogs.Check();
        EXPECT_TRUE(errors.empty()) << "dialog script not followed:\n" << errors;
    }
    const DialogControls& Shown() { return dialogs.ShownDialogs().back().initial; }

    CScriptedDialogs dialogs;
    // Declared after dialogs, which it refers to, so it is made after it and destroyed before it.
    CDialogRunnerScope scope{dialogs};
};

// The list counts from 0 and the layouts from 1, so entry 3 comes back as 4. An index of -1 gives
// 0, the plain page, and so does Cancel, even with entry 6 chosen.
TEST_F(FrameLayouts, TheChosenLayoutComesBackAsItsNumber)
{
    Open("<p>café</p>");
    const struct {
        const char* why;
        std::vector<Step> steps;
        int answer;
        int number;
        const char* description; // shown after the last choice
    } rows[] = {
        {"Left Sidebar is layout 4",
         {{{{CFrameLayoutPage::IDC_LAYOUTS, "3"}}, CFrameLayoutPage::IDC_LAYOUTS}, {{}, IDOK}},
         IDOK,
         4,
         "Two frames: A left sidebar for content selection and the content frame."},
        {"the first entry is chosen from the start",
         {{{}, IDOK}},
         IDOK,
         1,
         "Three frames: A sidebar for content selection, a subheader for subtopic selection, and the content "
         "frame."},
        {"no entry chosen: the plain page", {{{{CFrameLayoutPage::IDC_LAYOUTS, "-1"}}, IDOK}}, IDOK, 0, ""},
        {"Cancel", {{{{CFrameLayoutPage::IDC_LAYOUTS, "6"}}, IDCANCEL}}, IDCANCEL, 0, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.why);
        dialogs.Expect(ID_NEW_FRAMES_PAGE, row.steps);
        // Starts at a value no row expects, so a 0 shows that the call stored it, on Cancel as
        // well.
        int number = -1;
        EXPECT_EQ(RunNewFramesPage(&View(), number), row.answer);
        EXPECT_EQ(number, row.number);
        const DialogControls& shown = Shown();
        ASSERT_EQ(shown.items.at(CFrameLayoutPage::IDC_LAYOUTS).size(), 8u);
        EXPECT_EQ(shown.items.at(CFrameLayoutPage::IDC_LAYOUTS)[3], "Left Sidebar");
        EXPECT_EQ(shown.items.at(CFrameLayoutPage::IDC_LAYOUTS)[6], "Title Header");
        // This is the value at opening, before any step, so it is "0" in the rows that choose
        // another entry too.
        EXPECT_EQ(shown.text.at(CFrameLayoutPage::IDC_LAYOUTS), "0")
            << "New Frame starts on the first layout";
    }
    // The description follows the list.
    CFrameLayoutPage page(nullptr, false);
    page.OnInitDialog();
    // The page is used without its sheet: the list's value is set by hand and the list's command
    // sent, as a choice by the user would do. Without the command the description would not be
    // refreshed.
    page.m_controls.text[CFrameLayoutPage::IDC_LAYOUTS] = "3";
    page.OnCommand(CFrameLayoutPage::IDC_LAYOUTS);
    EXPECT_EQ(page.m_controls.text.at(CFrameLayoutPage::IDC_DESCRIPTION),
              "Two frames: A left sidebar for content selection and the content frame.");
    // The preview is given the layout's number, so entry 3 appears as "4".
    EXPECT_EQ(page.m_controls.text.at(CFrameLayoutPage::IDC_PREVIEW), "4");
}

// The view is held when three things agree: the page has content, it is not a frameset page, and
// the dialog ends with OK.
TEST_F(FrameLayouts, APageWithContentWaitsForTheNewFrameset)
{
    const struct {
        const char* why;
        const char* body;
        int pressed;
        bool transfer;  // the view is held for the new frames page afterwards
        // Independent of the button pressed: the preview is drawn while the dialog is open, so the
        // cancelled row shows the target as well.
        bool previewed; // the preview names the target frame
    } rows[] = {
        {"a page with content, a layout chosen", "<p>café</p>", IDOK, true, true},
        {"Cancel drops it", "<p>café</p>", IDCANCEL, false, true},
        {"an empty page has nothing to give", "", IDOK, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.why);
        Open(row.body);
        dialogs.Expect(ID_NEW_FRAMES_PAGE, {{{{CFrameLayoutPage::IDC_LAYOUTS, "1"}}, row.pressed}});
        int number = 0;
        RunNewFramesPage(&View(), number);
        EXPECT_EQ(PendingFrameTransfer(), row.transfer ? &View() : nullptr);
        // The text at opening carries layout 1, the first entry, although the step goes on to
        // choose entry 1, which is layout 2.
        EXPECT_EQ(Shown().text.at(CFrameLayoutPage::IDC_PREVIEW), row.previewed ? "1 target" : "1");
        // Cleared between rows, so that a view left by one row cannot pass for the result of the
        // next.
        SetPendingFrameTransfer(nullptr);
    }
    // A frameset page is never put into a frame.
    s.reset();
    s = std::make_unique<editing::EditingSession>();
    ASSERT_TRUE(s->Open("<html><frameset rows=\"*,*\"><frame><frame></frameset></html>", 800));
    dialogs.Expect(ID_NEW_FRAMES_PAGE, {{{}, IDOK}});
    int number = 0;
    RunNewFramesPage(&View(), number);
    EXPECT_EQ(PendingFrameTransfer(), nullptr);
}

// Exact numbers are checked for two layouts, then rules that must hold for every layout at two
// sizes.
TEST(FrameLayoutPreview, DividersAndTheTargetStayInsideTheArea)
{
    // Exact places for two layouts (integer divisions of an odd area).
    const FrameLayoutPreview split = LayoutFramePreview(2, 101, 91);
    // With 101 by 91 the horizontal divider lies at 91 / 3 = 30 and the vertical one at (101 - 2)
    // / 2 = 49. The vertical one ends at 30, where the other begins.
    ASSERT_EQ(split.dividers.size(), 2u);
    EXPECT_EQ(split.dividers[0].top, 30) << "horizontal at H/3";
    EXPECT_EQ(split.dividers[0].Width(), 101);
    EXPECT_EQ(split.dividers[1].left, 49) << "vertical at (W-2)/2 above it";
    EXPECT_EQ(split.dividers[1].bottom, 30);
    const FrameLayoutPreview focus = LayoutFramePreview(6, 200, 100);
    EXPECT_TRUE(focus.wrapText);
    // For a height of 100 that is 100 / 2 - 12 = 38.
    EXPECT_EQ(focus.textArea.top, 38) << "text from 12 above H/2";
    EXPECT_EQ(focus.textArea.left, 52);
    EXPECT_EQ(focus.textArea.right, 150);
    // Number 0 is the plain page, which has nothing to divide.
    EXPECT_TRUE(LayoutFramePreview(0, 200, 100).dividers.empty());

    for (int number = 1; number <= kFrameLayoutCount; ++number)
        for (const CSize size : {CSize(198, 128), CSize(240, 151)}) {
            SCOPED_TRACE(number);
            const FrameLayoutPreview p = LayoutFramePreview(number, size.cx, size.cy);
            const CRect area(0, 0, size.cx, size.cy);
            EXPECT_FALSE(p.dividers.empty());
            EXPECT_EQ(p.wrapText, number == 5 || number == 6);
            CRect overlap;
            for (const CRect& divider : p.dividers) {
                // The intersection equals the divider only when no part of it lies outside. The
                // call fills overlap before the comparison reads it, so the order of the two
                // matters.
                EXPECT_TRUE(overlap.IntersectRect(divider, area) && overlap == divider) << "divider inside";
                EXPECT_TRUE(divider.Width() == 2 || divider.Height() == 2) << "two pixels thick";
                // IntersectRect returns false when the rectangles share no area, which is the
                // wanted case here.
                EXPECT_FALSE(overlap.IntersectRect(divider, p.textArea))
                    << "the target text crosses no divider";
            }
            EXPECT_TRUE(overlap.IntersectRect(p.textArea, area) && overlap == p.textArea) << "target inside";
        }
}

// The FRAMEs of a template file in document order: NAME and whether TYPE
// is set.
std::vector<std::pair<std::string, bool>> TemplateFrames(const std::string& file, std::string& doctype)
{
    std::ifstream in(std::string(VIVADOV_DATA_DIR_DEFAULT) + "/" + file);
    std::stringstream text;
    text << in.rdbuf();
    // Set before the page is opened, so the caller has the first line even when reading fails. A
    // file that cannot be read leaves it empty, and the check for the DOCTYPE then fails.
    doctype = text.str().substr(0, text.str().find('\n'));
    editing::EditingSession session;
    std::vector<std::pair<std::string, bool>> frames;
    if (!session.Open(text.str(), 800))
        return frames;
    // The walk covers the whole tree in document order, so frames of nested framesets are found in
    // their place. Names are copied into the list because the elements end with the local session.
    for (CTreeNode* n = session.Root(); n; n = CPageTree::NextInOrder(n, session.Root()))
        if (auto* frame = dynamic_cast<CFrameElement*>(n->GetElement()))
            frames.emplace_back(StripQuotes(frame->GetName()), !frame->m_strType.empty());
    return frames;
}

TEST(FrameLayoutTemplates, FramesFollowTheSubFrameOrderWithTheTargetMarked)
{
    const struct {
        int number;
        // The digit in the file name is not the layout's number: layout 1 goes with Frame6.RUD,
        // layout 7 with Frame0.RUD.
        const char* file;
        std::vector<std::string> names; // the sub-frames in document order
        // An index into names, counted from 0. In the first row 2 means "content", in the fifth 3
        // means "right_sidebar".
        size_t target;                  // the frame that takes the current page
    } rows[] = {
        {1, "Frame6.RUD", {"left_sidebar", "header", "content"}, 2},
        {2, "Frame1.RUD", {"left_header", "right_header", "content"}, 2},
        {3, "Frame2.RUD", {"header", "left_sidebar", "content", "footer"}, 2},
        {4, "Frame3.RUD", {"left_sidebar", "content"}, 1},
        // The preview marks the right column of this layout.
        {5, "Frame4.RUD", {"left_sidebar", "top_content", "bottom_content", "right_sidebar"}, 3},
        {6, "Frame5.RUD", {"left_sidebar", "header", "content", "footer", "right_sidebar"}, 2},
        {7, "Frame0.RUD", {"header", "content"}, 1},
        {8, "Frame7.RUD", {"left_sidebar", "header", "content", "footer"}, 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file);
        std::string doctype;
        const auto frames = TemplateFrames(row.file, doctype);
        EXPECT_NE(doctype.find("HTML 4.01 Frameset"), std::string::npos);
        // An ASSERT, because the loop below indexes names by the frames found and would run past
        // its end if there were more of them.
        ASSERT_EQ(frames.size(), row.names.size());
        for (size_t i = 0; i < frames.size(); ++i) {
            EXPECT_EQ(frames[i].first, row.names[i]);
            // True is expected at the target and false everywhere else, so a second marked frame
            // fails just as a missing mark does.
            EXPECT_EQ(frames[i].second, i == row.target) << frames[i].first;
        }
    }
}

} // namespace
