// The source pane in a page's window: View Source shows it over the page
// with the focus, its keys reach the source editor before the menus'
// shortcuts (Ctrl+Z undoes the source, never the page), and the way back
// hides it and gives the page the focus again.
#include <wx/statusbr.h>

#include "commands/PageCommands.h"
#include "PageWindowFixture.h"
#include "commands/SourceEditor.h"
#include "text/Source.h"
#include "util/CommandIds.h"
#include "view/gui/SourceTextCtrl.h"

namespace {

class SourcePaneWindowTest : public PageWindowTest {
protected:
    CSourceTextCtrl* Pane() const { return window->GetSourceTextCtrl(); }
    bool PressInPane(int keyCode, int unicode = WXK_NONE, int modifiers = 0)
    {
        return PressKeyWithHook(Pane(), keyCode, unicode, modifiers);
    }
};

} // namespace

TEST_F(SourcePaneWindowTest, CtrlZInTheSourceUndoesTheSourceNotThePage)
{
    ASSERT_NO_FATAL_FAILURE(OpenPage("cafe.htm", "<html><body><p>caf\xC3\xA9 au lait</p></body></html>"));
    Type(U"\u65E5");
    const std::string typed = Body();
    const size_t pageSteps = view->GetUndoList()->size();
    ASSERT_GT(pageSteps, 0u);

    OnViewSource(view->CommandTarget());
    ASSERT_NE(Pane(), nullptr);
    EXPECT_TRUE(Pane()->IsShown());
    EXPECT_EQ(Pane()->GetSize(), window->GetClientSize());
    EXPECT_NE(Pane()->Text().find("caf\xC3\xA9"), std::string::npos);

    // A character typed in the pane goes in; Ctrl+Z takes it out again
    // and stops at the editor.
    const std::string before(Pane()->Text());
    EXPECT_TRUE(PressInPane('Q', 'Q', wxMOD_SHIFT)) << "a typing key goes on to make its character";
    EXPECT_NE(std::string(Pane()->Text()), before);
    EXPECT_FALSE(PressInPane('Z', 'Z', wxMOD_CONTROL)) << "Ctrl+Z must not reach the menus' shortcut";
    EXPECT_EQ(std::string(Pane()->Text()), before);
    EXPECT_EQ(view->GetUndoList()->size(), pageSteps);

    OnViewSource(view->CommandTarget());
    EXPECT_FALSE(Pane()->IsShown());
    EXPECT_EQ(Body(), typed);
    // Closing asks nothing.
    doc->GetRazoruDoc()->SetModified(false);
    doc->Modify(false);
}

TEST_F(SourcePaneWindowTest, TheStatusBarShowsTheCaretsLineAndColumnInCharacters)
{
    ASSERT_NO_FATAL_FAILURE(OpenPage("cafe.htm", "<html><body><p>caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC</p></body></html>"));
    OnViewSource(view->CommandTarget());
    ASSERT_NE(Pane(), nullptr);
    const std::string text(Pane()->Text());
    const size_t at = text.find("\xE6\x9C\xAC");
    ASSERT_NE(at, std::string::npos);
    const int line = Pane()->LineFromPosition(at);
    const size_t lineStart = Pane()->PositionFromLine(line);
    ASSERT_EQ(text.substr(lineStart, at - lineStart), "<p>caf\xC3\xA9 \xE6\x97\xA5") << "the page's paragraph line";
    Pane()->SetSelection(at, at);
    window->PostCommand(CSourceEditor::kLineColumnCommand);
    wxTheApp->ProcessPendingEvents();
    // "<p>café 日" is 9 characters: the caret stands in column 10.
    EXPECT_EQ(parent->GetStatusBar()->GetStatusText(0), wxString::Format("Line %d, Column 10", line + 1));

    // With a selection the indicator stays as it was.
    Pane()->SetSelection(lineStart, at);
    window->PostCommand(CSourceEditor::kLineColumnCommand);
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(parent->GetStatusBar()->GetStatusText(0), wxString::Format("Line %d, Column 10", line + 1));
    OnViewSource(view->CommandTarget());
}

TEST_F(SourcePaneWindowTest, ViewSourceMenuTextFollowsTheMode)
{
    ASSERT_NO_FATAL_FAILURE(OpenTwoParagraphs());
    auto menuText = [this] {
        wxUpdateUIEvent event(WindowIdOf(ID_VIEW_SOURCE));
        event.SetEventObject(window);
        parent->ProcessWindowEvent(event);
        return event.GetText();
    };
    EXPECT_EQ(menuText(), "&View HTML Source\tCtrl+E");
    // The menu command switches the view it comes from.
    wxCommandEvent command(wxEVT_MENU, WindowIdOf(ID_VIEW_SOURCE));
    command.SetEventObject(window);
    parent->ProcessWindowEvent(command);
    ASSERT_EQ(view->m_screen.m_viewMode, ViewScreenState::VIEWMODE_SOURCE);
    EXPECT_EQ(menuText(), "&View Page\tCtrl+E");
    parent->ProcessWindowEvent(command);
    EXPECT_EQ(view->m_screen.m_viewMode, ViewScreenState::VIEWMODE_PAGE);
}
