// The windows of the picture dialogs: Image Properties (141), Image Link
// (212), Write text to image (293), Plugin (288), Thumbnail (287) and
// Input name (304). Pictures are drawn by their cores through the device
// context.
#include <functional>

#include <wx/dcclient.h>
#include <wx/window.h>

#include "commands/ImagePropertiesDlg.h"
#include "commands/ImageSmallDlgs.h"
#include "commands/WriteTextToImageDlg.h"
#include "dialogs/ColorButton.h"
#include "dialogs/DialogWindow.h"
#include "dialogs/PaintedField.h"
#include "dialogs/LinkLabel.h"
#include "dialogs/WxDialogRunner.h"
#include "platform/gui/WxDeviceContext.h"

namespace {

// Describes the picture dialogs as DialogLayouts and registers a window factory for each under its
// dialog's IDD. Painted fields hand the drawing back to the core through a lambda that holds a
// reference to it, so the core must outlive its window. Two dialogs have window classes of their
// own: the image link window places its controls itself on each size event, and the thumbnail
// window turns a lost focus in a size field into a press. The others are plain CDialogWindow
// objects.
DialogLayout::Field NumberField(int id, const char* label, int minimum = 0)
{
    DialogLayout::Field field(id, label, DialogLayout::Spin);
    field.minimum = minimum;
    field.maximum = 10000;
    return field;
}

// The button shares the field's row but keeps its own id, so its press can be told apart from the
// field.
DialogLayout::Field ButtonField(int id, const char* label, int buttonId, const char* buttonLabel)
{
    DialogLayout::Field field(id, label);
    field.rowButton = {buttonId, buttonLabel};
    return field;
}

DialogLayout ImagePropertiesLayout(CImagePropertiesDlg& core)
{
    DialogLayout layout;
    layout.title = "Image Properties";
    // The new width and height start at 1, while the spaces and the border use NumberField's
    // default minimum and accept 0.
    layout.fields = {
        ButtonField(IDC_IP_IMAGE, "&Image:", IDC_IP_BROWSE, "&Browse..."),
        PaintedField(IDC_IP_PREVIEW, wxSize(160, 120),
                     [&core](CDeviceContext& dc, const CRect& rect) { core.DrawPreview(dc, rect); }),
        {IDC_IP_DEPTH, "", DialogLayout::Label},
        {IDC_IP_ORIGINAL_WIDTH, "Original width:", DialogLayout::Label},
        {IDC_IP_ORIGINAL_HEIGHT, "Original height:", DialogLayout::Label},
        {IDC_IP_CURRENT_WIDTH, "Current width:", DialogLayout::Label},
        {IDC_IP_CURRENT_HEIGHT, "Current height:", DialogLayout::Label},
        NumberField(IDC_IP_NEW_WIDTH, "&Width:", 1),
        NumberField(IDC_IP_NEW_HEIGHT, "&Height:", 1),
        NumberField(IDC_IP_HSPACE, "H&orizontal space:"),
        NumberField(IDC_IP_VSPACE, "&Vertical space:"),
        NumberField(IDC_IP_BORDER, "Bor&der width:"),
        {IDC_IP_ALIGN, "&Alignment:", DialogLayout::DropList},
        {IDC_IP_ALT, "Alternate &text:"},
    };
    layout.optionsCaption = "Function";
    layout.radio = {"", {{IDC_IP_FUNCTION, "I&mage"}, {IDC_IP_FUNCTION_SUBMIT, "Submit form button"}}};
    layout.extraChecks = {{IDC_IP_PRESERVE, "Preserve aspect &ratio"},
                          {IDC_IP_SERVER_MAP, "Has s&erver map"},
                          {IDC_IP_PUT_TEXT, "&Put text on image"}};
    layout.buttons = {{IDOK, "OK", true}, {IDCANCEL, "Cancel"}, {IDC_IP_ORIGINAL_SIZE, "Ori&ginal size"}};
    return layout;
}

// The Image Link window: resizable, the picture filling what the name's
// label and the OK button leave.
class CImageLinkWindow : public CDialogWindow {
public:
    CImageLinkWindow(wxWindow* parent, CImageLinkDlg& core) : CDialogWindow(parent, core, Layout(core))
    {
        // The window already exists when this body runs, so the resizable border is added to the
        // style it was created with.
        SetWindowStyleFlag(GetWindowStyleFlag() | wxRESIZE_BORDER);
        // Any size: too small a window hides the picture and OK.
        SetSizeHints(wxDefaultSize);
        // Not the sizer's layout: the controls go where the core places them.
        Bind(wxEVT_SIZE, [this](wxSizeEvent&) { PlaceControls(); });
        // This comes after the size handler is bound, so the size event it causes already goes
        // through PlaceControls. FromDIP scales the size for the display: at 150 percent scaling
        // 480 x 400 becomes 720 x 600 on platforms that count in physical pixels.
        SetClientSize(FromDIP(wxSize(480, 400)));
    }

private:
    // Static because its result is an argument to the base class constructor, when no member of
    // this object may be used yet.
    static DialogLayout Layout(CImageLinkDlg& core)
    {
        DialogLayout layout;
        layout.title = "Image Link";
        layout.fields = {
            {IDC_IL_NAME, "Image Name", DialogLayout::Label},
            PaintedField(IDC_IL_PICTURE, wxSize(120, 90),
                         [&core](CDeviceContext& dc, const CRect& rect) { core.DrawPicture(dc, rect); }),
        };
        layout.buttons = {{IDOK, "OK", true}};
        return layout;
    }

    void PlaceControls()
    {
        // Size events can arrive while controls are absent, so they are looked up each time. The
        // picture and OK are both required, but without the name label the places are simply
        // computed from the top edge.
        wxWindow* picture = FindWindow(IDC_IL_PICTURE);
        wxWindow* ok = FindWindow(IDOK);
        wxWindow* name = FindWindow(IDC_IL_NAME);
        if (!picture || !ok)
            return;
        const wxSize client = GetClientSize();
        const wxSize okSize = ok->GetSize();
        // GetBottom is the last row inside the rectangle, so one is added to get the first free
        // row. A label at y = 8 with height 16 ends in row 23, and nameBottom is 24.
        const int nameBottom = name ? name->GetRect().GetBottom() + 1 : 0;
        const ImageLinkPlaces places =
            PlaceImageLinkControls(CRect(0, 0, client.x, client.y), CSize(okSize.x, okSize.y), nameBottom);
        // Visibility is set before the early return, so both controls disappear when the window is
        // too small and come back once it has grown enough.
        picture->Show(places.shown);
        ok->Show(places.shown);
        if (!places.shown)
            return;
        picture->SetSize(places.picture.left, places.picture.top, places.picture.Width(),
                         places.picture.Height());
        // An empty rectangle for OK means that the button keeps its present position and size.
        if (!places.ok.IsRectEmpty())
            ok->SetSize(places.ok.left, places.ok.top, places.ok.Width(), places.ok.Height());
        // After a resize the system may repaint only the newly uncovered part. The picture is
        // drawn for the field's full rectangle, so all of it is marked for painting.
        picture->Refresh();
    }
};

DialogLayout WriteTextLayout()
{
    DialogLayout layout;
    layout.title = "Write text to image";
    DialogLayout::Field colour(IDC_WT_COLOR, "Color", DialogLayout::Custom);
    colour.custom = ColorButtonControl();
    DialogLayout::Field tips(IDC_WT_TIPS, "", DialogLayout::Custom);
    // Only the create callback is filled in, as this control shows fixed text and has no value to
    // trade with the core.
    tips.custom.create = [](wxWindow* parent, int id) -> wxWindow* {
        auto* label =
            new CLinkLabel(parent, id,
                           "Tips:\nSelect customize position to visually place the text in an absolute "
                           "position or select alignment to place text in a relative position on the image");
        label->SetTextColor(wxColour(0, 0, 128)).SetBkColor(*wxWHITE).SetBorder(true).SetLink(false);
        // Wrapping needs the text in place, so it follows the constructor. The limit of 320 is
        // scaled for the parent's display.
        label->Wrap(parent->FromDIP(320));
        return label;
    };
    layout.fields = {
        {IDC_WT_TEXT, "&Input Text:"},
        {IDC_WT_HORIZONTAL, "Horizontal alignment:", DialogLayout::DropList},
        {IDC_WT_VERTICAL, "Vertical alignment:", DialogLayout::DropList},
        colour,
        tips,
    };
    layout.checks = {{IDC_WT_CUSTOMIZE, "Customize &position"}};
    layout.buttons = {{IDOK, "OK", true}, {IDCANCEL, "Cancel"}, {IDC_WT_FONT, "&Font..."}};
    return layout;
}

// The title is a parameter because the plugin dialog's core supplies it at run time, unlike the
// fixed titles of the other layouts.
DialogLayout PluginLayout(const std::string& title)
{
    DialogLayout layout;
    layout.title = title;
    layout.fields = {
        ButtonField(IDC_PG_SOURCE, "&Source:", IDC_PG_DIRECTORY, "&Directory"),
        NumberField(IDC_PG_WIDTH, "&Width:"),
        NumberField(IDC_PG_HEIGHT, "&Height:"),
        {IDC_PG_ALIGN, "&Alignment:", DialogLayout::DropList},
    };
    layout.buttons = {{IDOK, "OK", true}, {IDCANCEL, "Cancel"}};
    return layout;
}

DialogLayout ThumbnailLayout()
{
    DialogLayout layout;
    layout.title = "Thumbnail";
    layout.fields = {
        ButtonField(IDC_TN_NAME, "Thumbnail &name:", IDC_TN_DIRECTORY, "&Directory"),
        NumberField(IDC_TN_WIDTH, "&Width:"),
        NumberField(IDC_TN_HEIGHT, "&Height:"),
    };
    layout.checks = {{IDC_TN_PRESERVE, "&Preserve aspect ratio"}};
    layout.buttons = {{IDOK, "OK", true}, {IDCANCEL, "Cancel"}};
    return layout;
}

// The Thumbnail window: a size field that loses the focus tells the core,
// which keeps the other side in the picture's ratio.
class CThumbnailWindow : public CDialogWindow {
public:
    CThumbnailWindow(wxWindow* parent, CDialogCore& core) : CDialogWindow(parent, core, ThumbnailLayout())
    {
        // The id is captured by value, so each handler presses the field it was bound to even
        // though the loop variable is gone by then.
        for (int id : {IDC_TN_WIDTH, IDC_TN_HEIGHT})
            if (wxWindow* field = FindWindow(id))
                field->Bind(wxEVT_KILL_FOCUS, [this, id](wxFocusEvent& event) {
                    // Skip passes the event on to the control's own focus handling, which it needs
                    // in order to lose the focus properly.
                    event.Skip();
                    // The press waits until the focus change is finished, so the core's reply does
                    // not interfere with it. The call is queued on this window, and wx discards
                    // queued events when their handler is destroyed.
                    CallAfter([this, id] { Press(id); });
                });
    }
};

DialogLayout InputNameLayout()
{
    DialogLayout layout;
    layout.title = "Input name";
    layout.fields = {{IDC_IN_NAME, "&Name:"}};
    layout.buttons = {{IDOK, "OK", true}, {IDCANCEL, "Cancel"}};
    return layout;
}

} // namespace

void RegisterImageDialogWindows(CWxDialogRunner& runner)
{
    // A template id belongs to one core class.
    runner.Register(CImagePropertiesDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        // The cast is unchecked and relies on this factory being registered under
        // CImagePropertiesDlg::IDD, so the id and the cast type must be changed together.
        return std::make_unique<CDialogWindow>(
            parent, core, ImagePropertiesLayout(static_cast<CImagePropertiesDlg&>(core)));
    });
    runner.Register(CImageLinkDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        // The concrete type is needed because the window's layout calls the core's DrawPicture.
        return std::make_unique<CImageLinkWindow>(parent, static_cast<CImageLinkDlg&>(core));
    });
    runner.Register(CWriteTextToImageDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        return std::make_unique<CDialogWindow>(parent, core, WriteTextLayout());
    });
    runner.Register(CPluginDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        return std::make_unique<CDialogWindow>(parent, core,
                                               PluginLayout(static_cast<CPluginDlg&>(core).m_strTitle));
    });
    runner.Register(CThumbnailDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        return std::make_unique<CThumbnailWindow>(parent, core);
    });
    runner.Register(CInputNameDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        return std::make_unique<CDialogWindow>(parent, core, InputNameLayout());
    });
}
