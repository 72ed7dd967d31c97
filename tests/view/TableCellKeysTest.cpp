// Tab and Shift+Tab in tables: the caret walks the cells in reading order,
// Tab in the last cell adds a row and enters it, Shift+Tab from the first
// cell goes to the last; a row the user adds holds empty cells until
// something is typed in them.
#include <string>

#include "commands/PageCommands.h"
#include "EditingSession.h"

namespace {

using editing::EditingSession;

const std::string kCaret = editing::kCaretMark;

std::string Page(const std::string& body)
{
    return "<html><body>" + body + "</body></html>";
}

// The text of the current element and its caret offset, as "text@offset".
std::string CaretAt(EditingSession& s)
{
    CElement* current = s.view.GetCurrentElement();
    return current ? current->GetText() + "@" + std::to_string(current->GetCaretOffset()) : "none";
}

TEST(TableCellKeys, TabAndShiftTabWalkTheCells)
{
    struct Case {
        const char* why;
        const char* keys;
        const char* caretAt;
    };
    const Case cases[] = {
        {"Tab to the next cell of the row", "Tab", "b@0"},
        {"Tab from a row's last cell to the next row's first", "Tab Tab", "c@0"},
        {"Tab into a TH", "Tab Tab Tab", "d@0"},
        {"Shift+Tab from the first cell to the last", "Shift+Tab", "e@0"},
        {"Shift+Tab back to the previous row's last TD", "Tab Tab Shift+Tab", "b@0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EditingSession s;
        ASSERT_TRUE(s.Open(Page("<table><tr><td>a" + kCaret +
                                "</td><td>b</td></tr><tr><td>c</td><th>d</th><td>e</td></tr></table>"),
                           600))
            << s.error;
        const std::string before = s.Written();
        ASSERT_TRUE(s.Press(c.keys)) << s.error;
        EXPECT_EQ(CaretAt(s), c.caretAt);
        EXPECT_EQ(s.Written(), before) << "moving changes nothing";
    }
}

TEST(TableCellKeys, TabInTheLastCellAddsARowAndTypingFillsIt)
{
    EditingSession s;
    ASSERT_TRUE(s.Open(Page("<table border=1><tr bgcolor=\"#FFFF00\"><td>a</td><td width=40>b" + kCaret +
                            "</td></tr></table>"),
                       600))
        << s.error;
    const std::string before = s.Written();
    ASSERT_TRUE(s.Press("Tab")) << s.error;
    EXPECT_EQ(CaretAt(s), "\xC2\xA0@0") << "the caret stands in the new row's first cell";
    // The new row copies the row's and cells' attributes; its cells are
    // empty until typed into (the caret's no-break space is not written).
    const std::string added = s.Written();
    const size_t newRow = added.rfind("<tr bgcolor=\"#ffff00\">");
    ASSERT_NE(newRow, std::string::npos) << added;
    EXPECT_NE(newRow, added.find("<tr bgcolor=\"#ffff00\">")) << "a second row like the first: " << added;
    EXPECT_EQ(added.find("&nbsp;"), std::string::npos) << added;
    EXPECT_NE(added.find("<td width=\"40\"></td>", newRow), std::string::npos) << added;
    ASSERT_TRUE(s.Press("\"x\"")) << s.error;
    const std::string typed = s.Written();
    const size_t x = typed.find("x");
    EXPECT_GT(x, typed.rfind("<tr bgcolor")) << typed;
    EXPECT_LT(x, typed.find("<td width=\"40\"></td>")) << "x in the new row's first cell: " << typed;
    // One undo step takes the typing back, the next the row.
    OnEditUndo(s.view.CommandTarget());
    OnEditUndo(s.view.CommandTarget());
    EXPECT_EQ(s.Written(), before);
}

TEST(TableCellKeys, ShiftTabInAHeaderCellIsNotACellMove)
{
    EditingSession s;
    ASSERT_TRUE(s.Open(Page("<table><tr><td>a</td><th>b" + kCaret + "</th></tr></table>"), 600)) << s.error;
    ASSERT_TRUE(s.Press("Shift+Tab")) << s.error;
    EXPECT_EQ(CaretAt(s), "b@1");
}

TEST(TableCellKeys, TargetCellAndRowOutsideATable)
{
    EditingSession s;
    ASSERT_TRUE(s.Open(Page("<p>a" + kCaret + "</p>"), 600)) << s.error;
    const std::string before = s.Written();
    EXPECT_EQ(s.view.Keys().FindTargetCell(), nullptr);
    EXPECT_FALSE(s.view.Keys().InsertTableRow(false));
    EXPECT_EQ(s.Written(), before);
}

} // namespace
