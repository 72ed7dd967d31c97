/*
 * Builds a tabbed dialog whose pages are added one by one and which is finished by a single
 * closing call that makes the buttons, selects the first page and sets the size. The captions are
 * stored beside the book control, and a key hook searches them to switch pages by Alt+letter. The
 * paint handler measures the finished button row to find room for the product name, so it draws
 * nothing until the buttons exist.
 */
#include "dialogs/PropertySheet.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/settings.h>

#include "platform/Mnemonics.h"
#include "platform/StringTable.h"
#include "util/StringIds.h"

NPropertySheet::NPropertySheet(unsigned captionId, wxWindow* parent, int firstPage)
    : NPropertySheet(wxString::FromUTF8(LoadString(captionId)), parent, firstPage)
{
}

// A width of 0 in the pixel size lets the toolkit choose the width that suits the 24 pixel height.
NPropertySheet::NPropertySheet(const wxString& caption, wxWindow* parent, int firstPage)
    : wxPropertySheetDialog(parent, wxID_ANY, caption), m_nFirstPage(firstPage),
      m_captionFont(wxFontInfo(wxSize(0, 24)).FaceName("Arial").Bold().Italic())
{
    // The hook sees a key before the focused control does, so Alt+letter works wherever the focus
    // is.
    Bind(wxEVT_CHAR_HOOK, &NPropertySheet::OnCharHook, this);
    Bind(wxEVT_PAINT, &NPropertySheet::OnPaint, this);
}

void NPropertySheet::AddPage(wxWindow* page, const std::string& caption)
{
    // Caption and page are added together so that an index into m_captions is also the page's
    // index in the book; adding a page to the book directly would break the mnemonics.
    m_captions.push_back(caption);
    GetBookCtrl()->AddPage(page, wxString::FromUTF8(caption));
}

void NPropertySheet::FinishLayout()
{
    // No Apply button.
    CreateButtons(wxOK | wxCANCEL);
    // A first page out of range, such as 4 in a sheet of four pages, is ignored and the book keeps
    // its own selection.
    if (m_nFirstPage >= 0 && static_cast<size_t>(m_nFirstPage) < GetBookCtrl()->GetPageCount())
        GetBookCtrl()->SetSelection(m_nFirstPage);
    LayoutDialog();
}

bool NPropertySheet::SelectPageByMnemonic(int key)
{
    // Key codes above 0x7F include the toolkit's special keys, such as the function keys, which
    // must not be taken for letters.
    if (key < 0 || key > 0x7F)
        return false;
    const int page = FindPageByMnemonic(m_captions, static_cast<char32_t>(key));
    if (page < 0 || static_cast<size_t>(page) >= GetBookCtrl()->GetPageCount())
        return false;
    GetBookCtrl()->SetSelection(page);
    return true;
}

void NPropertySheet::OnCharHook(wxKeyEvent& event)
{
    // Ctrl is excluded because AltGr arrives as Ctrl+Alt on some keyboards and is used for typing.
    // A key that selected a page is not skipped, so it goes no further.
    if (event.AltDown() && !event.ControlDown() && SelectPageByMnemonic(event.GetKeyCode()))
        return;
    event.Skip();
}

void NPropertySheet::OnPaint(wxPaintEvent&)
{
    // Made before any early return: on Windows a paint handler that creates no paint DC leaves the
    // area invalid and is called again and again.
    wxPaintDC dc(this);
    const std::string name = LoadString(IDS_APP_TITLE);
    // The text runs from the tab control's left edge to the buttons; the
    // leftmost shown button of the row of OK and Cancel ends it (the
    // toolkit may put either first; a wizard has Back and Next there too).
    const wxWindow* ok = FindWindow(wxID_OK);
    const wxWindow* cancel = FindWindow(wxID_CANCEL);
    // With both buttons this takes the left one, with one button that one, and with none it is
    // null, which ends the painting below.
    const wxWindow* button =
        ok && cancel ? (ok->GetPosition().x < cancel->GetPosition().x ? ok : cancel) : (ok ? ok : cancel);
    if (name.empty() || !button || !GetBookCtrl())
        return;
    // Each hit moves the limit further left. With OK at x 300, Cancel at 390 and Back at 120 in
    // the same row, the search starts from OK and ends at Back.
    for (const wxWindow* child : GetChildren())
        if (dynamic_cast<const wxButton*>(child) && child->IsShown() &&
            child->GetPosition().y == button->GetPosition().y &&
            child->GetPosition().x < button->GetPosition().x)
            button = child;
    const wxRect buttonRect = button->GetRect();
    const int left = GetBookCtrl()->GetPosition().x;
    // With the book at x 8 and the leftmost button at 120, the box is 112 pixels wide. Longer text
    // is cut off by the clipping region instead of running under the buttons.
    const wxRect box(left, buttonRect.y, buttonRect.x - left, buttonRect.height);
    if (box.width <= 0)
        return;
    const wxString text = wxString::FromUTF8(name);
    dc.SetFont(m_captionFont);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetClippingRegion(box);
    // Centres the text in the button's height: a 24 pixel text in a 30 pixel box at y 400 starts
    // at 403.
    const int y = box.y + (box.height - dc.GetTextExtent(text).GetHeight()) / 2;
    // Embossed: the highlight one pixel right and down, the shadow over it.
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT));
    dc.DrawText(text, box.x + 1, y + 1);
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW));
    dc.DrawText(text, box.x, y);
}
