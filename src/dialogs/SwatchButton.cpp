// The colour button of the dialogs.
#include "dialogs/SwatchButton.h"

#include <wx/bmpbuttn.h>
#include <wx/colordlg.h>
#include <wx/dcmemory.h>

namespace {

// Both the drawn bitmap and its rectangle take this size, so the black frame runs along the
// bitmap's edge.
const wxSize kSwatchSize(48, 16);

class CSwatchButton : public wxBitmapButton {
public:
    // Swatch is static because it runs here to build the base class, before m_colour exists. The
    // black passed in must match m_colour's starting value, or the button would show one colour
    // and report another.
    CSwatchButton(wxWindow* parent, int id) : wxBitmapButton(parent, id, Swatch(*wxBLACK))
    {
        // The colour is picked before the dialog hears of the click.
        Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
            wxColourData data;
            data.SetColour(m_colour);
            wxColourDialog dialog(wxGetTopLevelParent(this), &data);
            if (dialog.ShowModal() == wxID_OK)
                SetColour(dialog.GetColourData().GetColour());
            // Skip passes the click on to the dialog's own handlers, after a cancelled colour
            // dialog as well as after a new pick.
            event.Skip();
        });
    }
    void SetColour(const wxColour& colour)
    {
        // The stored colour and the bitmap change together, since the layout reads m_colour while
        // the user sees only the bitmap.
        m_colour = colour;
        SetBitmap(Swatch(colour));
        Refresh();
    }
    const wxColour& GetColour() const { return m_colour; }

private:
    static wxBitmap Swatch(const wxColour& colour)
    {
        wxBitmap bitmap(kSwatchSize);
        wxMemoryDC dc(bitmap);
        dc.SetBrush(wxBrush(colour));
        dc.SetPen(*wxBLACK_PEN);
        dc.DrawRectangle(wxPoint(0, 0), kSwatchSize);
        return bitmap;
    }

    wxColour m_colour = *wxBLACK;
};

} // namespace

DialogLayout::CustomControl SwatchButtonControl()
{
    DialogLayout::CustomControl control;
    control.create = [](wxWindow* parent, int id) -> wxWindow* { return new CSwatchButton(parent, id); };
    control.get = [](const wxWindow& window) -> std::string {
        const auto* button = dynamic_cast<const CSwatchButton*>(&window);
        return button ? button->GetColour().GetAsString(wxC2S_HTML_SYNTAX).utf8_string() : std::string();
    };
    control.set = [](wxWindow& window, const std::string& value) {
        wxColour colour(wxString::FromUTF8(value));
        // Text that doesn't parse as a colour leaves the button as it was, and an equal colour
        // causes no repaint.
        if (auto* button = dynamic_cast<CSwatchButton*>(&window); button && colour.IsOk() &&
                                                                  colour != button->GetColour())
            button->SetColour(colour);
    };
    return control;
}
