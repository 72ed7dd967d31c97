// The resize handles of the one selected object: which handle (or the
// frame, for a move) lies under a view point.
#include <cstdlib>

#include "elements/FormElements.h"
#include "model/Element.h"
#include "model/RazoruDoc.h"
#include "util/QuoteText.h"
#include "util/Utf8.h"
#include "view/InputView.h"

namespace {

// Which resize handles an object offers.
struct AllowedHandles {
    bool corners = true;
    bool top = true, right = true, bottom = true, left = true;
};

AllowedHandles AllowedHandlesOf(const CElement& element)
{
    AllowedHandles allowed;
    if (const auto* input = dynamic_cast<const CInputElement*>(&element)) {
        const std::string type = AsciiUpper(StripQuotes(input->GetTypeText()));
        if (type != "IMAGE") {
            // A field read without TYPE is a text field.
            const bool text = type.empty() || type == "TEXT" || type == "PASSWORD";
            allowed = {false, false, text, false, text};
        }
    } else if (element.GetTagCode() == TAG_SELECT) {
        allowed = {false, true, false, true, false};
    }
    return allowed;
}

} // namespace

int CRazoruDoc::HitTestSelectedObject(CInputView* view, CPoint point, CElement** found)
{
    if (!view || !m_pPageTree)
        return 0;
    CElement* element = m_pPageTree->GetFirstSelected(view, true);
    if (!element)
        return 0;
    // A SELECT stays the object while everything else selected is inside
    // it (its OPTIONs); any other second selected element means no object.
    for (CElement* other = m_pPageTree->GetNextSelected(view, false); other;
         other = m_pPageTree->GetNextSelected(view, false))
        if (element->GetTagCode() != TAG_SELECT ||
            !CPageTree::IsAncestorOf(element->GetTreeNode(), other->GetTreeNode()))
            return 0;

    static constexpr int kNoHandles[] = {TAG_TEXT, TAG_LISTING, TAG_A, TAG_P, TAG_BR,
                                         TAG_TABLE, TAG_TD, TAG_TH, TAG_TR};
    if (element->IsTagIn(kNoHandles))
        return 0;
    const int own = element->HitTestResizeHandle(view, point);
    if (own >= 0)
        return own;

    const AllowedHandles allowed = AllowedHandlesOf(*element);
    const CRect box = SelectionMarkBox(view, element);
    if (box.IsRectEmpty())
        return 0;
    const int midX = (box.left + box.right) / 2;
    const int midY = (box.top + box.bottom) / 2;
    struct Handle {
        CPoint at;
        int code;
        bool allowed;
    };
    const Handle handles[] = {
        {{box.left, box.top}, 2, allowed.corners},
        {{box.right, box.top}, 3, allowed.corners},
        {{box.right, box.bottom}, 4, allowed.corners},
        {{box.left, box.bottom}, 5, allowed.corners},
        {{midX, box.top}, 6, allowed.corners || allowed.top},
        {{box.right, midY}, 7, allowed.corners || allowed.right},
        {{midX, box.bottom}, 8, allowed.corners || allowed.bottom},
        {{box.left, midY}, 9, allowed.corners || allowed.left},
    };
    for (const Handle& h : handles) {
        if (!HandleSquare(h.at).PtInRect(point))
            continue;
        if (found)
            *found = element;
        return h.allowed ? h.code : 0;
    }
    // On the frame, away from the handles: the object is moved.
    const bool acrossX = box.left < point.x && point.x < box.right;
    const bool acrossY = box.top < point.y && point.y < box.bottom;
    auto near = [](int a, int b) { return std::abs(a - b) <= kHandleReach; };
    if ((acrossX && (near(point.y, box.top) || near(point.y, box.bottom))) ||
        (acrossY && (near(point.x, box.left) || near(point.x, box.right)))) {
        if (found)
            *found = element;
        return 10;
    }
    return 0;
}
