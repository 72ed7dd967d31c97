// How paragraphs, headings, DIV, PRE and BR flow into the view's lines:
// the current format and alignment they set for their content, and the
// line breaks before and after them.
#include <algorithm>
#include <array>
#include <string>

#include "elements/BlockElements.h"
#include "model/RazoruDoc.h"
#include "model/TreeNode.h"
#include "shell/RazoruApp.h"
#include "util/AsciiText.h"
#include "view/InputView.h"

namespace {

// An empty line that a block closes is this tall.
constexpr int kEmptyLineHeight = 20;
// Extra room below a paragraph.
constexpr int kParagraphSpacing = 13;

std::string UpperText(const std::string& text)
{
    std::string out = text;
    for (char& c : out)
        c = ascii::ToUpper(c);
    return out;
}

bool LineHoldsSomething(const CInputView& view)
{
    return view.m_lineBox.bottom > view.m_lineBox.top;
}

void MakeEmptyLineTall(CInputView& view)
{
    if (!LineHoldsSomething(view))
        view.m_lineBox.bottom = view.m_lineBox.top + kEmptyLineHeight;
}

// Ends the current line when it holds something, keeping the floats
// beside the next line.
void BreakLine(CInputView& view, CElement* element, int spacing)
{
    view.CloseBlockLine(element, spacing, CInputView::ENDLINE_KEEP_LEFT | CInputView::ENDLINE_KEEP_RIGHT);
}

// The alignment an ALIGN text asks for (quoted or not, any case); current
// for an empty or unknown value.
int AlignmentOfText(const std::string& text, int current)
{
    const std::string value = UpperText(CRazoruApp::StripQuotes(text));
    if (value == "CENTER")
        return ALIGN_CENTER;
    if (value == "RIGHT")
        return ALIGN_RIGHT;
    if (value == "LEFT")
        return ALIGN_LEFT;
    return current;
}

// The caret box of a block at the pen: one pixel wide on the line top.
void StoreCaretBox(CElement& element, CInputView& view)
{
    const int x = view.m_lineBox.right;
    element.SetStartLine(view.m_currentLine);
    element.SetLineRect(&view, 0, CRect(x, view.m_lineBox.top, x + 1, view.m_lineBox.top), false);
}

int HeadingSize(int tagCode)
{
    switch (tagCode) {
    case TAG_H1: return 6;
    case TAG_H2: return 5;
    case TAG_H3: return 4;
    case TAG_H4: return 3;
    case TAG_H5: return 2;
    default: return 1;
    }
}

} // namespace

CSize CParagraphElement::Layout(CInputView* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                                int* removeRequest)
{
    CRazoruDoc* doc = GetDocument();
    if (!view || !doc)
        return {};
    if (phase == LAYOUT_OPEN) {
        m_nSavedAlignment = doc->GetAlignment();
        doc->SetAlignment(AlignmentOfText(GetAlignText(), m_nSavedAlignment));
        CContainerElement::Layout(view, tagCode, phase, dc, depth, removeRequest);
        BreakLine(*view, nullptr, 0);
        StoreCaretBox(*this, *view);
        return {};
    }
    CContainerElement::Layout(view, tagCode, phase, dc, depth, nullptr);
    if (!LineHoldsSomething(*view)) {
        // An empty paragraph takes one line of its own.
        MakeEmptyLineTall(*view);
        CRect box = GetLineRect(view, 0, false);
        box.bottom = box.top + kEmptyLineHeight;
        SetLineRect(view, 0, box, false);
    }
    BreakLine(*view, nullptr, 0);
    view->m_lineBox.top += kParagraphSpacing;
    view->m_lineBox.bottom += kParagraphSpacing;
    doc->SetAlignment(m_nSavedAlignment);
    return {};
}

CSize CHeadingElement::Layout(CInputView* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                              int* removeRequest)
{
    CRazoruDoc* doc = GetDocument();
    if (!view || !doc)
        return {};
    if (phase == LAYOUT_OPEN) {
        StoreCaretBox(*this, *view);
        m_nSavedHeading = doc->GetHeading() ? 1 : 0;
        m_nSavedFontSize = doc->GetFontSize();
        m_nSavedAlignment = doc->GetAlignment();
        doc->SetAlignment(AlignmentOfText(GetAlignText(), m_nSavedAlignment));
        doc->SetHeading(true);
        doc->SetFontSize(HeadingSize(GetTagCode()));
        BreakLine(*view, nullptr, 0);
        CContainerElement::Layout(view, tagCode, phase, dc, depth, nullptr);
        return {};
    }
    CContainerElement::Layout(view, tagCode, phase, dc, depth, nullptr);
    doc->SetAlignment(m_nSavedAlignment);
    static constexpr std::array<int, 3> kLists{TAG_OL, TAG_UL, 0};
    if (!FindEnclosing(kLists, true)) {
        // The heading's own gap separates it from what follows.
        const int spacing = view->m_lineSpacing;
        view->m_lineSpacing = m_nHeadingGap;
        MakeEmptyLineTall(*view);
        BreakLine(*view, nullptr, 0);
        view->m_lineSpacing = spacing;
    }
    doc->SetHeading(m_nSavedHeading != 0);
    doc->SetFontSize(m_nSavedFontSize);
    if (removeRequest)
        *removeRequest = 1;
    return {};
}

CSize CDivElement::Layout(CInputView* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                          int* removeRequest)
{
    CRazoruDoc* doc = GetDocument();
    if (!view || !doc)
        return {};
    // DIV breaks no lines itself: the blocks around and inside it do.
    if (phase == LAYOUT_OPEN) {
        m_nSavedAlignment = doc->GetAlignment();
        const int alignment = AlignmentOfText(GetAlignText(), -1);
        if (alignment == -1 && !GetAlignText().empty())
            SetAlignText({});
        doc->SetAlignment(alignment == -1 ? m_nSavedAlignment : alignment);
        CContainerElement::Layout(view, tagCode, phase, dc, depth, removeRequest);
        return {};
    }
    CContainerElement::Layout(view, tagCode, phase, dc, depth, nullptr);
    doc->SetAlignment(m_nSavedAlignment);
    return {};
}

CSize CPreformattedElement::Layout(CInputView* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                                   int* removeRequest)
{
    CRazoruDoc* doc = GetDocument();
    if (!view || !doc)
        return {};
    if (phase == LAYOUT_OPEN) {
        doc->GetCharFormat(m_savedFormat);
        doc->SetItalic(false);
        doc->SetFontSize(2);
        doc->SetPreformatted(true);
        BreakLine(*view, nullptr, 0);
        StoreCaretBox(*this, *view);
        CContainerElement::Layout(view, tagCode, phase, dc, depth, nullptr);
        return {};
    }
    CContainerElement::Layout(view, tagCode, phase, dc, depth, nullptr);
    doc->SetPreformatted(false);
    doc->SetCharFormat(m_savedFormat);
    MakeEmptyLineTall(*view);
    BreakLine(*view, nullptr, 0);
    if (removeRequest)
        *removeRequest = 1;
    return {};
}

CSize CLineBreakElement::Layout(CInputView* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                                int* removeRequest)
{
    (void)tagCode;
    (void)dc;
    (void)depth;
    (void)removeRequest;
    CRazoruDoc* doc = GetDocument();
    if (!view || !doc || phase != LAYOUT_OPEN)
        return {};
    doc->GetCharFormat(Format());
    SetLayoutAlignment(doc->GetAlignment());
    MakeEmptyLineTall(*view);
    const int x = view->m_lineBox.right;
    SetStartLine(view->m_currentLine);
    SetLineRect(view, 0, CRect(x, view->m_lineBox.top, x + 1, view->m_lineBox.bottom), false);

    // A break with nothing after it in its paragraph leaves the line to the
    // paragraph's own end, so that it adds no empty line.
    const std::string clear = UpperText(CRazoruApp::StripQuotes(m_strClear));
    if (clear.empty()) {
        bool follows = false;
        for (CTreeNode* n = GetTreeNode(); n && n->GetElement(); n = n->GetParent()) {
            if (n->GetElement()->GetTagCode() == TAG_P)
                break;
            if (n->GetElement()->GetTagCode() == TAG_TD || n->GetElement()->GetTagCode() == TAG_TH ||
                n->GetNextSibling()) {
                follows = true;
                break;
            }
            if (!n->GetParent()) {
                follows = true;
                break;
            }
        }
        if (!follows)
            return {};
    }
    int flags = 0;
    if (clear.empty())
        flags |= CInputView::ENDLINE_KEEP_LEFT | CInputView::ENDLINE_KEEP_RIGHT;
    else if (clear == "LEFT" || clear == "RIGHT" || clear == "ALL") {
        int below = 0;
        const bool left = clear != "RIGHT";
        const bool right = clear != "LEFT";
        if (left)
            for (const FloatRecord& f : view->m_leftFloats)
                below = std::max(below, f.box.bottom + 1);
        if (right)
            for (const FloatRecord& f : view->m_rightFloats)
                below = std::max(below, f.box.bottom + 1);
        view->m_lineBox.top = std::max(view->m_lineBox.top, below);
        view->m_lineBox.bottom = std::max(view->m_lineBox.bottom, below);
        if (!left)
            flags |= CInputView::ENDLINE_KEEP_LEFT;
        if (!right)
            flags |= CInputView::ENDLINE_KEEP_RIGHT;
    } else {
        return {};
    }
    view->CloseBlockLine(nullptr, 3 - view->m_lineSpacing, flags);
    return {};
}
