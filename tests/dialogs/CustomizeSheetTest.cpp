// The customise sheet over a stand-in for the main window's bars: the
// Commands page lists each type toolbar's commands and adds them to or
// removes them from a user toolbar; the Toolbars page shows and hides
// bars and makes and deletes user toolbars.
#include <gtest/gtest.h>

#include <wx/bookctrl.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/listbox.h>

#include <algorithm>
#include <map>

#include "dialogs/CustomizeSheet.h"

namespace {

class CFakeBars : public ICustomizeTarget {
public:
    std::vector<CustomizeBarInfo> CustomizeBars() override { return m_bars; }
    void ShowBar(int barId, bool show) override { Find(barId).bShown = show; }
    int NewUserToolBar() override
    {
        const int id = m_nextId++;
        m_bars.push_back({id, "Mine " + std::to_string(id), true, true, {}});
        return id;
    }
    void DeleteUserToolBar(int barId) override
    {
        std::erase_if(m_bars, [barId](const CustomizeBarInfo& bar) { return bar.nId == barId; });
    }
    std::vector<int> UserBarCommands(int barId) override { return m_buttons[barId]; }
    void AddUserButton(int barId, int command) override { m_buttons[barId].push_back(command); }
    void RemoveUserButton(int barId, size_t index) override
    {
        m_buttons[barId].erase(m_buttons[barId].begin() + static_cast<long>(index));
    }
    CustomizeBarInfo& Find(int barId)
    {
        return *std::find_if(m_bars.begin(), m_bars.end(),
                             [barId](const CustomizeBarInfo& bar) { return bar.nId == barId; });
    }

    std::vector<CustomizeBarInfo> m_bars = {
        {558, "Standard", true, false, {57600, 57635}},
        {553, "Table", false, false, {30094}},
        {351, "Html Tree Panel", true, false, {}},
    };
    std::map<int, std::vector<int>> m_buttons;
    int m_nextId = 239;
};

TEST(CustomizeSheet, CommandsGoToTheChosenUserToolBar)
{
    CFakeBars bars;
    CCustomizeSheet sheet(nullptr, bars, false);
    EXPECT_EQ(sheet.GetBookCtrl()->GetPageCount(), 2u);
    // Panels and bars without commands are no categories.
    ASSERT_EQ(sheet.m_pCategories->GetCount(), 2u);
    EXPECT_EQ(sheet.m_pCommands->GetString(1), "Cut");

    sheet.AddSelectedCommand(); // no user toolbar yet: nothing
    sheet.NewBar();
    ASSERT_EQ(sheet.m_pUserBars->GetSelection(), 0);
    sheet.m_pCommands->SetSelection(1);
    sheet.AddSelectedCommand();
    sheet.m_pCategories->SetSelection(1);
    sheet.ShowCategory(1);
    sheet.m_pCommands->SetSelection(0);
    sheet.AddSelectedCommand();
    EXPECT_EQ(bars.m_buttons[239], (std::vector<int>{57635, 30094}));
    EXPECT_EQ(sheet.m_pUserButtons->GetCount(), 2u);

    sheet.m_pUserButtons->SetSelection(0);
    sheet.RemoveSelectedButton();
    EXPECT_EQ(bars.m_buttons[239], (std::vector<int>{30094}));
}

TEST(CustomizeSheet, ToolbarsPageShowsHidesMakesAndDeletes)
{
    CFakeBars bars;
    CCustomizeSheet sheet(nullptr, bars, true);
    EXPECT_EQ(sheet.GetBookCtrl()->GetPageCount(), 1u);
    ASSERT_EQ(sheet.m_pBars->GetCount(), 3u);
    EXPECT_TRUE(sheet.m_pBars->IsChecked(0));
    EXPECT_FALSE(sheet.m_pBars->IsChecked(1));

    sheet.m_pBars->Check(1, true);
    wxCommandEvent check(wxEVT_CHECKLISTBOX, sheet.m_pBars->GetId());
    check.SetInt(1);
    check.SetEventObject(sheet.m_pBars);
    sheet.m_pBars->ProcessWindowEvent(check);
    EXPECT_TRUE(bars.Find(553).bShown);

    sheet.NewBar();
    ASSERT_EQ(sheet.m_pBars->GetCount(), 4u);
    // A type toolbar is never deleted; a user toolbar is.
    sheet.m_pBars->SetSelection(0);
    sheet.DeleteSelectedBar();
    EXPECT_EQ(bars.m_bars.size(), 4u);
    sheet.m_pBars->SetSelection(3);
    sheet.DeleteSelectedBar();
    EXPECT_EQ(bars.m_bars.size(), 3u);
    EXPECT_EQ(sheet.m_pBars->GetCount(), 3u);
}

} // namespace
