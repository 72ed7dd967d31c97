// The sheet window's page change asks the page shown first, and the style
// editor's window: six tabs, the preview browser in the strip beside the
// pages, a colour picked on a page reaching the rule and its preview.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include <wx/app.h>
#include <wx/bookctrl.h>

#include "ShownDialog.h"
#include "commands/ColorPalette.h"
#include "commands/StyleEditorSheet.h"
#include "commands/StylePages.h"
#include "dialogs/ColorButton.h"
#include "dialogs/ColorChangedEvent.h"
#include "dialogs/PreviewBrowserWindow.h"
#include "dialogs/PropertySheetWindow.h"
#include "text/StyleRecord.h"

namespace {

// A page with a single control whose consent to being left is switched by the test while the sheet
// is open.
class RefusingPage : public CPropertyPageCore {
public:
    explicit RefusingPage(int edit) : m_nEdit(edit) {}
    int GetTemplateId() const override { return 900; }
    std::vector<int> GetControlIds() const override { return {m_nEdit}; }
    bool OnKillActive() override { return mayLeave; }
    bool mayLeave = true;
    int m_nEdit;
};

TEST(PropertySheetWindowLeave, ATabChangeThePageShownRefusesIsVetoed)
{
    CPropertySheetCore core(900, 0);
    auto first = std::make_unique<RefusingPage>(10);
    // AddPage takes over the page, so a plain pointer is kept to change its answer later. It stays
    // valid as long as the core holds the page.
    RefusingPage* shown = first.get();
    core.AddPage(std::move(first));
    core.AddPage(std::make_unique<RefusingPage>(20));
    DialogLayout one, two;
    // The layouts are passed in the same order as the pages were added, and the field ids 10 and
    // 20 match the control ids those pages report.
    one.title = "&One";
    one.fields = {{10, "A:"}};
    two.title = "&Two";
    two.fields = {{20, "B:"}};
    CPropertySheetWindow window(nullptr, core, "Sheet", {one, two});
    // The window is never run modally here, so its initialisation is started by hand.
    window.InitDialog();
    wxBookCtrlBase* book = window.GetBookCtrl();

    shown->mayLeave = false;
    book->SetSelection(1);
    // Queued events are run before the checks, so a correction made through a posted event is
    // finished too.
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(book->GetSelection(), 0);
    // The tab shown and the core's active page have to agree after a refusal, or the core would
    // work on a page the user does not see.
    EXPECT_EQ(core.GetActivePage(), 0);
    // T is the mnemonic of "&Two". This way of changing page must ask the page shown as well.
    window.SelectPageByMnemonic('T');
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(book->GetSelection(), 0) << "Alt+T is refused too";

    shown->mayLeave = true;
    book->SetSelection(1);
    EXPECT_EQ(book->GetSelection(), 1);
    EXPECT_EQ(core.GetActivePage(), 1);
}

TEST(StyleEditorWindow, ShowsSixTabsAndAPreviewBesideThemThatFollowsAPickedColour)
{
    const std::filesystem::path preview =
        std::filesystem::path(::testing::TempDir()) / "style-window-preview.htm";
    // Removes a preview left by an earlier run, so the text read at the end can only come from
    // this one. A file that does not exist is no error here.
    std::filesystem::remove(preview);
    StyleRecord record;
    CStyleEditorSheet sheet(record, nullptr);
    sheet.m_strPreviewPath = preview.string();

    const int answer = RunShownDialog<CPropertySheetWindow>(sheet, [&](CPropertySheetWindow& window) {
        wxBookCtrlBase* book = window.GetBookCtrl();
        ASSERT_EQ(book->GetPageCount(), 6u);
        const char* captions[] = {"Name", "Alignment", "Borders", "Colors", "Font", "Text"};
        for (size_t i = 0; i < 6; ++i)
            EXPECT_EQ(wxStripMenuCodes(book->GetPageText(i)), captions[i]);
        EXPECT_EQ(book->GetSelection(), CStyleEditorSheet::kNameTab);

        // The browser, when the system has a web engine, stands in the
        // strip right of the pages.
        if (wxWindow* browser = window.FindWindow(CPreviewBrowserWindow::kBrowserId)) {
            const wxRect place = browser->GetRect();
            EXPECT_EQ(place.width, 150);
            EXPECT_EQ(place.y, 25);
            // At least 20 pixels separate the pages from the browser, and the next check keeps it
            // inside the window.
            EXPECT_GE(place.x, book->GetRect().GetRight() + 20);
            EXPECT_LE(place.GetRight(), window.GetClientSize().x);
        }

        // SetSelection sends the page change events, which is how the core learns of the new tab.
        book->SetSelection(CStyleEditorSheet::kColorTab);
        ASSERT_EQ(sheet.GetActivePage(), CStyleEditorSheet::kColorTab);
        auto* button = dynamic_cast<CColorButton*>(window.FindWindow(ColorStylePage::IDC_BACKGROUND_COLOR));
        ASSERT_NE(button, nullptr);
        // The top byte 02 is the palette mark. Blue is 00 and green and red are FF, which makes
        // yellow, and the rule must hold it by that name.
        button->SetColor(0x0200FFFF);
        wxCommandEvent picked(EVT_COLOR_CHANGED, ColorStylePage::IDC_BACKGROUND_COLOR);
        picked.SetEventObject(button);
        picked.SetInt(static_cast<int>(0x0200FFFF));
        // The event goes to the button's parent, the page, as it would after a real choice in the
        // colour button.
        button->GetParent()->GetEventHandler()->ProcessEvent(picked);
        EXPECT_EQ(record[kSlotBackgroundColor], "yellow");
        // The file is read straight after the event, so the preview must already be written when
        // ProcessEvent returns.
        std::ifstream file(preview);
        std::stringstream text;
        text << file.rdbuf();
        // The test gives the style no name, and the preview writes its rule under .UnKnown.
        EXPECT_NE(text.str().find(".UnKnown{background-color: yellow}"), std::string::npos) << text.str();
    });
    EXPECT_EQ(answer, IDCANCEL);
}

} // namespace
