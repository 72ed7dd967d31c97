// The HTML reader's element builder: where a tag may stand (the content
// model), the element it makes (through the element factory), the parents
// it supplies (FORM, OL), the white-space rules at text-run boundaries, and
// the start and end of content readers.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <span>
#include <typeinfo>

#include "elements/ComponentElements.h"
#include "elements/ContentReaders.h"
#include "elements/ListElements.h"
#include "elements/ObjectElements.h"
#include "html/ReadHelpers.h"
#include "html/RetrieveDoc.h"
#include "model/ElementFactory.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TreeNode.h"
#include "util/AsciiText.h"
#include "util/CharRefs.h"

namespace {

// Content-model lists: a tag is built only where the parent or one of its
// ancestors has a code in its list.
constexpr int kBlockList[] = {TAG_BODY, TAG_DIV, TAG_CENTER, TAG_BLOCKQUOTE, TAG_FORM,
                              TAG_TH,   TAG_TD,  TAG_DD,     TAG_LI,         0};
constexpr int kHeadingList[] = {TAG_BODY, TAG_DIV, TAG_CENTER, TAG_BLOCKQUOTE, TAG_FORM, TAG_TH, TAG_TD, 0};
constexpr int kParagraphList[] = {TAG_BODY, TAG_DIV, TAG_CENTER, TAG_BLOCKQUOTE, TAG_FORM,
                                  TAG_TH,   TAG_TD,  TAG_DD,     TAG_LI,         TAG_ADDRESS, 0};
constexpr int kSpanList[] = {TAG_BODY, TAG_DIV, TAG_SPAN, TAG_CENTER, TAG_BLOCKQUOTE,
                             TAG_FORM, TAG_TH,  TAG_TD,   TAG_DD,     TAG_LI, 0};
#define TEXT_LEVEL_CODES                                                                                       \
    TAG_BODY, TAG_DIV, TAG_CENTER, TAG_BLOCKQUOTE, TAG_FORM, TAG_TH, TAG_TD, TAG_DT, TAG_DD, TAG_LI, TAG_P,     \
        TAG_H1, TAG_H2, TAG_H3, TAG_H4, TAG_H5, TAG_H6, TAG_PRE, TAG_LISTING, TAG_ADDRESS, TAG_TT, TAG_I, TAG_B, \
        TAG_U, TAG_STRIKE, TAG_BIG, TAG_SMALL, TAG_SUB, TAG_SUP, TAG_EM, TAG_STRONG, TAG_DFN, TAG_CODE,        \
        TAG_SAMP, TAG_KBD, TAG_VAR, TAG_CITE, TAG_FONT, TAG_A, TAG_APPLET, TAG_CAPTION
constexpr int kTextLevelList[] = {TEXT_LEVEL_CODES, 0};
constexpr int kObjectList[] = {TAG_HEAD, TEXT_LEVEL_CODES, 0};
#undef TEXT_LEVEL_CODES
constexpr int kBodyList[] = {TAG_BODY, 0};
constexpr int kTableList[] = {TAG_TABLE, 0};
constexpr int kTrList[] = {TAG_TR, 0};
constexpr int kFramesetList[] = {TAG_FRAMESET, 0};
constexpr int kMapList[] = {TAG_MAP, 0};
constexpr int kRazadiList[] = {TAG_RAZADI, 0};
constexpr int kParameterList[] = {TAG_APPLET, TAG_UNKNOWN, TAG_OBJECT, 0};

std::span<const int> ContentModelList(int code)
{
    switch (code) {
    case TAG_H1: case TAG_H2: case TAG_H3: case TAG_H4: case TAG_H5: case TAG_H6:
        return kHeadingList;
    case TAG_UL: case TAG_OL: case TAG_DIR: case TAG_MENU: case TAG_DL: case TAG_PRE: case TAG_BLOCKQUOTE:
    case TAG_CENTER: case TAG_DIV: case TAG_FORM: case TAG_HR: case TAG_TABLE:
        return kBlockList;
    case TAG_P:
        return kParagraphList;
    case TAG_LISTING: case TAG_MARQUEE:
        return kBodyList;
    case TAG_SPAN:
        return kSpanList;
    case TAG_OBJECT:
        return kObjectList;
    case TAG_CAPTION: case TAG_TR:
        return kTableList;
    case TAG_TD: case TAG_TH:
        return kTrList;
    case TAG_EM: case TAG_ADDRESS: case TAG_CITE: case TAG_CODE: case TAG_DFN: case TAG_KBD: case TAG_SAMP:
    case TAG_VAR: case TAG_NOTE: case TAG_XMP: case TAG_BIG: case TAG_B: case TAG_I: case TAG_SMALL:
    case TAG_STRIKE: case TAG_STRONG: case TAG_SUB: case TAG_SUP: case TAG_TT: case TAG_U: case TAG_BLINK:
    case TAG_INS: case TAG_DEL: case TAG_A: case TAG_FONT: case TAG_BASEFONT: case TAG_IMG: case TAG_EMBED:
    case TAG_BR: case TAG_NOBR: case TAG_APPLET: case TAG_MAP:
        return kTextLevelList;
    case TAG_FRAME:
        return kFramesetList;
    case TAG_AREA:
        return kMapList;
    case TAG_PARAM:
        return kParameterList;
    default:
        return {};
    }
}

// Elements whose children are table rows.
bool IsRowHolder(int code)
{
    return code == TAG_TABLE || code == TAG_TBODY || code == TAG_THEAD || code == TAG_TFOOT;
}

// Whether the start tag that ends before pos ends in "/>": a "/" that is
// no part of an unquoted value (the lexer quotes those) stands before its
// ">".
bool EndsSelfClosed(std::string_view text, size_t pos, const std::vector<ParsedAttribute>& attributes)
{
    if (pos < 3 || text[pos - 1] != '>' || text[pos - 2] != '/')
        return false;
    if (attributes.empty() || attributes.back().value.empty())
        return true;
    const char before = text[pos - 3];
    return before == '"' || before == '\'' || before == ' ' || before == '\t' || before == '\n' || before == '\r';
}

// Codes that leave the last built code alone: text-level format elements.
bool IsUnrecorded(int code)
{
    switch (code) {
    case TAG_H1: case TAG_H2: case TAG_H3: case TAG_H4: case TAG_H5: case TAG_H6: case TAG_EM: case TAG_ADDRESS:
    case TAG_CITE: case TAG_CODE: case TAG_DFN: case TAG_KBD: case TAG_SAMP: case TAG_VAR: case TAG_NOTE:
    case TAG_XMP: case TAG_BIG: case TAG_B: case TAG_I: case TAG_SMALL: case TAG_STRIKE: case TAG_STRONG:
    case TAG_SUB: case TAG_SUP: case TAG_TT: case TAG_U: case TAG_BLINK: case TAG_INS: case TAG_DEL: case TAG_A:
    case TAG_BASEFONT: case TAG_FONT: case TAG_TEXT: case TAG_HEAD:
        return true;
    default:
        return false;
    }
}

// Start tags before which browsers open again the formats that are still
// open but were ended by a block (text does the same): inline elements,
// fields, objects and unknown elements that are not sectioning blocks.
bool ReopensFormats(int code, const std::string* name)
{
    switch (code) {
    case TAG_A: case TAG_B: case TAG_BIG: case TAG_CODE: case TAG_EM: case TAG_FONT: case TAG_I: case TAG_SMALL:
    case TAG_STRIKE: case TAG_STRONG: case TAG_TT: case TAG_U: case TAG_NOBR: case TAG_IMG: case TAG_BR:
    case TAG_INPUT: case TAG_EMBED: case TAG_APPLET: case TAG_MARQUEE: case TAG_OBJECT: case TAG_SELECT:
    case TAG_SPAN: case TAG_SUB: case TAG_SUP: case TAG_KBD: case TAG_SAMP: case TAG_VAR: case TAG_CITE:
    case TAG_DFN: case TAG_LABEL: case TAG_XMP: case TAG_BLINK: case TAG_INS: case TAG_DEL: case TAG_ACRONYM:
    case TAG_BASEFONT:
        return true;
    case TAG_UNKNOWN: {
        if (!name)
            return false;
        static constexpr std::string_view kBlocks[] = {
            "ARTICLE", "ASIDE", "DETAILS", "DIALOG", "FIGCAPTION", "FIGURE", "FOOTER", "HEADER", "HGROUP", "MAIN",
            "NAV", "SEARCH", "SECTION", "SUMMARY", "TEMPLATE", "COL", "COLGROUP", "SOURCE", "TRACK", "WBR",
            "IFRAME", "NOEMBED", "PLAINTEXT", "FRAME", "HEAD", "HTML", "BODY", "!DOCTYPE"};
        for (std::string_view block : kBlocks)
            if (SameTagName(*name, block))
                return false;
        return !name->empty() && (*name)[0] != '!' && (*name)[0] != '?' && (*name)[0] != '/';
    }
    default:
        return false;
    }
}

// Where browsers open no formats again for text or white space: table
// structure, SELECT, MAP, FRAMESET and HEAD.
bool OpensNoFormatsIn(const CElement* element)
{
    if (!element)
        return false;
    switch (element->GetTagCode()) {
    case TAG_TABLE: case TAG_TBODY: case TAG_THEAD: case TAG_TFOOT: case TAG_TR: case TAG_SELECT: case TAG_MAP:
    case TAG_FRAMESET: case TAG_HEAD:
        return true;
    default:
        return false;
    }
}

// A key for a tag's attributes: equal attributes give equal keys.
size_t AttributeKey(const std::vector<ParsedAttribute>& attributes)
{
    std::string all;
    for (const ParsedAttribute& a : attributes) {
        all += AsciiUpper(a.name);
        all += '\x01';
        all += a.value;
        all += '\x02';
    }
    return std::hash<std::string>{}(all);
}

// Whether element stands in a TEMPLATE, whose content browsers read as a
// fragment of its own: table rows and cells are kept there.
bool IsInTemplate(const CElement* element)
{
    for (; element; element = element->GetParentElement())
        if (element->GetTagCode() == TAG_UNKNOWN && element->GetTagName().size() == 8 &&
            ascii::StartsWithNoCase(element->GetTagName(), "template"))
            return true;
    return false;
}

bool IsComponentEnd(const std::vector<ParsedAttribute>& attributes)
{
    for (const ParsedAttribute& a : attributes) {
        std::string name = a.name;
        UpperCaseName(name);
        std::string value = a.value;
        UpperCaseName(value);
        if (name == "POSITION" && (value == "END" || value == "\"END\""))
            return true;
    }
    return false;
}

// True when element's end tag ("</" + its name, any case, then a blank or
// ">") stands at pos: its raw content was read, though empty.
bool EndTagAt(std::string_view text, size_t pos, const CElement& element)
{
    const std::string& name = element.GetTagName();
    if (text.substr(pos, 2) != "</")
        return false;
    size_t p = pos + 2;
    while (p < text.size() && text[p] == ' ')
        ++p;
    const size_t after = p + name.size();
    return after < text.size() && ascii::StartsWithNoCase(text.substr(p), name) &&
           (text[after] == ' ' || text[after] == '>');
}

// Reads an element's raw content up to its end tag; without one, browsers
// take the rest of the page for it (an unclosed TITLE or NOFRAMES). False
// when there is none and the element holds a text already, which it keeps.
bool ReadRawTextToEnd(size_t& pos, std::string_view text, CElement& element)
{
    const size_t start = pos;
    ReadRawElementText(pos, text, element);
    if (pos != start || EndTagAt(text, pos, element))
        return true;
    if (!element.GetText().empty())
        return false;
    element.SetText(std::string(text.substr(start)));
    pos = text.size();
    return true;
}

} // namespace

void CRetrieveDoc::BuildElement(size_t& pos, std::string_view text, const TagTableEntry& row,
                                std::vector<ParsedAttribute>& attributes, CElement* parent, const std::string* name)
{
    const int code = row.code;
    // A comment before the body's content (between HTML and HEAD, or after
    // HEAD) stays in the HEAD, in order with the comments there.
    if (!parent && code == TAG_COMMENT && !name && m_pBodyElement && m_pHeadElement && m_pBodyElement->GetTreeNode() &&
        !m_pBodyElement->GetTreeNode()->GetFirstChild())
        parent = m_pHeadElement;
    if (!parent)
        parent = row.group == GROUP_HEAD_CONTENT ? m_pHeadElement : m_pBodyElement;
    if (!parent || !m_pDocument)
        return;
    if (!IsUnrecorded(code))
        m_nLastBuiltCode = code;
    // A cell straight in a table (or its row group) stands in a row that
    // is implied, as browsers add one.
    if ((code == TAG_TD || code == TAG_TH) && IsRowHolder(parent->GetTagCode()))
        if (const TagTableEntry* tr = AppTagTables() ? AppTagTables()->FindTagByCode(TAG_TR) : nullptr) {
            const size_t depth = m_frames.size();
            std::vector<ParsedAttribute> none;
            BuildElement(pos, text, *tr, none, parent, nullptr);
            if (CElement* row = m_frames.size() > depth ? m_frames.back().parent : nullptr;
                row && row->GetTagCode() == TAG_TR) {
                row->SetImplied(true);
                parent = row;
            }
        }
    std::span<const int> list = ContentModelList(code);
    // What only the BODY may hold ends the HEAD it is written in, as in
    // browsers: it goes into the BODY.
    if (!list.empty() && parent == m_pHeadElement && m_pBodyElement && !parent->FindEnclosing(list, true)) {
        if (m_frames.size() > m_nBaseDepth + 1 && m_frames.back().parent == m_pHeadElement)
            PopFrame();
        parent = m_pBodyElement;
    }
    if (!list.empty() && !parent->FindEnclosing(list, true) && !IsInTemplate(parent))
        return;

    switch (code) {
    case TAG_DOCTYPE:
        return; // the document keeps its line (FindDocTypeLine)
    case TAG_HTML:
        // As in browsers, a later HTML tag adds only the attributes not
        // held yet.
        if (m_pHtmlElement && !attributes.empty()) {
            std::erase_if(attributes, [this](const ParsedAttribute& a) {
                return std::ranges::any_of(m_pHtmlElement->GetKeptAttributes(),
                                           [&a](const ParsedAttribute& k) { return SameTagName(k.name, a.name); });
            });
            m_pHtmlElement->SetAttributes(attributes);
        }
        return;
    case TAG_HEAD:
    case TAG_BODY: {
        CElement* target = code == TAG_HEAD ? m_pHeadElement : m_pBodyElement;
        if (!target)
            return;
        if (!attributes.empty())
            target->SetAttributes(attributes);
        PushFrame(target, nullptr, code == TAG_HEAD ? FINISH_HEAD : FINISH_NONE);
        return;
    }
    case TAG_RAZADI:
        if (IsComponentEnd(attributes)) {
            if (CElement* component = parent->FindEnclosing(kRazadiList, true))
                CloseElement(component);
            return;
        }
        break;
    default:
        break;
    }

    // A new link ends the link still open before it (in the same cell):
    // its format is not carried on past the new one.
    if (code == TAG_A)
        if (CElement* open = m_openElements.FindOpenElement(TAG_A)) {
            if (IsReadingInside(open)) {
                // Still read into: it ends here, with what is open inside
                // it (formats among them are opened again); a block inside
                // it leaves it first.
                if (!EndFormatAcrossBlocks(open)) {
                    CloseElement(open);
                    while (m_frames.size() > m_nBaseDepth + 1 && m_frames.back().parent &&
                           m_frames.back().parent->GetDirty())
                        PopFrame();
                }
                parent = m_frames.back().parent ? m_frames.back().parent : m_pBodyElement;
            } else {
                m_openElements.Remove(open);
            }
        }
    if (ReopensFormats(code, name))
        parent = ReopenFormats(parent);

    std::unique_ptr<CElement> owned;
    if (name) {
        TagTableEntry made = row;
        made.name = *name;
        owned = CreateElementOfRow(m_pDocument, made);
    } else {
        owned = CreateElementOfRow(m_pDocument, row);
    }
    if (!owned)
        return;
    CTreeNode* node = m_pDocument->AppendChild(parent, std::move(owned));
    if (!node)
        return;
    CElement* element = node->GetElement();
    // Every element keeps what was written in its tag, and only that.
    element->MarkFromPage();
    if (!attributes.empty()) {
        element->SetAttributes(attributes);
        NoteNames(*element);
    }
    if (IsFormatOrCellTag(code))
        m_openElements.Append(element, AttributeKey(attributes));
    StartContentReader(pos, text, element);
}

void CRetrieveDoc::StartContentReader(size_t& pos, std::string_view text, CElement* element)
{
    const ContentReaderSpec& spec = ContentReaderOf(element->GetTagCode());
    switch (spec.kind) {
    case ContentReaderKind::None:
        return;
    case ContentReaderKind::Children: {
        int finish = FINISH_NONE;
        if (element->GetTagCode() == TAG_APPLET)
            finish = FINISH_APPLET;
        PushFrame(element, &spec, finish);
        return;
    }
    case ContentReaderKind::Title: {
        // The title's text up to its end tag, references decoded; the end
        // tag is then read by the tokenizer.
        if (!ReadRawTextToEnd(pos, text, *element))
            return;
        // Browsers show a title's line breaks and runs of blanks as one
        // blank and drop them at its ends.
        std::string title = DecodeCharacterReferences(element->GetText());
        CollapseWhitespace(title, true);
        element->SetText(std::move(title));
        FinishContentRead(*element, true);
        return;
    }
    case ContentReaderKind::ScriptText: {
        std::string content;
        ReadScriptOrTextAreaText(content, pos, text, element->GetTagCode());
        element->SetText(std::move(content));
        return;
    }
    case ContentReaderKind::RawText:
        if (element->GetTagCode() == TAG_NOFRAMES)
            ReadRawTextToEnd(pos, text, *element);
        else
            ReadRawElementText(pos, text, *element);
        FinishContentRead(*element, true);
        return;
    case ContentReaderKind::OwnText:
        ReadOwnText(*element, pos, text);
        return;
    case ContentReaderKind::ServerScript: {
        const size_t end = text.find("%>", pos);
        const size_t stop = end == std::string_view::npos ? text.size() : end;
        element->SetText(std::string(text.substr(pos, stop - pos)));
        pos = end == std::string_view::npos ? text.size() : end + 2;
        return;
    }
    case ContentReaderKind::Unknown:
        if (EndsSelfClosed(text, pos, m_tagAttributes) && FinishSelfClosedRead(*element))
            return;
        if (SkipToEndTag(pos, text, *element))
            PushFrame(element, nullptr, FINISH_NONE);
        else
            FinishContentRead(*element, false);
        return;
    }
}

void CRetrieveDoc::FinishFrame(const Frame& frame)
{
    CElement* element = frame.parent;
    // A cell whose content ends is closed for good, with whatever was
    // opened inside it.
    if (element && IsCellTag(element->GetTagCode()))
        m_openElements.Remove(element);
    switch (frame.finish) {
    case FINISH_HEAD:
        m_nLastBuiltCode = TAG_HEAD;
        return;
    case FINISH_APPLET:
        if (auto* applet = dynamic_cast<CAppletElement*>(element)) {
            static const int html[] = {TAG_HTML, 0};
            CElement* above = applet->GetParentElement();
            CElement* page = above ? above->FindEnclosing(html, true) : nullptr;
            applet->m_strDefaultCodeBase = page ? page->GetPageBasePath() : std::string();
            applet->m_nDefaultCodeBase = 1;
        }
        return;
    default:
        return;
    }
}

void CRetrieveDoc::BuildTextRun(std::vector<ParsedAttribute>& rows, CElement* parent, bool reopen)
{
    if (!parent)
        parent = m_pBodyElement;
    if (!parent || !m_pDocument || rows.empty())
        return;
    std::string& value = rows[0].value;
    if (reopen)
        parent = ReopenFormats(parent);
    std::unique_ptr<CElement> owned = CreateElementOfRow(m_pDocument, m_textRunRow);
    if (!owned)
        return;
    CTreeNode* node = m_pDocument->AppendChild(parent, std::move(owned));
    if (!node)
        return;
    CElement* run = node->GetElement();
    // The usual single text row moves into the run without a copy.
    if (rows.size() == 1 && rows[0].code == ATTR_CONTENT && typeid(*run) == typeid(CElement))
        run->SetText(std::move(value));
    else
        run->SetAttributes(rows);
    m_nLastBuiltCode = TAG_TEXT;
    m_pLastTextRun = run;
    run->SetLayoutFlags(LAYOUT_LAID_OUT);
}

CElement* CRetrieveDoc::ReopenFormats(CElement* parent)
{
    if (!parent || !m_openElements.HoldsFormats() || OpensNoFormatsIn(parent))
        return parent;
    // As browsers do: the formats still open that a block ended are opened
    // again, oldest first, each inside the one before, and what follows is
    // read into the newest copy. The copy takes the element's place on the
    // open-element list.
    m_openElements.CollectToReopen([this](const CElement* e) { return IsReadingInside(e); }, m_reopen);
    for (size_t place : m_reopen) {
        std::unique_ptr<CElement> copy = m_openElements.At(place)->Clone(0);
        CTreeNode* node = copy ? m_pDocument->AppendChild(parent, std::move(copy)) : nullptr;
        if (!node)
            break;
        CElement* element = node->GetElement();
        NoteNames(*element);
        m_openElements.Replace(place, element);
        PushFrame(element, &ContentReaderOf(element->GetTagCode()), FINISH_NONE);
        parent = element;
    }
    return parent;
}
