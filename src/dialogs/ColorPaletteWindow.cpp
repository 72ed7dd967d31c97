// The palette popup's window, the system colour dialog of "More..." and the
// RGB dialog's window.
#include "dialogs/ColorPaletteWindow.h"

#include <wx/button.h>
#include <wx/colordlg.h>
#include <wx/dcbuffer.h>
#include <wx/display.h>
#include <wx/textctrl.h>

#include "dialogs/ColorButton.h"
#include "dialogs/DialogWindow.h"
#include "dialogs/WxDialogRunner.h"
#include "shell/RazoruApp.h"

namespace {

// A window filled with one colour, framed by its border style: the
// palette's cells (sunk) and the RGB dialog's preview (raised).
class CColorWell : public wxWindow {
public:
    CColorWell(wxWindow* parent, const wxPoint& pos, const wxSize& size, long border)
        : wxWindow(parent, wxID_ANY, pos, size, border)
    {
        // Required by the buffered paint DC, which then has to fill the whole client area itself.
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
            wxAutoBufferedPaintDC dc(this);
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.SetBrush(wxBrush(ColorOfColorRef(m_color)));
            dc.DrawRectangle(GetClientRect());
        });
    }
    void SetColor(COLORREF color)
    {
        m_color = color;
        Refresh();
    }
    COLORREF GetColor() const { return m_color; }

private:
    COLORREF m_color = 0;
};

// Template 5100 in dialog units: cells of 11 by 10 at these columns and
// rows, "More..." of 47 by 11 under them, the popup 49 by 73.
constexpr int kCellColumns[] = {1, 13, 25, 37};
constexpr int kCellRows[] = {1, 12, 24, 36, 48};

// The run's custom colours when there is no application (tests).
COLORREF g_runCustomColors[CUSTOM_COLOR_COUNT] = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
                                                  0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
                                                  0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};

// The application's custom colours, which it loads at start and keeps in
// its settings at exit (LoadCustomColors, SaveCustomColors).
std::span<COLORREF, CUSTOM_COLOR_COUNT> CustomColors()
{
    // The span is a view, not a copy: colours written through it land directly in the
    // application's array, or in the fallback array when there is no application.
    if (theApp)
        return std::span<COLORREF, CUSTOM_COLOR_COUNT>(theApp->m_customColors);
    return std::span<COLORREF, CUSTOM_COLOR_COUNT>(g_runCustomColors);
}

} // namespace

// Shows the system's colour dialog with the given custom colours and returns the chosen colour, or
// nullopt on Cancel. The span is both input and output.
std::optional<COLORREF> RunSystemColorDialog(std::span<COLORREF, CUSTOM_COLOR_COUNT> customColors)
{
    wxColourData data;
    data.SetChooseFull(true);
    for (int i = 0; i < CUSTOM_COLOR_COUNT; ++i)
        data.SetCustomColour(i, ColorOfColorRef(customColors[static_cast<size_t>(i)]));
    wxColourDialog dialog(nullptr, &data);
    const bool chosen = dialog.ShowModal() == wxID_OK;
    const wxColourData& result = dialog.GetColourData();
    // Read back before the answer is looked at, so custom colours the dialog reports are kept
    // after Cancel too. An invalid colour leaves its slot unchanged.
    for (int i = 0; i < CUSTOM_COLOR_COUNT; ++i) {
        const wxColour colour = result.GetCustomColour(i);
        if (colour.IsOk())
            customColors[static_cast<size_t>(i)] = RGB(colour.Red(), colour.Green(), colour.Blue());
    }
    if (!chosen)
        return std::nullopt;
    const wxColour colour = result.GetColour();
    return RGB(colour.Red(), colour.Green(), colour.Blue());
}

CColorPaletteWindow::CColorPaletteWindow(wxWindow* parent, CColorPaletteDlg& core)
    : wxDialog(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxBORDER_NONE), m_core(core)
{
    const CPaletteTables& tables = core.Tables();
    const wxSize cellSize = ConvertDialogToPixels(wxSize(11, 10));
    for (int i = 0; i < PALETTE_SIZE; ++i) {
        // Cells run left to right, then down: index 5 takes column 1 and row 1, which is (13, 12)
        // in dialog units. The tables hold 4 x 5 places, so PALETTE_SIZE must not exceed 20.
        const wxPoint at = ConvertDialogToPixels(wxPoint(kCellColumns[i % 4], kCellRows[i / 4]));
        auto* cell = new CColorWell(this, at, cellSize, wxBORDER_SUNKEN);
        cell->SetColor(tables.PaletteColorTable[static_cast<size_t>(i)]);
        const int id = CColorPaletteDlg::IDC_FIRST_CELL + i;
        // The cells have automatic window ids; the palette id is captured by value and given to
        // Press(). FindControl() maps the same ids back to windows.
        cell->Bind(wxEVT_LEFT_DOWN, [this, id](wxMouseEvent&) { Press(id); });
        m_cells[static_cast<size_t>(i)] = cell;
    }
    m_more = new wxButton(this, wxID_ANY, "&More...", ConvertDialogToPixels(wxPoint(1, 60)),
                          ConvertDialogToPixels(wxSize(47, 11)));
    m_more->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Press(CColorPaletteDlg::IDC_MORE_COLORS); });
    SetClientSize(ConvertDialogToPixels(wxSize(49, 73)));

    Bind(wxEVT_LEFT_DOWN, &CColorPaletteWindow::OnMouse, this);
    Bind(wxEVT_RIGHT_DOWN, &CColorPaletteWindow::OnMouse, this);
    Bind(wxEVT_MIDDLE_DOWN, &CColorPaletteWindow::OnMouse, this);
    Bind(wxEVT_LEFT_UP, &CColorPaletteWindow::OnMouse, this);
    // Empty on purpose: wxWidgets insists that a window which captures the mouse handles its loss,
    // and the popup simply stays open.
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [](wxMouseCaptureLostEvent&) {});
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) {
        // EndPopup() ends a modal run only, so a popup shown without one is hidden instead.
        if (IsModal())
            EndPopup(IDCANCEL);
        else
            Hide();
    });
    // The hook sees Escape before the focused child does, so it cancels the popup even while
    // "More..." has the focus. Other keys pass on.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE)
            EndPopup(IDCANCEL);
        else
            event.Skip();
    });
}

// Cell ids are consecutive, so the offset from the first one is the index into m_cells. An id that
// is neither a cell nor "More..." gives nullptr.
wxWindow* CColorPaletteWindow::FindControl(int id) const
{
    if (id >= CColorPaletteDlg::IDC_FIRST_CELL && id <= CColorPaletteDlg::IDC_LAST_CELL)
        return m_cells[static_cast<size_t>(id - CColorPaletteDlg::IDC_FIRST_CELL)];
    return id == CColorPaletteDlg::IDC_MORE_COLORS ? m_more : nullptr;
}

void CColorPaletteWindow::PlaceOnScreen()
{
    const wxPoint cursor = wxGetMousePosition();
    std::optional<CRect> anchor = m_core.m_anchor;
    // The display is chosen by the anchor's top-left corner, or by the cursor when there is no
    // anchor.
    const wxPoint probe = anchor ? wxPoint(anchor->left, anchor->top) : cursor;
    const int index = wxDisplay::GetFromPoint(probe);
    // A point that lies on no display falls back to display 0.
    const wxRect display = wxDisplay(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index)).GetGeometry();
    const wxSize size = GetSize();
    // The last argument carries the display's right and bottom edges in screen coordinates, not
    // its size. GetRight() is inclusive, hence the + 1: a display of 1920 pixels starting at x =
    // 1920 gives 3840.
    const CPoint at = PlacePalettePopup(anchor ? &*anchor : nullptr, CPoint(cursor.x, cursor.y),
                                        CSize(size.x, size.y), CSize(display.GetRight() + 1, display.GetBottom() + 1));
    Move(at.x, at.y);
}

int CColorPaletteWindow::ShowModal()
{
    // The core is initialised before the window is placed and before the modal loop starts.
    m_core.OnInitDialog();
    PlaceOnScreen();
    // Once shown, the popup holds the mouse so a press outside closes it.
    CallAfter([this] {
        if (IsModal() && !HasCapture())
            CaptureMouse();
    });
    return wxDialog::ShowModal();
}

void CColorPaletteWindow::EndPopup(int result)
{
    // The capture goes first: a window must not be hidden or destroyed while it still holds the
    // mouse.
    if (HasCapture())
        ReleaseMouse();
    if (IsModal())
        EndModal(result);
}

void CColorPaletteWindow::Press(int id)
{
    if (id == CColorPaletteDlg::IDC_MORE_COLORS) {
        OnMoreColors();
        return;
    }
    // Zero from the core keeps the popup open; another value closes it and becomes the result of
    // ShowModal().
    if (const int answer = m_core.OnCommand(id))
        EndPopup(answer);
}

void CColorPaletteWindow::OnMoreColors()
{
    // The popup's capture would keep mouse input from the colour dialog, so it is given up first.
    // If the core's answer leaves the popup open, the capture is taken again below so that presses
    // outside are noticed once more.
    if (HasCapture())
        ReleaseMouse();
    const int answer = m_core.OnMoreColors(RunSystemColorDialog(CustomColors()));
    if (answer) {
        EndPopup(answer);
        return;
    }
    if (IsModal() && !HasCapture())
        CaptureMouse();
}

void CColorPaletteWindow::OnMouse(wxMouseEvent& event)
{
    // With the mouse held, presses anywhere come here: outside the popup
    // they cancel it, over a cell or "More..." they press it, as does a
    // release over one.
    const wxPoint screen = ClientToScreen(event.GetPosition());
    // The bound events are three kinds of press and the left release. A release outside the popup
    // is therefore not a press and does not cancel it.
    const bool press = event.GetEventType() != wxEVT_LEFT_UP;
    if (press && !GetScreenRect().Contains(screen)) {
        EndPopup(IDCANCEL);
        return;
    }
    if (event.GetEventType() == wxEVT_LEFT_DOWN || event.GetEventType() == wxEVT_LEFT_UP) {
        // Runs through the cells and on to "More...", so IDC_MORE_COLORS must directly follow
        // IDC_LAST_CELL: for an id between them FindControl() would return nullptr. The search
        // stops at the first hit, as Press() may have ended the popup.
        for (int id = CColorPaletteDlg::IDC_FIRST_CELL; id <= CColorPaletteDlg::IDC_MORE_COLORS; ++id) {
            if (FindControl(id)->GetScreenRect().Contains(screen)) {
                Press(id);
                return;
            }
        }
    }
    event.Skip();
}

namespace {

// The RGB dialog's window: the core's layout with the preview as a custom
// field, repainted when one of the three fields loses the focus.
std::unique_ptr<wxDialog> MakeRgbColorWindow(wxWindow* parent, CDialogCore& core)
{
    DialogLayout layout;
    layout.title = "Color";
    DialogLayout::Field preview(CRgbColorDlg::IDC_PREVIEW, "", DialogLayout::Custom);
    preview.custom.create = [](wxWindow* dialog, int id) -> wxWindow* {
        auto* well = new CColorWell(dialog, wxDefaultPosition, dialog->ConvertDialogToPixels(wxSize(54, 50)),
                                    wxBORDER_RAISED);
        // CColorWell is built with an automatic id; the field's id is set here so that
        // FindWindow(IDC_PREVIEW) below can find it.
        well->SetId(id);
        return well;
    };
    preview.custom.get = [](const wxWindow& window) {
        const auto* well = dynamic_cast<const CColorWell*>(&window);
        // The preview's value uses the same text form as the colour button's, with 0 standing in
        // for another kind of window.
        return ColorButtonText(well ? well->GetColor() : 0);
    };
    preview.custom.set = [](wxWindow& window, const std::string& value) {
        if (auto* well = dynamic_cast<CColorWell*>(&window))
            well->SetColor(ColorButtonValue(value));
    };
    layout.fields = {{CRgbColorDlg::IDC_RED, "&Red:"},
                     {CRgbColorDlg::IDC_GREEN, "&Green:"},
                     {CRgbColorDlg::IDC_BLUE, "&Blue:"},
                     preview};
    layout.buttons = {{IDOK, "OK", true}, {IDCANCEL, "Cancel"}};
    auto window = std::make_unique<CDialogWindow>(parent, core, layout);
    // The lambdas below keep this plain pointer. They are bound to the dialog's own children,
    // which are destroyed with it, so the pointer stays valid while they can run.
    wxDialog* dialog = window.get();
    // Takes the three texts straight from the boxes, so the preview follows what is typed without
    // a press of the core. Turning text into a colour is left to PreviewColor().
    const auto repaint = [dialog] {
        const auto text = [dialog](int id) {
            const auto* edit = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(id));
            return edit ? edit->GetValue().utf8_string() : std::string();
        };
        if (auto* well = dynamic_cast<CColorWell*>(dialog->FindWindow(CRgbColorDlg::IDC_PREVIEW)))
            well->SetColor(CRgbColorDlg::PreviewColor(text(CRgbColorDlg::IDC_RED), text(CRgbColorDlg::IDC_GREEN),
                                                      text(CRgbColorDlg::IDC_BLUE)));
    };
    for (const int id : {CRgbColorDlg::IDC_RED, CRgbColorDlg::IDC_GREEN, CRgbColorDlg::IDC_BLUE}) {
        if (wxWindow* edit = dialog->FindWindow(id))
            edit->Bind(wxEVT_KILL_FOCUS, [repaint](wxFocusEvent& event) {
                repaint();
                // Text boxes need their own focus handling, so the event is passed on after the
                // repaint.
                event.Skip();
            });
    }
    return window;
}

} // namespace

void RegisterColorPaletteWindows(CWxDialogRunner& runner)
{
    // The return type is spelled out because make_unique yields a pointer to the derived window.
    // The unchecked cast relies on the factory being registered under this dialog's own IDD.
    runner.Register(CColorPaletteDlg::IDD, [](wxWindow* parent, CDialogCore& core) -> std::unique_ptr<wxDialog> {
        return std::make_unique<CColorPaletteWindow>(parent, static_cast<CColorPaletteDlg&>(core));
    });
    runner.Register(CRgbColorDlg::IDD, MakeRgbColorWindow);
}
