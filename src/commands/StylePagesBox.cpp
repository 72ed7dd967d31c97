// The style pages of the box around the text: Alignment (margins and
// paddings) and Borders.
#include <algorithm>

#include "commands/ColorPalette.h"
#include "commands/StylePages.h"
#include "text/CssValues.h"
#include "util/AsciiText.h"

// --- Alignment ----------------------------------------------------------------

const std::vector<AlignStylePage::Side>& AlignStylePage::Sides()
{
    // Row i belongs to m_values[i] in every method of this page: row 5 is the right padding, so
    // its text lives in m_values[5]. Rows can be reordered freely, but a new row needs one more
    // entry in m_values.
    static const std::vector<Side> sides = {
        {IDC_MARGIN_LEFT, IDC_MARGIN_LEFT_SPIN, kSlotMarginLeft},
        {IDC_MARGIN_RIGHT, IDC_MARGIN_RIGHT_SPIN, kSlotMarginRight},
        {IDC_MARGIN_TOP, IDC_MARGIN_TOP_SPIN, kSlotMarginTop},
        {IDC_MARGIN_BOTTOM, IDC_MARGIN_BOTTOM_SPIN, kSlotMarginBottom},
        {IDC_PADDING_LEFT, IDC_PADDING_LEFT_SPIN, kSlotPaddingLeft},
        {IDC_PADDING_RIGHT, IDC_PADDING_RIGHT_SPIN, kSlotPaddingRight},
        {IDC_PADDING_TOP, IDC_PADDING_TOP_SPIN, kSlotPaddingTop},
        {IDC_PADDING_BOTTOM, IDC_PADDING_BOTTOM_SPIN, kSlotPaddingBottom},
    };
    return sides;
}

std::vector<int> AlignStylePage::GetControlIds() const
{
    std::vector<int> ids;
    for (const Side& side : Sides()) {
        ids.push_back(side.edit);
        ids.push_back(side.spin);
    }
    return ids;
}

// The spins are left out: GetArrows hands them over together with the string each one works on.
std::vector<int> AlignStylePage::GetChangeIds() const
{
    std::vector<int> ids;
    for (const Side& side : Sides())
        ids.push_back(side.edit);
    return ids;
}

std::vector<CStylePropertyPage::Arrows> AlignStylePage::GetArrows()
{
    // The pointers lead into this page's own m_values, so they must not be used after the page is
    // gone.
    std::vector<Arrows> arrows;
    for (size_t i = 0; i < Sides().size(); ++i)
        arrows.push_back({Sides()[i].spin, &m_values[i]});
    return arrows;
}

void AlignStylePage::DoDataExchange(CDataExchange& dx)
{
    for (size_t i = 0; i < Sides().size(); ++i)
        dx.Text(Sides()[i].edit, m_values[i]);
}

// A slot without a value leaves its field as it was, so this does not clear fields that an earlier
// record filled.
void AlignStylePage::LoadFields(const StyleRecord& record)
{
    for (size_t i = 0; i < Sides().size(); ++i)
        if (std::string value = StyleValue(record, Sides()[i].slot); !value.empty())
            m_values[i] = value;
}

// Unlike loading, this writes each slot whether or not its field is empty, so a value the user
// deleted does not stay behind in the record.
void AlignStylePage::StoreFields(StyleRecord& record)
{
    for (size_t i = 0; i < Sides().size(); ++i)
        SetStyleValue(record, Sides()[i].slot, StyleLengthText(m_values[i]));
}

// --- Borders --------------------------------------------------------------------

namespace {

const std::vector<std::string>& BorderStyles()
{
    // Built and sorted once, on the first call. The list then reads dashed, dotted, double,
    // groove, inset, none, outset, ridge, solid, whatever order the names are typed in here.
    static const std::vector<std::string> styles = [] {
        std::vector<std::string> names = {"none",   "dotted", "dashed", "solid", "double",
                                          "groove", "ridge",  "inset",  "outset"};
        std::sort(names.begin(), names.end());
        return names;
    }();
    return styles;
}

// Compares each value with the first. Four empty strings count as equal too, so a caller that
// cares must test for emptiness itself. The parameter is a reference to an array of exactly four,
// so a plain pointer does not compile.
template <typename T> bool AllEqual(const T (&values)[4])
{
    return std::all_of(values, values + 4, [&values](const T& value) { return value == values[0]; });
}

} // namespace

const std::vector<BorderStylePage::Side>& BorderStylePage::Sides()
{
    // The row number also indexes m_styles, m_widths and m_colors. StoreFields counts to a literal
    // 4 and keeps arrays of that size, so the table must stay at four rows.
    static const std::vector<Side> sides = {
        {"left", IDC_LEFT_STYLE, IDC_LEFT_WIDTH, IDC_LEFT_SPIN, IDC_LEFT_COLOR, kSlotBorderLeft,
         kSlotBorderLeftWidth, kSlotBorderLeftStyle, kSlotBorderLeftColor},
        {"right", IDC_RIGHT_STYLE, IDC_RIGHT_WIDTH, IDC_RIGHT_SPIN, IDC_RIGHT_COLOR, kSlotBorderRight,
         kSlotBorderRightWidth, kSlotBorderRightStyle, kSlotBorderRightColor},
        {"top", IDC_TOP_STYLE, IDC_TOP_WIDTH, IDC_TOP_SPIN, IDC_TOP_COLOR, kSlotBorderTop,
         kSlotBorderTopWidth, kSlotBorderTopStyle, kSlotBorderTopColor},
        {"bottom", IDC_BOTTOM_STYLE, IDC_BOTTOM_WIDTH, IDC_BOTTOM_SPIN, IDC_BOTTOM_COLOR, kSlotBorderBottom,
         kSlotBorderBottomWidth, kSlotBorderBottomStyle, kSlotBorderBottomColor},
    };
    return sides;
}

BorderStylePage::BorderStylePage(CStyleEditorSheet& sheet) : CStylePropertyPage(sheet)
{
    // StoreFields masks off everything above the low 24 bits, and 0x02000000 & 0x00FFFFFF is 0, so
    // a side whose colour text is empty is written as black.
    for (StyleColorField& color : m_colors)
        color.color = 0x02000000;
}

std::vector<int> BorderStylePage::GetControlIds() const
{
    std::vector<int> ids;
    for (const Side& side : Sides())
        ids.insert(ids.end(), {side.style, side.width, side.spin, side.color});
    return ids;
}

// As on the Alignment page, the spins are missing here and go through GetArrows instead.
std::vector<int> BorderStylePage::GetChangeIds() const
{
    std::vector<int> ids;
    for (const Side& side : Sides())
        ids.insert(ids.end(), {side.style, side.width, side.color});
    return ids;
}

std::vector<CStylePropertyPage::Arrows> BorderStylePage::GetArrows()
{
    std::vector<Arrows> arrows;
    for (size_t i = 0; i < Sides().size(); ++i)
        arrows.push_back({Sides()[i].spin, &m_widths[i]});
    return arrows;
}

void BorderStylePage::DoDataExchange(CDataExchange& dx)
{
    for (size_t i = 0; i < Sides().size(); ++i) {
        const Side& side = Sides()[i];
        // The names are needed only on the way to the controls, and they go in before the current
        // style is set as the text.
        if (!dx.m_bSaveAndValidate)
            dx.Items(side.style, BorderStyles());
        dx.Text(side.style, m_styles[i]);
        dx.Text(side.width, m_widths[i]);
        // Only the number is exchanged here. The colour's text, which StoreFields prefers when
        // there is one, is not touched.
        DDX_ColorButton(dx, side.color, m_colors[i].color);
    }
}

void BorderStylePage::OnChange(int id)
{
    // The fields must be fetched first: Pick below takes the colour that this call has just read
    // from the button.
    UpdateData(true);
    // Only the side whose button changed is picked. A change of style or width matches no row, so
    // the colours of the other sides keep the text they were loaded with.
    for (size_t i = 0; i < Sides().size(); ++i)
        if (Sides()[i].color == id)
            m_colors[i].Pick(m_colors[i].color);
    StoreChange();
}

void BorderStylePage::LoadFields(const StyleRecord& record)
{
    // Later steps override earlier ones: the side shorthands, the
    // four-side values, then each side's own properties.
    for (size_t i = 0; i < Sides().size(); ++i) {
        // A shorthand that cannot be split leaves its side alone. One that can sets style and
        // width together, even when one of those parts came out empty.
        std::string width, color, style;
        if (!SplitBorderShorthand(StyleValue(record, Sides()[i].shorthand), width, color, style))
            continue;
        m_styles[i] = ascii::Trim(style);
        m_colors[i].Load(ascii::Trim(color));
        m_widths[i] = ascii::Trim(width);
    }
    // The value is copied whole to all four sides. With a border-width of 1px and a left width of
    // 3px, the sides first all get 1px, then the last loop sets the left one to 3px. Styles have
    // no such step: they come from the shorthands and the sides' own slots.
    if (const std::string width = StyleValue(record, kSlotBorderWidth); !width.empty())
        for (std::string& side : m_widths)
            side = width;
    if (const std::string color = StyleValue(record, kSlotBorderColor); !color.empty())
        for (StyleColorField& side : m_colors)
            side.Load(color);
    for (size_t i = 0; i < Sides().size(); ++i) {
        const Side& side = Sides()[i];
        if (std::string style = StyleValue(record, side.styleSlot); !style.empty())
            m_styles[i] = style;
        if (std::string width = StyleValue(record, side.widthSlot); !width.empty())
            m_widths[i] = width;
        m_colors[i].Load(StyleValue(record, side.colorSlot));
    }
}

// Writes the borders in one fixed form, whatever mix of properties they were loaded from: no side
// shorthands, widths and colours merged where the four sides agree, and styles kept per side.
void BorderStylePage::StoreFields(StyleRecord& record)
{
    std::string widths[4];
    std::string colors[4];
    bool anyWidth = false;
    for (size_t i = 0; i < 4; ++i) {
        widths[i] = StyleLengthText(m_widths[i]);
        // A colour never set is the one its button shows (black at first).
        colors[i] =
            m_colors[i].text.empty() ? FormatCssColor(m_colors[i].color & 0x00FFFFFF) : m_colors[i].text;
        anyWidth = anyWidth || !widths[i].empty();
    }
    // The shorthands must go: LoadFields reads them first, so an old one would bring back the
    // width of a side that has since been emptied.
    for (const Side& side : Sides())
        SetStyleValue(record, side.shorthand, {});
    // One "border-width" when the four sides are alike, else each side's.
    if (!widths[0].empty() && AllEqual(widths)) {
        SetStyleValue(record, kSlotBorderWidth, widths[0]);
        for (const Side& side : Sides())
            SetStyleValue(record, side.widthSlot, {});
    } else {
        SetStyleValue(record, kSlotBorderWidth, {});
        for (size_t i = 0; i < 4; ++i)
            SetStyleValue(record, Sides()[i].widthSlot, widths[i]);
    }
    // Colours and styles only go with a side that has a width.
    if (AllEqual(colors)) {
        SetStyleValue(record, kSlotBorderColor, anyWidth ? colors[0] : std::string());
        for (const Side& side : Sides())
            SetStyleValue(record, side.colorSlot, {});
    } else {
        SetStyleValue(record, kSlotBorderColor, {});
        for (size_t i = 0; i < 4; ++i)
            SetStyleValue(record, Sides()[i].colorSlot, widths[i].empty() ? std::string() : colors[i]);
    }
    // Styles are not merged even when all four are alike.
    for (size_t i = 0; i < 4; ++i)
        SetStyleValue(record, Sides()[i].styleSlot,
                      widths[i].empty() ? std::string() : ascii::Trim(m_styles[i]));
}
