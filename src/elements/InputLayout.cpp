// An INPUT on the page: one box whose size follows SIZE, MAXLENGTH, WIDTH,
// HEIGHT, VALUE and TYPE, registered with the document as a control of
// its kind; an image field shows its picture (or a blue frame without one).
#include <algorithm>
#include <cmath>
#include <string>

#include "elements/FormElements.h"
#include "elements/FormLayoutHelpers.h"
#include "model/DrawPrimitives.h"
#include "model/RazoruDoc.h"
#include "util/Picture.h"
#include "util/QuoteText.h"
#include "util/Utf8.h"
#include "model/LayoutContext.h"

using namespace formlayout;

namespace {

// A check box or radio button is this square.
constexpr int kCheckSide = 12;
// An image field without a picture or a size is this wide.
constexpr int kMissingImageWidth = 40;
// Above and below a field's line of text: its sunken or raised edges.
constexpr int kFieldTextRoom = 6;
// Beside a button's label: its edges and some space.
constexpr int kButtonLabelRoom = 16;

bool IsButton(int type)
{
    return type == CInputElement::TYPE_SUBMIT || type == CInputElement::TYPE_RESET ||
           type == CInputElement::TYPE_BUTTON;
}

} // namespace

CSize CInputElement::Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                            int* removeRequest)
{
    (void)tagCode;
    (void)depth;
    (void)removeRequest;
    CRazoruDoc* doc = GetDocument();
    if (!view || !doc || phase != LAYOUT_OPEN || Marks()->skipLayout)
        return {};
    m_nTypeIndex = GetTypeIndex();
    if (view->m_pass.MeasuringPass())
        doc->GetCharFormat(Format());
    m_nWidth = FieldNumber(m_strWidth, 0);
    m_nHeight = FieldNumber(m_strHeight, 0);

    // The width in characters.
    int chars = kDefaultFieldChars;
    if (!m_strSize.empty())
        chars = FieldNumber(m_strSize, 0);
    else if (m_nTypeIndex == TYPE_CHECKBOX || m_nTypeIndex == TYPE_RADIO)
        chars = 0;
    else if (IsButton(m_nTypeIndex))
        chars = std::max(6, static_cast<int>(Utf8CharCount(StripQuotes(m_strValue))));
    const double unit = FieldCharWidth();
    int width = m_nWidth >= 1 ? m_nWidth : static_cast<int>(chars * unit);
    const int maxLength = FieldNumber(m_strMaxLength, 0);
    if (maxLength > 0 && maxLength < chars)
        width = static_cast<int>(maxLength * unit);
    int height = m_nHeight >= 1 ? m_nHeight : DefaultFieldHeight();
    // A field holds its value or label whole in the font it draws with:
    // a line of that font with room for the edges, a label with room for
    // the button's sides.
    const CSize text = FormFieldTextExtent(dc ? dc : view->GetMeasuringDC(),
                                           IsButton(m_nTypeIndex) ? StripQuotes(m_strValue) : std::string());
    if (m_nHeight < 1 && m_nTypeIndex != TYPE_CHECKBOX && m_nTypeIndex != TYPE_RADIO && m_nTypeIndex != TYPE_IMAGE)
        height = std::max(height, static_cast<int>(text.cy) + kFieldTextRoom);
    if (IsButton(m_nTypeIndex) && m_nWidth < 1)
        width = std::max(width, static_cast<int>(text.cx) + kButtonLabelRoom);

    CRect box;
    switch (m_nTypeIndex) {
    case TYPE_CHECKBOX:
    case TYPE_RADIO: {
        doc->PlaceCheckField(m_control, m_nTypeIndex == TYPE_RADIO ? FORMCONTROL_RADIO : FORMCONTROL_CHECK);
        box = PlaceFieldBox(*this, *view, dc, kCheckSide, kCheckSide);
        // The box sits a little above the line's bottom, as on a form.
        if (view->GetLayoutRect().top + 4 < box.top) {
            box.OffsetRect(0, -4);
            SetLineRect(view, 0, box, false);
        }
        m_nPlaced = 1;
        break;
    }
    case TYPE_SUBMIT:
    case TYPE_RESET:
    case TYPE_BUTTON:
        doc->PlaceButtonField(m_control, m_nTypeIndex == TYPE_RESET ? FORMCONTROL_RESET : FORMCONTROL_SUBMIT);
        box = PlaceFieldBox(*this, *view, dc, width, height);
        break;
    case TYPE_FILE:
        box = PlaceFieldBox(*this, *view, dc, width, height);
        break;
    case TYPE_IMAGE: {
        LoadPicture(view);
        CPicture* picture = GetPicture();
        int w = 0;
        int h = 0;
        if (picture) {
            w = m_strWidth.empty() ? picture->GetWidth() : m_nWidth;
            h = m_strHeight.empty() ? picture->GetHeight() : m_nHeight;
        } else if (m_nWidth < 1 || m_nHeight < 1) {
            w = kMissingImageWidth;
            h = height;
        } else {
            w = m_nWidth;
            h = m_nHeight;
        }
        SetLayoutAlignment(FieldAlignment(*this));
        SetLayoutFlags(GetLayoutFlags() | LAYOUT_LAID_OUT);
        SetStartLine(view->m_lineTable.m_currentLine);
        box = view->PlacePicture(this, w, h, 0, 0, 0, picture, dc, CRect(), OBJALIGN_NONE, RGB(0, 0, 255));
        SetLineRect(view, 0, box, false);
        break;
    }
    default:
        doc->PlaceTextField(m_control);
        box = PlaceFieldBox(*this, *view, dc, width, height);
        m_nPlaced = 1;
        break;
    }
    return {box.Width(), box.Height()};
}

void CInputElement::SetSizeFromRect(const CRect& rect, double charWidth)
{
    const int type = GetTypeIndex();
    if ((type == TYPE_TEXT || type == TYPE_PASSWORD) && charWidth > 0) {
        m_strSize = QuotedNumber(static_cast<int>(std::floor(rect.Width() / charWidth - 2 + 0.5)));
    } else if (type == TYPE_IMAGE) {
        m_strWidth = QuotedNumber(rect.Width());
        m_strHeight = QuotedNumber(rect.Height());
    }
}
