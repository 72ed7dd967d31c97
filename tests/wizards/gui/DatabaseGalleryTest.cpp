// The site panel's Gallery in the real main window: its "Text Database"
// and "Server Database" items are no longer greyed and run their commands
// in the page view (the wizard, answered here by the scripted runner).
#include <gtest/gtest.h>

#include <wx/settings.h>

#include "../../shell/gui/PageFrameFixture.h"
#include "platform/ScriptedDialogs.h"
#include "shell/gui/HtmlTreePanel.h"
#include "site/gui/WxTreeControl.h"
#include "wizards/DatabaseWizard.h"
#include "wizards/WizardCommands.h"

namespace {

class DatabaseGallery : public PageFrameTest {
protected:
    void SetUp() override
    {
        InstallWizardCommands();
        std::ofstream(root / "page.htm") << "<HTML><BODY><P>Hello</P></BODY></HTML>";
        panel = static_cast<CHtmlTreePanel*>(parent->CreateHtmlTreePanel());
        panel->SetSize(500, 300);
        ASSERT_NE(Open(root / "page.htm"), nullptr);
        Idle();
        ASSERT_NE(parent->ActiveView(), nullptr);
    }
    TreeItemHandle GalleryItem(const std::string& label)
    {
        CWxTreeControl& t = panel->GetGalleryTree();
        for (TreeItemHandle top = t.GetFirstChild(nullptr); top; top = t.GetNextSibling(top))
            for (TreeItemHandle item = t.GetFirstChild(top); item; item = t.GetNextSibling(item))
                if (t.GetItemText(item) == label)
                    return item;
        return nullptr;
    }

    CHtmlTreePanel* panel = nullptr;
};

} // namespace

TEST_F(DatabaseGallery, TheDatabaseItemsShowEnabledAndTextDatabaseRunsTheWizard)
{
    const wxColour grey = wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
    for (const char* name : {"Text Database", "Server Database"}) {
        TreeItemHandle item = GalleryItem(name);
        ASSERT_NE(item, nullptr) << name;
        EXPECT_NE(panel->GetGalleryCtrl()->GetItemTextColour(panel->GetGalleryTree().IdOf(item)), grey)
            << name;
    }

    CScriptedDialogs dialogs;
    CDialogRunnerScope scope(dialogs);
    dialogs.Expect(CDatabaseWizard::IDD, {CScriptedDialogs::Step{{}, IDCANCEL}});
    panel->RunGalleryItem(GalleryItem("Text Database"));
    for (int i = 0; i < 50 && dialogs.ShownDialogs().empty(); ++i) {
        wxYield();
        Idle();
        wxMilliSleep(10);
    }
    ASSERT_EQ(dialogs.ShownDialogs().size(), 1u);
    // The text pages alone: the first asks for the data file.
    EXPECT_EQ(dialogs.ShownDialogs()[0].initial.text.count(CDatabaseTextPage1::IDC_SOURCE_FILE), 1u);
    EXPECT_EQ(dialogs.Check(), "");
}
