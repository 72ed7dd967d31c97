// A double click that lands on no text opens a dialog: a picture's
// properties, a table's when it misses the table's content, the Options
// sheet when it misses everything. The view posts the command; it runs
// here as the main window runs it.
#include <gtest/gtest.h>

#include "PropertyDialogFixture.h"
#include "commands/ImagePropertiesDlg.h"
#include "commands/PropertyOpeners.h"
#include "commands/TablePropertiesDlg.h"
#include "elements/TableElements.h"
#include "model/TagTable.h"
#include "util/CommandIds.h"
#include "view/InputView.h"
#include "view/ViewMouse.h"

namespace {

class DoubleClickProperties : public PropertyDialogTest {
protected:
    // A double click at point: the commands it posted.
    std::vector<int> DoubleClick(CPoint point)
    {
        s->window.commands.clear();
        View().Mouse().OnLButtonDown(CInputView::MOUSE_LEFT, point);
        View().Mouse().OnLButtonUp(0, point);
        s->Settle();
        View().Mouse().OnLButtonDblClk(CInputView::MOUSE_LEFT, point);
        View().Mouse().OnLButtonUp(0, point);
        s->Settle();
        return s->window.commands;
    }
    // Runs a posted command as the main window does: only when enabled.
    void Run(int command)
    {
        const PageCommand* row = FindPageCommand(command);
        ASSERT_NE(row, nullptr) << command;
        RunPageCommand(View().CommandTarget(), *row);
        s->Settle();
    }
};

TEST_F(DoubleClickProperties, APictureOpensItsOwnProperties)
{
    Open("<p>café‸ <img src=\"missing.png\" width=40 height=30> 日本</p>");
    CElement* image = Find(TAG_IMG);
    ASSERT_NE(image, nullptr);
    const std::vector<int> posted = DoubleClick(image->GetLineRect(&View(), 0, false).CenterPoint());
    ASSERT_EQ(posted, std::vector<int>{ID_IMAGE_PROPERTIES});
    dialogs.Expect(CImagePropertiesDlg::IDD, {{{}, IDCANCEL}});
    Run(posted.back());
    // The dialog opened on this picture: its size.
    EXPECT_EQ(dialogs.ShownDialogs().back().initial.text.at(IDC_IP_NEW_WIDTH), "40");
    EXPECT_EQ(UndoSteps(), 0u);
}

TEST_F(DoubleClickProperties, AMissInsideATableOpensTheTableAndElsewhereTheOptions)
{
    Open("<p>café‸</p><table border=1 cellspacing=20 "
         "cellpadding=2><tr><td>日本</td><td>b</td></tr></table><p>end</p>");
    auto* table = dynamic_cast<CTableElement*>(Find(TAG_TABLE));
    ASSERT_NE(table, nullptr);
    const CRect box = table->TableBox(&View());
    const std::string before = s->Written();
    const std::vector<int> posted = DoubleClick(CPoint(box.left + 8, box.top + 8));
    ASSERT_EQ(posted.size(), 1u);
    dialogs.Expect(CTablePropertiesDlg::IDD, {{{}, IDCANCEL}});
    Run(posted.back());
    EXPECT_EQ(UndoSteps(), 0u);
    EXPECT_EQ(s->Written(), before);

    EXPECT_EQ(DoubleClick(CPoint(box.left + 20, box.bottom + 300)), std::vector<int>{ID_OPTIONS});
}

} // namespace
