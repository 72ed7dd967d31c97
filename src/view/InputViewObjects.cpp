// Inline objects and block breaks: placing an object in the current line
// by its ALIGN value (or as a float beside the lines), measuring the text
// that must share its line, and ending lines around block elements.
#include <algorithm>

#include "elements/BlockElements.h"
#include "model/Element.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TreeNode.h"
#include "util/DeviceContext.h"
#include "util/QuoteText.h"
#include "util/Utf8.h"
#include "view/InputView.h"

namespace {

constexpr int kUnbounded = 100000;
constexpr int kFloatDrop = 7;         // a float starts this far below the line
constexpr int kEmptyBlockHeight = 20; // an empty ADDRESS, CENTER or heading line

// Elements that start a line of their own.
bool StartsNewLine(const CElement* e)
{
    static const int kTags[] = {TAG_P,  TAG_BR,   TAG_HR,   TAG_TABLE,   TAG_TR,      TAG_TD,      TAG_TH,
                                TAG_DIV, TAG_H1,  TAG_H2,   TAG_H3,      TAG_H4,      TAG_H5,      TAG_H6,
                                TAG_PRE, TAG_LI,  TAG_UL,   TAG_OL,      TAG_DL,      TAG_DD,      TAG_DT,
                                TAG_MENU, TAG_DIR, TAG_FORM, TAG_ADDRESS, TAG_CENTER, TAG_BLOCKQUOTE,
                                TAG_CAPTION, TAG_LISTING};
    const int tag = e->GetTagCode();
    return std::find(std::begin(kTags), std::end(kTags), tag) != std::end(kTags);
}

// The nearest ancestor among PRE, ADDRESS, H1-H6, TD and TR.
const CTreeNode* BlockAncestor(const CTreeNode* node)
{
    for (const CTreeNode* n = node ? node->GetParent() : nullptr; n; n = n->GetParent()) {
        const int tag = n->GetTagCode();
        if (tag == TAG_PRE || tag == TAG_ADDRESS || (tag >= TAG_H1 && tag <= TAG_H6) || tag == TAG_TD ||
            tag == TAG_TR)
            return n;
    }
    return nullptr;
}

const CTreeNode* AncestorWithTag(const CTreeNode* node, int tag)
{
    for (const CTreeNode* n = node ? node->GetParent() : nullptr; n; n = n->GetParent())
        if (n->GetTagCode() == tag)
            return n;
    return nullptr;
}

bool IsParagraphOrBreak(const CTreeNode* node)
{
    return node && (node->GetTagCode() == TAG_P || node->GetTagCode() == TAG_BR);
}

// A list or definition list inside another list (or a list item) stands
// solid in it; only an outer one keeps a gap from what is around it, as
// browsers show lists.
bool IsOuterList(const CTreeNode* node)
{
    for (const CTreeNode* n = node ? node->GetParent() : nullptr; n; n = n->GetParent())
        switch (n->GetTagCode()) {
        case TAG_UL:
        case TAG_OL:
        case TAG_LI:
        case TAG_DL:
        case TAG_DD:
        case TAG_DT:
        case TAG_DIR:
        case TAG_MENU:
            return false;
        default:
            break;
        }
    return true;
}

// Whether the last of a block's content is a paragraph or preformatted
// text, which left its own gap below it.
bool EndsWithGap(const CTreeNode* node)
{
    for (const CTreeNode* n = node ? node->GetLastChild() : nullptr; n; n = n->GetLastChild())
        if (n->GetTagCode() == TAG_P || n->GetTagCode() == TAG_PRE)
            return true;
    return false;
}

// Whether a block that ends the block around it (a heading, PRE, ADDRESS
// or row, not a cell) leaves what follows it to that block.
bool EndsItsBlock(const CTreeNode* node)
{
    const CTreeNode* block = BlockAncestor(node);
    return node && !node->GetNextSibling() && block && block->GetTagCode() != TAG_TD;
}

} // namespace

CRect CInputView::PlaceAlignedObject(CElement* element, int width, int height, int, CDeviceContext* dc,
                                     const CRect* storedBox, int border)
{
    const bool measuring = m_pass.MeasuringPass();
    // A float counts as 1 x 1 in the line: its real box is in a float list.
    const bool floating = element && (element->Marks()->placement == OBJALIGN_FLOAT_LEFT ||
                                      element->Marks()->placement == OBJALIGN_FLOAT_RIGHT);
    int outerWidth = width + 2 * border;
    int outerHeight = height + 2 * border;
    if (floating && !measuring)
        outerWidth = outerHeight = 1;
    const bool pre = element && element->Format().preformatted;
    // A box that sits on the line (a field, a bookmark) moves with the
    // line's alignment.
    if (element && element->Marks()->placement == -1 && !measuring)
        element->Marks()->paragraphAlign = static_cast<signed char>(CurrentAlignment());
    CRect savedLine = m_lineTable.m_lineBox;
    CRect box;

    if (m_pass.PaintPass() && storedBox) {
        box = *storedBox;
    } else {
        int leftLimit = 0;
        int rightLimit = 0;
        for (;;) {
            rightLimit = m_lineTable.m_layoutWidth - m_lineTable.m_flowLeft;
            if (m_lineTable.m_layoutRect.right > rightLimit && m_lineTable.m_layoutRect.right != kUnbounded)
                rightLimit = m_lineTable.m_layoutRect.right;
            leftLimit = 0;
            const int placement = element ? element->Marks()->placement : 0;
            const bool floats = placement == OBJALIGN_FLOAT_LEFT || placement == OBJALIGN_FLOAT_RIGHT;
            if (measuring && element) {
                const std::string& align = element->GetAlignText();
                if (!align.empty()) {
                    int code = PlacementOfAlign(align, 0);
                    if (code == 0) {
                        element->SetAlignText(std::string());
                        const int paragraph = m_pDocument ? m_pDocument->GetAlignment() : ALIGN_LEFT;
                        code = paragraph == ALIGN_RIGHT    ? OBJALIGN_RIGHT
                               : paragraph == ALIGN_CENTER ? OBJALIGN_CENTER
                                                           : OBJALIGN_LEFT;
                    }
                    element->Marks()->placement = code;
                    m_pass.m_nLastPlacement = m_pass.m_bCellMeasuring1 ? -1 : code;
                }
            }
            if (!floats) {
                // The float boxes beside the line narrow the room.
                const LineRecord record = measuring ? m_lineTable.m_pendingLine : GetLineRecord();
                const int top = LineTop();
                const int bottom = top + outerHeight;
                const CRect& right = record.rightFloatBand;
                const CRect& left = record.leftFloatBand;
                if (!right.IsRectEmpty() && right.top <= top && bottom <= right.bottom)
                    rightLimit = std::min(rightLimit, right.left);
                const bool leftMeets = measuring ? (left.top <= top && bottom <= left.bottom)
                                                 : (top < left.bottom && left.top < bottom);
                if (!left.IsRectEmpty() && leftMeets && left.right > 0)
                    leftLimit = std::max(leftLimit, left.right);
            }
            rightLimit = std::min(rightLimit, m_lineTable.m_layoutRect.right);
            leftLimit = std::max({leftLimit, m_lineTable.m_layoutRect.left, m_lineTable.m_flowLeft});

            const bool fits =
                pre || IsLineEmpty() || measuring || PenX() + outerWidth <= rightLimit || m_pass.m_noWrap;
            if (fits)
                break;
            // Break the line before the object and try again on the next.
            if (element) {
                element->SetStartLine(element->GetStartLine() + 1);
                element->SetEndLine(element->GetEndLine() + 1);
            }
            EndLine(element, 0, m_pass.PaintingWalk() ? 0 : 1, leftLimit, 0, nullptr,
                    ENDLINE_KEEP_ALL | ENDLINE_INSERT);
            m_lineTable.m_lineBox.right = std::max(LineStartX(), m_lineTable.m_layoutRect.left);
            savedLine = m_lineTable.m_lineBox;
        }

        int x = PenX();
        int bottom = LineTop() + outerHeight;
        const int placement = element ? element->Marks()->placement : 0;
        // A float placed again is not pushed aside by its own old box.
        const CElement* self = floating ? element : nullptr;
        if (!measuring) {
            leftLimit = std::max(leftLimit, FloatEdge(true, LineTop(), element, 20, self));
            const int floatRight = FloatEdge(false, LineTop(), element, 20, self);
            const bool loweredByFloat = floatRight < rightLimit;
            if (loweredByFloat)
                rightLimit = floatRight;
            // The text that follows the object on its line.
            int room = (pre ? kUnbounded : rightLimit) - outerWidth - PenX();
            if (placement == OBJALIGN_FLOAT_LEFT && PenX() <= leftLimit)
                room -= width;
            const int used = ObjectAdvance(dc, element, outerWidth, room, leftLimit, self);
            const int lineHeight = std::max(LineBottom() - LineTop(), outerHeight);

            switch (placement) {
            case OBJALIGN_LEFT:
            case OBJALIGN_TOP:
                bottom = LineTop() + outerHeight;
                break;
            case OBJALIGN_MIDDLE:
                bottom = LineTop() + lineHeight / 2 + outerHeight / 2;
                break;
            case OBJALIGN_RIGHT:
                if (rightLimit - LineStartX() >= used)
                    x = PenX() + rightLimit - used - LineStartX();
                bottom = LineTop() + outerHeight;
                break;
            case OBJALIGN_FLOAT_LEFT: {
                const int top = LineBottom() + kFloatDrop;
                const int fx = std::max(leftLimit, FloatEdge(true, top, element, 0, self));
                StoreFloat(m_lineTable.m_leftFloats, element, CRect(fx, top, fx + width, top + height));
                bottom = LineTop() + outerHeight;
                break;
            }
            case OBJALIGN_FLOAT_RIGHT: {
                const int top = LineBottom() + kFloatDrop;
                const int fx = RightFloatX(element, width, rightLimit, loweredByFloat, top, self);
                StoreFloat(m_lineTable.m_rightFloats, element, CRect(fx, top, fx + width, top + height));
                bottom = LineTop() + outerHeight;
                break;
            }
            default:
                bottom = LineTop() + lineHeight;
                break;
            }

            // The paragraph's alignment moves the object in the free room.
            if (!(pre && used > m_lineTable.m_layoutWidth - 2 * m_lineTable.m_flowLeft))
                x = ShiftForParagraph(element, x, used, outerWidth, floating, leftLimit, rightLimit, bottom, self);
            x = std::max({x, m_lineTable.m_flowLeft, FloatEdge(true, bottom, element, 0, self)});
            const int paragraph = element ? element->Marks()->paragraphAlign : 0;
            if (!floating && (paragraph == ALIGN_CENTER || paragraph == ALIGN_RIGHT))
                AlignWithLine(element, 0, x - PenX());
        }
        box = CRect(x, bottom - outerHeight, x + outerWidth, bottom);
        m_pass.m_ptObjectPos = CPoint(x, bottom);

        // What a measured table cell collects.
        if (m_pass.m_bCellMeasuring1 && !m_pass.Placing()) {
            m_pass.m_nMeasuredHeight = std::max(
                m_pass.m_nMeasuredHeight, m_pass.m_boxInsets.top + m_pass.m_boxInsets.bottom + box.Height());
            m_pass.m_nMeasuredHeight = std::max(m_pass.m_nMeasuredHeight, box.Height());
            m_pass.m_nMeasuredWidth =
                std::max(m_pass.m_nMeasuredWidth,
                         m_pass.m_bCellMeasureMode ? box.Width() : PenX() - LineStartX() + box.Width());
        }
        if (m_pass.m_bCellMeasuring2 && m_pass.Placing())
            m_pass.m_nElementWidthOut = std::max(0, PenX() - leftLimit);
    }

    if (m_pass.PaintPass() && dc) {
        const CPoint outline[] = {CPoint(box.left, box.top), CPoint(box.right, box.top),
                                  CPoint(box.right, box.bottom), CPoint(box.left, box.bottom),
                                  CPoint(box.left, box.top)};
        dc->Polyline(outline);
    }
    // The pen stays where it was; the line is at least as low as the box.
    m_lineTable.m_lineBox.left = savedLine.left;
    m_lineTable.m_lineBox.top = savedLine.top;
    m_lineTable.m_lineBox.right = savedLine.right;
    m_lineTable.m_lineBox.bottom = std::max(savedLine.bottom, box.bottom);
    return box;
}

int CInputView::ObjectAdvance(CDeviceContext* dc, CElement* element, int outerWidth, int room, int leftLimit,
                              const CElement* self)
{
    CSize following(0, 0);
    const bool nothingFollows = MeasureTextUpToBreak(dc, element, room, following, false);
    if (nothingFollows || (following.cx < 0 && following.cy <= 0))
        return std::max(1, PenX() - std::max(LineStartX(), leftLimit) + outerWidth);
    return outerWidth + following.cx + PenX() - std::max(leftLimit, FloatEdge(true, LineBottom(), element, 0, self));
}

int CInputView::RightFloatX(CElement* element, int width, int rightLimit, bool loweredByFloat, int top,
                            const CElement* self)
{
    int x = rightLimit - width;
    if (!loweredByFloat) {
        const CElement* cell = CPageTree::EnclosingCell(element);
        const int edge = cell ? cell->GetLineRect(this, 0, false).right : m_lineTable.m_contentRight;
        if (edge > rightLimit)
            x = edge - width;
    }
    const int other = FloatEdge(false, top, element, 0, self);
    if (other < rightLimit)
        x = std::min(x, other - width);
    return x;
}

int CInputView::ShiftForParagraph(CElement* element, int x, int advance, int outerWidth, bool floating,
                                  int leftLimit, int rightLimit, int y, const CElement* self)
{
    const int paragraph = element ? element->Marks()->paragraphAlign : 0;
    if (paragraph != ALIGN_RIGHT && paragraph != ALIGN_CENTER)
        return x;
    const int leftEdge = std::max(leftLimit, FloatEdge(true, y, element, 3, self));
    const int free = std::min(rightLimit, FloatEdge(false, y, element, 3, self)) - leftEdge;
    if (free < advance)
        return x;
    if (floating)
        return paragraph == ALIGN_RIGHT ? free + std::max(PenX(), leftEdge) + outerWidth - advance - 1
                                        : std::max(PenX(), leftEdge) + (free + outerWidth - advance - 1) / 2;
    return paragraph == ALIGN_RIGHT ? free + PenX() - advance : PenX() + (free - advance) / 2;
}

void CInputView::SelectRunFont(CDeviceContext& dc, const CElement& run)
{
    TextFormat format = run.Format();
    format.fontSlot = -1;
    SelectFormatFont(dc, format, nullptr, nullptr);
}

int CInputView::GluedTextWidth(CDeviceContext* dc, CElement* element)
{
    if (!dc || !element || !element->GetTreeNode())
        return 0;
    const FontSpec savedFont = dc->GetFont();
    int width = 0;
    for (CTreeNode* node = CPageTree::NextShownInOrder(element->GetTreeNode(), nullptr); node;
         node = CPageTree::NextShownInOrder(node, nullptr)) {
        const CElement* e = node->GetElement();
        if (!e)
            continue;
        if (e->IsTextRun()) {
            const std::string& text = e->GetText();
            const size_t cut = text.find_first_of(" \t\r\n");
            if (cut != 0 && !text.empty()) {
                SelectRunFont(*dc, *e);
                width += dc->GetTextExtent(text.substr(0, cut)).cx;
            }
            if (cut != std::string::npos)
                break;
            continue;
        }
        // Phrase elements (B, A, FONT ...) pass their text on; anything
        // else that is not a run ends the glued text.
        if (StartsNewLine(e) || !CPageTree::FirstShownChild(node))
            break;
    }
    dc->SelectFont(savedFont);
    return width;
}

bool CInputView::MeasureTextUpToBreak(CDeviceContext* dc, CElement* element, int room, CSize& size,
                                      bool startAtElement)
{
    if (room <= 0 || !element)
        return true;
    CTreeNode* node = element->GetTreeNode();
    if (startAtElement) {
        if (StartsNewLine(element))
            return true;
    } else {
        node = node ? CPageTree::NextShownInOrder(node, nullptr) : nullptr;
        if (!node)
            return true;
    }
    int width = size.cx;
    int height = size.cy;
    int sum = 0;
    // Runs are measured in their own fonts; the DC's font is put back.
    const FontSpec savedFont = dc ? dc->GetFont() : FontSpec();
    for (; node && room > 0; node = CPageTree::NextShownInOrder(node, nullptr)) {
        CElement* e = node->GetElement();
        if (!e)
            continue;
        int contribution = 0;
        bool stop = false;
        if (e->IsTextRun()) {
            const std::string& text = e->GetText();
            if (text.empty())
                continue;
            if (e->Format().preformatted) {
                const size_t cut = text.find_first_of("\r\n");
                if (cut == 0)
                    break;
                if (cut != std::string::npos) {
                    if (dc) {
                        SelectRunFont(*dc, *e);
                        contribution = dc->GetTextExtent(text.substr(0, cut)).cx;
                    }
                    stop = true;
                }
            }
            if (!stop) {
                const CRect line0 = e->GetLineRect(this, 0, false);
                if (e->GetLineCount() == 1 && line0.Width() < room) {
                    contribution = line0.Width();
                    height = std::max(height, line0.Height());
                } else if (dc) {
                    SelectRunFont(*dc, *e);
                    CSize extent = dc->GetTextExtent(text);
                    height = std::max(height, static_cast<int>(extent.cy));
                    contribution = extent.cx;
                    if (contribution > room) {
                        // Only the leading words that fit count; a first
                        // word wider than the room counts nothing.
                        std::string rest = text;
                        CFontAdvances widths;
                        const std::string part = TakeFittingWords(*dc, rest, room, widths, nullptr);
                        contribution = dc->GetTextExtent(part).cx;
                        if (contribution > room)
                            contribution = 0;
                        stop = part.size() < text.size();
                    }
                }
            }
        } else if (e->GetTagCode() == TAG_TABLE) {
            continue;
        } else if (StartsNewLine(e)) {
            break;
        } else {
            const CRect line0 = e->GetLineRect(this, 0, false);
            if (line0.Width() >= room)
                break;
            contribution = line0.Width();
            height = std::max(height, line0.Height());
        }
        sum += contribution + 1;
        room -= contribution + 1;
        if (stop)
            break;
    }
    if (dc)
        dc->SelectFont(savedFont);
    width += sum;
    size = CSize(width, height);
    return width <= 0;
}

void CInputView::BreakBlockLine(CElement* owner, int x, int spacing, int flags)
{
    if (IsLineEmpty()) {
        // Nothing to close: only a positive spacing moves the next line.
        if (spacing > 0) {
            m_lineTable.m_lineBox.top += spacing;
            m_lineTable.m_lineBox.bottom = m_lineTable.m_lineBox.top;
        }
        return;
    }
    // The pieces on the line stored their parts of it; its record becomes
    // the whole line box, so a line held open only by its height (an empty
    // ADDRESS) keeps that height.
    SetLineRect(m_lineTable.m_lineBox, m_lineTable.m_currentLine);
    EndLine(owner, 0, 0, x, spacing, nullptr, ENDLINE_APPEND | (flags & ~0xFFF));
}

void CInputView::SetLayoutRect(const CRect& rect)
{
    m_lineTable.m_layoutRect = rect;
    m_lineTable.m_layoutRect.left = std::max(rect.left, m_lineTable.m_flowLeft);
    m_lineTable.m_layoutRect.top = std::max(rect.top, m_lineTable.m_flowTop);
}

void CInputView::BreakForBlock(CElement* element, int phase)
{
    if (!element)
        return;
    const bool before = phase == LAYOUT_OPEN;
    const int gap = m_lineTable.m_lineSpacing;
    const bool nonEmpty = !IsLineEmpty();
    const CTreeNode* node = element->GetTreeNode();
    constexpr int kKeepFloats = ENDLINE_KEEP_LEFT | ENDLINE_KEEP_RIGHT;
    auto lineBreak = [&](int x, int spacing, CElement* owner = nullptr) {
        BreakBlockLine(owner, x, spacing, kKeepFloats);
    };
    // The next line starts the paragraph spacing further down.
    auto paragraphGap = [&] {
        m_lineTable.m_lineBox.top += m_pass.m_nParagraphSpacing;
        m_lineTable.m_lineBox.bottom += m_pass.m_nParagraphSpacing;
    };

    switch (element->GetTagCode()) {
    case TAG_P: {
        const CTreeNode* item = AncestorWithTag(node, TAG_LI);
        if (m_pass.MeasuringPass())
            element->Marks()->enclosingItem = item ? item->GetElement() : nullptr;
        const CTreeNode* block = BlockAncestor(node);
        const bool blockNotCell = block && block->GetTagCode() != TAG_TD;
        if (before) {
            if (!item && !(node && !node->GetPrevSibling() && blockNotCell))
                lineBreak(0, 0);
            // A table leaves no gap below itself; the paragraph after it
            // keeps one, as browsers show it.
            const CTreeNode* prev = node ? node->GetPrevSibling() : nullptr;
            if (!item && prev && prev->GetTagCode() == TAG_TABLE && prev->GetElement() &&
                prev->GetElement()->GetAlignText().empty() && !element->Marks()->skipLayout)
                paragraphGap();
        } else {
            if (element->Marks()->skipLayout || (!item && node && !node->GetNextSibling() && blockNotCell))
                break;
            lineBreak(0, 0);
            m_lineTable.m_lineBox.top += m_pass.m_nParagraphSpacing;
            m_lineTable.m_lineBox.bottom += m_pass.m_nParagraphSpacing;
        }
        break;
    }
    case TAG_LI:
        if (nonEmpty)
            lineBreak(m_pass.m_nItemTextX, -gap);
        break;
    case TAG_H1:
    case TAG_H2:
    case TAG_H3:
    case TAG_H4:
    case TAG_H5:
    case TAG_H6: {
        if (before) {
            // A heading first in a block that starts a line (a list's first
            // item, a cell) stays on that line.
            CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr;
            if (!tree || tree->CheckPrecedingBlock(element->GetTreeNode()) != 2)
                lineBreak(0, 0);
            break;
        }
        // In a list item the heading shares its line with what follows.
        static constexpr int kLists[] = {TAG_OL, TAG_UL};
        if (element->FindEnclosing(kLists, true))
            break;
        // Elsewhere its own gap separates it from what follows.
        const auto* heading = dynamic_cast<const CHeadingElement*>(element);
        m_lineTable.m_lineSpacing = heading ? heading->m_nHeadingGap : gap;
        if (!nonEmpty)
            m_lineTable.m_lineBox.bottom = m_lineTable.m_lineBox.top + kEmptyBlockHeight;
        lineBreak(0, 0);
        m_lineTable.m_lineSpacing = gap;
        break;
    }
    case TAG_PRE: {
        if (before) {
            if (nonEmpty)
                lineBreak(0, 0);
            break;
        }
        lineBreak(0, 0);
        // Like a paragraph, preformatted text keeps its gap from what
        // follows it, unless it ends the block around it.
        const CTreeNode* block = BlockAncestor(node);
        if (!(node && !node->GetNextSibling() && block && block->GetTagCode() != TAG_TD)) {
            m_lineTable.m_lineBox.top += m_pass.m_nParagraphSpacing;
            m_lineTable.m_lineBox.bottom += m_pass.m_nParagraphSpacing;
        }
        break;
    }
    case TAG_MENU:
    case TAG_CAPTION:
        if (!before || nonEmpty)
            lineBreak(0, 0);
        break;
    case TAG_OL:
    case TAG_UL:
        lineBreak(0, -gap);
        // Its items stand solid; an outer list keeps the paragraph gap from
        // what follows it.
        if (!before && !element->Marks()->skipLayout && IsOuterList(node) && !EndsItsBlock(node) &&
            !EndsWithGap(node))
            paragraphGap();
        break;
    case TAG_TABLE:
        if (nonEmpty && (before || element->GetAlignText().empty()))
            lineBreak(0, 0);
        break;
    case TAG_TR:
        if (before)
            lineBreak(PenX(), m_pass.m_nTableRowCursor > 0 ? m_pass.m_nTableCellSpacing - gap : 0);
        else
            lineBreak(0, -gap, element);
        break;
    case TAG_TD:
    case TAG_TH:
        if (!before)
            lineBreak(0, -gap);
        break;
    case TAG_BLOCKQUOTE: {
        const CTreeNode* sibling = node ? (before ? node->GetPrevSibling() : node->GetNextSibling()) : nullptr;
        if (sibling && !IsParagraphOrBreak(sibling))
            lineBreak(0, -gap / 2);
        break;
    }
    case TAG_ADDRESS:
    case TAG_CENTER:
        if (element->GetTagCode() == TAG_CENTER && element->Marks()->skipLayout)
            break;
        if (before) {
            if (nonEmpty)
                lineBreak(0, 0);
        } else {
            if (!nonEmpty)
                m_lineTable.m_lineBox.bottom = m_lineTable.m_lineBox.top + kEmptyBlockHeight;
            lineBreak(0, 0);
        }
        break;
    case TAG_DIR:
        if (before) {
            if (nonEmpty)
                lineBreak(0, 0);
        } else {
            lineBreak(0, nonEmpty ? 0 : -gap);
        }
        break;
    case TAG_DD:
    case TAG_DT:
        // Terms and descriptions start lines of their own, also inside a P.
        if (before)
            lineBreak(0, 0);
        break;
    case TAG_DIV:
    case TAG_DL: {
        // An outer definition list keeps the paragraph gap from the text
        // before it and from what follows it.
        const bool gapped =
            element->GetTagCode() == TAG_DL && !element->Marks()->skipLayout && IsOuterList(node);
        if (gapped && before && nonEmpty) {
            CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr;
            if (!tree || tree->CheckPrecedingBlock(element->GetTreeNode()) != 2) {
                lineBreak(0, 0);
                paragraphGap();
            }
            break;
        }
        if (gapped && !before && !EndsItsBlock(node)) {
            lineBreak(0, 0);
            if (!EndsWithGap(node))
                paragraphGap();
            break;
        }
        // Text before or after the block keeps to lines of its own; first in
        // a block that starts a line (a list item, a cell) it stays on that
        // line, and last in a heading, PRE, ADDRESS or row it leaves the
        // break to that block.
        if (!nonEmpty || element->Marks()->skipLayout)
            break;
        if (before) {
            CPageTree* tree = m_pDocument ? m_pDocument->GetPageTree() : nullptr;
            if (!tree || tree->CheckPrecedingBlock(element->GetTreeNode()) != 2)
                lineBreak(0, 0);
            break;
        }
        const CTreeNode* block = BlockAncestor(node);
        if (!(node && !node->GetNextSibling() && block && block->GetTagCode() != TAG_TD))
            lineBreak(0, 0);
        break;
    }
    case TAG_FORM:
        if (before) {
            if (m_pass.MeasuringPass())
                break;
            const bool emptyStart = PenX() == LineStartX() && IsLineEmpty();
            element->Marks()->brokeBefore = !(m_pass.m_bSuppressFormBreak || emptyStart);
            if (element->Marks()->brokeBefore)
                lineBreak(0, 0);
        } else if (PenX() > element->GetLineRect(this, 0, false).left) {
            lineBreak(0, 0);
        }
        break;
    default:
        break;
    }
}
