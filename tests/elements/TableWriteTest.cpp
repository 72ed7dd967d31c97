// Tables keep every attribute they read: TABLE, TR, TD and TH write theirs
// in a fixed order with their values as read, CAPTION and the row groups
// keep CLASS, STYLE and the rest; the values a table's layout works with
// are parsed from the texts without changing them.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../tools/PageRoundTrip.h"
#include "elements/TableElements.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "shell/RazoruApp.h"

namespace {

namespace fs = std::filesystem;

// Reads markup, writes the page back and compares the texts; no view and no layout are involved.
// Where a test needs the numbers layout would use, it calls ParseAttributeValues on the table
// itself.
class TableWrite : public ::testing::Test {
protected:
    TableWrite()
    {
        // The folder is set before InitSettings so that it is already in place when the settings
        // are set up.
        app.m_strProgramFolder = std::string(VIVADOV_DATA_DIR_DEFAULT) + "/";
        app.InitSettings();
    }

    // Reads page as a page file in the fixture folder.
    void Load(const std::string& page)
    {
        // Each call replaces the page, so element pointers taken from the page before it are no
        // longer valid. The ASSERT below leaves only this helper, not the calling test, though the
        // failure is still recorded.
        doc = MakeEmptyPage();
        const std::string path = (fs::path(VIVADOV_FIXTURES) / "writer" / "page.html").string();
        ASSERT_TRUE(doc->LoadPage(path, page));
    }
    void Read(const std::string& body) { Load("<html><body>" + body + "</body></html>"); }

    // The page written back as the saver writes it: names and markup
    // values in lower case, a value read without quotes in double quotes.
    std::string Written() { return WritePagePlain(*doc); }

    // The first element of class T in the page, in document order.
    template <typename T> T* First() { return FindFirst<T>(doc->GetPageTree()->GetRoot()); }

    // Goes depth first: a node is tested before its children, and its children before its next
    // sibling, so an outer table is found before one nested in it. A null node ends the search at
    // once, which lets the call for the first child go without a check.
    template <typename T> static T* FindFirst(CTreeNode* node)
    {
        for (; node; node = node->GetNextSibling()) {
            if (auto* element = dynamic_cast<T*>(node->GetElement()))
                return element;
            if (T* inner = FindFirst<T>(node->GetFirstChild()))
                return inner;
        }
        return nullptr;
    }

    // Declared before doc, so it is built first and destroyed last: the page never outlives the
    // application object.
    CRazoruApp app;
    std::unique_ptr<CRazoruDoc> doc;
};

// An expected tag is searched for as one piece from its < to its >, so a missing, extra or
// misplaced attribute makes the search fail, not just a wrong value.
struct WrittenTagCase {
    const char* why;
    const char* body;
    std::vector<const char*> expected; // start tags, each in the written page
};

TEST_F(TableWrite, TagsWriteTheirAttributesInOrderWithValuesAsRead)
{
    // The markup gives the attributes in a different order from the expected tag, so a writer that
    // merely kept the order read would fail. Letter case matters too: BORDERCOLOR=Gray on a TABLE
    // comes back as gray, while BORDERCOLORDARK=Gray on a TD keeps its capital, as VALIGN=Top does
    // on a TR.
    const std::vector<WrittenTagCase> cases = {
        {"TABLE: every attribute it holds in its own order, the colours as read, BACKGROUND beside BGCOLOR, "
         "then CLASS, STYLE and the attributes it has no field for in the order read",
         "<TABLE RULES=all SUMMARY=\"s\" HEIGHT=10 WIDTH=\"50%\" CELLSPACING=2 CELLPADDING=-4 CAPTION=\"c\" "
         "BORDERCOLORLIGHT=Silver BORDERCOLOR=Gray BORDERCOLORDARK=Black BORDER=-3 STYLE=\"color: red\" "
         "BACKGROUND=\"bg.gif\" BGCOLOR=\"#FFCC00\" FRAME=box ALIGN=Left "
         "CLASS='t'><TR><TD>x</TD></TR></TABLE>",
         {"<table align=\"left\" bgcolor=\"#FFCC00\" background=\"bg.gif\" border=\"-3\" "
          "bordercolordark=\"black\" "
          "bordercolor=\"gray\" bordercolorlight=\"silver\" caption=\"c\" cellpadding=\"-4\" "
          "cellspacing=\"2\" "
          "width=\"50%\" height=\"10\" class=\"t\" style=\"color: red\" rules=\"all\" summary=\"s\" "
          "frame=\"box\">"}},
        {"TABLE without BORDER writes none; BORDER alone stays alone; HEIGHT as a percentage as read",
         "<TABLE BGCOLOR=red><TR><TD>a</TD></TR></TABLE>"
         "<TABLE HEIGHT=100% BORDER><TR><TD>b</TD></TR></TABLE>",
         {"<table bgcolor=\"red\">", "<table border height=\"100%\">"}},
        {"TR: ALIGN, BGCOLOR (markup), VALIGN as read, then CLASS, STYLE and kept",
         "<TABLE><TR DATA-K=1 VALIGN=Top STYLE=\"s: t\" CLASS=r BGCOLOR=Blue "
         "ALIGN=Center><TD>x</TD></TR></TABLE>",
         {"<tr align=\"center\" bgcolor=\"blue\" valign=\"Top\" class=\"r\" style=\"s: t\" data-k=\"1\">"}},
        {"TD: ALIGN (markup), then the picture, colours, spans, NOWRAP alone, TABLE, VALIGN and the box, all "
         "as read, then CLASS, STYLE and kept",
         "<TABLE><TR><TD ABBR=a HEIGHT=5 WIDTH=\"40%\" VALIGN=Bottom TABLE=x ROWSPAN=2 NOWRAP COLSPAN=3 "
         "BORDERCOLORLIGHT=White BORDERCOLORDARK=Gray BGCOLOR=\"#C0C0C0\" STYLE=\"x: y\" "
         "BACKGROUND=\"c.gif\" "
         "ALIGN=Right CLASS=c>x</TD></TR></TABLE>",
         {"<td align=\"right\" background=\"c.gif\" bgcolor=\"#C0C0C0\" bordercolordark=\"Gray\" "
          "bordercolorlight=\"White\" colspan=\"3\" nowrap rowspan=\"2\" table=\"x\" valign=\"Bottom\" "
          "width=\"40%\" height=\"5\" class=\"c\" style=\"x: y\" abbr=\"a\">"}},
        {"TH writes as TD does",
         "<TABLE><TR><TH VALIGN=Top BGCOLOR=Red ALIGN=Left>x</TH></TR></TABLE>",
         {"<th align=\"left\" bgcolor=\"Red\" valign=\"Top\">"}},
        {"CAPTION: ALIGN, then CLASS, STYLE and kept; the row groups: CLASS, STYLE and kept",
         "<TABLE><CAPTION DATA-C=1 STYLE=\"s: c\" ALIGN=Bottom CLASS=k>cap</CAPTION>"
         "<THEAD VALIGN=top CLASS=h STYLE=\"s: h\"><TR><TH>h</TH></TR></THEAD>"
         "<TBODY STYLE=\"s: b\" CLASS=b DATA-B=2><TR><TD>b</TD></TR></TBODY>"
         "<TFOOT CLASS=f ALIGN=right><TR><TD>f</TD></TR></TFOOT></TABLE>",
         {"<caption align=\"bottom\" class=\"k\" style=\"s: c\" data-c=\"1\">",
          "<thead class=\"h\" style=\"s: h\" valign=\"top\">",
          "<tbody class=\"b\" style=\"s: b\" data-b=\"2\">", "<tfoot class=\"f\" align=\"right\">"}},
    };
    for (const WrittenTagCase& c : cases) {
        SCOPED_TRACE(c.why);
        Read(c.body);
        const std::string written = Written();
        for (const char* tag : c.expected)
            EXPECT_NE(written.find(tag), std::string::npos) << tag << "\nin:\n" << written;
        // What was written reads back to the same page.
        Load(written);
        // The written text is a complete page and therefore goes through Load; Read would wrap it
        // in a second HTML and BODY. Writing it once more must change nothing, so one pass already
        // gives the final form.
        EXPECT_EQ(Written(), written);
    }
}

// The figures of a table read with the given attributes, with document
// defaults border 2, spacing 3 and padding 4, and a percentage HEIGHT taken
// of 600 pixels.
struct ParsedCase {
    const char* why;
    const char* attributes;
    int border;
    // A percentage is held as a negative number: 50% becomes -50, while 320 pixels stay 320. Zero
    // stands for no WIDTH.
    int width;
    // Unlike the width, a percentage here is resolved at once when a base is given: 33% of 600 is
    // 198.
    int height;
    int spacing;
    int padding;
    int floatAlign;
    const char* written; // the start tag written back
};

TEST_F(TableWrite, LayoutValuesAreParsedAndTheTextsWrittenAsRead)
{
    const int L = CTableElement::kFloatLeft;
    const int R = CTableElement::kFloatRight;
    const int N = CTableElement::kNoFloat;
    // Figures and text are checked side by side because they may differ: BORDER=-3 gives 3 and
    // CELLPADDING=-4 gives 0, yet both are written with their minus sign. A value read in single
    // quotes keeps them, as CELLPADDING='7' shows.
    const std::vector<ParsedCase> cases = {
        {"no attributes: no border, the default spacing and padding", "", 0, 0, 0, 3, 4, N, "<table>"},
        {"BORDER alone takes the document's border width", " BORDER", 2, 0, 0, 3, 4, N, "<table border>"},
        {"BORDER=-3 lays out with 3 and is written as -3", " BORDER=-3", 3, 0, 0, 3, 4, N,
         "<table border=\"-3\">"},
        {"BORDER=0 gives no border", " BORDER=0", 0, 0, 0, 3, 4, N, "<table border=\"0\">"},
        {"WIDTH=\"50%\" is held as read and parsed as -50", " WIDTH=\"50%\"", 0, -50, 0, 3, 4, N,
         "<table width=\"50%\">"},
        {"pixel WIDTH and HEIGHT", " WIDTH=320 HEIGHT=\"90\"", 0, 320, 90, 3, 4, N,
         "<table width=\"320\" height=\"90\">"},
        {"HEIGHT=100% is the whole percentage base", " HEIGHT=100%", 0, 0, 600, 3, 4, N,
         "<table height=\"100%\">"},
        {"HEIGHT=33% truncates", " HEIGHT=33%", 0, 0, 198, 3, 4, N, "<table height=\"33%\">"},
        {"a negative CELLPADDING lays out as 0 and is written as read", " CELLPADDING=-4", 0, 0, 0, 3, 0, N,
         "<table cellpadding=\"-4\">"},
        {"CELLSPACING and CELLPADDING given replace the defaults", " CELLSPACING=0 CELLPADDING='7'", 0, 0, 0,
         0, 7, N, "<table cellpadding='7' cellspacing=\"0\">"},
        {"ALIGN=CENTER does not float", " ALIGN=CENTER", 0, 0, 0, 3, 4, N, "<table align=\"center\">"},
        {"ALIGN=\"left\" in quotes floats left", " ALIGN=\"left\"", 0, 0, 0, 3, 4, L,
         "<table align=\"left\">"},
        {"ALIGN=Right floats right", " ALIGN=Right", 0, 0, 0, 3, 4, R, "<table align=\"right\">"},
        {"ALIGN=LEFTISH is no float", " ALIGN=LEFTISH", 0, 0, 0, 3, 4, N, "<table align=\"leftish\">"},
    };
    // Three different values, so that a mix-up between them would show. The border default counts
    // only for a BORDER without a value; a table with no BORDER at all gets 0, not 2.
    const TableDefaults defaults{2, 3, 4};
    for (const ParsedCase& c : cases) {
        SCOPED_TRACE(c.why);
        Read(std::string("<TABLE") + c.attributes + "><TR><TD>x</TD></TR></TABLE>");
        CTableElement* table = First<CTableElement>();
        ASSERT_NE(table, nullptr);
        // Fills the numeric fields checked below from the attribute texts. The page is written
        // only after this call, so the last check also proves that parsing left the texts alone.
        table->ParseAttributeValues(defaults, 600);
        EXPECT_EQ(table->m_nBorderWidth, c.border);
        EXPECT_EQ(table->m_nWidthValue, c.width);
        EXPECT_EQ(table->m_nHeightValue, c.height);
        EXPECT_EQ(table->m_nCellSpacing, c.spacing);
        EXPECT_EQ(table->m_nCellPadding, c.padding);
        EXPECT_EQ(table->m_nFloatAlign, c.floatAlign);
        const std::string written = Written();
        EXPECT_NE(written.find(c.written), std::string::npos) << c.written << "\nin:\n" << written;
    }
}

TEST_F(TableWrite, PercentHeightWithoutAViewStaysNegatedAndColoursAreParsed)
{
    Read("<TABLE HEIGHT=\"40%\" BGCOLOR=\"#102030\" BORDERCOLOR=red><TR><TD>x</TD></TR></TABLE>");
    CTableElement* table = First<CTableElement>();
    ASSERT_NE(table, nullptr);
    // Without a base the percentage cannot be turned into pixels, so 40% stays -40, in the same
    // form as a percentage width.
    table->ParseAttributeValues(TableDefaults{}, std::nullopt);
    EXPECT_EQ(table->m_nHeightValue, -40);
    // Colours are held with red in the lowest byte, so #102030 becomes 0x302010 and red becomes
    // 0x0000FF. The mask leaves the top byte out of the comparison.
    EXPECT_EQ(table->m_crBgColor & 0xFFFFFF, 0x302010u);
    EXPECT_EQ(table->m_crBorderColor & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(table->m_crBorderColorDark, 0u); // no text, no colour
    // A copy carries the parsed values.
    std::unique_ptr<CElement> copy = table->Clone(0);
    // Clone returns a CElement that copy owns; copied is only a typed view of it and is valid as
    // long as copy is.
    auto* copied = dynamic_cast<CTableElement*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->m_nHeightValue, -40);
    EXPECT_EQ(copied->m_crBgColor, table->m_crBgColor);
}

TEST_F(TableWrite, CaptionAlignIndexMatchesTopOrBottomByPrefix)
{
    // The index is 0 for top, 1 for bottom and -1 for neither. Neither case nor full length has to
    // agree: the single letter T counts as top, and BOTTOMMOST, longer than the keyword, still
    // counts as bottom. Quotes around the value make no difference to bottom.
    const struct {
        const char* align;
        int index;
    } cases[] = {
        {"T", 0}, {"Top", 0}, {"\"bottom\"", 1}, {"B", 1}, {"BOTTOMMOST", 1}, {"LEFT", -1}, {"\"\"", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.align);
        Read(std::string("<TABLE><CAPTION ALIGN=") + c.align + ">c</CAPTION><TR><TD>x</TD></TR></TABLE>");
        auto* caption = First<CCaptionElement>();
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->GetAlignIndex(), c.index);
    }
}

} // namespace
