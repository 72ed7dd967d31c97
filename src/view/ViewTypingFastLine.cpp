// Re-laying out and repainting only the caret's line while typing: the
// piece of the run that took the character is measured again, what follows
// it on the line moves by the width change, and the line is repainted into
// the window's canvas and copied to the screen. Whatever the line cannot
// settle alone (wrapping, table columns, floats, style boxes, scripts)
// answers 1 with nothing changed, and the caller lays the page out.
#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "elements/PageElements.h"
#include "model/ContainerElement.h"
#include "model/Element.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "util/DeviceContext.h"
#include "view/InputView.h"

namespace {

// Containers whose content the page layout settles as a whole: tables
// size their columns by their content, forms and components move what
// they hold.
bool IsWholeLayoutContainer(int tag)
{
    switch (tag) {
    case TAG_TABLE:
    case TAG_TR:
    case TAG_TD:
    case TAG_TH:
    case TAG_CAPTION:
    case TAG_FORM:
    case TAG_RAZADI:
        return true;
    default:
        return false;
    }
}

bool HasStyleBox(const CElement& e)
{
    const auto* c = e.IsContainer() ? dynamic_cast<const CContainerElement*>(&e) : nullptr;
    return c && c->IsStyleBuilt() && c->GetElementStyle();
}

bool IsScript(const TextFormat& f)
{
    return f.subscript || f.superscript;
}

bool MeetsBand(const CRect& box, const CRect& band)
{
    return box.top < band.bottom && box.bottom > band.top;
}

// The block of the BODY that holds node (null outside the BODY).
CTreeNode* BodyBlockOf(CTreeNode* node, const CTreeNode* body)
{
    while (node && node->GetParent() != body)
        node = node->GetParent();
    return node;
}

// A box of an element that the line change moves (after the typed piece)
// or stretches (an ancestor around it).
struct BoxChange {
    CElement* element;
    int line;
    bool stretch;
};

// The line relayout of both variants: 0 when the line was settled and
// repainted, 1 when the page must be laid out.
int RelayoutTypedLine(CInputView& view, CElement* run, int caretOffset, bool preformatted)
{
    CPageTree* tree = view.GetDocument() ? view.GetDocument()->GetPageTree() : nullptr;
    CDeviceContext* dc = view.GetMeasuringDC();
    const CBodyElement* bodyElement = view.FindBodyElement();
    const CTreeNode* body = bodyElement ? bodyElement->GetTreeNode() : nullptr;
    if (!tree || !dc || !body || !run->IsTextRun() || !run->GetTreeNode() || run->GetLineCount() <= 0 ||
        view.m_pass.m_needsLayout || view.IsZoomed() || run->Format().preformatted != preformatted ||
        IsScript(run->Format()) || (run->Format().alignment != ALIGN_LEFT && run->Format().alignment != 0))
        return 1;
    CTreeNode* block = BodyBlockOf(run->GetTreeNode(), body);
    if (!block)
        return 1;
    for (CTreeNode* n = run->GetTreeNode()->GetParent(); n && n != body; n = n->GetParent())
        if (const CElement* e = n->GetElement();
            e && (IsWholeLayoutContainer(e->GetTagCode()) || HasStyleBox(*e)))
            return 1;

    // The edit must be characters put in at the caret: the text without
    // them is the text the run was laid out with.
    const std::string& text = run->GetText();
    if (!std::as_const(*run).Marks()->paintKeys.IsMade())
        return 1;
    CElement::RunLayoutKeys& keys = *run->Marks()->paintKeys;
    if (!keys.valid || text.size() <= keys.textLength || caretOffset < 0 ||
        static_cast<size_t>(caretOffset) > text.size())
        return 1;
    const size_t inserted = text.size() - keys.textLength;
    if (static_cast<size_t>(caretOffset) < inserted)
        return 1;
    const size_t at = static_cast<size_t>(caretOffset) - inserted;
    const std::string_view typed = std::string_view(text).substr(at, inserted);
    if (typed.find_first_of("\r\n") != std::string_view::npos)
        return 1;
    if (std::hash<std::string>{}(text.substr(0, at) + text.substr(at + inserted)) != keys.textHash)
        return 1;

    // The piece of the run on the caret's line, with its text after the edit.
    int piece = -1;
    std::string pieceText;
    size_t pieceStart = 0;
    std::string caretText;
    if (preformatted) {
        const std::vector<CInputView::PreLine> lines = CInputView::SplitPreformatted(text);
        if (static_cast<int>(lines.size()) != run->GetLineCount())
            return 1;
        for (size_t i = 0; i < lines.size() && piece < 0; ++i)
            if (lines[i].start <= at && at <= lines[i].start + lines[i].length)
                piece = static_cast<int>(i);
        if (piece < 0)
            return 1;
        pieceStart = lines[static_cast<size_t>(piece)].start;
        pieceText = lines[static_cast<size_t>(piece)].text;
        const std::vector<CInputView::PreLine> before =
            CInputView::SplitPreformatted(text.substr(pieceStart, caretOffset - pieceStart));
        caretText = before.empty() ? std::string() : before.front().text;
    } else {
        auto& pieces = keys.pieces;
        if (static_cast<int>(pieces.size()) != run->GetLineCount())
            return 1;
        for (size_t i = 0; i < pieces.size(); ++i)
            if (pieces[i].offset <= at)
                piece = static_cast<int>(i);
        if (piece < 0)
            return 1;
        const CElement::RunPiece& p = pieces[static_cast<size_t>(piece)];
        const bool last = piece + 1 == static_cast<int>(pieces.size());
        // At a piece's end the character may join the next line's word; at
        // a continued line's start it may fit on the line before.
        if (at > p.offset + p.length || (at == p.offset + p.length && !last) || (at == p.offset && piece > 0))
            return 1;
        // A blank may change where the line breaks unless the piece had one
        // before it.
        const size_t blank = typed.find(' ');
        if (blank != std::string_view::npos &&
            std::string_view(text).substr(p.offset, at - p.offset).find(' ') == std::string_view::npos)
            return 1;
        pieceStart = p.offset;
        pieceText = text.substr(p.offset, p.length + inserted);
        caretText = text.substr(p.offset, static_cast<size_t>(caretOffset) - p.offset);
    }

    const int lineIndex = run->GetStartLine() + piece;
    if (run->GetStartLine() < 0 || lineIndex >= view.GetLineCount())
        return 1;
    LineRecord& record = view.m_lineTable.m_lines[static_cast<size_t>(lineIndex)];
    const CRect oldBox = run->GetLineRect(&view, piece, false);
    const CRect band = record.Box();

    // The new width, in the run's font.
    if (!run->AreWidthsValid())
        run->Format().fontSlot = -1;
    const FontSpec previous =
        view.SelectFormatFont(*dc, run->Format(), &run->Format().fontSlot, &run->Format().fontSlotCompanion);
    run->SetWidthsValid(true);
    CFontAdvances* widths = view.GetCharWidths(run->Format().fontSlot);
    auto width = [&](std::string_view s) {
        return widths ? widths->TextWidth(s, *dc) : dc->GetTextExtent(s).cx;
    };
    const int newWidth = width(pieceText);
    const int caretX = oldBox.left + width(caretText);
    dc->SelectFont(previous);
    const int delta = newWidth - oldBox.Width();

    // What the line holds around the piece: ancestors whose boxes reach
    // past its end stretch; what follows it on the line moves.
    std::vector<BoxChange> changes;
    std::vector<CElement*> before;
    std::vector<CElement*> after;
    for (CTreeNode* n = run->GetTreeNode()->GetParent(); n && n != body->GetParent(); n = n->GetParent()) {
        CElement* e = n->GetElement();
        for (int i = 0; e && i < e->GetLineCount(); ++i) {
            const CRect box = e->GetLineRect(&view, i, false);
            if (MeetsBand(box, band) && box.left <= oldBox.left && box.right >= oldBox.right)
                changes.push_back({e, i, true});
        }
        if (n == block)
            break;
    }
    int lineRight = oldBox.right + delta;
    if (piece + 1 == run->GetLineCount()) {
        for (CTreeNode* n = CPageTree::NextInOrder(run->GetTreeNode(), block); n;
             n = CPageTree::NextInOrder(n, block)) {
            CElement* e = n->GetElement();
            if (!e || e->GetLineCount() <= 0)
                continue;
            if (e->GetLineRect(&view, 0, false).top >= band.bottom)
                break;
            bool onLine = false;
            for (int i = 0; i < e->GetLineCount(); ++i) {
                const CRect box = e->GetLineRect(&view, i, false);
                if (!MeetsBand(box, band))
                    continue;
                onLine = true;
                // A neighbour that goes on to the next line may break
                // elsewhere once moved.
                if ((e->IsTextRun() && (i + 1 < e->GetLineCount() || IsScript(e->Format()))) ||
                    box.right < box.left)
                    return 1;
                if (box.left >= oldBox.right) {
                    changes.push_back({e, i, false});
                    lineRight = std::max(lineRight, static_cast<int>(box.right) + delta);
                }
            }
            if (onLine)
                after.push_back(e);
        }
    }
    // The line must still fit in the room the run was laid out in, and the
    // page may grow no wider than the window (no new scroll sizes).
    const ViewLineTable& table = view.m_lineTable;
    const int rightLimit = std::min(table.m_layoutWidth - table.m_flowLeft, keys.layoutRight);
    if ((!preformatted && lineRight > rightLimit) ||
        (lineRight > table.m_drawnBounds.right && lineRight + table.m_flowLeft > table.m_layoutWidth))
        return 1;

    // The line is settled: the boxes, the run's pieces and keys, the record.
    CRect area(oldBox.left, std::min(band.top, oldBox.top), std::max(static_cast<int>(band.right), lineRight),
               std::max(band.bottom, oldBox.bottom));
    for (const BoxChange& c : changes) {
        CRect box = c.element->GetLineRect(&view, c.line, false);
        area.UnionRect(area, box);
        if (c.stretch)
            box.right += delta;
        else
            box.OffsetRect(delta, 0);
        c.element->SetLineRect(&view, c.line, box, false);
    }
    CRect newBox = oldBox;
    newBox.right = oldBox.left + newWidth;
    run->SetLineRect(&view, piece, newBox, false);
    if (record.right >= oldBox.right)
        record.right += delta;
    if (!preformatted) {
        auto& pieces = keys.pieces;
        pieces[static_cast<size_t>(piece)].length += static_cast<std::uint32_t>(inserted);
        for (size_t i = static_cast<size_t>(piece) + 1; i < pieces.size(); ++i)
            pieces[i].offset += static_cast<std::uint32_t>(inserted);
    }
    if (piece < static_cast<int>(run->GetLineLengths().size()))
        run->Marks()->lineLengths[static_cast<size_t>(piece)] += static_cast<int>(inserted);
    keys.textLength = text.size();
    keys.textHash = std::hash<std::string_view>{}(text);
    if (piece + 1 == run->GetLineCount())
        keys.result.cx = newWidth;
    if (std::as_const(*run).Marks()->measureKeys.IsMade())
        run->Marks()->measureKeys->valid = false;
    view.m_lineTable.m_contentRight = std::max(view.m_lineTable.m_contentRight, lineRight);
    view.m_lineTable.m_drawnBounds.right =
        std::max(static_cast<int>(view.m_lineTable.m_drawnBounds.right), lineRight);
    // The block's saved mark follows its new text, so that a later partial
    // layout still takes the block for unchanged.
    // Its boxes changed: the paint walks it again before passing it by.
    if (const auto it = view.m_partial.index.find(block->GetElement()); it != view.m_partial.index.end()) {
        view.m_partial.starts[it->second].signature = CPageTree::BlockSignature(block);
        view.m_partial.starts[it->second].drawBoundsKnown = false;
    }

    // The caret after the typed text, then the line on the screen.
    run->SetCaret(run->GetCaretColumn(), caretOffset, piece);
    view.m_caret.m_caretX = caretX;
    view.m_caret.m_caretY = newBox.top;
    view.UpdateCaret(CInputView::CARET_UPDATE, newBox.Height());
    area.InflateRect(1, 1);
    CDeviceContext* canvas = view.m_screen.m_pWindowLink ? view.m_screen.m_pWindowLink->GetCanvas() : nullptr;
    if (canvas) {
        view.Typing().RepaintLineArea(run, canvas, &area, before, after);
        view.m_screen.m_pWindowLink->CopyCanvasToScreen(area);
    } else {
        view.InvalidatePageRect(area);
    }
    view.GetDocument()->SetModified(true);
    ++view.m_pass.m_nFastLineRelayouts;
    return 0;
}

} // namespace

int CViewTyping::FastRelayoutPreLine(CElement* run)
{
    if (!run)
        return 0;
    return RelayoutTypedLine(m_view, run, run->GetCaretOffset(), true);
}

int CViewTyping::FastRelayoutTextLine(CElement* run, int caretOffset, int)
{
    if (!run)
        return 0;
    if (!IsInsertMode())
        return 1;
    return RelayoutTypedLine(m_view, run, caretOffset, false);
}

void CViewTyping::RepaintLineArea(CElement* element, CDeviceContext* canvas, CRect* area,
                                  std::vector<CElement*>& before, std::vector<CElement*>& after)
{
    CPageTree* tree = m_view.GetDocument() ? m_view.GetDocument()->GetPageTree() : nullptr;
    const CBodyElement* bodyElement = m_view.FindBodyElement();
    const CTreeNode* body = bodyElement ? bodyElement->GetTreeNode() : nullptr;
    if (!element || !canvas || !area || !tree || !body)
        return;
    // The area reaches the boxes of the neighbours on the line.
    for (CElement* e : before)
        if (e->GetLineCount() > 0)
            area->UnionRect(*area, e->GetLineRect(&m_view, e->GetLineCount() - 1, false));
    for (CElement* e : after)
        if (e->GetLineCount() > 0)
            area->UnionRect(*area, e->GetLineRect(&m_view, 0, false));
    // Only the block that holds the element is drawn, clipped to the area.
    static constexpr int kHosts[] = {TAG_P, TAG_TD, TAG_TH};
    CElement* host = element->FindEnclosing(kHosts, false);
    CTreeNode* node = host ? host->GetTreeNode() : BodyBlockOf(element->GetTreeNode(), body);
    if (!node)
        return;
    canvas->SaveClip();
    canvas->IntersectClipRect(*area);
    m_view.PaintBackground(*canvas, *area);
    TextFormat saved;
    m_view.GetDocument()->GetCharFormat(saved);
    const LayoutWalk walk = m_view.m_pass.m_walk;
    m_view.m_pass.m_walk = LayoutWalk::Painting;
    tree->DrawSubtreeClipped(&m_view, *canvas, *area, node);
    m_view.m_pass.m_walk = walk;
    m_view.GetDocument()->SetCharFormat(saved);
    canvas->RestoreClip();
}
