/*
 * Follows CSS from a page's sheets and STYLE attributes through a container's BuildStyle into box
 * widths, layout state and drawing. The fixture builds an HTML, HEAD and BODY tree by hand, and
 * its helpers add sheets, styled containers and lines with fixed rectangles, so no page is read
 * and no text is measured. Layout and Draw are called in pairs, 100 to open an element and 101 to
 * close it; closing restores the format and completes the drawing. Drawing goes to a
 * CFixedMetricsDC whose records are compared, and pictures come from an in-memory cache that
 * counts its open references.
 */
#include <functional>
#include <map>

#include "FakePicture.h"
#include "ModelFixture.h"
#include "elements/ImageElements.h"
#include "elements/LinkElements.h"
#include "elements/ScriptElements.h"
#include "text/CssValues.h"
#include "text/Source.h"
#include "model/ContainerElement.h"
#include "util/FixedMetricsDC.h"
#include "util/Picture.h"
#include "view/InputView.h"

namespace {

// A 4 x 4 picture that only knows its file name.
class TilePicture : public FakePicture {
public:
    explicit TilePicture(const std::string& path) : FakePicture(path, 4) {}
};

// The picture cache kept in memory: a path in `files` opens.
class PictureApp : public CRazoruApp {
public:
    std::map<std::string, int> files; // path -> open references
    // Keeps the pictures until the application object goes, released or not. A pointer given out
    // stays valid when the vector grows, because only the unique_ptrs move.
    std::vector<std::unique_ptr<TilePicture>> pictures;

    // A path without an entry in files gives null, as for a file that cannot be opened. The
    // requested size is ignored. Each success adds one reference and makes a new picture, so the
    // count tells how often an element really opened its file.
    CPicture* OpenPicture(const std::string& path, int, int) override
    {
        auto it = files.find(path);
        if (it == files.end())
            return nullptr;
        ++it->second;
        pictures.push_back(std::make_unique<TilePicture>(path));
        return pictures.back().get();
    }
    // Finds the count through the picture's file name, which therefore has to be the path it was
    // opened with; another name would add an entry of its own to files and leave the real count
    // too high. Null is accepted and changes nothing.
    void ReleasePicture(CPicture* picture) override
    {
        if (picture)
            --files[picture->GetFileName()];
    }
};

class ContainerStyle : public ::testing::Test {
protected:
    // The order matters: settings are loaded before Row looks up tags, and the tree needs its root
    // before HEAD and BODY can be appended to it.
    ContainerStyle()
    {
        app.m_strProgramFolder = std::string(VIVADOV_DATA_DIR_DEFAULT) + "/";
        app.InitSettings();
        doc = std::make_unique<CRazoruDoc>();
        auto root = std::make_unique<TestHtml>(doc.get(), Row(TAG_HTML));
        // The raw pointer is taken before the root is moved into the document, which owns it from
        // then on.
        html = root.get();
        html->base = "/site/";
        doc->CreatePageTree(std::move(root));
        head = Add<CElement>(html, TAG_HEAD);
        body = Add<CElement>(html, TAG_BODY);
        doc->AttachView(&view);
        // The same base as the root's, so that links resolve alike whether the view or the HTML
        // element is asked.
        view.SetPageBase("/site/");
    }

    // A code that is missing from the table is reported but does not stop the test; the row then
    // keeps its default values.
    TagTableEntry Row(int code) const
    {
        TagTableEntry row;
        EXPECT_TRUE(app.LookupTag(code, row)) << code;
        return row;
    }

    // Appends a new element of class T as the last child of parent. The tree owns it, and the
    // returned pointer is for use in the test only.
    template <typename T> T* Add(CElement* parent, int code)
    {
        auto e = std::make_unique<T>(doc.get(), Row(code));
        T* raw = e.get();
        doc->GetPageTree()->AppendChild(parent->GetTreeNode(), std::move(e));
        return raw;
    }

    // Each call adds another STYLE element to the HEAD, so the order of the calls is the order of
    // the sheets.
    void AddStyleSheet(const std::string& text)
    {
        ParseStyleSheet(text, Add<CStyleElement>(head, TAG_STYLE)->m_styleRules);
    }
    // Like AddStyleSheet, but the rules sit in a LINK element, as a sheet from a file would; no
    // file is read.
    void AddLinkedSheet(const std::string& text)
    {
        ParseStyleSheet(text, Add<CLinkElement>(head, TAG_LINK)->m_styleRules);
    }

    // A container under the BODY with its CLASS and STYLE as read.
    CContainerElement* AddStyled(int code, const std::string& cls, const std::string& style)
    {
        CContainerElement* e = Add<CContainerElement>(body, code);
        // An empty CLASS or STYLE gets no row at all, so the element is like one whose tag never
        // had the attribute.
        std::vector<ParsedAttribute> rows;
        if (!cls.empty())
            rows.push_back({ATTR_CLASS, "CLASS", cls});
        if (!style.empty())
            rows.push_back({ATTR_STYLE, "STYLE", style});
        e->SetAttributes(rows);
        return e;
    }

    // A text run under parent with one laid-out line per box.
    void AddLines(CElement* parent, const std::vector<CRect>& boxes)
    {
        // The run is a child of the container, and the boxes are set on the run. The container has
        // to collect its lines from what it holds.
        CElement* run = Add<CElement>(parent, TAG_TEXT);
        for (size_t i = 0; i < boxes.size(); ++i)
            run->SetLineRect(nullptr, static_cast<int>(i), boxes[i], false);
    }

    // Declared first and so destroyed last: elements in doc release their background pictures
    // through the application when they go.
    PictureApp app;
    std::unique_ptr<CRazoruDoc> doc;
    CInputView view;
    // Pointers into the tree that doc owns.
    TestHtml* html = nullptr;
    CElement* head = nullptr;
    CElement* body = nullptr;
};

// Gives a property as text, widths included, so that a case table can hold names and expected
// values of one type.
std::string Field(const ElementStyle& s, const std::string& name)
{
    static const std::map<std::string, std::function<std::string(const ElementStyle&)>> kFields = {
        {"color", [](const ElementStyle& e) { return e.color; }},
        {"font-family", [](const ElementStyle& e) { return e.fontFamily; }},
        {"font-weight", [](const ElementStyle& e) { return e.fontWeight; }},
        {"font-style", [](const ElementStyle& e) { return e.fontStyle; }},
        {"text-align", [](const ElementStyle& e) { return e.textAlign; }},
        {"margin-left", [](const ElementStyle& e) { return std::to_string(e.margin.left); }},
        {"margin-top", [](const ElementStyle& e) { return std::to_string(e.margin.top); }},
    };
    // at throws std::out_of_range for a name that is not in the map, so a misspelt property fails
    // the test and cannot pass as empty.
    return kFields.at(name)(s);
}

} // namespace

TEST_F(ContainerStyle, BuildStyleTakesEachPropertyFromTheFirstSourceThatSetsIt)
{
    // For a P of class intro the sheet offers margin-left three times: 1 from P, 2 from .intro and
    // 4 from the H1, P rule. The class rule is stronger than both tag rules, so 2 is taken
    // although 4 comes later; without the class the later tag rule gives 4.
    AddStyleSheet("P { color: blue; font-family: TagFace; text-align: left; margin-left: 1px }\r\n"
                  ".intro { color: green; font-family: ClassFace; font-weight: bold; margin-left: 2px }\r\n"
                  "P.intro { color: red; margin-top: 3px }\r\n"
                  "H1, P { text-align: right; margin-left: 4px }\r\n"
                  "DIV.intro { color: purple }\r\n");
    // A second sheet with a P colour that must lose and a font-style that the first sheet lacks.
    AddLinkedSheet("P { color: lime; font-style: italic }");

    struct Case {
        int tag;
        const char* cls;
        const char* style;
        const char* property;
        const char* expected;
        const char* why;
    } cases[] = {
        {TAG_P, "intro", "", "color", "red", "TAG.CLASS beats .CLASS and TAG"},
        {TAG_P, "intro", "", "font-family", "ClassFace", ".CLASS beats TAG"},
        {TAG_P, "intro", "", "font-weight", "bold", "only the .CLASS rule sets it"},
        {TAG_P, "intro", "", "margin-left", "2", ".CLASS beats both TAG rules"},
        {TAG_P, "intro", "", "margin-top", "3", "only TAG.CLASS sets it"},
        {TAG_P, "intro", "", "text-align", "right", "within a sheet the later TAG rule wins"},
        {TAG_P, "\"intro\"", "\"color: navy; margin-left: 9px\"", "color", "navy", "STYLE beats every rule"},
        {TAG_P, "intro", "color: navy; margin-left: 9px", "margin-left", "9", "STYLE beats every rule"},
        {TAG_P, "INTRO", "", "color", "red", "class names compare without case"},
        {TAG_P, "", "", "color", "blue", "no class: the first sheet's TAG rule beats a later sheet's"},
        {TAG_P, "", "", "font-style", "italic", "a later sheet still fills what earlier ones left"},
        {TAG_P, "", "", "margin-left", "4", "the later of two TAG rules"},
        {TAG_P, "other", "", "font-family", "TagFace", "a class no rule names changes nothing"},
        {TAG_DIV, "intro", "", "color", "purple", "TAG.CLASS of another tag"},
        {TAG_DIV, "intro", "", "font-family", "ClassFace", ".CLASS applies to any tag"},
        {TAG_DIV, "", "", "color", "", "no rule names DIV"},
    };
    for (const Case& c : cases) {
        // A new element for each row, so no style built for an earlier row is reused.
        CContainerElement* e = AddStyled(c.tag, c.cls, c.style);
        const bool found = e->BuildStyle(&view);
        // A row may expect nothing in two ways: no style was built, checked here, or a style was
        // built without the property, which the comparison at the end covers.
        if (std::string(c.expected).empty() && !found) {
            EXPECT_EQ(e->GetElementStyle(), nullptr) << c.why;
            continue;
        }
        ASSERT_TRUE(found) << c.why;
        ASSERT_NE(e->GetElementStyle(), nullptr) << c.why;
        EXPECT_EQ(Field(*e->GetElementStyle(), c.property), c.expected) << c.property << ": " << c.why;
    }
}

TEST_F(ContainerStyle, ASelectorAppliesWhereItNamesTheKeyAndItsContextMatches)
{
    // The sheet opens with an @import, a statement without braces, so that the parser has to end
    // it at its semicolon to read the first rule correctly. The rules that follow use contexts by
    // descendant, by direct parent, by neighbour, by class and by ID.
    AddStyleSheet("@import url(base.css);\r\ndiv.sect p { color: red }\r\n"
                  "ul.toc > li { color: blue }\r\n"
                  "#main .note { color: green }\r\n"
                  "p.MsoNormal, li.MsoNormal { font-family: Word }\r\n"
                  "h2 + p { color: gray }\r\n"
                  "a:hover { color: lime }\r\n"
                  "body div p em { color: navy }\r\n"
                  "div#nav li { color: olive }\r\n");
    // BODY > DIV.sect > P, BODY > P, BODY > UL.toc > LI > UL > LI,
    // BODY > DIV#main > P.note, BODY > P.MsoNormal.
    CContainerElement* sect = AddStyled(TAG_DIV, "sect", "");
    CContainerElement* inSect = Add<CContainerElement>(sect, TAG_P);
    CContainerElement* em = Add<CContainerElement>(inSect, TAG_EM);
    CContainerElement* loose = AddStyled(TAG_P, "", "");
    CContainerElement* toc = AddStyled(TAG_UL, "toc", "");
    CContainerElement* item = Add<CContainerElement>(toc, TAG_LI);
    // Makes UL > LI inside the first LI. The inner UL has no class, so "ul.toc > li" must fail
    // here although UL.toc is an ancestor further up.
    CContainerElement* inner = Add<CContainerElement>(Add<CContainerElement>(item, TAG_UL), TAG_LI);
    CContainerElement* main = Add<CContainerElement>(body, TAG_DIV);
    // The ID is passed as an attribute row with code 0, and two classes share one CLASS value.
    // Matching has to find "sect" as a word in it and compare the ID without its quotes.
    main->SetAttributes(std::vector<ParsedAttribute>{{ATTR_CLASS, "CLASS", "wide sect"}, {0, "ID", "\"main\""}});
    CContainerElement* note = Add<CContainerElement>(main, TAG_P);
    note->SetAttributes(std::vector<ParsedAttribute>{{ATTR_CLASS, "CLASS", "note"}});
    CContainerElement* inMain = Add<CContainerElement>(main, TAG_P);
    CContainerElement* word = AddStyled(TAG_P, "MsoNormal", "");
    CContainerElement* link = AddStyled(TAG_A, "", "");
    // BODY > DIV#nav > UL > LI, the ID in the element's own field as the
    // reader stores it.
    CContainerElement* nav = AddStyled(TAG_DIV, "", "");
    // Here the ID goes through SetId, quotes included, so both places an ID can be in are covered.
    nav->SetId("\"nav\"");
    CContainerElement* navItem = Add<CContainerElement>(Add<CContainerElement>(nav, TAG_UL), TAG_LI);

    // For note two rules fit: "div.sect p" gives red, since its DIV also has the class sect, and
    // "#main .note" gives green. The key .note is a class and p is a tag, so green is taken.
    struct Case {
        CContainerElement* element;
        const char* property;
        const char* expected;
        const char* why;
    } cases[] = {
        {inSect, "color", "red", "P inside DIV.sect"},
        {loose, "color", "", "a P outside DIV.sect is not red"},
        {item, "color", "blue", "LI whose parent is UL.toc"},
        {inner, "color", "", "a deeper LI: its parent is not UL.toc"},
        {inMain, "color", "red", "DIV of two classes, one of them sect"},
        {note, "color", "green", "an ID and a class in the context; .CLASS before TAG"},
        {em, "color", "navy", "each step of a long context matches an ancestor"},
        {word, "font-family", "Word", "one selector of a list; the @import before it is passed over"},
        {link, "color", "", "a pseudo-class is not the plain tag"},
        {navItem, "color", "olive", "a TAG#ID step of the context"},
    };
    for (const Case& c : cases) {
        // The answer is ignored because several rows expect no style; the element is then asked
        // and a null style counts as an empty value.
        c.element->BuildStyle(&view);
        const ElementStyle* style = c.element->GetElementStyle();
        EXPECT_EQ(style ? Field(*style, c.property) : std::string(), c.expected) << c.why;
    }
}

// Rules inside an "@media" block apply only when a light screen matches
// its query; a size written ".9em" is a pixel height, not an HTML size.
TEST_F(ContainerStyle, MediaBlocksApplyOnlyWhereAScreenMatchesThem)
{
    // The media blocks for p set different properties, so each block can be judged by itself. Most
    // put another rule ahead of the one for p, which makes the parser tell the braces of inner
    // rules from the brace that ends the block.
    AddStyleSheet("p { color: red }\r\n"
                  "@media screen and (prefers-color-scheme: dark) {\r\n"
                  "html { color-scheme: dark; }\r\n"
                  "p { color: white }\r\n"
                  "}\r\n"
                  "@media print { body { margin: 0 }\r\n p { font-style: italic } }\r\n"
                  "@media (max-width: 5000px) { h1 { x: y }\r\n p { font-family: Narrow } }\r\n"
                  "@media (min-width: 5000px), print { h1 { x: y }\r\n p { font-weight: bold } }\r\n"
                  "@media not print { h1 { x: y }\r\n p { text-decoration: none } }\r\n"
                  "code { font-size: .9em !important }\r\n");
    CContainerElement* para = AddStyled(TAG_P, "", "");
    ASSERT_TRUE(para->BuildStyle(&view));
    const ElementStyle& style = *para->GetElementStyle();
    EXPECT_EQ(style.color, "red") << "the dark scheme's rule does not apply";
    EXPECT_EQ(style.fontStyle, "") << "print rules do not apply";
    EXPECT_EQ(style.fontFamily, "Narrow") << "a width the screen meets applies";
    EXPECT_EQ(style.fontWeight, "") << "no query of the list matches";
    EXPECT_EQ(style.textDecoration, "none") << "not print matches a screen";

    CContainerElement* code = AddStyled(TAG_CODE, "", "");
    ASSERT_TRUE(code->BuildStyle(&view));
    // Negative sizes are pixel heights and positive ones are HTML sizes 1 to 7. Taken of 16
    // pixels, .9em is about 14, so the result lies between -20 and 0; reading the text as "9em"
    // would fall far outside.
    EXPECT_LT(code->GetElementStyle()->fontSize, 0) << "a length is a pixel height";
    EXPECT_GT(code->GetElementStyle()->fontSize, -20);
}

TEST_F(ContainerStyle, ShorthandsAndPlainValuesTakeEffect)
{
    // The first rule gives a margin of 0 and then a bottom margin that rounds to 0. The plain p
    // rule is weaker and would supply 10 and 20 if a zero counted as not set.
    AddStyleSheet("p.MsoNormal { margin: 0in; margin-bottom: .0001pt }\r\n"
                  "p { margin: 10px 20px }\r\n"
                  "div { padding: 1px 2px 3px 4px; border: 2px solid red; margin: 5px !important }\r\n");
    CContainerElement* word = AddStyled(TAG_P, "MsoNormal", "");
    ASSERT_TRUE(word->BuildStyle(&view));
    // BoxSides lists left, right, top, bottom, which is not the order of the words in CSS.
    EXPECT_EQ(word->GetBoxWidths(), (BoxSides{0, 0, 0, 0})) << "0 given first holds against P's 10 and 20";
    // Separate marks record that a side was given, as the width 0 alone could not tell "given as
    // 0" from "not given".
    EXPECT_EQ(word->GetElementStyle()->marginGiven, (BoxSides{1, 1, 1, 1}));
    CContainerElement* plain = AddStyled(TAG_P, "", "");
    ASSERT_TRUE(plain->BuildStyle(&view));
    EXPECT_EQ(plain->GetBoxWidths(), (BoxSides{20, 20, 10, 10})) << "two words: top and bottom, then the sides";
    CContainerElement* div = AddStyled(TAG_DIV, "", "");
    ASSERT_TRUE(div->BuildStyle(&view));
    // The padding words 1, 2, 3, 4 go to top, right, bottom, left. With margin 5 and border 2 on
    // each side the sums are 11 left, 9 right, 8 top and 10 bottom.
    EXPECT_EQ(div->GetBoxWidths(), (BoxSides{5 + 4 + 2, 5 + 2 + 2, 5 + 1 + 2, 5 + 3 + 2}))
        << "four padding words go round from the top; the border on every side";
    EXPECT_EQ(div->GetElementStyle()->borderColorTop, "red");

    struct Case {
        const char* style;
        // The document's state while the element is open. A heading's weight is a flag of its own,
        // so "normal" has to clear both bold and heading to give thin text.
        bool bold, italic, underline, heading;
        const char* why;
    } cases[] = {
        {"font-weight: normal", false, true, true, false, "normal takes bold and a heading's weight away"},
        {"font-weight: 700", true, true, true, true, "a number of 600 or more is bold"},
        {"font-weight: 400; font-style: normal", false, false, true, false, "plain upright text"},
        {"text-decoration: none", true, true, false, true, "none takes the underline away"},
        {"color: red", true, true, true, true, "what the style leaves out stays"},
    };
    for (const Case& c : cases) {
        CContainerElement* span = AddStyled(TAG_SPAN, "", c.style);
        // All four are switched on first, because the rows are about what a style takes away; from
        // a cleared state "normal" and "none" would change nothing that could be seen.
        doc->SetBold(true);
        doc->SetItalic(true);
        doc->SetUnderline(true);
        doc->SetHeading(true);
        span->Layout(&view, span->GetTagCode(), 100, nullptr, 0, nullptr);
        EXPECT_EQ(doc->GetBold(), c.bold) << c.why;
        EXPECT_EQ(doc->GetItalic(), c.italic) << c.why;
        EXPECT_EQ(doc->GetUnderline(), c.underline) << c.why;
        EXPECT_EQ(doc->GetHeading(), c.heading) << c.why;
        span->Layout(&view, span->GetTagCode(), 101, nullptr, 0, nullptr);
        // Closing has to bring back flags the style had cleared, so the saved state is what counts
        // and not simply the opposite of what was set.
        EXPECT_TRUE(doc->GetBold() && doc->GetItalic() && doc->GetUnderline() && doc->GetHeading())
            << "closing restores: " << c.why;
    }
}

TEST_F(ContainerStyle, ABorderGivenForOneSideIsDrawnOnThatSideOnly)
{
    // Within a sheet the later rule is the stronger one.
    AddStyleSheet("div.warning { border: 1px solid #f00 }\r\n"
                  "div.warning { border: none; border-left: 4px solid #d13438 }\r\n"
                  "pre { color: navy; border-width: 2px }\r\n"
                  "pre { border-left: 4px solid black }\r\n"
                  "p { margin-left: 1px }\r\n"
                  "h1 { border-width: 1px; border-left-width: 4px }\r\n");
    struct Case {
        int tag;
        const char* cls;
        const char* style;
        // In the order left, right, top, bottom. For PRE the later rule gives 4 on the left, and
        // the earlier rule's 2 is used where no side has been given yet: {4, 2, 2, 2}.
        BoxSides widths;
        const char* why;
    } cases[] = {
        {TAG_PRE, "", "", {4, 2, 2, 2}, "a weaker rule's border-width fills the other sides only"},
        {TAG_DIV, "warning", "", {4, 0, 0, 0}, "none holds against a weaker rule's border"},
        {TAG_P, "", "border-left: 3px solid red", {3, 0, 0, 0}, "a weaker rule with no border adds none"},
        {TAG_H1, "", "", {4, 1, 1, 1}, "a side's own width over the box-wide one in the same rule"},
    };
    for (const Case& c : cases) {
        CContainerElement* e = AddStyled(c.tag, c.cls, c.style);
        ASSERT_TRUE(e->BuildStyle(&view)) << c.why;
        EXPECT_EQ(e->GetElementStyle()->borderWidth, c.widths) << c.why;
    }

    CContainerElement* only = AddStyled(TAG_DIV, "warning", "");
    // One line of 100 by 10 pixels, whose rectangle is the content box the border is placed
    // around.
    AddLines(only, {{10, 20, 110, 30}});
    only->Layout(&view, only->GetTagCode(), 100, nullptr, 0, nullptr);
    CFixedMetricsDC dc;
    only->Draw(&view, dc, 100);
    only->Draw(&view, dc, 101);
    // With a single border no two strips meet, so no corner polygons are recorded. The assertion
    // guards the indexes below.
    ASSERT_EQ(dc.GetRecords().size(), 1u) << "one strip, no corners";
    // The content starts at x = 10 and the border is 4 wide, so the strip runs from 6 to 10,
    // outside the content and as high as it.
    EXPECT_EQ(dc.GetRecords()[0].rect, (CRect{6, 20, 10, 30}));
    EXPECT_EQ(dc.GetRecords()[0].color, RGB(0xd1, 0x34, 0x38));
}

TEST_F(ContainerStyle, BoxWidthsFollowTheStyleOnBoxStyledTagsOnly)
{
    // The box-wide border-width comes last, yet the left border keeps its 3: a width given for one
    // side is stronger than one for all sides, whatever their order. The other three sides take 1.
    const std::string style = "margin-left: 1px; padding-left: 2px; border-left: 3px solid red; "
                              "margin-top: 4px; padding-right: 5px; border-width: 1px";
    CContainerElement* p = AddStyled(TAG_P, "", style);
    ASSERT_TRUE(p->BuildStyle(&view)) << "STYLE alone, no page sheets";
    // Left is 1 + 2 + 3 = 6, right is 5 + 1 = 6, top is 4 + 1 = 5, and the bottom has just its
    // border, 1.
    EXPECT_EQ(p->GetBoxWidths(), (BoxSides{6, 6, 5, 1})) << "margin + padding + border per side";
    EXPECT_EQ(p->GetElementStyle()->borderColorLeft, "red");
    p->SetLineRect(nullptr, 0, {0, 0, 100, 50}, false);
    // The last argument asks for the inner box. The line {0, 0, 100, 50} shrinks by 6, 5, 6 and 1
    // to {6, 5, 94, 49}; with false the rectangle comes back as it was stored.
    EXPECT_EQ(p->GetLineRect(nullptr, 0, true), (CRect{6, 5, 94, 49}))
        << "the inner box lies inside the widths";
    EXPECT_EQ(p->GetLineRect(nullptr, 0, false), (CRect{0, 0, 100, 50}));

    CContainerElement* span = AddStyled(TAG_SPAN, "", style);
    // The style is built as for the P; the tag alone decides that the widths stay zero.
    ASSERT_TRUE(span->BuildStyle(&view));
    EXPECT_EQ(span->GetBoxWidths(), BoxSides()) << "SPAN takes no box widths";

    // A picture's new size leaves out what its style puts around it, and
    // stays at least one pixel.
    auto* img = Add<CImageElement>(body, TAG_IMG);
    const std::vector<ParsedAttribute> imgStyle = {{ATTR_STYLE, "STYLE", "margin-left: 2px; margin-right: 2px; padding-top: 3px; margin-bottom: 4px"}};
    img->SetAttributes(imgStyle);
    ASSERT_TRUE(img->BuildStyle(&view));
    // The given size is that of the whole box. Margins take 2 + 2 from the width, 50 - 4 = 46, and
    // padding and margin take 3 + 4 from the height, 40 - 7 = 33. The results are stored as quoted
    // attribute values.
    doc->SetElementSize(img, 50, 40, -1, -1, -1);
    EXPECT_EQ(std::string(img->m_strWidth), "\"46\"");
    EXPECT_EQ(std::string(img->m_strHeight), "\"33\"");
    // 3 - 4 would be -1, so the width is raised to 1. The height is passed as -1, which means no
    // change.
    doc->SetElementSize(img, 3, -1, -1, -1, -1);
    EXPECT_EQ(std::string(img->m_strWidth), "\"1\"");
    EXPECT_EQ(std::string(img->m_strHeight), "\"33\"") << "no HEIGHT row leaves it";

    CContainerElement* plain = AddStyled(TAG_P, "", "");
    // No rule and no STYLE: the answer is false and no style object is made, so code that uses
    // GetElementStyle has to expect null.
    EXPECT_FALSE(plain->BuildStyle(&view));
    EXPECT_EQ(plain->GetElementStyle(), nullptr);
    EXPECT_EQ(plain->GetBoxWidths(), BoxSides());
    EXPECT_FALSE(plain->IsStyleBuilt());
}

TEST_F(ContainerStyle, LayoutAppliesTheStyleAndRestoresTheFormatExactly)
{
    struct Case {
        const char* align;
        int expected;
        const char* why;
    } cases[] = {
        {"center", ALIGN_CENTER, "center"},
        {"right center", ALIGN_RIGHT, "right is looked for first"},
        {"Right", ALIGN_RIGHT, "compared upper-cased"},
        {"justify", ALIGN_LEFT, "anything else is left"},
    };
    for (const Case& c : cases) {
        CContainerElement* p =
            AddStyled(TAG_P, "",
                      std::string("text-align: ") + c.align +
                          "; color: #ff0000; background-color: yellow; font-family: 'Arial';"
                          " font-size: 24px; font-weight: bold; font-style: italic;"
                          " text-decoration: underline line-through; margin-left: 7px");
        // A known start. The default face is a special value and not the name of a font, and
        // closing has to bring back exactly that value, not the face it stands for.
        doc->SetFaceName(kUseDefaultFace);
        doc->SetAlignment(ALIGN_LEFT);
        // A copy and not a reference: Layout changes the view's format, and the state from before
        // is needed for the comparison at the end.
        const TextFormat before = view.CharFormat();
        const int marginBefore = view.m_options.m_nPageMarginLeft;

        p->Layout(&view, p->GetTagCode(), 100, nullptr, 0, nullptr);
        EXPECT_EQ(doc->GetAlignment(), c.expected) << c.why;
        EXPECT_EQ(doc->GetTextColor(), PALETTERGB(255, 0, 0));
        // The flag has to be cleared along with setting the colour, as it marks the text colour as
        // the default one.
        EXPECT_FALSE(view.CharFormat().defaultTextColor);
        EXPECT_EQ(doc->GetBackColor(), PALETTERGB(255, 255, 0));
        EXPECT_FALSE(view.CharFormat().defaultBackground);
        std::string face;
        doc->GetFaceName(face, true);
        EXPECT_EQ(face, "Arial") << "unquoted";
        EXPECT_EQ(doc->GetFontSize(), -24) << "a length is a pixel height";
        EXPECT_TRUE(doc->GetBold() && doc->GetItalic() && doc->GetUnderline() && doc->GetStrikeOut());
        // The style has no padding or border, so its margin-left of 7 is the whole left width.
        EXPECT_EQ(view.m_options.m_nPageMarginLeft, marginBefore + 7) << "margins widen by the box widths";

        p->Layout(&view, p->GetTagCode(), 101, nullptr, 0, nullptr);
        const TextFormat& after = view.CharFormat();
        // Compares the fields one by one, so a format field that a style can change is only
        // covered here if it is named.
        EXPECT_TRUE(after.size == before.size && after.textColor == before.textColor &&
                    after.backColor == before.backColor && after.faceName == before.faceName &&
                    after.italic == before.italic && after.bold == before.bold &&
                    after.underline == before.underline && after.strike == before.strike &&
                    after.alignment == before.alignment &&
                    after.defaultTextColor == before.defaultTextColor &&
                    after.defaultBackground == before.defaultBackground)
            << "closing restores the format";
        EXPECT_EQ(after.faceName, kUseDefaultFace);
        // The page margin is kept apart from the character format and has to be put back as well;
        // otherwise each styled block would push the following text further to the right.
        EXPECT_EQ(view.m_options.m_nPageMarginLeft, marginBefore);
    }
}

TEST_F(ContainerStyle, SpanIsNotAlignedButTakesItsOtherProperties)
{
    CContainerElement* span = AddStyled(TAG_SPAN, "", "text-align: center; color: blue");
    // Set to LEFT so that a centre taken from the style would show.
    doc->SetAlignment(ALIGN_LEFT);
    span->Layout(&view, span->GetTagCode(), 100, nullptr, 0, nullptr);
    EXPECT_EQ(doc->GetAlignment(), ALIGN_LEFT) << "SPAN is not a tag that can be aligned";
    EXPECT_EQ(doc->GetTextColor(), PALETTERGB(0, 0, 255));
    span->Layout(&view, span->GetTagCode(), 101, nullptr, 0, nullptr);
}

TEST_F(ContainerStyle, BlockDrawsBackgroundPictureAndBorders)
{
    // An entry with the count 0 makes the path one that can be opened.
    app.files["/site/img/bg.gif"] = 0;
    CContainerElement* div = AddStyled(TAG_DIV, "",
                                       "background-color: yellow; padding-left: 2px; padding-top: 1px;"
                                       " border-top: 3px solid red; border-left-width: 4px;"
                                       " background-image: url(img/bg.gif)");
    // Two lines of different width. Their union {10, 20, 110, 40} is the content box, so the
    // shorter second line does not narrow it.
    AddLines(div, {{10, 20, 110, 30}, {10, 30, 90, 40}});
    // Opening the layout builds the style, and with it the picture is opened, before anything is
    // drawn.
    div->Layout(&view, div->GetTagCode(), 100, nullptr, 0, nullptr);
    ASSERT_NE(div->GetBackgroundPicture(), nullptr) << "opened through the cache against the page base";
    EXPECT_EQ(app.files["/site/img/bg.gif"], 1);

    CFixedMetricsDC dc;
    div->Draw(&view, dc, 100);
    div->Draw(&view, dc, 101);
    const auto& r = dc.GetRecords();
    // The padding moves the left edge from 10 to 8 and the top from 20 to 19. Colour and picture
    // fill this box, while the borders lie outside it.
    const CRect box{8, 19, 110, 40}; // the content grown by the padding
    // The order is part of the result, since later records cover earlier ones: colour, picture,
    // then for each border its strip and its corner.
    ASSERT_EQ(r.size(), 6u);
    EXPECT_EQ(r[0].kind, DrawKind::FillRect);
    EXPECT_EQ(r[0].rect, box);
    EXPECT_EQ(r[0].color, RGB(255, 255, 0));
    EXPECT_EQ(r[1].kind, DrawKind::TiledPicture);
    EXPECT_EQ(r[1].rect, box);
    EXPECT_EQ(r[1].points, std::vector<CPoint>{box.TopLeft()});
    // Top border: its strip above the box, then the corner it shares with
    // the left border, cut at the diagonal.
    EXPECT_EQ(r[2].kind, DrawKind::FillRect);
    // The strip is 3 high and ends at the box's top edge, from 19 - 3 = 16 to 19. It spans just
    // the width of the box; the corner to its left is drawn separately.
    EXPECT_EQ(r[2].rect, (CRect{8, 16, 110, 19}));
    EXPECT_EQ(r[2].color, RGB(255, 0, 0));
    EXPECT_EQ(r[3].kind, DrawKind::Polygon);
    EXPECT_EQ(r[3].brush, RGB(255, 0, 0));
    // A null pen leaves the triangle without an outline, so no edge line crosses into the other
    // border's half.
    EXPECT_EQ(r[3].pen.style, PenStyle::Null);
    // The corner is the rectangle from (4, 16) to (8, 19): 4 wide for the left border and 3 high
    // for the top one. The top border takes the half above the diagonal.
    EXPECT_EQ(r[3].points, (std::vector<CPoint>{{4, 16}, {8, 16}, {8, 19}}));
    // Left border: no colour given, so black; its half of the corner.
    EXPECT_EQ(r[4].rect, (CRect{4, 19, 8, 40}));
    EXPECT_EQ(r[4].color, RGB(0, 0, 0));
    // The other half below the same diagonal, from (4, 16) to (8, 19), so the two triangles fill
    // the corner together.
    EXPECT_EQ(r[5].points, (std::vector<CPoint>{{4, 16}, {8, 19}, {4, 19}}));
}

TEST_F(ContainerStyle, BackgroundPictureIsReleasedWithItsElement)
{
    app.files["/site/bg.gif"] = 0;
    {
        // A local element that no tree owns, so its destructor runs at the closing brace and the
        // reference it holds can be checked right after.
        CContainerElement loose(doc.get(), Row(TAG_DIV));
        loose.SetStyle("background-image: url('bg.gif')");
        ASSERT_TRUE(loose.BuildStyle(&view));
        EXPECT_EQ(app.files["/site/bg.gif"], 1) << "resolved against the view's page base";
        // A second build finds the picture already open. Another open would raise the count to 2,
        // and the check after the block would then not find 0.
        loose.BuildStyle(&view);
        EXPECT_EQ(app.files["/site/bg.gif"], 1) << "opened once, not on every rebuild";
    }
    EXPECT_EQ(app.files["/site/bg.gif"], 0);

    // Both bases are cleared, the view's and the HTML element's, as either could still resolve the
    // link.
    view.SetPageBase("");
    html->base = "";
    CContainerElement* e = AddStyled(TAG_DIV, "", "background-image: url(bg.gif)");
    e->BuildStyle(&view);
    EXPECT_EQ(e->GetBackgroundPicture(), nullptr) << "no base: a relative link is not opened";
}

TEST_F(ContainerStyle, InlineBackgroundFollowsTheTextShape)
{
    // The lines of one inline element and the polygon expected around them, with the points
    // running clockwise from the first line's start.
    struct Case {
        std::vector<CRect> lines;
        std::vector<CPoint> outline; // empty: the whole box is filled
        const char* why;
    } cases[] = {
        {{{30, 0, 100, 10}, {0, 10, 100, 20}, {0, 20, 60, 30}},
         {{30, 0}, {100, 0}, {100, 20}, {60, 20}, {60, 30}, {0, 30}, {0, 10}, {30, 10}},
         "three lines: from the first line's start to the last line's end"},
        {{{30, 0, 100, 10}, {0, 10, 100, 20}},
         {{30, 0}, {100, 0}, {100, 20}, {0, 20}, {0, 10}, {30, 10}},
         "the last line reaches the right edge: six points"},
        {{{0, 0, 100, 10}, {0, 10, 40, 20}},
         {{0, 0}, {100, 0}, {100, 10}, {40, 10}, {40, 20}, {0, 20}},
         "the first line starts at the left edge: six points"},
        {{{5, 0, 50, 10}}, {}, "one line fills its box"},
    };
    // In the first row the path starts at (30, 0), follows the right edge down to 20, steps in to
    // 60 for the short last line, returns along the bottom to the left edge and climbs to 10,
    // where it steps in to 30. Where a line reaches the edge, that step and its two points fall
    // away.
    for (const Case& c : cases) {
        CContainerElement* span = AddStyled(TAG_SPAN, "", "background-color: red");
        AddLines(span, c.lines);
        // Layout is opened and closed before drawing, since building the style is part of opening.
        span->Layout(&view, span->GetTagCode(), 100, nullptr, 0, nullptr);
        span->Layout(&view, span->GetTagCode(), 101, nullptr, 0, nullptr);
        CFixedMetricsDC dc;
        span->Draw(&view, dc, 100);
        span->Draw(&view, dc, 101);
        // One record means that the shape is painted in one piece and not as a rectangle for each
        // line.
        ASSERT_EQ(dc.GetRecords().size(), 1u) << c.why;
        const DrawRecord& r = dc.GetRecords()[0];
        if (c.outline.empty()) {
            EXPECT_EQ(r.kind, DrawKind::FillRect) << c.why;
            // A single line has no steps, so the plain rectangle of the element's box is enough.
            EXPECT_EQ(r.rect, span->GetBox()) << c.why;
        } else {
            EXPECT_EQ(r.kind, DrawKind::Polygon) << c.why;
            EXPECT_EQ(r.points, c.outline) << c.why;
            EXPECT_EQ(r.brush, RGB(255, 0, 0)) << c.why;
        }
    }
}

TEST_F(ContainerStyle, RowPaintsEachCellsLineBox)
{
    // The row itself gets no lines; its colour has to be painted through its cells.
    CContainerElement* tr = AddStyled(TAG_TR, "", "background-color: blue");
    CElement* first = Add<CElement>(tr, TAG_TD);
    CElement* second = Add<CElement>(tr, TAG_TD);
    // The rectangles are set on the TDs directly, without runs inside them, as the row looks at
    // the cells' own line boxes.
    first->SetLineRect(nullptr, 0, {0, 0, 50, 20}, false);
    second->SetLineRect(nullptr, 0, {50, 0, 120, 20}, false);
    tr->Layout(&view, tr->GetTagCode(), 100, nullptr, 0, nullptr);
    tr->Layout(&view, tr->GetTagCode(), 101, nullptr, 0, nullptr);
    CFixedMetricsDC dc;
    tr->Draw(&view, dc, 100);
    tr->Draw(&view, dc, 101);
    // Two fills, one for each cell, and not one over the joined area {0, 0, 120, 20}.
    ASSERT_EQ(dc.GetRecords().size(), 2u);
    EXPECT_EQ(dc.GetRecords()[0].rect, (CRect{0, 0, 50, 20}));
    EXPECT_EQ(dc.GetRecords()[1].rect, (CRect{50, 0, 120, 20}));
}

TEST_F(ContainerStyle, NothingIsDrawnWithoutAStyleOrABox)
{
    CFixedMetricsDC dc;
    // This one has a box but no style; the second below has a style with a colour and a border but
    // no lines, and so no box. Both share one dc, which must stay empty.
    CContainerElement* plain = AddStyled(TAG_DIV, "", "");
    AddLines(plain, {{0, 0, 10, 10}});
    plain->Layout(&view, plain->GetTagCode(), 100, nullptr, 0, nullptr);
    plain->Draw(&view, dc, 100);
    CContainerElement* empty = AddStyled(TAG_DIV, "", "background-color: red; border-top-width: 2px");
    empty->Layout(&view, empty->GetTagCode(), 100, nullptr, 0, nullptr);
    empty->Draw(&view, dc, 100);
    empty->Draw(&view, dc, 101);
    EXPECT_TRUE(dc.GetRecords().empty());
}

// The start tag a container writes (tag names in lower case).
std::string WrittenTag(CContainerElement& e, CInputView& view)
{
    CSource out(e.GetDocument(), &view);
    out.BeginOutput(true);
    // Starting values for the indentation and line state that the writer keeps through the two
    // pointers.
    int indent = -1;
    int newLine = 0;
    e.WriteHtml(out, e.GetTagCode(), WRITE_OPEN, 0, &indent, &newLine);
    std::string text;
    EXPECT_TRUE(out.EndOutput(text));
    // Skips whatever the writer puts before the tag. The cut then ends at the first '>', so a '>'
    // inside an attribute value would shorten the result; the styles used here have none.
    const size_t start = text.find('<');
    return text.substr(start, text.find('>', start) + 1 - start);
}

TEST_F(ContainerStyle, StyleAttributeIsReadAbsoluteAndWrittenRelativeAndWhole)
{
    struct Case {
        const char* read;
        const char* stored;
        const char* written;
        const char* why;
    } cases[] = {
        {"\"background-image: url(img/a.gif); zoom: 2\"",
         "\"background-image: url('file:///site/img/a.gif'); zoom: 2\"",
         "<p style=\"background-image: url('img/a.gif'); zoom: 2\">",
         "absolute while edited, relative when written; the unknown declaration stays"},
        {"'background-image: url(a.gif); font-family: \"Times New Roman\"'",
         "\"background-image: url('file:///site/a.gif'); font-family: \"Times New Roman\"\"",
         "<p style=\"background-image: url('a.gif'); font-family: &quot;Times New Roman&quot;\">",
         "a value ending in its own quote stays whole through the rewrite"},
        {"'font-family: \"Times New Roman\"'", "'font-family: \"Times New Roman\"'",
         "<p style='font-family: \"Times New Roman\"'>", "nothing to rewrite: kept as read"},
    };
    for (const Case& c : cases) {
        CContainerElement* p = AddStyled(TAG_P, "", c.read);
        // The held value is checked before writing, so a mistake in reading is not hidden by an
        // equal and opposite one in the writer.
        EXPECT_EQ(p->GetStyle(), c.stored) << c.why;
        EXPECT_EQ(WrittenTag(*p, view), c.written) << c.why;
    }
}

TEST_F(ContainerStyle, AttributesAndCopies)
{
    CContainerElement* p = Add<CContainerElement>(body, TAG_P);
    // CLASS and STYLE go into fields of their own, and ALIGN is the one row left for the kept
    // attributes. Keeping the other two as well would write them twice.
    const std::vector<ParsedAttribute> rows = {
        {ATTR_CLASS, "CLASS", "\"a\""}, {ATTR_STYLE, "STYLE", "\"color: red\""}, {1001, "ALIGN", "\"left\""}};
    p->SetAttributes(rows);
    EXPECT_EQ(p->GetClass(), "\"a\"");
    EXPECT_EQ(p->GetStyle(), "\"color: red\"") << "no URL to rewrite: kept as read";
    ASSERT_EQ(p->GetKeptAttributes().size(), 1u) << "CLASS and STYLE are not kept twice";

    CContainerElement copy(doc.get(), Row(TAG_P));
    copy.CopyFrom(*p);
    EXPECT_EQ(copy.GetClass(), "\"a\"");
    EXPECT_EQ(copy.GetStyle(), "\"color: red\"");
    CElement other(doc.get(), Row(TAG_BR));
    // The source is a plain CElement, which has no CLASS or STYLE. The copy has to notice this and
    // leave its own values in place instead of clearing them.
    copy.CopyFrom(other);
    EXPECT_EQ(copy.GetClass(), "\"a\"") << "a non-container copies no CLASS or STYLE";
}

TEST(CssLengths, PixelsAndFontSizes)
{
    // Points count 96 pixels to 72 points, so 9pt is 9 * 96 / 72 = 12. The em rows use the 16
    // passed in the call, so .5em is 8. A text that gives no usable length answers 0, the same as
    // a length of zero, and 99999px is cut to 10000.
    struct Case {
        const char* text;
        int pixels;
        const char* why;
    } lengths[] = {
        {"12px", 12, "pixels"},
        {"12", 12, "no unit counts as pixels"},
        {"9pt", 12, "points"},
        {"2em", 32, "em against 16 pixels"},
        {"1in", 96, "inches"},
        {"thick", 5, "border keyword"},
        {"50%", 0, "percentages are left to layout"},
        {"auto", 0, "not a length"},
        {"-5px", 0, "no negative widths"},
        {"99999px", 10000, "kept within the page"},
        {"'3px'", 3, "quotes ignored"},
        {".5em", 8, "a number may start with its point"},
        {"1.5rem", 24, "rem against the root's 16 pixels"},
    };
    for (const auto& c : lengths)
        EXPECT_EQ(CssLengthToPixels(c.text, 16), c.pixels) << c.text << ": " << c.why;

    // Sizes run from 1 to 7, and 0 means that the text is no size. Lengths go through pixels
    // first: 12pt is 12 * 96 / 72 = 16 pixels and so size 3, the same as "16px", while 100px is
    // above the largest step and gives 7.
    struct SizeCase {
        const char* text;
        int size;
        const char* why;
    } sizes[] = {
        {"medium", 3, "keyword"},
        {"XX-Large", 6, "keywords ignore case"},
        {"16px", 3, "the size of 16 pixels"},
        {"24px", 5, "exactly size 5"},
        {"12pt", 3, "12pt is 16 pixels"},
        {"100px", 7, "beyond the table"},
        {"bigger", 0, "no size"},
    };
    for (const auto& c : sizes)
        EXPECT_EQ(CssFontSizeToHtmlSize(c.text), c.size) << c.text << ": " << c.why;
}

// A STYLE element's imported sheets come before its own rules, so that its
// own rules win and the imports fill what they leave.
TEST_F(ContainerStyle, AStyleElementsImportedRulesComeBeforeItsOwn)
{
    auto* style = Add<CStyleElement>(head, TAG_STYLE);
    // Both lists are filled by hand, so no sheet has to be loaded.
    ParseStyleSheet("p { color: red }", style->m_styleRules);
    // The imported rule competes for the colour and adds a font-style. The two lists behave as one
    // sheet in which the later rule wins; as two separate sheets, the earlier one would win and
    // the colour would be blue.
    ParseStyleSheet("p { color: blue; font-style: italic }", style->m_importedRules);
    CContainerElement* para = AddStyled(TAG_P, "", "");
    ASSERT_TRUE(para->BuildStyle(&view));
    EXPECT_EQ(para->GetElementStyle()->color, "red");
    EXPECT_EQ(para->GetElementStyle()->fontStyle, "italic");
}
