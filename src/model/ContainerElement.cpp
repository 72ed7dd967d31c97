/*
 * Takes a container's attributes in, copies them to another element and reports its line boxes.
 * The STYLE row names ReadStyleAttribute as its reader, which passes the value through
 * ReadStyleText, so the stored text already holds URLs resolved against PageBase. GetLineRect
 * depends on box widths that BuildStyle must have set before.
 */
#include "model/ContainerElement.h"

#include <vector>

#include "text/CssValues.h"
#include "util/HtmlScan.h"

CContainerElement::~CContainerElement()
{
    // Without a record no picture was opened, and asking first avoids making one here.
    if (m_layout.IsMade())
        ReleaseBackgroundPicture();
}

void CContainerElement::SetAttributes(std::span<const ParsedAttribute> rows)
{
    CElementAttributes::Take(*this, {}, OtherAttributes::Container, rows);
}

void CContainerElement::CopyFrom(const CElement& other)
{
    CElementAttributes::Copy(*this, other, dynamic_cast<const CStyledElement*>(&other) != nullptr, OwnAttributes());
    CTagElement::CopyFrom(other);
}

std::span<const AttributeRow> CContainerElement::OwnAttributes()
{
    static constexpr AttributeRow kRows[] = {kClassRow, kStyleRow};
    return kRows;
}

void CContainerElement::ReadStyleAttribute(CElement& element, const ParsedAttribute& attribute)
{
    auto& container = static_cast<CContainerElement&>(element);
    container.SetStyleText(container.ReadStyleText(attribute.value));
}

CRect CContainerElement::GetLineRect(CLayoutContext* view, int line, bool inner) const
{
    CRect box = CStyledElement::GetLineRect(view, line, inner);
    // Widths of 10 left and 5 right turn a line from 0 to 100 into 10 to 95.
    if (inner && m_layout->styleBuilt && m_layout->style && IsBoxStyledTag(GetTagCode())) {
        box.left += m_layout->boxWidths.left;
        box.top += m_layout->boxWidths.top;
        box.right -= m_layout->boxWidths.right;
        box.bottom -= m_layout->boxWidths.bottom;
    }
    return box;
}

std::string CContainerElement::PageBase() const
{
    return GetPageFolder();
}

std::string CContainerElement::ReadStyleText(const std::string& value) const
{
    std::string text = value;
    const std::string base = PageBase();
    if (!base.empty())
        MakeInlineStyleUrlsAbsolute(base, text);
    return text;
}
