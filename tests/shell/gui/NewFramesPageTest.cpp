// File > New Frames Page from an open page: the sheet "New Frame" runs, a
// chosen layout opens its template as a new untitled page that is to take
// the open page into its target frame, no layout opens a plain new page,
// and Cancel opens nothing.
#include "PageFrameFixture.h"

#include "commands/FrameLayoutPage.h"
#include "commands/FramesetPanes.h"
#include "elements/FrameElements.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TreeNode.h"
#include "platform/ScriptedDialogs.h"
#include "shell/gui/MainFrame.h"
#include "shell/gui/PageDocument.h"
#include "util/CommandIds.h"
#include "util/QuoteText.h"

namespace {

using Step = CScriptedDialogs::Step;

class NewFramesPageTest : public PageFrameTest {
protected:
    ~NewFramesPageTest() override { SetPendingFrameTransfer(nullptr); }
    // The FRAME names of a page in document order.
    static std::vector<std::string> FrameNames(CPageDocument& page)
    {
        std::vector<std::string> names;
        CPageTree* tree = page.GetRazoruDoc()->GetPageTree();
        for (CTreeNode* n = tree->GetRoot(); n; n = CPageTree::NextInOrder(n, tree->GetRoot()))
            if (n->GetTagCode() == TAG_FRAME)
                names.push_back(StripQuotes(n->GetElement()->GetName()));
        return names;
    }
    CScriptedDialogs dialogs;
    CDialogRunnerScope scope{dialogs};
};

TEST_F(NewFramesPageTest, ALayoutOpensItsTemplateToTakeThePage)
{
    CPageDocument* blue = Open(root / "blue.htm");
    ASSERT_NE(blue, nullptr);
    Idle();
    CInputView* view = blue->GetRazoruDoc()->GetInputView();
    ASSERT_NE(view, nullptr);

    dialogs.Expect(ID_NEW_FRAMES_PAGE,
                   {{{{CFrameLayoutPage::IDC_LAYOUTS, "3"}}, CFrameLayoutPage::IDC_LAYOUTS}, {{}, IDOK}});
    Command(ID_NEW_FRAMES_PAGE);
    EXPECT_EQ(dialogs.Check(), "");
    EXPECT_EQ(dialogs.ShownDialogs().at(0).initial.text.at(CFrameLayoutPage::IDC_PREVIEW), "1 target")
        << "the page with content is named in the preview";
    ASSERT_EQ(manager->GetDocumentsVector().size(), 2u);
    auto* made = wxDynamicCast(manager->GetDocumentsVector()[1], CPageDocument);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetTitle(), "new page 1.htm");
    EXPECT_TRUE(made->IsModified());
    EXPECT_EQ(FrameNames(*made), (std::vector<std::string>{"left_sidebar", "content"})) << "Left Sidebar";
    EXPECT_EQ(app.m_nFrameTemplate, 4);

    // No layout: a plain new page; Cancel: nothing.
    dialogs.Expect(ID_NEW_FRAMES_PAGE, {{{{CFrameLayoutPage::IDC_LAYOUTS, "-1"}}, IDOK}});
    Command(ID_NEW_FRAMES_PAGE);
    ASSERT_EQ(manager->GetDocumentsVector().size(), 3u);
    auto* plain = wxDynamicCast(manager->GetDocumentsVector()[2], CPageDocument);
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(FrameNames(*plain).empty());
    EXPECT_EQ(PendingFrameTransfer(), nullptr) << "a plain page takes nothing over";
    dialogs.Expect(ID_NEW_FRAMES_PAGE, {{{}, IDCANCEL}});
    Command(ID_NEW_FRAMES_PAGE);
    EXPECT_EQ(manager->GetDocumentsVector().size(), 3u);
    EXPECT_EQ(dialogs.Check(), "");
    for (wxDocument* doc : manager->GetDocumentsVector())
        doc->Modify(false);
}

} // namespace
