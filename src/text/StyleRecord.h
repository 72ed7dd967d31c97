// The 45 property texts of one style rule in a fixed slot order: the form
// in which the style dialogs, the style-sheet editor and the layout of
// styled elements read and change a rule.
#pragma once

#include "text/StyleSheet.h"

#include <array>
#include <string>
#include <vector>

enum StyleSlot {
    kSlotFloat,
    kSlotFontFamily,
    kSlotFontSize,
    kSlotBackgroundImage,
    kSlotBackgroundColor, // also filled from "background"
    kSlotColor,
    kSlotFont,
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
    kSlotBorderLeftWidth,
    kSlotBorderRightWidth,
    kSlotBorderTopWidth,
    kSlotBorderBottomWidth,
    kSlotBorderLeftStyle,
    kSlotBorderRightStyle,
    kSlotBorderTopStyle,
    kSlotBorderBottomStyle,
    kSlotBorderLeftColor,
    kSlotBorderRightColor,
    kSlotBorderTopColor,
    kSlotBorderBottomColor,
    kSlotBorderWidth,
    kSlotBorderColor,
    kStyleSlotCount
};

// The property name of each slot, in slot order.
extern const std::array<const char*, kStyleSlotCount> kStyleSlotNames;

// The slot of a property name (lower case, exact), or -1. "background"
// gives the background-color slot.
int FindStyleSlot(const std::string& property);

class StyleRecord {
public:
    StyleRecord() = default;
    ~StyleRecord() = default;

    std::string& operator[](StyleSlot slot) { return slots[slot]; }
    const std::string& operator[](StyleSlot slot) const { return slots[slot]; }
    bool operator==(const StyleRecord&) const = default;

    // An empty slot means the property is not set.
    std::array<std::string, kStyleSlotCount> slots;
};

// Fills the record's slots from the declarations (property names compared
// lower-cased; unknown properties ignored; a later declaration wins).
// Slots that no declaration names keep their values.
void LoadStyleRecord(const std::vector<StyleDeclaration>& declarations, StyleRecord& record);

// LoadStyleRecord for layout: also spreads the box shorthands "margin",
// "padding", "border" and a "border-width" of several words over the side
// slots (in declaration order, so that a later declaration wins) and drops
// "!important" from the values.
void LoadLayoutStyleRecord(const std::vector<StyleDeclaration>& declarations, StyleRecord& record);
// Writes the record into the declarations: only the slots whose value
// differs from what the declarations already give are touched; an existing
// property gets the new value (and is blanked out when the value is empty),
// a missing one is appended. Everything else keeps its place and text.
void StoreStyleRecord(const StyleRecord& record, std::vector<StyleDeclaration>& declarations);

// Sets the value of the property (compared lower-cased) in its last
// declaration, the one in effect; an empty value blanks the property too,
// so that the declaration is no longer written. False when the property is
// not there.
bool SetDeclarationValue(std::vector<StyleDeclaration>& declarations, const std::string& property,
                         const std::string& value);

// Splits a border shorthand such as "1px solid red" into its width, colour
// and style words. False for an empty value.
bool SplitBorderShorthand(const std::string& value, std::string& width, std::string& color,
                          std::string& style);
