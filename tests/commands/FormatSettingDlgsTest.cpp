// Format Setting: the entry the caret's formats choose, the sample page it
// writes and the command OK posts. List: the style it opens with, and the
// kind and style OK gives the list in one undo step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../platform/TestFolder.h"
#include "commands/PageCommands.h"
#include "PageSessionTest.h"
#include "commands/FormatSettingDlgs.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "platform/ScriptedDialogs.h"

namespace {

using Step = CScriptedDialogs::Step;

// Runs both dialogs from scripted answers, with no window on screen. A test loads a body whose ‸
// mark places the caret, queues Steps with Expect, and only then runs the command that opens the
// dialog. Afterwards it reads the controls as they stood on opening, plus the outcome. For Format
// Setting that outcome is the list of command numbers in s->window.commands and the sample file;
// for List it is the written page and the undo list.
class FormatSettingDlgs : public PageSessionTest {
protected:
    // An empty text means the script had no complaint. This sees the fixture's own script, so
    // tests that put another CScriptedDialogs in scope call Check on that one themselves.
    void TearDown() override { EXPECT_EQ(dialogs.Check(), ""); }
    void OpenIn(const std::string& body)
    {
        Open(body);
        // Must be set before a dialog opens: Sample() reads from this folder, so a sample written
        // elsewhere would not be found.
        s->app.m_strTempFolder = folder.Path();
    }
    const DialogControls& Shown(size_t run = 0) const { return dialogs.ShownDialogs().at(run).initial; }
    std::string Sample() const
    {
        // Binary mode keeps the bytes as written. A file that is not there reads as an empty
        // string, so the comparison fails with a readable message.
        std::ifstream in(folder / CFormatSettingDlg::kSampleFileName, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void Undo()
    {
        OnEditUndo(View().CommandTarget());
        s->Settle();
    }

    CTestFolder folder;
    CScriptedDialogs dialogs;
    // Declared after dialogs because members are built in this order and destroyed in reverse: the
    // scope must never refer to a script that is already gone.
    CDialogRunnerScope dialogScope{dialogs};
};

TEST_F(FormatSettingDlgs, TheCaretsFormatIsChosenAndOkPostsItsCommand)
{
    struct Row {
        const char* body;
        const char* chosen;
        int command;
    };
    // The bytes \xE2\x80\xB8 are ‸ in UTF-8. In the last row the caret stands in a B inside a DD,
    // and the entry still comes from the DD.
    const Row rows[] = {
        {"<H3>日本\xE2\x80\xB8語</H3>", "Heading 3", 30181},
        {"<OL><LI>café\xE2\x80\xB8</LI></OL>", "Numbered List", 30019},
        {"<P>café\xE2\x80\xB8</P>", "Normal", 30176},
        {"<DL><DD><B>日本\xE2\x80\xB8語</B></DD></DL>", "Definition", 30283},
    };
    for (const Row& row : rows) {
        OpenIn(row.body);
        // A script of its own for the row, so that at(0) below is this row's dialog.
        CScriptedDialogs script;
        CDialogRunnerScope scope(script);
        // The Step sets no control, so OK acts on the entry the dialog opened with.
        script.Expect(CFormatSettingDlg::IDD, {Step{{}, IDOK}});
        const PageCommand* command = FindPageCommand(30453);
        ASSERT_NE(command, nullptr);
        RunPageCommand(View().CommandTarget(), *command);
        EXPECT_EQ(script.Check(), "");
        const DialogControls& shown = script.ShownDialogs().at(0).initial;
        // The list reports its choice as an index in text form, which is looked up in its items to
        // get the name.
        const int chosen = std::stoi(shown.text.at(CFormatSettingDlg::IDC_FORMATS));
        // Stops here on a negative index, which would otherwise turn into a huge unsigned one in
        // at().
        ASSERT_GE(chosen, 0) << row.body;
        EXPECT_EQ(shown.items.at(CFormatSettingDlg::IDC_FORMATS).at(chosen), row.chosen) << row.body;
        EXPECT_EQ(s->window.commands, std::vector<int>{row.command}) << row.body;
    }
}

TEST_F(FormatSettingDlgs, AChoiceWritesItsSampleAndOkPostsItsCommandCancelNone)
{
    OpenIn("<P>café\xE2\x80\xB8</P>");
    // The first Step ends with the list's own id, so the dialog handles the choice and stays open;
    // the second picks entry 11 and presses OK. The command posted must be entry 11's, not entry
    // 1's.
    dialogs.Expect(CFormatSettingDlg::IDD, {Step{{{CFormatSettingDlg::IDC_FORMATS, "1"}}, CFormatSettingDlg::IDC_FORMATS},
                                            Step{{{CFormatSettingDlg::IDC_FORMATS, "11"}}, IDOK}});
    OnParagraphStyle(View().CommandTarget());
    EXPECT_EQ(Shown().text.at(CFormatSettingDlg::IDC_PREVIEW), folder / CFormatSettingDlg::kSampleFileName);
    EXPECT_EQ(s->window.commands, std::vector<int>{30282}) << "Term";

    CFormatSettingDlg dialog(nullptr, &View());
    dialogs.Expect(CFormatSettingDlg::IDD,
                   {Step{{{CFormatSettingDlg::IDC_FORMATS, "1"}}, CFormatSettingDlg::IDC_FORMATS}, Step{{}, IDCANCEL}});
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // Read after Cancel: the sample of the last entry chosen stays on disk.
    EXPECT_EQ(Sample(), "<HTML><HEAD></HEAD><BODY><PRE>Preformated</PRE></BODY></HTML>");
    EXPECT_EQ(s->window.commands, std::vector<int>{30282}) << "nothing more posted";
}

TEST_F(FormatSettingDlgs, TheListOpensOnItsKindAndStyle)
{
    struct Row {
        const char* body;
        const char* numbered;
        const char* style;
    };
    // The style is an index among the entries of the list's kind: 4 is "i" for a numbered list, 1
    // is "circle" for a bulleted one, and a numbered list with no TYPE shows 0.
    const Row rows[] = {
        {"<OL TYPE=\"i\"><LI>café\xE2\x80\xB8</LI></OL>", "1", "4"},
        {"<OL><LI>日本\xE2\x80\xB8語</LI></OL>", "1", "0"},
        {"<UL TYPE=\"circle\"><LI>café\xE2\x80\xB8</LI></UL>", "0", "1"},
    };
    for (const Row& row : rows) {
        Open(row.body);
        CScriptedDialogs script;
        CDialogRunnerScope scope(script);
        script.Expect(CListStyleDlg::IDD, {Step{{}, IDCANCEL}});
        ShowProperties(View().CommandTarget(), View().GetCurrentElement(), TAG_LI, TAG_OL, TAG_UL);
        EXPECT_EQ(script.Check(), "");
        const DialogControls& shown = script.ShownDialogs().at(0).initial;
        EXPECT_EQ(shown.text.at(CListStyleDlg::IDC_NUMBERED), row.numbered) << row.body;
        EXPECT_EQ(shown.text.at(CListStyleDlg::IDC_STYLES), row.style) << row.body;
    }
}

TEST_F(FormatSettingDlgs, OkChangesTheListsKindAndStyleInOneStep)
{
    struct Row {
        const char* why;
        const char* list;     // the list's opening tag
        const char* numbered; // the check box as set
        const char* style;    // the entry chosen ("-1": none)
        const char* result;   // the list's opening tag after OK
    };
    // The style index counts in the new kind's entries: 2 gives "square" once the first list is
    // bulleted. COMPACT shows that the list's other attributes survive the change of tag.
    const Row rows[] = {
        {"numbered to bulleted", "<OL TYPE=\"i\" COMPACT>", "0", "2", "<ul type=\"square\" compact>"},
        {"bulleted to numbered", "<UL>", "1", "1", "<ol type=\"A\">"},
        {"a kind change with no entry takes the first", "<UL TYPE=\"disc\">", "1", "-1", "<ol type=\"1\">"},
        {"same kind, new style", "<OL>", "1", "3", "<ol type=\"I\">"},
    };
    for (const Row& row : rows) {
        const std::string end = row.list[1] == 'O' ? "</OL>" : "</UL>";
        Open(std::string("<P>x</P>") + row.list + "<LI>café</LI><LI>日本\xE2\x80\xB8語</LI>" + end);
        const std::string before = s->Written();
        s->doc->SetModified(false);
        // Taken before the dialog runs, so the check below measures what OK added.
        const size_t steps = View().GetUndoList()->size();
        std::vector<Step> script;
        // The box is clicked only when the row changes the kind: "<UL>" with "1" needs the click,
        // "<OL>" with "1" does not. It goes before the style, whose index is meant for the new
        // kind.
        if (std::string(row.numbered) != (row.list[1] == 'O' ? "1" : "0"))
            script.push_back(Step{{{CListStyleDlg::IDC_NUMBERED, row.numbered}}, CListStyleDlg::IDC_NUMBERED});
        script.push_back(Step{{{CListStyleDlg::IDC_STYLES, row.style}}, IDOK});
        dialogs.Expect(CListStyleDlg::IDD, script);
        ShowProperties(View().CommandTarget(), View().GetCurrentElement(), TAG_LI, TAG_OL, TAG_UL);
        s->Settle();
        std::string after = s->Written();
        std::erase(after, '\r');
        const std::string resultEnd = row.result[1] == 'o' ? "</ol>" : "</ul>";
        const std::string items = "<li>café</li>\n<li>日本語</li>\n";
        EXPECT_NE(after.find(std::string(row.result) + "\n" + items + resultEnd), std::string::npos)
            << row.why << "\n" << after;
        EXPECT_EQ(View().GetUndoList()->size(), steps + 1) << row.why;
        EXPECT_TRUE(s->doc->IsModified()) << row.why;
        Undo();
        // Compared with line ends included, so Undo must restore the page byte for byte.
        EXPECT_EQ(s->Written(), before) << row.why;
    }
}

} // namespace
