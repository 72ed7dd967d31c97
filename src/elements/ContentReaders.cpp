// The content readers of the element classes, as one table by tag code.
#include "elements/ContentReaders.h"

#include <initializer_list>
#include <unordered_map>

#include "elements/BlockElements.h"
#include "elements/ComponentElements.h"
#include "elements/PageElements.h"
#include "elements/ScriptElements.h"
#include "util/AsciiText.h"

namespace {

using Kind = ContentReaderKind;

ContentReaderSpec Children(bool acceptsText, std::initializer_list<const char*> stop = {})
{
    ContentReaderSpec spec;
    spec.kind = Kind::Children;
    spec.acceptsText = acceptsText;
    for (const char* name : stop)
        spec.stop.emplace_back(name);
    return spec;
}

ContentReaderSpec Allowing(bool acceptsText, std::initializer_list<TagTableEntry> rows)
{
    ContentReaderSpec spec = Children(acceptsText);
    spec.allowed.assign(rows.begin(), rows.end());
    return spec;
}

ContentReaderSpec Raw(Kind kind)
{
    ContentReaderSpec spec;
    spec.kind = kind;
    return spec;
}

std::unordered_map<int, ContentReaderSpec> BuildTable()
{
    std::unordered_map<int, ContentReaderSpec> t;
    const ContentReaderSpec plain = Children(true);
    // Blocks that end only at their own end tag or an ancestor's.
    for (int code : {TAG_H1, TAG_H2, TAG_H3, TAG_H4, TAG_H5, TAG_H6, TAG_PRE, TAG_BLOCKQUOTE, TAG_CENTER, TAG_DIV,
                     TAG_SPAN, TAG_FORM, TAG_TABLE, TAG_CAPTION, TAG_UL, TAG_DL, TAG_APPLET,
                     TAG_OBJECT, TAG_LABEL, TAG_LEGEND, TAG_EM, TAG_ACRONYM, TAG_BIG, TAG_SMALL,
                     TAG_MARQUEE})
        t[code] = plain;
    // A FRAME has no end tag in most pages: the next FRAME or NOFRAMES ends it.
    t[TAG_FRAME] = Children(true, {"FRAME", "NOFRAMES"});
    // The blocks before which browsers end a paragraph (TABLE not: pages
    // without a document type keep a table inside the paragraph). A row
    // group ends one too: a row group read inside a P would read back, once
    // saved, beside the row group around that P.
    t[TAG_P] = Children(true, {"P",       "PRE",     "LISTING", "BLOCKQUOTE", "ADDRESS", "CENTER",  "DIV",
                               "DL",      "UL",      "OL",      "DIR",        "MENU",    "H1",      "H2",
                               "H3",      "H4",      "H5",      "H6",         "HR",      "FORM",    "FIELDSET",
                               "XMP",     "ARTICLE", "ASIDE",   "DETAILS",    "DIALOG",  "FIGCAPTION",
                               "FIGURE",  "FOOTER",  "HEADER",  "HGROUP",     "MAIN",    "NAV",     "SECTION",
                               "SUMMARY", "SEARCH",  "LI",      "DT",         "DD",      "TBODY",   "THEAD",
                               "TFOOT"});
    // Lists and maps hold text written straight in them, as in browsers; a
    // SELECT shows only its options.
    for (int code : {TAG_OL, TAG_DIR, TAG_MENU, TAG_MAP})
        t[code] = plain;
    t[TAG_SELECT] = Children(false);
    t[TAG_LI] = Children(true, {"LI"});
    t[TAG_DT] = t[TAG_DD] = Children(true, {"DT", "DD"});
    t[TAG_TR] = Children(true, {"TR", "TABLE", "TBODY", "THEAD", "TFOOT"});
    t[TAG_TD] = t[TAG_TH] = Children(true, {"TD", "TH", "TR", "TBODY", "THEAD", "TFOOT"});
    for (int code : {TAG_THEAD, TAG_TBODY, TAG_TFOOT, TAG_FIELDSET})
        t[code] = Children(true, {"TBODY", "THEAD", "TFOOT"});
    t[TAG_FONT] = Children(true, {"P"});
    // A link ends at the next link; a paragraph, heading or list item
    // inside it stays inside, as in browsers (a paragraph or item it stands
    // in still ends at the next one).
    t[TAG_A] = Children(true, {"A"});
    // A phrase holds whatever stands before its end tag, a repeated start
    // tag of the same phrase included: browsers nest the second inside the
    // first (TT in TT, SUP in SUP), and the text after the inner end tag
    // keeps the outer format.
    for (int code : {TAG_B, TAG_I, TAG_STRIKE, TAG_STRONG, TAG_SUB, TAG_SUP, TAG_TT, TAG_U, TAG_BLINK, TAG_INS,
                     TAG_DEL})
        t[code] = plain;
    // Logical styles hold whatever stands before their end tag, as in
    // browsers (a SPAN, ABBR or DIV inside does not end them).
    for (int code : {TAG_ADDRESS, TAG_CITE, TAG_CODE, TAG_DFN, TAG_KBD, TAG_SAMP, TAG_VAR, TAG_NOTE, TAG_XMP})
        t[code] = plain;
    t[TAG_FRAMESET] = Allowing(false, {{"!--", TAG_COMMENT},
                                       {"FRAME", TAG_FRAME},
                                       {"FRAMESET", TAG_FRAMESET},
                                       {"NOFRAMES", TAG_NOFRAMES},
                                       {"CURRENT", TAG_UNKNOWN}});
    // Markup inside an option stays in it; the next option ends it.
    t[TAG_OPTION] = Children(true, {"OPTION"});
    t[TAG_RAZADI] = Children(true, {"TD", "TH", "TR"});
    t[TAG_TITLE] = Raw(Kind::Title);
    t[TAG_SCRIPT] = t[TAG_TEXTAREA] = Raw(Kind::ScriptText);
    t[TAG_STYLE] = t[TAG_NOFRAMES] = t[TAG_NOSCRIPT] = Raw(Kind::RawText);
    t[TAG_SERVER_SCRIPT] = Raw(Kind::ServerScript);
    t[TAG_LISTING] = Raw(Kind::OwnText);
    // NOBR holds what stands before its end tag; without one it is empty.
    t[TAG_NOBR] = Raw(Kind::Unknown);
    // Empty elements.
    for (int code : {TAG_COMMENT, TAG_TEXT, TAG_ISINDEX, TAG_META, TAG_LINK, TAG_BASE, TAG_BGSOUND, TAG_SERVER_TAG,
                     TAG_HR, TAG_BASEFONT, TAG_IMG, TAG_EMBED, TAG_BR, TAG_AREA, TAG_INPUT, TAG_PARAM})
        t[code] = Raw(Kind::None);
    return t;
}

} // namespace

const ContentReaderSpec& ContentReaderOf(int tagCode)
{
    // Tag codes run from 5000 to a little under 5200: the readers are
    // looked up by code in an array made once from the table.
    constexpr int kFirst = 5000;
    constexpr int kCount = 200;
    static const std::unordered_map<int, ContentReaderSpec> table = BuildTable();
    // Every other tag (NEXTID, COL, COLGROUP, names not in the tables) is an unknown element.
    static const ContentReaderSpec unknown = Raw(Kind::Unknown);
    static const std::vector<const ContentReaderSpec*> byCode = [] {
        std::vector<const ContentReaderSpec*> v(kCount, &unknown);
        for (const auto& [code, spec] : table)
            if (code >= kFirst && code < kFirst + kCount)
                v[code - kFirst] = &spec;
        return v;
    }();
    if (tagCode >= kFirst && tagCode < kFirst + kCount)
        return *byCode[tagCode - kFirst];
    auto it = table.find(tagCode);
    return it == table.end() ? unknown : it->second;
}

void ReadOwnText(CElement& element, size_t& pos, std::string_view text)
{
    if (auto* listing = dynamic_cast<CListingElement*>(&element))
        listing->ReadListingText(pos, text);
}

bool FinishSelfClosedRead(CElement& element)
{
    auto* unknown = dynamic_cast<CUnknownElement*>(&element);
    if (!unknown)
        return false;
    for (const CElement* e = &element; e; e = e->GetParentElement()) {
        const std::string_view name = e->GetTagName();
        if (e->GetTagCode() == TAG_UNKNOWN && (ascii::EqualsNoCase(name, "svg") || ascii::EqualsNoCase(name, "math"))) {
            unknown->m_nNoEndTag = 2;
            return true;
        }
    }
    return false;
}

void FinishContentRead(CElement& element, bool endTagFound)
{
    if (auto* title = dynamic_cast<CTitleElement*>(&element))
        title->TakeReadTitle();
    else if (auto* style = dynamic_cast<CStyleElement*>(&element))
        style->TakeReadStyle();
    if (endTagFound)
        return;
    if (auto* unknown = dynamic_cast<CUnknownElement*>(&element))
        unknown->m_nNoEndTag = 1;
    else if (auto* nobr = dynamic_cast<CNoBreakElement*>(&element))
        nobr->m_nNoEndTag = 1;
}
