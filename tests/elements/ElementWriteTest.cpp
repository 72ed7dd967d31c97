// The element classes write back the attributes they keep in fields of
// their own, together with CLASS, STYLE and the attributes they keep as
// read, so that a page read and written again loses nothing. The output
// buffer writes markup pieces (names, keyword values) in lower case.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "../html/WriterTestSupport.h"
#include "../model/ModelFixture.h"
#include "elements/ElementClass.h"
#include "elements/FormElements.h"
#include "elements/ScriptElements.h"
#include "model/AttributeRows.h"
#include "text/Source.h"
#include "model/ElementFactory.h"
#include "model/TreeNode.h"

namespace {

// The value is given as it stands in the page, with its own quotes if it had them, because the
// writers may depend on them: ID read as "p1" in quotes is written in quotes, while ID read as a
// bare d is written bare.
ParsedAttribute A(int code, const char* name, const char* value)
{
    return ParsedAttribute{code, name, value};
}

// An attribute no class has a field for.
ParsedAttribute Unknown(const char* name, const char* value)
{
    // The code 0 and not the name makes the attribute one that is kept as read. TITLE goes in this
    // way for HR and comes out after the fields, while for A it goes in with ATTR_TITLE and is
    // written in its fixed place before TARGET.
    return ParsedAttribute{0, name, value};
}

// One element built from rows and the exact text it must write. The rows often stand in another
// order than in expected, which shows that the order written comes from the class and not from the
// page.
struct WriteCase {
    const char* why;
    int tag;
    std::vector<ParsedAttribute> rows;
    const char* text; // the element's own text, when it has one
    const char* expected;
};

// The document and the application the tests use come from ModelTest. Made builds an element from
// its rows and Write returns its markup; most tests here are a Made followed by one or more calls
// of Write.
class ElementWrite : public ModelTest {
protected:
    // Both phases of element's writer in plain mode.
    std::string Write(CElement& element, const std::string& targetPath = {}, bool derivedCopy = false)
    {
        // An empty targetPath, the default, means the test names no file being written. Only
        // LinksFollowTheFileBeingWritten passes a path and the derivedCopy flag, since these
        // decide how links come out.
        return WriteElementPlain(doc.get(), element, targetPath, derivedCopy);
    }

    // All rows go to SetAttributes in one call. If the factory has no class for the tag, the
    // failure is recorded and null is returned, with EXPECT and not ASSERT because the function
    // returns a value.
    std::unique_ptr<CElement> Made(int tag, const std::vector<ParsedAttribute>& rows)
    {
        std::unique_ptr<CElement> element = CreateElementOfTag(doc.get(), tag);
        EXPECT_TRUE(element) << tag;
        if (element)
            element->SetAttributes(rows);
        return element;
    }
};

// Exposes the quoting rule of the writers.
struct QuoteProbe : CElement {
    using CElement::QuoteAttributeValue;
};

} // namespace

// The elements are built on their own and not read from a page, so the values of new elements show
// up: an empty P gets a no-break space, IMG gets BORDER 0 and FRAME gets its margins and
// SCROLLING. Pages read from a file gain none of these, as the round trip tests check.
TEST_F(ElementWrite, EveryClassWritesItsOwnAttributesAndTheKeptOnes)
{
    // Quotes and letter case differ by class and attribute, so each expected text is spelled out
    // in full. FONT writes the COLOR '#FF0000' as a bare #ff0000 and BODY lowers "#FFFFFF" inside
    // its quotes, but TD writes "#C0C0C0" exactly as read. Unifying these in one writer would
    // break some of the cases.
    const std::vector<WriteCase> cases = {
        {"P: ALIGN and ID, then CLASS, then kept; an empty P gets a no-break space",
         TAG_P,
         {A(ATTR_ALIGN, "ALIGN", "center"), A(ATTR_ID, "ID", "\"p1\""), A(ATTR_CLASS, "CLASS", "'big'"),
          Unknown("DATA-X", "\"café\"")},
         "",
         "<p align=center id=\"p1\" class=\"big\" data-x=\"café\">&nbsp;</p>"},
        {"heading keeps ALIGN",
         TAG_H2,
         {A(ATTR_ALIGN, "ALIGN", "right")},
         "",
         "<h2 align=right></h2>"},
        {"DIV: ALIGN, ID, handlers",
         TAG_DIV,
         {A(ATTR_ONMOUSEOVER, "ONMOUSEOVER", "\"go()\""), A(ATTR_ALIGN, "ALIGN", "\"Center\""),
          A(ATTR_ID, "ID", "d")},
         "",
         "<div align=\"center\" id=d onmouseover=\"go()\"></div>"},
        {"SPAN keeps its handlers",
         TAG_SPAN,
         {A(ATTR_ONMOUSEOUT, "ONMOUSEOUT", "\"x()\"")},
         "",
         "<span onmouseout=\"x()\"></span>"},
        {"PRE keeps WIDTH; no line end inside PRE",
         TAG_PRE,
         {A(ATTR_WIDTH, "WIDTH", "80")},
         "",
         "<pre width=80></pre>"},
        {"HR: SIZE, WIDTH, ALIGN, NOSHADE, kept",
         TAG_HR,
         {Unknown("TITLE", "\"日本語\""), A(ATTR_NOSHADE, "NOSHADE", ""), A(ATTR_ALIGN, "ALIGN", "left"),
          A(ATTR_WIDTH, "WIDTH", "\"50%\""), A(ATTR_SIZE, "SIZE", "3")},
         "",
         "<hr size=3 width=\"50%\" align=left noshade title=\"日本語\">"},
        {"BR keeps CLEAR", TAG_BR, {A(ATTR_CLEAR, "CLEAR", "all")}, "", "<br clear=all>"},
        {"FONT: SIZE quoted, COLOR unquoted, FACE quoted",
         TAG_FONT,
         {A(ATTR_FACE, "FACE", "Arial"), A(ATTR_COLOR, "COLOR", "'#FF0000'"), A(ATTR_SIZE, "SIZE", "+1")},
         "",
         "<font size=\"+1\" color=#ff0000 face=\"Arial\"></font>"},
        {"FONT leaves out the default face",
         TAG_FONT,
         {A(ATTR_FACE, "FACE", "USE_DEFAULT")},
         "",
         "<font></font>"},
        {"A: HREF requoted, then ID, NAME, TITLE, TARGET in double quotes",
         TAG_A,
         {A(ATTR_TARGET, "TARGET", "'_top'"), A(ATTR_TITLE, "TITLE", "\"Café\""), A(ATTR_NAME, "NAME", "n"),
          A(ATTR_HREF, "HREF", "'a.htm'"), Unknown("ACCESSKEY", "k")},
         "",
         "<a href=\"a.htm\" name=n title=\"Café\" target=\"_top\" accesskey=k></a>"},
        {"LINK: REL, HREF, TITLE",
         TAG_LINK,
         {A(ATTR_HREF, "HREF", "s.css"), A(ATTR_REL, "REL", "stylesheet"), Unknown("TYPE", "\"text/css\"")},
         "",
         "<link rel=stylesheet href=\"s.css\" type=\"text/css\">"},
        {"IMG: SRC first, then the fixed order (BORDER 0 of a new picture), USEMAP, ISMAP and the kept ones",
         TAG_IMG,
         {A(ATTR_ISMAP, "ISMAP", ""), A(ATTR_USEMAP, "USEMAP", "\"#m\""), A(ATTR_WIDTH, "WIDTH", "10"),
          A(ATTR_ALT, "ALT", "\"日本語\""), A(ATTR_SRC, "SRC", "\"a.gif\""), A(ATTR_ALIGN, "ALIGN", "left"),
          Unknown("DATA-Y", "1")},
         "",
         "<img src=\"a.gif\" alt=\"日本語\" width=10 border=0 align=left usemap=\"#m\" ismap data-y=1>"},
        {"IMG: CLASS and STYLE after ALIGN, then USEMAP, the handlers and ISMAP",
         TAG_IMG,
         {A(ATTR_ISMAP, "ISMAP", ""), A(ATTR_ONMOUSEOUT, "onMouseOut", "\"out()\""),
          A(ATTR_ONMOUSEOVER, "onMouseOver", "\"over()\""), A(ATTR_USEMAP, "USEMAP", "\"#m\""),
          A(ATTR_STYLE, "STYLE", "\"margin: 2px\""), A(ATTR_CLASS, "CLASS", "pic"), A(ATTR_ALIGN, "ALIGN", "top"),
          A(ATTR_BORDER, "BORDER", "2"), A(ATTR_SRC, "SRC", "\"a.gif\"")},
         "",
         "<img src=\"a.gif\" border=2 align=top class=\"pic\" style=\"margin: 2px\" usemap=\"#m\" "
         "onmouseover=\"over()\" onmouseout=\"out()\" ismap>"},
        {"IMG drops an ALIGN it cannot lay out",
         TAG_IMG,
         {A(ATTR_ALIGN, "ALIGN", "sideways")},
         "",
         "<img border=0>"},
        {"AREA without HREF writes NOHREF",
         TAG_AREA,
         {A(ATTR_COORDS, "COORDS", "\"1,2,3,4\""), A(ATTR_SHAPE, "SHAPE", "rect")},
         "",
         "<area shape=rect nohref coords=\"1,2,3,4\">"},
        {"MAP keeps NAME", TAG_MAP, {A(ATTR_NAME, "NAME", "\"m\"")}, "", "<map name=\"m\"></map>"},
        {"META: HTTP-EQUIV, NAME, CONTENT whatever the order read",
         TAG_META,
         {A(ATTR_CONTENT, "CONTENT", "\"text/html; charset=utf-8\""),
          A(ATTR_HTTP_EQUIV, "HTTP-EQUIV", "\"Content-Type\"")},
         "",
         "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"},
        {"BODY: its colours and onLoad, then kept",
         TAG_BODY,
         {A(ATTR_ONLOAD, "ONLOAD", "\"init()\""), A(ATTR_TEXT, "TEXT", "#000000"),
          A(ATTR_BGCOLOR, "BGCOLOR", "\"#FFFFFF\""), Unknown("MARGINWIDTH", "0")},
         "",
         "<body bgcolor=\"#ffffff\" text=#000000 onload=\"init()\" marginwidth=0></body>"},
        {"TABLE: BORDER alone, CELLPADDING, WIDTH as read, then kept",
         TAG_TABLE,
         {Unknown("SUMMARY", "\"s\""), A(ATTR_WIDTH, "WIDTH", "\"100%\""),
          A(ATTR_CELLPADDING, "CELLPADDING", "4"), A(ATTR_BORDER, "BORDER", "")},
         "",
         "<table border cellpadding=4 width=\"100%\" summary=\"s\"></table>"},
        {"TABLE without BORDER writes none",
         TAG_TABLE,
         {A(ATTR_BGCOLOR, "BGCOLOR", "red")},
         "",
         "<table bgcolor=red></table>"},
        {"TR: ALIGN, BGCOLOR, VALIGN",
         TAG_TR,
         {A(ATTR_VALIGN, "VALIGN", "top"), A(ATTR_BGCOLOR, "BGCOLOR", "blue"),
          A(ATTR_ALIGN, "ALIGN", "center")},
         "",
         "<tr align=center bgcolor=blue valign=top></tr>"},
        {"TD: colours as read, spans, NOWRAP alone",
         TAG_TD,
         {A(ATTR_NOWRAP, "NOWRAP", ""), A(ATTR_COLSPAN, "COLSPAN", "2"),
          A(ATTR_BGCOLOR, "BGCOLOR", "\"#C0C0C0\""), A(ATTR_BORDERCOLORDARK, "BORDERCOLORDARK", "gray")},
         "",
         "<td bgcolor=\"#C0C0C0\" bordercolordark=gray colspan=2 nowrap></td>"},
        {"CAPTION keeps ALIGN",
         TAG_CAPTION,
         {A(ATTR_ALIGN, "ALIGN", "bottom")},
         "",
         "<caption align=bottom></caption>"},
        {"OL: TYPE, START, COMPACT",
         TAG_OL,
         {A(ATTR_COMPACT, "COMPACT", ""), A(ATTR_START, "START", "3"), A(ATTR_TYPE, "TYPE", "a")},
         "",
         "<ol type=a start=3 compact></ol>"},
        {"UL: TYPE", TAG_UL, {A(ATTR_TYPE, "TYPE", "square")}, "", "<ul type=square></ul>"},
        {"LI: TYPE and VALUE",
         TAG_LI,
         {A(ATTR_VALUE, "VALUE", "5"), A(ATTR_TYPE, "TYPE", "i")},
         "",
         "<li type=i value=5></li>"},
        {"DL: COMPACT", TAG_DL, {A(ATTR_COMPACT, "COMPACT", "")}, "", "<dl compact></dl>"},
        {"FORM: ACTION, METHOD, ENCTYPE in double quotes",
         TAG_FORM,
         {A(ATTR_ENCTYPE, "ENCTYPE", "text/plain"), A(ATTR_METHOD, "METHOD", "post"),
          A(ATTR_ACTION, "ACTION", "'go.cgi'")},
         "",
         "<form action=\"go.cgi\" method=\"post\" enctype=\"text/plain\"></form>"},
        {"FORM leaves out an ACTION of two quotes",
         TAG_FORM,
         {A(ATTR_ACTION, "ACTION", "\"\"")},
         "",
         "<form></form>"},
        {"INPUT outside a FORM stays where it stands (no FORM is added)",
         TAG_INPUT,
         {A(ATTR_CHECKED, "CHECKED", ""), A(ATTR_NAME, "NAME", "\"a\""), A(ATTR_TYPE, "TYPE", "checkbox"),
          A(ATTR_VALUE, "VALUE", "\"é\"")},
         "",
         "<input type=\"checkbox\" name=\"a\" value=\"é\" checked>"},
        {"SELECT: NAME, SIZE, MULTIPLE",
         TAG_SELECT,
         {A(ATTR_MULTIPLE, "MULTIPLE", ""), A(ATTR_SIZE, "SIZE", "4"), A(ATTR_NAME, "NAME", "s")},
         "",
         "<select name=s size=4 multiple></select>"},
        {"ISINDEX keeps PROMPT",
         TAG_ISINDEX,
         {A(ATTR_PROMPT, "PROMPT", "\"Find\"")},
         "",
         "<isindex prompt=\"Find\">"},
        {"FRAMESET writes COLS before ROWS",
         TAG_FRAMESET,
         {A(ATTR_ROWS, "ROWS", "\"50%,*\""), A(ATTR_COLS, "COLS", "\"20%,*\"")},
         "",
         "<frameset cols=\"20%,*\" rows=\"50%,*\"></frameset>"},
        {"FRAME: SRC, NAME, margins, SCROLLING, NORESIZE",
         TAG_FRAME,
         {A(ATTR_NORESIZE, "NORESIZE", ""), A(ATTR_SRC, "SRC", "\"left.htm\""),
          A(ATTR_NAME, "NAME", "\"l\"")},
         "",
         "<frame src=\"left.htm\" name=\"l\" marginwidth=10 marginheight=17 scrolling=auto noresize>"},
        {"APPLET: CODEBASE, CODE quoted, NAME quoted, box",
         TAG_APPLET,
         {A(ATTR_WIDTH, "WIDTH", "100"), A(ATTR_NAME, "NAME", "ap"), A(ATTR_CODE, "CODE", "A.class"),
          A(ATTR_CODEBASE, "CODEBASE", "\"classes\"")},
         "",
         "<applet codebase=\"classes\" code=\"A.class\" name=\"ap\" width=100></applet>"},
        {"PARAM: NAME and VALUE in double quotes",
         TAG_PARAM,
         {A(ATTR_VALUE, "VALUE", "'日本語'"), A(ATTR_NAME, "NAME", "text")},
         "",
         "<param name=\"text\" value=\"日本語\">"},
        {"EMBED: SRC, WIDTH, HEIGHT, ALIGN, then kept",
         TAG_EMBED,
         {Unknown("AUTOSTART", "true"), A(ATTR_HEIGHT, "HEIGHT", "20"), A(ATTR_SRC, "SRC", "m.mid")},
         "",
         "<embed src=\"m.mid\" height=20 autostart=true>"},
        {"BGSOUND: SRC and LOOP",
         TAG_BGSOUND,
         {A(ATTR_LOOP, "LOOP", "-1"), A(ATTR_SRC, "SRC", "\"s.wav\"")},
         "",
         "<bgsound src=\"s.wav\" loop=-1>"},
        {"MARQUEE: keyword values, ALIGN in quotes",
         TAG_MARQUEE,
         {A(ATTR_ALIGN, "ALIGN", "middle"), A(ATTR_DIRECTION, "DIRECTION", "right"),
          A(ATTR_BEHAVIOR, "BEHAVIOR", "slide"), A(ATTR_LOOP, "LOOP", "3")},
         "",
         "<marquee behavior=slide direction=right loop=3 align=\"middle\"></marquee>"},
        {"SCRIPT: its code exactly as read, no added line breaks",
         TAG_SCRIPT,
         {A(ATTR_LANGUAGE, "LANGUAGE", "\"JavaScript\""), Unknown("SRC", "\"x.js\"")},
         "\nif (a < b && c) d(\"café\");\n",
         "<script language=\"JavaScript\" src=\"x.js\">\nif (a < b && c) d(\"café\");\n</script>"},
        {"STYLE: TYPE, then the sheet as read",
         TAG_STYLE,
         {A(ATTR_TYPE, "TYPE", "\"text/css\"")},
         "\nP { color: red }\n",
         "<style type=\"text/css\">\nP { color: red }\n</style>"},
        {"TEXTAREA: NAME, ROWS, COLS; its text between the tags",
         TAG_TEXTAREA,
         {A(ATTR_COLS, "COLS", "40"), A(ATTR_ROWS, "ROWS", "3"), A(ATTR_NAME, "NAME", "t")},
         "日本語\nline 2",
         "<textarea name=t rows=3 cols=40>日本語\nline 2</textarea>"},
        {"NOSCRIPT: kept attributes and raw text",
         TAG_NOSCRIPT,
         {Unknown("ID", "n")},
         "<P>no</P>",
         "<noscript id=n><P>no</P></noscript>"},
        {"NOFRAMES: raw text", TAG_NOFRAMES, {}, "<BODY>x</BODY>", "<noframes><BODY>x</BODY></noframes>"},
        {"TITLE: nothing, the HEAD writes the title", TAG_TITLE, {}, "Café & 日本語", ""},
        {"HEAD: its attributes, then its text as the title line, entities encoded (what a page that names no "
         "encoding lacks by number)",
         TAG_HEAD,
         {Unknown("PROFILE", "p")},
         "Café & 日本語",
         "<head profile=p>\r\n<title>Caf&eacute; &amp; &#26085;&#26412;&#35486;</title></head>"},
        {"server block", TAG_SERVER_SCRIPT, {}, " Response.Write(1) ", "<% Response.Write(1) %>"},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.why);
        std::unique_ptr<CElement> element = Made(c.tag, c.rows);
        // A null element ends the whole test here, since the lines below use it without another
        // check.
        ASSERT_TRUE(element);
        // SetText is called only for cases that bring a text, so the others are written in the
        // state the factory and SetAttributes left them in.
        if (*c.text)
            element->SetText(c.text);
        // Both sides pass through Visible, so the expected text is changed in the same way as the
        // written one. Line ends count: HEAD puts CR LF before the title line, while SCRIPT and
        // STYLE keep the LF of their text.
        EXPECT_EQ(Visible(Write(*element)), Visible(c.expected));
    }
}

TEST_F(ElementWrite, WritingTwiceGivesTheSameText)
{
    // Writers that tidy a value (FONT's COLOR, IMG's ALIGN) keep the tidied
    // value, so a second write matches the first.
    for (int tag : {TAG_FONT, TAG_IMG, TAG_OPTION}) {
        // One list of rows serves all three tags, each of which has a row aimed at it: COLOR in
        // quotes for FONT, an ALIGN that is no known word for IMG, and SELECTED for OPTION.
        std::unique_ptr<CElement> element =
            Made(tag, {A(ATTR_COLOR, "COLOR", "\"red\""), A(ATTR_ALIGN, "ALIGN", "odd"),
                       A(ATTR_SELECTED, "SELECTED", "")});
        // The same element is written twice, with no reading in between, so a writer that changes
        // its fields in a way that alters the next output is caught.
        const std::string first = Write(*element);
        EXPECT_EQ(Write(*element), first) << tag;
    }
}

TEST_F(ElementWrite, OptionWritesItsTextWithEntities)
{
    std::unique_ptr<CElement> element =
        Made(TAG_OPTION, {A(ATTR_SELECTED, "SELECTED", ""), Unknown("VALUE", "1")});
    // The cast gives access to the field that holds the option's text, and it also checks that the
    // factory makes a COptionElement for TAG_OPTION.
    auto* option = dynamic_cast<COptionElement*>(element.get());
    ASSERT_TRUE(option);
    option->m_strOptionText = "a < b";
    // The escaping must happen on the way out. If the writer stored "a &lt; b" back into the
    // field, the next write would escape the ampersand again and give "a &amp;lt; b".
    EXPECT_EQ(Visible(Write(*element)), Visible("<option selected value=1>a &lt; b</option>"));
    EXPECT_EQ(option->m_strOptionText, "a < b"); // the stored text is not changed
}

TEST_F(ElementWrite, LinksFollowTheFileBeingWritten)
{
    // target is the path of the file being written, and derived says that this file is only a
    // copy. The link read is the same in all cases, so these two alone decide the result.
    struct LinkCase {
        const char* why;
        const char* target;
        bool derived;
        const char* expected;
    };
    // The link held is /site/img/a b.gif. For a file in /site/ the common folder is dropped and
    // the blank is escaped, which gives img/a%20b.gif; from /site/other/ one step up is needed,
    // which gives ../img/a%20b.gif. From /other/ only the root is shared, so the link stays as
    // held and its blank is not escaped either.
    const LinkCase cases[] = {
        {"relative to the folder of the saved file", "/site/page.html", false,
         "<img src=\"img/a%20b.gif\" border=0>"},
        {"a derived copy keeps the link absolute, as held", "/tmp/copy.html", true,
         "<img src=\"/site/img/a b.gif\" border=0>"},
        {"a sibling folder is reached through ..", "/site/other/page.html", false,
         "<img src=\"../img/a%20b.gif\" border=0>"},
        {"a path that shares only the root with the file is a root-relative link: kept as held",
         "/other/page.html", false, "<img src=\"/site/img/a b.gif\" border=0>"},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.why);
        // A new element is made for each target, so no case sees what an earlier write may have
        // left in the element.
        std::unique_ptr<CElement> element = Made(TAG_IMG, {A(ATTR_SRC, "SRC", "\"/site/img/a b.gif\"")});
        EXPECT_EQ(Visible(Write(*element, c.target, c.derived)), Visible(c.expected));
    }
    // A link the save does not move keeps its blanks, its fragment and
    // its backslashes as read; a moved one is written with slashes and %20.
    std::unique_ptr<CElement> kept = Made(TAG_A, {A(ATTR_HREF, "HREF", "\"#SEE ALSO\"")});
    EXPECT_EQ(Visible(Write(*kept, "/site/page.html", false)), Visible("<a href=\"#SEE ALSO\"></a>"));
    // Backslashes count as folder separators when the link is moved, so this mixed path ends up as
    // the same img/a%20b.gif as the one with slashes only.
    std::unique_ptr<CElement> moved = Made(TAG_IMG, {A(ATTR_SRC, "SRC", "\"/site\\img\\a b.gif\"")});
    EXPECT_EQ(Visible(Write(*moved, "/site/page.html", false)), Visible("<img src=\"img/a%20b.gif\" border=0>"));
}

// EveryClassWritesItsOwnAttributesAndTheKeptOnes writes an INPUT with no parent. Here it has a
// real FORM above it, so the elements go into a page tree and the tree writes them instead of the
// Write helper.
TEST_F(ElementWrite, InputInsideAFormHasNoWrapper)
{
    // The tree needs a root before anything can be appended; a plain CElement is enough, since
    // writing starts at the FORM and the root does not appear in the output.
    doc->CreatePageTree(std::make_unique<CElement>());
    CPageTree* tree = doc->GetPageTree();
    // The node returned is kept because it is used twice: as the parent of the INPUT and as the
    // place where writing starts.
    CTreeNode* form = tree->AppendChild(tree->GetRoot(), Made(TAG_FORM, {A(ATTR_METHOD, "METHOD", "get")}));
    tree->AppendChild(form, Made(TAG_INPUT, {A(ATTR_TYPE, "TYPE", "text"), A(ATTR_SIZE, "SIZE", "\"20\"")}));
    CSource out(doc.get(), nullptr);
    // The output buffer has to be opened before the tree writes into it, and EndOutput, called
    // last, hands over the collected text.
    out.BeginOutput(true);
    // Both counters are passed by address, so they have to be variables that live through the
    // call. Their values afterwards are not checked.
    int indent = -1;
    int newLine = 0;
    tree->WriteSubtreeHtml(nullptr, out, form, -1, &indent, &newLine);
    std::string text;
    ASSERT_TRUE(out.EndOutput(text));
    EXPECT_EQ(Visible(text),
              Visible("<form method=\"get\"><input type=\"text\" size=\"20\"></form>"));
}

// The rule has two steps. First, a pair of equal quotes around the whole value is taken off. Then
// the content goes into double quotes, or into single quotes if it holds a double one; if it holds
// both kinds, double quotes are used and the inner double ones become &quot;.
TEST_F(ElementWrite, QuotingKeepsEveryCharacterOfTheValue)
{
    struct QuoteCase {
        const char* why;
        const char* value;
        const char* expected;
    };
    // The first two cases and the lone quote guard the first step: a quote at one end only is part
    // of the value, and a single character cannot be both ends of a pair. In 'say "hi"' the outer
    // quotes are taken off and put back, because the content holds double ones.
    const QuoteCase cases[] = {
        {"an unquoted value ending in a quote keeps it", "it's", "\"it's\""},
        {"an unquoted value starting with a quote keeps it", "'tis", "\"'tis\""},
        {"a value kept in double quotes is written as is", "\"a b\"", "\"a b\""},
        {"single quotes around the whole value become double", "'big'", "\"big\""},
        {"a value holding double quotes goes in single quotes", "say \"hi\"", "'say \"hi\"'"},
        {"a kept value whose content holds double quotes", "'say \"hi\"'", "'say \"hi\"'"},
        {"both kinds of quote: &quot; inside double quotes", "a\"b'c", "\"a&quot;b'c\""},
        {"a lone quote is content, not a pair", "\"", "'\"'"},
        {"empty quotes stay empty", "''", "\"\""},
        {"non-ASCII text is untouched", "日本語 café", "\"日本語 café\""},
    };
    // The function is called through the class name without an object, so it works on the value
    // alone and no document is needed.
    for (const QuoteCase& c : cases)
        EXPECT_EQ(QuoteProbe::QuoteAttributeValue(c.value), c.expected) << c.why;
}

namespace {

// A value a row of its kind takes and writes back unchanged (apart from
// quotes and letter case): a web address stays as it is wherever the
// page is, and the keywords are ones every class that reads them knows.
std::string SampleValue(const AttributeRow& row)
{
    // There is no default branch, so a compiler that warns about unhandled enumerators points here
    // when a new kind of value is added.
    switch (row.value) {
    case AttributeValue::Link:
        return "http://h/x.htm";
    case AttributeValue::Colour:
        // The colour has digits only, so it reads the same from a class that lowers the letters of
        // a colour and from one that leaves them.
        return "#123456";
    case AttributeValue::Number:
        return "7";
    case AttributeValue::Length:
        // A percentage also shows that the unit survives; a field that kept only the number would
        // write 42 and fail.
        return "42%";
    case AttributeValue::Flag:
        // The empty string is also the sign for WritesAttribute to look for the name alone.
        return "";
    case AttributeValue::Keyword:
        // The word has to fit the attribute, since a class may drop one it does not know: IMG
        // leaves out an ALIGN of "sideways". MIDDLE serves the keyword rows without a word of
        // their own here.
        if (row.name == "BEHAVIOR")
            return "SLIDE";
        if (row.name == "DIRECTION")
            return "RIGHT";
        if (row.name == "SHAPE")
            return "CIRCLE";
        return "MIDDLE";
    case AttributeValue::Text:
        break;
    }
    // Text rows leave the switch and end up here. The value has a letter and a digit but neither
    // blanks nor quotes, so it can be found whether it is written bare or in double quotes.
    return "t9";
}

// The characters are taken as unsigned char because toupper is undefined for negative values,
// which the bytes of non-ASCII text can be where char is signed.
std::string Upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

// Whether the written start tag carries the row's attribute with value:
// " NAME" alone for a flag, else " NAME=" and value in quotes or bare.
bool WritesAttribute(const std::string& written, const AttributeRow& row, const std::string& value)
{
    // Names are written in lower case and some values are too, so both the tag and what is
    // searched for are raised to upper case. A change of letter case alone is therefore not
    // reported.
    const std::string text = Upper(written);
    // The blank in front keeps a name from being found at the end of a longer one: " COLOR" does
    // not match inside " BGCOLOR".
    const std::string name = " " + Upper(std::string(row.name));
    if (value.empty()) {
        const size_t at = text.find(name);
        // The character after the name must end it, so a flag is not mistaken for the start of a
        // longer name or for an attribute with a value. If the text stops right after the name,
        // the index equals its length, which std::string allows and answers with a null character.
        return at != std::string::npos && (text[at + name.size()] == ' ' || text[at + name.size()] == '>');
    }
    const std::string bare = Upper(value);
    // Both forms are accepted because classes differ in whether they quote a value; which one is
    // right for which class is settled by the expected texts of
    // EveryClassWritesItsOwnAttributesAndTheKeptOnes.
    return text.find(name + "=" + bare) != std::string::npos ||
           text.find(name + "=\"" + bare + "\"") != std::string::npos;
}

} // namespace

// Every row of every element class (and CLASS and STYLE of every
// container) is read from its attribute, survives a copy and is written
// back by the copy: a row that names one field for reading and another
// for copying or writing, or that the engine skips, fails here.
TEST_F(ElementWrite, EveryRowOfEveryClassReadsCopiesAndWritesItsValue)
{
    int checked = 0;
    // The loop follows the tag table of the application, so a tag or a row added later is tested
    // without a change here, as long as SampleValue gives a value it accepts.
    for (const TagTableEntry& tag : app.GetTagTables()->TagRows()) {
        // The probe is made only to ask for its rows and whether it is a container. Tags for which
        // the factory makes no element are passed over.
        const std::unique_ptr<CElement> probe = CreateElementOfTag(doc.get(), tag.code);
        if (!probe)
            continue;
        // The rows are copied into a vector of their own so that the rows all containers share can
        // be added behind those of the class.
        std::vector<AttributeRow> rows(probe->GetAttributeRows().begin(), probe->GetAttributeRows().end());
        if (probe->IsContainer())
            rows.insert(rows.end(), CContainerElement::OwnAttributes().begin(),
                        CContainerElement::OwnAttributes().end());
        for (const AttributeRow& row : rows) {
            // Rows that are never read, never written or not copied cannot come through the whole
            // path from page to copy to output, so they are left out and not counted.
            if (row.read == AttributeRead::Never || row.write == AttributeWrite::Never || !row.copied)
                continue;
            const std::string value = SampleValue(row);
            // Each row gets a new element with that one attribute, so no other row can hide or
            // supply its value. The temporary string made from the name lives until the end of the
            // statement, so the pointer stays valid while Made runs.
            const std::unique_ptr<CElement> element = Made(tag.code, {A(row.code, std::string(row.name).c_str(), value.c_str())});
            // Only the copy is written, never the element that was read, so a field lost in
            // copying shows up as a missing attribute.
            const std::unique_ptr<CElement> copy = CopyElement(*element, 1);
            ASSERT_TRUE(copy) << tag.name;
            const std::string written = Write(*copy);
            EXPECT_TRUE(WritesAttribute(written, row, value)) << tag.name << " " << row.name << ": " << written;
            ++checked;
        }
    }
    // Without this count the test would also pass if the table were empty or nearly every row were
    // skipped. The limit is exclusive, so at least 151 rows must be checked; raise or lower it
    // only together with the tables.
    EXPECT_GT(checked, 150); // the tables hold that many rows that read and write
}
