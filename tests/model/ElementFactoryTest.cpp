/*
 * Checks which element class the factory builds for each tag code, and how elements get their
 * serials, tag names and copies. An independently written list of code and class pairs is the
 * reference: one test walks the program's tag table and looks each code up in the list, and
 * another walks the list itself and copies an element of each entry. The document, the tag tables
 * and helpers such as Row, Root and Run come from the ModelTest fixture, which is aliased so that
 * the suite carries the factory's name. Serials come from a counter in the document, so the order
 * in which a test creates elements matters.
 */
#include <typeindex>
#include <typeinfo>

#include "ModelFixture.h"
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
#include "model/TreeNode.h"

using ElementFactory = ModelTest;

namespace {

// Pairs a tag code with the exact class expected for it. The class is held as std::type_index
// because std::type_info cannot be copied into an array entry.
struct ExpectedClass {
    int code;
    std::type_index type;
};

// typeid needs a complete class type, so every class named in the list must have its header
// included above.
#define CLASS_OF(code, T) ExpectedClass{code, std::type_index(typeid(T))}

// Every tag code of the tag table and the class its elements belong to.
// Written out here on its own, so a slip in the factory's table shows.
const ExpectedClass kExpected[] = {
    CLASS_OF(TAG_DOCTYPE, CUnknownElement),      // no class of its own
    CLASS_OF(TAG_ADDRESS, CLogicalStyleElement), // the tag as read is inline
    CLASS_OF(TAG_A, CAnchorElement),
    CLASS_OF(TAG_BASE, CBaseHrefElement),
    CLASS_OF(TAG_BASEFONT, CBaseFontElement),
    CLASS_OF(TAG_BIG, CPhraseElement),
    CLASS_OF(TAG_BGSOUND, CBgSoundElement),
    CLASS_OF(TAG_BLOCKQUOTE, CBlockquoteElement),
    CLASS_OF(TAG_BODY, CBodyElement),
    CLASS_OF(TAG_B, CPhraseElement),
    CLASS_OF(TAG_BR, CLineBreakElement),
    CLASS_OF(TAG_CAPTION, CCaptionElement),
    CLASS_OF(TAG_CENTER, CCenterElement),
    CLASS_OF(TAG_CITE, CLogicalStyleElement),
    CLASS_OF(TAG_CODE, CLogicalStyleElement),
    CLASS_OF(TAG_COMMENT, CElement), // comments are plain root elements
    CLASS_OF(TAG_APPLET, CAppletElement),
    CLASS_OF(TAG_DFN, CLogicalStyleElement),
    CLASS_OF(TAG_DIR, CDirectoryListElement),
    CLASS_OF(TAG_DD, CDefinitionDescElement),
    CLASS_OF(TAG_DL, CDefinitionListElement),
    CLASS_OF(TAG_DT, CDefinitionTermElement),
    CLASS_OF(TAG_DIV, CDivElement),
    CLASS_OF(TAG_EM, CEmphasisElement),
    CLASS_OF(TAG_FONT, CFontElement),
    CLASS_OF(TAG_MAP, CMapElement),
    CLASS_OF(TAG_FORM, CFormElement),
    CLASS_OF(TAG_FRAMESET, CFrameSetElement),
    CLASS_OF(TAG_FRAME, CFrameElement),
    CLASS_OF(TAG_H1, CHeadingElement),
    CLASS_OF(TAG_H2, CHeadingElement),
    CLASS_OF(TAG_H3, CHeadingElement),
    CLASS_OF(TAG_H4, CHeadingElement),
    CLASS_OF(TAG_H5, CHeadingElement),
    CLASS_OF(TAG_H6, CHeadingElement),
    CLASS_OF(TAG_HEAD, CHeadElement),
    CLASS_OF(TAG_HR, CHorizontalRuleElement),
    CLASS_OF(TAG_HTML, CHtmlElement),
    CLASS_OF(TAG_I, CPhraseElement),
    CLASS_OF(TAG_IMG, CImageElement),
    CLASS_OF(TAG_INPUT, CInputElement),
    CLASS_OF(TAG_ISINDEX, CIsIndexElement),
    CLASS_OF(TAG_KBD, CLogicalStyleElement),
    CLASS_OF(TAG_LINK, CLinkElement),
    CLASS_OF(TAG_LI, CListItemElement),
    CLASS_OF(TAG_MARQUEE, CMarqueeElement),
    CLASS_OF(TAG_META, CMetaElement),
    CLASS_OF(TAG_MENU, CMenuListElement),
    CLASS_OF(TAG_NEXTID, CUnknownElement),
    CLASS_OF(TAG_NOBR, CNoBreakElement),
    CLASS_OF(TAG_NOFRAMES, CNoFramesElement),
    CLASS_OF(TAG_OL, COrderedListElement),
    CLASS_OF(TAG_OPTION, COptionElement),
    CLASS_OF(TAG_P, CParagraphElement),
    CLASS_OF(TAG_PRE, CPreformattedElement),
    CLASS_OF(TAG_SAMP, CLogicalStyleElement),
    CLASS_OF(TAG_SCRIPT, CScriptElement),
    CLASS_OF(TAG_SELECT, CSelectElement),
    CLASS_OF(TAG_SERVER_TAG, CServerTagElement),
    CLASS_OF(TAG_SMALL, CPhraseElement),
    CLASS_OF(TAG_STRIKE, CPhraseElement), // S and STRIKE share the code
    CLASS_OF(TAG_STRONG, CPhraseElement),
    CLASS_OF(TAG_SUB, CPhraseElement),
    CLASS_OF(TAG_SUP, CPhraseElement),
    CLASS_OF(TAG_TEXTAREA, CTextAreaElement),
    CLASS_OF(TAG_TABLE, CTableElement),
    CLASS_OF(TAG_TD, CTableCellElement),
    CLASS_OF(TAG_TH, CTableCellElement),
    CLASS_OF(TAG_TR, CTableRowElement),
    CLASS_OF(TAG_TITLE, CTitleElement),
    CLASS_OF(TAG_TT, CPhraseElement),
    CLASS_OF(TAG_U, CPhraseElement),
    CLASS_OF(TAG_UL, CUnorderedListElement),
    CLASS_OF(TAG_VAR, CLogicalStyleElement),
    CLASS_OF(TAG_TEXT, CElement), // text runs are plain root elements
    CLASS_OF(TAG_STYLE, CStyleElement),
    CLASS_OF(TAG_AREA, CAreaElement),
    CLASS_OF(TAG_PARAM, CParamElement),
    CLASS_OF(TAG_LISTING, CListingElement),
    CLASS_OF(TAG_NOTE, CLogicalStyleElement),
    CLASS_OF(TAG_EMBED, CEmbedElement),
    CLASS_OF(TAG_RAZADI, CBotElement),
    CLASS_OF(TAG_BLINK, CPhraseElement),
    CLASS_OF(TAG_OBJECT, CObjectElement),
    CLASS_OF(TAG_UNKNOWN, CUnknownElement),
    CLASS_OF(TAG_SPAN, CSpanElement),
    CLASS_OF(TAG_INS, CPhraseElement),
    CLASS_OF(TAG_DEL, CPhraseElement),
    CLASS_OF(TAG_ACRONYM, CAcronymElement),
    CLASS_OF(TAG_COL, CUnknownElement),
    CLASS_OF(TAG_COLGROUP, CUnknownElement),
    CLASS_OF(TAG_LABEL, CLabelElement),
    CLASS_OF(TAG_LEGEND, CLegendElement),
    CLASS_OF(TAG_NOSCRIPT, CNoScriptElement),
    CLASS_OF(TAG_THEAD, CTableHeadElement),
    CLASS_OF(TAG_TBODY, CTableBodyElement),
    CLASS_OF(TAG_TFOOT, CTableFootElement),
    CLASS_OF(TAG_SERVER_SCRIPT, CServerScriptElement),
    CLASS_OF(TAG_XMP, CLogicalStyleElement),
    CLASS_OF(TAG_FIELDSET, CFieldSetElement),
};

#undef CLASS_OF

// Scans from the front and returns a pointer into the static list, so the order of entries is free
// and the caller owns nothing. A code that is not listed gives null.
const ExpectedClass* Expected(int code)
{
    for (const ExpectedClass& e : kExpected)
        if (e.code == code)
            return &e;
    return nullptr;
}

} // namespace

// Runs from the table to the list, so a table row whose code is missing from kExpected stops the
// test. The opposite slip, a listed code that the table lacks, shows in the copy test, where
// creation by that code returns null.
TEST_F(ElementFactory, EveryTagCodeMakesItsClassWithItsRow)
{
    int rows = 0;
    for (const TagTableEntry& row : app.GetTagTables()->TagRows()) {
        // A row with code 0 ends the table and is not counted.
        if (row.code == 0)
            break;
        ++rows;
        const ExpectedClass* expected = Expected(row.code);
        ASSERT_NE(expected, nullptr) << "tag code " << row.code << " has no expected class here";
        auto e = CreateElementOfTag(doc.get(), row.code);
        // Must be fatal, because the next check dereferences the element.
        ASSERT_NE(e, nullptr) << row.code;
        // typeid on the dereferenced element gives its dynamic type, and the comparison is exact:
        // a base or derived class of the expected one fails, which a dynamic_cast would not catch
        // for derived classes.
        EXPECT_EQ(std::type_index(typeid(*e)), expected->type) << "tag " << row.name << " " << row.code;
        // The name is compared with the row found by code, not with the row being walked, since
        // two rows can share a code. On the STRIKE row the element is named S, so comparing with
        // row.name would fail there.
        TagTableEntry lookedUp = Row(row.code);
        EXPECT_EQ(e->GetTagCode(), row.code);
        EXPECT_EQ(e->GetTagName(), lookedUp.name) << "the row the lookup by code finds";
        EXPECT_EQ(e->GetTreeNode(), nullptr) << "built unlinked";
    }
    // Counts rows, not distinct codes, so S and STRIKE add two. A row added to the table needs
    // this number raised, and a new code also needs an entry in kExpected.
    EXPECT_EQ(rows, 101);

    EXPECT_EQ(CreateElementOfTag(doc.get(), TAG_STRIKE)->GetTagName(), "S") << "5082 finds the row named S";
    // The same code behaves differently on the two paths: by code, 4999 finds no row and yields
    // null, while a row handed in directly needs no lookup and falls back to CUnknownElement.
    EXPECT_EQ(CreateElementOfTag(doc.get(), 4999), nullptr) << "a code the table does not hold";
    EXPECT_EQ(std::type_index(typeid(*CreateElementOfRow(doc.get(), {"X", 4999, 13, 1, 0}))),
              std::type_index(typeid(CUnknownElement)))
        << "a code without a class";

    // The reader's unknown names keep the name read.
    auto unknown = CreateElementOfRow(doc.get(), {"BLOB", TAG_UNKNOWN, 13, 1, 1});
    EXPECT_EQ(unknown->GetTagName(), "BLOB");
    // BLOB appears only in the handmade row, so the copy has to get its name from the source
    // element.
    auto unknownCopy = CopyElement(*unknown, 0);
    EXPECT_EQ(unknownCopy->GetTagName(), "BLOB");
}

TEST_F(ElementFactory, ConstructionTakesSerialsAndForcedCodes)
{
    // Reading the counter does not advance it. If it reads 7, P gets 7, IMG gets 8 and the counter
    // then stands at 9, so nothing else may be created between these lines.
    const int next = doc->GetNextSerial();
    auto p = CreateElementOfTag(doc.get(), TAG_P);
    auto img = CreateElementOfTag(doc.get(), TAG_IMG);
    EXPECT_EQ(p->GetSerial(), next);
    EXPECT_EQ(img->GetSerial(), next + 1);
    EXPECT_EQ(doc->GetNextSerial(), next + 2);

    // P, FRAME and FRAMESET keep their own code whatever row they get.
    EXPECT_EQ(CParagraphElement(doc.get(), Row(TAG_DIV)).GetTagCode(), TAG_P);
    EXPECT_EQ(CFrameElement(doc.get(), Row(TAG_DIV)).GetTagCode(), TAG_FRAME);
    EXPECT_EQ(CFrameSetElement(doc.get(), Row(TAG_DIV)).GetTagCode(), TAG_FRAMESET);
    // Default construction involves neither a document nor a row, yet the tag name and code are
    // still set. With no document there is no counter to draw from, so the serial stays 0.
    CFrameSetElement split;
    EXPECT_EQ(split.GetTagName(), "FRAMESET");
    EXPECT_EQ(split.GetTagCode(), TAG_FRAMESET);
    EXPECT_EQ(split.GetSerial(), 0) << "without an owner";
    CHtmlElement root;
    EXPECT_EQ(root.GetDocument(), nullptr);

    // Elements laid out as one box start with layout flags 2.
    EXPECT_EQ(p->GetLayoutFlags(), LAYOUT_LAID_OUT);
    EXPECT_EQ(img->GetLayoutFlags(), LAYOUT_LAID_OUT);
    EXPECT_EQ(CreateElementOfTag(doc.get(), TAG_TD)->GetLayoutFlags(), LAYOUT_SKIPPED);
    EXPECT_EQ(CreateElementOfTag(doc.get(), TAG_DIV)->GetLayoutFlags(), LAYOUT_SKIPPED);
}

TEST_F(ElementFactory, CopiesKeepClassAndKeepOrRenewSerial)
{
    for (const ExpectedClass& expected : kExpected) {
        auto e = CreateElementOfTag(doc.get(), expected.code);
        ASSERT_NE(e, nullptr) << expected.code;
        // Read after the source element took its serial, so this is the number the next new
        // element will receive.
        const int counter = doc->GetNextSerial();

        // With 0 the copy shares the source's serial. If the source has 7 and the counter stands
        // at 8, this copy has 7 and the counter stays at 8; the copy made below with 1 gets 8 and
        // moves it to 9.
        auto same = CopyElement(*e, 0);
        ASSERT_NE(same, nullptr);
        EXPECT_EQ(std::type_index(typeid(*same)), expected.type) << "copy of " << expected.code;
        EXPECT_EQ(same->GetSerial(), e->GetSerial());
        EXPECT_EQ(doc->GetNextSerial(), counter) << "keeping the serial leaves the counter";
        EXPECT_EQ(same->GetTagCode(), e->GetTagCode());

        auto fresh = CopyElement(*e, 1);
        EXPECT_EQ(std::type_index(typeid(*fresh)), expected.type);
        EXPECT_EQ(fresh->GetSerial(), counter) << "a fresh serial from the counter";
        EXPECT_EQ(doc->GetNextSerial(), counter + 1);
    }

    // The Address format's class is not the one the table gives ADDRESS:
    // its copies stay what they are.
    CAddressElement address(doc.get(), Row(TAG_ADDRESS));
    // The copy is a temporary that dies with this statement, so the cast pointer is good only for
    // the null test.
    EXPECT_NE(dynamic_cast<CAddressElement*>(CopyElement(address, 0).get()), nullptr);
}

TEST_F(ElementFactory, CopyOfALinkedElementIsChildlessAndUnlinked)
{
    CElement* body = Root<CBodyElement>(TAG_BODY);
    auto font = CreateElementOfTag(doc.get(), TAG_FONT);
    const ParsedAttribute attrs[] = {{1045, "SIZE", "\"4\""}, {1012, "COLOR", "red"}};
    font->SetAttributes(attrs);
    // Ownership moves into the tree here, leaving font unusable; from now on the element is
    // reached through the returned node.
    CTreeNode* node = doc->GetPageTree()->AppendChild(body->GetTreeNode(), std::move(font));
    // Gives the source a child, so that there is something for the copy to leave behind.
    doc->GetPageTree()->AppendChild(node, Run("inside"));

    auto copy = CopyElement(*node->GetElement(), 0);
    // The factory hands back a base pointer, and the attribute fields belong to CFontElement. The
    // quotes around 4 are part of the stored value and must survive the copy.
    const auto* f = dynamic_cast<const CFontElement*>(copy.get());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->m_strSize, "\"4\"");
    EXPECT_EQ(f->m_strColor, "red");
    EXPECT_EQ(f->GetSerial(), node->GetElement()->GetSerial());
    EXPECT_EQ(f->GetTreeNode(), nullptr) << "no node, so no children";
}
