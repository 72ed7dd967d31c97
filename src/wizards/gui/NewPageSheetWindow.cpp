// The window of File > New's sheet "New": the Layout page (a list of
// layouts with animated icons, the description and the preview picture)
// and the Frame page.
#include <string>
#include <vector>

#include <wx/dcbuffer.h>
#include <wx/image.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/timer.h>

#include "commands/FrameLayoutPage.h"
#include "dialogs/FrameLayoutPageWindow.h"
#include "dialogs/PropertySheetWindow.h"
#include "dialogs/WxDialogRunner.h"
#include "platform/StringTable.h"
#include "shell/RazoruApp.h"
#include "util/CommandIds.h"
#include "util/StringIds.h"
#include "wizards/LayoutPage.h"
#include "wizards/gui/ClipArtWindows.h"
#include "wizards/gui/WizardWindows.h"

namespace {

wxString Wx(const std::string& text)
{
    return wxString::FromUTF8(text);
}

// The timer and its event binding share this id; if they differ, Animate is never called.
constexpr int kAnimationTimer = 1998;
constexpr int kAnimationMs = 400;
// This is both the number of pictures cut from a strip and the length of the cycle: 8 frames at
// 400 ms take 3.2 seconds to come round.
constexpr int kAnimationFrames = 8;

// An image list cut from a strip picture of the data folder's "bitmaps"
// (white is transparent); an empty list of that size without the picture.
wxImageList* StripImages(int bitmapId, int width, int height)
{
    // The caller receives ownership; the layout list passes it on with AssignImageList.
    auto* images = new wxImageList(width, height, true, kAnimationFrames);
    // Without an application object the folder stays empty and no file is tried. The path is built
    // by plain joining, so the folder must end in a separator.
    const std::string folder = theApp ? theApp->m_strProgramFolder : std::string();
    wxImage strip;
    if (!folder.empty() && strip.LoadFile(Wx(folder + "bitmaps/" + std::to_string(bitmapId) + ".png"))) {
        // A strip that is too short gives fewer frames rather than a cut past its edge. With
        // 32-pixel frames and a strip 100 wide, the third ends at 96 and fits, while the fourth
        // would end at 128 and is left out.
        for (int frame = 0; frame < kAnimationFrames && (frame + 1) * width <= strip.GetWidth(); ++frame) {
            wxImage piece =
                strip.GetSubImage(wxRect(frame * width, 0, width, std::min(height, strip.GetHeight())));
            // A strip lower than the frame is padded with white, so each piece has the list's
            // exact size, and the padding turns transparent with the rest of the white.
            piece.Resize(wxSize(width, height), wxPoint(0, 0), 255, 255, 255);
            images->Add(wxBitmap(piece), *wxWHITE);
        }
    }
    return images;
}

// The layout list: large icons that step through their animation frames.
// Its value is the chosen row; the rows are the core's titles.
class CLayoutListCtrl : public wxListCtrl {
public:
    // The control keeps a reference to the core's controls and reads the titles from it in
    // SetValue, so the controls must outlive the list.
    CLayoutListCtrl(wxWindow* parent, int id, const DialogControls& controls)
        : wxListCtrl(parent, id, wxDefaultPosition, wxSize(360, 150),
                     wxLC_ICON | wxLC_SINGLE_SEL | wxBORDER_SUNKEN),
          m_controls(controls), m_timer(this, kAnimationTimer)
    {
        // AssignImageList hands the image list to the control, which deletes it; SetImageList
        // would leave that to this class.
        AssignImageList(StripImages(298, 16, 16), wxIMAGE_LIST_SMALL);
        AssignImageList(StripImages(299, 32, 31), wxIMAGE_LIST_NORMAL);
        Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& event) {
            if (m_bSetting)
                return;
            // The sheet hears a new choice as a list box's.
            wxCommandEvent chosen(wxEVT_LISTBOX, GetId());
            // The event carries this control's id and the chosen row, so handlers bound for a
            // plain list box work unchanged. It is not sent while SetValue is selecting a row,
            // since the choice then came from the core.
            chosen.SetEventObject(this);
            chosen.SetInt(static_cast<int>(event.GetIndex()));
            ProcessWindowEvent(chosen);
        });
        // A double click presses the sheet's OK.
        Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) {
            // The press is queued on the sheet so that the list's own event handler has returned
            // before OK is handled.
            if (auto* sheet = dynamic_cast<CPropertySheetWindow*>(wxGetTopLevelParent(this)))
                sheet->CallAfter([sheet] { sheet->Press(IDOK); });
        });
        Bind(
            wxEVT_TIMER, [this](wxTimerEvent&) { Animate(); }, kAnimationTimer);
        m_timer.Start(kAnimationMs);
    }
    ~CLayoutListCtrl() override { m_timer.Stop(); }

    std::string GetValue() const
    {
        // GetNextItem gives -1 when no row is selected, the same text the layout's getter returns
        // for a foreign window.
        return std::to_string(GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
    }
    void SetValue(const std::string& value)
    {
        // Filling the list and selecting a row raise selection events; the flag keeps them from
        // going back to the core as a user's choice.
        m_bSetting = true;
        const auto items = m_controls.items.find(GetId());
        // The rows are rebuilt only when the titles have changed. Rebuilding each time would drop
        // the selection and set every icon back to its first frame. If the core has no entry for
        // this id, the present rows stay.
        if (items != m_controls.items.end() && items->second != m_titles) {
            m_titles = items->second;
            DeleteAllItems();
            for (size_t i = 0; i < m_titles.size(); ++i)
                InsertItem(static_cast<long>(i), Wx(m_titles[i]), 0);
        }
        // A row out of range, such as -1, leaves the current selection alone. Text without a
        // number reads as row 0.
        const long row = std::atol(value.c_str());
        if (row >= 0 && row < GetItemCount()) {
            SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                         wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
            EnsureVisible(row);
        }
        m_bSetting = false;
    }

private:
    void Animate()
    {
        // Stopping first and starting again at the end gives a full 400 ms pause after each
        // redraw, so ticks do not pile up when drawing is slow.
        m_timer.Stop();
        for (long i = 0; i < GetItemCount(); ++i) {
            wxListItem item;
            item.SetId(i);
            item.SetMask(wxLIST_MASK_IMAGE);
            // The frame number is kept in the item itself, so each row moves on from its own
            // picture; after frame 7, (7 + 1) % 8 goes back to 0.
            if (GetItem(item))
                SetItemImage(i, (item.GetImage() + 1) % kAnimationFrames);
        }
        m_timer.Start(kAnimationMs);
    }

    const DialogControls& m_controls;
    wxTimer m_timer;
    std::vector<std::string> m_titles;
    bool m_bSetting = false;
};

// The preview: the picture kept in its aspect ratio and centred, white
// without one, inside a sunken edge.
class CLayoutPreviewPanel : public wxPanel {
public:
    CLayoutPreviewPanel(wxWindow* parent, int id) : wxPanel(parent, id, wxDefaultPosition, wxSize(240, 180))
    {
        // The buffered paint DC needs this style, and it stops the system from erasing the
        // background first, which would flicker. OnPaint must therefore cover the whole area.
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, &CLayoutPreviewPanel::OnPaint, this);
    }
    const std::string& GetValue() const { return m_path; }
    void SetValue(const std::string& path)
    {
        // The same path does nothing, which saves loading the file again; a file changed on disk
        // under the same name is therefore not picked up.
        if (path == m_path)
            return;
        m_path = path;
        // The old picture is dropped before loading, so an empty path or a failed load shows plain
        // white instead of the previous layout.
        m_picture = wxImage();
        if (!m_path.empty())
            m_picture.LoadFile(Wx(m_path));
        Refresh();
    }

private:
    void OnPaint(wxPaintEvent&)
    {
        wxAutoBufferedPaintDC dc(this);
        const wxRect area(wxPoint(0, 0), GetClientSize());
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.DrawRectangle(area);
        // Two pixels on each side are kept free for the sunken edge.
        const wxRect inside = wxRect(area).Deflate(2);
        if (m_picture.IsOk() && inside.width > 0 && inside.height > 0) {
            // The smaller of the two ratios makes the whole picture fit. In a client area of 240 x
            // 180 the inside is 236 x 176; a 400 x 200 picture has ratios 0.59 and 0.88, so it is
            // drawn 236 x 118 and starts 29 pixels down.
            const double scale = std::min(double(inside.width) / m_picture.GetWidth(),
                                          double(inside.height) / m_picture.GetHeight());
            // Adding 0.5 rounds to the nearest pixel, and the lower limit of 1 keeps a very thin
            // picture from being scaled to a size of zero, which Scale does not accept.
            const int w = std::max(1, int(m_picture.GetWidth() * scale + 0.5));
            const int h = std::max(1, int(m_picture.GetHeight() * scale + 0.5));
            const wxImage scaled = m_picture.Scale(w, h, wxIMAGE_QUALITY_HIGH);
            dc.DrawBitmap(wxBitmap(scaled), inside.x + (inside.width - w) / 2,
                          inside.y + (inside.height - h) / 2);
        }
        DrawSunkenEdge(dc, area);
    }

    std::string m_path;
    wxImage m_picture;
};

DialogLayout LayoutPageLayout(const DialogControls& controls)
{
    DialogLayout layout;
    layout.title = "Layout";
    DialogLayout::Field list(CLayoutPage::IDC_LAYOUTS, "", DialogLayout::Custom);
    // The captured reference leads to the sheet's own controls, not to a local of this function,
    // so it remains valid after the layout is returned.
    list.custom.create = [&controls](wxWindow* parent, int id) -> wxWindow* {
        return new CLayoutListCtrl(parent, id, controls);
    };
    list.custom.get = [](const wxWindow& window) {
        const auto* control = dynamic_cast<const CLayoutListCtrl*>(&window);
        return control ? control->GetValue() : std::string("-1");
    };
    list.custom.set = [](wxWindow& window, const std::string& value) {
        if (auto* control = dynamic_cast<CLayoutListCtrl*>(&window))
            control->SetValue(value);
    };
    const DialogLayout::Field description = LayoutDescriptionField(CLayoutPage::IDC_DESCRIPTION, 360, 50);
    DialogLayout::Field preview(CLayoutPage::IDC_PREVIEW, "Preview", DialogLayout::Custom);
    preview.custom.create = [](wxWindow* parent, int id) -> wxWindow* {
        return new CLayoutPreviewPanel(parent, id);
    };
    preview.custom.get = [](const wxWindow& window) {
        const auto* panel = dynamic_cast<const CLayoutPreviewPanel*>(&window);
        return panel ? panel->GetValue() : std::string();
    };
    preview.custom.set = [](wxWindow& window, const std::string& value) {
        if (auto* panel = dynamic_cast<CLayoutPreviewPanel*>(&window))
            panel->SetValue(value);
    };
    layout.fields = {list, description, preview};
    return layout;
}

} // namespace

void RegisterWizardWindows(CWxDialogRunner& runner)
{
    runner.Register(ID_FILE_NEW, [](wxWindow* parent, CDialogCore& core) {
        // This sheet is registered under its menu command id, not under a dialog's IDD. The cast
        // throws if another kind of core arrives.
        auto& sheet = dynamic_cast<CPropertySheetCore&>(core);
        // The layouts are matched to pages by position, with no ids to tie them, so their order
        // here matters.
        auto window = std::make_unique<CPropertySheetWindow>(
            parent, sheet, LoadStringOr(IDS_NEW_SHEET_CAPTION, "New"),
            std::vector<DialogLayout>{LayoutPageLayout(sheet.m_controls), FrameLayoutPageLayout()});
        CPropertySheetWindow* shown = window.get();
        // A double click on a frameset layout presses the sheet's OK.
        shown->Bind(
            wxEVT_LISTBOX_DCLICK, [shown](wxCommandEvent&) { shown->Press(IDOK); },
            CFrameLayoutPage::IDC_LAYOUTS);
        // The layout list takes the focus once the sheet shows.
        shown->CallAfter([shown] {
            // This runs from the event loop, after the window has been handed over, so focus set
            // while the sheet opens does not override it.
            if (wxWindow* list = shown->FindWindow(CLayoutPage::IDC_LAYOUTS))
                list->SetFocus();
        });
        return window;
    });
    // The other window files offer one register function each, and the calls here are what make
    // their dialogs known to the runner.
    RegisterThemePropertiesWindow(runner);
    RegisterAppletWizardWindow(runner);
    RegisterFormWizardWindow(runner);
    RegisterPageAnalysisWindow(runner);
    RegisterNewPageWizardWindow(runner);
    RegisterThumbnailWizardWindows(runner);
    RegisterInsertThumbnailWindow(runner);
    RegisterClipArtWindows(runner);
    RegisterSpellCheckWindow(runner);
}
