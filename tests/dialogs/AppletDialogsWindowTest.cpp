// The windows of the Applet Properties, Applet Parameters and Symbol
// dialogs: their controls over the cores, the number arrows, the
// parameters' report list, and the Symbol grid typing into a real page
// from a double click on the cell the grid reports for a character.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

#include "../commands/PageSessionTest.h"
#include "ShownDialog.h"
#include "commands/AppletPropertiesDlg.h"
#include "commands/SymbolParamDlgs.h"
#include "dialogs/DialogWindow.h"
#include "dialogs/SymbolGrid.h"
#include "elements/ObjectElements.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"

namespace {

// These tests show the dialogs' windows and work them through wx controls found by id, inside a
// callback that runs while the window is open. Mouse and arrow events are built by hand and sent
// with ProcessWindowEvent, which handles them before it returns, so the effect can be read on the
// next line. In the page text the ‸ marks the caret, where the Symbol dialog types. Lookups can
// give null, so pointers are checked before use.
template <class Control> Control* Find(wxWindow& window, int id)
{
    // The result is null both when the id is missing and when the control is of another type. The
    // EXPECT records the failure but does not stop the test.
    auto* control = dynamic_cast<Control*>(window.FindWindow(id));
    EXPECT_NE(control, nullptr) << "control " << id;
    return control;
}

// The text box of a number field (a box with its arrows).
wxTextCtrl* NumberBox(wxWindow& dialog, int id)
{
    // The id belongs to the field as a whole; the text box is one of its children, and the first
    // one found is taken.
    wxWindow* field = dialog.FindWindow(id);
    if (!field)
        return nullptr;
    for (wxWindow* child : field->GetChildren())
        if (auto* text = dynamic_cast<wxTextCtrl*>(child))
            return text;
    return nullptr;
}

class AppletDialogsWindow : public PageSessionTest {
protected:
    CAppletElement* Applet()
    {
        // Walks the tree in document order and stops at the first APPLET, so a page with several
        // gives the topmost. Null means the page has none.
        for (CTreeNode* n = s->Root(); n; n = CPageTree::NextInOrder(n, s->Root()))
            if (n->GetTagCode() == TAG_APPLET)
                return dynamic_cast<CAppletElement*>(n->GetElement());
        return nullptr;
    }
};

TEST_F(AppletDialogsWindow, AppletPropertiesShowsTheAppletAndStepsItsNumbers)
{
    Open("<p>café‸</p><applet code=\"Ticker.class\" width=\"1\" height=\"40\"><param name=\"a\" "
         "value=\"1\"></applet>");
    CAppletPropertiesDlg dialog(Applet(), &View());
    RunShownDialog<CDialogWindow>(dialog, [&](CDialogWindow& shown) {
        EXPECT_EQ(shown.GetTitle(), "Applet Properties");
        if (auto* code = Find<wxTextCtrl>(shown, IDC_AP_CODE)) {
            EXPECT_EQ(code->GetValue(), "Ticker.class");
        }
        // Called only for the failure it records if a button is missing; the result is not needed.
        for (int id : {IDC_AP_CODE_BROWSE, IDC_AP_JAR_BROWSE, IDC_AP_PARAMETERS})
            Find<wxButton>(shown, id);
        EXPECT_TRUE(shown.FindWindow(IDC_AP_PARAMETERS)->IsShown());
        wxTextCtrl* width = NumberBox(shown, IDC_AP_WIDTH);
        wxTextCtrl* height = NumberBox(shown, IDC_AP_HEIGHT);
        auto* widthArrows = Find<wxSpinButton>(shown, IDC_AP_WIDTH_ARROWS);
        auto* heightArrows = Find<wxSpinButton>(shown, IDC_AP_HEIGHT_ARROWS);
        // In a lambda a failed ASSERT returns from the lambda only, which is enough to keep the
        // null pointers from being used below.
        ASSERT_TRUE(width && height && widthArrows && heightArrows);
        EXPECT_EQ(width->GetValue(), "1");
        // The arrows as the toolkit sends them: down stops at 1, up adds.
        wxSpinEvent down(wxEVT_SPIN_DOWN, IDC_AP_WIDTH_ARROWS);
        // An event made by hand has no sender, so the arrows are named as its source, as in a real
        // click.
        down.SetEventObject(widthArrows);
        widthArrows->ProcessWindowEvent(down);
        // The width opens at 1, the lowest value, so down leaves it there. The height opens at 40
        // and one up makes it 41.
        EXPECT_EQ(width->GetValue(), "1");
        wxSpinEvent up(wxEVT_SPIN_UP, IDC_AP_HEIGHT_ARROWS);
        up.SetEventObject(heightArrows);
        heightArrows->ProcessWindowEvent(up);
        EXPECT_EQ(height->GetValue(), "41");
    });
    // Without an applet there are no parameters to edit.
    CAppletPropertiesDlg insert(nullptr, &View());
    RunShownDialog<CDialogWindow>(insert, [&](CDialogWindow& shown) {
        // The button is hidden, not left out: FindWindow still has to find it here.
        EXPECT_FALSE(shown.FindWindow(IDC_AP_PARAMETERS)->IsShown());
        if (wxTextCtrl* width = NumberBox(shown, IDC_AP_WIDTH)) {
            // With no applet to read from, the width starts at 200.
            EXPECT_EQ(width->GetValue(), "200");
        }
    });
}

TEST_F(AppletDialogsWindow, ParametersListShowsTheRowsAndAClickFillsTheEdits)
{
    std::vector<NameValuePair> params{{"speed", "3"}, {"text", "日本"}};
    CAppletParametersDlg dialog(&params);
    RunShownDialog<CDialogWindow>(dialog, [&](CDialogWindow& shown) {
        EXPECT_EQ(shown.GetTitle(), "Applet Parameters");
        auto* list = Find<wxListCtrl>(shown, IDC_PARAM_LIST);
        auto* name = Find<wxTextCtrl>(shown, IDC_PARAM_NAME);
        auto* value = Find<wxTextCtrl>(shown, IDC_PARAM_VALUE);
        ASSERT_TRUE(list && name && value);
        ASSERT_EQ(list->GetItemCount(), 2);
        EXPECT_EQ(list->GetItemText(1, 1), wxString::FromUTF8("日本"));
        // Selects the second row, since rows count from 0.
        list->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        // Lets pending events run, so that the selection has filled the edits before they are
        // read.
        wxYield();
        EXPECT_EQ(name->GetValue(), "text");
        // Insert with a new name adds a row to the list.
        name->ChangeValue(wxString::FromUTF8("café"));
        // ChangeValue sends no text event, so this press is what makes the dialog take up the new
        // name. The row is added at the end, at index 2.
        shown.Press(IDC_PARAM_INSERT);
        EXPECT_EQ(list->GetItemCount(), 3);
        EXPECT_EQ(list->GetItemText(2, 0), wxString::FromUTF8("café"));
    });
}

TEST_F(AppletDialogsWindow, SymbolGridTypesTheDoubleClickedCharacter)
{
    Open("<p>café‸ 日本</p>");
    // Taken before the dialog runs, so the check at the end counts only the steps made by typing
    // the symbol.
    const size_t steps = View().GetUndoList()->size();
    CSymbolDlg dialog(&View());
    RunShownDialog<CDialogWindow>(dialog, [&](CDialogWindow& shown) {
        EXPECT_EQ(shown.GetTitle(), "Symbol");
        auto* grid = Find<CSymbolGrid>(shown, IDC_SYMBOL_LIST);
        ASSERT_NE(grid, nullptr);
        // 192 cells in rows of 32 make 6 rows, so cell 191 is in row 5, column 31, counted from 0.
        // Dividing the cell's position by its size below gives these back, as the cells are of
        // equal size and start at the grid's corner.
        EXPECT_EQ(grid->GetCount(), 192);
        // The cells fill the grid's rows of 32.
        const wxRect last = grid->CellRect(191);
        EXPECT_EQ(last.x / last.width, CSymbolDlg::kColumns - 1);
        EXPECT_EQ(last.y / last.height, CSymbolDlg::kRows - 1);
        EXPECT_LE(last.GetRight(), grid->GetClientSize().x) << "every cell is shown";
        EXPECT_LE(last.GetBottom(), grid->GetClientSize().y);
        // Searches by character code, 169 for ©, instead of a fixed index, so the test does not
        // depend on the order of the cells.
        int copyright = -1;
        for (size_t i = 0; i < CSymbolDlg::Cells().size(); ++i)
            if (CSymbolDlg::Cells()[i].code == 169)
                copyright = static_cast<int>(i);
        // Moves a few pixels in from the cell's corner, so the point lies clearly inside it and
        // not on a border shared with its neighbours.
        const wxPoint at = grid->CellRect(copyright).GetPosition() + wxPoint(3, 3);
        EXPECT_EQ(grid->CellAt(at), copyright);
        wxMouseEvent click(wxEVT_LEFT_DCLICK);
        click.SetPosition(at);
        click.SetEventObject(grid);
        grid->ProcessWindowEvent(click);
        // The double click has to select the cell as well as type its character.
        EXPECT_EQ(grid->GetSelection(), copyright);
        EXPECT_TRUE(shown.IsModal()) << "the dialog stays open for more";
    });
    // The page is settled before it is read. The © has gone in at the caret, ahead of the space,
    // and is written as the entity &copy;.
    s->Settle();
    EXPECT_NE(s->Written().find("café&copy; 日本"), std::string::npos) << s->Written();
    EXPECT_EQ(View().GetUndoList()->size(), steps + 1);
}

} // namespace
