/*
 * Checks how element objects take parsed attributes into fields of their own, keep the rest, and
 * carry both into copies. Elements come from CreateElementOfTag, get rows of code, name and value
 * through SetAttributes, and are then read through casts to their concrete class. A table of cases
 * drives the broad test: a probe turns the fields of one class into a single text, compared before
 * the rows are set, after, and on copies. The later tests take up what such a table cannot show:
 * stepped values, keyword matching, link comparison, and file references that depend on the page
 * the element is linked into.
 */
#include <functional>
#include <sstream>

#include "../model/ModelFixture.h"
#include "elements/BlockElements.h"
#include "elements/ComponentElements.h"
#include "elements/FormElements.h"
#include "elements/FrameElements.h"
#include "elements/ImageElements.h"
#include "elements/MapElements.h"
#include "elements/LinkElements.h"
#include "elements/ListElements.h"
#include "elements/MarqueeElements.h"
#include "elements/ObjectElements.h"
#include "elements/PageElements.h"
#include "elements/PhraseElements.h"
#include "elements/ScriptElements.h"
#include "elements/TableElements.h"
#include "model/ElementFactory.h"
#include "util/HtmlColor.h"

using ElementClasses = ModelTest;

namespace {

// Attribute rows as the reader makes them: code, name, value.
ParsedAttribute A(int code, const char* name, const char* value)
{
    return ParsedAttribute{code, name, value};
}

// The class's own fields of an element, as one text.
using Probe = std::function<std::string(const CElement&)>;

// Wraps a reader for one concrete class as a Probe that accepts any CElement. T cannot be deduced
// from a lambda passed as a std::function, so callers have to name it, as in
// Fields<CAnchorElement>.
template <typename T> Probe Fields(std::function<std::string(const T&)> f)
{
    // The reader is captured by value because the returned Probe outlives this call; a reference
    // to the parameter would dangle.
    return [f](const CElement& e) {
        // An element of another class yields a text that matches no expected one, so a wrong class
        // from the factory shows up as a failed comparison and not as a null dereference.
        const T* t = dynamic_cast<const T*>(&e);
        return t ? f(*t) : std::string("<wrong class>");
    };
}

// Ends every part with a bar, the last one too, so an empty field still shows: the parts 4, 30 and
// an empty text give "4|30||". A new expected text needs that closing bar as well.
std::string Join(std::initializer_list<std::string> parts)
{
    std::string out;
    for (const std::string& p : parts)
        out += p + "|";
    return out;
}

std::string Int(int n)
{
    return std::to_string(n);
}

// Two attributes no class has a field for, mixed among the class's own.
const ParsedAttribute kForeign1 = A(0, "DATA-ONE", "1");
const ParsedAttribute kForeign2 = A(1036, "NOWRAP", "");

// One row of the table. The attribute list must hold at least one entry, because the test splits
// off its last one, and the expected text must list the fields in the same order as the probe
// joins them.
struct ClassCase {
    const char* reason;
    int code;
    std::vector<ParsedAttribute> attributes; // kForeign1 and kForeign2 are added around them
    std::string fields;                      // Probe's text after SetAttributes
    Probe probe;
};

// Builds the table anew on each call. Several rows give a value whose stored form differs from the
// form read, such as quotes removed or a flag turned into 1, so the expected text is the stored
// form and not a copy of the input.
std::vector<ClassCase> Cases()
{
    return {
        {"A keeps HREF with its quotes, TARGET and the handlers", TAG_A,
         {A(1021, "HREF", "\"a.htm\""), A(5095, "TARGET", "_top"), A(1089, "ONMOUSEOVER", "over()")},
         "\"a.htm\"|_top|over()|",
         Fields<CAnchorElement>([](const CAnchorElement& e) {
             return Join({e.m_strHref, e.m_strTarget, e.m_strOnMouseOver});
         })},
        {"IMG keeps SRC and USEMAP as read", TAG_IMG,
         {A(1046, "SRC", "\"pic.gif\""), A(1052, "USEMAP", "\"#m\""), A(1004, "ALT", "x")},
         "\"pic.gif\"|\"#m\"|x|",
         Fields<CImageElement>([](const CImageElement& e) { return Join({e.m_strSrc, e.GetUseMap(), e.m_strAlt}); })},
        {"APPLET strips the quotes of CODE and of an unlinked CODEBASE", TAG_APPLET,
         {A(1064, "CODE", "\"Clock.class\""), A(1063, "CODEBASE", "\"classes\""), A(1058, "WIDTH", "100")},
         "Clock.class|classes|100|",
         Fields<CAppletElement>([](const CAppletElement& e) {
             return Join({e.m_strCode, e.m_strCodeBase, e.m_strWidth});
         })},
        {"FRAME keeps SRC decoded and NAME", TAG_FRAME,
         {A(1046, "SRC", "a%20b.htm"), A(1032, "NAME", "main"), A(1034, "NORESIZE", "no")},
         "a b.htm|main|1|",
         Fields<CFrameElement>([](const CFrameElement& e) {
             // NORESIZE is given as "no" and still ends as 1: the value does not switch the flag
             // off. SRC has its %20 turned into a space.
             return Join({e.m_strSrc, e.GetName(), e.m_strNoResize});
         })},
        {"EMBED keeps SRC and its box", TAG_EMBED,
         {A(1046, "SRC", "movie.avi"), A(1020, "HEIGHT", "40"), A(1058, "WIDTH", "60")},
         "movie.avi|40|60|0|",
         Fields<CEmbedElement>([](const CEmbedElement& e) {
             return Join({e.m_strSrc, e.m_strHeight, e.m_strWidth, Int(e.m_nKind)});
         })},
        {"INPUT keeps TYPE without quotes", TAG_INPUT,
         {A(1051, "TYPE", "\"checkbox\""), A(1010, "CHECKED", ""), A(1054, "VALUE", "v")},
         "checkbox|1|v|",
         Fields<CInputElement>([](const CInputElement& e) {
             return Join({e.GetTypeText(), Int(e.m_nChecked), e.m_strValue});
         })},
        {"FONT keeps SIZE, COLOR and FACE", TAG_FONT,
         {A(1045, "SIZE", "+1"), A(1012, "COLOR", "#FF0000"), A(1019, "FACE", "Arial")},
         "+1|#FF0000|Arial|",
         Fields<CFontElement>([](const CFontElement& e) {
             return Join({e.m_strSize, e.m_strColor, e.m_strFace});
         })},
        {"BODY keeps OnLoad and TEXT with its colour", TAG_BODY,
         {A(1073, "ONLOAD", "init()"), A(1049, "TEXT", "#0000FF")},
         "init()|#0000FF|" + Int(static_cast<int>(ParseHtmlColor("#0000FF"))) + "|",
         Fields<CBodyElement>([](const CBodyElement& e) {
             // The expected number is computed with ParseHtmlColor too, so this case shows that
             // TEXT is parsed into m_crText as well as kept as text, but not which number a colour
             // becomes.
             return Join({e.m_strOnLoad, e.m_strText, Int(static_cast<int>(e.m_crText))});
         })},
        {"TABLE keeps BORDER and spacing texts", TAG_TABLE,
         {A(1007, "BORDER", "1"), A(1008, "CELLSPACING", "2"), A(1061, "CAPTION", "c")},
         "1|2|c|",
         Fields<CTableElement>([](const CTableElement& e) {
             return Join({e.m_strBorder, e.m_strCellSpacing, e.m_strCaption});
         })},
        {"TD keeps spans and NOWRAP", TAG_TD,
         {A(1014, "COLSPAN", "2"), A(1041, "ROWSPAN", "3"), A(1036, "NOWRAP", "")},
         "2|3|1|",
         Fields<CTableCellElement>([](const CTableCellElement& e) {
             return Join({e.m_strColSpan, e.m_strRowSpan, Int(e.m_bNoWrap)});
         })},
        {"UL keeps TYPE and reads its bullet kind", TAG_UL,
         {A(1051, "TYPE", "circle"), A(1015, "COMPACT", "")},
         "circle|2|1|",
         Fields<CUnorderedListElement>([](const CUnorderedListElement& e) {
             return Join({e.m_strType, Int(e.m_nBulletKind), Int(e.m_nCompact)});
         })},
        {"OL keeps TYPE and START", TAG_OL,
         {A(1051, "TYPE", "I"), A(1047, "START", "3")},
         "I|3|",
         Fields<COrderedListElement>([](const COrderedListElement& e) {
             return Join({e.GetTypeAttribute(), e.m_strStart});
         })},
        {"FORM keeps ACTION and METHOD", TAG_FORM,
         {A(1001, "ACTION", "/cgi"), A(1030, "METHOD", "post")},
         "/cgi|post|",
         Fields<CFormElement>([](const CFormElement& e) { return Join({e.m_strAction, e.m_strMethod}); })},
        {"TEXTAREA keeps ROWS and COLS; its text is its content", TAG_TEXTAREA,
         {A(1040, "ROWS", "4"), A(1013, "COLS", "30")},
         "4|30||",
         Fields<CTextAreaElement>([](const CTextAreaElement& e) {
             // The last part is empty because neither ROWS nor COLS supplies text, which is why
             // the expected string ends in two bars.
             return Join({e.m_strRows, e.m_strCols, e.GetText()});
         })},
        {"AREA keeps its shape, COORDS and HREF", TAG_AREA,
         {A(1044, "SHAPE", "circ"), A(1017, "COORDS", "1,2,3"), A(1021, "HREF", "x.htm")},
         "circ|1|1,2,3|x.htm|",
         Fields<CAreaElement>([](const CAreaElement& e) {
             // The shape is held twice: as the word read, "circ", and as the number found for it
             // by prefix.
             return Join({e.m_strShape, Int(e.m_nShape), e.m_strCoords, e.m_strHref});
         })},
        {"META keeps HTTP-EQUIV; CONTENT is its text", TAG_META,
         {A(1023, "HTTP-EQUIV", "refresh"), A(1016, "CONTENT", "5")},
         "refresh|5|",
         Fields<CMetaElement>([](const CMetaElement& e) { return Join({e.m_strHttpEquiv, e.GetText()}); })},
        {"SCRIPT keeps LANGUAGE with its quotes", TAG_SCRIPT,
         {A(1092, "LANGUAGE", "\"JavaScript\"")},
         "\"JavaScript\"|",
         Fields<CScriptElement>([](const CScriptElement& e) { return Join({e.m_strLanguage}); })},
        {"MARQUEE keeps its words upper-cased and ALIGN quoted", TAG_MARQUEE,
         {A(1065, "BEHAVIOR", "slide"), A(1002, "ALIGN", "middle"), A(1069, "LOOP", "3")},
         "SLIDE|1|\"MIDDLE\"|1|3|",
         Fields<CMarqueeElement>([](const CMarqueeElement& e) {
             // BEHAVIOR and ALIGN are each held as text and as number. Only ALIGN gains quotes:
             // slide becomes SLIDE with 1, while middle becomes "MIDDLE" in quotes with 1. LOOP
             // stays as read.
             return Join({e.m_strBehavior, Int(e.m_nBehavior), e.m_strAlign, Int(e.m_nAlign), e.m_strLoop});
         })},
        {"HR turns NOSHADE into \"1\"", TAG_HR,
         {A(1035, "NOSHADE", ""), A(1045, "SIZE", "4"), A(1058, "WIDTH", "50%")},
         "1|4|50%|",
         Fields<CHorizontalRuleElement>([](const CHorizontalRuleElement& e) {
             return Join({e.m_strNoShade, e.m_strSize, e.m_strWidth});
         })},
        {"FRAMESET keeps ROWS and COLS", TAG_FRAMESET,
         {A(1040, "ROWS", "50%,*"), A(1013, "COLS", "*")},
         "50%,*|*|",
         Fields<CFrameSetElement>([](const CFrameSetElement& e) { return Join({e.m_strRows, e.m_strCols}); })},
        {"LINK keeps REL and HREF", TAG_LINK,
         {A(1038, "REL", "stylesheet"), A(1021, "HREF", "s.css")},
         "stylesheet|s.css|",
         Fields<CLinkElement>([](const CLinkElement& e) { return Join({e.m_strRel, e.m_strHref}); })},
        {"PARAM strips VALUE's quotes", TAG_PARAM,
         {A(1032, "NAME", "\"speed\""), A(1054, "VALUE", "\"fast\"")},
         "speed|fast|",
         Fields<CParamElement>([](const CParamElement& e) { return Join({e.GetName(), e.m_strValue}); })},
        {"DIV keeps its ID on copies", TAG_DIV,
         {A(1093, "ID", "box"), A(1088, "ONMOUSEOUT", "out()")},
         "box|out()|",
         Fields<CDivElement>([](const CDivElement& e) { return Join({e.GetId(), e.m_strOnMouseOut}); })},
        {"SELECT takes MULTIPLE and SIZE", TAG_SELECT,
         {A(1031, "MULTIPLE", ""), A(1045, "SIZE", "3")},
         "1|3|",
         Fields<CSelectElement>([](const CSelectElement& e) { return Join({Int(e.m_nMultiple), e.m_strSize}); })},
    };
}

} // namespace

// For each class: its own attributes land in its fields, every other
// attribute is kept in arrival order, and a copy (same serial or new) is
// of the same class with the same fields and kept attributes.
TEST_F(ElementClasses, OwnFieldsTakenKeptOthersAndCopied)
{
    for (const ClassCase& c : Cases()) {
        SCOPED_TRACE(c.reason);
        auto e = CreateElementOfTag(doc.get(), c.code);
        ASSERT_NE(e, nullptr);
        // Read before any attribute is set, so that a case whose expected text equals the defaults
        // fails instead of passing without proving anything.
        const std::string fresh = c.probe(*e);
        std::vector<ParsedAttribute> rows;
        rows.push_back(kForeign1);
        // Leaves out the last own attribute, which goes in after the second foreign one. For A the
        // order becomes DATA-ONE, HREF, TARGET, NOWRAP, ONMOUSEOVER, so an element that stopped at
        // an unknown attribute would miss the handler.
        rows.insert(rows.end(), c.attributes.begin(), c.attributes.end() - 1);
        if (c.code != TAG_TD) // TD has a field for NOWRAP
            rows.push_back(kForeign2);
        rows.push_back(c.attributes.back());
        e->SetAttributes(rows);

        EXPECT_EQ(c.probe(*e), c.fields);
        EXPECT_NE(c.probe(*e), fresh) << "the fields start otherwise";
        std::vector<ParsedAttribute> kept{kForeign1};
        if (c.code != TAG_TD)
            kept.push_back(kForeign2);
        // Comparing the whole list also shows that none of the class's own attributes was kept a
        // second time beside its field.
        EXPECT_EQ(e->GetKeptAttributes(), kept) << "others kept in arrival order";

        // Flag 0 gives the copy the serial of its source and flag 1 a different one; fields and
        // kept attributes have to match either way.
        for (int newSerial : {0, 1}) {
            auto copy = CopyElement(*e, newSerial);
            ASSERT_NE(copy, nullptr);
            // The probe casts to the concrete class, so this also fails if the copy is of a base
            // class or another class.
            EXPECT_EQ(c.probe(*copy), c.fields) << "copy with serial flag " << newSerial;
            EXPECT_EQ(copy->GetKeptAttributes(), kept);
            // Compares two truth values, so one line covers both flags: equal serials are required
            // for 0 and forbidden for 1.
            EXPECT_EQ(copy->GetSerial() == e->GetSerial(), newSerial == 0);
        }
    }
}

// Passes the same three rows to CENTER and DIR to show that being a CContainerElement does not
// settle which attributes are taken. CENTER consumes STYLE and CLASS, while DIR, which casts to
// the same base, consumes neither.
TEST_F(ElementClasses, ContainersTakeStyleAndClassButNotAll)
{
    const ParsedAttribute rows[] = {A(1048, "STYLE", "'color: red'"), A(1095, "CLASS", "big"),
                                    A(1002, "ALIGN", "left")};
    auto center = CreateElementOfTag(doc.get(), TAG_CENTER);
    center->SetAttributes(rows);
    auto* c = dynamic_cast<CContainerElement*>(center.get());
    // The single quotes round the style text are part of the stored value.
    EXPECT_EQ(c->GetStyle(), "'color: red'");
    EXPECT_EQ(c->GetClass(), "big");
    EXPECT_EQ(center->GetKeptAttributes(), std::vector<ParsedAttribute>{rows[2]}) << "CENTER has no ALIGN field";
    auto copy = CopyElement(*center, 0);
    EXPECT_EQ(dynamic_cast<CContainerElement*>(copy.get())->GetClass(), "big");

    // DIR takes COMPACT only: its CLASS and STYLE stay kept attributes.
    auto dir = CreateElementOfTag(doc.get(), TAG_DIR);
    dir->SetAttributes(rows);
    // The class getter stays empty although a CLASS row was passed; the row is found among the
    // three kept attributes instead.
    EXPECT_EQ(dynamic_cast<CContainerElement*>(dir.get())->GetClass(), "");
    EXPECT_EQ(dir->GetKeptAttributes().size(), 3u);

    // OPTION keeps even CONTENT; SELECTED is its flag.
    auto option = CreateElementOfTag(doc.get(), TAG_OPTION);
    const ParsedAttribute optionRows[] = {A(1016, "CONTENT", "c"), A(1043, "SELECTED", "")};
    option->SetAttributes(optionRows);
    EXPECT_EQ(dynamic_cast<COptionElement*>(option.get())->m_nSelected, 1);
    // CONTENT becomes the text of a META, but on OPTION it must not, or the option would show it
    // as its label. The one attribute left below is that CONTENT, since SELECTED went into its
    // flag.
    EXPECT_EQ(option->GetText(), "");
    EXPECT_EQ(option->GetKeptAttributes().size(), 1u);
}

// The level attributes act as steps and not as values: each row moves the gap by one from where it
// stands, and successive SetAttributes calls add up.
TEST_F(ElementClasses, HeadingGapSteps)
{
    auto h = CreateElementOfTag(doc.get(), TAG_H2);
    auto* heading = dynamic_cast<CHeadingElement*>(h.get());
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->m_nHeadingGap, 20);
    const ParsedAttribute up[] = {A(FMT_ATTR_LEVEL_UP, "", "")};
    heading->SetAttributes(up);
    EXPECT_EQ(heading->m_nHeadingGap, 21);
    // More rows than the gap can absorb: 21 less 25 would be -4, so the result of 0 shows the
    // lower limit at work.
    std::vector<ParsedAttribute> down(25, A(FMT_ATTR_LEVEL_DOWN, "", ""));
    heading->SetAttributes(down);
    EXPECT_EQ(heading->m_nHeadingGap, 0) << "never below 0";
    // The step rows are used up when applied. Were they kept, they would stay on the element as
    // attributes of their own.
    EXPECT_TRUE(heading->GetKeptAttributes().empty());
}

// Maps the TYPE text to its place in the list of input types. Three outcomes must stay apart: a
// missing or empty TYPE counts as the text field at 0, a listed word gives its index, and an
// unlisted one gives -1.
TEST_F(ElementClasses, InputTypeIndex)
{
    struct {
        const char* type;
        int index;
        const char* reason;
    } const cases[] = {
        {nullptr, 0, "no TYPE: the default TEXT"},
        {"text", 0, "case is ignored"},
        {"\"PASSWORD\"", 1, "quotes are removed"},
        {"'Button'", 9, "the last of the list"},
        {"image", 8, ""},
        {"\"\"", 0, "an empty TYPE is a text field, as browsers take it (not the list's end marker)"},
        {"range", -1, "not in the list"},
    };
    for (const auto& c : cases) {
        auto e = CreateElementOfTag(doc.get(), TAG_INPUT);
        // A null type means that SetAttributes is not called at all, which differs from the case
        // that passes a pair of quotes with nothing between them.
        if (c.type) {
            const ParsedAttribute row = A(1051, "TYPE", c.type);
            e->SetAttributes({&row, 1});
        }
        // The cast to a reference throws std::bad_cast if the factory returns another class, so no
        // null check is needed here.
        EXPECT_EQ(dynamic_cast<CInputElement&>(*e).GetTypeIndex(), c.index) << c.reason;
    }
}

TEST_F(ElementClasses, SameLink)
{
    // Builds an unlinked anchor from rows. The ownership passes from the factory's pointer to one
    // of the concrete type through release; the static_cast is unchecked and relies on TAG_A
    // producing a CAnchorElement.
    auto make = [&](std::vector<ParsedAttribute> rows) {
        auto a = CreateElementOfTag(doc.get(), TAG_A);
        a->SetAttributes(rows);
        return std::unique_ptr<CAnchorElement>(static_cast<CAnchorElement*>(a.release()));
    };
    const auto base = make({A(1021, "HREF", "\"a.htm\""), A(5095, "TARGET", "t")});
    struct {
        std::vector<ParsedAttribute> rows;
        int same;
        const char* reason;
    } const cases[] = {
        {{A(1021, "HREF", "\"a.htm\""), A(5095, "TARGET", "t")}, 1, "equal fields"},
        {{A(1021, "HREF", "\"A.htm\""), A(5095, "TARGET", "t")}, 0, "case counts"},
        {{A(1021, "HREF", "a.htm"), A(5095, "TARGET", "t")}, 0, "compared as held, quotes too"},
        {{A(1021, "HREF", "\"a.htm\"")}, 0, "TARGET differs"},
        {{A(1021, "HREF", "\"a.htm\""), A(5095, "TARGET", "t"), A(1032, "NAME", "n")}, 0, "NAME differs"},
        {{A(1021, "HREF", "\"a.htm\""), A(5095, "TARGET", "t"), A(1089, "ONMOUSEOVER", "f()")}, 0,
         "a handler differs"},
        {{A(1021, "HREF", "\"a.htm\""), A(5095, "TARGET", "t"), A(1048, "STYLE", "x")}, 1,
         "STYLE is not part of the link"},
    };
    for (const auto& c : cases) {
        const auto other = make(c.rows);
        // Asked in both directions because the answer must not depend on which anchor is the
        // receiver. With TARGET on one side only, a check that skipped the receiver's empty fields
        // would say no one way and yes the other.
        EXPECT_EQ(base->IsSameLink(*other), c.same) << c.reason;
        EXPECT_EQ(other->IsSameLink(*base), c.same) << c.reason;
    }
}

TEST_F(ElementClasses, UseMapAndKeywordPrefixes)
{
    auto img = CreateElementOfTag(doc.get(), TAG_IMG);
    auto& image = dynamic_cast<CImageElement&>(*img);
    // Without the attribute the getter gives an empty text and not a null or a pair of quotes.
    EXPECT_EQ(image.GetUseMap(), "");
    const ParsedAttribute usemap = A(1052, "USEMAP", "\"#Map1\"");
    image.SetAttributes({&usemap, 1});
    EXPECT_EQ(image.GetUseMap(), "\"#Map1\"") << "as held";

    // Each value goes through both keyword lists, so a row also shows that a word of one list does
    // not match in the other. Only "circ" is expected in both. Comparing over the shorter length
    // lets "circ" match a longer keyword and "rectangle" a shorter one; it would also let an empty
    // value match everything, hence the first row.
    struct {
        const char* value;
        int bullet;
        int shape;
        const char* reason;
    } const cases[] = {
        {"", BULLET_NONE, AREA_NONE, "empty matches nothing"},
        {"disc", BULLET_DISC, AREA_NONE, ""},
        {"'Square'", BULLET_SQUARE, AREA_NONE, "quotes removed, case ignored"},
        {"circ", BULLET_CIRCLE, AREA_CIRCLE, "a prefix matches"},
        {"rectangle", BULLET_NONE, AREA_RECT, "compared over the shorter length"},
        {"\"poly\"", BULLET_NONE, AREA_POLYGON, ""},
        {"triangle", BULLET_NONE, AREA_NONE, "no match"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BulletKindOf(c.value), c.bullet) << c.value << " " << c.reason;
        EXPECT_EQ(AreaShapeOf(c.value), c.shape) << c.value << " " << c.reason;
    }
}

// A value a browser may know (DIRECTION=up) or that changes nothing is
// kept as read, with no parsed value.
TEST_F(ElementClasses, MarqueeKeepsUnknownWordsAsRead)
{
    auto m = CreateElementOfTag(doc.get(), TAG_MARQUEE);
    auto& marquee = dynamic_cast<CMarqueeElement&>(*m);
    const ParsedAttribute rows[] = {A(1002, "ALIGN", "left"), A(1065, "BEHAVIOR", "bounce"),
                                    A(1066, "DIRECTION", "up")};
    // None of these three words has a parsed value, so their texts stay in lower case and without
    // added quotes, and the numbers read -1. A save can then write back what the page said.
    marquee.SetAttributes(rows);
    EXPECT_EQ(marquee.m_strAlign, "left");
    EXPECT_EQ(marquee.m_nAlign, -1);
    EXPECT_EQ(marquee.m_strBehavior, "bounce");
    EXPECT_EQ(marquee.m_nBehavior, -1);
    EXPECT_EQ(marquee.m_strDirection, "up");
    EXPECT_EQ(marquee.m_nDirection, -1);
    EXPECT_TRUE(marquee.GetKeptAttributes().empty()) << "held in their own fields";

    const ParsedAttribute known[] = {A(1002, "ALIGN", "\"bottom\""), A(1066, "DIRECTION", "\"right\"")};
    // Sets the same element again, so known words must replace both the text and the -1 left by
    // the first call. The quotes in the input are not doubled: "bottom" in quotes is held as
    // "BOTTOM" in one pair.
    marquee.SetAttributes(known);
    EXPECT_EQ(marquee.m_strAlign, "\"BOTTOM\"");
    EXPECT_EQ(marquee.m_nAlign, 2);
    EXPECT_EQ(marquee.m_strDirection, "\"RIGHT\"");
    EXPECT_EQ(marquee.m_nDirection, 1);
}

TEST_F(ElementClasses, PageFolderAndFrameDefaults)
{
    auto html = CreateElementOfTag(doc.get(), TAG_HTML);
    dynamic_cast<CHtmlElement&>(*html).m_strFolder = "/site/";
    EXPECT_EQ(html->GetPageBasePath(), "/site/");
    // The folder was assigned straight to the field and never came in as an attribute, so the copy
    // has to carry it separately from the attributes.
    EXPECT_EQ(CopyElement(*html, 0)->GetPageBasePath(), "/site/");

    auto frame = CreateElementOfTag(doc.get(), TAG_FRAME);
    auto& f = dynamic_cast<CFrameElement&>(*frame);
    // A new frame already names a placeholder page, so GetPagePath has an answer before SRC is
    // read.
    EXPECT_EQ(f.m_strSrc, kPlaceholderPageName);
    EXPECT_EQ(f.GetPagePath(), kPlaceholderPageName);
    f.m_strLoadedPath = "/tmp/page.htm";
    // Once a loaded path is set it takes precedence over SRC, which still holds the placeholder
    // here.
    EXPECT_EQ(f.GetPagePath(), "/tmp/page.htm");
    EXPECT_EQ(f.GetScrolling(), "auto");
}

// Works on elements linked under an HTML root, because the folder that relative references are
// resolved against is held there. The same attributes on an unlinked element are covered by the
// class table, where CODEBASE stays the bare word classes.
TEST_F(ElementClasses, FileReferencesOfLinkedElements)
{
    auto* html = Root<CHtmlElement>(TAG_HTML);
    html->m_strFolder = "\"/site/\"";
    CElement* body = Add<CBodyElement>(html, TAG_BODY);
    struct {
        int code;
        int attribute;
        const char* value;
        const char* stored;
        const char* reason;
    } const cases[] = {
        {TAG_IMG, 1046, "pic.gif", "\"/site/pic.gif\"", "made absolute against the page folder"},
        {TAG_IMG, 1046, "http://h/p.gif", "http://h/p.gif", "a web address stays as read"},
        {TAG_IMG, 1046, "\"file:///tmp/a.gif\"", "\"/tmp/a.gif\"", "a file URL becomes its path"},
        {TAG_BGSOUND, 1046, "'s.wav'", "\"/site/s.wav\"", "BGSOUND follows the same rule"},
        {TAG_APPLET, 1063, "classes", "\"/site/classes\"", "so does CODEBASE"},
    };
    for (const auto& c : cases) {
        // The casts to CElement* give the branches of the conditional one common type. The element
        // is added under the body before its attributes are set, so the page folder can be reached
        // when the reference is stored.
        CElement* e = c.code == TAG_IMG      ? static_cast<CElement*>(Add<CImageElement>(body, c.code))
                      : c.code == TAG_APPLET ? static_cast<CElement*>(Add<CAppletElement>(body, c.code))
                                             : static_cast<CElement*>(Add<CBgSoundElement>(body, c.code));
        // The name is a dummy X for every case, yet the value reaches its field: the code number
        // selects the field, not the name.
        const ParsedAttribute row = A(c.attribute, "X", c.value);
        e->SetAttributes({&row, 1});
        const std::string stored = c.code == TAG_IMG      ? dynamic_cast<CImageElement*>(e)->m_strSrc
                                   : c.code == TAG_APPLET ? dynamic_cast<CAppletElement*>(e)->m_strCodeBase
                                                          : dynamic_cast<CBgSoundElement*>(e)->m_strSrc;
        // The folder is itself held in quotes, but the result has one pair round the whole path:
        // "/site/" and pic.gif give "/site/pic.gif". The single quotes of 's.wav' are replaced by
        // double ones in the same way.
        EXPECT_EQ(stored, c.stored) << c.reason;
    }

    // Without a page folder an IMG keeps its value; BGSOUND quotes it.
    html->m_strFolder = "\"\"";
    // Fresh elements are used so that what is compared was stored with the emptied folder in force
    // and not left over from the cases above.
    auto* img = Add<CImageElement>(body, TAG_IMG);
    auto* sound = Add<CBgSoundElement>(body, TAG_BGSOUND);
    const ParsedAttribute src = A(1046, "SRC", "a.gif");
    img->SetAttributes({&src, 1});
    sound->SetAttributes({&src, 1});
    EXPECT_EQ(img->m_strSrc, "a.gif");
    EXPECT_EQ(sound->m_strSrc, "\"a.gif\"");
}
