// The gallery's clip grid as a window: columns of whole cells scrolled so
// that the chosen clip shows, clicks and keys telling the dialog of the
// new choice, other keys changing nothing, and a double click pressing
// Insert.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <wx/frame.h>

#include "wizards/ClipArtGrid.h"
#include "wizards/gui/ClipArtGridCtrl.h"

namespace {

constexpr int kGridId = 1002;
constexpr int kInsertId = 1003;

class ClipGridWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "grid");
        grid = new CClipGridCtrl(frame, kGridId, kInsertId);
        // Two rows of two columns show, whatever the border and the scroll
        // bar take.
        grid->SetSize(wxSize(2 * kClipCellWidth + 40, 2 * kClipCellHeight + 60));
        std::vector<std::string> clips;
        for (int i = 0; i < 10; ++i)
            clips.push_back("/nowhere/clip" + std::to_string(i) + ".gif");
        grid->SetClips(clips);
        frame->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& event) { chosen.push_back(event.GetInt()); });
        frame->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) { pressed.push_back(event.GetId()); });
    }
    void TearDown() override { frame->Destroy(); }
    void Key(int code)
    {
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = code;
        key.SetEventObject(grid);
        grid->ProcessWindowEvent(key);
    }
    // A mouse event in the middle of a shown item's cell.
    void Mouse(wxEventType type, int index)
    {
        wxMouseEvent click(type);
        const int rows = grid->RowsPerColumn();
        click.SetPosition(wxPoint((index / rows - FirstShownColumn()) * kClipCellWidth + 40,
                                  (index % rows) * kClipCellHeight + 40));
        click.SetEventObject(grid);
        grid->ProcessWindowEvent(click);
    }
    int FirstShownColumn() const { return grid->ItemAt(wxPoint(1, 1)) / grid->RowsPerColumn(); }

    wxFrame* frame = nullptr;
    CClipGridCtrl* grid = nullptr;
    std::vector<int> chosen;
    std::vector<int> pressed;
};

TEST_F(ClipGridWindow, TheChosenClipIsScrolledIntoViewByWholeColumns)
{
    ASSERT_EQ(grid->RowsPerColumn(), 2) << grid->GetClientSize().y;
    EXPECT_EQ(grid->ItemAt(wxPoint(kClipCellWidth + 5, kClipCellHeight + 5)), 3)
        << "items run down the columns";
    grid->SetSelection(9);
    EXPECT_EQ(FirstShownColumn(), 3) << "the last column shows as the right one of two";
    EXPECT_EQ(grid->ItemAt(wxPoint(kClipCellWidth + 5, kClipCellHeight + 5)), 9);
    Key(WXK_HOME);
    EXPECT_EQ(grid->GetSelection(), 0);
    EXPECT_EQ(FirstShownColumn(), 0);
    EXPECT_EQ(chosen, std::vector<int>{0}) << "the dialog hears of the choice";
}

TEST_F(ClipGridWindow, KeysClicksAndDoubleClicks)
{
    grid->SetSelection(0);
    Key(WXK_DOWN);
    Key(WXK_RIGHT);
    Key('A');
    Key(WXK_END);
    EXPECT_EQ(chosen, (std::vector<int>{1, 3, 9})) << "a letter changes nothing";
    EXPECT_TRUE(pressed.empty());
    grid->SetSelection(0);
    chosen.clear();
    Mouse(wxEVT_LEFT_DOWN, 3);
    EXPECT_EQ(grid->GetSelection(), 3);
    Mouse(wxEVT_LEFT_DCLICK, 2);
    EXPECT_EQ(chosen, (std::vector<int>{3, 2}));
    EXPECT_EQ(pressed, std::vector<int>{kInsertId}) << "a double click presses Insert";
    Key(WXK_RETURN);
    EXPECT_EQ(pressed, (std::vector<int>{kInsertId, 1})) << "Enter is the dialog's OK";
}

} // namespace
