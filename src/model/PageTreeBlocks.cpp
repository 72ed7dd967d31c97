// Block, list-item and alignment rules of the tree: whether two elements
// share a cell or block, joining blocks, filling an empty list item, the
// tidying of format elements, and the alignment that applies where.
#include "elements/PhraseElements.h"
#include "model/ContainerElement.h"
#include "model/ElementFactory.h"
#include "model/ElementStyle.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "util/HtmlColor.h"
#include "util/QuoteText.h"
#include "util/Utf8.h"
#include "util/Utf8Boundary.h"

namespace {

// Finds the blocks around elements and edits or aligns by them. Most functions climb from an
// element to the nearest ancestor in a zero-ended tag list; the sharing tests compare two such
// finds, and MergeBlocks works on the two blocks found. The editing functions change the tree
// itself, so they fix up the caret or the caller's cursor afterwards. For alignment,
// ApplyParagraphAlignment picks the ALIGN text and ParseAlignmentCode turns it into a code, which
// is stored in the document and becomes the fallback for a later unknown name.
constexpr int kCellTags[] = {TAG_TH, TAG_TD, 0};
constexpr int kCellOrTableTags[] = {TAG_TH, TAG_TD, TAG_TABLE, 0};
// Holds phrase tags such as CODE and VAR too, so for ShareBlockAncestor text inside a CODE does
// not share a block with text beside it in the same P.
constexpr int kBlockTags[] = {TAG_ADDRESS, TAG_HR, TAG_H1, TAG_H2, TAG_H3, TAG_H4, TAG_H5, TAG_H6, TAG_HEAD,
                              TAG_UL, TAG_OL, TAG_LI, TAG_MENU, TAG_DIR, TAG_BR, TAG_VAR, TAG_SAMP, TAG_DFN,
                              TAG_CODE, TAG_KBD, TAG_CITE, TAG_NOTE, TAG_P, TAG_TH, TAG_TD, 0};
// The cell tags stop the climb at a cell's border; MergeBlocks then counts a cell as no block at
// all.
constexpr int kMergeBlockTags[] = {TAG_LI, TAG_P, TAG_TH, TAG_TD, 0};

bool IsCell(const CElement* e)
{
    return e && (e->GetTagCode() == TAG_TD || e->GetTagCode() == TAG_TH);
}

bool HasLayoutFlag(const CTreeNode* node, int mask)
{
    return node && node->GetElement() && (node->GetElement()->GetLayoutFlags() & mask) != 0;
}

// The ALIGN text of an element, quotes stripped.
std::string AlignValue(const CElement& e)
{
    return StripQuotes(e.GetAlignText());
}

// Whether two FONT elements give their text the same look: size, colour
// and face (the face without regard to case). A FONT's look is in its
// SIZE, COLOR and FACE; an element of another class carries it in its
// format.
bool SameFontLook(const CElement& a, const CElement& b)
{
    const auto* fa = dynamic_cast<const CFontElement*>(&a);
    const auto* fb = dynamic_cast<const CFontElement*>(&b);
    if (fa && fb)
        return StripQuotes(fa->m_strSize.str()) == StripQuotes(fb->m_strSize.str()) &&
               ParseHtmlColor(fa->m_strColor.str()) == ParseHtmlColor(fb->m_strColor.str()) &&
               AsciiUpper(StripQuotes(fa->m_strFace.str())) == AsciiUpper(StripQuotes(fb->m_strFace.str()));
    // Reached also when just one of the two is a FONT; both are then judged by their formats.
    const TextFormat& x = a.Format();
    const TextFormat& y = b.Format();
    return x.size == y.size && x.textColor == y.textColor &&
           AsciiUpper(x.faceName.str()) == AsciiUpper(y.faceName.str());
}

} // namespace

// --- Same-container tests ---------------------------------------------------

int CPageTree::ShareTableCell(CElement* a, CElement* b)
{
    if (!a || !b)
        return 0;
    // The elements themselves are not counted. Two elements outside any table both find null and
    // so count as sharing. TABLE is in the list so that an element in an inner table but in none
    // of its cells stops there, not at the outer TD.
    return a->FindEnclosing(kCellOrTableTags, false) == b->FindEnclosing(kCellOrTableTags, false) ? 1 : 0;
}

int CPageTree::ShareAncestorTag(CElement* a, CElement* b, int tag) const
{
    if (!a || !b)
        return 0;
    return FindAncestorByTag(a->GetTreeNode(), tag) == FindAncestorByTag(b->GetTreeNode(), tag) ? 1 : 0;
}

int ShareBlockAncestor(CElement* a, CElement* b)
{
    if (!a || !b)
        return 0;
    // Here the elements count themselves, so a P and the text directly in it share a block.
    return a->FindEnclosing(kBlockTags, true) == b->FindEnclosing(kBlockTags, true) ? 1 : 0;
}

// --- List and block editing --------------------------------------------------

void CPageTree::FillEmptyListItem(CElement* element)
{
    if (!element || element->GetTagCode() != TAG_LI || !element->GetTreeNode())
        return;
    CTreeNode* li = element->GetTreeNode();
    CTreeNode* host = nullptr;
    if (!li->HasChildren()) {
        host = AppendChild(li, CreateElementOfTag(element->GetDocument(), TAG_P));
    } else if (li->GetFirstChild() == li->GetLastChild()) {
        // An LI holding only a P that lays nothing out but itself.
        CTreeNode* first = FirstDescendantWithFlags(li, LAYOUT_LAID_OUT);
        // An LI whose P already holds a laid-out run has that run as its last node, so it is left
        // alone.
        if (first && first == LastDescendantWithFlags(li, LAYOUT_LAID_OUT) && first->GetTagCode() == TAG_P)
            host = first;
    }
    if (!host)
        return;
    std::unique_ptr<CElement> run = CreateElementOfTag(element->GetDocument(), TAG_TEXT);
    if (!run)
        return;
    run->SetText(std::string(kNoBreakSpace));
    run->SetPlaceholder(true);
    // Marks the run as laid out at once, so a second call finds it and adds no other.
    run->SetLayoutFlags(LAYOUT_LAID_OUT);
    // Taken before the move below, which leaves run empty.
    CElement* made = run.get();
    if (AppendChild(host, std::move(run)))
        SetCaretAtEdge(made, 1);
}

// Joins the block around b onto the block around a: B's children move into A, then the emptied B,
// or a block that held nothing else, is deleted. Returns 1 when the blocks were joined or, with
// testOnly, could be; 0 when they cannot.
int CPageTree::MergeBlocks(CElement* a, CElement* b, bool testOnly)
{
    if (!a || !b || a == b)
        return 0;
    // Never across cells.
    if (a->FindEnclosing(kCellTags, true) != b->FindEnclosing(kCellTags, true))
        return 0;
    // The search starts above the element, so b lies inside blockB, moves with its content and is
    // still there for the caret at the end.
    CElement* blockA = a->FindEnclosing(kMergeBlockTags, false);
    CElement* blockB = b->FindEnclosing(kMergeBlockTags, false);
    if (IsCell(blockA))
        blockA = nullptr;
    if (IsCell(blockB))
        blockB = nullptr;
    // A block nested in the other's content cannot take it in.
    if (!blockA || !blockB || blockA == blockB || !blockB->GetTreeNode()->HasChildren() ||
        IsAncestorOf(blockB->GetTreeNode(), blockA->GetTreeNode()))
        return 0;
    // Nothing has been changed up to here, so a test gives the same answer as a real join.
    if (testOnly)
        return 1;
    CTreeNode* nodeA = blockA->GetTreeNode();
    CTreeNode* nodeB = blockB->GetTreeNode();
    MoveNodes(nodeA, nodeB->GetFirstChild(), nodeB->GetLastChild(), nullptr, true);
    // What goes: a block left holding only the emptied B, an LI whose only
    // laid-out content was B, or B itself.
    CTreeNode* doomed = nodeB;
    CTreeNode* parent = nodeB->GetParent();
    if (parent && parent->GetFirstChild() == nodeB && parent->GetLastChild() == nodeB &&
        parent->GetElement() && parent->GetElement()->IsTagIn(kMergeBlockTags)) {
        doomed = parent;
    } else if (nodeB->GetTagCode() == TAG_P) {
        CTreeNode* li = FindAncestorByTag(nodeB, TAG_LI);
        // B is already emptied by the move. Two null results match as well, so an LI with nothing
        // laid out left in it goes too.
        if (li && FirstDescendantWithFlags(li, LAYOUT_LAID_OUT) == LastDescendantWithFlags(li, LAYOUT_LAID_OUT))
            doomed = li;
    }
    // The join must not take a away with the deleted block.
    if (SubtreeContains(doomed, a->GetTreeNode()))
        doomed = nodeB;
    DeleteNode(doomed, nullptr);
    SetCaretAtEdge(b, 1);
    return 1;
}

// Returns 1 when laid-out content or a line-breaking element stands before the node, 2 when a
// line-breaking ancestor is reached first, and 0 when the climb ends with neither. Siblings are
// tried before the parent on each level, so 1 wins over 2 there.
int CPageTree::CheckPrecedingBlock(CTreeNode* node) const
{
    // The nearest first: what stands before the node on its level, then
    // the same for each ancestor; a line-breaking ancestor starts the line.
    for (CTreeNode* n = node; n; n = n->GetParent()) {
        for (CTreeNode* s = n->GetPrevSibling(); s; s = s->GetPrevSibling()) {
            const CElement* e = s->GetElement();
            if (!e)
                continue;
            if (HasLayoutFlag(s, LAYOUT_LAID_OUT) || e->IsTagIn(kLineBlockTags))
                return 1;
            // Only the last flagged node inside the sibling is judged; if it is neither laid out
            // nor line-breaking, the search goes on to the sibling before.
            CTreeNode* last = LastDescendantWithFlags(s, LAYOUT_LAID_OUT | LAYOUT_PROPAGATE);
            if (last && (HasLayoutFlag(last, LAYOUT_LAID_OUT) || last->GetElement()->IsTagIn(kLineBlockTags)))
                return 1;
        }
        CTreeNode* parent = n->GetParent();
        if (parent && parent->GetElement() && parent->GetElement()->IsTagIn(kLineBlockTags))
            return 2;
    }
    return 0;
}

int CPageTree::NormalizeFormatElement(CTreeNode** cursor, CElement** current)
{
    CTreeNode* n = cursor ? *cursor : nullptr;
    CElement* e = n ? n->GetElement() : nullptr;
    if (!e)
        return 0;
    const int tag = e->GetTagCode();
    if (tag != TAG_B && tag != TAG_FONT)
        return 0;
    // Clears the caller's current element before its node is unwrapped, so that it does not keep
    // pointing at an element taken out of the tree.
    auto unwrap = [&](CTreeNode* x) {
        if (current && *current == x->GetElement())
            *current = nullptr;
        UnwrapNode(x, 0, nullptr);
    };

    if (e->HasRemovalMark()) {
        e->SetRemovalMark(false);
        // Read before the unwrapping, while the node's links still hold. The children come first,
        // so the caller goes on with the content that was inside.
        CTreeNode* next = n->GetFirstChild() ? n->GetFirstChild() : n->GetNextSibling();
        unwrap(n);
        *cursor = next;
        return 1;
    }

    int changed = 0;
    // Asks n for its next sibling afresh each time, since s has just been unwrapped. Three B
    // elements in a row thus end as one B with the content of all three, in order.
    for (CTreeNode* s = n->GetNextSibling(); s && s->GetTagCode() == tag; s = n->GetNextSibling()) {
        changed = 1;
        if (tag == TAG_FONT && !SameFontLook(*e, *s->GetElement()))
            break;
        if (s->HasChildren())
            MoveNodes(n, s->GetFirstChild(), s->GetLastChild(), nullptr, true);
        unwrap(s);
    }

    // A format around a lone BR has no text to act on, so the BR stays without it and becomes the
    // cursor.
    if (n->GetFirstChild() && n->GetFirstChild() == n->GetLastChild() && n->GetFirstChild()->GetTagCode() == TAG_BR) {
        CTreeNode* br = n->GetFirstChild();
        unwrap(n);
        *cursor = br;
        return 1;
    }
    return changed;
}

// --- Alignment ----------------------------------------------------------------

std::string GetEffectiveAlignment(CElement* element)
{
    if (!element)
        return {};
    // Once a heading is passed, the ALIGN of a P further out no longer counts: text in an H2
    // without ALIGN, inside a P with ALIGN=right, does not become RIGHT through that P.
    bool passedHeading = false;
    for (CElement* p = element->FindEnclosing(kAlignmentBlockTags, true); p;
         p = p->FindEnclosing(kAlignmentBlockTags, false)) {
        if (p->GetTagCode() == TAG_CENTER)
            return "CENTER";
        // A built style goes before the same element's ALIGN; a value other than these three, such
        // as JUSTIFY, falls through to ALIGN.
        if (const auto* box = dynamic_cast<const CContainerElement*>(p); box && box->IsStyleBuilt()) {
            const ElementStyle* style = box->GetElementStyle();
            const std::string value = style ? AsciiUpper(style->textAlign) : std::string();
            if (value == "CENTER" || value == "LEFT" || value == "RIGHT")
                return value;
        }
        const std::string align = AlignValue(*p);
        if (!align.empty() && !(p->GetTagCode() == TAG_P && passedHeading))
            return AsciiUpper(align);
        // A cell that sets no alignment ends the climb, so a CENTER around the table does not
        // reach the text in it.
        if (p->IsTagIn(kHeadingTags))
            passedHeading = true;
        else if (IsCell(p))
            return "LEFT";
    }
    return "LEFT";
}

void ApplyParagraphAlignment(CElement* element, CRazoruDoc* document)
{
    if (!element || !document)
        return;
    const bool paragraph = element->GetTagCode() == TAG_P;
    if (!paragraph && !element->IsTagIn(kHeadingTags))
        return;
    std::string align = AlignValue(*element);
    if (align.empty()) {
        if (paragraph)
            return;
        // A heading without ALIGN takes a CENTER's or an outer heading's.
        align = "LEFT";
        // The nearest CENTER or heading with ALIGN wins; the ALIGN of other blocks on the way is
        // passed over.
        for (CElement* p = element->FindEnclosing(kAlignmentBlockTags, false); p;
             p = p->FindEnclosing(kAlignmentBlockTags, false)) {
            if (p->GetTagCode() == TAG_CENTER) {
                align = "CENTER";
                break;
            }
            if (p->IsTagIn(kHeadingTags) && !AlignValue(*p).empty()) {
                align = AlignValue(*p);
                break;
            }
        }
    }
    // An unknown name yields the document's present alignment, so storing it below leaves that as
    // it was.
    const int code = ParseAlignmentCode(document, align, false);
    if (paragraph)
        element->SetLayoutAlignment(code);
    document->SetAlignment(code);
}

// Gives the code for an alignment name, in any case and with or without double quotes. An unknown
// name empties value, which tells the caller, and yields the document's alignment, or ALIGN_LEFT
// without a document. With vertical false, "top" is unknown; with vertical true, the horizontal
// names are still accepted.
int ParseAlignmentCode(CRazoruDoc* document, std::string& value, bool vertical)
{
    std::string v = AsciiUpper(value);
    // The size test keeps a lone quote from being taken as both the opening and the closing one.
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"')
        v = v.substr(1, v.size() - 2);
    struct Name {
        const char* name;
        int code;
        bool vertical;
    };
    static constexpr Name kNames[] = {
        {"CENTER", ALIGN_CENTER, false}, {"RIGHT", ALIGN_RIGHT, false},   {"LEFT", ALIGN_LEFT, false},
        {"TOP", 6, true},                {"TEXTTOP", 6, true},           {"MIDDLE", 4, true},
        {"ABSMIDDLE", 4, true},          {"BOTTOM", 5, true},            {"ABSBOTTOM", 5, true},
        {"BASELINE", 5, true},
    };
    for (const Name& n : kNames)
        if (v == n.name && (vertical || !n.vertical))
            return n.code;
    value.clear();
    return document ? document->GetAlignment() : ALIGN_LEFT;
}
