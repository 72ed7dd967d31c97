// The picture of an image button, chosen through the Button Properties
// dialog's "I&mage" with real pictures: OK writes SRC relative to the page,
// WIDTH and HEIGHT, and the field opens the new picture.
#include <gtest/gtest.h>

#include "ImageDialogFixture.h"
#include "commands/FormFieldDlgs.h"
#include "commands/ImagePropertiesDlg.h"
#include "elements/FormElements.h"
#include "util/Picture.h"

namespace {

class ButtonPicture : public ImageDialogTest {
protected:
    CInputElement* Input() { return dynamic_cast<CInputElement*>(Find(TAG_INPUT)); }
    static std::string InputTag(const std::string& page)
    {
        const size_t at = page.find("<input");
        return at == std::string::npos ? std::string() : page.substr(at, page.find('>', at) + 1 - at);
    }
};

TEST_F(ButtonPicture, AChosenPictureGivesSrcSizeAndReloads)
{
    Open("<form><p>café <input type=\"image\" name=\"go\" src=\"p.png\"> 日本</p></form>");
    ASSERT_NE(Input()->GetPicture(), nullptr);
    EXPECT_EQ(Input()->GetPicture()->GetWidth(), 40);
    dialogs.Expect(CButtonPropertiesDlg::IDD, {{{}, IDC_BT_PICTURE}, {{}, IDOK}});
    dialogs.Expect(CImagePropertiesDlg::IDD, {{{{IDC_IP_IMAGE, "c.gif"}}, IDOK}});
    const std::string after = RunAndUndo([&] { EXPECT_EQ(RunFormFieldDlg(View(), Input()), IDOK); });
    ASSERT_GE(dialogs.ShownDialogs().size(), 2u);
    EXPECT_EQ(dialogs.ShownDialogs()[1].initial.text.at(IDC_IP_IMAGE), folder / "p.png")
        << "the chooser starts from the field's picture";
    // The chooser kept the width and fitted the height to the new
    // picture's 7 x 5.
    EXPECT_EQ(InputTag(after), "<input type=\"image\" name=\"go\" width=\"40\" height=\"29\" src=\"c.gif\">");

    // Done again without Undo: the field shows the new picture.
    dialogs.Expect(CButtonPropertiesDlg::IDD, {{{}, IDC_BT_PICTURE}, {{}, IDOK}});
    dialogs.Expect(CImagePropertiesDlg::IDD, {{{{IDC_IP_IMAGE, "c.gif"}}, IDOK}});
    EXPECT_EQ(RunFormFieldDlg(View(), Input()), IDOK);
    s->Settle();
    ASSERT_NE(Input()->GetPicture(), nullptr);
    EXPECT_EQ(Input()->GetPicture()->GetWidth(), 7);
}

TEST_F(ButtonPicture, AnUnchangedPictureKeepsItsSrc)
{
    // The chooser confirmed on the same picture changes nothing but a size.
    Open("<form><p><input type=\"image\" src=\"./p.png\" width=\"40\" height=\"30\"></p></form>");
    dialogs.Expect(CButtonPropertiesDlg::IDD, {{{}, IDC_BT_PICTURE}, {{}, IDOK}});
    dialogs.Expect(CImagePropertiesDlg::IDD, {{{{IDC_IP_NEW_WIDTH, "20"}}, IDC_IP_NEW_WIDTH}, {{}, IDOK}});
    const std::string before = InputTag(Body());
    const std::string after = RunAndUndo([&] { EXPECT_EQ(RunFormFieldDlg(View(), Input()), IDOK); });
    EXPECT_EQ(InputTag(after), "<input type=\"image\" width=\"20\" height=\"15\" src=\"p.png\">");
    EXPECT_NE(before.find("src=\"p.png\""), std::string::npos) << "the page writes its SRC so: " << before;
}

} // namespace
