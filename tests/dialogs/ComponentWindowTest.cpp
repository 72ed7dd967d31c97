// The window parts every component dialog shares, on a component core of
// the tests' own: the hyperlink check box in the label column greying the
// link combo and Browse, the six alignment entries, the colour buttons
// showing the core's colours, and OK reading "&Finish" from a wizard.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>

#include "../commands/TestComponentDlg.h"
#include "dialogs/ColorButton.h"
#include "dialogs/ComponentWindowParts.h"

namespace {

DialogLayout TestLayout()
{
    DialogLayout layout;
    layout.title = "Clock";
    layout.fields = {ComponentColorField(kTestComponentIds.fore, "Foreground Color..."),
                     ComponentColorField(kTestComponentIds.back, "Background Color..."),
                     ComponentAlignField(kTestComponentIds), ComponentLinkField(kTestComponentIds)};
    layout.buttons = ComponentButtons();
    return layout;
}

template <class T> T* Control(wxWindow& dialog, int id)
{
    T* control = dynamic_cast<T*>(dialog.FindWindow(id));
    EXPECT_NE(control, nullptr) << id;
    return control;
}

} // namespace

TEST(ComponentWindow, SharedControlsFollowTheCore)
{
    for (int fromWizard : {0, 1}) {
        TestComponentDlg core(nullptr, fromWizard, nullptr);
        core.m_crBack = PALETTERGB(255, 0, 0);
        CComponentWindow window(nullptr, core, TestLayout());
        bool shown = false;
        window.m_onShown = [&](CComponentWindow&) { shown = true; };
        window.InitDialog();
        EXPECT_TRUE(shown);
        auto* ok = Control<wxButton>(window, IDOK);
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->GetLabel(), fromWizard ? "&Finish" : "OK");
        if (fromWizard)
            continue;

        auto* align = Control<wxComboBox>(window, kTestComponentIds.align);
        auto* hyperlink = Control<wxCheckBox>(window, kTestComponentIds.hyperlink);
        auto* link = Control<wxComboBox>(window, kTestComponentIds.link);
        auto* browse = Control<wxButton>(window, kTestComponentIds.browse);
        auto* back = Control<CColorButton>(window, kTestComponentIds.back);
        ASSERT_TRUE(align && hyperlink && link && browse && back);
        ASSERT_EQ(align->GetCount(), 6u);
        EXPECT_EQ(align->GetString(5), "Right");
        EXPECT_EQ(align->GetStringSelection(), "None");
        EXPECT_EQ(back->GetColor(), PALETTERGB(255, 0, 0));
        EXPECT_EQ(link->GetString(0), "http://");
        EXPECT_FALSE(link->IsEnabled());
        EXPECT_FALSE(browse->IsEnabled());

        // The check box ungreys both; the align choice reaches the core.
        hyperlink->SetValue(true);
        window.Press(kTestComponentIds.hyperlink);
        EXPECT_TRUE(link->IsEnabled());
        EXPECT_TRUE(browse->IsEnabled());
        align->SetStringSelection("Middle");
        window.Press(kTestComponentIds.align);
        ASSERT_TRUE(core.UpdateData(true));
        EXPECT_EQ(core.m_nAlign, 2);
    }
}
