/*
 * Checks a text label that acts as a link and can flash, first the flash phases alone and then
 * whole labels in a frame. Clicks are mouse events built by the test and sent to the label's own
 * handler, and the address ends up in a recording launcher, so no browser starts. The tests call
 * the flash timer's handler directly, so the phases advance without waiting for real time.
 */
#include <gtest/gtest.h>

#include <wx/frame.h>

#include "dialogs/LinkLabel.h"
#include "platform/ProgramLauncher.h"

namespace {

// Given to each label as its launcher. It keeps the addresses in the order they were asked for, so
// a test can compare the whole list and notice a missing or doubled opening.
class BrowserRecorder : public IProgramLauncher {
public:
    bool RunProgram(const std::vector<std::string>&) override { return false; }
    bool OpenInBrowser(const std::string& url) override
    {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

class LinkLabelTest : public ::testing::Test {
protected:
    wxFrame* m_frame = new wxFrame(nullptr, wxID_ANY, "labels");
    BrowserRecorder m_browser;

    // The frame owns the labels as child windows, so destroying it deletes them too.
    void TearDown() override { m_frame->Destroy(); }
    CLinkLabel& Label(const char* text)
    {
        // Not deleted here: the parent frame takes ownership of the new label.
        return *new CLinkLabel(m_frame, wxID_ANY, wxString::FromUTF8(text), &m_browser);
    }
    void ClickOn(CLinkLabel& label)
    {
        wxMouseEvent click(wxEVT_LEFT_DOWN);
        click.SetEventObject(&label);
        label.GetEventHandler()->ProcessEvent(click);
    }
};

TEST(FlashPhase, TicksAlternateBetweenNothingAndTheSavedText)
{
    CFlashPhase flash;
    flash.Start("café");
    EXPECT_TRUE(flash.IsFlashing());
    // The first tick hides the text and the second brings it back. Stop comes after the third, in
    // a hidden phase, and must still return the saved text.
    EXPECT_EQ(flash.Tick(), "");
    EXPECT_EQ(flash.Tick(), "café");
    EXPECT_EQ(flash.Tick(), "");
    EXPECT_EQ(flash.Stop(), "café");
    EXPECT_FALSE(flash.IsFlashing());
}

TEST_F(LinkLabelTest, ChainedSetUpGivesAnUnderlinedLinkThatOpensItsAddress)
{
    CLinkLabel& label = Label("");
    CLinkLabel& same = label.SetText(wxString::FromUTF8("https://example.org/日本語"))
                           .SetFontName("Sans")
                           .SetFontSize(12)
                           .SetTextColor(*wxBLUE)
                           .SetFontUnderline(true)
                           .SetLinkCursor(wxCursor(wxCURSOR_HAND));
    // Each setter returns the label itself, so the chain must end at the same object and not at a
    // copy.
    EXPECT_EQ(&same, &label);
    EXPECT_TRUE(label.GetFont().GetUnderlined());
    EXPECT_EQ(label.GetFont().GetPixelSize().GetHeight(), 12);
    EXPECT_EQ(label.GetForegroundColour(), *wxBLUE);
    EXPECT_EQ(label.GetLabel().utf8_string(), "https://example.org/日本語");
    // No separate address was given: the click opens the label's own text.
    ClickOn(label);
    EXPECT_EQ(m_browser.opened, (std::vector<std::string>{"https://example.org/日本語"}));
}

TEST_F(LinkLabelTest, ALabelWithoutTheLinkFlagIgnoresClicks)
{
    CLinkLabel& label = Label("https://example.org");
    label.SetLink(false).SetFontBold(true).SetFontItalic(true);
    EXPECT_EQ(label.GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
    ClickOn(label);
    EXPECT_FALSE(label.OpenLink());
    EXPECT_TRUE(m_browser.opened.empty());
    label.SetLink(true);
    EXPECT_TRUE(label.OpenLink());
}

TEST_F(LinkLabelTest, FlashingStopsWithTheTextItHadBefore)
{
    CLinkLabel& label = Label("Flash café");
    label.FlashText(true);
    EXPECT_TRUE(label.IsFlashTimerRunning());
    label.OnFlashTimer();
    EXPECT_EQ(label.GetLabel(), "");
    label.OnFlashTimer();
    EXPECT_EQ(label.GetLabel().utf8_string(), "Flash café");
    // The third tick hides the text again, so the click below finds an empty label and the address
    // has to come from the saved text.
    label.OnFlashTimer();
    // A click while the text is hidden still opens the link's text.
    ClickOn(label);
    EXPECT_EQ(m_browser.opened, (std::vector<std::string>{"Flash café"}));
    label.FlashText(false);
    EXPECT_EQ(label.GetLabel().utf8_string(), "Flash café");
    EXPECT_FALSE(label.IsFlashTimerRunning());
    EXPECT_FALSE(label.GetFlash().IsFlashing());
    // Starting twice keeps the real text, not a hidden phase.
    label.FlashText(true);
    // This tick hides the text before the second start. If that start saved the label as it
    // stands, stopping would give back an empty text.
    label.OnFlashTimer();
    label.FlashText(true);
    label.FlashText(false);
    EXPECT_EQ(label.GetLabel().utf8_string(), "Flash café");
}

TEST_F(LinkLabelTest, BorderAndSunkenEdgeComeAndGo)
{
    CLinkLabel& label = Label("edge");
    label.SetSunken(true);
    EXPECT_TRUE(label.GetWindowStyleFlag() & wxBORDER_SUNKEN);
    label.SetSunken(false).SetBorder(true);
    EXPECT_FALSE(label.GetWindowStyleFlag() & wxBORDER_SUNKEN);
    EXPECT_TRUE(label.GetWindowStyleFlag() & wxBORDER_SIMPLE);
    label.SetBorder(false);
    EXPECT_FALSE(label.GetWindowStyleFlag() & wxBORDER_SIMPLE);
}

} // namespace
