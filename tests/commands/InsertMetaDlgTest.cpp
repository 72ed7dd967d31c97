// Insert > Meta: the META the dialog adds to the HEAD, its CONTENT quoting,
// a bare page getting its skeleton, and the one undo step.
#include <gtest/gtest.h>

#include "PropertyDialogFixture.h"
#include "commands/InsertMetaDlg.h"
#include "commands/PagePropertiesCommands.h"
#include "util/Utf8.h"

namespace {

// Both sides are lower-cased, so a match does not depend on how the writer spells tags and
// attribute names. Attribute values are compared without case as well.
bool Has(const std::string& page, const std::string& text)
{
    return AsciiLower(page).find(AsciiLower(text)) != std::string::npos;
}

class InsertMetaTest : public PropertyDialogTest {
protected:
    // Scripts one OK answer with `values` typed in, then runs the command under RunAndUndo and
    // hands back its text. The answer is queued first because the command opens the dialog. The
    // lambda reports IDOK itself, as the command's own result is not used here.
    std::string RunOk(std::map<int, std::string> values)
    {
        dialogs.Expect(CInsertMetaDlg::IDD, {{std::move(values), IDOK}});
        return RunAndUndo([&] {
            OnInsertMeta(View().CommandTarget());
            EXPECT_TRUE(s->doc->IsModified()) << "the new META is not lost on close";
            return IDOK;
        });
    }
};

TEST_F(InsertMetaTest, WritesTheTypedFieldsAsTheHeadsLastChild)
{
    struct Case {
        std::string contents;
        std::string written; // "" : no CONTENT
    };
    // Quotes around the whole text are dropped, while a quote inside it becomes an entity: a"b<c
    // is written as a&quot;b&lt;c.
    const Case cases[] = {
        {"abc", "CONTENT=\"abc\""},
        {"\"abc\"", "CONTENT=\"abc\""},
        {"", ""},
        {"a\"b<c", "CONTENT=\"a&quot;b&lt;c\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contents);
        // The old session is destroyed before the next is built; assignment alone would construct
        // the new one while the old still lived.
        s.reset();
        s = std::make_unique<editing::EditingSession>();
        ASSERT_TRUE(s->Open("<html><head><title>t</title><meta name=\"first\" content=\"1\"></head>"
                            "<body><p>x‸</p></body></html>",
                            800));
        const std::string after =
            RunOk({{IDC_IM_NAME, "keywords"}, {IDC_IM_CONTENTS, c.contents}, {IDC_IM_HTTP_EQUIV, "x-a"}});
        const size_t first = after.find("first");
        const size_t added = after.find("keywords");
        const size_t headEnd = AsciiLower(after).find("</head>");
        ASSERT_NE(added, std::string::npos) << after;
        EXPECT_LT(first, added) << "the new META comes last\n" << after;
        EXPECT_LT(added, headEnd) << after;
        EXPECT_TRUE(Has(after, "HTTP-EQUIV=\"x-a\" NAME=\"keywords\"")) << after;
        // The page's first META has a CONTENT of its own, so the search is tied to the new NAME.
        if (c.written.empty())
            EXPECT_FALSE(Has(after, "NAME=\"keywords\" CONTENT")) << after;
        else
            EXPECT_TRUE(Has(after, c.written)) << after;
    }
}

TEST_F(InsertMetaTest, BareDocumentGetsItsSkeletonFirst)
{
    s = std::make_unique<editing::EditingSession>();
    ASSERT_TRUE(s->Open("", 800)) << s->error;
    const std::string after = RunOk({{IDC_IM_NAME, "author"}, {IDC_IM_CONTENTS, "abc"}});
    const std::string lower = AsciiLower(after);
    const size_t head = lower.find("<head>");
    const size_t meta = lower.find("<meta name=\"author\" content=\"abc\">");
    const size_t body = lower.find("<body");
    ASSERT_NE(head, std::string::npos) << after;
    ASSERT_NE(meta, std::string::npos) << after;
    // npos is the largest size_t, so without this check a missing body would still satisfy meta <
    // body.
    ASSERT_NE(body, std::string::npos) << after;
    EXPECT_TRUE(head < meta && meta < body) << after;
}

TEST_F(InsertMetaTest, CancelAddsNothing)
{
    Open("<p>x‸</p>");
    const std::string before = s->Written();
    const size_t steps = UndoSteps();
    // A name is typed before Cancel, so the comparison shows that typed values are dropped too.
    dialogs.Expect(CInsertMetaDlg::IDD, {{{{IDC_IM_NAME, "n"}}, IDCANCEL}});
    OnInsertMeta(View().CommandTarget());
    EXPECT_EQ(s->Written(), before);
    EXPECT_EQ(UndoSteps(), steps);
}

} // namespace
