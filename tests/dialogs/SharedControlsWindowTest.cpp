// The shared dialogs through the program's runner, and the windows of the
// progress bar and the list controls.
#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/stattext.h>

#include "ShownDialog.h"
#include "commands/SharedDialogs.h"
#include "dialogs/DialogWindow.h"
#include "dialogs/ListControls.h"
#include "dialogs/TextProgressCtrl.h"

namespace {

TEST(SharedDialogWindows, OverwriteShowsTheFileAndItsCloseBoxAndEnterAnswerNo)
{
    COverwriteFileDlg dlg;
    dlg.m_strFileName = "/sites/日本語/café.htm";
    const int answer = RunShownDialog<CDialogWindow>(dlg, [](CDialogWindow& window) {
        EXPECT_EQ(window.GetTitle(), "Overwrite Existing File...");
        auto* text = dynamic_cast<wxStaticText*>(window.FindWindow(COverwriteFileDlg::IDC_FILE_TEXT));
        // A failed ASSERT returns from this lambda only. RunShownDialog then closes the window,
        // and the checks after the run still take place.
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->GetLabel().utf8_string(), "File /sites/日本語/café.htm exists.");
        for (int id : {COverwriteFileDlg::IDC_YES, COverwriteFileDlg::IDC_NO, COverwriteFileDlg::IDC_YES_ALL,
                       COverwriteFileDlg::IDC_CANCEL_ALL, COverwriteFileDlg::IDC_QUESTION})
            EXPECT_NE(window.FindWindow(id), nullptr) << id;
        // The default item is the button that Enter presses.
        auto* button = dynamic_cast<wxButton*>(window.GetDefaultItem());
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->GetId(), COverwriteFileDlg::IDC_NO) << "Enter keeps the file";
    });
    // The window's answer and the dialog's result are separate values. The close box ends the
    // window with IDCANCEL, while the caller reads "no" from m_nResult.
    EXPECT_EQ(answer, IDCANCEL);
    EXPECT_EQ(dlg.m_nResult, OVERWRITE_NO);
}

TEST(SharedDialogWindows, DateTimeListsTheEntriesWithTheFirstChosen)
{
    DateTimeFormats formats;
    formats.shortDates = {"%d/%m/%Y"};
    formats.times = {"%H:%M"};
    std::tm time{};
    // tm_year counts from 1900, so 126 is 2026. tm_mon stays 0, which is January, and with day 2
    // the date format gives 02/01/2026.
    time.tm_year = 126;
    time.tm_mday = 2;
    time.tm_hour = 9;
    CDateTimeDlg dlg(time, formats);
    const int answer = RunShownDialog<CDialogWindow>(dlg, [](CDialogWindow& window) {
        EXPECT_EQ(window.GetTitle(), "Date and Time");
        auto* list = dynamic_cast<wxListBox*>(window.FindWindow(CDateTimeDlg::IDC_FORMATS));
        ASSERT_NE(list, nullptr);
        // One date format and one time format make two rows, with the date first.
        ASSERT_EQ(list->GetCount(), 2u);
        EXPECT_EQ(list->GetString(0), "02/01/2026");
        EXPECT_EQ(list->GetString(1), "09:00");
        EXPECT_EQ(list->GetSelection(), 0);
        EXPECT_NE(window.FindWindow(wxID_CONTEXT_HELP), nullptr);
    });
    EXPECT_EQ(answer, IDCANCEL);
}

// Gives each test a fresh frame as the parent of its controls. Destroying the frame deletes the
// controls, so the tests create them with new and never free them.
class ControlsWindowTest : public ::testing::Test {
protected:
    void SetUp() override { m_frame = new wxFrame(nullptr, wxID_ANY, "controls"); }
    void TearDown() override { m_frame->Destroy(); }
    wxFrame* m_frame = nullptr;
};

TEST_F(ControlsWindowTest, ProgressPaintsItsFillAndTheRestInTheirColours)
{
    auto* progress = new CTextProgressCtrl(m_frame, wxID_ANY, wxDefaultPosition, wxSize(200, 20));
    CTextProgress& bar = progress->Bar();
    bar.SetBarColour(RGB(255, 0, 0));
    bar.SetBgColour(RGB(255, 255, 255));
    bar.SetTextColour(RGB(0, 0, 255));
    bar.SetTextBkColour(RGB(0, 255, 0));
    // Position 50 fills half of the 200 pixels, so columns 0 to 99 belong to the bar and the rest
    // starts at column 100.
    bar.SetPos(50);

    wxBitmap bitmap(200, 20, 24);
    wxMemoryDC dc(bitmap);
    // The bitmap starts black, a colour the bar is not given, so a spot left unpainted fails the
    // colour checks.
    dc.SetBackground(*wxBLACK_BRUSH);
    dc.Clear();
    progress->Draw(dc, wxSize(200, 20));
    // The bitmap must be released from the device context before its pixels are read.
    dc.SelectObject(wxNullBitmap);
    wxImage image = bitmap.ConvertToImage();
    const auto colour = [&](int x, int y) {
        return RGB(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    };
    EXPECT_EQ(colour(5, 10), RGB(255, 0, 0));
    // Columns 99 and 100 are the two sides of the edge. They are read in row 1, near the top, to
    // stay clear of the text drawn across the middle.
    EXPECT_EQ(colour(99, 1), RGB(255, 0, 0));
    EXPECT_EQ(colour(100, 1), RGB(255, 255, 255));
    EXPECT_EQ(colour(195, 10), RGB(255, 255, 255));
    // "50%" is drawn across the edge: some text pixels in each part's text
    // colour (smoothed edges blend into the part under them).
    bool barText = false, restText = false;
    for (int x = 60; x < 140; ++x)
        for (int y = 0; y < 20; ++y) {
            // Bar text is green on red, and the limit on red keeps out the bare bar. In the rest
            // the text is blue on white, and the same limit keeps out white, whose blue is high
            // too.
            barText |= x < 100 && image.GetGreen(x, y) > 160 && image.GetRed(x, y) < 100;
            restText |= x >= 100 && image.GetBlue(x, y) > 160 && image.GetRed(x, y) < 100;
        }
    EXPECT_TRUE(barText);
    EXPECT_TRUE(restText);

    // The caption is the window's label.
    progress->SetLabel(wxString::FromUTF8("Thumbnails café"));
    EXPECT_EQ(progress->GetLabel().utf8_string(), "Thumbnails café");
    // The label set on the window also reaches the bar's own painting data, where it takes the
    // place of the percentage.
    EXPECT_EQ(bar.Paint(200).text, "Thumbnails café");
}

TEST_F(ControlsWindowTest, MultiSelectListAppliesItsRulesAndTellsItsParent)
{
    wxArrayString rows;
    for (const char* row : {"a", "café", "日本語", "d", "e", "f"})
        rows.Add(wxString::FromUTF8(row));
    auto* list = new CMultiSelectListBox(m_frame, wxID_ANY, wxDefaultPosition, wxSize(150, 150), rows);
    int notices = 0;
    // The notice arrives as a button command whose id is kMultiSelectChanged, so the handler is
    // bound to the parent frame for that id.
    m_frame->Bind(
        wxEVT_BUTTON, [&](wxCommandEvent&) { ++notices; }, kMultiSelectChanged);

    // The first click selects row 2 alone. The second extends from there to row 5, giving 2, 3, 4
    // and 5. The third toggles row 3 off, which leaves 2, 4 and 5 with the caret on 3.
    EXPECT_TRUE(list->Click(2, false, false));
    EXPECT_TRUE(list->Click(5, false, true));
    EXPECT_TRUE(list->Click(3, true, false));
    wxArrayInt chosen;
    list->GetSelections(chosen);
    EXPECT_EQ(std::vector<int>(chosen.begin(), chosen.end()), (std::vector<int>{2, 4, 5}));
    EXPECT_EQ(list->GetCaretIndex(), 3);
    // A plain arrow down moves from the caret at row 3 to row 4 and drops the earlier selection.
    EXPECT_TRUE(list->Arrow(true, false));
    list->GetSelections(chosen);
    EXPECT_EQ(std::vector<int>(chosen.begin(), chosen.end()), (std::vector<int>{4}));

    // A key reaches the parent as the list's command, after the change.
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = WXK_UP;
    // With Shift the selection extends upwards from row 4, so rows 3 and 4 are both chosen.
    key.m_shiftDown = true;
    key.SetEventObject(list);
    list->GetEventHandler()->ProcessEvent(key);
    // The notice is queued and not sent from inside the key handler, so the parent hears of it
    // only when pending events run. By then the selection is already up to date. The total of 1
    // also shows that the direct Click and Arrow calls sent none.
    EXPECT_EQ(notices, 0);
    m_frame->GetEventHandler()->ProcessPendingEvents();
    EXPECT_EQ(notices, 1);
    list->GetSelections(chosen);
    EXPECT_EQ(std::vector<int>(chosen.begin(), chosen.end()), (std::vector<int>{3, 4}));
}

TEST_F(ControlsWindowTest, DragListMovesEveryColumnsText)
{
    auto* list = new CDragListCtrl(m_frame, wxID_ANY, wxDefaultPosition, wxSize(200, 150));
    list->AppendColumn("Name");
    list->AppendColumn("File");
    const char* names[] = {"A", "B", "café", "日本語"};
    for (long i = 0; i < 4; ++i) {
        list->InsertItem(i, wxString::FromUTF8(names[i]));
        // The file number repeats the row's first index, so a second column that failed to travel
        // with its name would show.
        list->SetItem(i, 1, wxString::Format("%ld.gif", i));
    }
    // The target is an insertion place counted before the move. Row 0 dropped at 2 lands in front
    // of "café", between B and it, and so becomes row 1.
    EXPECT_TRUE(list->DropRow(0, 2));
    // A row dropped on its own place reports false and leaves the order alone.
    EXPECT_FALSE(list->DropRow(1, 1));
    const char* expected[][2] = {{"B", "1.gif"}, {"A", "0.gif"}, {"café", "2.gif"}, {"日本語", "3.gif"}};
    ASSERT_EQ(list->GetItemCount(), 4);
    for (long i = 0; i < 4; ++i) {
        EXPECT_EQ(list->GetItemText(i, 0).utf8_string(), expected[i][0]) << i;
        EXPECT_EQ(list->GetItemText(i, 1).utf8_string(), expected[i][1]) << i;
    }
}

} // namespace
