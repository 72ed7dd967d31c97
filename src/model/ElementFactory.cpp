/*
 * Turns a tag code into a new element of the matching C++ class. A constant list pairs each code
 * with an instance of one maker template; the first lookup spreads that list into an array indexed
 * by code, which later lookups share. Creating by code first fetches the tag row, then goes on as
 * creating by row does: find the maker, call it with owner and row. Copying bypasses the list and
 * leaves the work to the source element.
 */
#include "model/ElementFactory.h"

#include <algorithm>
#include <array>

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
#include "model/TagTable.h"

namespace {

// Every instance has the signature of ElementMaker, so its address can stand in the constant list.
// T must convert to CElement by pointer and be constructible from an owner and a row; the caller
// owns the result.
template <typename T> std::unique_ptr<CElement> Make(CRazoruDoc* owner, const TagTableEntry& row)
{
    return std::make_unique<T>(owner, row);
}

// Several codes may share a class, as the six headings do, so the class alone does not tell the
// tag; the row handed to the maker does.
struct ElementClassRow {
    int code;
    // Not null in any row, which lets an empty array slot mean that the code has no row.
    ElementMaker make;
};

// Tag code -> class. ADDRESS as read is a logical style; the Address
// paragraph format builds CAddressElement itself.
constexpr ElementClassRow kElementClasses[] = {
    {TAG_ADDRESS, Make<CLogicalStyleElement>},
    {TAG_A, Make<CAnchorElement>},
    {TAG_BASE, Make<CBaseHrefElement>},
    {TAG_BASEFONT, Make<CBaseFontElement>},
    {TAG_BIG, Make<CPhraseElement>},
    {TAG_BGSOUND, Make<CBgSoundElement>},
    {TAG_BLOCKQUOTE, Make<CBlockquoteElement>},
    {TAG_BODY, Make<CBodyElement>},
    {TAG_B, Make<CPhraseElement>},
    {TAG_BR, Make<CLineBreakElement>},
    {TAG_CAPTION, Make<CCaptionElement>},
    {TAG_CENTER, Make<CCenterElement>},
    {TAG_CITE, Make<CLogicalStyleElement>},
    {TAG_CODE, Make<CLogicalStyleElement>},
    {TAG_COMMENT, Make<CElement>},
    {TAG_APPLET, Make<CAppletElement>},
    {TAG_DFN, Make<CLogicalStyleElement>},
    {TAG_DIR, Make<CDirectoryListElement>},
    {TAG_DD, Make<CDefinitionDescElement>},
    {TAG_DL, Make<CDefinitionListElement>},
    {TAG_DT, Make<CDefinitionTermElement>},
    {TAG_DIV, Make<CDivElement>},
    {TAG_EM, Make<CEmphasisElement>},
    {TAG_FONT, Make<CFontElement>},
    {TAG_MAP, Make<CMapElement>},
    {TAG_FORM, Make<CFormElement>},
    {TAG_FRAMESET, Make<CFrameSetElement>},
    {TAG_FRAME, Make<CFrameElement>},
    {TAG_H1, Make<CHeadingElement>},
    {TAG_H2, Make<CHeadingElement>},
    {TAG_H3, Make<CHeadingElement>},
    {TAG_H4, Make<CHeadingElement>},
    {TAG_H5, Make<CHeadingElement>},
    {TAG_H6, Make<CHeadingElement>},
    {TAG_HEAD, Make<CHeadElement>},
    {TAG_HR, Make<CHorizontalRuleElement>},
    {TAG_HTML, Make<CHtmlElement>},
    {TAG_I, Make<CPhraseElement>},
    {TAG_IMG, Make<CImageElement>},
    {TAG_INPUT, Make<CInputElement>},
    {TAG_ISINDEX, Make<CIsIndexElement>},
    {TAG_KBD, Make<CLogicalStyleElement>},
    {TAG_LINK, Make<CLinkElement>},
    {TAG_LI, Make<CListItemElement>},
    {TAG_MARQUEE, Make<CMarqueeElement>},
    {TAG_META, Make<CMetaElement>},
    {TAG_MENU, Make<CMenuListElement>},
    {TAG_NOBR, Make<CNoBreakElement>},
    {TAG_NOFRAMES, Make<CNoFramesElement>},
    {TAG_OL, Make<COrderedListElement>},
    {TAG_OPTION, Make<COptionElement>},
    {TAG_P, Make<CParagraphElement>},
    {TAG_PRE, Make<CPreformattedElement>},
    {TAG_SAMP, Make<CLogicalStyleElement>},
    {TAG_SCRIPT, Make<CScriptElement>},
    {TAG_SELECT, Make<CSelectElement>},
    {TAG_SERVER_TAG, Make<CServerTagElement>},
    {TAG_SMALL, Make<CPhraseElement>},
    {TAG_STRIKE, Make<CPhraseElement>},
    {TAG_STRONG, Make<CPhraseElement>},
    {TAG_SUB, Make<CPhraseElement>},
    {TAG_SUP, Make<CPhraseElement>},
    {TAG_TEXTAREA, Make<CTextAreaElement>},
    {TAG_TABLE, Make<CTableElement>},
    {TAG_TD, Make<CTableCellElement>},
    {TAG_TH, Make<CTableCellElement>},
    {TAG_TR, Make<CTableRowElement>},
    {TAG_TITLE, Make<CTitleElement>},
    {TAG_TT, Make<CPhraseElement>},
    {TAG_U, Make<CPhraseElement>},
    {TAG_UL, Make<CUnorderedListElement>},
    {TAG_VAR, Make<CLogicalStyleElement>},
    {TAG_TEXT, Make<CElement>},
    {TAG_STYLE, Make<CStyleElement>},
    {TAG_AREA, Make<CAreaElement>},
    {TAG_PARAM, Make<CParamElement>},
    {TAG_LISTING, Make<CListingElement>},
    {TAG_NOTE, Make<CLogicalStyleElement>},
    {TAG_EMBED, Make<CEmbedElement>},
    {TAG_RAZADI, Make<CBotElement>},
    {TAG_BLINK, Make<CPhraseElement>},
    {TAG_OBJECT, Make<CObjectElement>},
    {TAG_SPAN, Make<CSpanElement>},
    {TAG_INS, Make<CPhraseElement>},
    {TAG_DEL, Make<CPhraseElement>},
    {TAG_ACRONYM, Make<CAcronymElement>},
    {TAG_LABEL, Make<CLabelElement>},
    {TAG_LEGEND, Make<CLegendElement>},
    {TAG_NOSCRIPT, Make<CNoScriptElement>},
    {TAG_THEAD, Make<CTableHeadElement>},
    {TAG_TBODY, Make<CTableBodyElement>},
    {TAG_TFOOT, Make<CTableFootElement>},
    {TAG_SERVER_SCRIPT, Make<CServerScriptElement>},
    {TAG_XMP, Make<CLogicalStyleElement>},
    {TAG_FIELDSET, Make<CFieldSetElement>},
};

} // namespace

// Does not return null, so the result can be called without a check.
ElementMaker FindElementMaker(int tagCode)
{
    // The reader makes an element per tag: the table is indexed by code once.
    constexpr int kFirstCode = 5000;
    // The array covers codes 5000 to 5511: code 5003 sits in slot 3, while 5512 has no slot and
    // goes to the search below.
    constexpr int kCodes = 512;
    // Filled on the first call and only read afterwards; the language makes this initialisation
    // safe when threads race to it.
    static const std::array<ElementMaker, kCodes> byCode = [] {
        // The braces set every slot to null; without them, codes that have no row would hold
        // indeterminate pointers.
        std::array<ElementMaker, kCodes> makers{};
        // Backwards, so that the first row of a code wins as in a search.
        for (auto it = std::rbegin(kElementClasses); it != std::rend(kElementClasses); ++it)
            if (it->code >= kFirstCode && it->code < kFirstCode + kCodes)
                makers[static_cast<size_t>(it->code - kFirstCode)] = it->make;
        return makers;
    }();
    // The range must be tested before the cast: 4999 would give -1, which as size_t is a huge
    // index.
    if (tagCode >= kFirstCode && tagCode < kFirstCode + kCodes) {
        // Null here settles the matter without a search, since every row in this range was put in
        // the array.
        const ElementMaker make = byCode[static_cast<size_t>(tagCode - kFirstCode)];
        return make ? make : Make<CUnknownElement>;
    }
    // Takes the first matching row, the same precedence the backwards fill gives inside the range.
    const auto it = std::find_if(std::begin(kElementClasses), std::end(kElementClasses),
                                 [tagCode](const ElementClassRow& row) { return row.code == tagCode; });
    return it != std::end(kElementClasses) ? it->make : Make<CUnknownElement>;
}

// The code in the row alone picks the class, but the constructor receives the whole row.
std::unique_ptr<CElement> CreateElementOfRow(CRazoruDoc* owner, const TagTableEntry& row)
{
    return FindElementMaker(row.code)(owner, row);
}

std::unique_ptr<CElement> CreateElementOfTag(CRazoruDoc* owner, int tagCode)
{
    // Lives only until this function returns, so an element must not keep a reference or pointer
    // to it.
    TagTableEntry row;
    // Checked before any class is chosen: a code with a class but no tag row yields null, while
    // one with a tag row but no class still yields a CUnknownElement.
    if (!LookupTagRow(AppTagTables(), tagCode, row))
        return nullptr;
    return CreateElementOfRow(owner, row);
}

// The serial rule and any null result come from Clone; nothing is checked or added here.
std::unique_ptr<CElement> CopyElement(const CElement& source, int newSerial)
{
    return source.Clone(newSerial);
}
