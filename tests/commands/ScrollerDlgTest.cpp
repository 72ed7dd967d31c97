// The Scroller dialog: messages composed, inserted, replaced and removed,
// the start groups each display style enables, the PARAMs written for
// the list, a read-back that finds fewer messages than "numMsg" says,
// and the drawing of a list item.
#include <gtest/gtest.h>

#include "ComponentDialogFixture.h"
#include "commands/ColorPalette.h"
#include "commands/ScrollerDlg.h"
#include "util/FixedMetricsDC.h"

namespace {

using Params = ComponentDialogTest::Params;

// The tests drive the dialog through Run, where each step is a set of control values followed by
// the id of the button or list then activated. A list or a group of radio buttons takes its
// zero-based index as text. Where the dialog is not to end by OK, Run gets IDCANCEL as its last
// argument.
class Scroller : public ComponentDialogTest {
protected:
    // The PARAMs after "numMsg" that belong to message n.
    static Params MessageParams(const Params& params, int n)
    {
        // Matches keep the order of params, so comparing the result with a whole Params also
        // checks the order of writing.
        Params own;
        // The match is on the end of the name: n = 1 takes "font1" and "style1". It tells messages
        // apart only while there are at most ten, because "message10" also ends in 0. The size
        // test leaves out a name that is nothing but the number.
        const std::string suffix = std::to_string(n);
        for (const auto& param : params)
            if (param.first.size() > suffix.size() &&
                param.first.compare(param.first.size() - suffix.size(), suffix.size(), suffix) == 0 &&
                param.first != "numMsg")
                own.push_back(param);
        return own;
    }
};

TEST_F(Scroller, TwoMessagesWriteTheirParamsInOrder)
{
    CScrollerDlg dialog(s->doc.get(), 0, nullptr);
    // The first message changes only its text, so its PARAMs show the defaults. The second sets
    // style 3 (diagonal), both starts to 1 (right and bottom) and font 2 (Courier). In the colour
    // 0x020000FF the low byte is red and the top byte is not written, which gives #FF0000.
    const Output out = Run(dialog, {{{{IDC_SC_TEXT, "first"}}, IDC_SC_INSERT},
                                    {{{IDC_SC_TEXT, "second"},
                                      {IDC_SC_STYLE_NONE, "3"},
                                      {IDC_SC_X_LEFT, "1"},
                                      {IDC_SC_Y_TOP, "1"},
                                      {IDC_SC_BOLD, "1"},
                                      {IDC_SC_FONT, "2"},
                                      {IDC_SC_DURATION, "2500"},
                                      {IDC_SC_FOREGROUND, ColorButtonText(0x020000FF)}},
                                     IDC_SC_INSERT},
                                    {{}, IDOK}});
    ASSERT_TRUE(out.built);
    EXPECT_EQ(out.code, "VivadovScroller.class");
    EXPECT_EQ(out.width, "\"370\"");
    EXPECT_EQ(out.height, "\"150\"");
    // front() on an empty vector is undefined, so the test has to stop here if nothing was
    // written.
    ASSERT_FALSE(out.params.empty());
    // numMsg has to lead: on reading back, a message PARAM that stands before it is dropped.
    EXPECT_EQ(out.params.front(), (std::pair<std::string, std::string>("numMsg", "2")));
    // None keeps the greyed groups' Top and Left.
    EXPECT_EQ(MessageParams(out.params, 0), (Params{{"message0", "\"first\""},
                                                    {"duration0", "1000"},
                                                    {"bgcolor0", "#FFFFFF"},
                                                    {"fgcolor0", "#000000"},
                                                    {"font0", "TimesRoman"},
                                                    {"method0", "none"},
                                                    {"vertStart0", "top"},
                                                    {"horiStart0", "left"}}));
    // style1 is there because Bold is set. The first message has neither bold nor italic and gets
    // no style PARAM at all, not an empty one.
    EXPECT_EQ(MessageParams(out.params, 1), (Params{{"message1", "\"second\""},
                                                    {"duration1", "2500"},
                                                    {"bgcolor1", "#FFFFFF"},
                                                    {"fgcolor1", "#FF0000"},
                                                    {"font1", "Courier"},
                                                    {"style1", "BOLD"},
                                                    {"method1", "diagonal"},
                                                    {"vertStart1", "bottom"},
                                                    {"horiStart1", "right"}}));
    // One numMsg, eight PARAMs for the plain message and nine for the bold one make 18. The total
    // also catches a stray PARAM whose name ends in neither 0 nor 1.
    EXPECT_EQ(out.params.size(), 1u + 8u + 9u);
}

TEST_F(Scroller, AnEmptyListBuildsNothingAndOkWaitsForAMessage)
{
    CScrollerDlg dialog(s->doc.get(), 0, nullptr);
    // OK is pressed while it is disabled, so the dialog does not end by it and no code is built.
    const Output out = Run(dialog, {{{}, IDOK}}, IDCANCEL);
    EXPECT_FALSE(out.built);
    EXPECT_TRUE(Shown().disabled.count(IDOK));
    // The start groups are grey because a new dialog begins with style None; Remove and Replace
    // are grey because no message is selected.
    for (int id : {IDC_SC_X_LEFT, IDC_SC_Y_TOP, IDC_SC_REMOVE, IDC_SC_REPLACE})
        EXPECT_TRUE(Shown().disabled.count(id)) << id;
}

TEST_F(Scroller, DisplayStylesEnableTheirStartGroups)
{
    // x stands for the horizontal start group and y for the vertical one. A message that moves
    // along one axis needs a start on that axis only.
    const struct {
        int button;
        bool x, y;
    } rows[] = {
        {IDC_SC_STYLE_NONE, false, false},
        {IDC_SC_STYLE_VERTICAL, false, true},
        {IDC_SC_STYLE_HORIZONTAL, true, false},
        {IDC_SC_STYLE_DIAGONAL, true, true},
    };
    for (const auto& row : rows) {
        // By the button, and by selecting a message of that style.
        CScrollerDlg clicked(s->doc.get(), 0, nullptr);
        // Diagonal comes first because it enables both groups; the row's button then has to
        // disable what its style does not use.
        Run(clicked, {{{}, IDC_SC_STYLE_DIAGONAL}, {{}, row.button}, {{}, IDCANCEL}}, IDCANCEL);
        CScrollerDlg selected(s->doc.get(), 0, nullptr);
        // The message is inserted with the row's style and the dialog is then switched to
        // Diagonal. Selecting the message must bring its own style back over the 3 still in the
        // controls. The index is the distance from IDC_SC_STYLE_NONE, so the four button ids must
        // be consecutive.
        Run(selected,
            {{{{IDC_SC_STYLE_NONE, std::to_string(row.button - IDC_SC_STYLE_NONE)}}, IDC_SC_INSERT},
             {{}, IDC_SC_STYLE_DIAGONAL},
             {{{IDC_SC_LIST, "0"}, {IDC_SC_STYLE_NONE, "3"}}, IDC_SC_LIST},
             {{}, IDCANCEL}},
            IDCANCEL);
        for (CScrollerDlg* dialog : {&clicked, &selected}) {
            EXPECT_EQ(dialog->IsControlEnabled(IDC_SC_X_LEFT), row.x) << row.button;
            EXPECT_EQ(dialog->IsControlEnabled(IDC_SC_X_LABEL), row.x) << row.button;
            EXPECT_EQ(dialog->IsControlEnabled(IDC_SC_Y_BOTTOM), row.y) << row.button;
        }
        EXPECT_EQ(selected.m_nStyle, row.button - IDC_SC_STYLE_NONE) << "the message's style is shown";
    }
}

TEST_F(Scroller, InsertGoesBeforeTheSelectionAndReplaceKeepsThePlace)
{
    CScrollerDlg dialog(s->doc.get(), 0, nullptr);
    // The list goes a, b; then a, x, b; then a, x, y, b, since the selection stays on b as it
    // moves down. Replacing index 0 gives A, x, y, b, and removing index 2 takes y. Had the
    // selection stayed at index 1, y would have landed before x and x would have been removed
    // instead.
    const Output out = Run(dialog, {{{{IDC_SC_TEXT, "a"}}, IDC_SC_INSERT},
                                    {{{IDC_SC_TEXT, "b"}}, IDC_SC_INSERT},
                                    {{{IDC_SC_LIST, "1"}}, IDC_SC_LIST},
                                    {{{IDC_SC_TEXT, "x"}}, IDC_SC_INSERT},
                                    {{{IDC_SC_TEXT, "y"}}, IDC_SC_INSERT},
                                    {{{IDC_SC_LIST, "0"}}, IDC_SC_LIST},
                                    {{{IDC_SC_TEXT, "A"}}, IDC_SC_REPLACE},
                                    {{{IDC_SC_LIST, "2"}}, IDC_SC_LIST},
                                    {{}, IDC_SC_REMOVE},
                                    {{}, IDOK}});
    std::vector<std::string> texts;
    // rfind from position 0 can match only at the start of the name, so this picks the message
    // texts. They still carry the quotes they are written with.
    for (const auto& param : out.params)
        if (param.first.rfind("message", 0) == 0)
            texts.push_back(param.second);
    // x and y land before b in their order; A took a's place; y is gone.
    EXPECT_EQ(texts, (std::vector<std::string>{"\"A\"", "\"x\"", "\"b\""}));
}

TEST_F(Scroller, ReplaceLeavesNoSelectionAndItsButtonsEnabled)
{
    CScrollerDlg dialog(s->doc.get(), 0, nullptr);
    Run(dialog,
        {{{{IDC_SC_TEXT, "a"}}, IDC_SC_INSERT},
         {{{IDC_SC_LIST, "0"}}, IDC_SC_LIST},
         {{{IDC_SC_TEXT, "b"}}, IDC_SC_REPLACE},
         {{}, IDCANCEL}},
        IDCANCEL);
    // Replace clears the selection to -1 but leaves both buttons enabled, unlike a new dialog,
    // where they start disabled.
    EXPECT_EQ(dialog.m_nSelected, -1);
    EXPECT_TRUE(dialog.IsControlEnabled(IDC_SC_REPLACE));
    EXPECT_TRUE(dialog.IsControlEnabled(IDC_SC_REMOVE));
    ASSERT_EQ(dialog.Messages().size(), 1u);
    EXPECT_EQ(dialog.Messages()[0]->m_strText, "b");
}

TEST_F(Scroller, ReadBackMakesNumMsgMessagesAndWritesThemBack)
{
    // Three messages announced, PARAMs for two; message 5 and one that
    // comes before numMsg find nothing.
    Output written{true,
                   "VivadovScroller.class",
                   "RudScroller",
                   "370",
                   "150",
                   "",
                   {{"message0", "early"},
                    {"numMsg", "3"},
                    {"message0", "zero"},
                    {"font0", "DialogInput"},
                    {"method0", "horizontal"},
                    {"horiStart0", "right"},
                    {"message1", "one"},
                    {"style1", "ITALIC"},
                    {"duration1", "300"},
                    {"message5", "five"}}};
    CScrollerDlg dialog(s->doc.get(), 0, OpenWith(written));
    // OK is pressed at once, so whatever is written comes from the read-back alone.
    const Output out = Run(dialog, {{{}, IDOK}});
    ASSERT_EQ(dialog.Messages().size(), 3u);
    // numMsg alone sets the count: the third message exists with an empty text, "early" is lost,
    // and "five" adds nothing because index 5 is beyond the three.
    EXPECT_EQ(Shown().items.at(IDC_SC_LIST), (std::vector<std::string>{"zero", "one", ""}));
    const ScrollerMessage& third = *dialog.Messages()[2];
    // With no PARAMs of its own, the third message keeps the defaults of a new one.
    EXPECT_EQ(third.m_nDuration, 1000);
    EXPECT_EQ(ScrollerArrowId(third), 265) << "concentric squares";
    EXPECT_EQ(ScrollerArrowId(*dialog.Messages()[0]), 259);
    // Starts not given are written as their first keywords.
    EXPECT_EQ(MessageParams(out.params, 0), (Params{{"message0", "\"zero\""},
                                                    {"duration0", "1000"},
                                                    {"bgcolor0", "#FFFFFF"},
                                                    {"fgcolor0", "#000000"},
                                                    {"font0", "DialogInput"},
                                                    {"method0", "horizontal"},
                                                    {"vertStart0", "top"},
                                                    {"horiStart0", "right"}}));
    // An empty text is still written, as a pair of quotes, so the count and the PARAMs agree.
    EXPECT_EQ(MessageParams(out.params, 2).front(),
              (std::pair<std::string, std::string>("message2", "\"\"")));

    // And that output reads back to itself.
    CScrollerDlg again(s->doc.get(), 0, OpenWith(out));
    // The texts now come in with quotes, unlike the first time. Equal output shows that reading
    // takes the quotes off and writing does not double them.
    EXPECT_EQ(Run(again, {{{}, IDOK}}).params, out.params);
}

TEST_F(Scroller, UnusableNumMsgMakesNoMessages)
{
    // A zero count, a count that is too large and one that is not a number are all treated alike,
    // even though message0 is present. The list stays empty, so OK cannot end the dialog.
    for (const char* count : {"0", "101", "many"}) {
        Output written{true,
                       "VivadovScroller.class",
                       "RudScroller",
                       "370",
                       "150",
                       "",
                       {{"numMsg", count}, {"message0", "zero"}}};
        CScrollerDlg dialog(s->doc.get(), 0, OpenWith(written));
        Run(dialog, {{{}, IDOK}}, IDCANCEL);
        EXPECT_TRUE(dialog.Messages().empty()) << count;
    }
}

TEST_F(Scroller, ArrowsFollowStyleAndStarts)
{
    // Vertical looks only at the vertical start, and there -1 acts like 0. Diagonal looks at both
    // starts, and there -1 with -1 gives 267, the arrow of left and bottom, not 263, that of left
    // and top.
    const struct {
        int style, hori, vert, arrow;
    } rows[] = {
        {0, 1, 1, 265}, {1, 0, 1, 257}, {1, 0, 0, 258}, {1, 0, -1, 258}, {2, 1, 0, 259},   {2, 0, 1, 260},
        {3, 0, 0, 263}, {3, 1, 0, 264}, {3, 1, 1, 266}, {3, 0, 1, 267},  {3, -1, -1, 267},
    };
    for (const auto& row : rows) {
        ScrollerMessage message;
        message.m_nStyle = row.style;
        message.m_nHoriStart = row.hori;
        message.m_nVertStart = row.vert;
        EXPECT_EQ(ScrollerArrowId(message), row.arrow) << row.style << " " << row.hori << " " << row.vert;
    }
}

TEST_F(Scroller, TextsAreCutAt259Characters)
{
    // Each é takes two bytes in UTF-8, so the text is 300 characters but 600 bytes long.
    std::string long_text;
    for (int i = 0; i < 300; ++i)
        long_text += "é";
    // 259 characters are 518 bytes. A limit counted in bytes would stop at 259 and split an é in
    // half.
    EXPECT_EQ(CutScrollerText(long_text).size(), 259u * 2) << "cut on character boundaries";
    EXPECT_EQ(CutScrollerText("short"), "short");

    CScrollerDlg dialog(s->doc.get(), 0, nullptr);
    Run(dialog, {{{{IDC_SC_TEXT, long_text}}, IDC_SC_INSERT}, {{}, IDCANCEL}}, IDCANCEL);
    ASSERT_EQ(dialog.Messages().size(), 1u);
    // Insert applies the same cut, so the stored message never holds the longer text.
    EXPECT_EQ(dialog.Messages()[0]->m_strText, CutScrollerText(long_text));
}

TEST_F(Scroller, AnItemDrawsItsTextInItsColoursAndItsDuration)
{
    CScrollerDlg dialog(s->doc.get(), 0, nullptr);
    Run(dialog,
        {{{{IDC_SC_TEXT, "Hi"},
           {IDC_SC_FONT, "1"},
           {IDC_SC_DURATION, "750"},
           {IDC_SC_BOLD, "1"},
           {IDC_SC_FOREGROUND, ColorButtonText(0x020000FF)}},
          IDC_SC_INSERT},
         {{}, IDCANCEL}},
        IDCANCEL);
    CFixedMetricsDC dc;
    ListItemColors colors;
    dialog.DrawItem(dc, CRect(0, 0, 300, CScrollerDlg::kItemHeight), 0, false, colors, nullptr);
    // These point into the DC's own records, so nothing more may be drawn on dc while they are in
    // use.
    std::vector<const DrawRecord*> texts;
    for (const DrawRecord& record : dc.GetRecords())
        if (record.kind == DrawKind::Text)
            texts.push_back(&record);
    ASSERT_EQ(texts.size(), 2u);
    // The text centred in its font and colours on its background.
    EXPECT_EQ(texts[0]->text, "Hi");
    // Font index 1 is drawn as Arial.
    EXPECT_EQ(texts[0]->font.faceName, "Arial");
    EXPECT_EQ(texts[0]->font.pixelHeight, 18);
    EXPECT_TRUE(texts[0]->font.IsBold());
    EXPECT_EQ(texts[0]->color, RGB(255, 0, 0));
    EXPECT_EQ(texts[0]->color2, RGB(255, 255, 255));
    // left + right is twice the centre, so 300 means a centre at 150 in the 300 wide item. The
    // tolerance of 1 allows for the rounding of an odd text width.
    EXPECT_NEAR(texts[0]->rect.left + texts[0]->rect.right, 300, 1) << "centred across the item";
    // The duration against the right edge in the window's text colour.
    EXPECT_EQ(texts[1]->text, "750");
    EXPECT_EQ(texts[1]->rect.right, 300);
    // The duration does not take the message's red, so it stays readable whatever colours the
    // message has.
    EXPECT_EQ(texts[1]->color, colors.windowText);
}

} // namespace
