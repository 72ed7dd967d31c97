// The source pane's text control: text and colours go in and come back as
// given (UTF-8 bytes, one style per colour), editing keeps colours and
// character boundaries, and its keys run the control's own commands.
#include <gtest/gtest.h>
#include <wx/frame.h>

#include "text/Source.h"
#include "view/InputView.h"
#include "view/gui/SourceTextCtrl.h"

namespace {

SourceColorTable TestTable()
{
    COLORREF defaults[12];
    for (int i = 0; i < 12; ++i)
        defaults[i] = RGB(10 * i, 200 - 10 * i, 7 * i);
    return BuildSourceColorTable(defaults);
}

class SourceTextCtrlTest : public ::testing::Test {
protected:
    SourceTextCtrlTest()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "source", wxDefaultPosition, wxSize(400, 300));
        control = new CSourceTextCtrl(frame, table, nullptr);
        control->SetSize(0, 0, 380, 260);
    }
    ~SourceTextCtrlTest() override { frame->Destroy(); }

    static wxColour ColourOf(COLORREF c)
    {
        return wxColour(static_cast<unsigned char>(GetRValue(c)), static_cast<unsigned char>(GetGValue(c)),
                        static_cast<unsigned char>(GetBValue(c)));
    }

    SourceColorTable table = TestTable();
    wxFrame* frame = nullptr;
    CSourceTextCtrl* control = nullptr;
};

} // namespace

TEST_F(SourceTextCtrlTest, ColoursBecomeStylesOfTheirTableColour)
{
    // Colours below, in and above the control's reserved styles, and the
    // lexer's two fixed colours.
    const std::string text = "<b>caf\xC3\xA9</b>";
    std::string colours(text.size(), '\0');
    const int used[] = {3, 31, 32, 39, 40, 227, SOURCE_COLOR_GREY, SOURCE_COLOR_GREEN};
    for (size_t i = 0; i < colours.size(); ++i)
        colours[i] = static_cast<char>(used[i % std::size(used)]);
    control->SetText(text, colours);

    EXPECT_EQ(control->Colours(0, text.size()), colours);
    for (size_t i = 0; i < text.size(); ++i) {
        const int colour = static_cast<unsigned char>(colours[i]);
        const int style = control->GetStyleAt(static_cast<int>(i));
        EXPECT_FALSE(style >= 32 && style <= 39) << "reserved style at " << i;
        const wxColour expected = colour == SOURCE_COLOR_GREY    ? ColourOf(CSourceTextCtrl::kGrey)
                                  : colour == SOURCE_COLOR_GREEN ? ColourOf(CSourceTextCtrl::kGreen)
                                                                 : ColourOf(table[static_cast<size_t>(colour)]);
        EXPECT_EQ(control->StyleGetForeground(style), expected) << "byte " << i;
    }

    // One run recoloured in one call; the rest stays.
    control->SetColours(3, std::string(5, static_cast<char>(SOURCE_COLOR_GREEN)));
    std::string after = colours;
    after.replace(3, 5, std::string(5, static_cast<char>(SOURCE_COLOR_GREEN)));
    EXPECT_EQ(control->Colours(0, text.size()), after);
}

TEST_F(SourceTextCtrlTest, TextRoundTripsAsUtf8Bytes)
{
    const std::string text = "<p>\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E caf\xC3\xA9</p>\r\n<br>";
    control->SetText(text, {});
    EXPECT_EQ(control->Text(), text);
    EXPECT_EQ(control->Colours(0, text.size()), std::string(text.size(), '\0'));
    EXPECT_TRUE(control->IsModified());
    control->SetModified(false);

    // A replacement takes the colour of the byte before it; the caret
    // goes after it; positions inside a character fall back to its start.
    control->SetColours(0, std::string(3, 7));
    control->Replace(3, 12, "\xE6\x97\xA5");
    EXPECT_EQ(control->Text(), "<p>\xE6\x97\xA5 caf\xC3\xA9</p>\r\n<br>");
    EXPECT_EQ(control->Colours(3, 6), std::string(3, 7));
    size_t anchor = 0;
    size_t caret = 0;
    control->GetSelection(anchor, caret);
    EXPECT_EQ(anchor, 6u);
    EXPECT_EQ(caret, 6u);
    EXPECT_TRUE(control->IsModified());

    control->SetSelection(4, 5);
    control->GetSelection(anchor, caret);
    EXPECT_EQ(anchor, 3u);
    EXPECT_EQ(caret, 3u);
    EXPECT_EQ(control->LineFromPosition(control->Text().size()), 1);
    EXPECT_EQ(control->PositionFromLine(1), control->Text().find("<br>"));
}

TEST_F(SourceTextCtrlTest, TypedCharactersInsertOrOvertype)
{
    control->SetText("ab\r\ncd", {});
    control->SetSelection(1, 1);
    control->TypeChar(U'\u00E9');
    control->TypeChar(13);
    EXPECT_EQ(control->Text(), "a\xC3\xA9\r\nb\r\ncd");
    // Overtype replaces a whole character, never the line end.
    control->SetOvertype(true);
    control->SetSelection(0, 0);
    control->TypeChar(U'\u65E5');
    control->TypeChar(U'x');
    control->TypeChar(U'y');
    EXPECT_EQ(control->Text(), "\xE6\x97\xA5xy\r\nb\r\ncd");
}

TEST_F(SourceTextCtrlTest, BackspaceAndDeleteTakeALineEndWhole)
{
    // "café" CR LF "x": é is bytes 3-4, the line end bytes 5-6.
    const struct {
        const char* name;
        int key;
        size_t caret;
        const char* result;
        size_t caretAfter;
    } cases[] = {
        {"backspace after CR LF", CInputView::KEY_BACK, 7, "caf\xC3\xA9x", 5},
        {"delete before CR LF", CInputView::KEY_DELETE, 5, "caf\xC3\xA9x", 5},
        {"backspace after a two-byte character", CInputView::KEY_BACK, 5, "caf\r\nx", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        control->SetText("caf\xC3\xA9\r\nx", {});
        control->SetSelection(c.caret, c.caret);
        EXPECT_TRUE(control->ProcessKey(c.key, false, false));
        EXPECT_EQ(control->Text(), c.result);
        size_t anchor = 0;
        size_t after = 0;
        control->GetSelection(anchor, after);
        EXPECT_EQ(after, c.caretAfter);
    }
    // Shift extends the selection; a key the control has no command for
    // is not used.
    control->SetText("\xE6\x97\xA5\xE6\x9C\xAC", {});
    control->SetSelection(0, 0);
    EXPECT_TRUE(control->ProcessKey(CInputView::KEY_RIGHT, true, false));
    size_t anchor = 0;
    size_t caret = 0;
    control->GetSelection(anchor, caret);
    EXPECT_EQ(anchor, 0u);
    EXPECT_EQ(caret, 3u);
    EXPECT_FALSE(control->ProcessKey('A', false, true));
}

TEST_F(SourceTextCtrlTest, KeyNumbersOfTheEditor)
{
    EXPECT_EQ(CSourceTextCtrl::SourceKeyFromWx(WXK_F3), 114);
    EXPECT_EQ(CSourceTextCtrl::SourceKeyFromWx(']'), 221);
    EXPECT_EQ(CSourceTextCtrl::SourceKeyFromWx(WXK_BACK), CInputView::KEY_BACK);
    EXPECT_EQ(CSourceTextCtrl::SourceKeyFromWx('z'), 'Z');
}
