// Writing elements as HTML: the root writer (text runs, comments, plain
// elements), the parts every element class builds its writer from, the
// source-view indentation and the writing of unselected format elements
// around a selected piece.
#include <algorithm>

#include "text/CssValues.h"
#include "text/EntityEncoding.h"
#include "text/Source.h"
#include "model/AttributeValues.h"
#include "model/ContainerElement.h"
#include "model/Element.h"
#include "model/RazoruDoc.h"
#include "model/TreeNode.h"
#include "util/AppHoldings.h"
#include "util/AsciiText.h"
#include "util/QuoteText.h"
#include "util/Utf8Boundary.h"
#include "model/PageLineEnd.h"

namespace {

constexpr int kIndentStep = 360; // twips per source level

int BaseIndent()
{
    return AppHoldings() ? AppHoldings()->m_nSourceIndent : 0;
}

// The format elements written around a selected piece inside them.
constexpr int kEnclosingFormatTags[] = {TAG_FONT, TAG_TT,    TAG_I,    TAG_B,   TAG_U,   TAG_STRIKE,
                                        TAG_BIG,  TAG_SMALL, TAG_SUB,  TAG_SUP, TAG_EM,  TAG_STRONG,
                                        TAG_DFN,  TAG_CODE,  TAG_SAMP, TAG_KBD, TAG_VAR, TAG_CITE,
                                        TAG_SPAN, TAG_A,     TAG_TD,   TAG_TH,  0};

// The first node after node's subtree in document order, not leaving top's
// subtree; null at its end.
const CTreeNode* NextAfterSubtree(const CTreeNode* node, const CTreeNode* top)
{
    for (; node && node != top; node = node->GetParent())
        if (node->GetNextSibling())
            return node->GetNextSibling();
    return nullptr;
}

// True when a selected element follows node's subtree inside top's subtree.
bool SelectedFollowsInside(const CTreeNode* node, const CTreeNode* top)
{
    for (const CTreeNode* n = NextAfterSubtree(node, top); n;) {
        if (n->GetElement() && n->GetElement()->IsSelected())
            return true;
        n = n->GetFirstChild() ? n->GetFirstChild() : NextAfterSubtree(n, top);
    }
    return false;
}

// Writes one phase of element with its selected mark set for the call.
void WriteAsSelected(CElement& element, CSource& out, int phase, int depth, int* indent, int* newLine)
{
    const bool selected = element.IsSelected();
    element.SetSelected(true);
    element.WriteHtml(out, element.GetTagCode(), phase, depth, indent, newLine);
    element.SetSelected(selected);
}

// The text a text run writes: all of it, or the selected part while it is
// selected (the range may run either way; both ends stand on character
// boundaries); nothing for other elements.
std::string_view SelectedTextOf(const CElement& element)
{
    if (!element.IsTextRun())
        return {};
    const std::string& text = element.GetText();
    if (!element.IsSelected())
        return text;
    const ElementRange& range = element.Selection();
    int a = std::max(range.startOffset, 0);
    int b = range.endOffset;
    const int size = static_cast<int>(text.size());
    if (b <= 0 || b >= size)
        b = size;
    if (a > b && range.endOffset > 0)
        std::swap(a, b);
    a = std::min(a, size);
    const size_t from = Utf8FloorBoundary(text, static_cast<size_t>(a));
    const size_t to = Utf8FloorBoundary(text, static_cast<size_t>(std::max(a, b)));
    return std::string_view(text).substr(from, to - from);
}

// True for a node in HEAD, directly in HTML or above it (or in no tree):
// white space there shows nowhere.
bool StandsInHeadOrAbove(const CTreeNode* node)
{
    const CTreeNode* parentNode = node ? node->GetParent() : nullptr;
    const CElement* parent = parentNode ? parentNode->GetElement() : nullptr;
    if (!parent)
        return true;
    const int code = parent->GetTagCode();
    return code == TAG_HEAD || code == TAG_HTML || code == TAG_NONE;
}

bool PhaseWritten(const CElement& element, int phase)
{
    return phase == WRITE_OPEN ? element.IsOpenWritten() : element.IsCloseWritten();
}

} // namespace

// --- Root writer ------------------------------------------------------------

int CElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    if (m_strText.empty() && m_nTagCode != TAG_COMMENT)
        return 1;
    if (IsLeftOutOfWrite()) {
        // Inside a table, form, component or option the output keeps the
        // alignment it is in.
        if (IsTextRun() && phase == WRITE_OPEN && m_pDocument && !m_pDocument->m_bCompanionWrite &&
            !out.m_bAlignmentHold && !out.m_bInOption && out.m_nAlignment != m_nLayoutAlignment)
            out.m_nAlignment = m_nLayoutAlignment;
        return 1;
    }
    const bool selectionOnly = m_pDocument && m_pDocument->m_bWriteSelectionOnly;
    if (phase == WRITE_OPEN) {
        if (IsTextRun() && IsBlankBetweenStructure()) {
            return 1; // white space in HEAD or around it shows nowhere
        } else if (IsTextRun()) {
            WriteThroughEnclosing(out, tagCode, phase, depth, indent, newLine);
            BeginSourceLine(out, indent, newLine);
            if (out.m_bCurrentElement && !out.IsPlainMode() && !selectionOnly)
                out.AppendText(kCaretMarker, SOURCE_COLOR_NONE, PIECE_TEXT);
            // A page keeps all of a run's text; a copy of the selection
            // takes the selected part of it.
            out.AppendEncodedText(selectionOnly ? SelectedTextOf(*this) : std::string_view(m_strText),
                                  CSource::NormalColor());
        } else if (m_nTagCode == TAG_COMMENT) {
            // The reader keeps a comment's text exactly as written; a
            // processing instruction ("<?...>") is a comment named "?".
            const bool instruction = GetTagName() == "?";
            BeginSourceLine(out, indent, newLine);
            out.AppendText("<", CSource::TagColor(), PIECE_TEXT);
            out.AppendText(instruction ? "?" : "!", CSource::TagColor(), PIECE_TEXT);
            if (!instruction)
                out.AppendText("--", CSource::CommentColor(), PIECE_TEXT);
            out.AppendText(m_strText, CSource::CommentColor(), PIECE_TEXT);
            if (!instruction)
                out.AppendText("--", CSource::CommentColor(), PIECE_TEXT);
            WriteTagEnd(out, newLine, WRITE_CLOSE);
        } else if (!GetTagName().empty()) {
            BeginSourceLine(out, indent, newLine);
            WriteRootTagText(out, indent, newLine);
        }
        return 1;
    }
    if (!IsTextRun() && m_nTagCode != TAG_COMMENT && !GetTagName().empty() && !(m_nKind & KIND_EMPTY)) {
        BeginSourceCloseLine(out, indent, newLine);
        out.AppendText("</", CSource::TagColor(), PIECE_TEXT);
        out.AppendText(GetTagName(), SOURCE_COLOR_UNKNOWN, PIECE_MARKUP);
        WriteTagEnd(out, newLine, WRITE_CLOSE);
    }
    WriteThroughEnclosing(out, tagCode, phase, depth, indent, newLine);
    return 1;
}

void CElement::WriteRootTagText(CSource& out, int*, int* newLine)
{
    out.AppendText("<", CSource::TagColor(), PIECE_TEXT);
    out.AppendText(GetTagName(), SOURCE_COLOR_UNKNOWN, PIECE_MARKUP);
    WriteKeptAttributes(out);
    WriteTagEnd(out, newLine, WRITE_OPEN);
}

// --- Parts of element writers -------------------------------------------------

bool CElement::IsLeftOutOfWrite() const
{
    return m_pDocument && m_pDocument->m_bWriteSelectionOnly && !m_bSelected;
}

void CElement::WriteStartTag(CSource& out, int tagCode, int depth, int* indent, int* newLine,
                             const std::function<void(CSource&)>& writeAttributes)
{
    WriteThroughEnclosing(out, tagCode, WRITE_OPEN, depth, indent, newLine);
    BeginSourceLine(out, indent, newLine);
    out.AppendText("<", CSource::TagColor(), PIECE_TEXT);
    WriteTagName(out);
    if (writeAttributes)
        writeAttributes(out);
    WriteTagEnd(out, newLine, WRITE_OPEN);
    if (m_pDocument && m_pDocument->m_bWriteSelectionOnly)
        m_bOpenWritten = true;
}

void CElement::WriteEndTag(CSource& out, int tagCode, int depth, int* indent, int* newLine)
{
    if (!(m_nKind & KIND_EMPTY)) {
        BeginSourceCloseLine(out, indent, newLine);
        out.AppendText("</", CSource::TagColor(), PIECE_TEXT);
        WriteTagName(out);
        WriteTagEnd(out, newLine, WRITE_CLOSE);
    }
    if (m_pDocument && m_pDocument->m_bWriteSelectionOnly)
        m_bCloseWritten = true;
    WriteThroughEnclosing(out, tagCode, WRITE_CLOSE, depth, indent, newLine);
}

bool CElement::FinishLeftOutWrite(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    if (!IsLeftOutOfWrite())
        return false;
    // A piece whose writer did not close this element around it: close it
    // here, after all its children, so the written HTML stays balanced.
    if (phase == WRITE_CLOSE && m_bOpenWritten && !m_bCloseWritten) {
        m_bSelected = true;
        WriteEndTag(out, tagCode, depth, indent, newLine);
        m_bSelected = false;
    }
    return true;
}

void CElement::BeginSourceLine(CSource& out, int* indent, int* newLine)
{
    if (*newLine && TakesLineBreak(false)) {
        out.AppendText(PageLineEnd(out.GetDocument()), CSource::TagColor(), PIECE_TEXT);
        IndentSourceIn(indent);
        WriteSourceIndent(out, indent);
    }
    m_nSourceIndent = *indent;
    *newLine = 0;
}

namespace {

bool WritesNothing(const CTreeNode* node);

bool WritesNothingBelow(const CTreeNode* node)
{
    for (const CTreeNode* c = node->GetFirstChild(); c; c = c->GetNextSibling())
        if (!WritesNothing(c))
            return false;
    return true;
}

bool WritesNothing(const CTreeNode* node)
{
    const CElement* e = node->GetElement();
    return e && e->IsImplied() && (e->IsTextRun() || e->GetTagCode() == TAG_TD) && WritesNothingBelow(node);
}

} // namespace

void CElement::BeginSourceCloseLine(CSource& out, int* indent, int* newLine)
{
    *indent = m_nSourceIndent;
    // An element with no content keeps its tags together; what the editor
    // added for itself and writes nothing of (cells for missing columns, a
    // blank for the caret) is no content.
    const bool empty = !m_pTreeNode || WritesNothingBelow(m_pTreeNode);
    if (*newLine && !empty && TakesLineBreak(true)) {
        out.AppendText(PageLineEnd(out.GetDocument()), CSource::TagColor(), PIECE_TEXT);
        WriteSourceIndent(out, indent);
    }
    *newLine = 0;
}

bool CElement::IsBlankBetweenStructure() const
{
    if (m_strText.find_first_not_of(" \t\r\n") != std::string::npos)
        return false;
    return StandsInHeadOrAbove(m_pTreeNode);
}

bool CElement::TakesLineBreak(bool inner) const
{
    switch (m_nTagCode) {
    case TAG_TEXT:
        return false;
    // Page, table, list and frameset structure, and the blocks: white
    // space between them and another block collapses away.
    case TAG_HTML: case TAG_HEAD: case TAG_BODY: case TAG_DIV: case TAG_BLOCKQUOTE: case TAG_CENTER:
    case TAG_ADDRESS: case TAG_FORM: case TAG_FIELDSET: case TAG_P: case TAG_H1: case TAG_H2: case TAG_H3:
    case TAG_H4: case TAG_H5: case TAG_H6: case TAG_TABLE: case TAG_CAPTION: case TAG_THEAD: case TAG_TBODY:
    case TAG_TFOOT: case TAG_COLGROUP: case TAG_TR: case TAG_TD: case TAG_TH: case TAG_UL: case TAG_OL:
    case TAG_DIR: case TAG_MENU: case TAG_LI: case TAG_DL: case TAG_DT: case TAG_DD: case TAG_FRAMESET:
    case TAG_NOFRAMES:
        return true;
    // Blocks whose content is text as it stands, and empty blocks: only
    // their outer side.
    case TAG_PRE: case TAG_LISTING: case TAG_XMP: case TAG_HR: case TAG_FRAME: case TAG_COL: case TAG_TITLE:
    case TAG_META: case TAG_LINK: case TAG_BASE: case TAG_OPTION: case TAG_ISINDEX:
        return !inner;
    // A list of options: only its content side.
    case TAG_SELECT:
        return inner;
    case TAG_UNKNOWN: {
        // The block elements of newer pages that the tables do not know.
        static constexpr std::string_view kBlocks[] = {
            "ARTICLE", "ASIDE", "DETAILS", "DIALOG", "FIGCAPTION", "FIGURE", "FOOTER", "HEADER",
            "HGROUP",  "MAIN",  "NAV",     "SECTION", "SUMMARY", "TEMPLATE", "OPTGROUP", "DATALIST"};
        const std::string& name = GetTagName();
        for (const std::string_view block : kBlocks)
            if (name.size() == block.size() && ascii::StartsWithNoCase(name, block))
                return true;
        break;
    }
    default:
        break;
    }
    // Anything else that stands in HEAD, directly in HTML or before it
    // (comments, scripts, declarations) may stand on a line of its own.
    if (inner && !(m_nKind & KIND_EMPTY) && m_nTagCode != TAG_COMMENT)
        return false;
    return StandsInHeadOrAbove(m_pTreeNode);
}

void CElement::WriteTagName(CSource& out) const
{
    const int color = m_nTagCode == TAG_UNKNOWN ? SOURCE_COLOR_UNKNOWN : CSource::NormalColor();
    out.AppendText(GetTagName(), color, PIECE_MARKUP);
}

void CElement::WriteTagEnd(CSource& out, int* newLine, int phase) const
{
    out.AppendText(">", CSource::TagColor(), PIECE_TEXT);
    // The page's walk knows whether the reader keeps white space where the
    // line break would go (after a start tag: in this element; after an end
    // tag: in its parent); alone, an element goes by the PRE around it.
    bool insidePre = false;
    if (!out.KnowsInsidePre(this, insidePre)) {
        insidePre = IsInsidePre();
        // The end tag of a PRE itself stands outside it, and inside a PRE
        // that encloses this one.
        if (insidePre && phase == WRITE_CLOSE && m_nTagCode == TAG_PRE) {
            const CElement* parent = GetParentElement();
            insidePre = parent && parent->IsInsidePre();
        }
    }
    if (insidePre) {
        *newLine = 0;
        return;
    }
    const bool inner = phase == WRITE_OPEN && !(m_nKind & KIND_EMPTY);
    *newLine = TakesLineBreak(inner) ? 1 : 0;
}

void CElement::WriteKeptAttributes(CSource& out) const
{
    for (const ParsedAttribute& a : GetKeptAttributes()) {
        out.AppendText(" ", CSource::NormalColor(), PIECE_TEXT);
        if (a.name.empty()) {
            out.AppendText(a.value, SOURCE_COLOR_UNKNOWN, PIECE_MARKUP);
            continue;
        }
        out.AppendText(a.name, SOURCE_COLOR_UNKNOWN, PIECE_MARKUP);
        if (!a.value.empty()) {
            out.AppendText("=", SOURCE_COLOR_EQUALS, PIECE_TEXT);
            out.AppendText(WritableAttributeValue(a.value), SOURCE_COLOR_VALUE, PIECE_TEXT);
        }
    }
}

std::string CElement::QuoteAttributeValue(const std::string& value)
{
    return QuotedAttributeValue(value);
}

int CElement::WriteRawContent(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine,
                              const std::function<void(CSource&)>& writeAttributes, const std::string& text,
                              bool encode)
{
    if (FinishLeftOutWrite(out, tagCode, phase, depth, indent, newLine))
        return 1;
    if (phase == WRITE_OPEN) {
        WriteThroughEnclosing(out, tagCode, WRITE_OPEN, depth, indent, newLine);
        BeginSourceLine(out, indent, newLine);
        out.AppendText("<", CSource::TagColor(), PIECE_TEXT);
        WriteTagName(out);
        if (writeAttributes)
            writeAttributes(out);
        out.AppendText(">", CSource::TagColor(), PIECE_TEXT);
        if (!text.empty() && encode)
            out.AppendEncodedText(text, CSource::NormalColor());
        else if (!text.empty())
            out.AppendText(text, CSource::NormalColor(), PIECE_TEXT);
        if (m_pDocument && m_pDocument->m_bWriteSelectionOnly)
            m_bOpenWritten = true;
        return 1;
    }
    *newLine = 0;
    out.AppendText("</", CSource::TagColor(), PIECE_TEXT);
    WriteTagName(out);
    WriteTagEnd(out, newLine, WRITE_CLOSE);
    if (m_pDocument && m_pDocument->m_bWriteSelectionOnly)
        m_bCloseWritten = true;
    WriteThroughEnclosing(out, tagCode, WRITE_CLOSE, depth, indent, newLine);
    return 1;
}

// --- Source indentation ---------------------------------------------------------

void CElement::IndentSourceIn(int* indent)
{
    if (*indent == -1)
        return;
    const int base = BaseIndent();
    *indent = (*indent == 0 && base != 0) ? base : *indent + kIndentStep;
    m_nSourceIndent = *indent;
}

void CElement::WriteSourceIndent(CSource& out, int* indent)
{
    if (*indent == -1)
        return;
    out.SetParagraphIndent(m_nSourceIndent);
    *indent = m_nSourceIndent;
}

int CElement::IndentSourceOut(int indent)
{
    if (indent == -1)
        return -1;
    const int base = BaseIndent();
    if (indent == base + kIndentStep)
        return base;
    if (indent == base)
        return 0;
    return indent - kIndentStep;
}

bool CElement::IsInsidePre() const
{
    static constexpr int kPre[] = {TAG_PRE, 0};
    return const_cast<CElement*>(this)->FindEnclosing(kPre, true) != nullptr;
}

// --- Selection-only writing -------------------------------------------------------

void CElement::GetSelectedText(std::string& out) const
{
    out = SelectedTextOf(*this);
}

void CElement::WriteThroughEnclosing(CSource& out, int, int phase, int depth, int* indent, int* newLine)
{
    if (!m_pDocument || !m_pDocument->m_bWriteSelectionOnly || !m_pTreeNode)
        return;
    CTreeNode* parentNode = m_pTreeNode->GetParent();
    CElement* parent = parentNode ? parentNode->GetElement() : nullptr;
    // An applet alone in an unselected component writes the component.
    if (m_nTagCode == TAG_APPLET && parent && parent->m_nTagCode == TAG_RAZADI && !parent->m_bSelected &&
        !m_pTreeNode->GetPrevSibling() && !m_pTreeNode->GetNextSibling()) {
        if (!PhaseWritten(*parent, phase))
            WriteAsSelected(*parent, out, phase, depth - 1, indent, newLine);
        return;
    }
    CElement* enclosing = FindEnclosing(kEnclosingFormatTags, false);
    if (!enclosing || enclosing->m_nTagCode == TAG_TD || enclosing->m_nTagCode == TAG_TH ||
        enclosing->m_bSelected || PhaseWritten(*enclosing, phase))
        return;
    // Close only what this write opened, and only after the last selected
    // piece inside it, so that later pieces keep their format.
    if (phase == WRITE_CLOSE &&
        (!enclosing->m_bOpenWritten || SelectedFollowsInside(m_pTreeNode, enclosing->m_pTreeNode)))
        return;
    WriteAsSelected(*enclosing, out, phase, depth - 1, indent, newLine);
}

// --- Default writers of the tag and container bases -----------------------------

int CTagElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    if (FinishLeftOutWrite(out, tagCode, phase, depth, indent, newLine))
        return 1;
    if (phase == WRITE_OPEN)
        WriteStartTag(out, tagCode, depth, indent, newLine, [this](CSource& o) { WriteKeptAttributes(o); });
    else
        WriteEndTag(out, tagCode, depth, indent, newLine);
    return 1;
}

int CContainerElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    if (FinishLeftOutWrite(out, tagCode, phase, depth, indent, newLine))
        return 1;
    if (phase == WRITE_OPEN)
        WriteStartTag(out, tagCode, depth, indent, newLine,
                      [this](CSource& o) { WriteStyleAttributes(o, WRITE_OPEN); });
    else
        WriteEndTag(out, tagCode, depth, indent, newLine);
    return 1;
}

void CContainerElement::WriteStyleAttributes(CSource& out, int phase)
{
    if (phase != WRITE_OPEN)
        return;
    // (Most containers have neither: their rows are not walked.)
    if (!GetClass().empty() || !GetStyle().empty())
        CElementAttributes::Write(*this, out, OwnAttributes());
    WriteKeptAttributes(out);
}

void CContainerElement::WriteStyleAttribute(CElement& element, CSource& out, const AttributeRow& row)
{
    const auto& container = static_cast<const CContainerElement&>(element);
    const std::string& style = container.GetStyle();
    if (style.empty())
        return;
    const CRazoruDoc* doc = container.GetDocument();
    const bool asStored = out.m_bDerivedCopy || (doc && doc->m_bWriteSelectionOnly);
    CElementAttributes::WriteQuoted(out, row, asStored ? style : container.WriteStyleText(style));
}

std::string CContainerElement::WriteStyleText(const std::string& value) const
{
    const std::string base = GetPageFolder();
    std::string text = value;
    if (!base.empty())
        MakeInlineStyleUrlsRelative(base, text);
    return text;
}
