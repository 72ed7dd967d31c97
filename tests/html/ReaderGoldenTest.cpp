// The HTML reader against golden tree dumps (tests/fixtures/reader/<case>.html
// read, dumped, compared with <case>.tree), and its whole-page behaviour:
// binary refusal, plain text, deep nesting, write-back of what it read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../tools/PageRoundTrip.h"
#include "ReaderHoldings.h"
#include "model/TreeDump.h"
#include "model/TreeNode.h"

namespace {

// Returns the file's bytes unchanged; binary mode keeps line ends as stored. A file that cannot be
// opened gives an empty string and no error, so callers have to check for that themselves.
std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// Holds what one read leaves behind, so that a test can look at the page after the reader has
// gone. Members are destroyed in reverse order: doc goes first, while the tables set up before it
// are still there. Keep tables declared ahead of doc.
class ReaderTest : public ::testing::Test {
protected:
    // Reads bytes into a new page and returns the tree dump from the root's first child down. The
    // page stays in doc and the number of elements still open in openAfterRead. Pass ok to learn
    // whether the read succeeded; without it a failed read shows only in the dump.
    std::string Dump(const std::string& bytes, bool* ok = nullptr)
    {
        // A new page for each call, so that nothing from the case before can show up in this dump.
        doc = MakeEmptyPage();
        CRetrieveDoc reader(doc.get());
        // Only a result of 1 counts as a successful read.
        const bool read = reader.ReadArchive(nullptr, bytes) == 1;
        if (ok)
            *ok = read;
        // Copied now because the reader, whose list this is, ends with this function.
        openAfterRead = reader.GetOpenElements().Elements().size();
        return DumpElementTree(doc->GetPageTree()->GetRoot()->GetFirstChild());
    }
    ReaderHoldings tables;
    size_t openAfterRead = 0;
    std::unique_ptr<CRazoruDoc> doc;
};

// The name is the file name without its extension, shared by the page and its expected dump; why
// is shown when the case fails.
struct GoldenCase {
    const char* name;
    const char* why;
};

// A new case needs an entry here and two files, <name>.html and <name>.tree. Without the page the
// test stops at its assertion; without the dump the tree is compared with an empty string.
const GoldenCase kCases[] = {
    {"stray-end-tags", "</I> and </X> close nothing and are ignored; </B> closes the B"},
    {"cell-closed-by-td-end", "</TD> inside FONT and B closes the cell and the formats opened in it"},
    {"cells-without-end-tags", "a TD start tag ends the cell before it, also from inside a FONT; </TABLE> ends "
                               "the open cells"},
    {"tables-and-phrases-as-browsers", "a TABLE ends the paragraph outside quirks mode; row groups end cells; "
                                       "TT in TT, SUP in SUP and B in B nest"},
    {"formats-reopened-as-browsers", "formats a block ended are opened again before white space, text and "
                                     "inline elements and hold what follows; a block leaves a format whose end "
                                     "tag it outlives; a list item inside a link stays in it; three alike at most"},
    {"pre-line-end-before-formats", "the line end right after <pre> stays first in the PRE, before the formats "
                                    "opened again there"},
    {"end-tags-as-browsers", "</br> is a line break; a new link ends the link still open, whose open formats "
                             "are opened again around the new one; </i> no longer read into only leaves the list; </span> "
                             "does not reach past a paragraph"},
    {"comments-before-body", "comments before the body's content stay in the HEAD, in order"},
    {"stray-paragraph-end", "a </P> with no paragraph open makes an empty one, as in browsers"},
    {"table-in-paragraph-quirks", "without a document-type line a TABLE stays in the paragraph"},
    {"format-carried-across-blocks", "an unclosed B is carried into the next paragraph's text"},
    {"tr-in-body", "TR and TD outside a table build nothing; their text stays"},
    {"li-without-list", "list items outside a list stay where they stand (no OL is supplied)"},
    {"input-without-form", "fields outside a form stay where they stand (no FORM is supplied)"},
    {"raw-content", "TITLE, STYLE, SCRIPT and TEXTAREA keep their content; end tags in any case"},
    {"server-script", "<% ... %> blocks keep their text"},
    {"doctype", "the document-type line builds no element"},
    {"stray-less-than", "a < that starts no tag (a blank, = or a digit after it) is text"},
    {"empty-comment", "an empty comment ends at its own -->; comment text as written"},
    {"attributes-kept", "DT, DD, BLOCKQUOTE, CENTER, EM and HTML keep their attributes"},
    {"self-closing", "<br/> and <hr/> read as BR and HR"},
    {"form-paragraph", "a FORM whose content holds P elements is left as it is (no P around them)"},
    {"form-inline-paragraph", "a FORM's inline content stays as read (no P around it)"},
    {"frames-in-a-row", "a FRAME start tag ends the FRAME before it: frames are siblings, never nested"},
    {"unknown-tags", "COL, NEXTID and unknown names become unknown elements; with an end tag they hold content"},
    {"end-tag-names", "an end tag's name runs to a blank or >; </ and a blank, and </>, are markup that shows nothing"},
    {"end-tag-unfinished", "an end tag the text ends in is dropped (as a final </html with no >)"},
    {"white-space-between-inline", "one blank wherever white space stood between inline content; none at "
                                   "block edges, after a line break or a blank; PRE as written"},
    {"markup-in-any-case", "<Html><Body> is a page, not plain text"},
    {"fragment-starting-with-title", "a fragment that starts with a TITLE is a page"},
    {"malformed-start-tags", "attribute names and values as browsers read them: quotes and < inside "
                             "names, attributes with no blank between them"},
    {"named-references", "every named reference browsers know, with and without ';' as they take it"},
    {"fields-and-forms", "fields outside a form stay where they stand; a FORM's content as read"},
    {"nesting-as-browsers", "markup in an OPTION keeps the SELECT; SPAN, ABBR and DIV inside CODE, KBD "
                            "and SAMP; TEXTAREA, DATALIST options, TEMPLATE rows, LI, DT and DD kept"},
    {"duplicate-attributes", "a name written again keeps its first value"},
    {"title-and-stray-tags", "a TITLE's line break is a blank; a dropped stray tag leaves the text around "
                             "it; a final </html with no > is dropped"},
    {"processing-instruction", "<?php ... ?> stays a piece of markup where it stood"},
};

TEST_F(ReaderTest, GoldenTrees)
{
    const std::filesystem::path dir = std::filesystem::path(VIVADOV_FIXTURES) / "reader";
    for (const GoldenCase& c : kCases) {
        SCOPED_TRACE(std::string(c.name) + ": " + c.why);
        const std::string html = ReadAll(dir / (std::string(c.name) + ".html"));
        // Catches a missing page file, which ReadAll returns as empty. The assertion leaves the
        // whole test, so the cases after this one are not run.
        ASSERT_FALSE(html.empty());
        bool ok = false;
        const std::string tree = Dump(html, &ok);
        EXPECT_TRUE(ok);
        // The dumps are compared byte for byte, so a changed line end or a missing last line break
        // in the .tree file fails the case too.
        EXPECT_EQ(ReadAll(dir / (std::string(c.name) + ".tree")), tree);
        EXPECT_EQ(openAfterRead, 0u) << "the open-element list must not outlive a read";
    }
}

TEST_F(ReaderTest, BinaryDataIsRefusedAndNothingIsLoaded)
{
    // Starts as true, so that the false expected below can only come from Dump.
    bool ok = true;
    // The length is given because the data holds NUL bytes: built from the pointer alone, the
    // string would end after the first 8 of its 16 bytes.
    const std::string tree = Dump(std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ("", tree);
}

TEST_F(ReaderTest, PlainTextIsWrappedAsPreformattedText)
{
    // "< " and "<3" start no tag: the text holds none and stays text.
    const std::string tree = Dump("first line\n  x < y && z <3\n");
    // Looks for the PRE with its text as one piece of the dump, so the nodes around it are not
    // checked. The dump spells a line break as a backslash and an n, hence the doubled backslashes
    // inside the text.
    EXPECT_NE(tree.find("    PRE 5070\n      #text 5110 \"first line\\n  x < y && z <3\\n\"\n"), std::string::npos)
        << tree;
}

TEST_F(ReaderTest, ThousandsOfUnclosedFormatTagsReadWithoutDeepRecursion)
{
    // Builds 6000 start tags with no end tag for any of them: a B for even i and a FONT for odd i,
    // 3000 of each, with one letter after each tag.
    std::string html = "<html><body>";
    for (int i = 0; i < 6000; ++i)
        html += i % 2 ? "<font size=2>x" : "<b>y";
    html += "</body></html>";
    doc = MakeEmptyPage();
    ASSERT_TRUE(ReadPageBytes(*doc, html));
    int depth = 0;
    // An unclosed element holds what follows it, so the chain of last children from the BODY leads
    // down the nesting. It is walked in a loop, as a recursive walk would itself use stack for
    // each level.
    for (CTreeNode* n = doc->GetBodyElement()->GetTreeNode(); n; n = n->GetLastChild())
        ++depth;
    // A lower bound only: it shows that the tree really is deep, without fixing how many levels
    // the reader builds for 6000 tags.
    EXPECT_GT(depth, 1000);
}

TEST_F(ReaderTest, EncodingIsKeptForTheSave)
{
    doc = MakeEmptyPage();
    // The byte E9 followed by < is not valid UTF-8, and the page names no encoding, so the reader
    // has to settle on Windows-1252 from the bytes, where E9 is é.
    ASSERT_TRUE(ReadPageBytes(*doc, "<html><body>caf\xE9</body></html>"));
    // The page keeps the encoding in two fields of different types, and both have to agree after
    // the read.
    EXPECT_EQ(PageEncoding::Windows1252, doc->m_readEncoding);
    EXPECT_EQ(TextEncoding::Windows1252, doc->m_pageEncoding);
    const std::string out = WritePagePlain(*doc);
    // The é has to come out as the single byte it was read from, not as two UTF-8 bytes or a
    // reference.
    EXPECT_NE(out.find("caf\xE9"), std::string::npos) << out;
}

// Pages in the forms that made a second round trip differ from the first
// (found by the corpus check): each is read and written twice, and the two
// writes must be the same bytes and still hold the markers.
TEST_F(ReaderTest, SecondRoundTripWritesTheSameBytes)
{
    struct Case {
        const char* page;
        // Each text must stand in the first write exactly once, spelled as the writer spells it:
        // name=t in the page becomes name="t" in the marker. Choose texts that do not occur
        // elsewhere on the page.
        std::vector<const char*> kept; // texts the first write must hold
        const char* reason;
    };
    const Case cases[] = {
        {"<html><head><meta content=\"text/html\"/></head><body><h1>Title</h1><p>Body text</p></body></html>",
         {"<h1>", "Body text"}, "a quote before /> ends the value; the page is not swallowed by it"},
        {"<html><body><h1>One</h1><h2>Two</h2><p>a <b>bold</b> word</p></body></html>", {"Two", "bold"},
         "the line break the writer puts after a start tag is not read as text"},
        {"<html><body><p>word &#8212; \n\t\tnext</p></body></html>", {"next"},
         "tabs and a line break between words are one space"},
        {"<html><body><form action=x><p>one<p>two</form></body></html>", {"one", "two"},
         "a form holding P elements is not wrapped in another P each time"},
        {"<html><body><form><select name=s><option value=r selected>Red<option>Green &amp; grey</select><br>"
         "<textarea name=t>a <b>b</b> &amp; c</textarea></form></body></html>",
         {"Green &amp; grey", "<textarea name=\"t\">a <b>b</b> &amp; c</textarea>"},
         "option text once, encoded; text-area content raw as read"},
        {"<html><frameset cols=\"50%,*\"><frame src=a.html marginwidth=4><frame src=b.html></frameset></html>",
         {"marginwidth=\"4\""}, "frame margins are written quoted, as other read values are"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        doc = MakeEmptyPage();
        ASSERT_TRUE(ReadPageBytes(*doc, c.page));
        const std::string first = WritePagePlain(*doc);
        // The second read gets a new page as well, so the second write depends only on the bytes
        // of the first.
        doc = MakeEmptyPage();
        ASSERT_TRUE(ReadPageBytes(*doc, first));
        EXPECT_EQ(first, WritePagePlain(*doc));
        for (const char* text : c.kept) {
            const size_t at = first.find(text);
            EXPECT_NE(at, std::string::npos) << text << " in\n" << first;
            // Searches again from one byte past the first hit. If there was no hit, at + 1 wraps
            // round to 0 and the search covers the whole text, again finding nothing, so a missing
            // text is not also reported as written twice.
            EXPECT_EQ(first.find(text, at + 1), std::string::npos) << text << " written twice in\n" << first;
        }
    }
}

} // namespace

// Readers may overlap, as when one is created while another is alive. The static accessor then
// follows the newest and falls back to the one before it when that ends.
TEST_F(ReaderTest, TheNewestReaderHoldsTheReadInProgress)
{
    // What the application's open-element members reach: the list of the
    // newest reader alive, and none once every reader has gone.
    doc = MakeEmptyPage();
    EXPECT_EQ(CRetrieveDoc::ReadingOpenElements(), nullptr);
    {
        // Constructing a reader is enough to make its list the current one; no read has been
        // started here.
        CRetrieveDoc outer(doc.get());
        EXPECT_EQ(CRetrieveDoc::ReadingOpenElements(), &outer.GetOpenElements());
        {
            CRetrieveDoc inner(doc.get());
            EXPECT_EQ(CRetrieveDoc::ReadingOpenElements(), &inner.GetOpenElements());
        }
        // The end of the inner reader brings back the outer one's list instead of leaving none.
        EXPECT_EQ(CRetrieveDoc::ReadingOpenElements(), &outer.GetOpenElements());
    }
    EXPECT_EQ(CRetrieveDoc::ReadingOpenElements(), nullptr);
}
