/*
 * Lets a dialog layout hold an area drawn by its core. The field's create function makes a child
 * window that hands its client rectangle to the painter on every paint event. The field's string
 * value is kept as the window's name, and a changed value triggers the repaint.
 */
#include "dialogs/PaintedField.h"

#include <wx/dcclient.h>
#include <wx/window.h>

#include "platform/gui/WxDeviceContext.h"

namespace {

// A window whose painting is a core's drawing into its client area.
class CCorePaintArea : public wxWindow {
public:
    CCorePaintArea(wxWindow* parent, int id, const wxSize& size, CorePainter painter)
        : wxWindow(parent, id, wxDefaultPosition, size, wxFULL_REPAINT_ON_RESIZE), m_painter(std::move(painter))
    {
        // Tells the toolkit that the paint handler draws the whole background, so nothing is
        // erased first; the painter has to cover the full rectangle.
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        SetMinSize(size);
        Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
            wxPaintDC dc(this);
            CWxDeviceContext context(dc);
            const wxSize client = GetClientSize();
            m_painter(context, CRect(0, 0, client.x, client.y));
        });
    }

private:
    CorePainter m_painter;
};

} // namespace

DialogLayout::Field PaintedField(int id, wxSize size, CorePainter painter)
{
    DialogLayout::Field field(id, "", DialogLayout::Custom);
    // Size and painter are captured by value because the function runs after PaintedField has
    // returned. The parent window owns the new child.
    field.custom.create = [size, painter](wxWindow* parent, int controlId) -> wxWindow* {
        return new CCorePaintArea(parent, controlId, size, painter);
    };
    field.custom.get = [](const wxWindow& window) { return window.GetName().utf8_string(); };
    field.custom.set = [](wxWindow& window, const std::string& value) {
        // Setting the value it already has causes no repaint.
        if (window.GetName().utf8_string() != value) {
            window.SetName(wxString::FromUTF8(value));
            window.Refresh();
        }
    };
    return field;
}
