// How the lists flow into the view's lines: the indent each list gives its
// items, the x where items place their markers, the numbering of OL items,
// the marker box of each item beside its first line, and the indents of
// definition lists.
#include <algorithm>
#include <array>
#include <string>

#include "elements/ListElements.h"
#include "elements/TableElements.h"
#include "text/LengthValues.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TreeNode.h"
#include "util/DeviceContext.h"
#include "util/QuoteText.h"
#include "model/LayoutContext.h"

namespace {

// How far UL, OL and DIR move their items in from the page's left margin.
constexpr int kListIndent = 32;
// A nested UL starts this much further in per open list.
constexpr int kNestedListStep = 10;
// DD and a DL inside a DL indent their content by this much.
constexpr int kDefinitionIndent = 30;
// The room between a marker and the item's text.
constexpr int kMarkerGap = 10;
// An empty MENU line is this tall.
constexpr int kEmptyMenuLineHeight = 20;
// The text whose size is the box of a bullet.
constexpr const char* kBulletBoxText = "H";

constexpr int kKeepFloats = CLayoutContext::ENDLINE_KEEP_LEFT | CLayoutContext::ENDLINE_KEEP_RIGHT;

// Puts a saved layout rectangle back (clamped); a line not yet begun
// starts at its left edge again.
void RestoreLayoutRect(CLayoutContext& view, const CRect& saved)
{
    ViewLineTable& lines = view.m_lineTable;
    view.SetLayoutRect(saved);
    if (view.IsLineEmpty())
        lines.m_lineBox.left = lines.m_lineBox.right = lines.m_layoutRect.left;
}

// The layout rectangle saved with its left edge moved to left (clamped).
void IndentLayoutRect(CLayoutContext& view, const CRect& saved, int left)
{
    CRect inner = saved;
    inner.left = left;
    view.SetLayoutRect(inner);
}

// The box the container's style gave the element becomes its first line.
void TakeStyleBox(CContainerElement& element, CLayoutContext& view)
{
    const CContainerElement& styled = element;
    if (styled.IsStyleBuilt() && styled.GetElementStyle() && !styled.GetBox().IsRectEmpty())
        element.SetLineRect(&view, 0, styled.GetBox(), false);
}

// The first line of a list: from the line's start to the pen, on the
// current line.
void StoreListStartLine(CElement& list, CLayoutContext& view)
{
    list.SetStartLine(view.m_lineTable.m_currentLine);
    list.SetLineRect(&view, 0, CRect(view.LineStartX(), view.LineTop(), view.PenX(), view.LineBottom()),
                     false);
}

// The first line widened to the pen and the line bottom, at the list's end.
void CloseListStartLine(CElement& list, CLayoutContext& view)
{
    CRect first = list.GetLineRect(&view, 0, false);
    first.right = view.PenX();
    first.bottom = view.LineBottom();
    list.SetLineRect(&view, 0, first, false);
    list.SetEndLine(view.m_lineTable.m_currentLine);
}

// UL and OL nesting: the outermost list keeps where it began.
void EnterList(CLayoutContext& view)
{
    ViewLayoutPass& pass = view.m_pass;
    if (pass.m_nListDepth == 0)
        pass.m_nOuterListLeft = view.PenX();
    ++pass.m_nListDepth;
}

void LeaveList(CLayoutContext& view)
{
    ViewLayoutPass& pass = view.m_pass;
    pass.m_nListDepth = std::max(0, pass.m_nListDepth - 1);
    if (pass.m_nListDepth == 0)
        pass.m_nOuterListLeft = view.m_lineTable.m_flowLeft;
}

// The zero-based number of an OL's first item: START less one, 0 without
// a START.
int FirstItemNumber(const std::string& start)
{
    const std::string value = StripQuotes(start);
    if (value.empty())
        return 0;
    int number = 1;
    ParseLength(value, number);
    return number - 1;
}

// The x at which the items of a list place their markers.
int ItemLeftOf(const CElement* list)
{
    if (const auto* ul = dynamic_cast<const CUnorderedListElement*>(list))
        return ul->m_nItemLeft;
    if (const auto* ol = dynamic_cast<const COrderedListElement*>(list))
        return ol->m_nItemLeft;
    if (const auto* dir = dynamic_cast<const CDirectoryListElement*>(list))
        return dir->m_nItemLeft;
    if (const auto* menu = dynamic_cast<const CMenuListElement*>(list))
        return menu->m_nItemLeft;
    return 0;
}

// The size of a marker text in a format's font.
CSize MeasureMarker(CLayoutContext& view, CDeviceContext* dc, const TextFormat& format, const std::string& text)
{
    if (!dc)
        return {};
    const FontSpec previous = dc->SelectFont(view.DescribeFormatFont(format, format.preformatted));
    const CSize size = dc->GetTextExtent(text);
    dc->SelectFont(previous);
    return size;
}

// The first element inside the item that was placed on a line, a P's
// content rather than the P.
const CElement* FirstPlacedContent(CElement& item, CLayoutContext& view)
{
    CTreeNode* node = item.GetTreeNode();
    for (CTreeNode* n = CPageTree::NextInOrder(node, node); n; n = CPageTree::NextInOrder(n, node)) {
        const CElement* e = n->GetElement();
        if (!e || e->GetTagCode() == TAG_P || !(e->GetLayoutFlags() & LAYOUT_LAID_OUT) ||
            e->GetLineCount() <= 0)
            continue;
        if (!e->GetLineRect(&view, 0, false).IsRectNull())
            return e;
    }
    return nullptr;
}

// DD and a DL nested in a DL: their content is indented from the left.
void LayOutIndentedDefinition(CContainerElement& element, CRect& saved, CLayoutContext& view, int tagCode,
                              int phase, CDeviceContext* dc, int depth)
{
    if (phase == LAYOUT_OPEN) {
        view.BreakForBlock(&element, phase);
        saved = view.m_lineTable.m_layoutRect;
        IndentLayoutRect(view, saved, saved.left + kDefinitionIndent);
        element.CContainerElement::Layout(&view, tagCode, phase, dc, depth, nullptr);
        return;
    }
    element.CContainerElement::Layout(&view, tagCode, phase, dc, depth, nullptr);
    TakeStyleBox(element, view);
    RestoreLayoutRect(view, saved);
}

} // namespace

CSize CUnorderedListElement::Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                                    int* removeRequest)
{
    if (!view || Marks()->skipLayout)
        return {};
    ViewLineTable& lines = view->m_lineTable;
    const int margin = lines.m_flowLeft;
    if (phase == LAYOUT_OPEN) {
        view->BreakForBlock(this, phase);
        m_rcSavedLayout = lines.m_layoutRect;
        // Nested lists step in from where the outermost list began; every
        // list is at least one indent in from its container.
        int x = view->PenX();
        if (view->m_pass.m_nListDepth > 0)
            x = view->m_pass.m_nOuterListLeft + kNestedListStep * view->m_pass.m_nListDepth;
        x = std::max(x, kListIndent - margin);
        const int left = m_rcSavedLayout.left - margin + kListIndent;
        IndentLayoutRect(*view, m_rcSavedLayout, left);
        x = std::max(x, left);
        lines.m_lineBox.right = x;
        m_nItemLeft = x;
        m_nItemCount = 0;
        StoreListStartLine(*this, *view);
        CContainerElement::Layout(view, tagCode, phase, dc, depth, nullptr);
        EnterList(*view);
        return {};
    }
    // The list's box spans the width it flows in, its items' indent included.
    RestoreLayoutRect(*view, m_rcSavedLayout);
    CContainerElement::Layout(view, tagCode, phase, dc, depth, nullptr);
    SetEndLine(lines.m_currentLine);
    view->BreakForBlock(this, phase);
    if (removeRequest)
        *removeRequest = 1;
    LeaveList(*view);
    return {};
}

CSize COrderedListElement::Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                                  int* removeRequest)
{
    (void)removeRequest;
    if (!view || Marks()->skipLayout)
        return {};
    ViewLineTable& lines = view->m_lineTable;
    if (phase == LAYOUT_OPEN) {
        CContainerElement::Layout(view, tagCode, phase, dc, depth, nullptr);
        view->BreakForBlock(this, phase);
        m_rcSavedLayout = lines.m_layoutRect;
        IndentLayoutRect(*view, m_rcSavedLayout, m_rcSavedLayout.left + kListIndent - lines.m_flowLeft);
        const int left = lines.m_layoutRect.left;
        if (left < view->PenX())
            view->CloseBlockLine(nullptr, 0, kKeepFloats);
        lines.m_lineBox.right = left;
        m_nItemLeft = left;
        StoreListStartLine(*this, *view);
        // The items number themselves from here, in page order.
        m_nNextItem = FirstItemNumber(m_strStart);
        EnterList(*view);
        return {};
    }
    CloseListStartLine(*this, *view);
    RestoreLayoutRect(*view, m_rcSavedLayout);
    view->BreakForBlock(this, phase);
    CContainerElement::Layout(view, tagCode, phase, dc, depth, nullptr);
    TakeStyleBox(*this, *view);
    LeaveList(*view);
    return {};
}

CSize CDirectoryListElement::Layout(CLayoutContext* view, int, int phase, CDeviceContext*, int, int*)
{
    if (!view)
        return {};
    ViewLineTable& lines = view->m_lineTable;
    if (phase == LAYOUT_OPEN) {
        view->BreakForBlock(this, phase);
        m_rcSavedLayout = lines.m_layoutRect;
        const int x = view->PenX() + kListIndent - lines.m_flowLeft;
        lines.m_lineBox.right = x;
        IndentLayoutRect(*view, m_rcSavedLayout, x);
        m_nItemLeft = x;
        StoreListStartLine(*this, *view);
        return {};
    }
    RestoreLayoutRect(*view, m_rcSavedLayout);
    CloseListStartLine(*this, *view);
    view->BreakForBlock(this, phase);
    return {};
}

CSize CMenuListElement::Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                               int* removeRequest)
{
    (void)removeRequest;
    if (!view)
        return {};
    if (phase == LAYOUT_OPEN) {
        CContainerElement::Layout(view, tagCode, phase, dc, depth, nullptr);
        view->BreakForBlock(this, phase);
        StoreListStartLine(*this, *view);
        m_nItemLeft = view->PenX();
        return {};
    }
    CloseListStartLine(*this, *view);
    if (view->IsLineEmpty())
        view->m_lineTable.m_lineBox.bottom = view->LineTop() + kEmptyMenuLineHeight;
    view->BreakForBlock(this, phase);
    CContainerElement::Layout(view, tagCode, phase, dc, depth, nullptr);
    TakeStyleBox(*this, *view);
    return {};
}

CSize CListItemElement::Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                               int* removeRequest)
{
    (void)removeRequest;
    CRazoruDoc* doc = GetDocument();
    if (!view || !doc || Marks()->skipLayout)
        return {};
    ViewLineTable& lines = view->m_lineTable;
    if (phase == LAYOUT_OPEN) {
        CContainerElement::Layout(view, tagCode, phase, dc, depth, nullptr);
        static constexpr std::array<int, 4> kLists{TAG_OL, TAG_UL, TAG_DIR, TAG_MENU};
        m_pList = FindEnclosing(kLists, true);
        if (!m_pList)
            return {};
        const int markerX = ItemLeftOf(m_pList);
        view->BreakForBlock(this, phase);
        m_rcSavedLayout = lines.m_layoutRect;
        doc->GetCharFormat(Format());
        Format().fontSlot = -1;
        // Items of an OL take the list's next number; other items show a
        // bullet the size of a capital letter.
        std::string marker = kBulletBoxText;
        if (auto* ol = dynamic_cast<COrderedListElement*>(m_pList)) {
            m_nItemNumber = ol->m_nNextItem;
            marker = NumberMarker();
        }
        const CSize size = MeasureMarker(*view, dc, Format(), marker);
        const CRect box(markerX, view->LineTop(), markerX + size.cx, view->LineTop() + size.cy);
        // The item's lines start right of its marker.
        m_nTextStart = markerX + size.cx + kMarkerGap;
        CRect inner = m_rcSavedLayout;
        inner.left = std::clamp(m_nTextStart, m_rcSavedLayout.left,
                                std::max(m_rcSavedLayout.left, m_rcSavedLayout.right));
        view->SetLayoutRect(inner);
        CTableCellElement::NarrowMeasuringCell(*this, *view);
        const int right = std::max(static_cast<int>(box.right), m_nTextStart);
        SetLineRect(view, 0, CRect(markerX, box.top, right, box.bottom), false);
        SetStartLine(lines.m_currentLine);
        m_nSavedIndent = view->m_pass.m_nIndentation;
        view->m_pass.m_nIndentation = m_nTextStart + right - markerX - size.cx + kMarkerGap;
        view->m_pass.m_nItemTextX = m_nTextStart;
        // The content begins at the text start; the line is as tall as the
        // marker at least.
        lines.m_lineBox.right = right;
        return {0, size.cy};
    }
    if (m_pList) {
        if (auto* ol = dynamic_cast<COrderedListElement*>(m_pList))
            ++ol->m_nNextItem;
        else if (auto* ul = dynamic_cast<CUnorderedListElement*>(m_pList))
            ++ul->m_nItemCount;
        // The marker box moves against the item's first laid-out content:
        // its right edge on the content's left, centred on that line.
        if (const CElement* first = FirstPlacedContent(*this, *view)) {
            const CRect content = first->GetLineRect(view, 0, false);
            CRect box = GetLineRect(view, 0, false);
            const int width = box.Width();
            const int height = box.Height();
            box.right = content.left;
            box.left = box.right - width;
            box.top = (content.top + content.bottom) / 2 - height / 2;
            box.bottom = box.top + height;
            SetLineRect(view, 0, box, false);
        }
        view->m_pass.m_nIndentation = m_nSavedIndent;
        RestoreLayoutRect(*view, m_rcSavedLayout);
        view->CloseBlockLine(nullptr, 0, kKeepFloats);
    }
    CContainerElement::Layout(view, tagCode, phase, dc, depth, nullptr);
    return {};
}

CSize CDefinitionListElement::Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                                     int* removeRequest)
{
    (void)removeRequest;
    if (!view)
        return {};
    if (phase == LAYOUT_OPEN) {
        static constexpr std::array<int, 1> kDefinitionList{TAG_DL};
        m_pEnclosingList = dynamic_cast<CDefinitionListElement*>(FindEnclosing(kDefinitionList, false));
    }
    // A top-level DL only ends the lines of text around it: its terms and
    // descriptions place themselves.
    if (!m_pEnclosingList) {
        view->BreakForBlock(this, phase);
        return {};
    }
    LayOutIndentedDefinition(*this, m_rcSavedLayout, *view, tagCode, phase, dc, depth);
    if (phase != LAYOUT_OPEN)
        view->BreakForBlock(this, phase);
    return {};
}

CSize CDefinitionDescElement::Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                                     int* removeRequest)
{
    (void)removeRequest;
    if (view)
        LayOutIndentedDefinition(*this, m_rcSavedLayout, *view, tagCode, phase, dc, depth);
    return {};
}

CSize CDefinitionTermElement::Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                                     int* removeRequest)
{
    (void)removeRequest;
    if (!view)
        return {};
    if (phase == LAYOUT_OPEN)
        view->BreakForBlock(this, phase);
    CContainerElement::Layout(view, tagCode, phase, dc, depth, nullptr);
    if (phase != LAYOUT_OPEN)
        TakeStyleBox(*this, *view);
    return {};
}
