// Links given to the selected text, the images that use an image map, the
// format fields on which all selected text runs agree, and the owner
// document of a subtree.
#include <memory>
#include <vector>

#include "elements/ImageElements.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "util/AsciiText.h"
#include "util/QuoteText.h"

void CPageTree::ApplyLinkToSelection(CLayoutContext* view, const CElement* linkTemplate)
{
    if (!view || !linkTemplate || linkTemplate->GetTagCode() != TAG_A || !m_pDocument ||
        !GetFirstSelected(view, true))
        return;
    // The selected runs are taken first (the selection split so that each
    // holds only selected text): the tree changes around them below.
    InvalidateSelectionCache(view);
    std::vector<CElement*> runs;
    for (CElement* e = GetFirstSelected(view, false); e; e = GetNextSelected(view, false))
        if (e->IsTextRun())
            runs.push_back(e);
    for (CElement* run : runs) {
        CTreeNode* node = run->GetTreeNode();
        if (!node)
            continue;
        if (CTreeNode* a = FindAncestorByTag(node, TAG_A)) {
            // The run takes an A of its own (the rest of the link keeps the
            // old one) and that A takes the new link's fields; it stays the
            // element it was for undo.
            LiftNode(a->GetParent(), node);
            CElement* link = a->GetElement();
            const int serial = link->GetSerial();
            link->CopyFrom(*linkTemplate);
            link->SetSerial(serial);
            continue;
        }
        CTreeNode* wrapper = m_pDocument->InsertAfter(run, linkTemplate->Clone(1));
        if (wrapper)
            MoveNodes(wrapper, node, node, nullptr, true);
    }
}

void CPageTree::CountImagesUsingMap(CTreeNode* node, CElement* mapOrArea, int& count) const
{
    static constexpr int kMap[] = {TAG_MAP, 0};
    CElement* map = mapOrArea ? mapOrArea->FindEnclosing(kMap, true) : nullptr;
    if (!node || !map)
        return;
    const std::string target = "#" + StripQuotes(map->GetName());
    for (CTreeNode* n = node; n;) {
        const auto* image = dynamic_cast<const CImageElement*>(n->GetElement());
        const std::string useMap = image ? StripQuotes(image->GetUseMap()) : std::string();
        if (!useMap.empty()) {
            if (useMap.size() == target.size() && ascii::StartsWithNoCase(useMap, target))
                ++count;
            n = NextAfterSubtree(n, node);
        } else {
            n = NextInOrder(n, node);
        }
    }
}

void CPageTree::GetCommonSelectionFormat(CLayoutContext* view, SelectionFormatAgreement& flags)
{
    if (!view)
        return;
    const TextFormat* first = nullptr;
    for (CElement* e = GetFirstSelected(view, false); e; e = GetNextSelected(view, false)) {
        if (!IsTextRunTag(e->GetTagCode()))
            continue;
        const TextFormat& f = e->Format();
        if (!first) {
            first = &f;
            continue;
        }
        flags.size = flags.size && f.size == first->size;
        flags.bold = flags.bold && f.bold == first->bold;
        flags.textColor = flags.textColor && f.textColor == first->textColor;
        flags.backColor = flags.backColor && f.backColor == first->backColor;
        flags.faceName = flags.faceName && f.faceName == first->faceName;
        flags.italic = flags.italic && f.italic == first->italic;
        flags.emphasis = flags.emphasis && f.emphasis == first->emphasis;
        flags.teletype = flags.teletype && f.teletype == first->teletype;
        flags.underline = flags.underline && f.underline == first->underline;
        flags.strike = flags.strike && f.strike == first->strike;
        flags.strong = flags.strong && f.strong == first->strong;
        flags.subscript = flags.subscript && f.subscript == first->subscript;
        flags.superscript = flags.superscript && f.superscript == first->superscript;
        flags.blink = flags.blink && f.blink == first->blink;
        flags.defaultTextColor = flags.defaultTextColor && f.defaultTextColor == first->defaultTextColor;
        flags.defaultBackground = flags.defaultBackground && f.defaultBackground == first->defaultBackground;
    }
}

void CPageTree::SetSubtreeOwner(CTreeNode* node, CRazoruDoc* document)
{
    for (CTreeNode* n = node; n; n = NextInOrder(n, node))
        if (CElement* element = n->GetElement())
            element->SetDocument(document);
}
