// Golden round trips per element kind: tests/fixtures/roundtrip/<case>.html
// is read as a page and written back in plain mode; the result must equal
// <case>.out byte for byte, and reading that result again must give it
// once more (unless the case says why not). VIVADOV_UPDATE_GOLDENS=1
// rewrites the .out files instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../tools/PageRoundTrip.h"
#include "shell/RazoruApp.h"
#include "util/FixedMetricsDC.h"
#include "view/InputView.h"

namespace {

namespace fs = std::filesystem;

// The stream is opened in binary mode so that CR LF and LF reach the comparison as they stand in
// the file. A file that cannot be opened gives an empty string and no error, which is why
// EachKindIsWrittenBackAsRead checks the page for emptiness before it uses it.
std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// One pair of fixture files: name is the stem of both the .html that is read and the .out that is
// compared, while why only goes into the trace printed with a failing check.
struct RoundTripCase {
    const char* name;
    const char* why;
    bool stable; // a second round trip gives the same bytes
};

// EachKindIsWrittenBackAsRead and LayingOutFirstSavesTheSameBytes both walk this table, so a new
// entry takes part in both. It needs its .html file first; a run with VIVADOV_UPDATE_GOLDENS set
// then creates the .out file.
const RoundTripCase kCases[] = {
    {"page",
     "HTML keeps its attributes; the HEAD writes the title; META in its fixed order with kept ones; "
     "BODY attributes in their fixed order with \" OnLoad\" and the kept margins",
     true},
    {"paragraphs",
     "an empty P read from the page stays empty; ALIGN, ID, CLASS on P; headings with ALIGN; ADDRESS", true},
    {"blocks", "nested BLOCKQUOTEs; DIV ALIGN as held, its handlers after CLASS and STYLE; CENTER; SPAN",
     true},
    {"preformatted",
     "PRE keeps every blank, tab and line end, also around a PRE inside a PRE; LISTING keeps its raw "
     "text, \"<\" included",
     true},
    {"rules",
     "HR defaults are not written; NOSHADE as a flag; BR CLEAR as held; NOBR with and without its end tag",
     true},
    {"scripts", "STYLE and SCRIPT text byte for byte; NOSCRIPT raw; server blocks between \"<%\" and \"%>\"",
     true},
    {"unknown",
     "an unknown tag with its attributes and end tag; NEXTID alone; the component comment pair with "
     "NAME, BORDER and TYPE, POSITION written once",
     true},
    {"inline-line-breaks",
     "line ends only between block tags: none inside inline content, beside text or inside PRE; the blank "
     "the page had between inline pieces stays one blank",
     true},
    {"comments-as-written", "comments byte for byte: conditional ones, blanks only, empty, several lines",
     true},
    {"links",
     "anchors with only an ID or a NAME, links named like web addresses, LINK and BASE, image and link "
     "rollovers that already have their names and the SwapImage script",
     true},
    {"defaults-as-read",
     "no BGCOLOR on a BODY that had none, an empty P and an empty cell stay empty, a field without TYPE "
     "gains none and stays in its FORM without a P around it",
     true},
    {"references-as-written",
     "a UTF-8 page that does not say so: its characters as it wrote them, its references as read (a "
     "character written both ways as it stands); an unknown reference stays text",
     true},
    {"references-1252",
     "a Windows-1252 page writes the characters it has as characters and its references as read", true},
    {"references-latin1",
     "an ISO-8859-1 page: each character as the page wrote it most often (as it stands on a tie), a "
     "no-break space as it stands, names of characters it lacks and numeric references as read; "
     "&lang; stays U+27E8 and U+2329 stays numeric",
     true},
    {"references-utf8",
     "a page that declares UTF-8: characters as they stand, references as read, markup characters as "
     "entities",
     true},
    {"bytes-of-another-encoding",
     "a Shift_JIS page without a charset, taken for Windows-1252: every byte of its text comes back as it "
     "was (bytes the code page leaves empty too), its references as read",
     true},
    {"frames-as-read",
     "FRAME values keep their quotes, read ones without quotes are quoted as other values are, no "
     "margins or SCROLLING are added and no end tag is written",
     true},
    {"framesets-nested",
     "nested FRAMESETs with COLS first, then ROWS, BORDER, FRAMEBORDER, FRAMESPACING as held and kept "
     "handlers; "
     "FRAMEs with every attribute: SRC as read (escapes, \"|\", a fragment), NORESIZE bare, TYPE and kept "
     "ones; "
     "the placeholder NAME and SRC as \"\"; an empty SRC stays; NOFRAMES with markup raw, its attributes "
     "kept",
     true},
    {"formgroups", "FIELDSET, LEGEND and LABEL with their attributes and content; the FORM's content as read",
     true},
    {"prologue-and-instructions",
     "the XML declaration, a comment and the DOCTYPE before the root as written; <?php ... ?> where it "
     "stood; comments byte for byte",
     true},
    {"titles", "the first TITLE names the page; a later one and one in the body are written where they stood",
     true},
    {"fields-where-they-stand",
     "fields outside a FORM and a FORM's content stay as read: no FORM or P is added", true},
    {"forms-laid-out",
     "every INPUT type, lists, text areas and forms (in cells, centred blocks, nested, in a row) as read; "
     "option texts stay in their options; a read FORM gains no METHOD or ENCTYPE; a text area keeps its "
     "VALUE",
     true},
    {"imagemaps",
     "MAP and AREA of each shape: SHAPE, HREF or NOHREF, TARGET, COORDS, ALT, then kept; an AREA read "
     "without "
     "HREF or NOHREF gains neither, an empty HREF stays; maps no image uses stay (one used from another "
     "page, "
     "one whose USEMAP differs in case)",
     true},
    {"applets-and-objects",
     "APPLET attributes in their order with its PARAMs and other content; a relative CODEBASE and a "
     "component's "
     "picture parameter written relative to the page again; ALIGN=JUNK kept; OBJECT with PARAMs, content and "
     "end tag; EMBED without end tag, NAME after its own attributes; BGSOUND as read, without an end tag",
     true},
    {"phrases",
     "S written as STRIKE; a B inside a B and BIG inside BIG nested; FONT SIZE quoted, FACE=\"USE_DEFAULT\" "
     "not "
     "written, COLOR unquoted, kept attributes after FACE; BASEFONT with FACE and its kept attributes, no "
     "end tag; "
     "EM with CLASS and STYLE; CITE keeps the B read inside it; an empty read I stays; read FONTs of one "
     "look "
     "and a B holding a BR stay as read",
     true},
    {"marquees",
     "MARQUEE with markup inside, every attribute in its order (keywords the editor knows upper-cased, "
     "ALIGN's "
     "word quoted, others as read), percent widths, inside bold text and a link with no format tags of its "
     "own, "
     "a mixed-case end tag, outside a paragraph",
     true},
    {"values-with-quotes",
     "an unquoted value holding a double quote is written in single quotes, one holding both kinds with "
     "&quot;; a link that ends in a quote keeps it",
     true},
    {"cells-without-rows",
     "cells straight in a TABLE or TBODY stay there, in a row that is implied and not written", true},
    {"foreign-elements",
     "SVG and MathML elements read from \"/>\" keep that form and hold nothing; an empty TITLE stays; the "
     "blanks "
     "beside a DATALIST and after an empty inline element stay",
     true},
    {"html-attributes-once", "a second HTML tag adds only the attributes the first did not have", true},
    {"head-ends-at-body-content", "an HR written in the HEAD goes into the BODY, as browsers read it", true},
    {"line-ends-of-the-page",
     "a page whose lines end with LF is written with LF; a CR LF inside its text stays", true},
    {"title-without-end-tag", "a TITLE without its end tag holds the rest of the page, as browsers read it",
     true},
    {"noframes-without-end-tag", "a NOFRAMES without its end tag holds the rest of the page as its text",
     true},
};

// googletest builds a new fixture object for each test, so the application is set up once per test
// and shared by all the cases of its loop. The cases stay apart because both helpers make a new
// document on each call.
class ElementRoundTrip : public ::testing::Test {
protected:
    ElementRoundTrip()
    {
        // The folder is assigned before InitSettings runs, so it is already in place during that
        // call; keep this order. The slash is added here because the path is handed over as a
        // folder prefix.
        app.m_strProgramFolder = std::string(VIVADOV_DATA_DIR_DEFAULT) + "/";
        app.InitSettings();
    }
    // The page opened as the editor opens a page file in the fixture folder
    // (a frameset page is known as one), then written.
    std::string RoundTrip(const std::string& bytes)
    {
        // EXPECT is used and not ASSERT because googletest's ASSERT macros return without a value
        // and so do not compile in a function that returns a string. After a failed load the
        // helper therefore goes on, and the caller still compares whatever was written.
        std::unique_ptr<CRazoruDoc> doc = MakeEmptyPage();
        EXPECT_TRUE(doc->LoadPage(PagePath(), bytes));
        return WritePagePlain(*doc);
    }
    // Every case is loaded under this one path, whichever file or literal its bytes came from, so
    // the place of the page is the same for all of them and for the second round trip.
    static std::string PagePath() { return (fs::path(VIVADOV_FIXTURES) / "roundtrip" / "page.html").string(); }
    // The page read, laid out at width pixels, then written.
    std::string RoundTripAfterLayout(const std::string& bytes, int width)
    {
        std::unique_ptr<CRazoruDoc> doc = MakeEmptyPage();
        EXPECT_TRUE(doc->LoadPage(PagePath(), bytes));
        // The view and the DC are declared after the document, so they are destroyed before it.
        // That is why the document has to let go of the view before this function returns.
        CInputView view;
        CFixedMetricsDC dc;
        // The document and the view are told of each other in two separate calls, and both links
        // have to stand before the layout below, which is given the view but reaches the tree
        // through the document.
        doc->AttachView(&view);
        view.SetDocument(doc.get());
        view.SetDisplayedRoot(nullptr);
        // No window gives the view a size here, so the layout width is set by hand, and it has to
        // be set before LayoutWholeView runs.
        view.m_lineTable.m_layoutWidth = width;
        doc->GetPageTree()->LayoutWholeView(&view, &dc);
        // The page is written while the view is still attached and the tree is as the layout left
        // it; that state is what the comparison with RoundTrip is about.
        std::string written = WritePagePlain(*doc);
        // Both directions are cut. Otherwise the document, which is destroyed last, would still
        // hold a pointer to a view that is gone.
        doc->AttachView(nullptr);
        view.SetDocument(nullptr);
        return written;
    }
    // Being a member, the application is constructed before the constructor body fills it in, and
    // it outlives the documents, which are local to the helpers and tests.
    CRazoruApp app;
};

TEST_F(ElementRoundTrip, EachKindIsWrittenBackAsRead)
{
    const fs::path dir = fs::path(VIVADOV_FIXTURES) / "roundtrip";
    for (const RoundTripCase& c : kCases) {
        SCOPED_TRACE(std::string(c.name) + ": " + c.why);
        const std::string page = ReadAll(dir / (std::string(c.name) + ".html"));
        // ASSERT leaves the whole test, so a fixture that is missing or empty also stops the cases
        // after it. The EXPECT checks further down only record the failure and let the loop go on.
        ASSERT_FALSE(page.empty());
        const std::string written = RoundTrip(page);
        // VIVADOV_UPDATE_GOLDENS=1 rewrites the .out files (read each one
        // before keeping it).
        if (std::getenv("VIVADOV_UPDATE_GOLDENS"))
            std::ofstream(dir / (std::string(c.name) + ".out"), std::ios::binary) << written;
        // In update mode the temporary ofstream is closed at the end of its statement, so this
        // reads back the new file and compares equal. The variable only has to exist for that: its
        // value, even 0, is not looked at. Without it, a missing .out file reads as empty and
        // fails here.
        EXPECT_EQ(ReadAll(dir / (std::string(c.name) + ".out")), written);
        if (c.stable) {
            // The second trip starts from the text just written and not from the .out file, so it
            // still tells something in update mode, when the comparison above cannot fail on
            // content.
            EXPECT_EQ(written, RoundTrip(written)) << "a second round trip changed the page";
        }
    }
}

} // namespace

// Laying a page out (and the repairs it makes to the tree) never changes
// what is saved.
TEST_F(ElementRoundTrip, LayingOutFirstSavesTheSameBytes)
{
    const fs::path dir = fs::path(VIVADOV_FIXTURES) / "roundtrip";
    for (const RoundTripCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string page = ReadAll(dir / (std::string(c.name) + ".html"));
        // The plain round trip is the yardstick here and not the .out file, so this test reports
        // only what the layout changes, even while the expected files are out of date.
        EXPECT_EQ(RoundTrip(page), RoundTripAfterLayout(page, 800));
    }
}

// A page is written with the line ends most of its lines had; a new page
// (read from the skeleton text, as File > New makes it) with LF.
TEST_F(ElementRoundTrip, LinesEndAsMostOfThePageLinesDid)
{
    struct Case {
        const char* why;
        std::string bytes;
        // The kind of line end expected in the whole output. For "mostly LF" the input has three
        // LF and one CR LF, so LF wins; "mostly CR LF" has the same counts the other way round.
        // With no line end to count, a loaded page gets CR LF.
        bool crlf;
    };
    const Case cases[] = {
        {"LF lines", "<html>\n<body>\n<p>a</p>\n<p>b</p>\n</body>\n</html>\n", false},
        {"CR LF lines", "<html>\r\n<body>\r\n<p>a</p>\r\n<p>b</p>\r\n</body>\r\n</html>\r\n", true},
        {"mostly LF", "<html>\n<body>\r\n<p>a</p>\n<p>b</p>\n</body></html>", false},
        {"mostly CR LF", "<html>\r\n<body>\n<p>a</p>\r\n<p>b</p>\r\n</body></html>", true},
        {"no line end at all", "<html><body><p>a</p><p>b</p></body></html>", true},
    };
    // Each line feed is counted once, as CR LF when a carriage return stands right before it and
    // else as LF: "a\r\nb\n" gives one of each. A carriage return alone is not counted. The test
    // for i > 0 keeps the first character from looking before the start of the text.
    auto lineEnds = [](const std::string& text, int& crlf, int& lf) {
        crlf = lf = 0;
        for (size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\n')
                ++(i > 0 && text[i - 1] == '\r' ? crlf : lf);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const std::string written = RoundTrip(c.bytes);
        int crlf = 0, lf = 0;
        lineEnds(written, crlf, lf);
        // This makes sure the output has at least four line ends, so that the next check cannot
        // pass merely because there were none.
        EXPECT_GT(crlf + lf, 3) << written;
        // The other kind must not occur at all: a page with mixed line ends is written with one
        // kind throughout and not line by line as it was read.
        EXPECT_EQ(c.crlf ? lf : crlf, 0) << written;
    }
    std::unique_ptr<CRazoruDoc> doc = MakeEmptyPage();
    std::string skeleton = "<html><head></head><body></body></html>";
    // ReadString fills the document without LoadPage. The skeleton has no line end, just like the
    // last case above, yet here LF is expected where the loaded page gets CR LF, so the two ways
    // of reading must stay distinct.
    ASSERT_EQ(CRetrieveDoc(doc.get()).ReadString(nullptr, skeleton), 1);
    const std::string written = WritePagePlain(*doc);
    // The output must contain a line end at all before the lack of carriage returns below says
    // anything.
    EXPECT_NE(written.find('\n'), std::string::npos);
    EXPECT_EQ(written.find('\r'), std::string::npos) << "a new page ends its lines with LF";
}
