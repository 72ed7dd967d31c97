// LINK and BASE in the page's head: which style sheets a LINK reads, how
// it is written (the sheet itself in the editor's copies), and BASE's
// written form.
#include <gtest/gtest.h>

#include <filesystem>

#include "../platform/TestFolder.h"
#include "../model/ModelFixture.h"
#include "elements/LinkElements.h"
#include "elements/ScriptElements.h"
#include "elements/StyleSheetFiles.h"
#include "platform/ScriptedPrompts.h"
#include "platform/StatusNotice.h"
#include "html/SaveDoc.h"
#include "model/TreeNode.h"
#include "util/LinkRules.h"

namespace {

// Each test writes its sheets into a temporary folder, opens a page linking to them with Open,
// looks at the element that First finds in the page tree, and reads back what SaveTo wrote. The
// sheets have to be on disk before Open, because the held text and rules are checked right after
// it.
class HeadLinkTest : public ModelTest {
protected:
    // The head text goes into the page unescaped, so a test controls the tag down to its quotes
    // and backslashes. Each call overwrites the same page.htm and leaves its name in path for a
    // later save. A failed assertion here ends only this helper, not the calling test.
    void Open(const std::string& head)
    {
        path = site / "page.htm";
        WriteTestFile(path, "<html><head>" + head + "</head><body><p>x</p></body></html>");
        ASSERT_TRUE(doc->OnOpenDocument(path));
    }
    // Walks the tree in document order from the root and returns the first element that casts to
    // T, or null when there is none. With two LINKs in the head only the first can be reached this
    // way.
    template <typename T> T* First() const
    {
        CTreeNode* root = doc->GetPageTree()->GetRoot();
        for (CTreeNode* n = root; n; n = CPageTree::NextInOrder(n, root))
            if (auto* e = dynamic_cast<T*>(n->GetElement()))
                return e;
        return nullptr;
    }
    // With copy false the page is written as the user's own file, with copy true as a temporary
    // copy, and the two forms differ for sheets and addresses. Passing path as target overwrites
    // the page that was opened.
    std::string SaveTo(const std::string& target, bool copy)
    {
        CSaveDoc saver(doc.get());
        EXPECT_EQ(saver.Save(nullptr, target, copy), 1);
        return ReadTestFile(target);
    }
    // A sheet of exactly size bytes.
    static std::string Sheet(size_t size)
    {
        // The rule is 6 characters and resize pads it with spaces, so Sheet(9) is the rule and
        // three blanks. Only the length varies between rows; a size under 6 would cut the rule
        // itself.
        std::string text = "p{x:y}";
        text.resize(size, ' ');
        return text;
    }

    CTestFolder site;
    std::string path;
};

TEST_F(HeadLinkTest, WhichSheetsAreRead)
{
    // A sheet counts as read only if the element has both text and parsed rules, and each row
    // checks the two separately.
    struct Case {
        std::string file;     // written in the page's folder
        std::string contents; // of the file
        std::string link;     // the LINK tag
        bool read;
        const char* why;
    } cases[] = {
        {"a.css", Sheet(9), "<link rel=stylesheet href=a.css>", false, "9 bytes: too short"},
        {"a.css", Sheet(10), "<link rel=stylesheet href=a.css>", true, "10 bytes"},
        {"a.css", Sheet(10000), "<link rel=stylesheet href=a.css>", true, "10000 bytes"},
        {"a.css", Sheet(10001), "<link rel=stylesheet href=a.css>", true, "10001 bytes: a real sheet is longer"},
        {"a.css", Sheet(20), "<link rel=\"StyleSheet\" href=\"a.css\">", true, "REL quoted, any case"},
        {"a.css", Sheet(20), "<LINK REL=STYLESHEET HREF=a.css>", true, "upper case"},
        {"a.css", Sheet(20), "<link rel=\"alternate stylesheet\" href=a.css>", false, "more words than stylesheet"},
        {"a.css", Sheet(20), "<link rel=icon href=a.css>", false, "no sheet"},
        {"A.CSS", Sheet(20), "<link rel=stylesheet href=A.CSS>", true, "the .css ending in any case"},
        {"notes.txt", Sheet(20), "<link rel=stylesheet href=notes.txt>", false,
         "only a file named .css is read into the page"},
        {"sub/b.css", Sheet(20), "<link rel=stylesheet href=\"sub\\b.css\">", true, "backslashes"},
        {"c.css", Sheet(20), "<link rel=stylesheet href=\"file:\\\\" + site / "c.css\">", true,
         "a file: address names the path after it"},
        {"d.css", Sheet(20), "<link rel=stylesheet href=missing.css>", false, "no such file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Needed for the sub/b.css row, whose folder does not exist yet; for the other rows the
        // folder is already there and the call changes nothing.
        std::filesystem::create_directories(std::filesystem::path(site / c.file).parent_path());
        WriteTestFile(site / c.file, c.contents);
        Open(c.link);
        const CLinkElement* link = First<CLinkElement>();
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(!link->GetText().empty(), c.read) << link->GetText();
        EXPECT_EQ(!link->m_styleRules.empty(), c.read);
        // Removed so that a later row cannot pass or fail because of a sheet left behind by an
        // earlier one.
        std::filesystem::remove(site / c.file);
    }
}

TEST_F(HeadLinkTest, LongSheetsAreCutAtOneMegabyteWithANotice)
{
    CMemoryStatusNotice notices;
    // Collects status notices in the object above while the test runs. It is declared after that
    // object, so it is destroyed first and never outlives what it refers to.
    CStatusNoticeScope scope(notices);
    struct Case {
        size_t size;
        size_t kept;
        // A running total, since both rows share one notice list: still 0 after the sheet of
        // exactly the limit, 1 after the longer one.
        size_t noticesAfter;
        const char* why;
    } cases[] = {
        {kLargestSheetBytes, kLargestSheetBytes, 0, "1 MB: whole, no notice"},
        {kLargestSheetBytes + 1, kLargestSheetBytes, 1, "longer: cut at 1 MB, and the status says so"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Rules all through, as a real sheet has them.
        std::string sheet;
        // The current length numbers each class, which keeps the selectors distinct: p.c0 takes 20
        // characters, so the next rule is p.c20 and the one after it p.c41.
        while (sheet.size() < c.size)
            sheet += "p.c" + std::to_string(sheet.size()) + " { color: red }\n";
        // The loop stops up to one rule past the wanted size. Trimming makes the length exact,
        // which the limit and limit + 1 rows depend on, though the last rule may end in the
        // middle.
        sheet.resize(c.size);
        WriteTestFile(site / "big.css", sheet);
        Open("<link rel=stylesheet href=big.css>");
        const CLinkElement* link = First<CLinkElement>();
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(link->GetText().size(), c.kept);
        ASSERT_EQ(notices.m_notices.size(), c.noticesAfter);
    }
    // The count assertion in the last row guarantees a notice here, so back() is not called on an
    // empty list.
    EXPECT_NE(notices.m_notices.back().find("big.css"), std::string::npos) << notices.m_notices.back();
}

TEST_F(HeadLinkTest, ImportedLocalSheetsAreReadOnceBeforeTheSheetsOwnRules)
{
    std::filesystem::create_directories(std::filesystem::path(site / "css"));
    WriteTestFile(site / "main.css", "@import url(\"css/base.css\");\nh1 { color: red }");
    // base.css imports main.css back and itself: each file is read once.
    WriteTestFile(site / "css/base.css", "@import '../main.css'; @import url(base.css);\n"
                                         "p { color: blue; background-image: url(back.gif) }");
    Open("<link rel=stylesheet href=main.css>");
    const CLinkElement* link = First<CLinkElement>();
    ASSERT_NE(link, nullptr);
    // One rule means the circle was broken: reading main.css again through base.css would have
    // added its h1 rule beside base.css's p.
    ASSERT_EQ(link->m_importedRules.size(), 1u);
    // Compares only the selector's last character, so text held in front of the p does not matter.
    EXPECT_EQ(link->m_importedRules[0].selector.substr(link->m_importedRules[0].selector.size() - 1), "p");
    std::string declarations;
    for (const StyleDeclaration& d : link->m_importedRules[0].declarations)
        declarations += d.property + "=" + d.value + ";";
    // base.css names back.gif without a folder, so the address must resolve against css/, where
    // base.css lies, and not against the page's folder.
    EXPECT_NE(declarations.find("file://" + site / "css/back.gif"), std::string::npos)
        << "its pictures are found beside it: " << declarations;
    EXPECT_EQ(link->GetText().find("color: blue"), std::string::npos) << "the sheet's own text is kept as read";
    const std::string saved = SaveTo(path, false);
    EXPECT_EQ(saved.find("color: blue"), std::string::npos) << "the page is saved as it was";
}

TEST_F(HeadLinkTest, AStyleElementReadsTheLocalSheetsItImportsOnce)
{
    std::filesystem::create_directories(std::filesystem::path(site / "css"));
    // base.css imports more.css, which imports base.css back.
    WriteTestFile(site / "css/base.css", "@import url(more.css);\np { color: blue }");
    WriteTestFile(site / "css/more.css", "@import \"base.css\";\nem { color: green }");
    Open("<style>@import url(\"css/base.css\");\nh1 { color: red }</style>");
    const CStyleElement* style = First<CStyleElement>();
    ASSERT_NE(style, nullptr);
    std::string selectors;
    // Keeps only the last word of each selector, dropping text such as an @import line before it.
    // Without a separator find_last_of gives npos, and adding 1 wraps to 0, which takes the whole
    // selector.
    for (const StyleRule& rule : style->m_importedRules)
        selectors += rule.selector.substr(rule.selector.find_last_of(" ;\n") + 1) + " ";
    // base.css imports more.css, so em comes before p, and the import back to base.css adds
    // nothing. The element's own h1 is not among the imported rules.
    EXPECT_EQ(selectors, "em p ") << "each sheet after the sheets it imports, each once";
    const std::string saved = SaveTo(path, false);
    EXPECT_EQ(saved.find("color: blue"), std::string::npos) << "imported rules are not written";
    EXPECT_NE(saved.find("@import url(\"css/base.css\");"), std::string::npos);
}

TEST_F(HeadLinkTest, TheEditorsCopiesCarryTheSheetItself)
{
    WriteTestFile(site / "s.css", "body { color: red }");
    Open("<link rel=stylesheet href=\"s.css\" title=main>");
    // The page saved as the user's file keeps its LINK.
    const std::string saved = SaveTo(path, false);
    // The tag was read with bare rel and title values; it is written with all values quoted and a
    // CR LF after it.
    EXPECT_NE(saved.find("<link rel=\"stylesheet\" href=\"s.css\" title=\"main\">\r\n"), std::string::npos) << saved;
    // A temporary copy holds the sheet: lower-case tags, no line ends.
    const std::string copy = SaveTo(site / "copy.htm", true);
    EXPECT_NE(copy.find("<style>body { color: red }</style>"), std::string::npos) << copy;
    EXPECT_EQ(copy.find("<link"), std::string::npos) << copy;
}

// A copy in another folder (autosave, preview) finds a STYLE's pictures
// from there; the page itself keeps the sheet's text as it had it.
TEST_F(HeadLinkTest, ACopyElsewhereFindsTheStylesPictures)
{
    const std::string sheet = "<!--\nbody { background-image: url(img/bg.gif) }\n-->";
    Open("<style>" + sheet + "</style>");
    CTestFolder run;
    const std::string copy = SaveTo(run / "autosave.htm", true);
    // The expected address is computed, because the names of the two test folders are not fixed in
    // the test.
    const std::string fromRun = MakeRelativeLink(run.Path() + "/", site / "img/bg.gif");
    EXPECT_NE(copy.find("url(" + fromRun + ")"), std::string::npos) << fromRun << "\n" << copy;
    // Writing the copy must rewrite addresses only in its output. If it changed the element, the
    // save below would put the copy's addresses into the user's page.
    EXPECT_EQ(First<CStyleElement>()->GetText(), sheet);
    const std::string saved = SaveTo(path, false);
    EXPECT_NE(saved.find("<style>" + sheet + "</style>"), std::string::npos) << saved;
}

// An edited sheet goes back to its file when the page is saved, and the
// page keeps its LINK. A sheet that cannot go back (its file changed
// since it was read, or it was cut on reading) is kept in the page as a
// STYLE, with a message: neither edit is lost.
TEST_F(HeadLinkTest, AnEditedSheetIsWrittenToItsFileOrKeptInThePage)
{
    CScriptedPrompts prompts;
    CPromptServiceScope scope(prompts);
    WriteTestFile(site / "s.css", "/* mine */ body { color: red }");
    Open("<link rel=stylesheet href=\"s.css\">");
    CLinkElement* link = First<CLinkElement>();
    ASSERT_NE(link, nullptr);
    link->SetSheetText("/* mine */ body { color: green }");
    // The test sets the mark itself after changing the text. The save clears it once the sheet is
    // back in its file, which is why the second edit below has to set it again.
    link->m_nSheetEdited = 1;
    const std::string saved = SaveTo(path, false);
    EXPECT_EQ(ReadTestFile(site / "s.css"), "/* mine */ body { color: green }");
    EXPECT_NE(saved.find("<link rel=\"stylesheet\" href=\"s.css\">"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("<style"), std::string::npos) << saved;
    EXPECT_EQ(link->m_nSheetEdited, 0);

    // Someone else wrote the file meanwhile: it stays theirs.
    link->SetSheetText("body { color: blue }");
    link->m_nSheetEdited = 1;
    // The file now differs from what the first save put there, while the page holds a third text,
    // blue. The save must overwrite neither.
    WriteTestFile(site / "s.css", "body { color: orange; margin: 0 }");
    // Has to be scripted before the save that raises it, and the text includes the sheet's full
    // path and the reason.
    prompts.Expect("These style sheets could not be written back to their files, so the page holds its "
                   "edited sheets itself:\n" + site / "s.css: the file was changed or removed since the page was opened",
                   IDOK);
    const std::string kept = SaveTo(path, false);
    EXPECT_EQ(ReadTestFile(site / "s.css"), "body { color: orange; margin: 0 }");
    EXPECT_NE(kept.find("<style>body { color: blue }</style>"), std::string::npos) << kept;
    EXPECT_EQ(prompts.Check(), "");
}

// Layout finds a sheet's pictures beside the sheet; a copy of the page
// names them absolute, and the sheet's file keeps its own addresses.
TEST_F(HeadLinkTest, TheSheetsPicturesFollowWhereItIsWritten)
{
    const std::string text = "body { background-image: url(../img/back.gif) }";
    std::filesystem::create_directories(std::filesystem::path(site / "css"));
    WriteTestFile(site / "css/s.css", text);
    Open("<link rel=stylesheet href=css/s.css>");
    CLinkElement* link = First<CLinkElement>();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->GetText(), text) << "held as the file has it";
    ASSERT_EQ(link->m_styleRules.size(), 1u);
    ASSERT_EQ(link->m_styleRules[0].declarations.size(), 1u);
    // The address is taken from the sheet's folder: css/ with ../img/back.gif gives img/back.gif
    // under the site. Only the parsed rule holds this absolute form; the text keeps the relative
    // one.
    EXPECT_NE(link->m_styleRules[0].declarations[0].value.find("file://" + site / "img/back.gif"),
              std::string::npos)
        << link->m_styleRules[0].declarations[0].value;
    const std::string copy = SaveTo(site / "copy.htm", true);
    EXPECT_NE(copy.find("url(file://" + site / "img/back.gif)"), std::string::npos) << copy;
    // Saved after the copy on purpose: the absolute addresses written there must not reach the
    // LINK or the sheet's file.
    const std::string saved = SaveTo(path, false);
    EXPECT_NE(saved.find("href=\"css/s.css\""), std::string::npos) << saved;
    EXPECT_EQ(ReadTestFile(site / "css/s.css"), text);
}

TEST_F(HeadLinkTest, ALinkWithoutASheetStaysALinkInACopy)
{
    // Neither LINK has sheet text to put in its place: one is an icon, the other names a file that
    // does not exist.
    Open("<link rel=icon href=\"/favicon.ico\"><link rel=stylesheet href=\"gone.css\">");
    const std::string copy = SaveTo(site / "copy.htm", true);
    EXPECT_NE(copy.find("<link rel=\"icon\" href="), std::string::npos) << copy;
    EXPECT_NE(copy.find("<link rel=\"stylesheet\" href=\"file://" + site / "gone.css\">"), std::string::npos)
        << "the copy names the sheet where it is: " << copy;
}

TEST_F(HeadLinkTest, BaseIsWrittenAsHeldWithItsValuesQuoted)
{
    struct Case {
        std::string base;
        std::string written;
        const char* why;
    } cases[] = {
        {"<base target=_top>", "<base target=\"_top\">", "TARGET read bare is quoted"},
        {"<base href=\"http:\\\\example.org\\docs\\\">", "<base href=\"http://example.org/docs/\">",
         "backslashes become slashes"},
        {"<base href=\"www.example.org/\">", "<base href=\"www.example.org/\">", "no scheme is added"},
        {"<base href=\"/docs/\">", "<base href=\"/docs/\">", "a root-relative address stays"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Open(c.base);
        const std::string saved = SaveTo(path, false);
        EXPECT_NE(saved.find(c.written), std::string::npos) << saved;
    }
}

TEST_F(HeadLinkTest, CopiesKeepTheSheetAndTheBase)
{
    WriteTestFile(site / "s.css", "body { color: red }");
    Open("<link rel=stylesheet href=s.css><base href=\"http://example.org/\" target=main>");
    auto* link = First<CLinkElement>();
    auto* base = First<CBaseHrefElement>();
    // Both pointers are used without further checks below, so the test stops here if either
    // element was not found.
    ASSERT_TRUE(link && base);
    const auto linkCopy = link->Clone(90);
    const auto baseCopy = base->Clone(91);
    EXPECT_EQ(linkCopy->GetText(), "body { color: red }");
    // The parsed rules must come along with the text. The reference cast throws if Clone returns
    // another type, which also fails the test.
    EXPECT_EQ(dynamic_cast<CLinkElement&>(*linkCopy).m_styleRules.size(), 1u);
    // The address is held with its quotes, so they are part of the expected value.
    EXPECT_EQ(dynamic_cast<CBaseHrefElement&>(*baseCopy).m_strHref.str(), "\"http://example.org/\"");
    EXPECT_EQ(dynamic_cast<CBaseHrefElement&>(*baseCopy).m_strTarget.str(), base->m_strTarget.str());
    // Keeps the comparison above from passing merely because both targets are empty.
    EXPECT_FALSE(base->m_strTarget.empty());
}

} // namespace
