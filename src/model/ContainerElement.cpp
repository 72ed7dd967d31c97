#include "model/ContainerElement.h"

#include <vector>

#include "html/CssValues.h"
#include "util/HtmlScan.h"

CContainerElement::~CContainerElement()
{
    if (m_layout.IsMade())
        ReleaseBackgroundPicture();
}

void CContainerElement::SetAttributes(std::span<const ParsedAttribute> rows)
{
    std::vector<ParsedAttribute> others;
    for (const ParsedAttribute& row : rows) {
        if (row.code == ATTR_STYLE)
            SetStyleText(ReadStyleText(row.value));
        else if (row.code == ATTR_CLASS)
            SetClassText(row.value);
        else
            others.push_back(row);
    }
    if (!others.empty())
        CStyledElement::SetAttributes(others);
}

void CContainerElement::CopyFrom(const CElement& other)
{
    // (CLASS and STYLE are the styled element's texts, copied there.)
    CStyledElement::CopyFrom(other);
}

CRect CContainerElement::GetLineRect(CInputView* view, int line, bool inner) const
{
    CRect box = CStyledElement::GetLineRect(view, line, inner);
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
