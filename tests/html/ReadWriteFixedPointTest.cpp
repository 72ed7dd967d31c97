// Whatever a save writes, reading it and saving again writes the same bytes:
// checked over a corpus of malformed pages made from fixed seeds
// (tests/tools/MalformedPages.h), and over the small pages that showed each
// way a second save used to differ.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "../tools/MalformedPages.h"
#include "../tools/PageRoundTrip.h"
#include "ReaderHoldings.h"
#include "view/InputView.h"

namespace {

// The page written after reading bytes; empty when the bytes are no page.
std::string Saved(const std::string& bytes)
{
    std::unique_ptr<CRazoruDoc> doc = MakeEmptyPage();
    if (!ReadPageBytes(*doc, bytes))
        return {};
    return WritePagePlain(*doc);
}

// Shows bytes with control characters and bytes above 127 escaped, so that
// a failing page can be copied into a case.
std::string Escaped(const std::string& bytes)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text;
    for (unsigned char c : bytes) {
        if (c == '\n') {
            text += "\\n";
        } else if (c == '\\' || c == '"') {
            text += '\\';
            text += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7F) {
            text += "\\x";
            text += kHex[c >> 4];
            text += kHex[c & 15];
        } else {
            text += static_cast<char>(c);
        }
    }
    return text;
}

class ReadWriteFixedPoint : public ::testing::Test {
protected:
    ReaderHoldings tables;
};

TEST_F(ReadWriteFixedPoint, SmallPagesThatChangedOnTheSecondSave)
{
    struct Case {
        const char* page;
        const char* why;
    };
    const Case cases[] = {
        {"<HEAD>a\n</>\n>", "blanks on both sides of markup that builds nothing are one blank"},
        {"<html><body><object>x<link id>\n<dir>y</dir></object></body></html>",
         "no line break is written inside an object, whose white space the reader keeps"},
        {"<html><body><applet><address>a<title>t</title></address></applet></body></html>",
         "none after a title in an applet either"},
        {"<html><body><select><dd><noframes></noframes></dd></select></body></html>",
         "none in what stands in a SELECT"},
        {"<html><body><xmp>a<b><link></b><blockquote>q</blockquote></xmp></body></html>",
         "none in an XMP, which keeps its white space as a PRE does"},
        {"<html><body><style name = '\"unclosed'\tbgcolor=\"center\"></style>"
         "<style name='java\nscript' x=1></style></body></html>",
         "a STYLE's NAME is written quoted, so that its quote and line break read back"},
        {"<font></P>", "the empty P of a lone </p> stands where a <p> would, after the FONT it ends"},
        {"<font color=red>a</P>b", "and the text after it keeps the FONT"},
    };
    for (const Case& c : cases) {
        const std::string first = Saved(c.page);
        EXPECT_EQ(first, Saved(first)) << c.why << "\npage: \"" << Escaped(c.page) << "\"";
    }
}

// The same, each page opened as the editor opens it: shown in a view, which
// tidies it (text outside any paragraph gets one, a P inside a P comes
// apart) before it is saved.
TEST_F(ReadWriteFixedPoint, SmallPagesOpenedInAViewSaveTheSameAgain)
{
    auto savedFromView = [](const std::string& bytes) {
        std::unique_ptr<CRazoruDoc> doc = MakeEmptyPage();
        if (!ReadPageBytes(*doc, bytes))
            return std::string();
        CInputView view;
        doc->AttachView(&view);
        view.SetDocument(doc.get());
        view.SetDisplayedRoot(doc->GetHtmlNode());
        view.RebuildNameLists(); // the page just read is tidied first
        std::string page = WritePagePlain(*doc);
        doc.reset(); // before the view it shows
        return page;
    };
    struct Case {
        const char* page;
        const char* why;
    };
    const Case cases[] = {
        {"<font></P>", "the empty P of a lone </p>"},
        {"<tbody><P><tbody><P>", "a row group ends a P, so it is not read into the P it would be saved in"},
        {"<tbody><P>a<tbody><P>b", "the same with text"},
        {"<table><tr><td><p>a<tbody><tr><td>b</table>", "a row group inside a cell's P"},
    };
    for (const Case& c : cases) {
        const std::string first = savedFromView(c.page);
        EXPECT_EQ(first, savedFromView(first)) << c.why << "\npage: \"" << Escaped(c.page) << "\"";
    }
}

// Control characters a page holds, as references or as bytes, are written
// so that the saved page opens again and reads back the same: as numeric
// references, the NUL that no saved page may hold as the replacement
// character browsers read in its place (in text, where browsers pass over
// it, it goes).
TEST_F(ReadWriteFixedPoint, ControlCharactersReadBackAsTheyWereRead)
{
    const std::string blanks(9000, ' '); // past the bytes the check for binary files looks at
    struct Case {
        std::string page;
        const char* written; // what the first save holds
        const char* why;
    };
    const Case cases[] = {
        {"<p>a&#26;b</p>", "<p>a&#26;b</p>", "the old end-of-file mark, which reading a raw one drops"},
        {"<p>c&#127;d</p>", "<p>c&#127;d</p>", "DEL"},
        {"<p>e&#11;f</p>", "<p>e&#11;f</p>", "the vertical tab"},
        {"<p>g&#1;h&#8;i</p>", "<p>g&#1;h&#8;i</p>", "the controls below the tab"},
        {"<p>j\x1Ak\x7Fl\x0Bm</p>", "<p>j&#26;k&#127;l&#11;m</p>", "raw bytes are written as references too"},
        {"<p>abcdefghijklmnopqr\x7Fstuvwxyz0123456789</p>", "<p>abcdefghijklmnopqr&#127;stuvwxyz0123456789</p>",
         "DEL in a long run of plain letters, which the writer looks at eight bytes at a time"},
        {"<p>start</p>" + blanks + "<p title=\"a" + std::string(1, '\0') + "b\">x</p>",
         "<p title=\"a\xEF\xBF\xBD" "b\">x</p>", "a NUL in an attribute"},
        {"<p>start</p>" + blanks + "<p>x" + std::string(1, '\0') + "y</p>", "<p>xy</p>",
         "a NUL in text is passed over"},
        {"<p>start</p>" + blanks + "<!-- c" + std::string(1, '\0') + "d -->", "<!-- c\xEF\xBF\xBD" "d -->",
         "a NUL in a comment"},
    };
    for (const Case& c : cases) {
        const std::string first = Saved(c.page);
        ASSERT_FALSE(first.empty()) << c.why;
        EXPECT_NE(first.find(c.written), std::string::npos) << c.why << "\nfirst: \"" << Escaped(first) << "\"";
        EXPECT_EQ(first.find('\0'), std::string::npos) << c.why;
        EXPECT_EQ(Saved(first), first) << c.why << ": the saved page opens again and saves the same";
    }
}

// The seeds whose pages still change on the second save, each for a fault
// not mended yet; a seed leaves the table once its page reads back as
// written. Any other page that changes fails the test.
const std::map<std::uint32_t, const char*> kOpenFaults = {
    {515, "a FONT whose COLOR holds \"<b>\" and the formats opened again around it"},
    {654, "a server script left open inside a FRAMESET in the BODY"},
    {954, "attributes of a heading inside an XMP come back in another order"},
    {1108, "formats opened again after a list ends an I"},
    {1136, "an unquoted value with blanks around its = inside a CITE"},
    {1229, "a server script left open inside a FRAMESET in the BODY"},
    {1436, "</br> after a LISTING inside a FRAMESET"},
    {1558, "a server script left open inside a FRAMESET in the BODY"},
    {1632, "a FONT's COLOR value with one quote"},
    {1775, "an empty HREF of a BASE in the BODY is dropped on the second read"},
    {1793, "a character reference in a page whose encoding the first save changes"},
    {1828, "a MARQUEE inside a FRAMESET in the BODY"},
    {2189, "OPTION elements in a TABLE in a SELECT"},
    {2275, "a TITLE in a BLOCKQUOTE whose text starts with a blank"},
    {2277, "attributes of a second HEAD tag"},
    {2379, "an empty HREF of a BASE in the BODY is dropped on the second read"},
    {2507, "</br> inside a FRAMESET"},
    {2636, "a FONT opened again around a P"},
    {2655, "a FRAMESET inside an OPTION"},
    {2994, "a TABLE inside a FRAMESET in the BODY"},
};

TEST_F(ReadWriteFixedPoint, GeneratedMalformedPages)
{
    constexpr std::uint32_t kPages = 3000;
    int failures = 0;
    for (std::uint32_t seed = 1; seed <= kPages; ++seed) {
        if (kOpenFaults.count(seed))
            continue;
        CMalformedPageMaker maker(seed);
        const std::string page = maker.Make(5 + static_cast<int>(seed % 40));
        const std::string first = Saved(page);
        const std::string second = Saved(first);
        if (first == second)
            continue;
        // The first few are shown whole; the count tells how many failed.
        if (++failures <= 5)
            ADD_FAILURE() << "seed " << seed << "\npage:   \"" << Escaped(page) << "\"\nfirst:  \""
                          << Escaped(first) << "\"\nsecond: \"" << Escaped(second) << "\"";
    }
    EXPECT_EQ(failures, 0) << "pages of " << kPages << " whose second save differs from the first";
}

} // namespace
