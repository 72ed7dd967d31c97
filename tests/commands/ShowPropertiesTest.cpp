// The property funnel of the page view: which element and dialog a command
// reaches, the undo step around the table dialogs, the Options sheet for
// HTML Source Properties, component applets, and the page-level values.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "commands/AppletPropertiesDlg.h"
#include "commands/PageCommands.h"
#include "commands/CellPropertiesDlg.h"
#include "commands/HyperlinkDlg.h"
#include "commands/PagePropertiesDlg.h"
#include "commands/TablePropertiesDlg.h"
#include "commands/TextComponentDlgs.h"
#include "platform/ScriptedDialogs.h"
#include "PageSessionTest.h"
#include "commands/PropertyOpeners.h"
#include "elements/ElementClass.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "platform/PropertySheetCore.h"
#include "shell/OptionsOpener.h"
#include "commands/OptionsPages.h"
#include "util/CommandIds.h"

namespace {

// An opener for some dispatch codes that records what it was given and
// answers `answer`, after running `change` on the element.
class ScriptedOpeners {
public:
    struct Call {
        int code;
        CElement* element;
    };
    explicit ScriptedOpeners(std::vector<int> codes) : m_codes(std::move(codes))
    {
        // The loop reads m_codes because codes has already been moved from. Each lambda keeps this
        // and its own code, so the object must stay in place until its destructor has replaced
        // those registrations.
        for (int code : m_codes)
            RegisterPropertiesOpener(code, [this, code](CInputView&, CElement* element) {
                calls.push_back({code, element});
                if (change)
                    change(element);
                return answer;
            });
    }
    // Registers nullptr for the same codes, so no lambda with a pointer to this object stays
    // behind for a later test.
    ~ScriptedOpeners()
    {
        for (int code : m_codes)
            RegisterPropertiesOpener(code, nullptr);
    }
    std::vector<Call> calls;
    int answer = IDCANCEL;
    std::function<void(CElement*)> change;

private:
    std::vector<int> m_codes;
};

// Records the dialogs run and, for a property sheet, its active page.
class SheetRecorder : public IDialogRunner {
public:
    // Answers IDCANCEL without showing anything. The cast yields null for a dialog that is not a
    // property sheet, so such a dialog adds to templates but not to pages, and the two lists can
    // differ in length.
    int RunModal(CDialogCore& dialog) override
    {
        templates.push_back(dialog.GetTemplateId());
        if (auto* sheet = dynamic_cast<CPropertySheetCore*>(&dialog))
            pages.push_back(sheet->GetActivePage());
        return IDCANCEL;
    }
    std::vector<int> templates;
    std::vector<int> pages;
};

// The fixture has the same name as the function under test. Inside the tests the bare name means
// this class, so they have to call the function as ::ShowProperties.
class ShowProperties : public PageSessionTest {
protected:
    // Gives the element of the node the tree search returns for the tag under the session's root,
    // or null when there is none.
    CElement* First(int tag)
    {
        CTreeNode* node = s->doc->GetPageTree()->FindDescendantByTag(tag, s->Root());
        return node ? node->GetElement() : nullptr;
    }
    size_t UndoSteps() { return View().GetUndoList()->size(); }
    void Undo()
    {
        OnEditUndo(View().CommandTarget());
        s->Settle();
    }
};

TEST_F(ShowProperties, CellPropertiesReachTheCellAroundTheCaretOrNoElement)
{
    struct Row {
        const char* body;
        const char* cell; // the cell's start tag after OK (null: no cell)
    };
    // The bytes E2 80 B8 are the UTF-8 form of the caret mark U+2038. The first literal is split
    // before "fé" because f is a hex digit and would otherwise be read as part of the escape.
    const Row rows[] = {
        {"<TABLE><TR><TD>ca\xE2\x80\xB8"
         "fé</TD></TR></TABLE>",
         "<td align=\"right\""},
        {"<TABLE><TR><TH><B>日本\xE2\x80\xB8語</B></TH></TR></TABLE>", "<th align=\"right\""},
        {"<P>日本\xE2\x80\xB8語</P>", nullptr},
    };
    for (const Row& row : rows) {
        Open(row.body);
        const std::string before = s->Written();
        CScriptedDialogs dialogs;
        CDialogRunnerScope scope(dialogs);
        // The dialog is expected for the paragraph row as well: without a cell it still opens and
        // is answered with OK, and only the page must stay as it was.
        dialogs.Expect(CCellPropertiesDlg::IDD, {{{{IDC_CP_HALIGN, "Right"}}, IDOK}});
        OnCellProperties(View().CommandTarget());
        s->Settle();
        EXPECT_EQ(dialogs.Check(), "") << row.body;
        if (row.cell)
            EXPECT_NE(s->Written().find(row.cell), std::string::npos) << s->Written();
        else
            EXPECT_EQ(s->Written(), before) << "no cell, no change";
    }
}

TEST_F(ShowProperties, TheTableStepStaysOnOkAndGoesOnCancel)
{
    Open("<TABLE BORDER=\"1\"><TR><TD>café\xE2\x80\xB8</TD></TR></TABLE>");
    // Typing first leaves one step on the undo list. A cancel that dropped too much, or too
    // little, would then show as a count other than 1.
    ASSERT_TRUE(s->Press("\"日\""));
    const std::string before = s->Written();
    ASSERT_EQ(UndoSteps(), 1u);

    CScriptedDialogs dialogs;
    CDialogRunnerScope scope(dialogs);
    dialogs.Expect(CTablePropertiesDlg::IDD, {{{{IDC_TBP_BORDER, "5"}}, IDCANCEL}});
    OnTableProperties(View().CommandTarget());
    s->Settle();
    EXPECT_EQ(UndoSteps(), 1u) << "the cancelled dialog's step is dropped";
    EXPECT_EQ(s->Written(), before);

    dialogs.Expect(CTablePropertiesDlg::IDD, {{{{IDC_TBP_BORDER, "5"}}, IDOK}});
    OnTableProperties(View().CommandTarget());
    s->Settle();
    EXPECT_EQ(dialogs.Check(), "");
    EXPECT_EQ(UndoSteps(), 2u);
    EXPECT_NE(s->Written().find("border=\"5\""), std::string::npos) << s->Written();
    // Undoing the table step must lead back to the text with the typed character still in it,
    // since before was taken after the typing.
    Undo();
    EXPECT_EQ(s->Written(), before);
}

TEST_F(ShowProperties, WithUndoOffACancelledTableDialogDropsNoEarlierStep)
{
    Open("<TABLE><TR><TD>日本\xE2\x80\xB8語</TD></TR></TABLE>");
    ASSERT_TRUE(s->Press("\"x\""));
    ASSERT_EQ(UndoSteps(), 1u);
    // With undo off the dialog command adds no step of its own. If cancelling still dropped the
    // newest step, the typed character's step would go and the count would fall from 1 to 0.
    s->app.m_bUndoEnabled = false;
    CScriptedDialogs dialogs;
    CDialogRunnerScope scope(dialogs);
    dialogs.Expect(CCellPropertiesDlg::IDD, {{{}, IDCANCEL}});
    OnCellProperties(View().CommandTarget());
    EXPECT_EQ(dialogs.Check(), "");
    EXPECT_EQ(UndoSteps(), 1u);
}

TEST_F(ShowProperties, HtmlSourcePropertiesOpenTheOptionsSheetAtItsSourcePage)
{
    Open("<P>café\xE2\x80\xB8</P>");
    RegisterOptionsSheetOpener();
    SheetRecorder recorder;
    {
        CDialogRunnerScope scope(recorder);
        OnSourceProperties(View().CommandTarget());
    }
    // The opener registration has no scope object here, so code 1 is reset by hand, as the
    // ScriptedOpeners destructor does for its codes.
    RegisterPropertiesOpener(1, nullptr);
    EXPECT_EQ(recorder.templates, std::vector<int>{ID_OPTIONS});
    EXPECT_EQ(recorder.pages, std::vector<int>{OPTIONS_SOURCE});
}

TEST_F(ShowProperties, AnElementWithoutADialogFallsBackByTheViewMode)
{
    Open("<P>日本\xE2\x80\xB8語</P>");
    // Code 1 is the one the HTML source test clears. Recording it here shows that the page mode
    // fallback does not go there: the list of calls must stay empty.
    ScriptedOpeners openers({1});
    CScriptedDialogs dialogs;
    CDialogRunnerScope scope(dialogs);
    dialogs.Expect(CPagePropertiesDlg::IDD, {{{}, IDCANCEL}});
    ::ShowProperties(View().CommandTarget(), First(TAG_P), 0, 0, 0);
    EXPECT_EQ(dialogs.Check(), "") << "page mode: Page Properties";
    EXPECT_TRUE(openers.calls.empty());
}

TEST_F(ShowProperties, AHotSpotsPropertiesAreItsLink)
{
    // As the Html tree asks for an AREA's properties: the Hyperlink dialog
    // on that AREA, which OK changes alone.
    Open("<p>x‸<img src=a.gif width=100 height=50 usemap=\"#m\"></p><map name=m><area shape=rect "
         "coords=\"1,1,9,9\" href=\"one.htm\"><area shape=rect coords=\"20,1,29,9\" href=\"two.htm\"></map>");
    CScriptedDialogs dialogs;
    CDialogRunnerScope scope(dialogs);
    dialogs.Expect(CHyperlinkDlg::IDD, {CScriptedDialogs::Step({{IDC_HL_URL, "three.htm"}}, IDOK)});
    // The search returns the first AREA and its next sibling is the second, the one with two.htm.
    // Using the second shows that the dialog works on the element passed in and not just on the
    // first match.
    CTreeNode* second = s->doc->GetPageTree()->FindDescendantByTag(TAG_AREA, s->Root())->GetNextSibling();
    ::ShowProperties(View().CommandTarget(), second->GetElement(), 0, 0, 0);
    EXPECT_EQ(dialogs.Check(), "");
    // The text the dialog held when it opened, before the script typed three.htm, proves which
    // AREA it was filled from.
    EXPECT_EQ(dialogs.ShownDialogs().back().initial.text.at(IDC_HL_URL), "two.htm");
    const std::string page = s->Written();
    EXPECT_NE(page.find("href=\"one.htm\""), std::string::npos) << page;
    EXPECT_NE(page.find("href=\"three.htm\""), std::string::npos) << page;
    // The blank after the a keeps "<area " from matching, so this fails only if a separate link
    // element was written.
    EXPECT_EQ(page.find("<a "), std::string::npos) << page;
}

TEST_F(ShowProperties, AClockAppletOfAComponentRunsTheClockCommandOnIt)
{
    const std::string applet = "<APPLET CODE=\"VivadovClock.class\" WIDTH=\"50\" HEIGHT=\"50\"></APPLET>";
    struct Row {
        std::string body;
        bool clock;
        size_t appletDialogs;
    };
    // Both rows hold the same applet and differ only in the RAZADI element around it. That wrapper
    // alone decides between the clock dialog and Applet Properties.
    const Row rows[] = {
        {"<P>café\xE2\x80\xB8</P><RAZADI>" + applet + "</RAZADI>", true, 0},
        {"<P>café\xE2\x80\xB8</P>" + applet, false, 0}, // Applet Properties
    };
    for (const Row& row : rows) {
        Open(row.body);
        // Registered only to be watched: both rows expect 0 calls, so neither path may go through
        // the opener for TAG_APPLET.
        ScriptedOpeners openers({TAG_APPLET});
        CScriptedDialogs dialogs;
        CDialogRunnerScope scope(dialogs);
        dialogs.Expect(row.clock ? CClockDlg::IDD : CAppletPropertiesDlg::IDD, {{{}, IDCANCEL}});
        CElement* element = First(TAG_APPLET);
        ASSERT_NE(element, nullptr) << row.body;
        ::ShowProperties(View().CommandTarget(), element, 0, 0, 0);
        EXPECT_EQ(dialogs.Check(), "") << row.body;
        if (row.clock) {
            EXPECT_EQ(dialogs.ShownDialogs().at(0).initial.text.at(1556), "50")
                << "the dialog reads the applet";
        }
        EXPECT_TRUE(s->window.commands.empty()) << "the command runs at once: " << row.body;
        EXPECT_EQ(openers.calls.size(), row.appletDialogs) << row.body;
        // The member must be null again after the command, or a later command could take this
        // applet for the component it should edit.
        EXPECT_EQ(View().m_commandMemory.m_pComponentBeingEdited, nullptr) << "for that command only";
    }
}

TEST_F(ShowProperties, PagePropertiesWriteOnlyTheValuesGiven)
{
    Open("<P>日本語\xE2\x80\xB8</P>");
    const std::string before = s->Written();
    // Cuts out the start tag up to and including the first ">", or gives an empty string when
    // there is no body. For "<body>" the ">" is 5 bytes on, so 6 bytes are taken.
    const auto bodyTag = [](const std::string& page) {
        const size_t at = page.find("<body");
        return at == std::string::npos ? std::string() : page.substr(at, page.find('>', at) - at + 1);
    };
    ASSERT_EQ(bodyTag(before), "<body>");

    // Each PageProperties below sets one field and leaves the others unset. The calls build on the
    // same page, so a field that was wrongly written while unset would show in the body tag.
    PageProperties title;
    title.title = "Café 日本";
    ApplyPageProperties(View().CommandTarget(), title);
    EXPECT_EQ(bodyTag(s->Written()), "<body>");
    EXPECT_EQ(s->doc->GetTitle(), "Café 日本");

    PageProperties colour;
    colour.backgroundColor = RGB(0xFF, 0x80, 0x00);
    ApplyPageProperties(View().CommandTarget(), colour);
    EXPECT_EQ(bodyTag(s->Written()), "<body bgcolor=\"#ff8000\">");

    PageProperties image;
    // The value comes with quotes around it and a bare ampersand. The page must hold it with a
    // single pair of quotes and with the ampersand as an entity. The check uses find because the
    // bgcolor from the step before may stand in the same tag.
    image.backgroundImage = "\"tiles/a&b.gif\"";
    ApplyPageProperties(View().CommandTarget(), image);
    EXPECT_NE(bodyTag(s->Written()).find("background=\"tiles/a&amp;b.gif\""), std::string::npos)
        << s->Written();
}

} // namespace
