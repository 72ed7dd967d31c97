// The Form Property dialog on a page: what it opens with, what OK writes
// (only what the user changed, in one undo step), the command that opens
// it from inside a form, and a FORM the editor put around a field.
#include <gtest/gtest.h>

#include <cctype>

#include "PropertyDialogFixture.h"
#include "commands/FormPropertyDlg.h"
#include "model/TagTable.h"
#include "util/CommandIds.h"

namespace {

class FormProperty : public PropertyDialogTest {
protected:
    const DialogControls& Shown() { return dialogs.ShownDialogs().back().initial; }
    // Runs command 30242 with the first INPUT current; false when greyed.
    bool RunCommand()
    {
        if (CElement* field = Find(TAG_INPUT))
            View().SetCurrentElement(field, true);
        const PageCommand* command = FindPageCommand(ID_FORM_PROPERTIES);
        EXPECT_NE(command, nullptr);
        return command && RunPageCommand(View().CommandTarget(), *command);
    }
    static bool Has(const std::string& page, const std::string& part)
    {
        return page.find(part) != std::string::npos;
    }
};

TEST_F(FormProperty, OpensWithTheFormsValuesAndAnUnchangedOkKeepsItsBytes)
{
    const struct {
        const char* form;   // the FORM's start tag
        const char* action; // then shown
        const char* method; // radio index: "0" Get, "1" Post
        const char* enctype;
    } rows[] = {
        // No ENCTYPE shows empty: browsers send their own encoding.
        {"<form method=\"get\" action='a.php'>", "a.php", "0", ""},
        {"<form method=GeT>", "", "0", ""}, // any case; no ACTION shows empty
        {"<form method=\"Post\" enctype=\"multipart/form-data\">", "", "1", "multipart/form-data"},
        {"<form>", "", "0", ""},                // no METHOD: browsers send by GET
        {"<form method=\"put\">", "", "0", ""}, // a word of its own reads as Get
        {"<form action=\"mail.cgi?a=1&amp;b=2\">", "mail.cgi?a=1&b=2", "0", ""},
        {"<form action=\"mailto:a@b.c\" enctype=text/plain>", "mailto:a@b.c", "0", "text/plain"},
    };
    for (const auto& row : rows) {
        Open(std::string(row.form) + "<p>café <input name=\"q\"> 日本</p></form>");
        const std::string before = s->Written();
        dialogs.Expect(CFormPropertyDlg::IDD, {{{}, IDOK}});
        EXPECT_TRUE(RunCommand()) << row.form;
        s->Settle();
        EXPECT_EQ(Shown().text.at(IDC_FP_ACTION), row.action) << row.form;
        EXPECT_EQ(Shown().text.at(IDC_FP_GET), row.method) << row.form;
        EXPECT_EQ(Shown().text.at(IDC_FP_ENCTYPE), row.enctype) << row.form;
        EXPECT_EQ(s->Written(), before) << row.form;
        EXPECT_EQ(UndoSteps(), 0u) << row.form;
        EXPECT_FALSE(s->doc->IsModified()) << row.form;
    }
}

TEST_F(FormProperty, OkWritesOnlyWhatChangedInOneUndoStep)
{
    // Keywords are written in lower case; the FORM's tag is compared so.
    const struct {
        std::map<int, std::string> set;
        std::vector<const char*> written; // found in the FORM after OK
        std::vector<const char*> absent;
    } rows[] = {
        {{{IDC_FP_ACTION, "send.php"}}, {"action=\"send.php\"", "method=\"get\""}, {"enctype", "post"}},
        {{{IDC_FP_GET, "1"}}, {"method=\"post\""}, {"action", "enctype"}},
        {{{IDC_FP_ENCTYPE, "multipart/form-data"}}, {"enctype=\"multipart/form-data\""}, {"action"}},
        // Quotes typed around the action are not doubled; markup is escaped.
        {{{IDC_FP_ACTION, "\"a b.php\""}}, {"action=\"a b.php\""}, {}},
        {{{IDC_FP_ACTION, "x.php?a=\"1\"&b"}}, {"action=\"x.php?a=&quot;1&quot;&amp;b\""}, {}},
    };
    for (const auto& row : rows) {
        Open("<form method=\"get\"><p>café <input name=\"q\"> 日本</p></form>");
        dialogs.Expect(CFormPropertyDlg::IDD, {{row.set, IDOK}});
        const std::string after = RunAndUndo([&] {
            EXPECT_TRUE(RunCommand());
            EXPECT_TRUE(s->doc->IsModified());
            return IDOK;
        });
        const size_t open = after.find("<form");
        ASSERT_NE(open, std::string::npos) << after;
        std::string form = after.substr(open, after.find('>', open) + 1 - open);
        for (char& c : form)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (const char* part : row.written)
            EXPECT_TRUE(Has(form, part)) << part << " in " << form;
        for (const char* part : row.absent)
            EXPECT_FALSE(Has(form, part)) << part << " in " << form;
    }
}

TEST_F(FormProperty, AFormTheEditorAddedIsWrittenOnceItHasAnAction)
{
    Open("<p>café <select name=\"q\"><option>a</select> 日本</p>");
    CElement* form = Find(TAG_FORM);
    ASSERT_NE(form, nullptr) << "the editor puts a FORM around the list";
    ASSERT_TRUE(form->IsImplied());
    EXPECT_FALSE(Has(s->Written(), "<form")) << "and does not write it";
    dialogs.Expect(CFormPropertyDlg::IDD, {{{{IDC_FP_ACTION, "send.php"}}, IDOK}});
    const std::string after = RunAndUndo([&] { return RunFormPropertyDlg(View(), Find(TAG_SELECT)); });
    EXPECT_TRUE(Has(after, "<form action=\"send.php\"><select name=\"q\">")) << after;
}

TEST_F(FormProperty, NothingRunsOutsideAForm)
{
    Open("<p>café‸ 日本</p>");
    EXPECT_FALSE(RunCommand()) << "greyed without a FORM";
    EXPECT_EQ(RunFormPropertyDlg(View(), Find(TAG_P)), IDCANCEL);
    EXPECT_EQ(RunFormPropertyDlg(View(), nullptr), IDCANCEL);
    EXPECT_TRUE(dialogs.ShownDialogs().empty());

    // Without a FORM the dialog shows empty controls and OK writes nothing.
    CFormPropertyDlg empty(nullptr, &View());
    dialogs.Expect(CFormPropertyDlg::IDD, {{{{IDC_FP_ACTION, "x"}}, IDOK}});
    EXPECT_EQ(empty.DoModal(), IDOK);
    EXPECT_EQ(Shown().text.at(IDC_FP_ACTION), "");
    EXPECT_FALSE(empty.m_bChanged);
}

TEST_F(FormProperty, CancelChangesNothing)
{
    Open("<form action=\"a.php\"><p><input name=\"q\"></p></form>");
    const std::string before = s->Written();
    dialogs.Expect(CFormPropertyDlg::IDD, {{{{IDC_FP_ACTION, "b.php"}, {IDC_FP_GET, "1"}}, IDCANCEL}});
    EXPECT_EQ(RunFormPropertyDlg(View(), Find(TAG_INPUT)), IDCANCEL);
    s->Settle();
    EXPECT_EQ(s->Written(), before);
    EXPECT_EQ(UndoSteps(), 0u);
}

} // namespace
