// The windows of the Thumbnail Wizard and of Thumbnail Creation: step 1's
// sizes, step 2's picture tree, thumbnail list and delayed preview, step
// 3's grid preview, and the creation window's progress bar.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>

#include <wx/dcbuffer.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include "dialogs/DialogWindow.h"
#include "dialogs/ListControls.h"
#include "dialogs/TextProgressCtrl.h"
#include "dialogs/WxDialogRunner.h"
#include "platform/StringTable.h"
#include "platform/gui/WxDeviceContext.h"
#include "site/gui/ShellTreeWindow.h"
#include "util/StringIds.h"
#include "wizards/ThumbnailCreation.h"
#include "wizards/ThumbnailWizard.h"
#include "wizards/gui/WizardSheetWindow.h"
#include "wizards/gui/WizardWindows.h"

namespace {

// Texts from the core are UTF-8; FromUTF8 gives an empty string for bytes that are not valid
// UTF-8.
wxString Wx(const std::string& text)
{
    return wxString::FromUTF8(text);
}

// Posts the press to the event loop, so that it runs after the control's current event handler has
// returned and may then change or refill the control. The sheet is looked up only at that time,
// and nothing happens if the top-level window is not a CWizardSheetWindow. Should the control be
// destroyed first, its pending call goes with it.
void PressLater(wxWindow* control, int id)
{
    control->CallAfter([control, id] {
        if (auto* sheet = dynamic_cast<CWizardSheetWindow*>(wxGetTopLevelParent(control)))
            sheet->Press(id);
    });
}

// A panel painted from the text value the core gives it.
class CPaintedValue : public wxPanel {
public:
    using Painter = std::function<void(wxDC&, const wxRect&, const std::string&)>;
    CPaintedValue(wxWindow* parent, int id, const wxSize& size, Painter painter)
        : wxPanel(parent, id, wxDefaultPosition, size, wxBORDER_NONE), m_painter(std::move(painter))
    {
        // The size given to the constructor is only the initial one; the minimum keeps sizers from
        // squeezing the panel below it.
        SetMinSize(size);
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        // The buffer starts with undefined contents, so it is cleared before the painter runs; a
        // painter may therefore leave parts of the area untouched.
        Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
            wxAutoBufferedPaintDC dc(this);
            dc.SetBackground(wxBrush(GetBackgroundColour()));
            dc.Clear();
            m_painter(dc, wxRect(wxPoint(0, 0), GetClientSize()), m_value);
        });
    }
    const std::string& GetValue() const { return m_value; }
    virtual void SetValue(const std::string& value)
    {
        if (value == m_value)
            return;
        m_value = value;
        Refresh();
    }

protected:
    Painter m_painter;
    std::string m_value;
};

// Step 2's preview: the picture of the path, scaled to the box with its
// shape kept, drawn 500 ms after the path last changed; "No Preview" for
// none.
class CPicturePreview : public CPaintedValue {
public:
    // The painter handed to the base captures this before m_picture and m_timer exist. That works
    // because the base only stores it and calls it from a later paint event. Paint reads the
    // members itself and so ignores the value passed along.
    CPicturePreview(wxWindow* parent, int id)
        : CPaintedValue(parent, id, wxSize(150, 120),
                        [this](wxDC& dc, const wxRect& area, const std::string&) { Paint(dc, area); }),
          m_timer(this)
    {
        Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Load(); });
    }
    void SetValue(const std::string& value) override
    {
        if (value == m_value)
            return;
        m_value = value;
        m_picture = wxImage();
        // An empty path cancels a load still waiting for the previous path and shows the "No
        // Preview" text at once. For any other path StartOnce restarts a running timer: paths set
        // at 0 and 300 ms lead to one load, at 800 ms. If no timer can be started, the picture is
        // loaded straight away.
        if (value.empty()) {
            m_timer.Stop();
            Refresh();
        } else if (!m_timer.StartOnce(500)) {
            Load();
        }
    }

private:
    void Load()
    {
        m_picture = wxImage();
        if (!m_value.empty()) {
            // Keeps wxWidgets from showing an error message when the file can't be read as a
            // picture; m_picture then stays invalid and Paint draws just the edge.
            wxLogNull quiet;
            m_picture.LoadFile(Wx(m_value));
        }
        Refresh();
    }
    void Paint(wxDC& dc, const wxRect& area)
    {
        if (m_value.empty()) {
            const wxString text = Wx(LoadString(IDS_NO_PREVIEW));
            const wxSize extent = dc.GetTextExtent(text);
            dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
            dc.DrawText(text, area.x + (area.width - extent.x) / 2, area.y + (area.height - extent.y) / 2);
        } else if (m_picture.IsOk() && m_picture.GetWidth() > 0 && m_picture.GetHeight() > 0) {
            // The smaller ratio makes both sides fit. A 600 x 300 picture in a 150 x 120 box has
            // ratios 0.25 and 0.4, so it becomes 150 x 75 and starts 22 pixels down. Small
            // pictures are enlarged by the same rule.
            const double scale = std::min(double(area.width) / m_picture.GetWidth(),
                                          double(area.height) / m_picture.GetHeight());
            // A very long, thin picture could round to zero on one side, which Scale does not
            // accept, so each side keeps at least one pixel.
            const int width = std::max(1, int(m_picture.GetWidth() * scale));
            const int height = std::max(1, int(m_picture.GetHeight() * scale));
            const wxBitmap bitmap(m_picture.Scale(width, height, wxIMAGE_QUALITY_BOX_AVERAGE));
            dc.DrawBitmap(bitmap, area.x + (area.width - width) / 2, area.y + (area.height - height) / 2);
        }
        DrawSunkenEdge(dc, area);
    }

    wxImage m_picture;
    wxTimer m_timer;
};

// The picture tree: folders and picture files, opened at the remembered
// folder; every selection change presses the tree's id.
class CPictureTree : public CShellTreeWindow {
public:
    CPictureTree(wxWindow* parent, int id, ThumbnailWizPage2& page)
        : CShellTreeWindow(parent, id, wxDefaultPosition, wxSize(240, 220)), m_page(page)
    {
        Populate(kShellShowPictures, ThumbnailWizPage2::s_rememberedFolder);
        // The page is handed the tree control itself, because the tree's field passes no text
        // value between window and page.
        page.AttachTree(&Tree());
        Bind(wxEVT_TREE_ITEM_ACTIVATED,
             [this](wxTreeEvent&) { PressLater(this, ThumbnailWizPage2::IDC_TW_ADD); });
    }
    // Takes the tree away from the page before the base class is torn down. The page must
    // therefore outlive this window.
    ~CPictureTree() override { m_page.AttachTree(nullptr); }

protected:
    void SelectionChanged() override
    {
        // The base class handles the change first; the press is only posted, so the page reacts
        // once the tree has finished its own event.
        CShellTreeWindow::SelectionChanged();
        PressLater(this, ThumbnailWizPage2::IDC_TW_TREE);
    }

private:
    ThumbnailWizPage2& m_page;
};

// The thumbnail list: thumbnail name and original path per row, rows
// moved by dragging, Delete removes, the right button offers Delete and
// Rename, a rename is edited in place.
class CThumbnailList : public CDragListCtrl {
public:
    CThumbnailList(wxWindow* parent, int id, ThumbnailWizPage2& page)
        : CDragListCtrl(parent, id, wxDefaultPosition, wxSize(280, 220), wxLC_REPORT | wxLC_EDIT_LABELS),
          m_page(page)
    {
        AppendColumn("Thumbnail Images", wxLIST_FORMAT_LEFT, 276);
        // One pixel wide, so the original path is held in the row but is practically out of sight
        // until the user widens the column.
        AppendColumn("Original Image Name", wxLIST_FORMAT_LEFT, 1);
        // Show selects and deselects rows itself, which raises these same events. The flag drops
        // them, so that only changes made by the user reach the page and a refresh does not
        // trigger another one.
        const auto changed = [this](wxListEvent&) {
            if (!m_bShowing)
                PressLater(this, GetId());
        };
        Bind(wxEVT_LIST_ITEM_SELECTED, changed);
        Bind(wxEVT_LIST_ITEM_DESELECTED, changed);
        Bind(wxEVT_LIST_KEY_DOWN, [this](wxListEvent& event) {
            // Delete is consumed here; every other key is skipped, so that the list's own keyboard
            // handling still gets it.
            if (event.GetKeyCode() == WXK_DELETE)
                PressLater(this, ThumbnailWizPage2::IDC_TW_REMOVE);
            else
                event.Skip();
        });
        Bind(wxEVT_LIST_ITEM_RIGHT_CLICK, [this](wxListEvent&) { ShowMenu(); });
        Bind(wxEVT_LIST_END_LABEL_EDIT, [this](wxListEvent& event) {
            // The veto keeps the list from storing the typed text on its own; the page gets the
            // new name through RenameRow instead. The press that follows is posted for a cancelled
            // edit too.
            event.Veto();
            if (!event.IsEditCancelled())
                m_page.RenameRow(static_cast<int>(event.GetIndex()), event.GetLabel().utf8_string());
            PressLater(this, GetId());
        });
    }
    // Gives the selected row numbers in ascending order, parted by commas: rows 0, 2 and 5 give
    // "0,2,5", and no selection gives an empty string. Show takes the same form back.
    std::string Selected() const
    {
        std::string rows;
        for (long row = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
             row = GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
            rows += (rows.empty() ? "" : ",") + std::to_string(row);
        return rows;
    }
    // Brings the list in line with the page in two steps: the rows are listed again only when the
    // page's revision differs from the one last shown, while the selection is applied every time.
    // Code that changes m_rows must therefore raise m_nRevision, or the list goes on showing the
    // old rows.
    void Show(const std::string& selected)
    {
        m_bShowing = true;
        if (m_nShown != m_page.m_nRevision) {
            DeleteAllItems();
            long row = 0;
            int widest = 0;
            for (const ThumbnailWizPage2::Row& shown : m_page.m_rows) {
                InsertItem(row, Wx(shown.thumbnail));
                SetItem(row, 1, Wx(shown.original));
                widest = std::max(widest, GetTextExtent(Wx(shown.thumbnail)).x + 16);
                ++row;
            }
            // The column only grows, so a width the user has set is not reduced when the names are
            // short.
            if (widest > GetColumnWidth(0))
                SetColumnWidth(0, widest);
            m_nShown = m_page.m_nRevision;
        }
        std::vector<long> rows;
        std::stringstream in(selected);
        for (std::string part; std::getline(in, part, ',');)
            rows.push_back(std::atol(part.c_str()));
        // Goes over all rows, so that those missing from the value are deselected; numbers beyond
        // the last row match nothing.
        for (long row = 0; row < GetItemCount(); ++row) {
            const bool on = std::find(rows.begin(), rows.end(), row) != rows.end();
            SetItemState(row, on ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
        }
        m_bShowing = false;
    }
    // Moves the dragged row in front of the row it is dropped on. Erasing shifts the later rows up
    // by one, hence drop - 1 when moving down: with A B C D, dragging 0 onto 3 gives B C A D, and
    // dragging 3 onto 1 gives A D B C. Rows out of range or dropped on themselves are refused with
    // false.
    bool DropRow(int dragged, int drop) override
    {
        auto& rows = m_page.m_rows;
        if (dragged < 0 || drop < 0 || dragged >= int(rows.size()) || drop >= int(rows.size()) ||
            dragged == drop)
            return false;
        // A copy, since the erase below destroys the element.
        const ThumbnailWizPage2::Row moved = rows[dragged];
        rows.erase(rows.begin() + dragged);
        rows.insert(rows.begin() + (dragged < drop ? drop - 1 : drop), moved);
        // The stored row numbers no longer fit the new order, so the selection is dropped; the
        // raised revision then makes the next Show list the rows again.
        m_page.m_selected.clear();
        ++m_page.m_nRevision;
        PressLater(this, GetId());
        return true;
    }

private:
    void ShowMenu()
    {
        wxMenu menu;
        menu.Append(ThumbnailWizPage2::IDC_TW_REMOVE, Wx(LoadString(IDS_DELETE_AREA)));
        menu.Append(ThumbnailWizPage2::IDC_TW_RENAME, Wx(LoadString(IDS_THUMBNAIL_RENAME)));
        // Closing the menu without a choice gives an id that matches neither branch, so nothing
        // happens. Delete goes to the page as a posted press, while Rename starts the edit
        // directly.
        const int chosen = GetPopupMenuSelectionFromUser(menu);
        if (chosen == ThumbnailWizPage2::IDC_TW_REMOVE)
            PressLater(this, chosen);
        else if (chosen == ThumbnailWizPage2::IDC_TW_RENAME)
            Rename();
    }

public:
    // Starts the in-place edit only when exactly one row is selected, as a name applies to a
    // single row. The result arrives later in the end-of-edit handler bound in the constructor.
    void Rename()
    {
        const long row = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
        if (row != -1 && GetSelectedItemCount() == 1)
            EditLabel(row);
    }

private:
    ThumbnailWizPage2& m_page;
    // The page revision whose rows are in the list; -1 stands for nothing listed yet.
    int m_nShown = -1;
    bool m_bShowing = false;
};

// A text box whose Enter (or losing the focus, with onLeave) presses its id.
DialogLayout::Field PressingTextField(int id, std::string label, int width, bool onEnter, bool onLeave)
{
    DialogLayout::Field field(id, std::move(label), DialogLayout::Custom);
    field.custom.create = [width, onEnter, onLeave](wxWindow* parent, int controlId) -> wxWindow* {
        // Without wxTE_PROCESS_ENTER the box would send no wxEVT_TEXT_ENTER, and the Enter handler
        // below would not run.
        auto* text = new wxTextCtrl(parent, controlId, "", wxDefaultPosition, wxSize(width, -1),
                                    onEnter ? wxTE_PROCESS_ENTER : 0);
        if (onEnter)
            text->Bind(wxEVT_TEXT_ENTER, [text, controlId](wxCommandEvent&) { PressLater(text, controlId); });
        if (onLeave)
            text->Bind(wxEVT_KILL_FOCUS, [text, controlId](wxFocusEvent& event) {
                PressLater(text, controlId);
                // A focus event has to be skipped on, because the native control needs it to
                // finish losing the focus, for instance to hide its caret.
                event.Skip();
            });
        return text;
    };
    field.custom.get = [](const wxWindow& window) {
        return static_cast<const wxTextCtrl&>(window).GetValue().utf8_string();
    };
    field.custom.set = [](wxWindow& window, const std::string& value) {
        auto& text = static_cast<wxTextCtrl&>(window);
        // An equal text is left alone, which keeps the caret where the user has it; ChangeValue,
        // unlike SetValue, sends no text event back.
        if (text.GetValue().utf8_string() != value)
            text.ChangeValue(Wx(value));
    };
    return field;
}

// Wraps accessors written for one control class into the plain wxWindow ones a custom field takes.
// A null get or set leaves that slot of the field unset. The casts are to references, so a create
// that makes a window of another class ends in std::bad_cast at the first transfer.
template <class Control, class... Args>
DialogLayout::Field ControlField(int id, std::string label, std::function<std::string(const Control&)> get,
                                 std::function<void(Control&, const std::string&)> set,
                                 std::function<wxWindow*(wxWindow*, int)> create)
{
    DialogLayout::Field field(id, std::move(label), DialogLayout::Custom);
    field.custom.create = std::move(create);
    if (get)
        field.custom.get = [get](const wxWindow& window) {
            return get(dynamic_cast<const Control&>(window));
        };
    if (set)
        field.custom.set = [set](wxWindow& window, const std::string& value) {
            set(dynamic_cast<Control&>(window), value);
        };
    return field;
}

WizardPageLayout Step1Layout()
{
    DialogLayout layout;
    layout.title = "Thumbnail Wizard (Step 1 of 3)";
    layout.fields = {WizardPictureField(ThumbnailPage1::IDC_TW_BANNER, 441, 120, 240),
                     {ThumbnailPage1::IDC_TW_PREFIX, "Thumbnail pre&fix:"},
                     {ThumbnailPage1::IDC_TW_WIDTH, "Width in pixels:"},
                     {ThumbnailPage1::IDC_TW_PERCENT, "Percentage of the original:"}};
    layout.radio = {
        "Thumbnail size",
        {{ThumbnailPage1::IDC_TW_BY_WIDTH, "&Width:"}, {ThumbnailPage1::IDC_TW_BY_PERCENT, "&Percentage:"}}};
    return {layout, 0};
}

// The create functions keep a reference to page, and so do the tree and the list they make; the
// page must outlive the layout and the windows.
WizardPageLayout Step2Layout(ThumbnailWizPage2& page)
{
    DialogLayout layout;
    layout.title = "Thumbnail Wizard (Step 2 of 3)";
    auto tree = ControlField<CPictureTree>(
        ThumbnailWizPage2::IDC_TW_TREE, "Images:", nullptr, nullptr,
        [&page](wxWindow* parent, int id) -> wxWindow* { return new CPictureTree(parent, id, page); });
    auto list = ControlField<CThumbnailList>(
        ThumbnailWizPage2::IDC_TW_LIST, "Thumbnails:", [](const CThumbnailList& l) { return l.Selected(); },
        [](CThumbnailList& l, const std::string& value) { l.Show(value); },
        [&page](wxWindow* parent, int id) -> wxWindow* { return new CThumbnailList(parent, id, page); });
    auto preview = ControlField<CPicturePreview>(
        ThumbnailWizPage2::IDC_TW_PREVIEW, "Preview", [](const CPicturePreview& p) { return p.GetValue(); },
        [](CPicturePreview& p, const std::string& value) { p.SetValue(value); },
        [](wxWindow* parent, int id) -> wxWindow* { return new CPicturePreview(parent, id); });
    preview.leadCheck = {ThumbnailWizPage2::IDC_TW_SHOW_PREVIEW, "&Preview"};
    layout.fields = {tree,
                     list,
                     preview,
                     PressingTextField(ThumbnailWizPage2::IDC_TW_FILE_NAME, "&File name:", 300, true, false),
                     {ThumbnailWizPage2::IDC_TW_TARGET, "&Thumbnail path:"}};
    // Puts the browse button in the row of the last field, the thumbnail path. A field added after
    // that one would take the button over.
    layout.fields.back().rowButton = {ThumbnailWizPage2::IDC_TW_BROWSE, "Target pat&h"};
    layout.buttons = {
        {ThumbnailWizPage2::IDC_TW_ALL, "&All >>"},    {ThumbnailWizPage2::IDC_TW_ADD, "&>>"},
        {ThumbnailWizPage2::IDC_TW_UP, "&Up"},         {ThumbnailWizPage2::IDC_TW_DOWN, "&Down"},
        {ThumbnailWizPage2::IDC_TW_REMOVE, "Remo&ve"}, {ThumbnailWizPage2::IDC_TW_REMOVE_ALL, "&Remove all"},
        {ThumbnailWizPage2::IDC_TW_RENAME, "Re&name"}};
    return {layout, 0};
}

// The value is "rows columns count", such as "3 4 12"; numbers missing at the end keep their
// defaults of one row, one column and no thumbnails.
void PaintLayout(wxDC& dc, const wxRect& area, const std::string& value)
{
    std::istringstream in(value);
    int rows = 1, columns = 1, count = 0;
    in >> rows >> columns >> count;
    wxBusyCursor wait;
    CWxDeviceContext context(dc);
    // GetRight and GetBottom name the last pixel inside, while CRect's edges lie just past it: a
    // width of 240 from 0 gives 239, and so 240 here.
    DrawThumbnailLayout(context, CRect(area.x, area.y, area.GetRight() + 1, area.GetBottom() + 1), rows,
                        columns, count);
}

WizardPageLayout Step3Layout()
{
    DialogLayout layout;
    layout.title = "Thumbnail Wizard (Step 3 of 3)";
    auto preview = ControlField<CPaintedValue>(
        ThumbnailWizPage3::IDC_TW_LAYOUT, "Preview", [](const CPaintedValue& p) { return p.GetValue(); },
        [](CPaintedValue& p, const std::string& value) { p.SetValue(value); },
        [](wxWindow* parent, int id) -> wxWindow* {
            // PaintLayout is called at each paint with the current value, so a changed value needs
            // no more than the Refresh in SetValue.
            return new CPaintedValue(parent, id, wxSize(240, 180), PaintLayout);
        });
    layout.fields = {{ThumbnailWizPage3::IDC_TW_SUMMARY, "Total Thumbnail:", DialogLayout::Label},
                     PressingTextField(ThumbnailWizPage3::IDC_TW_COLUMNS, "Co&lumns:", 80, true, true),
                     preview,
                     NoteLineField("The thumbnails made are also added to the Gallery of the site panel, "
                                   "from where they can be dragged into the page.")};
    layout.checks = {{ThumbnailWizPage3::IDC_TW_CREATE_TABLE, "&Create Table"}};
    return {layout, 0};
}

// The creation window's bar: its value is "position upper".
DialogLayout::Field TextProgressField(int id)
{
    DialogLayout::Field field(id, "", DialogLayout::Custom);
    field.custom.create = [](wxWindow* parent, int controlId) -> wxWindow* {
        auto* bar = new CTextProgressCtrl(parent, controlId, wxDefaultPosition, wxSize(320, 22));
        bar->Bar().SetShowText(true);
        return bar;
    };
    // Only the position and the upper end are reported, as "3 10" for 3 of 10; the lower end is
    // left out because the setter below fixes it at 0.
    field.custom.get = [](const wxWindow& window) {
        const auto& bar = static_cast<const CTextProgressCtrl&>(window).Bar();
        int lower = 0, upper = 0;
        bar.GetRange(lower, upper);
        return std::to_string(bar.GetPos()) + " " + std::to_string(upper);
    };
    field.custom.set = [](wxWindow& window, const std::string& value) {
        auto& bar = static_cast<CTextProgressCtrl&>(window).Bar();
        std::istringstream in(value);
        int position = 0, upper = 0;
        in >> position >> upper;
        int lower = 0, shownUpper = 0;
        bar.GetRange(lower, shownUpper);
        // The range is set before the position, so that the position is placed on the new scale,
        // and only when it differs, so that a mere step leaves it alone.
        if (shownUpper != upper)
            bar.SetRange(0, upper);
        bar.SetPos(position);
    };
    return field;
}

} // namespace

// Registers two windows: the three-step wizard sheet and the small creation dialog with its label,
// bar and Cancel button. Each factory runs when its window is made. The wizard's factory needs a
// CRazoruThumbNailWiz2Sheet as core, since the reference cast throws for another type, and step
// 2's layout refers to that sheet's m_page2, so the sheet must outlive its window.
void RegisterThumbnailWizardWindows(CWxDialogRunner& runner)
{
    runner.Register(CRazoruThumbNailWiz2Sheet::IDD, [](wxWindow* parent, CDialogCore& core) {
        auto& sheet = dynamic_cast<CRazoruThumbNailWiz2Sheet&>(core);
        auto window = std::make_unique<CWizardSheetWindow>(
            parent, sheet, LoadString(IDS_THUMBNAIL_WIZARD),
            WizardPageLayouts{{ThumbnailPage1::IDD, Step1Layout()},
                              {ThumbnailWizPage2::IDD, Step2Layout(sheet.m_page2)},
                              {ThumbnailWizPage3::IDD, Step3Layout()}});
        // "Re&name" edits the selected row's name in place.
        CWizardSheetWindow* shown = window.get();
        shown->Bind(
            wxEVT_BUTTON,
            [shown](wxCommandEvent& event) {
                // The list is looked up at each click, and a null result, when no such list
                // exists, is passed over.
                if (auto* list =
                        dynamic_cast<CThumbnailList*>(shown->FindWindow(ThumbnailWizPage2::IDC_TW_LIST)))
                    list->Rename();
                // Skipping lets the button's ordinary handling run as well, after the edit has
                // been started.
                event.Skip();
            },
            ThumbnailWizPage2::IDC_TW_RENAME);
        return window;
    });
    runner.Register(CThumbnailProgressDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        DialogLayout layout;
        layout.title = "Thumbnail Creation";
        layout.fields = {{CThumbnailProgressDlg::IDC_TP_LABEL, "", DialogLayout::Label},
                         TextProgressField(CThumbnailProgressDlg::IDC_TP_PROGRESS)};
        layout.buttons = {{IDCANCEL, "Cancel"}};
        return std::make_unique<CDialogWindow>(parent, core, layout);
    });
}
