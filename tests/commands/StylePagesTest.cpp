// The style pages: what each shows of a rule, what it writes back, the
// units of lengths, colours that are set, the borders' shorthands, and the
// Colors page's picture link.
#include <gtest/gtest.h>

#include "StyleEditorFixture.h"
#include "commands/ColorPalette.h"
#include "platform/FileNamePrompt.h"
#include "util/AppHoldings.h"

namespace {

using Font = FontStylePage;
using Text = TextStylePage;
using Colors = ColorStylePage;
using Align = AlignStylePage;
using Borders = BorderStylePage;

class StylePagesTest : public StyleEditorTest {
protected:
    // Runs the sheet on record, started on page tab, with the values set
    // and presses made there, then OK; the controls as first shown.
    DialogControls RunPage(StyleRecord& record, int tab, std::vector<Step> steps = {})
    {
        // Opening directly on the tested tab means that the other pages are not shown. That
        // matters because only a shown page writes its values back, as the last border and name
        // tests rely on.
        CStyleEditorSheet sheet(record, &View(), tab);
        // Callers pass only their own presses. Without this closing OK the script would end with
        // the sheet still open and nothing written to the record.
        steps.push_back(Step{{}, IDOK});
        EXPECT_EQ(Run(sheet, std::move(steps)), IDOK);
        // These are the controls before any step was applied. Results of the steps have to be read
        // from the record.
        return dialogs.ShownDialogs().back().initial;
    }
};

// With no steps but OK, each row is a round trip from rule to controls and back. The family is
// split at its first comma and joined again with a bare comma, so "Arial, Helvetica, sans-serif"
// returns as "Arial,Helvetica, sans-serif": only the first blank is lost.
TEST_F(StylePagesTest, TheFontPageSplitsTheFamilyAndKeepsTheSizeAsRead)
{
    struct Case {
        std::string family, size;                  // in the rule
        std::string primary, secondary, shownSize; // shown
        std::string writtenFamily, writtenSize;    // after OK
    };
    // A comma in first place leaves nothing to split off, so ",Arial" stays whole in the primary
    // field. A missing size shows as 16 but is not written, or merely opening the page would add a
    // size to the rule. Quotes around a size are dropped, while those in a font list belong to the
    // names and stay.
    const Case cases[] = {
        {"Arial, Helvetica, sans-serif", "", "Arial", "Helvetica, sans-serif", "16",
         "Arial,Helvetica, sans-serif", ""},
        {"Arial", "", "Arial", "", "16", "Arial", ""},
        {",Arial", "", ",Arial", "", "16", ",Arial", ""},
        {"", "12pt", "", "", "12pt", "", "12pt"},
        {"", "1.5em", "", "", "1.5em", "", "1.5em"},
        {"", "\"16px\"", "", "", "16px", "", "16px"},
        // A list of quoted names keeps its quotes.
        {"'Times New Roman', serif", "", "'Times New Roman'", "serif", "16", "'Times New Roman',serif", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family + " " + c.size);
        StyleRecord record;
        record[kSlotFontFamily] = c.family;
        record[kSlotFontSize] = c.size;
        const DialogControls shown = RunPage(record, CStyleEditorSheet::kFontTab);
        EXPECT_EQ(shown.text.at(Font::IDC_PRIMARY_FONT), c.primary);
        EXPECT_EQ(shown.text.at(Font::IDC_SECONDARY_FONT), c.secondary);
        EXPECT_EQ(shown.text.at(Font::IDC_FONT_SIZE), c.shownSize);
        EXPECT_EQ(record[kSlotFontFamily], c.writtenFamily);
        EXPECT_EQ(record[kSlotFontSize], c.writtenSize);
    }
}

// A number without a unit gets px, except for the line height, where CSS reads a bare number as a
// factor of the font size: "1.5" must not turn into "1.5px". Text that is not a number passes
// through, with the blanks around it cut.
TEST_F(StylePagesTest, ATypedBareNumberIsPixelsExceptALineHeightFactor)
{
    constexpr int kFont = CStyleEditorSheet::kFontTab;
    constexpr int kText = CStyleEditorSheet::kTextTab;
    constexpr int kAlign = CStyleEditorSheet::kAlignTab;
    struct Case {
        int tab, control;
        std::string typed;
        StyleSlot slot;
        std::string written;
    };
    // Two rows write nothing because the typed value equals the field's default: 16 for the font
    // size and 0 for the indent. Signs and fractions survive, so "-5" gives "-5px" and "0.5" gives
    // "0.5px".
    const Case cases[] = {
        {kFont, Font::IDC_FONT_SIZE, "20", kSlotFontSize, "20px"},
        {kFont, Font::IDC_FONT_SIZE, "16", kSlotFontSize, ""},
        {kFont, Font::IDC_FONT_SIZE, "large", kSlotFontSize, "large"},
        {kText, Text::IDC_INDENT, "10", kSlotTextIndent, "10px"},
        {kText, Text::IDC_INDENT, " 2em ", kSlotTextIndent, "2em"},
        {kText, Text::IDC_INDENT, "0", kSlotTextIndent, ""},
        {kText, Text::IDC_LINE_HEIGHT, "1.5", kSlotLineHeight, "1.5"},
        {kText, Text::IDC_LINE_HEIGHT, "2", kSlotLineHeight, "2"},
        {kText, Text::IDC_LINE_HEIGHT, "20px", kSlotLineHeight, "20px"},
        {kText, Text::IDC_LETTER_SPACING, "-1", kSlotLetterSpacing, "-1px"},
        {kText, Text::IDC_WEIGHT, "bold", kSlotFontWeight, "bold"},
        {kAlign, Align::IDC_MARGIN_LEFT, "-5", kSlotMarginLeft, "-5px"},
        {kAlign, Align::IDC_MARGIN_TOP, "0.5", kSlotMarginTop, "0.5px"},
        {kAlign, Align::IDC_PADDING_BOTTOM, "auto", kSlotPaddingBottom, "auto"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        StyleRecord record;
        // The control's id serves twice, as the key of the typed text and as the command that
        // tells the page about it.
        RunPage(record, c.tab, {Step{{{c.control, c.typed}}, c.control}});
        EXPECT_EQ(record[c.slot], c.written);
    }
}

// A step changes the number by one and leaves the unit alone: "12pt" gives "13pt" and "1.5em"
// gives "2.5em". An empty field or a word such as "auto" counts as 0, so one step up gives "1px".
TEST_F(StylePagesTest, ArrowsStepTheNumberAndKeepItsUnit)
{
    struct Case {
        int tab;
        int field, arrows;
        std::string start, direction;
        StyleSlot slot;
        std::string written;
    };
    // In the second row the size is already 0 and one step down must not reach -1; a size of 0 is
    // then written as nothing. A margin may be negative in CSS, so the same step there gives
    // "-1px".
    const Case cases[] = {
        {CStyleEditorSheet::kFontTab, Font::IDC_FONT_SIZE, Font::IDC_FONT_SIZE_SPIN, "12pt", "1",
         kSlotFontSize, "13pt"},
        {CStyleEditorSheet::kFontTab, Font::IDC_FONT_SIZE, Font::IDC_FONT_SIZE_SPIN, "0", "-1", kSlotFontSize,
         ""},
        {CStyleEditorSheet::kTextTab, Text::IDC_LINE_HEIGHT, Text::IDC_LINE_HEIGHT_SPIN, "1.5em", "1",
         kSlotLineHeight, "2.5em"},
        {CStyleEditorSheet::kTextTab, Text::IDC_INDENT, Text::IDC_INDENT_SPIN, "", "1", kSlotTextIndent,
         "1px"},
        // The box pages go below 0.
        {CStyleEditorSheet::kAlignTab, Align::IDC_MARGIN_LEFT, Align::IDC_MARGIN_LEFT_SPIN, "", "-1",
         kSlotMarginLeft, "-1px"},
        {CStyleEditorSheet::kBorderTab, Borders::IDC_TOP_WIDTH, Borders::IDC_TOP_SPIN, "auto", "1",
         kSlotBorderTopWidth, "1px"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start + " " + c.direction);
        StyleRecord record;
        // The field's start value and the arrow's direction are set together, before the one
        // command that comes from the arrows and not from the field.
        RunPage(record, c.tab, {Step{{{c.field, c.start}, {c.arrows, c.direction}}, c.arrows}});
        EXPECT_EQ(record[c.slot], c.written);
    }
}

// Whether a colour is written depends on whether it was set, not on its value. Comparing with the
// colour the button shows would lose a white background or black text that the user really picked.
TEST_F(StylePagesTest, AColourOnceSetIsWrittenWhiteAndBlackIncluded)
{
    const std::string white = ColorButtonText(0x02FFFFFF);
    const std::string black = ColorButtonText(0x02000000);
    struct Case {
        std::string background, color; // in the rule
        std::vector<Step> steps;
        std::string writtenBackground, writtenColor;
    };
    // A value read from the rule keeps its own spelling if it is not touched: "#FF0000" does not
    // become "red", and "transparent", which no button colour can express, survives. A picked
    // colour is written by its name here, so 0x0000FF comes out as "red".
    const Case cases[] = {
        // Never set: nothing written.
        {"", "", {}, "", ""},
        // Picked, even as the colour the button showed.
        {"",
         "",
         {Step{{{Colors::IDC_BACKGROUND_COLOR, white}}, Colors::IDC_BACKGROUND_COLOR},
          Step{{{Colors::IDC_TEXT_COLOR, black}}, Colors::IDC_TEXT_COLOR}},
         "white",
         "black"},
        // Read: kept as the rule had it.
        {"white", "#FF0000", {}, "white", "#FF0000"},
        {"transparent", "", {}, "transparent", ""},
        // A pick replaces what was read.
        {"white",
         "",
         {Step{{{Colors::IDC_BACKGROUND_COLOR, ColorButtonText(0x020000FF)}}, Colors::IDC_BACKGROUND_COLOR}},
         "red",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.background + "/" + c.color);
        StyleRecord record;
        record[kSlotBackgroundColor] = c.background;
        record[kSlotColor] = c.color;
        const DialogControls shown = RunPage(record, CStyleEditorSheet::kColorTab, c.steps);
        EXPECT_EQ(record[kSlotBackgroundColor], c.writtenBackground);
        EXPECT_EQ(record[kSlotColor], c.writtenColor);
        // Only this row checks the button as well: red is the first pair in "#FF0000" but the
        // lowest byte in the button's value, so the two byte orders must be converted.
        if (c.color == "#FF0000") {
            EXPECT_EQ(ColorButtonValue(shown.text.at(Colors::IDC_TEXT_COLOR)) & 0xFFFFFF, 0x0000FFu);
        }
    }
}

// Widths and colours are each folded into one value when the four sides agree, independently of
// each other. The three runs cover equal widths, equal colours, and a side that drops out because
// it has no width.
TEST_F(StylePagesTest, BordersWriteOneValueForFourAlikeSidesAndNothingForASideWithoutWidth)
{
    const std::string red = ColorButtonText(0x020000FF);
    const std::string blue = ColorButtonText(0x02FF0000);
    // The three arrays share one order: left, right, top, bottom. The helper uses a single index
    // for all of them, and the lists passed to it below follow the same order.
    const int widths[] = {Borders::IDC_LEFT_WIDTH, Borders::IDC_RIGHT_WIDTH, Borders::IDC_TOP_WIDTH,
                          Borders::IDC_BOTTOM_WIDTH};
    const int colors[] = {Borders::IDC_LEFT_COLOR, Borders::IDC_RIGHT_COLOR, Borders::IDC_TOP_COLOR,
                          Borders::IDC_BOTTOM_COLOR};
    const int styles[] = {Borders::IDC_LEFT_STYLE, Borders::IDC_RIGHT_STYLE, Borders::IDC_TOP_STYLE,
                          Borders::IDC_BOTTOM_STYLE};
    // Sets width w[i] and style "solid" on each side and picks colour c[i].
    const auto sides = [&](const std::string(&w)[4], const std::string(&c)[4]) {
        std::vector<Step> steps;
        for (int i = 0; i < 4; ++i)
            steps.push_back(Step{{{widths[i], w[i]}, {styles[i], "solid"}, {colors[i], c[i]}}, colors[i]});
        return steps;
    };

    // Four equal widths, different colours.
    StyleRecord equalWidths;
    // Four times "2" gives one "2px" for the whole border and leaves the sides' own widths empty.
    // The colours alternate, so the common slot stays empty and each side carries its own.
    RunPage(equalWidths, CStyleEditorSheet::kBorderTab, sides({"2", "2", "2", "2"}, {red, blue, red, blue}));
    EXPECT_EQ(equalWidths[kSlotBorderWidth], "2px");
    EXPECT_EQ(equalWidths[kSlotBorderLeftWidth], "");
    EXPECT_EQ(equalWidths[kSlotBorderColor], "");
    EXPECT_EQ(equalWidths[kSlotBorderLeftColor], "red");
    EXPECT_EQ(equalWidths[kSlotBorderRightColor], "blue");
    EXPECT_EQ(equalWidths[kSlotBorderBottomColor], "blue");
    // The styles are not folded: all four are "solid" here, and the top side still has its own
    // value.
    EXPECT_EQ(equalWidths[kSlotBorderTopStyle], "solid");

    // Four widths, one colour.
    StyleRecord oneColor;
    // The reverse case. The widths 1, 2, 3pt and 4 differ and are written side by side, with px
    // added only where no unit was typed, while the four reds become one value.
    RunPage(oneColor, CStyleEditorSheet::kBorderTab, sides({"1", "2", "3pt", "4"}, {red, red, red, red}));
    EXPECT_EQ(oneColor[kSlotBorderWidth], "");
    EXPECT_EQ(oneColor[kSlotBorderLeftWidth], "1px");
    EXPECT_EQ(oneColor[kSlotBorderTopWidth], "3pt");
    EXPECT_EQ(oneColor[kSlotBorderBottomWidth], "4px");
    EXPECT_EQ(oneColor[kSlotBorderColor], "red");
    EXPECT_EQ(oneColor[kSlotBorderLeftColor], "");

    // A side without width writes no style and no colour.
    StyleRecord noLeft;
    // A width of 0 takes the left side out, though it was given a style and a colour. The other
    // three agree on 2px, but a common width would also give the left side a border, so the common
    // slot must stay empty.
    RunPage(noLeft, CStyleEditorSheet::kBorderTab, sides({"0", "2", "2", "2"}, {blue, red, red, red}));
    EXPECT_EQ(noLeft[kSlotBorderWidth], "");
    EXPECT_EQ(noLeft[kSlotBorderLeftWidth], "");
    EXPECT_EQ(noLeft[kSlotBorderLeftStyle], "");
    EXPECT_EQ(noLeft[kSlotBorderLeftColor], "");
    EXPECT_EQ(noLeft[kSlotBorderRightColor], "red");
}

// A shorthand such as "2px dashed red" is taken apart into width, style and colour. The side's own
// properties are applied after it, so the top style ends as "double" although its shorthand says
// "solid".
TEST_F(StylePagesTest, BordersReadShorthandsThenTheSidesOwnValues)
{
    StyleRecord record;
    record[kSlotBorderLeft] = "2px dashed red";
    record[kSlotBorderTop] = "1px solid blue";
    record[kSlotBorderTopStyle] = "double";
    // No steps are passed, so what the record holds afterwards comes purely from reading the rule
    // and writing it back.
    const DialogControls shown = RunPage(record, CStyleEditorSheet::kBorderTab);
    EXPECT_EQ(shown.text.at(Borders::IDC_LEFT_WIDTH), "2px");
    EXPECT_EQ(shown.text.at(Borders::IDC_LEFT_STYLE), "dashed");
    EXPECT_EQ(ColorButtonValue(shown.text.at(Borders::IDC_LEFT_COLOR)) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(shown.text.at(Borders::IDC_TOP_STYLE), "double");
    // Written back as the sides' own values; sides without width write
    // nothing.
    EXPECT_EQ(record[kSlotBorderLeft], "");
    // The shorthand has been replaced by these values. Were it left in place beside them, the rule
    // would state the left border twice.
    EXPECT_EQ(record[kSlotBorderLeftWidth], "2px");
    EXPECT_EQ(record[kSlotBorderLeftColor], "red");
    EXPECT_EQ(record[kSlotBorderTopColor], "blue");
    EXPECT_EQ(record[kSlotBorderTopStyle], "double");
    EXPECT_EQ(record[kSlotBorderRightStyle], "");
    EXPECT_EQ(record[kSlotBorderRightColor], "");
}

// Both the borders and the font family would change if their pages wrote back: the shorthand would
// be split into sides and "Arial, Helvetica" would lose its blank. Comparing the whole record
// shows that visiting only the Name page does neither.
TEST_F(StylePagesTest, APageNeverShownLeavesTheRuleAsItWas)
{
    StyleRecord record;
    record[kSlotBorderLeft] = "1px solid red";
    record[kSlotFontFamily] = "Arial, Helvetica";
    record[kSlotBackgroundColor] = "white";
    const StyleRecord before = record;
    RunPage(record, CStyleEditorSheet::kNameTab);
    EXPECT_EQ(record, before);
}

// Answers the file dialog with one path.
class OnePicture : public IFileNamePrompt {
public:
    // Installs itself as the file prompt and keeps the one it replaced, which the destructor puts
    // back. Such objects must therefore end in the reverse order of their creation.
    explicit OnePicture(std::string path) : m_path(std::move(path)), m_previous(SetFileNamePrompt(this)) {}
    ~OnePicture() override { SetFileNamePrompt(m_previous); }
    bool PromptForFileName(const FileNameRequest& request, std::string& path) override
    {
        // Keeps the filter that was asked for, so that the test can tell that the dialog was
        // opened for pictures.
        filter = request.filterId;
        path = m_path;
        return true;
    }
    unsigned filter = 0;

private:
    std::string m_path;
    IFileNamePrompt* m_previous;
};

TEST_F(StylePagesTest, BrowseLinksAPictureByThePagesRuleAndRemembersIt)
{
    // The page is /tmp/editing-case.html.
    struct Case {
        std::string picture;
        std::string written;
    };
    // The first picture lies below the page's folder /tmp and is linked relative to it. Its
    // apostrophe becomes %27, since a bare one would end the quoted text inside url('...'). The
    // second lies elsewhere and needs a full file address.
    const Case cases[] = {
        {"/tmp/pics/sun's.gif", "url('pics/sun%27s.gif')"},
        {"/elsewhere/sky.gif", "url('file:///elsewhere/sky.gif')"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        OnePicture chooser(c.picture);
        StyleRecord record;
        RunPage(record, CStyleEditorSheet::kColorTab, {Step{{}, Colors::IDC_BROWSE}});
        // The filter starts at 0 and is set only when the prompt is called, so this also shows
        // that the button opened the dialog.
        EXPECT_EQ(chooser.filter, static_cast<unsigned>(FILE_KIND_PICTURE));
        EXPECT_EQ(record[kSlotBackgroundImage], c.written);
        const RecentList& recent = s->app.Recent(CAppHoldings::RecentListId::TextBackgroundImg);
        ASSERT_EQ(recent.count, 1);
        // The list keeps the finished url(...) text, the same as the rule gets, and not the path
        // that was chosen.
        EXPECT_EQ(recent.entries[0], c.written);
        // The preview finds a relative picture from the page's folder.
        EXPECT_NE(Preview().find("<BASE HREF=\"file:///tmp/\">"), std::string::npos) << Preview();
        // The list belongs to the session's application data and outlives the sheet. Without this
        // the second case would find two entries and fail its count of 1.
        s->app.Recent(CAppHoldings::RecentListId::TextBackgroundImg) = {};
    }
}

// The list starts with 28 entries, p0.gif to p27.gif. Entering p3.gif adds nothing because it is
// already there, new.gif takes index 28 and makes 29, and the third picture finds the list full.
TEST_F(StylePagesTest, TheRecentPictureListStopsGrowingAt29)
{
    RecentList& recent = s->app.Recent(CAppHoldings::RecentListId::TextBackgroundImg);
    for (int i = 0; i < 28; ++i)
        recent.entries[static_cast<size_t>(i)] = "p" + std::to_string(i) + ".gif";
    recent.count = 28;
    StyleRecord record;
    const DialogControls shown =
        RunPage(record, CStyleEditorSheet::kColorTab,
                {Step{{{Colors::IDC_BACKGROUND_IMAGE, "p3.gif"}}, Colors::IDC_BACKGROUND_IMAGE},
                 Step{{{Colors::IDC_BACKGROUND_IMAGE, "new.gif"}}, Colors::IDC_BACKGROUND_IMAGE},
                 Step{{{Colors::IDC_BACKGROUND_IMAGE, "c:\\more.gif"}}, Colors::IDC_BACKGROUND_IMAGE}});
    // Still 28, because these are the controls from before the first step.
    EXPECT_EQ(shown.items.at(Colors::IDC_BACKGROUND_IMAGE).size(), 28u);
    EXPECT_EQ(recent.count, 29);
    EXPECT_EQ(recent.entries[28], "new.gif");
    // A full list does not keep the picture out of the rule. The backslash of the typed path is
    // turned into a slash, since CSS would read it as an escape.
    EXPECT_EQ(record[kSlotBackgroundImage], "c:/more.gif");
}

} // namespace
