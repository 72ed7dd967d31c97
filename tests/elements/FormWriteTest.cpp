// Forms and fields written back: what a read page held stays as it was,
// also after layout; a form the user makes gets its sending defaults.
#include <gtest/gtest.h>

#include <string>

#include "../tools/PageRoundTrip.h"
#include "../view/PageFixture.h"
#include "elements/FormElements.h"
#include "model/ElementFactory.h"
#include "model/TreeNode.h"
#include "text/Source.h"

namespace {

class FormWrite : public PageTest {
protected:
    static std::string BodyText(const std::string& written)
    {
        const size_t start = written.find("<body>");
        const size_t end = written.find("</body>");
        if (start == std::string::npos || end == std::string::npos)
            return written;
        return written.substr(start + 6, end - start - 6);
    }
};

TEST_F(FormWrite, ReadFormsAndFieldsAreWrittenAsRead)
{
    struct Case {
        const char* why;
        const char* body;
        const char* expected; // the written body, line ends as "\n"
    };
    const Case cases[] = {
        {"a read FORM without attributes gains none", "<form>x</form>", "\n<form>x</form>\n"},
        {"an ACTION in single quotes is written in double quotes", "<form action='go.cgi'>x</form>",
         "\n<form action=\"go.cgi\">x</form>\n"},
        {"an ACTION of two double quotes is kept out and not replaced", "<form action=\"\">x</form>",
         "\n<form>x</form>\n"},
        {"a lone field is not wrapped in a FORM; TYPE is quoted, NAME is not quoted twice",
         "<p><input type=checkbox name=\"a\" checked></p>", "\n<p><input type=\"checkbox\" name=\"a\" checked></p>\n"},
        {"unclosed options each get their end tag", "<form><select name=s><option>one<option>two</select></form>",
         "\n<form><select name=\"s\">\n<option>one</option>\n<option>two</option>\n</select></form>\n"},
        {"SELECTED is bare; option text keeps its references",
         "<form><select><option selected>a &amp; b</select></form>",
         "\n<form><select>\n<option selected>a &amp; b</option>\n</select></form>\n"},
        {"a TEXTAREA's text stays as read", "<form><textarea rows=2>a &lt; b</textarea></form>",
         "\n<form><textarea rows=\"2\">a &lt; b</textarea></form>\n"},
        {"ISINDEX with its PROMPT", "<isindex prompt=\"Find\">", "\n<isindex prompt=\"Find\">\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Read(c.body);
        std::string first = WritePagePlain(*doc);
        std::erase(first, '\r');
        EXPECT_EQ(c.expected, BodyText(first));
        // Laid out, and written a second time: the same.
        LayOut(640);
        std::string second = WritePagePlain(*doc);
        std::erase(second, '\r');
        EXPECT_EQ(first, second);
    }
}

TEST_F(FormWrite, AFormTheUserMakesIsSentByPostInTheBrowsersEncodingUnlessItMails)
{
    const struct {
        const char* action; // given before the first layout; null: none
        const char* tag;    // the FORM's start tag as written
    } rows[] = {
        // No address is made up for it: the login name never goes into a
        // page; a server reads the browsers' own encoding.
        {nullptr, "<form method=\"post\">"},
        {"\"send.php\"", "<form action=\"send.php\" method=\"post\">"},
        // A form that mails is written as plain text, a readable mail.
        {"\"mailto:me@example.org\"",
         "<form action=\"mailto:me@example.org\" method=\"post\" enctype=\"text/plain\">"},
        {"\" MAILTO:me@example.org\"", "enctype=\"text/plain\">"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.tag);
        Read("<p>x</p>");
        CTreeNode* body = Body();
        ASSERT_TRUE(body);
        CTreeNode* form = doc->AppendChild(body->GetElement(), CreateElementOfTag(doc.get(), TAG_FORM));
        ASSERT_TRUE(form);
        if (row.action)
            dynamic_cast<CFormElement*>(form->GetElement())->m_strAction = row.action;
        doc->AppendChild(form->GetElement(), CreateElementOfTag(doc.get(), TAG_INPUT));
        LayOut(640);
        const std::string written = WritePagePlain(*doc);
        EXPECT_NE(std::string::npos, written.find(row.tag)) << written;
        EXPECT_EQ(std::string::npos, written.find("????")) << written;
        if (!row.action) {
            EXPECT_EQ(std::string::npos, written.find("action")) << written;
            EXPECT_EQ(std::string::npos, written.find("enctype")) << written;
        }
    }
}

// Writing a selection: a run left out inside a TABLE, FORM, component or
// OPTION leaves the output's alignment as it is; elsewhere it takes the
// run's alignment.
TEST_F(FormWrite, LeftOutRunsKeepTheAlignmentInsideHoldingElements)
{
    struct Case {
        const char* why;
        const char* tree; // the left-out run "a", then the selected run "b"
        int expected;
    };
    const Case cases[] = {
        {"no holder: the run's alignment", "BODY\n  \"a\"\n  P\n    \"b\"\n", ALIGN_RIGHT},
        {"inside a FORM", "BODY\n  FORM\n    \"a\"\n  P\n    \"b\"\n", ALIGN_LEFT},
        {"inside a TABLE", "BODY\n  TABLE\n    TR\n      TD\n        \"a\"\n  P\n    \"b\"\n", ALIGN_LEFT},
        {"inside a component", "BODY\n  RAZADI\n    \"a\"\n  P\n    \"b\"\n", ALIGN_LEFT},
        {"after a FORM the hold is over", "BODY\n  FORM\n    \"x\"\n  \"a\"\n  P\n    \"b\"\n", ALIGN_RIGHT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Build(c.tree);
        for (CElement* e : Elements(doc->GetPageTree()->GetRoot())) {
            if (e->IsTextRun() && e->GetText() == "a")
                e->SetLayoutAlignment(ALIGN_RIGHT);
            if (e->IsTextRun() && e->GetText() == "b")
                e->SelectWhole(1);
        }
        doc->m_bWriteSelectionOnly = true;
        CSource out(doc.get(), nullptr);
        out.BeginOutput(true);
        int indent = -1;
        int newLine = 0;
        doc->GetPageTree()->WriteSubtreeHtml(nullptr, out, doc->GetPageTree()->GetRoot(), -1, &indent, &newLine);
        std::string text;
        ASSERT_TRUE(out.EndOutput(text));
        EXPECT_EQ(c.expected, out.m_nAlignment);
        EXPECT_FALSE(out.m_bAlignmentHold);
        EXPECT_FALSE(out.m_bFormOutput);
        doc->m_bWriteSelectionOnly = false;
    }
}

} // namespace
