/*
 * Converts a style rule between its list of declarations and a record with one text per known
 * property. Loading goes through the declarations in text order, so a later one overwrites an
 * earlier one in the same slot. Storing loads the same list into a second record, compares the two
 * and changes just the slots that differ, which leaves unknown properties alone. A separate loader
 * for layout also spreads box shorthands over the sides; storing compares with the plain loader,
 * whose values are unspread and keep "!important".
 */
#include "text/StyleRecord.h"

#include "util/AsciiText.h"
#include "util/QuoteText.h"
#include "util/Utf8.h"
#include "text/CssValues.h"

// The position in this table is the slot number: FindStyleSlot returns the index it matched and
// StoreStyleRecord looks the name up by slot. An entry must therefore move together with its
// enumerator in StyleSlot; a missing entry would leave a null pointer at the end, which the string
// comparison in FindStyleSlot must not meet.
const std::array<const char*, kStyleSlotCount> kStyleSlotNames = {
    "float",
    "font-family",
    "font-size",
    "background-image",
    "background-color",
    "color",
    "font",
    "font-weight",
    "font-style",
    "font-variant",
    "text-transform",
    "text-decoration",
    "text-indent",
    "line-height",
    "letter-spacing",
    "text-align",
    "vertical-align",
    "border-left",
    "border-right",
    "border-top",
    "border-bottom",
    "margin-left",
    "margin-right",
    "margin-top",
    "margin-bottom",
    "padding-left",
    "padding-right",
    "padding-top",
    "padding-bottom",
    "background-attachment",
    "background-repeat",
    "border-left-width",
    "border-right-width",
    "border-top-width",
    "border-bottom-width",
    "border-left-style",
    "border-right-style",
    "border-top-style",
    "border-bottom-style",
    "border-left-color",
    "border-right-color",
    "border-top-color",
    "border-bottom-color",
    "border-width",
    "border-color",
};

namespace {

// The order in which a record's slots are written into declarations: the
// side widths before colours before styles, the box last and "font" at
// the very end.
const StyleSlot kWriteOrder[kStyleSlotCount] = {
    kSlotFloat,
    kSlotFontFamily,
    kSlotFontSize,
    kSlotBackgroundImage,
    kSlotBackgroundColor,
    kSlotColor,
    kSlotFontWeight,
    kSlotFontStyle,
    kSlotFontVariant,
    kSlotTextTransform,
    kSlotTextDecoration,
    kSlotTextIndent,
    kSlotLineHeight,
    kSlotLetterSpacing,
    kSlotTextAlign,
    kSlotVerticalAlign,
    kSlotBorderLeft,
    kSlotBorderRight,
    kSlotBorderTop,
    kSlotBorderBottom,
    kSlotBorderWidth,
    kSlotBorderColor,
    kSlotBorderLeftWidth,
    kSlotBorderRightWidth,
    kSlotBorderTopWidth,
    kSlotBorderBottomWidth,
    kSlotBorderLeftColor,
    kSlotBorderRightColor,
    kSlotBorderTopColor,
    kSlotBorderBottomColor,
    kSlotBorderLeftStyle,
    kSlotBorderRightStyle,
    kSlotBorderTopStyle,
    kSlotBorderBottomStyle,
    kSlotMarginLeft,
    kSlotMarginRight,
    kSlotMarginTop,
    kSlotMarginBottom,
    kSlotPaddingLeft,
    kSlotPaddingRight,
    kSlotPaddingTop,
    kSlotPaddingBottom,
    kSlotBackgroundAttachment,
    kSlotBackgroundRepeat,
    kSlotFont,
};

} // namespace

int FindStyleSlot(const std::string& property)
{
    // The shorthand has no name in the table, so it is mapped before the search; its whole value
    // lands in the colour slot, whatever else it contains.
    if (property == "background")
        return kSlotBackgroundColor;
    for (int slot = 0; slot < kStyleSlotCount; ++slot)
        if (property == kStyleSlotNames[slot])
            return slot;
    return -1;
}

void LoadStyleRecord(const std::vector<StyleDeclaration>& declarations, StyleRecord& record)
{
    for (const StyleDeclaration& d : declarations) {
        // FindStyleSlot compares exactly, so "COLOR" is found only because it is lower-cased here.
        int slot = FindStyleSlot(AsciiLower(d.property));
        if (slot >= 0)
            record.slots[slot] = d.value;
    }
}

namespace {

// The blank-separated words of a value.
std::vector<std::string> ValueWords(const std::string& value)
{
    std::vector<std::string> words;
    size_t pos = 0;
    while (pos < value.size()) {
        while (pos < value.size() && ascii::IsSpace(value[pos]))
            ++pos;
        size_t end = pos;
        while (end < value.size() && !ascii::IsSpace(value[end]))
            ++end;
        // Trailing blanks end the scan with an empty range, which must not become a word.
        if (end > pos)
            words.push_back(value.substr(pos, end - pos));
        pos = end;
    }
    return words;
}

// One to four words of a box shorthand into the top, right, bottom and
// left slots, as CSS spreads them.
void SpreadOverSides(const std::string& value, StyleRecord& record, StyleSlot top, StyleSlot right,
                     StyleSlot bottom, StyleSlot left)
{
    const std::vector<std::string> w = ValueWords(value);
    // With no words or more than four, the four slots keep what an earlier declaration gave them.
    if (w.empty() || w.size() > 4)
        return;
    record[top] = w[0];
    record[right] = w.size() > 1 ? w[1] : w[0];
    record[bottom] = w.size() > 2 ? w[2] : w[0];
    // Reads the right slot set just above, so the order matters: "1px 2px 3px" gives top 1px,
    // right 2px, bottom 3px and left 2px.
    record[left] = w.size() > 3 ? w[3] : record[right];
}

} // namespace

void LoadLayoutStyleRecord(const std::vector<StyleDeclaration>& declarations, StyleRecord& record)
{
    for (const StyleDeclaration& d : declarations) {
        const std::string property = AsciiLower(ascii::Trim(d.property));
        std::string value = d.value;
        // The mark is searched in a lower-cased copy but cut from the original, so the value keeps
        // its own case: "Red !IMPORTANT" becomes "Red".
        if (const size_t important = AsciiLower(value).find("!important"); important != std::string::npos)
            value = ascii::Trim(value.substr(0, important));
        if (property == "margin") {
            SpreadOverSides(value, record, kSlotMarginTop, kSlotMarginRight, kSlotMarginBottom, kSlotMarginLeft);
        } else if (property == "padding") {
            SpreadOverSides(value, record, kSlotPaddingTop, kSlotPaddingRight, kSlotPaddingBottom,
                            kSlotPaddingLeft);
        } else if (property == "border") {
            // Each side gets the whole shorthand text; SplitBorderShorthand can take such a text
            // apart.
            for (StyleSlot side : {kSlotBorderLeft, kSlotBorderRight, kSlotBorderTop, kSlotBorderBottom})
                record[side] = value;
        } else if (property == "border-width" && ValueWords(value).size() > 1) {
            // A single-word "border-width" does not come here but falls through to its own slot.
            SpreadOverSides(value, record, kSlotBorderTopWidth, kSlotBorderRightWidth, kSlotBorderBottomWidth,
                            kSlotBorderLeftWidth);
        } else if (const int slot = FindStyleSlot(property); slot >= 0) {
            record.slots[slot] = value;
        }
    }
}

bool SetDeclarationValue(std::vector<StyleDeclaration>& declarations, const std::string& property,
                         const std::string& value)
{
    const std::string wanted = AsciiLower(property);
    // Searches from the back because the last declaration wins on loading: with "color: red;
    // color: blue", setting green replaces blue.
    for (auto it = declarations.rbegin(); it != declarations.rend(); ++it) {
        if (AsciiLower(it->property) != wanted)
            continue;
        it->value = value;
        // The emptied entry stays in the list, so the others keep their positions;
        // WriteDeclarationBlock skips entries with both parts empty.
        if (value.empty())
            it->property.clear();
        return true;
    }
    return false;
}

void StoreStyleRecord(const StyleRecord& record, std::vector<StyleDeclaration>& declarations)
{
    StyleRecord current;
    LoadStyleRecord(declarations, current);
    // The order shows only in appended declarations. "border-left" must come before
    // "border-left-width", since in CSS a later shorthand resets the single properties it covers.
    for (StyleSlot slot : kWriteOrder) {
        const std::string& value = record[slot];
        if (value == current[slot])
            continue;
        const char* name = kStyleSlotNames[slot];
        // The call comes first because it does the update in place; only when the property is
        // absent is a non-empty value appended. Clearing an absent property thus adds nothing.
        if (!SetDeclarationValue(declarations, name, value) && !value.empty())
            declarations.push_back({name, value});
    }
}

bool SplitBorderShorthand(const std::string& value, std::string& width, std::string& color,
                          std::string& style)
{
    // Cleared before the empty check, so the caller gets no stale parts when the result is false.
    width.clear();
    color.clear();
    style.clear();
    // Trimmed again after the quotes are removed, since blanks may have stood inside them.
    const std::string text = ascii::Trim(StripQuotes(ascii::Trim(value)));
    if (text.empty())
        return false;
    size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && text[pos] == ' ')
            ++pos;
        size_t end = text.find(' ', pos);
        if (end == std::string::npos)
            end = text.size();
        const std::string word = text.substr(pos, end - pos);
        pos = end;
        if (word.empty())
            continue;
        COLORREF parsed = 0;
        // The colour test runs first, so a word the colour parser accepts is a colour even if it
        // starts with a digit. Only its success counts; the word is kept as written. Of the rest,
        // a leading digit, sign or dot means width and anything else style. A later word of the
        // same kind replaces the earlier one.
        if (ParseCssColor(word, parsed))
            color = word;
        else if ((word[0] >= '0' && word[0] <= '9') || word[0] == '+' || word[0] == '-' || word[0] == '.')
            width = word;
        else
            style = word;
    }
    return true;
}
