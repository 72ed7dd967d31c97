// The windows of the Hyperlink and Named Anchor dialogs: each builds over
// its core with its controls, and the Hyperlink window hands a choice from
// the URL list to the core at once.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "ShownDialog.h"
#include "commands/HyperlinkDlg.h"
#include "dialogs/DialogWindow.h"

namespace {

template <class Control> Control* Find(wxWindow& window, int id)
{
    auto* control = dynamic_cast<Control*>(window.FindWindow(id));
    EXPECT_NE(control, nullptr) << "control " << id;
    return control;
}

TEST(LinkDialogsWindow, HyperlinkShowsItsControls)
{
    CHyperlinkDlg link(nullptr, nullptr);
    RunShownDialog<CDialogWindow>(link, [&](CDialogWindow& shown) {
        EXPECT_EQ(shown.GetTitle(), "Hyperlink");
        auto* url = Find<wxComboBox>(shown, IDC_HL_URL);
        Find<wxComboBox>(shown, IDC_HL_BOOKMARK);
        for (int id : {int(IDC_HL_BROWSE), int(IDC_HL_RUN_BROWSER), int(IDC_HL_SELECT_TARGET), int(IDOK),
                       int(IDCANCEL)})
            Find<wxButton>(shown, id);
        EXPECT_FALSE(shown.FindWindow(IDC_HL_SELECT_TARGET)->IsEnabled());
        EXPECT_FALSE(shown.FindWindow(IDC_HL_BOOKMARK)->IsEnabled()) << "no names to offer";
        if (auto* note = Find<wxStaticText>(shown, IDC_HL_NOTE)) {
            EXPECT_NE(note->GetLabel().Find("Select Target"), wxNOT_FOUND);
        }
        if (auto* target = Find<wxComboBox>(shown, IDC_HL_TARGET)) {
            EXPECT_EQ(target->FindString("_blank") != wxNOT_FOUND, true);
            EXPECT_EQ(target->GetCount(), 4u);
        }
        if (!url)
            return;
        // A URL typed and then chosen from the list reaches the core.
        url->Append("chosen.htm");
        url->SetSelection(url->GetCount() - 1);
        wxCommandEvent chosen(wxEVT_COMBOBOX, IDC_HL_URL);
        chosen.SetEventObject(url);
        url->GetEventHandler()->ProcessEvent(chosen);
        wxTheApp->Yield();
        EXPECT_EQ(link.m_strUrl, "chosen.htm");
    });
}

TEST(LinkDialogsWindow, NamedAnchorShowsItsNameField)
{
    CNamedAnchorDlg anchor(nullptr);
    anchor.m_strName = "intro";
    RunShownDialog<CDialogWindow>(anchor, [&](CDialogWindow& shown) {
        EXPECT_EQ(shown.GetTitle(), "Named Anchor");
        if (auto* name = Find<wxTextCtrl>(shown, IDC_NA_NAME)) {
            name->ChangeValue("top");
        }
        shown.Press(IDOK);
        EXPECT_FALSE(shown.IsModal()) << "OK closes it";
    });
    EXPECT_EQ(anchor.m_strName, "top");
}

} // namespace
