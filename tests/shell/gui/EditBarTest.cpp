// The Text bar in the main window: what its lists hold, their width by
// button size, the colour swatch, the format list following the caret,
// a paragraph format posted to the main window, and a font chosen for a
// selection as one FONT and one undo step.
#include <wx/combobox.h>
#include <wx/fontenum.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "../../view/gui/PageWindowFixture.h"
#include "commands/PageCommands.h"
#include "model/PageTree.h"
#include "util/CommandIds.h"
#include "shell/gui/EditBar.h"

namespace {

// Puts an edit bar into the page window fixture's parent window, so a test can open a page, move
// the caret with keys and see how the bar's lists react.
class EditBarTest : public PageWindowTest {
protected:
    // As a child window the bar is destroyed along with its parent, so the plain pointer needs no
    // delete.
    EditBarTest() { bar = new CEditBar(parent); }

    // Gives the entries as UTF-8 in list order, so they compare directly with the literals in the
    // tests.
    static std::vector<std::string> Entries(wxComboBox* list)
    {
        std::vector<std::string> out;
        for (unsigned i = 0; i < list->GetCount(); ++i)
            out.push_back(list->GetString(i).utf8_string());
        return out;
    }
    // The lists' update handlers run, as they do when the program is idle.
    void UpdateLists()
    {
        // UpdateWindowUI sends the update event at once. No event loop runs in between, so without
        // this call the lists would keep their earlier state.
        bar->GetFormatList()->UpdateWindowUI();
        bar->GetFontList()->UpdateWindowUI();
    }
    std::string FormatShown() const { return bar->GetFormatList()->GetStringSelection().utf8_string(); }
    // Chooses an entry of a list as a click in its drop-down does.
    static void Choose(wxComboBox* list, const std::string& entry)
    {
        // Selecting from code sends no event in wxWidgets, so the event a click would cause is
        // built by hand below and handled before Choose returns.
        list->SetStringSelection(wxString::FromUTF8(entry));
        wxCommandEvent event(wxEVT_COMBOBOX, list->GetId());
        event.SetEventObject(list);
        event.SetInt(list->GetSelection());
        list->GetEventHandler()->ProcessEvent(event);
    }

    CEditBar* bar = nullptr;
};

TEST_F(EditBarTest, TheListsHoldTheParagraphFormatsAndTheInstalledFaces)
{
    EXPECT_EQ(Entries(bar->GetFormatList()),
              (std::vector<std::string>{"Normal", "Preformatted", "Address", "Heading 1", "Heading 2",
                                        "Heading 3", "Heading 4", "Heading 5", "Heading 6", "Numbered List",
                                        "Bullet List", "Term", "Definition"}));
    EXPECT_EQ(FormatShown(), "Normal");
    // The lists stand in the first and third places, the colour button
    // after them.
    EXPECT_EQ(bar->FindToolByIndex(0)->GetWindow(), bar->GetFormatList());
    EXPECT_EQ(bar->FindToolByIndex(2)->GetWindow(), bar->GetFontList());
    EXPECT_EQ(bar->FindToolByIndex(4)->GetId(), WindowIdOf(ID_TEXT_COLOR));

    const std::vector<std::string> fonts = Entries(bar->GetFontList());
    EXPECT_EQ(bar->GetFontList()->GetStringSelection(), "(Default font)");
    // Counting exactly 1 catches both a face left out and a face entered twice.
    for (const wxString& face : wxFontEnumerator::GetFacenames())
        EXPECT_EQ(std::count(fonts.begin(), fonts.end(), face.utf8_string()), 1) << face;
    EXPECT_EQ(fonts.size(), std::set<std::string>(fonts.begin(), fonts.end()).size()) << "each face once";
    // The parenthesis sorts before letters, which keeps the default entry on top and makes entry 1
    // the first real face, as the font test relies on.
    EXPECT_EQ(fonts.front(), "(Default font)") << "sorted";
}

TEST_F(EditBarTest, LargeButtonsWidenBothLists)
{
    bar->ApplyStyles(false);
    EXPECT_EQ(bar->GetFormatList()->GetSize().GetWidth(), 120);
    EXPECT_EQ(bar->GetFontList()->GetSize().GetWidth(), 120);
    bar->ApplyStyles(true);
    EXPECT_EQ(bar->GetFormatList()->GetSize().GetWidth(), 160);
    EXPECT_EQ(bar->GetFontList()->GetSize().GetWidth(), 160);
    // Going back to small buttons must restore 120: the width is set for the button size and not
    // added to.
    bar->ApplyStyles(false);
    EXPECT_EQ(bar->GetFormatList()->GetSize().GetWidth(), 120);
}

TEST_F(EditBarTest, TheColourButtonShowsTheColourInAGreyFrame)
{
    // Fetches the tool's bitmap anew on each call, so a check after a colour or size change sees
    // the current image and not an earlier one.
    const auto pixel = [&](int x, int y) {
        const wxImage image = bar->FindTool(WindowIdOf(ID_TEXT_COLOR))
                                  ->GetBitmapBundle()
                                  .GetBitmap(wxDefaultSize)
                                  .ConvertToImage();
        return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y))
            .GetAsString(wxC2S_HTML_SYNTAX);
    };
    EXPECT_EQ(pixel(10, 10), "#000000") << "palette black at first";
    // The red part is the lowest byte of the number, so 0x0000FF is red here, while the HTML form
    // of the pixel puts it first.
    bar->SetColorButtonColor(0x0000FF); // red
    EXPECT_EQ(bar->GetTextColor(), 0x0000FFu);
    EXPECT_EQ(pixel(10, 10), "#FF0000");
    EXPECT_EQ(pixel(4, 4), "#FF0000");
    EXPECT_EQ(pixel(2, 2), "#7F7F7F");
    // Walking in from the corner, the frame is at 2, a gap at 3 and the colour from 4 on.
    EXPECT_NE(pixel(3, 3), "#FF0000");
    bar->ApplyStyles(true);
    EXPECT_EQ(pixel(30, 30), "#FF0000") << "the large image too";
    // The frame lies at 32 on the far side of the large image, so it has grown with the image.
    EXPECT_EQ(pixel(32, 32), "#7F7F7F");
}

TEST_F(EditBarTest, TheFormatListFollowsTheCaret)
{
    OpenPage("heading.htm", "<html><body><h3>café 日本</h3><p>plain</p></body></html>");
    UpdateLists();
    EXPECT_EQ(FormatShown(), "Heading 3");
    EXPECT_TRUE(bar->GetFormatList()->IsEnabled());
    // Moves the caret from the heading into the plain paragraph; the list changes only once its
    // update handler has run.
    Press(WXK_DOWN);
    UpdateLists();
    EXPECT_EQ(FormatShown(), "Normal");
    Press(WXK_UP);
    bar->SyncWithElement(nullptr);
    EXPECT_EQ(FormatShown(), "Normal") << "no element: Normal";
    OnViewSource(view->CommandTarget());
    UpdateLists();
    EXPECT_FALSE(bar->GetFormatList()->IsEnabled()) << "not in source mode";
    EXPECT_FALSE(bar->GetFontList()->IsEnabled());
}

TEST_F(EditBarTest, AChosenParagraphFormatIsPostedToTheMainWindow)
{
    OpenTwoParagraphs();
    std::vector<int> posted;
    // The range runs from Normal to Heading 6. Heading 3 is entry 5 of the list, and 30176 + 5 =
    // 30181.
    parent->Bind(
        wxEVT_MENU, [&](wxCommandEvent& event) { posted.push_back(event.GetId()); }, 30176, 30184);
    Choose(bar->GetFormatList(), "Heading 3");
    // The bar posts the command instead of handling it on the spot, so it waits in the queue until
    // this call delivers it.
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(posted, std::vector<int>{30181});
}

TEST_F(EditBarTest, AFontChosenForASelectionIsOneFontAndOneUndoStep)
{
    OpenPage("font.htm", "<html><body><p>ab café 日本語 cd</p></body></html>");
    // Three steps pass "ab " and put the caret before "café". The seven with Shift then take c, a,
    // f, é, the space, 日 and 本, and leave 語 outside.
    for (int i = 0; i < 3; ++i)
        Press(WXK_RIGHT);
    // The window lays the page out between keys, as its paint does.
    for (int i = 0; i < 7; ++i) {
        Press(WXK_RIGHT, WXK_NONE, wxMOD_SHIFT);
        frame->LayOutPage();
    }
    ASSERT_EQ(parent->ActiveView(), view);
    ASSERT_NE(doc->GetRazoruDoc()->GetPageTree()->GetFirstSelected(view, false), nullptr);
    const std::string before = Body();
    // Kept as a starting count, so the check below measures only what the font choice adds.
    const size_t steps = view->GetUndoList()->size();
    const std::vector<std::string> fonts = Entries(bar->GetFontList());
    // Entry 0 is the default font, so a real face needs at least two entries.
    ASSERT_GE(fonts.size(), 2u);
    const std::string face = fonts[1];

    Choose(bar->GetFontList(), face);
    frame->LayOutPage();
    // A single FONT must span the accented word, the space and the two ideographs, with the text
    // on both sides left outside it.
    EXPECT_EQ(Body(), "<p>ab <font face=\"" + face + "\">café 日本</font>語 cd</p>");
    EXPECT_EQ(view->GetUndoList()->size(), steps + 1);
    EXPECT_TRUE(doc->GetRazoruDoc()->IsModified());

    // One undo has to bring back the exact markup, which shows that the step held the whole
    // change.
    OnEditUndo(view->CommandTarget());
    frame->LayOutPage();
    EXPECT_EQ(Body(), before);
}

} // namespace
