/*
 * Shows the dialog's options as rows with a check mark picture, and turns clicks, drags, keys and
 * label edits into calls on the dialog. The options and their marks belong to m_dialog; the list
 * is a view of them. A mark click or a drop therefore follows one order: ReadChosenRows hands over
 * the current selection, the dialog changes its options, and ShowRows brings the list into line.
 * Insert and Delete press the dialog's own buttons instead, and a rename leaves the list to keep
 * the new label itself.
 */
#include "dialogs/OptionListCtrl.h"

#include <algorithm>
#include <vector>

#include <wx/image.h>
#include <wx/toplevel.h>

#include "commands/ListPropertiesDlg.h"
#include "dialogs/DialogWindow.h"

namespace {

// 16 by 16 pictures: '#' dark, '.' light, ' ' clear.
constexpr const char* kMarkOff[16] = {
    "                ", "                ", "  ############  ", "  #..........#  ",
    "  #..........#  ", "  #..........#  ", "  #..........#  ", "  #..........#  ",
    "  #..........#  ", "  #..........#  ", "  #..........#  ", "  #..........#  ",
    "  #..........#  ", "  ############  ", "                ", "                ",
};
constexpr const char* kMarkOn[16] = {
    "                ", "                ", "  ############  ", "  #..........#  ",
    "  #........##.  ", "  #.......###.  ", "  #......###.#  ", "  #.##..###..#  ",
    "  #.#######..#  ", "  #..#####...#  ", "  #...###....#  ", "  #....#.....#  ",
    "  #..........#  ", "  ############  ", "                ", "                ",
};
// The pointer over a mark: an arrow with a small check beside its tip.
constexpr const char* kMarkPointer[16] = {
    "#               ", "##              ", "#.#             ", "#..#            ",
    "#...#           ", "#....#          ", "#.....#      ## ", "#......#    ##  ",
    "#.......#  ##   ", "#....#### ##    ", "#..#..#  ##     ", "#.# #..#  #     ",
    "##  #..#        ", "#    #..#       ", "     #..#       ", "      ##        ",
};

wxImage PictureOf(const char* const (&rows)[16])
{
    wxImage image(16, 16);
    // Clear pixels are painted in the mask colour, which the two drawn colours, black and white,
    // cannot match.
    image.SetMaskColour(255, 0, 255);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const char c = rows[y][x];
            if (c == ' ')
                image.SetRGB(x, y, 255, 0, 255);
            else if (c == '#')
                image.SetRGB(x, y, 0, 0, 0);
            else
                image.SetRGB(x, y, 255, 255, 255);
        }
    return image;
}

} // namespace

wxImage COptionListCtrl::MarkImage(bool on)
{
    return PictureOf(on ? kMarkOn : kMarkOff);
}

wxCursor COptionListCtrl::MarkCursor()
{
    wxImage image = PictureOf(kMarkPointer);
    // The arrow's tip is the picture's top left pixel, so the hot spot is 0, 0.
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, 0);
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, 0);
    return wxCursor(image);
}

COptionListCtrl::COptionListCtrl(wxWindow* parent, wxWindowID id, CListPropertiesDlg& dialog)
    : CDragListCtrl(parent, id, wxDefaultPosition, wxSize(240, 160),
                    wxLC_REPORT | wxLC_EDIT_LABELS | wxLC_SINGLE_SEL),
      m_dialog(dialog), m_marks(16, 16, true, 2), m_markCursor(MarkCursor())
{
    // The order fixes the picture numbers that ShowRows uses: 0 for an unmarked option, 1 for a
    // marked one.
    m_marks.Add(wxBitmap(MarkImage(false)));
    m_marks.Add(wxBitmap(MarkImage(true)));
    // SetImageList does not take ownership, so m_marks remains a member of this control.
    SetImageList(&m_marks, wxIMAGE_LIST_SMALL);
    AppendColumn("Options", wxLIST_FORMAT_LEFT, 220);
    wxWindow* rows = RowsWindow();
    // Mouse events go to the child that draws the rows, so they are bound there, while key and
    // label events are bound on the list.
    rows->Bind(wxEVT_LEFT_DOWN, &COptionListCtrl::OnRowsLeftDown, this);
    rows->Bind(wxEVT_MOTION, &COptionListCtrl::OnRowsMotion, this);
    rows->Bind(wxEVT_LEAVE_WINDOW, &COptionListCtrl::OnRowsLeave, this);
    Bind(wxEVT_LIST_KEY_DOWN, &COptionListCtrl::OnKeyDown, this);
    Bind(wxEVT_LIST_END_LABEL_EDIT, &COptionListCtrl::OnEndLabelEdit, this);
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        // The single column follows the list's width: a client width of 200 gives 196, and one of
        // 50 gives the minimum of 60.
        SetColumnWidth(0, std::max(60, GetClientSize().GetWidth() - 4));
    });
}

wxWindow* COptionListCtrl::RowsWindow() const
{
    // The generic list draws its rows in its tallest child (the other is
    // the header); a native list is its own.
    wxWindow* rows = const_cast<COptionListCtrl*>(this);
    int height = -1;
    for (wxWindow* child : GetChildren())
        if (child->GetSize().GetHeight() > height) {
            height = child->GetSize().GetHeight();
            rows = child;
        }
    return rows;
}

void COptionListCtrl::ShowRows()
{
    // The list allows several chosen rows exactly when the dialog's multiple choice is on. The
    // style is switched before the selection is written, since a single-selection list could not
    // hold more than one row.
    const bool single = !m_dialog.m_nMultiple;
    if (HasFlag(wxLC_SINGLE_SEL) != single)
        SetSingleStyle(wxLC_SINGLE_SEL, single);
    const std::vector<OptionRow>& rows = m_dialog.Options();
    const auto chosen = m_dialog.m_controls.selections.find(IDC_LP_OPTIONS);
    const auto isChosen = [&](int row) {
        return chosen != m_dialog.m_controls.selections.end() &&
               std::find(chosen->second.begin(), chosen->second.end(), row) != chosen->second.end();
    };
    const int count = static_cast<int>(rows.size());
    // Surplus rows go from the end, so the remaining ones keep their numbers. With 5 rows shown
    // and 3 options, rows 4 and 3 are deleted and the loop below adjusts rows 0 to 2.
    while (GetItemCount() > count)
        DeleteItem(GetItemCount() - 1);
    for (int i = 0; i < count; ++i) {
        const OptionRow& row = rows[static_cast<size_t>(i)];
        const wxString text = wxString::FromUTF8(row.text);
        const int image = row.selected ? 1 : 0;
        if (i >= GetItemCount()) {
            InsertItem(i, text, image);
        } else {
            if (GetItemText(i) != text)
                SetItemText(i, text);
            wxListItem item;
            item.SetId(i);
            item.SetMask(wxLIST_MASK_IMAGE);
            // The picture is written when the current one cannot be read or differs; matching rows
            // are left untouched.
            if (!GetItem(item) || item.GetImage() != image)
                SetItemImage(i, image);
        }
        const bool on = isChosen(i);
        if (((GetItemState(i, wxLIST_STATE_SELECTED) & wxLIST_STATE_SELECTED) != 0) != on)
            SetItemState(i, on ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
    }
}

void COptionListCtrl::ReadChosenRows()
{
    // Indexing creates the entry if there is none, so with no row selected the dialog finds an
    // empty list, not a missing one.
    std::vector<int>& chosen = m_dialog.m_controls.selections[IDC_LP_OPTIONS];
    chosen.clear();
    for (long row = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        chosen.push_back(static_cast<int>(row));
}

// Replaces the base class's moving of texts, which would leave the dialog's options in their old
// order. The base calls it when the mouse button is released; the rows are shown again whether or
// not the option moved.
bool COptionListCtrl::DropRow(int dragged, int drop)
{
    ReadChosenRows();
    const bool moved = m_dialog.MoveOption(dragged, drop);
    ShowRows();
    return moved;
}

int COptionListCtrl::MarkRowAt(const wxPoint& point) const
{
    int flags = 0;
    const long row = const_cast<COptionListCtrl*>(this)->HitTest(point, flags);
    if (row < 0)
        return -1;
    wxRect bounds;
    if (!GetItemRect(row, bounds, wxLIST_RECT_BOUNDS))
        return -1;
    // The picture sits a few pixels into the row: the mark takes the row's
    // first pixels up to the picture's right edge.
    constexpr int kPictureIndent = 4;
    // Measured from the row's own left edge, so the area moves with the row when the list is
    // scrolled sideways. With bounds.x at 0, x from 0 up to kMarkWidth + 3 is on the mark; the
    // next pixel belongs to the text.
    const int right = bounds.x + kMarkWidth + kPictureIndent;
    return point.x >= bounds.x && point.x < right ? static_cast<int>(row) : -1;
}

void COptionListCtrl::OnRowsLeftDown(wxMouseEvent& event)
{
    const int row = MarkRowAt(event.GetPosition());
    if (row >= 0) {
        // ShowRows writes back the selection stored in the dialog, so without this read a
        // selection the user has just made would be undone.
        ReadChosenRows();
        m_dialog.ClickMark(row);
        ShowRows();
        RowsWindow()->Refresh();
        // Paints the new mark at once, before the list goes on to handle the click.
        RowsWindow()->Update();
    }
    // The list's own click handling follows in every case.
    event.Skip();
}

void COptionListCtrl::OnRowsMotion(wxMouseEvent& event)
{
    const bool over = MarkRowAt(event.GetPosition()) >= 0;
    // The cursor is set only on entering or leaving a mark, not at each motion event.
    if (over != m_bOverMark) {
        m_bOverMark = over;
        RowsWindow()->SetCursor(over ? m_markCursor : wxNullCursor);
    }
    event.Skip();
}

void COptionListCtrl::OnRowsLeave(wxMouseEvent& event)
{
    if (m_bOverMark) {
        m_bOverMark = false;
        // Leaving the window directly from a mark brings no further motion event here, so the
        // cursor is reset now.
        RowsWindow()->SetCursor(wxNullCursor);
    }
    event.Skip();
}

void COptionListCtrl::PressDialogButton(int id)
{
    // Pressing the real button gives the key the same effect as a click on it. In any other kind
    // of top-level window the key does nothing.
    if (auto* dialog = dynamic_cast<CDialogWindow*>(wxGetTopLevelParent(this))) {
        dialog->Press(id);
        // The keys go on working in the list.
        if (dialog->IsShown())
            SetFocus();
    }
}

void COptionListCtrl::OnKeyDown(wxListEvent& event)
{
    switch (event.GetKeyCode()) {
    case WXK_INSERT:
    case WXK_NUMPAD_INSERT:
        PressDialogButton(IDC_LP_INSERT);
        break;
    case WXK_DELETE:
    case WXK_NUMPAD_DELETE:
        PressDialogButton(IDC_LP_DELETE);
        break;
    default:
        event.Skip();
        break;
    }
}

void COptionListCtrl::OnEndLabelEdit(wxListEvent& event)
{
    // A cancelled edit leaves the option's text as it was.
    if (event.IsEditCancelled())
        return;
    ReadChosenRows();
    // ShowRows is not needed: the event is not vetoed, so the list puts the new label in place
    // itself.
    m_dialog.RenameOption(static_cast<int>(event.GetIndex()), event.GetLabel().utf8_string());
}
