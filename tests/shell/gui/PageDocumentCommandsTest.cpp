// The page document's commands in the main window: the right-click menu's
// items take their states from the window's command handlers, a chosen
// item runs as a menu command, the list and Edit Mode commands, and the
// Reload, Redraw and Show Current Element shortcuts.
#include <wx/accel.h>
#include <wx/menu.h>

#include "../../view/gui/PageWindowFixture.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "platform/ContextMenu.h"
#include "util/CommandIds.h"
#include "shell/gui/ContextMenuWindow.h"

namespace {

class PageDocumentCommandsTest : public PageWindowTest {
protected:
    void Choose(int command)
    {
        wxCommandEvent event(wxEVT_MENU, WindowIdOf(command));
        event.SetEventObject(parent);
        parent->ProcessWindowEvent(event);
        // What the view posts to itself runs after the command.
        wxTheApp->ProcessPendingEvents();
        Idle();
    }
    std::unique_ptr<wxMenu> MenuFor(CElement* element)
    {
        const ContextMenuModel model = doc->GetRazoruDoc()->BuildContextMenu(element, view, false);
        return std::unique_ptr<wxMenu>(CWxContextMenuHost::BuildMenu(model, *parent));
    }
};

} // namespace

// Save and Edit Mode have handlers and show enabled, Edit Mode with the
// page mode's text; Hyperlink has none yet and is greyed, as are the
// table's row and column commands while the caret is outside the table.
TEST_F(PageDocumentCommandsTest, MenuItemsFollowTheCommandHandlers)
{
    OpenPage("menu.htm", "<html><body><p>café 日本語</p><table><tr><td>cell</td></tr></table></body></html>");
    std::unique_ptr<wxMenu> menu = MenuFor(view->GetCurrentElement());
    wxMenuItem* save = menu->FindItem(WindowIdOf(ID_FILE_SAVE));
    ASSERT_NE(save, nullptr);
    EXPECT_TRUE(save->IsEnabled());
    wxMenuItem* mode = menu->FindItem(WindowIdOf(ID_EDIT_MODE));
    ASSERT_NE(mode, nullptr);
    EXPECT_TRUE(mode->IsEnabled());
    EXPECT_EQ(mode->GetItemLabel(), "&View HTML Source\tCtrl+E");
    wxMenuItem* hyperlink = menu->FindItem(WindowIdOf(30060));
    ASSERT_NE(hyperlink, nullptr);
    EXPECT_FALSE(hyperlink->IsEnabled());

    CElement* cell = nullptr;
    for (CTreeNode* n = view->GetDisplayedRoot(); n; n = CPageTree::NextInOrder(n, view->GetDisplayedRoot()))
        if (n->GetElement() && n->GetElement()->GetTagCode() == TAG_TD)
            cell = n->GetElement();
    ASSERT_NE(cell, nullptr);
    std::unique_ptr<wxMenu> tableMenu = MenuFor(cell);
    wxMenuItem* addRow = tableMenu->FindItem(WindowIdOf(30048));
    ASSERT_NE(addRow, nullptr);
    EXPECT_FALSE(addRow->IsEnabled());
}

// Edit Mode switches to the source and back; a list command makes its
// list at the caret.
TEST_F(PageDocumentCommandsTest, EditModeAndListCommandsRun)
{
    OpenPage("mode.htm", "<html><body><p>café 日本語</p></body></html>");
    Choose(ID_EDIT_MODE);
    EXPECT_EQ(view->m_screen.m_viewMode, ViewScreenState::VIEWMODE_SOURCE);
    Choose(ID_EDIT_MODE);
    EXPECT_EQ(view->m_screen.m_viewMode, ViewScreenState::VIEWMODE_PAGE);
    Choose(30019);
    const std::string body = Body();
    EXPECT_NE(body.find("<ol"), std::string::npos) << body;
    EXPECT_NE(body.find("café 日本語"), std::string::npos) << body;
    doc->Modify(false);
}

TEST_F(PageDocumentCommandsTest, ReloadRedrawAndShowCurrentElementHaveTheirKeys)
{
    OpenTwoParagraphs();
    const wxAcceleratorTable* table = parent->GetAcceleratorTable();
    struct Row {
        int key;
        int modifiers;
        int command;
    };
    // Ctrl+W closes and Ctrl+Q quits, as on the desktop: Reload moved to
    // F5, Show Current Element to Ctrl+Shift+Q.
    for (const Row& row : {Row{WXK_F5, wxMOD_NONE, ID_FILE_RELOAD}, Row{'R', wxMOD_CONTROL, 30005},
                           Row{'Q', wxMOD_CONTROL | wxMOD_SHIFT, 30149}, Row{'W', wxMOD_CONTROL, ID_FILE_CLOSE},
                           Row{'Q', wxMOD_CONTROL, ID_APP_EXIT}}) {
        wxKeyEvent event = MakeKeyEvent(window, wxEVT_KEY_DOWN, row.key, WXK_NONE, row.modifiers);
        EXPECT_EQ(table->GetCommand(event), WindowIdOf(row.command)) << row.key << " " << row.modifiers;
    }
}
