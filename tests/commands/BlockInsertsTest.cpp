// The insert commands that put a block at the caret (a table, a rule, a
// form, a list) put it between blocks: a paragraph at the caret splits
// there as Enter splits it, so that no browser shows an empty paragraph
// after the block (browsers end a paragraph where a block starts, and the
// paragraph's own end tag then makes another). One undo step takes the
// insertion back whole.
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>

#include "../view/WrittenBody.h"
#include "PropertyDialogFixture.h"
#include "commands/PageCommands.h"
#include "commands/TablePropertiesDlg.h"
#include "util/CommandIds.h"

namespace {

class BlockInserts : public PropertyDialogTest {
protected:
    // The BODY with each inserted block written as "[block]".
    std::string Blocks(const std::string& page)
    {
        static const std::regex kBlock("<table.*?</table>|<hr>|<form.*?</form>|<ul.*?</ul>");
        return std::regex_replace(editing::BodyOf(page), kBlock, "[block]");
    }
};

TEST_F(BlockInserts, ABlockSplitsTheParagraphAtTheCaret)
{
    const struct {
        const char* name;
        std::function<void()> insert;
    } commands[] = {
        {"Insert Table",
         [this] {
             dialogs.Expect(CTablePropertiesDlg::IDD,
                            {{{{IDC_TBP_ROWS, "1"}, {IDC_TBP_COLUMNS, "1"}, {IDC_TBP_WIDTH_UNIT, "Auto"}}, IDOK}});
             OnInsertTable(View().CommandTarget());
         }},
        {"Horizontal Line", [this] { OnInsertHorizontalLine(View().CommandTarget()); }},
        {"Form field", [this] { OnInsertEditBox(View().CommandTarget()); }},
        {"Bulleted list", [this] { s->doc->OnListStyle(&View(), ID_LIST_DISC); }},
    };
    const struct {
        const char* why;
        const char* body;
        const char* expected;
    } places[] = {
        {"mid-paragraph: the halves on either side", "<p>caf\xC3\xA9 20\xE2\x80\xB8" "26 Apache</p>",
         "<p>caf\xC3\xA9 20</p>[block]<p>26 Apache</p>"},
        {"at the paragraph's start: before it", "<p>\xE2\x80\xB8" "caf\xC3\xA9 2026</p>",
         "[block]<p>caf\xC3\xA9 2026</p>"},
        {"at the paragraph's end: after it", "<p>caf\xC3\xA9 2026 Apache\xE2\x80\xB8</p>",
         "<p>caf\xC3\xA9 2026 Apache</p>[block]"},
        {"inside bold text: the bold splits too", "<p>a<b>b\xE2\x80\xB8" "c</b>d</p>",
         "<p>a<b>b</b></p>[block]<p><b>c</b>d</p>"},
        {"a paragraph of a division: the block stays in the division", "<div><p>x\xE2\x80\xB8y</p></div>",
         "<div><p>x</p>[block]<p>y</p></div>"},
    };
    for (const auto& command : commands)
        for (const auto& place : places) {
            SCOPED_TRACE(std::string(command.name) + ", " + place.why);
            Open(place.body);
            const std::string after = RunAndUndo([&] {
                command.insert();
                return IDOK;
            });
            EXPECT_EQ(Blocks(after), place.expected);
        }
}

} // namespace
