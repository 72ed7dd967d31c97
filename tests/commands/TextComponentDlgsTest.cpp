// The Nervous Text, Clock and Swirl dialogs: the APPLET and PARAMs each
// builds, the fields that keep OK greyed or the dialog open, and reading
// each one's own output back.
#include <gtest/gtest.h>

#include "ComponentDialogFixture.h"
#include "commands/ColorPalette.h"
#include "commands/TextComponentDlgs.h"

namespace {

using Params = ComponentDialogTest::Params;

// Each test hands a dialog to Run with a list of steps, where a step fills some controls and then
// sends one command. Run gives back the built APPLET as an Output, and OpenWith turns an Output
// into an existing applet for a second dialog to read. State left in the dialog, such as enabled
// controls or the focus, is checked after Run returns.
class TextComponents : public ComponentDialogTest {};

TEST_F(TextComponents, NervousTextWithOneWordWritesItsDefaultsInOrder)
{
    CNervousTextDlg dialog(s->doc.get(), 0, nullptr);
    // The text comes with its own command, because that is what enables OK for the second step.
    const Output out = Run(dialog, {{{{IDC_NT_TEXT, "word"}}, IDC_NT_TEXT}, {{}, IDOK}});
    ASSERT_TRUE(out.built);
    EXPECT_EQ(out.code, "VivadovNervous.class");
    EXPECT_EQ(out.name, "RudNervous");
    EXPECT_EQ(out.width, "\"400\"");
    EXPECT_EQ(out.height, "\"70\"");
    EXPECT_EQ(out.align, "");
    // The parameters are compared as an ordered list, so a changed order fails as much as a
    // changed value. Only the typed text carries quotes.
    EXPECT_EQ(out.params, (Params{{"text", "\"word\""},
                                  {"fgcolor", "#000000"},
                                  {"bgcolor", "#FFFFFF"},
                                  {"size", "24"},
                                  {"font", "TimesRoman"}}));
}

TEST_F(TextComponents, NervousTextOkFollowsTheTextAndTheSwitchGreysTheBackground)
{
    // OK is greyed until a character is typed, and again once it is gone.
    const struct {
        // The last text typed after "ab" decides: "w" leaves OK enabled and an empty text greys it
        // again. Starting from "ab" makes the second row a real change from filled to empty.
        const char* typed;
        bool okEnabled;
    } rows[] = {{"w", true}, {"", false}};
    for (const auto& row : rows) {
        CNervousTextDlg dialog(s->doc.get(), 0, nullptr);
        // Cancelling ends the dialog without building, and the enabled state can still be read
        // from it afterwards.
        Run(dialog,
            {{{{IDC_NT_TEXT, "ab"}}, IDC_NT_TEXT}, {{{IDC_NT_TEXT, row.typed}}, IDC_NT_TEXT}, {{}, IDCANCEL}},
            IDCANCEL);
        EXPECT_EQ(dialog.IsControlEnabled(IDOK), row.okEnabled) << "typed \"" << row.typed << "\"";
    }
    EXPECT_TRUE(Shown(0).disabled.count(IDOK)) << "an empty text starts with OK greyed";

    // The switch off greys the button, and the colour is still written.
    CNervousTextDlg dialog(s->doc.get(), 0, nullptr);
    // The switch's own command follows its new value, so the dialog can grey the button. The text
    // is typed in a later step to enable OK.
    const Output out = Run(dialog, {{{{IDC_NT_TEXT, "w"}, {IDC_NT_BACKGROUND_ON, "0"}}, IDC_NT_BACKGROUND_ON},
                                    {{{IDC_NT_TEXT, "w"}}, IDC_NT_TEXT},
                                    {{}, IDOK}});
    EXPECT_FALSE(dialog.IsControlEnabled(IDC_NT_BACKGROUND));
    // bgcolor stands third, after text and fgcolor. at() throws on a shorter list, so a missing
    // parameter fails the test instead of reading past the end.
    EXPECT_EQ(out.params.at(2), (std::pair<std::string, std::string>("bgcolor", "#FFFFFF")));
}

TEST_F(TextComponents, ClockWritesItsDefaultsAndKeepsItsRanges)
{
    CClockDlg plain(s->doc.get(), 0, nullptr);
    // Clock has no text to fill in, so OK works at once.
    Output out = Run(plain, {{{}, IDOK}});
    EXPECT_EQ(out.code, "VivadovClock.class");
    EXPECT_EQ(out.name, "RudClock");
    EXPECT_EQ(out.width, "\"400\"");
    EXPECT_EQ(out.height, "\"100\"");
    EXPECT_EQ(
        out.params,
        (Params{
            {"font", "TimesRoman"}, {"size", "FitArea"}, {"bgcolor", "#FFFFFF"}, {"fgcolor", "#000000"}}));

    // 501 in either box keeps the dialog open with the range message.
    for (int id : {IDC_CK_HEIGHT, IDC_CK_WIDTH}) {
        // One range message is expected for each box and answered with OK.
        prompts.Expect("between 0 and 500", IDOK);
        CClockDlg wide(s->doc.get(), 0, nullptr);
        // The first OK is refused with 501 and the dialog stays open, so the second step can
        // correct the value. 500 is accepted, which makes the upper end part of the range.
        out = Run(wide, {{{{id, "501"}}, IDOK}, {{{id, "500"}}, IDOK}});
        EXPECT_TRUE(out.built);
        // The refused box gets the focus, whichever of the two it was.
        EXPECT_EQ(wide.m_controls.focus, id);
    }
}

TEST_F(TextComponents, ClockWritesStyleSecondsAndLinkFirst)
{
    CClockDlg dialog(s->doc.get(), 0, nullptr);
    // The hyperlink switch sends its command in a step of its own before the link is filled in.
    // Font and size are list positions: font 2 comes out as Courier and size 0 as 64.
    const Output out = Run(dialog, {{{{IDC_CK_HYPERLINK, "1"}}, IDC_CK_HYPERLINK},
                                    {{{IDC_CK_LINK, "ftp://example.org/x"},
                                      {IDC_CK_BOLD, "1"},
                                      {IDC_CK_ITALIC, "1"},
                                      {IDC_CK_SECONDS, "1"},
                                      {IDC_CK_FONT, "2"},
                                      {IDC_CK_SIZE, "0"},
                                      {IDC_CK_ALIGN, "Right"},
                                      {IDC_CK_BACKGROUND, ColorButtonText(0x02008000)}},
                                     IDOK}});
    EXPECT_EQ(out.align, "\"RIGHT\"");
    // Each colour button's caption is drawn in the other one's colour.
    const std::vector<ColorButtonCaption> captions = dialog.ColorCaptions();
    ASSERT_EQ(captions.size(), 2u);
    EXPECT_EQ(captions[0].caption, "Foreground Color");
    // The background was set to 0x02008000, and the foreground button's caption shows it. The
    // background's caption gets the foreground's unchanged black. In the page the same colour is
    // #008000, without the top byte.
    EXPECT_EQ(captions[0].color, 0x02008000u);
    EXPECT_EQ(captions[1].color, 0x02000000u);
    // link, style and seconds are written only when set, and they come before font. With the
    // defaults the list begins at font.
    EXPECT_EQ(out.params, (Params{{"link", "ftp://example.org/x"},
                                  {"style", "BOLD | ITALIC"},
                                  {"seconds", "true"},
                                  {"font", "Courier"},
                                  {"size", "64"},
                                  {"bgcolor", "#008000"},
                                  {"fgcolor", "#000000"}}));
}

TEST_F(TextComponents, ClockReadsSecondsOnlyFromExactlyTrue)
{
    for (const char* seconds : {"true", "TRUE", "1"}) {
        // The applet is put together by hand with a single parameter, as the dialog itself would
        // never write "TRUE" or "1".
        Output written{true, "VivadovClock.class", "RudClock", "400", "100", "", {{"seconds", seconds}}};
        CClockDlg dialog(s->doc.get(), 0, OpenWith(written));
        Run(dialog, {{{}, IDCANCEL}}, IDCANCEL);
        EXPECT_EQ(dialog.m_bSeconds, std::string(seconds) == "true") << seconds;
    }
}

TEST_F(TextComponents, SwirlStyleButtonsWriteTheirOwnKeyword)
{
    // A row's position is the style index and its button is the control whose command the click
    // sends, so the order of the rows matters.
    const struct {
        int button;
        const char* keyword;
    } rows[] = {
        {IDC_SW_STYLE, "Hue"},         {IDC_SW_STYLE_RED, "Red"},   {IDC_SW_STYLE_BLUE, "Blue"},
        {IDC_SW_STYLE_GREEN, "Green"}, {IDC_SW_STYLE_GRAY, "Gray"}, {IDC_SW_STYLE_USER, "User"},
    };
    for (int index = 0; index < 6; ++index) {
        CSwirlDlg dialog(s->doc.get(), 0, nullptr);
        // The value goes to the first button's id as the index of the whole group, while the
        // command comes from the button really clicked. For Green that is the value 3 on
        // IDC_SW_STYLE and the command IDC_SW_STYLE_GREEN.
        const Output out = Run(dialog, {{{{IDC_SW_STYLE, std::to_string(index)}}, rows[index].button},
                                        {{{IDC_SW_TEXT, "spin"}}, IDC_SW_TEXT},
                                        {{}, IDOK}});
        // back() needs at least one entry, so an empty list has to stop the test here. swirl is
        // the last parameter written.
        ASSERT_FALSE(out.params.empty());
        EXPECT_EQ(out.params.back(), (std::pair<std::string, std::string>("swirl", rows[index].keyword)));
        EXPECT_EQ(dialog.IsStartingColorShown(), index == 5) << rows[index].keyword;

        // Read back, the same button is checked; User shows its colour.
        CSwirlDlg again(s->doc.get(), 0, OpenWith(out));
        Run(again, {{{}, IDCANCEL}}, IDCANCEL);
        EXPECT_EQ(again.m_nStyle, index) << rows[index].keyword;
        EXPECT_EQ(again.IsStartingColorShown(), index == 5) << rows[index].keyword;
    }
}

TEST_F(TextComponents, SwirlWidthRangeAndEmptyText)
{
    CSwirlDlg dialog(s->doc.get(), 0, nullptr);
    // Only one message is expected: 1001 is refused and 1000 goes through, so the limit itself is
    // allowed.
    prompts.Expect("between 0 and 1000", IDOK);
    const Output out = Run(dialog, {{{{IDC_SW_TEXT, "x"}}, IDC_SW_TEXT},
                                    {{{IDC_SW_WIDTH, "1001"}}, IDOK},
                                    {{{IDC_SW_WIDTH, "1000"}}, IDOK}});
    EXPECT_EQ(out.width, "\"1000\"");
    EXPECT_EQ(out.params, (Params{{"text", "\"x\""},
                                  {"swcolor", "#000000"},
                                  {"bgcolor", "#FFFFFF"},
                                  {"size", "64"},
                                  {"font", "TimesRoman"},
                                  {"swirl", "Hue"}}));
    EXPECT_TRUE(Shown().disabled.count(IDOK)) << "no text: OK starts greyed";
}

TEST_F(TextComponents, EachDialogReadsItsOwnOutputBack)
{
    // Every field away from its default, so that a field the read-back
    // misses shows as a difference.
    const struct Case {
        const char* what;
        // Each case needs two dialogs of the same class, one with a null applet and one on the
        // applet just built, so it carries a function that makes them.
        std::function<std::unique_ptr<CComponentDlg>(CRazoruDoc*, CAppletElement*)> make;
        std::vector<Step> steps;
    } cases[] = {
        {"Nervous Text",
         [](CRazoruDoc* d, CAppletElement* a) { return std::make_unique<CNervousTextDlg>(d, 0, a); },
         {{{{IDC_NT_HYPERLINK, "1"}}, IDC_NT_HYPERLINK},
          {{{IDC_NT_TEXT, "café 日本"},
            {IDC_NT_LINK, "http://example.org/a b"},
            {IDC_NT_WIDTH, "300"},
            {IDC_NT_HEIGHT, "45"},
            {IDC_NT_ALIGN, "Bottom"},
            {IDC_NT_SIZE, "6"},
            {IDC_NT_FONT, "3"},
            {IDC_NT_ITALIC, "1"},
            {IDC_NT_FOREGROUND, ColorButtonText(0x020000FF)},
            {IDC_NT_BACKGROUND, ColorButtonText(0x02C0C0C0)}},
           IDC_NT_TEXT},
          {{}, IDOK}}},
        {"Clock",
         [](CRazoruDoc* d, CAppletElement* a) { return std::make_unique<CClockDlg>(d, 0, a); },
         {{{{IDC_CK_BOLD, "1"},
            {IDC_CK_SECONDS, "1"},
            {IDC_CK_FONT, "1"},
            {IDC_CK_SIZE, "2"},
            {IDC_CK_HEIGHT, "0"},
            {IDC_CK_WIDTH, "500"},
            {IDC_CK_ALIGN, "Top"},
            {IDC_CK_FOREGROUND, ColorButtonText(0x02FF0000)}},
           IDOK}}},
        {"Swirl",
         [](CRazoruDoc* d, CAppletElement* a) { return std::make_unique<CSwirlDlg>(d, 0, a); },
         {{{{IDC_SW_STYLE, "5"}}, IDC_SW_STYLE_USER},
          {{{IDC_SW_TEXT, "swirl"},
            {IDC_SW_ITALIC, "1"},
            {IDC_SW_FONT, "2"},
            {IDC_SW_SIZE, "7"},
            {IDC_SW_ALIGN, "Left"},
            {IDC_SW_STARTING, ColorButtonText(0x0200FFFF)}},
           IDC_SW_TEXT},
          {{}, IDOK}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Called by hand so that each case begins from the fixture's starting state and not from
        // the page the last case left behind.
        SetUp();
        auto first = c.make(s->doc.get(), nullptr);
        const Output written = Run(*first, c.steps);
        ASSERT_TRUE(written.built);
        auto again = c.make(s->doc.get(), OpenWith(written));
        // The second dialog is given nothing but OK. Whatever it writes must have come from
        // reading the first one's output.
        const Output rewritten = Run(*again, {{{}, IDOK}});
        EXPECT_EQ(rewritten.width, written.width);
        EXPECT_EQ(rewritten.height, written.height);
        EXPECT_EQ(rewritten.align, written.align);
        EXPECT_EQ(rewritten.params, written.params);
    }
}

TEST_F(TextComponents, ReadBackSkipsUnknownValues)
{
    // A style of another case, an unknown font and a colour that is no
    // colour leave their fields at the defaults.
    Output written{
        true,
        "VivadovNervous.class",
        "RudNervous",
        "400",
        "70",
        "",
        {{"style", "Bold"}, {"font", "Arial"}, {"size", "24px"}, {"fgcolor", "red"}, {"Text", "x"}}};
    // Each parameter here is close to a valid one but not equal to it: "Bold" is not the BOLD that
    // the dialogs write, and "24px" is more than a number.
    CNervousTextDlg dialog(s->doc.get(), 0, OpenWith(written));
    // OK needs a text, so one is typed before it.
    const Output out = Run(dialog, {{{{IDC_NT_TEXT, "y"}}, IDC_NT_TEXT}, {{}, IDOK}});
    // Apart from the text this is the list a new dialog writes with its defaults, and no style
    // appears in it.
    EXPECT_EQ(out.params, (Params{{"text", "\"y\""},
                                  {"fgcolor", "#000000"},
                                  {"bgcolor", "#FFFFFF"},
                                  {"size", "24"},
                                  {"font", "TimesRoman"}}));
}

} // namespace
