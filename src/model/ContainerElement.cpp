#include "model/ContainerElement.h"

#include <vector>

#include "html/CssValues.h"
#include "shell/RazoruApp.h"
#include "util/HtmlScan.h"

CContainerElement::~CContainerElement()
{
    ReleaseBackgroundPicture();
}

void CContainerElement::SetAttributes(std::span<const ParsedAttribute> rows)
{
    std::vector<ParsedAttribute> others;
    for (const ParsedAttribute& row : rows) {
        if (row.code == ATTR_STYLE)
            m_strStyle = ReadStyleText(row.value);
        else if (row.code == ATTR_CLASS)
            m_strClass = row.value;
        else
            others.push_back(row);
    }
    if (!others.empty())
        CStyledElement::SetAttributes(others);
}

void CContainerElement::CopyFrom(const CElement& other)
{
    if (other.IsContainer()) {
        if (const auto* container = dynamic_cast<const CContainerElement*>(&other)) {
            m_strClass = container->m_strClass;
            m_strStyle = container->m_strStyle;
        }
    }
    CStyledElement::CopyFrom(other);
}

CRect CContainerElement::GetLineRect(CInputView* view, int line, bool inner) const
{
    CRect box = CStyledElement::GetLineRect(view, line, inner);
    if (inner && m_bStyleBuilt && m_pStyle && IsBoxStyledTag(GetTagCode())) {
        box.left += m_boxWidths.left;
        box.top += m_boxWidths.top;
        box.right -= m_boxWidths.right;
        box.bottom -= m_boxWidths.bottom;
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
