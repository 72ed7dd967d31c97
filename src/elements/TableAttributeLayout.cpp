// The figures a table's layout takes from its attribute texts: parsed
// before each layout, the texts themselves staying as read.
#include <algorithm>
#include <cstdlib>

#include "elements/TableElements.h"
#include "text/LengthValues.h"
#include "util/AsciiText.h"
#include "util/HtmlColor.h"
#include "util/QuoteText.h"

void CTableElement::ParseAttributeValues(const TableDefaults& defaults, std::optional<int> percentBase)
{
    m_crBgColor = ParseHtmlColor(m_strBgColor);
    m_crBorderColor = ParseHtmlColor(m_strBorderColor);
    m_crBorderColorDark = ParseHtmlColor(m_strBorderColorDark);
    m_crBorderColorLight = ParseHtmlColor(m_strBorderColorLight);

    // Only LEFT and RIGHT float the table; CENTER and the rest do not.
    const std::string align = StripQuotes(GetAlignText());
    m_nFloatAlign = ascii::EqualsNoCase(align, "LEFT")    ? kFloatLeft
                    : ascii::EqualsNoCase(align, "RIGHT") ? kFloatRight
                                                          : kNoFloat;

    m_nWidthValue = ParseSignedLength(m_strWidth);
    m_nHeightValue = ParseSignedLength(m_strHeight);
    // A negative figure is a percentage: -50 against a base of 400 gives 200. Without a base it
    // stays negative, as a percentage width does in either case. The product is taken in long long
    // so that a large base cannot overflow it.
    if (m_nHeightValue < 0 && percentBase)
        m_nHeightValue = static_cast<int>(static_cast<long long>(*percentBase) * -m_nHeightValue / 100);

    // The default goes in first and stays when the attribute is empty; padding below follows the
    // same pattern.
    m_nCellSpacing = defaults.cellSpacing;
    if (!m_strCellSpacing.empty())
        ParseLength(m_strCellSpacing.str(), m_nCellSpacing);
    m_nCellPadding = defaults.cellPadding;
    if (!m_strCellPadding.empty())
        ParseLength(m_strCellPadding.str(), m_nCellPadding);
    m_nCellPadding = std::max(m_nCellPadding, 0);

    // The kAbsentBorder text means no border, an empty text takes the default width, and other
    // text gives its figure without the sign, so a parsed -3 becomes 3.
    if (m_strBorder == kAbsentBorder) {
        m_nBorderWidth = 0;
    } else if (m_strBorder.empty()) {
        m_nBorderWidth = defaults.borderWidth;
    } else {
        int border = 0;
        ParseLength(m_strBorder.str(), border);
        m_nBorderWidth = std::abs(border);
    }
}
