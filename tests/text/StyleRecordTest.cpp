/*
 * Checks the record that holds one string per known CSS property, and the way between it and a
 * list of declarations. The main path parses a block, loads it into a record, changes one slot and
 * stores the record back into the same list. Storing into the list that was loaded is what lets
 * unknown and untouched declarations survive. The last two tests cover setting one declaration by
 * name and splitting a border shorthand.
 */
#include <gtest/gtest.h>

#include "text/StyleRecord.h"

namespace {

std::vector<StyleDeclaration> Declarations(const std::string& block)
{
    StyleRuleList rules;
    // The parser reads whole sheets, so the block gets a selector and braces of its own. A block
    // that holds a '}' outside quotes would end early.
    ParseStyleSheet("x{" + block + "}", rules);
    // An empty list stands in when nothing was parsed, as rules[0] would then read past the end.
    return rules.empty() ? std::vector<StyleDeclaration>{} : rules[0].declarations;
}

} // namespace

TEST(StyleRecord, SlotNamesAreTheirPropertiesInOrder)
{
    // The loop below checks names against their index only. These four lines tie names to the enum
    // constants, so a constant inserted without its name shows here.
    EXPECT_STREQ(kStyleSlotNames[kSlotFloat], "float");
    EXPECT_STREQ(kStyleSlotNames[kSlotFont], "font");
    EXPECT_STREQ(kStyleSlotNames[kSlotBackgroundRepeat], "background-repeat");
    EXPECT_STREQ(kStyleSlotNames[kSlotBorderColor], "border-color");
    for (int slot = 0; slot < kStyleSlotCount; ++slot)
        EXPECT_EQ(FindStyleSlot(kStyleSlotNames[slot]), slot) << kStyleSlotNames[slot];
}

TEST(StyleRecord, LoadFillsSlotsByProperty)
{
    struct Case {
        const char* block;
        StyleSlot slot;
        const char* value;
        const char* why;
    };
    const Case cases[] = {
        {"Color: red", kSlotColor, "red", "property names compared lower-cased"},
        {"background: blue", kSlotBackgroundColor, "blue", "'background' fills the background-color slot"},
        {"background-color: blue; background: red", kSlotBackgroundColor, "red", "a later declaration wins"},
        {"color: red; color: green", kSlotColor, "green", "the last of two wins"},
        {"font-family: 日本語", kSlotFontFamily, "日本語", "non-ASCII value"},
        {"font: bold 12pt Arial", kSlotFont, "bold 12pt Arial", "the font shorthand has its own slot"},
    };
    for (const Case& c : cases) {
        // A fresh record for each row, because loading does not clear slots, as the end of this
        // test shows.
        StyleRecord record;
        LoadStyleRecord(Declarations(c.block), record);
        EXPECT_EQ(record[c.slot], c.value) << c.why;
    }

    StyleRecord record;
    // Loading writes only the slots that the declarations name. Whoever reuses a record must empty
    // it first, or values of the earlier list stay in it.
    record[kSlotFloat] = "left";
    LoadStyleRecord({{"COLOR ", "red"}, {"x-unknown", "1"}}, record);
    EXPECT_EQ(record[kSlotColor], "") << "a property with a trailing blank names no slot";
    EXPECT_EQ(record[kSlotFloat], "left") << "slots no declaration names keep their value";
}

TEST(StyleRecord, StoreAppendsNewPropertiesInWriteOrder)
{
    StyleRecord record;
    record[kSlotFont] = "bold 12pt Arial";
    record[kSlotMarginLeft] = "4px";
    record[kSlotBorderTopStyle] = "solid";
    record[kSlotBorderTopColor] = "red";
    record[kSlotColor] = "red";
    // The list starts empty, so each filled slot counts as new. The output order does not follow
    // the assignments above: font is set first and written last.
    std::vector<StyleDeclaration> declarations;
    StoreStyleRecord(record, declarations);
    EXPECT_EQ(FormatDeclarationBlock(declarations), "{color: red; border-top-color: red; border-top-style: "
                                                    "solid; margin-left: 4px; font: bold 12pt Arial}");
}

TEST(StyleRecord, StoreChangesOnlyWhatTheRecordChanged)
{
    struct Case {
        const char* block;
        StyleSlot slot;
        const char* value;
        const char* stored;
        const char* why;
    };
    // A change is judged against what the declarations load as. For "background: red" the slot
    // background-color loads as red; set to blue, it adds a declaration after the old one, which
    // then wins by coming later.
    const Case cases[] = {
        {"color: red; x-unknown: 1", kSlotColor, "blue", "{color: blue; x-unknown: 1}",
         "an existing property is changed in place, unknown ones stay"},
        {"color: red; margin: 0", kSlotColor, "", "{margin: 0}", "an emptied property is no longer written"},
        {"color: red", kSlotFontSize, "12pt", "{color: red; font-size: 12pt}", "a new property is appended"},
        {"background: red", kSlotBackgroundColor, "blue", "{background: red; background-color: blue}",
         "'background' is written back as 'background-color'"},
        {"background: url(a.gif) red", kSlotColor, "blue", "{background: url(a.gif) red; color: blue}",
         "an unchanged 'background' is not copied into 'background-color'"},
        {"color: red; color: rgb(1,2,3)", kSlotFontSize, "1em",
         "{color: red; color: rgb(1,2,3); font-size: 1em}",
         "an untouched duplicate property keeps both declarations"},
        {"color: red; color: green", kSlotColor, "blue", "{color: red; color: blue}",
         "a change goes to the declaration in effect, the last one"},
        {"COLOR: red", kSlotColor, "blue", "{COLOR: blue}", "found without regard to case, name kept"},
    };
    for (const Case& c : cases) {
        // One list is both loaded from and stored to, so the store has the old values to compare
        // with.
        std::vector<StyleDeclaration> declarations = Declarations(c.block);
        StyleRecord record;
        LoadStyleRecord(declarations, record);
        record[c.slot] = c.value;
        StoreStyleRecord(record, declarations);
        EXPECT_EQ(FormatDeclarationBlock(declarations), c.stored) << c.why;

        // Correct text is not enough: the value must also be the one in effect. A change written
        // to the first of two "color" declarations would read back as the old value.
        StyleRecord reloaded;
        LoadStyleRecord(declarations, reloaded);
        EXPECT_EQ(reloaded[c.slot], c.value) << c.why << ": the record reads back";
    }
}

TEST(StyleRecord, SetDeclarationValue)
{
    std::vector<StyleDeclaration> declarations = Declarations("Color: red; margin: 0");
    // The result tells whether the property was found, without regard to case. When it was not,
    // nothing is added, and the caller must append it.
    EXPECT_TRUE(SetDeclarationValue(declarations, "COLOR", "blue"));
    EXPECT_FALSE(SetDeclarationValue(declarations, "font-size", "12pt"));
    EXPECT_EQ(FormatDeclarationBlock(declarations), "{Color: blue; margin: 0}");
    // Blanking instead of erasing keeps the indexes of the other declarations as they were, while
    // the written text leaves the entry out.
    EXPECT_TRUE(SetDeclarationValue(declarations, "margin", ""));
    EXPECT_EQ(declarations.size(), 2u) << "an emptied declaration keeps its place";
    EXPECT_EQ(FormatDeclarationBlock(declarations), "{Color: blue}");
}

TEST(StyleRecord, SplitBorderShorthand)
{
    struct Case {
        const char* value;
        bool split;
        const char* width;
        const char* color;
        const char* style;
        const char* why;
    };
    // A digit alone does not make a width: #ff0000 and rgb(1,2,3) hold digits and are colours. In
    // "thin dotted" both words land in the style, and dotted overwrites thin.
    const Case cases[] = {
        {"1px solid red", true, "1px", "red", "solid", "the three parts"},
        {"thin dotted", true, "", "", "dotted", "a word without a digit is a style; the later one wins"},
        {"'  #ff0000   .5em double '", true, ".5em", "#ff0000", "double", "quotes and runs of blanks"},
        {"-1px rgb(1,2,3)", true, "-1px", "rgb(1,2,3)", "", "signed width and rgb() colour"},
        {"   ", false, "", "", "", "nothing to split"},
    };
    for (const Case& c : cases) {
        // The old values show that the split clears parts it does not find. Even blank text, for
        // which it returns false, empties all three, so a caller cannot count on its earlier
        // values.
        std::string width = "old", color = "old", style = "old";
        EXPECT_EQ(SplitBorderShorthand(c.value, width, color, style), c.split) << c.why;
        EXPECT_EQ(width, c.width) << c.why;
        EXPECT_EQ(color, c.color) << c.why;
        EXPECT_EQ(style, c.style) << c.why;
    }
}
