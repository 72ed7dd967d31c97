// Resolving a container's style, applying it to the current format and
// painting its background and borders.
#include <cstdlib>
#include <vector>

#include "elements/LinkElements.h"
#include "elements/ScriptElements.h"
#include "text/CssValues.h"
#include "text/StyleRecord.h"
#include "model/ContainerElement.h"
#include "model/LayoutContext.h"
#include "model/RazoruDoc.h"
#include "model/StyleSelectors.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "util/AppHoldings.h"
#include "util/AsciiText.h"
#include "util/DeviceContext.h"
#include "util/HtmlScan.h"
#include "util/LinkRules.h"
#include "util/Picture.h"
#include "util/QuoteText.h"
#include "util/UrlHelpers.h"
#include "util/Utf8.h"

namespace {

bool IsHtmlNode(const CTreeNode* node)
{
    return node && node->GetElement() && node->GetElement()->GetTagCode() == TAG_HTML;
}

// The topmost HTML node at or above node; null when there is none.
const CTreeNode* TopmostHtml(const CTreeNode* node)
{
    // The walk goes on after a match, so an outer HTML node replaces an inner one found earlier.
    const CTreeNode* html = nullptr;
    for (; node; node = node->GetParent())
        if (IsHtmlNode(node))
            html = node;
    return html;
}

// The page's HEAD: a HEAD child of the topmost HTML element above the
// element. An element a view lays out stands in the page the view shows,
// so the HTML is looked for from that page's root, a few steps from the
// top, and not from the element: a page of thousands of nested elements
// then lays out in time linear in its size. A view that shows the tree's
// root above several pages (a frameset's) leaves the walk to the element.
const CTreeNode* FindPageHead(CElement& element, const CLayoutContext* view)
{
    const CTreeNode* html = nullptr;
    if (const CTreeNode* shown = view ? view->GetDisplayedRoot() : nullptr) {
        html = TopmostHtml(shown);
        // The children are looked at only when the shown root is not itself in an HTML element;
        // otherwise the loop starts at null and ends at once.
        for (const CTreeNode* child = html ? nullptr : shown->GetFirstChild(); child;
             child = child->GetNextSibling())
            if (IsHtmlNode(child)) {
                if (html) {
                    html = nullptr; // several pages
                    break;
                }
                html = child;
            }
    }
    // Reached with no view, no displayed root, no HTML child or several of them. The element's own
    // ancestors then decide which page it belongs to.
    if (!html)
        html = TopmostHtml(element.GetTreeNode());
    if (!html)
        return nullptr;
    for (const CTreeNode* child = html->GetFirstChild(); child; child = child->GetNextSibling())
        if (child->GetElement() && child->GetElement()->GetTagCode() == TAG_HEAD)
            return child;
    return nullptr;
}

// Visits the rules of every STYLE and LINK sheet under the HEAD, sheets in
// order, each sheet's rules from the last to the first, then the rules of
// the sheets it imports.
template <typename Visit> void ForEachRuleLastFirst(const CTreeNode* head, Visit visit)
{
    // The head must not be null. A child that is neither a STYLE nor a LINK element leaves both
    // list pointers null and adds no visits. Going backwards through a list matters to BuildStyle,
    // where the source applied first wins: of two P rules in one sheet, the later one is visited
    // first.
    for (const CTreeNode* child = head->GetFirstChild(); child; child = child->GetNextSibling()) {
        const CElement* element = child->GetElement();
        const StyleRuleList* sheet = nullptr;
        const StyleRuleList* imported = nullptr;
        if (const auto* style = dynamic_cast<const CStyleElement*>(element)) {
            sheet = &style->m_styleRules;
            imported = &style->m_importedRules;
        } else if (const auto* link = dynamic_cast<const CLinkElement*>(element)) {
            sheet = &link->m_styleRules;
            imported = &link->m_importedRules;
        }
        // A sheet's imports come before its own rules.
        for (const StyleRuleList* rules : {sheet, imported})
            if (rules)
                for (auto rule = rules->rbegin(); rule != rules->rend(); ++rule)
                    visit(*rule);
    }
}

bool IsStrictlyInside(const CRect& box, CPoint p)
{
    // Points on an edge do not count. An inline element with a single line has its start at the
    // box's bottom left corner and its end at the top right, so neither is inside and its shape
    // stays a plain rectangle.
    return p.x > box.left && p.x < box.right && p.y > box.top && p.y < box.bottom;
}

// The outline of an inline element's text inside its box: from the first
// line's start to the right edge, the full lines between, and the last
// line up to its end. A corner that does not lie strictly inside the box
// leaves that end square.
std::vector<CPoint> InlineOutline(const CRect& box, CPoint start, CPoint end)
{
    // Start is the bottom left of the first line and end the top right of the last. For a box 0,0
    // to 100,60 with start 30,20 and end 50,40, the outline runs 30,0; 100,0; 100,40; 50,40;
    // 50,60; 0,60; 0,20; 30,20. Each cut corner adds two points to the four of a plain box, a
    // count FillBackground relies on.
    const bool startInside = IsStrictlyInside(box, start);
    const bool endInside = IsStrictlyInside(box, end);
    std::vector<CPoint> points;
    if (startInside)
        points.push_back({start.x, box.top});
    else
        points.push_back({box.left, box.top});
    points.push_back({box.right, box.top});
    if (endInside) {
        points.push_back({box.right, end.y});
        points.push_back({end.x, end.y});
        points.push_back({end.x, box.bottom});
    } else {
        points.push_back({box.right, box.bottom});
    }
    points.push_back({box.left, box.bottom});
    if (startInside) {
        points.push_back({box.left, start.y});
        points.push_back({start.x, start.y});
    }
    return points;
}

// The same shape as rectangles, top to bottom.
std::vector<CRect> InlineShapeRects(const CRect& box, CPoint start, CPoint end)
{
    const bool startInside = IsStrictlyInside(box, start);
    const bool endInside = IsStrictlyInside(box, end);
    std::vector<CRect> rects;
    int top = box.top;
    if (startInside) {
        // With a box 0,0 to 100,60, start 30,20 and end 50,40, the parts are 30,0 to 100,20, then
        // 0,20 to 100,40, then 0,40 to 50,60.
        rects.push_back({start.x, box.top, box.right, start.y});
        top = start.y;
    }
    const int bottom = endInside ? end.y : box.bottom;
    // Two lines without a full one between them have start and end at the same height, which
    // leaves no middle part to add.
    if (bottom > top)
        rects.push_back({box.left, top, box.right, bottom});
    if (endInside)
        rects.push_back({box.left, end.y, end.x, box.bottom});
    return rects;
}

// The laid-out line boxes of the element and its subtree, in document order.
void CollectLineRects(const CElement& element, std::vector<CRect>& out)
{
    // The element's own lines go in before its children's. ComputeBox takes the first and last
    // entries as the start and end of an inline element, so this order must hold. Empty line boxes
    // are dropped, or they could become one of those ends.
    for (int line = 0; line < element.GetLineCount(); ++line) {
        const CRect box = element.GetLineRect(nullptr, line, false);
        if (!box.IsRectEmpty())
            out.push_back(box);
    }
    if (const CTreeNode* node = element.GetTreeNode())
        for (const CTreeNode* child = node->GetFirstChild(); child; child = child->GetNextSibling())
            if (child->GetElement())
                CollectLineRects(*child->GetElement(), out);
}

COLORREF BorderColor(const std::string& text)
{
    COLORREF color = RGB(0, 0, 0);
    // A border whose colour cannot be parsed is black, whatever the failed parse left in the
    // variable.
    if (!ParseCssColor(text, color))
        color = RGB(0, 0, 0);
    return color;
}

bool ContainsUpper(const std::string& text, const char* word)
{
    // Only the text is raised to upper case, so word must be given in upper case. It matches
    // anywhere in the text, which lets one text-decoration value name both an underline and a
    // line-through.
    return AsciiUpper(text).find(word) != std::string::npos;
}

// 1 when a font-weight makes text bold ("bold", "bolder", 600 and up), 0
// when it makes it plain ("normal", "lighter", up to 500), -1 when it
// names neither.
int FontWeightIsBold(const std::string& weight)
{
    const std::string value = AsciiUpper(ascii::Trim(weight));
    // Found as a part of the value, so BOLDER matches too.
    if (value.find("BOLD") != std::string::npos)
        return 1;
    if (value == "NORMAL" || value == "LIGHTER")
        return 0;
    // The number is compared as a whole: 600 gives 1, while 500 and 550 give 0. A value such as
    // INHERIT gets past all tests to -1, and the caller then leaves the weight alone.
    if (!value.empty() && value[0] >= '1' && value[0] <= '9')
        return std::atoi(value.c_str()) >= 600 ? 1 : 0;
    return -1;
}

} // namespace

bool CContainerElement::BuildStyle(CLayoutContext* view)
{
    // The style is built aside and kept only when a source applied, so that
    // the many containers without one make no layout record.
    auto style = std::make_unique<ElementStyle>();
    CRazoruDoc* doc = GetDocument();
    // Stays at its default values when the element has no document.
    TextFormat current;
    if (doc)
        doc->GetCharFormat(current);
    bool found = false;
    // Goes first so that the element's own STYLE takes precedence over the sheets. It counts as a
    // source only when the call reports success.
    if (!GetStyleText().empty() && ComputeInlineBoxMetrics(GetStyleText(), *style, current))
        found = true;

    if (const CTreeNode* head = FindPageHead(*this, view)) {
        const std::string tag = StripQuotes(GetTagName());
        const std::string cls = StripQuotes(GetClassText());
        std::vector<std::string> keys;
        // For a P with the class note the keys are P.NOTE, .NOTE and P. They run from the most to
        // the least specific, because what an earlier source has set is kept. The whole list of
        // sheets is walked once for each key.
        keys.push_back(AsciiUpper(cls.empty() ? tag : tag + (cls[0] == '.' ? "" : ".") + cls));
        if (!cls.empty())
            keys.push_back(AsciiUpper("." + cls));
        keys.push_back(AsciiUpper(tag));
        for (const std::string& key : keys) {
            ForEachRuleLastFirst(head, [&](const StyleRule& rule) {
                if (!rule.hasBlock || !rule.forScreen || !SelectorListApplies(rule.selector, key, *this))
                    return;
                StyleRecord record;
                LoadLayoutStyleRecord(rule.declarations, record);
                // Read afresh for each rule, so that its metrics start from the document's format
                // and not from what an earlier call left in current.
                if (doc)
                    doc->GetCharFormat(current);
                ComputeBoxMetrics(record, *style, current, true);
                // A matching rule counts as a source even if its declarations turn out to set
                // nothing.
                found = true;
            });
        }
    }

    if (!found) {
        // An element that had a style at an earlier layout must lose it and its widths now. The
        // styleBuilt flag is not touched here; Layout sets it from the returned value.
        if (m_layout.IsMade()) {
            m_layout->style.reset();
            m_layout->boxWidths = BoxSides();
        }
        return false;
    }
    m_layout->style = std::move(style);
    // Cleared first, so that tags without box styles keep widths of zero and Layout moves no
    // margins for them.
    m_layout->boxWidths = BoxSides();
    m_layout->styleBuilt = true;
    if (IsBoxStyledTag(GetTagCode())) {
        const ElementStyle& s = *m_layout->style;
        // A margin of 10, padding of 5 and border of 1 give a width of 16. Layout adds these sums
        // to the view's margins at the open phase and subtracts them at the close phase, so they
        // must not change in between.
        m_layout->boxWidths.left = s.margin.left + s.padding.left + s.borderWidth.left;
        m_layout->boxWidths.right = s.margin.right + s.padding.right + s.borderWidth.right;
        m_layout->boxWidths.top = s.margin.top + s.padding.top + s.borderWidth.top;
        m_layout->boxWidths.bottom = s.margin.bottom + s.padding.bottom + s.borderWidth.bottom;
    }
    // Has to follow the move above, since it reads the image link from the record's style.
    LoadBackgroundPicture(view);
    return true;
}

void CContainerElement::ReleaseBackgroundPicture()
{
    if (m_layout->backgroundPicture && AppHoldings())
        AppHoldings()->ReleasePicture(m_layout->backgroundPicture);
    // Cleared so that a second call does not release the same picture twice.
    m_layout->backgroundPicture = nullptr;
}

void CContainerElement::ComputeBox()
{
    std::vector<CRect> lines;
    // A flow block's own line boxes are its caret box, the rectangle it
    // flowed in or the box of an earlier pass: its content's lines make it.
    if (IsFlowBlockTag(GetTagCode()) && GetTreeNode()) {
        // Only the children are collected, so the block's own line boxes stay out of the union.
        for (const CTreeNode* child = GetTreeNode()->GetFirstChild(); child; child = child->GetNextSibling())
            if (child->GetElement())
                CollectLineRects(*child->GetElement(), lines);
    }
    // Covers tags that are not flow blocks, and flow blocks whose children have no line with an
    // area, such as an empty P.
    if (lines.empty())
        CollectLineRects(*this, lines);
    CRect box;
    for (const CRect& line : lines)
        box.UnionRect(box, line);
    // Empty when no line was found. Draw then tries once more and paints nothing if that fails
    // too.
    m_layout->box = box;
    m_layout->firstLineStart = CPoint();
    m_layout->lastLineEnd = CPoint();
    if (!IsBlockTag(GetTagCode()) && !lines.empty()) {
        m_layout->firstLineStart = {lines.front().left, lines.front().bottom};
        m_layout->lastLineEnd = {lines.back().right, lines.back().top};
    }
}

void CContainerElement::ApplyStyleToFormat(TextFormat* viewFormat, bool open)
{
    CRazoruDoc* doc = GetDocument();
    if (!doc)
        return;
    // There is one saved format per element, so each open needs its close before the next open, or
    // the values to restore are overwritten. Nested elements each hold their own and must close in
    // reverse order.
    SavedFormat& saved = m_layout->savedFormat;
    if (!open) {
        doc->SetFontSize(saved.size);
        doc->SetTextColor(saved.textColor);
        doc->SetFaceName(saved.faceName);
        doc->SetItalic(saved.italic);
        doc->SetBold(saved.bold);
        doc->SetUnderline(saved.underline);
        doc->SetStrikeOut(saved.strike);
        doc->SetHeading(saved.heading);
        doc->SetAlignment(saved.alignment);
        doc->SetBackColor(saved.backColor);
        // The view's format should be given at both phases or at neither: an open without it
        // leaves older flags in the record, and a close with it would write those.
        if (viewFormat) {
            viewFormat->defaultTextColor = saved.defaultTextColor;
            viewFormat->defaultBackground = saved.defaultBackground;
        }
        return;
    }
    saved.size = doc->GetFontSize();
    saved.textColor = doc->GetTextColor();
    doc->GetFaceName(saved.faceName, true);
    saved.italic = doc->GetItalic();
    saved.bold = doc->GetBold();
    saved.underline = doc->GetUnderline();
    saved.strike = doc->GetStrikeOut();
    saved.heading = doc->GetHeading();
    saved.alignment = doc->GetAlignment();
    saved.backColor = doc->GetBackColor();
    if (viewFormat) {
        saved.defaultTextColor = viewFormat->defaultTextColor;
        saved.defaultBackground = viewFormat->defaultBackground;
    }
    // Comes after the saving, so that a close has valid values to restore even when there is no
    // style to apply.
    if (!m_layout->style)
        return;
    const ElementStyle& s = *m_layout->style;
    // A size of zero or an empty text means that the style does not set the property, and the
    // surrounding format carries on.
    if (s.fontSize != 0)
        doc->SetFontSize(s.fontSize);
    if (!s.fontFamily.empty())
        doc->SetFaceName(StripQuotes(s.fontFamily));
    COLORREF color = 0;
    // A failed parse leaves the current colour as it is. A parsed one also clears the view's
    // default flag, since the colour no longer is the default.
    if (ParseCssColor(s.color, color)) {
        doc->SetTextColor(color | PALETTE_RELATIVE_FLAG);
        if (viewFormat)
            viewFormat->defaultTextColor = false;
    }
    if (ParseCssColor(s.backgroundColor, color)) {
        doc->SetBackColor(color | PALETTE_RELATIVE_FLAG);
        if (viewFormat)
            viewFormat->defaultBackground = false;
    }
    // On other tags text-align is ignored. A value that names neither right nor center, such as
    // justify, aligns left.
    if (!s.textAlign.empty() && IsTagIn(kAlignmentBlockTags)) {
        if (ContainsUpper(s.textAlign, "RIGHT"))
            doc->SetAlignment(ALIGN_RIGHT);
        else if (ContainsUpper(s.textAlign, "CENTER"))
            doc->SetAlignment(ALIGN_CENTER);
        else
            doc->SetAlignment(ALIGN_LEFT);
    }
    // Tested before the other two, so that a line named in the same value is still drawn. A value
    // with none of the three words leaves the surrounding decoration in place.
    if (ContainsUpper(s.textDecoration, "NONE")) {
        doc->SetUnderline(false);
        doc->SetStrikeOut(false);
    }
    if (ContainsUpper(s.textDecoration, "UNDERLINE"))
        doc->SetUnderline(true);
    if (ContainsUpper(s.textDecoration, "LINE-THROUGH"))
        doc->SetStrikeOut(true);
    if (ContainsUpper(s.fontStyle, "ITALIC") || ContainsUpper(s.fontStyle, "OBLIQUE"))
        doc->SetItalic(true);
    else if (ContainsUpper(s.fontStyle, "NORMAL"))
        doc->SetItalic(false);
    // A result of -1 changes neither the boldness nor the heading flag.
    if (const int bold = FontWeightIsBold(s.fontWeight); bold >= 0) {
        doc->SetBold(bold != 0);
        // A heading's own boldness goes with a plain weight too.
        if (!bold)
            doc->SetHeading(false);
    }
}

void CContainerElement::FillBackground(CLayoutContext* view, CDeviceContext& dc, const CRect& box,
                                       COLORREF color) const
{
    // A row is painted cell by cell, so the space between its cells keeps what lies behind it. The
    // box argument is not used for a row.
    if (GetTagCode() == TAG_TR) {
        for (const CTreeNode* cell = GetTreeNode() ? GetTreeNode()->GetFirstChild() : nullptr; cell;
             cell = cell->GetNextSibling())
            if (cell->GetElement())
                dc.FillRect(cell->GetElement()->GetLineRect(view, 0, false), color);
        return;
    }
    if (IsBlockTag(GetTagCode())) {
        dc.FillRect(box, color);
        return;
    }
    const std::vector<CPoint> outline = InlineOutline(box, m_layout->firstLineStart, m_layout->lastLineEnd);
    // Four points mean that neither end is cut, so a rectangle fill does the same work.
    if (outline.size() == 4) {
        dc.FillRect(box, color);
        return;
    }
    const COLORREF oldBrush = dc.SelectBrush(color);
    // The null pen keeps the polygon from getting an outline of its own around the fill.
    const PenSpec oldPen = dc.SelectPen(PenSpec{color, 1, PenStyle::Null});
    dc.Polygon(outline);
    dc.SelectPen(oldPen);
    dc.SelectBrush(oldBrush);
}

void CContainerElement::TileBackground(CLayoutContext* view, CDeviceContext& dc, const CRect& box) const
{
    // The picture must be loaded: it is dereferenced without a test, and Draw calls this only when
    // there is one.
    const CPicture& picture = *m_layout->backgroundPicture;
    if (GetTagCode() == TAG_TR) {
        for (const CTreeNode* cell = GetTreeNode() ? GetTreeNode()->GetFirstChild() : nullptr; cell;
             cell = cell->GetNextSibling()) {
            if (!cell->GetElement())
                continue;
            const CRect cellBox = cell->GetElement()->GetLineRect(view, 0, false);
            // Each cell starts the pattern at its own top left corner.
            dc.TilePicture(picture, cellBox, cellBox.TopLeft());
        }
        return;
    }
    if (IsBlockTag(GetTagCode())) {
        dc.TilePicture(picture, box, box.TopLeft());
        return;
    }
    // All parts are given the box's corner as origin and not their own, so the pattern runs on
    // from line to line. With the box at 0 and a picture 16 wide, a first line starting at 30
    // begins 14 pixels into a tile.
    for (const CRect& part : InlineShapeRects(box, m_layout->firstLineStart, m_layout->lastLineEnd))
        dc.TilePicture(picture, part, box.TopLeft());
}

void CContainerElement::DrawBorders(CDeviceContext& dc, const CRect& box) const
{
    if (!m_layout->style)
        return;
    const ElementStyle& s = *m_layout->style;
    // The box given is the inner edge of the borders; everything is painted outside it. The strips
    // stop at the box's corners, and a corner is filled only where both sides meeting there have a
    // width.
    const BoxSides& w = s.borderWidth;
    const PenSpec oldPen = dc.SelectPen(PenSpec{RGB(0, 0, 0), 1, PenStyle::Null});
    // Kept here because the corner helper selects a new brush at each call.
    const COLORREF oldBrush = dc.GetBrush();
    auto corner = [&](COLORREF color, std::initializer_list<CPoint> points) {
        dc.SelectBrush(color);
        const std::vector<CPoint> polygon(points);
        dc.Polygon(polygon);
    };
    const int l = box.left, t = box.top, r = box.right, b = box.bottom;
    if (w.top) {
        const COLORREF color = BorderColor(s.borderColorTop);
        dc.FillRect({l, t - w.top, r, t}, color);
        // Top and left share a corner along its diagonal. With the box's corner at 10,10, a top
        // width of 4 and a left width of 2, this side fills 8,6; 10,6; 10,10, and the left side
        // below fills 8,6; 10,10; 8,10. Together they cover the corner, each in its own colour.
        if (w.left)
            corner(color, {{l - w.left, t - w.top}, {l, t - w.top}, {l, t}});
        if (w.right)
            corner(color, {{r, t - w.top}, {r + w.right, t - w.top}, {r, t}});
    }
    if (w.bottom) {
        const COLORREF color = BorderColor(s.borderColorBottom);
        dc.FillRect({l, b, r, b + w.bottom}, color);
        // The diagonal here runs from the box's bottom left corner outwards, and the left side's
        // triangle below must use the same two points or a gap would show.
        if (w.left)
            corner(color, {{l, b}, {l, b + w.bottom}, {l - w.left, b + w.bottom}});
        if (w.right)
            corner(color, {{r, b}, {r + w.right, b + w.bottom}, {r, b + w.bottom}});
    }
    if (w.left) {
        const COLORREF color = BorderColor(s.borderColorLeft);
        dc.FillRect({l - w.left, t, l, b}, color);
        if (w.top)
            corner(color, {{l - w.left, t - w.top}, {l, t}, {l - w.left, t}});
        if (w.bottom)
            corner(color, {{l - w.left, b}, {l, b}, {l - w.left, b + w.bottom}});
    }
    if (w.right) {
        const COLORREF color = BorderColor(s.borderColorRight);
        dc.FillRect({r, t, r + w.right, b}, color);
        if (w.top)
            corner(color, {{r + w.right, t - w.top}, {r + w.right, t}, {r, t}});
        if (w.bottom)
            corner(color, {{r, b}, {r + w.right, b}, {r + w.right, b + w.bottom}});
    }
    dc.SelectBrush(oldBrush);
    dc.SelectPen(oldPen);
}
