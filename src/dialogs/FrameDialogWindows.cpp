// The windows of the frameset page's dialogs: Frameset Properties (308),
// Frame Properties (188), Frame Name (226), Select Frame (225) with its
// picture of the panes, and the sheet "New Frame" with the page "Frame"
// (302) and its drawn layout preview.
#include <algorithm>
#include <sstream>

#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

#include "commands/FrameDlgs.h"
#include "commands/FrameLayoutPage.h"
#include "dialogs/FrameLayoutPageWindow.h"
#include "commands/SelectFrameDlg.h"
#include "dialogs/DialogWindow.h"
#include "dialogs/PropertySheetWindow.h"
#include "dialogs/WxDialogRunner.h"
#include "platform/StringTable.h"
#include "util/AppHoldings.h"
#include "util/CommandIds.h"
#include "util/StringIds.h"
#include "view/InputView.h"
#include "view/gui/InputViewWindow.h"

namespace {

// Builds the windows of the frameset dialogs from DialogLayout descriptions and registers a
// factory for each with the runner. Two custom panels paint themselves: CFramesetPicture asks its
// dialog's core for the pane rectangles and copies each pane's offscreen bitmap into them, and
// CFrameLayoutPreviewPanel parses its text value into a layout number and a flag and draws that
// layout's dividers. Both trade values with the core as strings, through the get and set callbacks
// of a custom field. The frame page's layout and its description field are visible outside, so
// that other sheets can hold them.
wxString Wx(const std::string& text)
{
    return wxString::FromUTF8(text);
}

// Pairs a spin box limited to 0 through 10000 with a check box on the same row. The check box has
// its own id, so the core can read it apart from the number.
DialogLayout::Field SizeField(int id, const char* label, int checkId, const char* checkLabel)
{
    DialogLayout::Field field(id, label, DialogLayout::Spin);
    field.minimum = 0;
    field.maximum = 10000;
    field.rowCheck = {checkId, checkLabel};
    return field;
}

DialogLayout FramesetLayout()
{
    DialogLayout layout;
    layout.title = "Frameset Properties";
    layout.fields = {
        {IDC_FS_LIST_LABEL, "", DialogLayout::Label},
        {IDC_FS_LIST, ""},
        SizeField(IDC_FS_FRAME_BORDER, "Frame border &size:", IDC_FS_FRAME_BORDER_DEFAULT,
                  "&Using default setting"),
        SizeField(IDC_FS_FRAME_SPACING, "Frame spacing s&ize:", IDC_FS_FRAME_SPACING_DEFAULT,
                  "Usi&ng default setting"),
        SizeField(IDC_FS_BORDER, "Border si&ze:", IDC_FS_BORDER_DEFAULT, "Using &default setting"),
    };
    layout.optionsCaption = "Layout";
    layout.radio = {"", {{IDC_FS_HORIZONTAL, "&Horizontal split"}, {IDC_FS_VERTICAL, "&Vertical split"}}};
    layout.buttons = {{IDOK, "OK", true}, {IDCANCEL, "Cancel"}};
    return layout;
}

DialogLayout FrameLayout()
{
    DialogLayout layout;
    layout.title = "Frame Properties";
    DialogLayout::Field page(IDC_FP_PAGE, "&HTML page:");
    page.rowButton = {IDC_FP_BROWSE, "&Browse..."};
    // Both margin fields set just the upper limit, so their lower limit is the one
    // DialogLayout::Field starts with.
    DialogLayout::Field width(IDC_FP_MARGIN_WIDTH, "Margin &width:", DialogLayout::Spin);
    width.maximum = 10000;
    DialogLayout::Field height(IDC_FP_MARGIN_HEIGHT, "Margin &height:", DialogLayout::Spin);
    height.maximum = 10000;
    layout.fields = {{IDC_FP_NAME, "&Name:"}, page, width, height};
    layout.optionsCaption = "Scroll Bars";
    layout.radio = {"",
                    {{IDC_FP_IF_NEEDED, "&If needed"}, {IDC_FP_ALWAYS, "&Always"}, {IDC_FP_NEVER, "Ne&ver"}}};
    layout.extraChecks = {{IDC_FP_RESIZABLE, "&Resizable"}};
    layout.buttons = {{IDOK, "OK", true}, {IDCANCEL, "Cancel"}, {IDC_FP_RUN_BROWSER, "Run &browser"}};
    return layout;
}

DialogLayout FrameNameLayout()
{
    DialogLayout layout;
    layout.title = "Frame Name";
    layout.fields = {{IDC_FN_NAME, "&Name:"}};
    layout.buttons = {{IDOK, "OK", true}, {IDCANCEL, "Cancel"}};
    return layout;
}

// --- Select Frame's picture --------------------------------------------------------

// The picture of the frameset: each pane's page scaled into its place. A
// click is sent to the dialog as a press of the picture, its value the
// point clicked; the dialog's value back is the selected entry.
class CFramesetPicture : public wxPanel {
public:
    CFramesetPicture(wxWindow* parent, int id)
        : wxPanel(parent, id, wxDefaultPosition, wxSize(320, 240), wxBORDER_NONE)
    {
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, &CFramesetPicture::OnPaint, this);
        Bind(wxEVT_LEFT_DOWN, &CFramesetPicture::OnClick, this);
    }
    const std::string& GetClick() const { return m_click; }
    // An unchanged selection returns early because a repaint is costly here: OnPaint makes each
    // pane's window repaint itself as well.
    void SetSelected(int selected)
    {
        if (selected == m_nSelected)
            return;
        m_nSelected = selected;
        Refresh();
    }

private:
    // The panel has to be a direct child of the CDialogWindow for this lookup to work. With
    // another parent or another kind of core the result is null, and OnPaint stops after clearing
    // the background.
    CSelectFrameDlg* Core() const
    {
        auto* dialog = dynamic_cast<CDialogWindow*>(GetParent());
        return dialog ? dynamic_cast<CSelectFrameDlg*>(&dialog->GetCore()) : nullptr;
    }

    void OnClick(wxMouseEvent& event)
    {
        // The point is stored before the event goes out, because HandleWindowEvent runs the
        // handlers before it returns and the field's get callback reads m_click.
        m_click = CSelectFrameDlg::ClickValue(CPoint(event.GetX(), event.GetY()));
        // A command event travels up to the parent windows, so the dialog receives the click as a
        // button press carrying the picture's id.
        wxCommandEvent press(wxEVT_BUTTON, GetId());
        press.SetEventObject(this);
        HandleWindowEvent(press);
    }

    // The pane's page as its window last painted it, repainted first.
    static void DrawPane(wxDC& dc, CInputView& view, const CRect& place)
    {
        // A view without a CInputViewWindow, or a pane scaled down to nothing, gets no page image.
        // The caller still draws its outline.
        auto* window = dynamic_cast<CInputViewWindow*>(view.WindowLink());
        if (!window || place.IsRectEmpty())
            return;
        // Refresh only marks the window as dirty, while Update paints it at once. Without Update
        // the repaint would come after the copy below, which would then show the old contents.
        window->Refresh(false);
        window->Update();
        const wxSize client = window->GetClientSize();
        const wxBitmap& bitmap = window->GetOffscreenBitmap();
        // One pixel is taken off each side of the client size below, so a side under 2 would leave
        // nothing to copy.
        if (!bitmap.IsOk() || client.x < 2 || client.y < 2)
            return;
        wxMemoryDC source;
        // The bitmap belongs to the pane's window and is const here. SelectObjectAsSource allows
        // it to be read without being drawn on.
        source.SelectObjectAsSource(bitmap);
        // The source size is capped by the bitmap's own size, so the copy does not read past its
        // edge. For a client area of 401 x 301 and a bitmap of 1024 x 768, the top left 400 x 300
        // pixels are scaled into the pane's place.
        dc.StretchBlit(place.left, place.top, place.Width(), place.Height(), &source, 0, 0,
                       std::min(client.x - 1, bitmap.GetWidth()), std::min(client.y - 1, bitmap.GetHeight()));
    }

    void OnPaint(wxPaintEvent&)
    {
        wxAutoBufferedPaintDC dc(this);
        const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
        dc.SetBackground(wxBrush(face));
        dc.Clear();
        CSelectFrameDlg* core = Core();
        if (!core)
            return;
        const wxSize size = GetClientSize();
        // The core is told the panel's present size on each paint, ahead of the ScaledRect calls,
        // so that the rectangles it returns are for this area.
        core->SetPictureArea(CRect(0, 0, size.x, size.y));
        const auto& entries = core->Entries();
        // Pages are painted as previews: nothing is fetched meanwhile.
        CAppHoldings* app = AppHoldings();
        // The earlier value is kept rather than assuming false. If this paint happens while
        // another preview is being drawn, the flag is already true and has to be true again
        // afterwards.
        const bool wasPreview = app && app->m_bDrawingPreview;
        if (app)
            app->m_bDrawingPreview = true;
        // Entry 0 is skipped, so a selection of 0 or -1 marks no pane. Each entry from 1 on needs
        // a view, since it is dereferenced here.
        for (size_t i = 1; i < entries.size(); ++i) {
            const CRect place = core->ScaledRect(i);
            DrawPane(dc, *entries[i].view, place);
            // A transparent brush keeps the outline from covering the page image just drawn.
            dc.SetBrush(*wxTRANSPARENT_BRUSH);
            dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWFRAME)));
            dc.DrawRectangle(place.left, place.top, place.Width(), place.Height());
            if (static_cast<int>(i) == m_nSelected) {
                dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_3DDKSHADOW)));
                // The second outline lies one pixel inside the first. For a pane at (10, 10) of
                // 100 x 80 it starts at (11, 11) and measures 98 x 78, so the neighbouring panes
                // are not touched.
                dc.DrawRectangle(place.left + 1, place.top + 1, place.Width() - 2, place.Height() - 2);
            }
        }
        if (app)
            app->m_bDrawingPreview = wasPreview;
    }

    std::string m_click;
    int m_nSelected = -1;
};

DialogLayout SelectFrameLayout()
{
    DialogLayout layout;
    layout.title = "Select Frame";
    DialogLayout::Field picture(CSelectFrameDlg::IDC_PICTURE, "", DialogLayout::Custom);
    picture.custom.create = [](wxWindow* parent, int id) -> wxWindow* {
        return new CFramesetPicture(parent, id);
    };
    picture.custom.get = [](const wxWindow& window) {
        const auto* panel = dynamic_cast<const CFramesetPicture*>(&window);
        return panel ? panel->GetClick() : std::string();
    };
    // The value arrives as decimal text and becomes an index into the core's entries. Text that is
    // not a number gives 0 from atoi, which marks no pane.
    picture.custom.set = [](wxWindow& window, const std::string& value) {
        if (auto* panel = dynamic_cast<CFramesetPicture*>(&window))
            panel->SetSelected(std::atoi(value.c_str()));
    };
    layout.fields = {picture};
    layout.buttons = {{IDOK, "OK", true}, {IDCANCEL, "Cancel"}};
    return layout;
}

// --- The page "Frame" ---------------------------------------------------------------

// The layout preview: the chosen layout's dividers in white on a light grey
// face, and "Target Page" in the frame that takes the current page.
class CFrameLayoutPreviewPanel : public wxPanel {
public:
    CFrameLayoutPreviewPanel(wxWindow* parent, int id)
        : wxPanel(parent, id, wxDefaultPosition, wxSize(240, 170), wxBORDER_NONE)
    {
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, &CFrameLayoutPreviewPanel::OnPaint, this);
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
    // "Target Page" word-wrapped to the area's width, each line centred,
    // from the area's top.
    static void DrawWrapped(wxDC& dc, const wxString& text, const CRect& area)
    {
        std::vector<wxString> lines;
        wxString line;
        // Reading words from a stream splits at white space, so runs of blanks collapse and an
        // empty text produces no lines.
        std::istringstream words(text.utf8_string());
        for (std::string word; words >> word;) {
            const wxString next = line.empty() ? Wx(word) : line + " " + Wx(word);
            // A line is broken only if it already holds a word, so a word wider than the area gets
            // a line of its own and is not split. With a width of 50, "Target" at 40 and "Page" at
            // 30, the joined text is too wide and two lines result, indented by 5 and 10.
            if (!line.empty() && dc.GetTextExtent(next).x > area.Width()) {
                lines.push_back(line);
                line = Wx(word);
            } else {
                line = next;
            }
        }
        if (!line.empty())
            lines.push_back(line);
        int y = area.top;
        for (const wxString& piece : lines) {
            const wxSize extent = dc.GetTextExtent(piece);
            // For a line wider than the area the offset is negative, and the text hangs over both
            // sides about equally.
            dc.DrawText(piece, area.left + (area.Width() - extent.x) / 2, y);
            y += extent.y;
        }
    }

    void OnPaint(wxPaintEvent&)
    {
        wxAutoBufferedPaintDC dc(this);
        const wxSize size = GetClientSize();
        const wxColour grey(192, 192, 192);
        dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
        dc.Clear();
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(grey));
        dc.DrawRectangle(3, 3, size.x - 6, size.y - 6);
        // The raised edge of the face and the etched frame of the area.
        const wxColour light = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT);
        const wxColour shadow = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
        // DrawLine leaves out its end point, which explains the uneven lengths. With x = 0 and w =
        // 240 the top line covers columns 0 to 238 and the right line stands in column 239. The
        // top right and bottom left corners thus take the bottomRight colour.
        auto edge = [&](int x, int y, int w, int h, const wxColour& topLeft, const wxColour& bottomRight) {
            dc.SetPen(wxPen(topLeft));
            dc.DrawLine(x, y, x + w - 1, y);
            dc.DrawLine(x, y, x, y + h - 1);
            dc.SetPen(wxPen(bottomRight));
            dc.DrawLine(x, y + h - 1, x + w, y + h - 1);
            dc.DrawLine(x + w - 1, y, x + w - 1, y + h);
        };
        edge(0, 0, size.x, size.y, light, shadow);
        // These are edges, not sizes. A client area of 240 x 170 gives a frame from (20, 10) to
        // (220, 160), thus 200 x 150, and the area inside its one pixel border is 198 x 148.
        const CRect etched(20, 10, size.x - 20, size.y - 10);
        // The two colours are swapped compared with the outer edge, which makes this frame look
        // sunken instead of raised.
        edge(etched.left, etched.top, etched.Width(), etched.Height(), shadow, light);
        const CRect area(etched.left + 1, etched.top + 1, etched.right - 1, etched.bottom - 1);
        if (area.IsRectEmpty())
            return;
        int number = 0;
        bool target = false;
        CFrameLayoutPage::ParsePreviewValue(m_value, number, target);
        // Layout numbers run from 1 to kFrameLayoutCount. With any other number, such as the
        // initial 0, the area is filled with plain white and gets neither dividers nor a label.
        if (number < 1 || number > kFrameLayoutCount) {
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.SetBrush(*wxWHITE_BRUSH);
            dc.DrawRectangle(area.left, area.top, area.Width(), area.Height());
            return;
        }
        // The layout function is given only a width and a height, so its rectangles count from the
        // area's own corner. They must be shifted by area.left and area.top before drawing: in a
        // 240 x 170 panel a divider at 60 is drawn at 81.
        const FrameLayoutPreview preview = LayoutFramePreview(number, area.Width(), area.Height());
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(*wxWHITE_BRUSH);
        for (const CRect& divider : preview.dividers)
            dc.DrawRectangle(area.left + divider.left, area.top + divider.top, divider.Width(),
                             divider.Height());
        if (!target)
            return;
        // The label's rectangle is relative to the area too and needs the same shift as the
        // dividers.
        CRect text = preview.textArea;
        text.OffsetRect(area.left, area.top);
        const wxString label = Wx(LoadStringOr(IDS_TARGET_PAGE, "Target Page"));
        dc.SetTextForeground(*wxBLACK);
        dc.SetFont(GetFont());
        if (preview.wrapText)
            DrawWrapped(dc, label, text);
        else
            dc.DrawLabel(label, wxRect(text.left, text.top, text.Width(), text.Height()), wxALIGN_CENTER);
    }

    std::string m_value;
};

} // namespace

// The width and height are captured by value, because the create callback runs after this function
// has returned. The inner id parameter is the one passed when the control is created and hides the
// outer one.
DialogLayout::Field LayoutDescriptionField(int id, int width, int height)
{
    DialogLayout::Field description(id, "Description", DialogLayout::Custom);
    description.custom.create = [width, height](wxWindow* parent, int id) -> wxWindow* {
        return new wxTextCtrl(parent, id, wxString(), wxDefaultPosition, wxSize(width, height),
                              wxTE_MULTILINE | wxTE_READONLY | wxTE_NO_VSCROLL);
    };
    description.custom.get = [](const wxWindow& window) {
        const auto* text = dynamic_cast<const wxTextCtrl*>(&window);
        return text ? text->GetValue().utf8_string() : std::string();
    };
    description.custom.set = [](wxWindow& window, const std::string& value) {
        // ChangeValue sends no text event, unlike SetValue, so a description set by the core does
        // not look like typing.
        if (auto* text = dynamic_cast<wxTextCtrl*>(&window))
            text->ChangeValue(Wx(value));
    };
    return description;
}

// The page lists no buttons of its own. OK belongs to the sheet around it, which is why the double
// click handler in RegisterFrameDialogWindows presses IDOK on the sheet window.
DialogLayout FrameLayoutPageLayout()
{
    DialogLayout layout;
    layout.title = "Frame";
    DialogLayout::Field list(CFrameLayoutPage::IDC_LAYOUTS, "", DialogLayout::List);
    list.rows = 9;
    const DialogLayout::Field description =
        LayoutDescriptionField(CFrameLayoutPage::IDC_DESCRIPTION, 240, 80);
    DialogLayout::Field preview(CFrameLayoutPage::IDC_PREVIEW, "Preview", DialogLayout::Custom);
    preview.custom.create = [](wxWindow* parent, int id) -> wxWindow* {
        return new CFrameLayoutPreviewPanel(parent, id);
    };
    preview.custom.get = [](const wxWindow& window) {
        const auto* panel = dynamic_cast<const CFrameLayoutPreviewPanel*>(&window);
        return panel ? panel->GetValue() : std::string();
    };
    preview.custom.set = [](wxWindow& window, const std::string& value) {
        if (auto* panel = dynamic_cast<CFrameLayoutPreviewPanel*>(&window))
            panel->SetValue(value);
    };
    layout.fields = {list, description, preview};
    return layout;
}

void RegisterFrameDialogWindows(CWxDialogRunner& runner)
{
    // The layout is built inside the factory, so each window that is opened gets a fresh one.
    runner.Register(CFramesetPropertiesDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        return std::make_unique<CDialogWindow>(parent, core, FramesetLayout());
    });
    runner.Register(CFramePropertiesDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        return std::make_unique<CDialogWindow>(parent, core, FrameLayout());
    });
    runner.Register(CFrameNameDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        return std::make_unique<CDialogWindow>(parent, core, FrameNameLayout());
    });
    runner.Register(CSelectFrameDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        return std::make_unique<CDialogWindow>(parent, core, SelectFrameLayout());
    });
    runner.Register(ID_NEW_FRAMES_PAGE, [](wxWindow* parent, CDialogCore& core) {
        // The cast is to a reference, so a core that is not a CPropertySheetCore throws
        // std::bad_cast here instead of giving a null pointer.
        auto& sheet = dynamic_cast<CPropertySheetCore&>(core);
        auto window =
            std::make_unique<CPropertySheetWindow>(parent, sheet, LoadStringOr(IDS_NEW_FRAME, "New Frame"),
                                                   std::vector<DialogLayout>{FrameLayoutPageLayout()});
        // A double click on a layout presses the sheet's OK.
        CPropertySheetWindow* shown = window.get();
        // The list's command event travels up to the sheet, and the id given to Bind limits the
        // handler to double clicks in the layout list. Capturing the raw pointer works after the
        // unique_ptr is returned, because the window object itself does not move and the binding
        // is held by that same window.
        shown->Bind(
            wxEVT_LISTBOX_DCLICK, [shown](wxCommandEvent&) { shown->Press(IDOK); },
            CFrameLayoutPage::IDC_LAYOUTS);
        return window;
    });
}
