// The window of the New Page Wizard: the six pages' controls, the drawn
// previews (background, frame style, theme, the frame being set up) and
// the font sample.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/dcbuffer.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "commands/ColorPalette.h"
#include "commands/FrameLayoutPage.h"
#include "dialogs/ColorButton.h"
#include "dialogs/ComponentWindowParts.h"
#include "dialogs/WxDialogRunner.h"
#include "platform/StringTable.h"
#include "util/ControlIds.h"
#include "util/StringIds.h"
#include "wizards/NewPageWizard.h"
#include "wizards/gui/WizardSheetWindow.h"
#include "wizards/gui/WizardWindows.h"

namespace {

wxString Wx(const std::string& text)
{
    return wxString::FromUTF8(text);
}

constexpr int kBanner = 283;

// Splits a value at its tabs.
std::vector<std::string> Parts(const std::string& value)
{
    // There is always at least one part, so callers may read parts[0] without a test; an empty
    // value gives one empty string. Empty parts are kept in place: "a", tab, tab, "b" gives "a",
    // "" and "b".
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t tab = value.find('\t'); tab != std::string::npos; tab = value.find('\t', start)) {
        parts.push_back(value.substr(start, tab - start));
        start = tab + 1;
    }
    // The text after the last tab has no tab to end it, so it is added outside the loop.
    parts.push_back(value.substr(start));
    return parts;
}

// A panel drawn from a text value the core sets.
class CValuePanel : public wxPanel {
public:
    using Painter = std::function<void(wxDC&, const wxRect&, const std::string&)>;
    CValuePanel(wxWindow* parent, int id, const wxSize& size, Painter painter)
        : wxPanel(parent, id, wxDefaultPosition, size, wxBORDER_NONE), m_painter(std::move(painter))
    {
        // The minimum size keeps a sizer from squeezing the panel below the size the painter was
        // planned for.
        SetMinSize(size);
        // Required by the buffered paint DC. Nothing else clears the panel, so each painter must
        // fill the whole area itself.
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
            // The value is read at paint time, so SetValue only has to store the text and ask for
            // a repaint.
            wxAutoBufferedPaintDC dc(this);
            m_painter(dc, wxRect(wxPoint(0, 0), GetClientSize()), m_value);
        });
    }
    const std::string& GetValue() const { return m_value; }
    void SetValue(const std::string& value)
    {
        if (value == m_value)
            return;
        m_value = value;
        Refresh();
    }

private:
    Painter m_painter;
    std::string m_value;
};

// Wraps a paint function as a layout field. The size and painter are captured by value because the
// control is created later, when this function's arguments are gone.
DialogLayout::Field PaintedField(int id, std::string label, wxSize size, CValuePanel::Painter painter)
{
    DialogLayout::Field field(id, std::move(label), DialogLayout::Custom);
    field.custom.create = [size, painter](wxWindow* parent, int controlId) -> wxWindow* {
        return new CValuePanel(parent, controlId, size, painter);
    };
    // The panel takes no input, so this returns the text the core last set.
    field.custom.get = [](const wxWindow& window) {
        const auto* panel = dynamic_cast<const CValuePanel*>(&window);
        return panel ? panel->GetValue() : std::string();
    };
    field.custom.set = [](wxWindow& window, const std::string& value) {
        if (auto* panel = dynamic_cast<CValuePanel*>(&window))
            panel->SetValue(value);
    };
    return field;
}

// A tip: navy text on white.
DialogLayout::Field TipField(int id)
{
    // Only create and set are given: a tip is shown and has no value to read back.
    DialogLayout::Field field(id, "", DialogLayout::Custom);
    field.custom.create = [](wxWindow* parent, int controlId) -> wxWindow* {
        auto* text = new wxStaticText(parent, controlId, wxString(), wxDefaultPosition, wxSize(320, 96));
        text->SetForegroundColour(wxColour(0, 0, 128));
        text->SetBackgroundColour(*wxWHITE);
        return text;
    };
    field.custom.set = [](wxWindow& window, const std::string& value) {
        if (auto* text = dynamic_cast<wxStaticText*>(&window)) {
            wxString shown = Wx(value);
            // Tip texts may use Windows line ends, which are reduced to plain newlines for the
            // label. Trim(false) then removes blanks and newlines at the start, not at the end.
            shown.Replace("\r\n", "\n");
            text->SetLabel(shown.Trim(false));
        }
    };
    return field;
}

// Light lines at the top and left with shadow lines at the bottom and right make the area look
// raised. The shadow pen stays selected on return, so callers that draw further shapes inherit it.
void RaisedEdge(wxDC& dc, const wxRect& area)
{
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT)));
    dc.DrawLine(area.GetLeft(), area.GetTop(), area.GetRight(), area.GetTop());
    dc.DrawLine(area.GetLeft(), area.GetTop(), area.GetLeft(), area.GetBottom());
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
    // DrawLine leaves out its end point, so the line runs one pixel further to include the bottom
    // right corner.
    dc.DrawLine(area.GetLeft(), area.GetBottom(), area.GetRight() + 1, area.GetBottom());
    dc.DrawLine(area.GetRight(), area.GetTop(), area.GetRight(), area.GetBottom());
}

// Step 2's preview: the background picture tiled, else the colour.
void PaintBackgroundPreview(wxDC& dc, const wxRect& area, const std::string& value)
{
    // The value is the colour, then optionally a tab and the picture's path. The colour is read in
    // either case, as it is the fallback when the picture cannot be loaded.
    const std::vector<std::string> parts = Parts(value);
    const COLORREF colour = ColorButtonValue(parts[0]);
    wxImage picture;
    if (parts.size() > 1 && !parts[1].empty()) {
        // Silences wxWidgets' error messages for this block only, so a half-typed or missing path
        // does not raise a message on each repaint.
        wxLogNull quiet;
        picture.LoadFile(Wx(parts[1]));
    }
    // The size tests also guard the loops below: a tile with no width or height would never
    // advance them.
    if (picture.IsOk() && picture.GetWidth() > 0 && picture.GetHeight() > 0) {
        const wxBitmap tile(picture);
        // Tiles start at the top left, and the last ones may run over the edge, where the panel
        // clips them. A 64 x 64 tile on a 300 x 80 area starts at x 0, 64, 128, 192 and 256 and at
        // y 0 and 64, ten tiles in all.
        for (int y = area.y; y < area.GetBottom(); y += tile.GetHeight())
            for (int x = area.x; x < area.GetRight(); x += tile.GetWidth())
                dc.DrawBitmap(tile, x, y);
        // The edge is drawn after the tiles, which would otherwise cover it.
        DrawSunkenEdge(dc, area);
    } else {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(ColorOfColorRef(colour)));
        dc.DrawRectangle(area);
        RaisedEdge(dc, area);
    }
    // Without this the caption could be drawn on a filled box that hides part of the picture or
    // colour.
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    const wxString text = "Background Preview";
    const wxSize extent = dc.GetTextExtent(text);
    dc.SetTextForeground(ColorOfColorRef(RGB(0, 0, 0)));
    dc.DrawText(text, area.x + (area.width - extent.x) / 2, area.y + (area.height - extent.y) / 2);
}

// The schematic of a frame style: grey panel, an etched rectangle and the
// white bars of the frames' borders.
void PaintFrameSchematic(wxDC& dc, const wxRect& area, int style)
{
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
    dc.DrawRectangle(area);
    RaisedEdge(dc, area);
    dc.SetBrush(wxBrush(wxColour(192, 192, 192)));
    // RaisedEdge has left its shadow pen selected, so this rectangle gets an outline in that
    // colour, which makes the etched line.
    dc.DrawRectangle(wxRect(area).Deflate(3));
    // Margins of 20 at the sides and 10 above and below. PaintChosenFrame works out the same
    // rectangle for its highlight, so the two must change together.
    const wxRect inner(area.x + 20, area.y + 10, area.width - 40, area.height - 20);
    if (inner.width <= 0 || inner.height <= 0)
        return;
    DrawSunkenEdge(dc, inner);
    dc.SetBrush(*wxWHITE_BRUSH);
    // The dividers are relative to the inner rectangle, so its corner is added to each when
    // drawing.
    const FrameLayoutPreview preview = LayoutFramePreview(style, inner.width, inner.height);
    for (const CRect& bar : preview.dividers)
        dc.DrawRectangle(inner.x + bar.left, inner.y + bar.top, bar.Width(), bar.Height());
}

// The frames of a style in their document order (the order of step 4's
// list) as parts of an area width x height, between the schematic's bars.
std::vector<wxRect> FrameAreas(int style, int W, int H)
{
    // Takes the four edges rather than a size, so neighbouring frames can be written with shared
    // limits. In a very small area an edge may pass its opposite, and the size then stops at 0
    // instead of going negative.
    const auto box = [](int left, int top, int right, int bottom) {
        return wxRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
    };
    switch (style) {
    case 1: // Left Sidebar, Header, Content
        // The 2 added to a limit skips the bar between two frames. For 160 x 90, W / 4 is 40 and H
        // / 4 is 22: the sidebar spans x 0 to 40, the header x 42 to 160 and y 0 to 22, the
        // content starts at 42, 24.
        return {box(0, 0, W / 4, H), box(W / 4 + 2, 0, W, H / 4), box(W / 4 + 2, H / 4 + 2, W, H)};
    case 2: // Left Header, Right Header, Content
        // The bar's width is taken off before halving, so both headers come out equal: for a width
        // of 160 each is 79 wide, at 0 and at 81.
        return {box(0, 0, (W - 2) / 2, H / 3), box((W - 2) / 2 + 2, 0, W, H / 3), box(0, H / 3 + 2, W, H)};
    case 3: // Header, Left Sidebar, Content, Footer
        // 3 * H / 4 multiplies before dividing, which loses less to rounding: for 90 it gives 67,
        // whereas three times 90 / 4 would give 66.
        return {box(0, 0, W, H / 4), box(0, H / 4 + 2, W / 2, 3 * H / 4),
                box(W / 2 + 2, H / 4 + 2, W, 3 * H / 4), box(0, 3 * H / 4 + 2, W, H)};
    case 4: // Left Sidebar, Content
        return {box(0, 0, W / 4, H), box(W / 4 + 2, 0, W, H)};
    case 5: // Left Sidebar, Top Content, Bottom Content, Right Sidebar
        // Thirds are cut the same way: a width of 160 gives columns 0 to 53, 55 to 106 and 108 to
        // 160.
        return {box(0, 0, W / 3, H), box(W / 3 + 2, 0, 2 * W / 3, H / 2),
                box(W / 3 + 2, H / 2 + 2, 2 * W / 3, H), box(2 * W / 3 + 2, 0, W, H)};
    case 6: // Left Sidebar, Header, Content, Footer, Right Sidebar
        return {box(0, 0, W / 4, H), box(W / 4 + 2, 0, 3 * W / 4, H / 4),
                box(W / 4 + 2, H / 4 + 2, 3 * W / 4, 3 * H / 4), box(W / 4 + 2, 3 * H / 4 + 2, 3 * W / 4, H),
                box(3 * W / 4 + 2, 0, W, H)};
    case 7: // Header, Content
        return {box(0, 0, W, H / 4), box(0, H / 4 + 2, W, H)};
    case 8: // Left Sidebar, Header, Content, Footer
        return {box(0, 0, W / 4, H), box(W / 4 + 2, 0, W, H / 4), box(W / 4 + 2, H / 4 + 2, W, 3 * H / 4),
                box(W / 4 + 2, 3 * H / 4 + 2, W, H)};
    default:
        // A style outside 1 to 8, including the 0 that unreadable text turns into, counts as one
        // frame filling the area.
        return {box(0, 0, W, H)};
    }
}

// Step 4's frame picture: the schematic with the frame being set up
// filled yellow.
void PaintChosenFrame(wxDC& dc, const wxRect& area, const std::string& value)
{
    // The value is the style and, after a tab, the index of the frame. For style 1 and index 2 in
    // a 200 x 110 area, the inner part is 160 x 90 at 20, 10 and the content frame is 118 x 66 at
    // 42, 24. The yellow box is thus 114 x 62 at 64, 36.
    const std::vector<std::string> parts = Parts(value);
    const int style = std::atoi(parts[0].c_str());
    // Without a second part the index is -1 and just the schematic is drawn.
    const int chosen = parts.size() > 1 ? std::atoi(parts[1].c_str()) : -1;
    PaintFrameSchematic(dc, area, style);
    const wxRect inner(area.x + 20, area.y + 10, area.width - 40, area.height - 20);
    const std::vector<wxRect> frames = FrameAreas(style, inner.width, inner.height);
    // The index comes from text, so it is checked against this style's frames before it is used;
    // an index left from a style with more frames draws no highlight.
    if (chosen < 0 || static_cast<size_t>(chosen) >= frames.size() || inner.width <= 0 || inner.height <= 0)
        return;
    const wxRect frame = frames[static_cast<size_t>(chosen)];
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxColour(255, 255, 0)));
    // Drawing two pixels in from each side keeps the yellow off the bars and the sunken edge.
    dc.DrawRectangle(wxRect(inner.x + frame.x, inner.y + frame.y, frame.width, frame.height).Deflate(2));
}

DialogLayout Step1()
{
    DialogLayout layout;
    layout.title = "New Page Wizard (Step 1 of 5)";
    layout.fields.push_back(DialogLayout::Field(CRazoruWizPage1::IDC_TITLE, "Page &title"));
    layout.fields.push_back(ComponentColorField(CRazoruWizPage1::IDC_BACKGROUND, "&Background:"));
    layout.fields.push_back(ComponentColorField(CRazoruWizPage1::IDC_TEXT, "N&ormal text:"));
    layout.fields.push_back(ComponentColorField(CRazoruWizPage1::IDC_LINK, "Normal &links:"));
    layout.fields.push_back(ComponentColorField(CRazoruWizPage1::IDC_ACTIVE_LINK, "A&ctive links:"));
    layout.fields.push_back(ComponentColorField(CRazoruWizPage1::IDC_VISITED_LINK, "&Visited links:"));
    // The font sample: a button showing the face and size in that font.
    DialogLayout::Field sample(CRazoruWizPage1::IDC_SAMPLE, "Font", DialogLayout::Custom);
    // A custom field is used instead of a plain button because the core sets its caption and its
    // font together through one value.
    sample.custom.create = [](wxWindow* parent, int id) -> wxWindow* {
        return new wxButton(parent, id, "&Browse...", wxDefaultPosition, wxSize(200, 40));
    };
    sample.custom.set = [](wxWindow& window, const std::string& value) {
        auto* button = dynamic_cast<wxButton*>(&window);
        if (!button)
            return;
        // The value holds the caption, the face name and the style flags, separated by tabs. With
        // fewer than three parts only the caption is taken.
        const std::vector<std::string> parts = Parts(value);
        button->SetLabel(Wx(parts[0]));
        if (parts.size() >= 3) {
            wxFont font = button->GetFont();
            font.SetPointSize(font.GetPointSize() * 5 / 4);
            // An empty face name keeps the face the button already has.
            if (!parts[1].empty())
                font.SetFaceName(Wx(parts[1]));
            // The third part holds two flags by position, bold and then italic: "10" is bold and
            // upright, "01" is italic in normal weight. A missing flag counts as off.
            font.SetWeight(parts[2].size() > 0 && parts[2][0] == '1' ? wxFONTWEIGHT_BOLD
                                                                     : wxFONTWEIGHT_NORMAL);
            font.SetStyle(parts[2].size() > 1 && parts[2][1] == '1' ? wxFONTSTYLE_ITALIC
                                                                    : wxFONTSTYLE_NORMAL);
            button->SetFont(font);
        } else {
            // Going back to the system font drops a face, weight or slant set by an earlier
            // sample.
            button->SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
        }
    };
    layout.fields.push_back(sample);
    layout.fields.push_back(TipField(CRazoruWizPage1::IDC_TIP));
    layout.radio = {"",
                    {{CRazoruWizPage1::IDC_DEFAULT_FONT, "Use &default font"},
                     {CRazoruWizPage1::IDC_SELECT_FONT, "&Select font"}}};
    layout.extraChecks = {{IDC_TIP_OF_DAY_SHOW_AT_STARTUP, "&Show this at startup"}};
    return layout;
}

DialogLayout Step2()
{
    using P = CRazoruWizPage2;
    DialogLayout layout;
    layout.title = "Select Title and Background (Step 2 of 5)";
    layout.radio = {"Heading",
                    {{P::IDC_HEADING_KIND, "&Plain text heading"},
                     {P::IDC_HEADING_APPLET, "Use &applet for heading"},
                     {P::IDC_HEADING_IMAGE_KIND, "Use &image for heading"}}};
    layout.fields.push_back(DialogLayout::Field(P::IDC_HEADING_TEXT, "Heading text"));
    DialogLayout::Field applets(P::IDC_APPLETS, "Applet", DialogLayout::DropList);
    applets.rowButton = {P::IDC_SETUP, "&Setup"};
    layout.fields.push_back(applets);
    DialogLayout::Field image(P::IDC_HEADING_IMAGE, "Heading image");
    image.rowButton = {P::IDC_BROWSE_HEADING, "&Browse"};
    layout.fields.push_back(image);
    // The field has no label of its own because the check box in front of it carries the caption.
    DialogLayout::Field background(P::IDC_BACKGROUND_IMAGE, "");
    background.leadCheck = {P::IDC_BACKGROUND_ON, "B&ackground"};
    background.rowButton = {P::IDC_BROWSE_BACKGROUND, "&Browse..."};
    layout.fields.push_back(background);
    layout.fields.push_back(PaintedField(P::IDC_PREVIEW, "", wxSize(300, 80), PaintBackgroundPreview));
    layout.fields.push_back(TipField(P::IDC_TIP));
    return layout;
}

DialogLayout Step3()
{
    using P = CRazoruWizPage3;
    DialogLayout layout;
    layout.title = "Select Frame Style (Step 3 of 5)";
    DialogLayout::Field styles(P::IDC_STYLES, "Frame style", DialogLayout::List);
    styles.rows = 9;
    layout.fields.push_back(styles);
    layout.fields.push_back(TextBoxField(P::IDC_DESCRIPTION, "", 300, 60, wxTE_MULTILINE | wxTE_READONLY));
    layout.fields.push_back(PaintedField(P::IDC_PREVIEW, "", wxSize(220, 130),
                                         [](wxDC& dc, const wxRect& area, const std::string& value) {
                                             // The value here is just the style number, so this
                                             // small lambda turns the text into the int the shared
                                             // schematic takes; step 4's picture uses the same
                                             // schematic with a frame index added.
                                             PaintFrameSchematic(dc, area, std::atoi(value.c_str()));
                                         }));
    return layout;
}

DialogLayout Step4()
{
    using P = CRazoruWizPage4;
    DialogLayout layout;
    layout.title = "Select Page Theme (Step 4 of 5)";
    DialogLayout::Field themes(P::IDC_THEMES, "Theme", DialogLayout::List);
    themes.rows = 8;
    layout.fields.push_back(themes);
    layout.fields.push_back(PaintedField(
        P::IDC_PREVIEW, "", wxSize(240, 160), [](wxDC& dc, const wxRect& area, const std::string& theme) {
            // A chosen theme is drawn entirely by DrawPreviewInControl. The code after the return
            // is for an empty value alone and shows a blank white sheet on a grey panel.
            if (!theme.empty()) {
                DrawPreviewInControl(dc, area, theme);
                return;
            }
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
            dc.DrawRectangle(area);
            const wxRect inside = wxRect(area).Deflate(5);
            dc.SetBrush(*wxWHITE_BRUSH);
            dc.DrawRectangle(inside);
            DrawSunkenEdge(dc, inside);
        }));
    return layout;
}

DialogLayout Step5()
{
    using P = CRazoruWizPage5;
    DialogLayout layout;
    // The function numbers follow the page classes, not the titles: both this page and the theme
    // page are titled step 4 of 5, so six pages count as five steps. Comments on the frame picture
    // that speak of step 4 mean this page.
    layout.title = "Select Sub-Frame Properties (Step 4 of 5)";
    DialogLayout::Field frames(P::IDC_FRAMES, "Frames", DialogLayout::List);
    frames.rows = 5;
    layout.fields.push_back(frames);
    layout.radio = {"",
                    {{P::IDC_KIND, "&Leave frame undefined"},
                     {P::IDC_KIND_CURRENT, "&Use current settings"},
                     {P::IDC_KIND_COLORS, "&Set frame colors"},
                     {P::IDC_KIND_FILE, "&Read frame from file"}}};
    DialogLayout::Field file(P::IDC_FILE, "File", DialogLayout::Combo);
    file.rowButton = {P::IDC_BROWSE, ".."};
    layout.fields.push_back(file);
    layout.fields.push_back(ComponentColorField(P::IDC_BACKGROUND, "Background:"));
    layout.fields.push_back(ComponentColorField(P::IDC_TEXT, "Normal text:"));
    layout.fields.push_back(ComponentColorField(P::IDC_LINK, "Normal links:"));
    layout.fields.push_back(ComponentColorField(P::IDC_ACTIVE_LINK, "Active links:"));
    layout.fields.push_back(ComponentColorField(P::IDC_VISITED_LINK, "Visited links:"));
    // The picture expects its frame index to count in the order FrameAreas returns, so the entries
    // of the frames list must keep that order too.
    layout.fields.push_back(PaintedField(P::IDC_PICTURE, "", wxSize(200, 110), PaintChosenFrame));
    return layout;
}

DialogLayout Step6()
{
    using P = CRazoruWizPage6;
    DialogLayout layout;
    layout.title = "Misc. Header Information (Step 5 of 5)";
    layout.fields.push_back(DialogLayout::Field(P::IDC_AUTHOR, "Author"));
    layout.fields.push_back(TextBoxField(P::IDC_DESCRIPTION, "Description", 300, 48, wxTE_MULTILINE));
    layout.fields.push_back(TextBoxField(P::IDC_KEYWORDS, "Keywords", 300, 64, wxTE_MULTILINE));
    // The multi-line boxes let Enter start a new line, so their text can hold line breaks.
    layout.fields.push_back(TextBoxField(P::IDC_COMMENTS, "Comments", 300, 48, wxTE_MULTILINE));
    return layout;
}

} // namespace

void RegisterNewPageWizardWindow(CWxDialogRunner& runner)
{
    runner.Register(CRazoruWizSheet::IDD, [](wxWindow* parent, CDialogCore& core) {
        // The cast throws if the core is not a wizard sheet.
        auto& sheet = dynamic_cast<CWizardSheetCore&>(core);
        // Each layout is tied to its page by IDD. All six pages name the same banner, unlike the
        // database wizard, where just the start page has one.
        auto window = std::make_unique<CWizardSheetWindow>(
            parent, sheet, LoadStringOr(IDS_WIZARD_CAPTION, "Wizard"),
            WizardPageLayouts{{CRazoruWizPage1::IDD, {Step1(), kBanner}},
                              {CRazoruWizPage2::IDD, {Step2(), kBanner}},
                              {CRazoruWizPage3::IDD, {Step3(), kBanner}},
                              {CRazoruWizPage4::IDD, {Step4(), kBanner}},
                              {CRazoruWizPage5::IDD, {Step5(), kBanner}},
                              {CRazoruWizPage6::IDD, {Step6(), kBanner}}});
        // The handlers keep this plain pointer since the return moves the unique_ptr away. The
        // double click queues Next with CallAfter, so the list has finished with its event before
        // the page changes.
        CWizardSheetWindow* shown = window.get();
        shown->PressOnTextChange(CRazoruWizPage1::IDC_TITLE);
        shown->PressOnTextChange(CRazoruWizPage2::IDC_BACKGROUND_IMAGE);
        // A double click on a frame style presses Next.
        shown->Bind(
            wxEVT_LISTBOX_DCLICK,
            [shown](wxCommandEvent&) { shown->CallAfter([shown] { shown->Press(ID_WIZNEXT); }); },
            CRazoruWizPage3::IDC_STYLES);
        return window;
    });
}
