/*
 * Builds a toolbar in which two drop-down lists stand in for the format and font buttons, and the
 * text-colour button is a painted swatch. The constructor makes and fills the lists, rebuilds the
 * tools around them, then sizes, paints and realizes the bar; a change of button size repeats
 * those last steps. A chosen format leaves as a queued menu command of the main window, while a
 * chosen font goes straight to the active page view. Update events bring the page's state back
 * into the lists, except while one of them is dropped down.
 */
#include "shell/gui/EditBar.h"

#include <wx/aui/framemanager.h>
#include <wx/combobox.h>
#include <wx/dcmemory.h>
#include <wx/fontenum.h>
#include <wx/settings.h>

#include <algorithm>

#include "commands/TextFormatBar.h"
#include "platform/StringTable.h"
#include "platform/gui/WxDeviceContext.h"
#include "util/CommandIds.h"
#include "util/StringIds.h"
#include "shell/gui/MainFrame.h"
#include "util/AsciiText.h"

namespace {

constexpr int kTextBarId = 564;
// A COLORREF keeps red in its lowest byte, so 0x00FFFF is red 255 with green 255, which is yellow.
constexpr COLORREF kSwatchGrey = 0x7F7F7F;
constexpr COLORREF kSwatchYellow = 0x00FFFF;

int ImageSize(bool large)
{
    return large ? kLargeImageSize : kSmallImageSize;
}

// A button's height is its image's plus 6.
int ButtonHeight(bool large)
{
    return ImageSize(large) + 6;
}

int ListWidth(bool large)
{
    return large ? 160 : 120;
}

// The colour button's image: the button face with a grey frame 2 pixels
// in, filled with the colour 2 pixels further in; the hot image frames
// the colour yellow, grey, yellow from 1 pixel in.
wxBitmap PaintSwatch(int size, COLORREF colour, bool hot)
{
    wxBitmap bitmap(size, size);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
    dc.Clear();
    // With a pen set, each rectangle would get an outline of its own and the one-pixel frames
    // would be wrong.
    dc.SetPen(*wxTRANSPARENT_PEN);
    // Each square is filled over the one before, one pixel further in, so
    // every frame is one whole pixel wide.
    const auto fill = [&](int inset, const wxColour& c) {
        dc.SetBrush(wxBrush(c));
        dc.DrawRectangle(inset, inset, size - 2 * inset, size - 2 * inset);
    };
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    // In the plain image this square has the face colour and so does not show; both images keep
    // the same geometry and the swatch does not jump on hover. For size 16 the squares are 14, 12,
    // 10 and 8 pixels wide.
    fill(1, hot ? ToWxColour(kSwatchYellow) : face);
    fill(2, ToWxColour(kSwatchGrey));
    fill(3, hot ? ToWxColour(kSwatchYellow) : face);
    fill(4, ToWxColour(colour));
    // The bitmap has to leave the device context before it is handed out, as wxWidgets wants no
    // use of a bitmap that is still selected.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

// Sorted as a sorted list sorts: letter case aside, then by case.
bool ListOrder(const std::string& a, const std::string& b)
{
    const auto lower = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(), ascii::ToLower);
        return s;
    };
    const std::string la = lower(a);
    const std::string lb = lower(b);
    // Names that differ only in case fall back to the plain comparison, so "Arial" comes before
    // "arial". Only identical names compare as equal, which puts duplicates side by side for the
    // removal in AddFontFaces.
    return la != lb ? la < lb : a < b;
}

CInputView* ActivePageView()
{
    return g_pMainFrame ? g_pMainFrame->ActiveView() : nullptr;
}

} // namespace

CEditBar::CEditBar(wxWindow* parent) : CRudToolBar(parent, kTextBarId)
{
    // The list carries the window id of its command. PutListsInPlace finds the button to replace
    // by that id, and the update events arrive under it.
    m_pFormatList = new wxComboBox(this, WindowIdOf(ID_FORMAT_LIST), wxString(), wxDefaultPosition,
                                   wxSize(ListWidth(false), -1), wxArrayString(), wxCB_READONLY);
    for (const ParagraphFormat& format : ParagraphFormats())
        m_pFormatList->Append(wxString::FromUTF8(LoadString(format.nameId)));
    m_pFormatList->SetSelection(0);

    m_pFontList = new wxComboBox(this, WindowIdOf(ID_FONT_LIST), wxString(), wxDefaultPosition,
                                 wxSize(ListWidth(false), -1), wxArrayString(), wxCB_READONLY);
    AddFontFaces();

    // The type bar made the buttons of the bar's command list; the lists
    // take the places of the format and font buttons.
    PutListsInPlace();
    // FitCombos looks up the lists' toolbar items, so they must be in the bar by now. Realize
    // comes last because it lays the bar out from the sizes set here.
    FitCombos();
    PaintColorButton();
    Realize();

    m_pFormatList->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { OnFormatChosen(); });
    m_pFontList->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { OnFontChosen(); });
    for (wxComboBox* list : {m_pFormatList, m_pFontList}) {
        // The reference names a member of the bar, not a local, so the handler that captures it
        // stays valid after the loop.
        bool& dropped = list == m_pFormatList ? m_bFormatDropped : m_bFontDropped;
        list->Bind(wxEVT_COMBOBOX_DROPDOWN, [&dropped](wxCommandEvent&) { dropped = true; });
        list->Bind(wxEVT_COMBOBOX_CLOSEUP, [this, list](wxCommandEvent&) { OnListClosed(list); });
    }
    Bind(wxEVT_UPDATE_UI, &CEditBar::OnUpdateLists, this, WindowIdOf(ID_FORMAT_LIST));
    Bind(wxEVT_UPDATE_UI, &CEditBar::OnUpdateLists, this, WindowIdOf(ID_FONT_LIST));
}

void CEditBar::PutListsInPlace()
{
    // The bar is made again in its order, each list in the place of the
    // button with its command.
    std::vector<wxAuiToolBarItem> items;
    // The items are copied by value, since ClearTools destroys the ones the bar holds.
    for (size_t i = 0; i < GetToolCount(); ++i)
        items.push_back(*FindToolByIndex(static_cast<int>(i)));
    ClearTools();
    for (const wxAuiToolBarItem& item : items) {
        if (item.GetKind() == wxITEM_SEPARATOR) {
            AddSeparator();
        } else if (item.GetId() == m_pFormatList->GetId() || item.GetId() == m_pFontList->GetId()) {
            AddControl(item.GetId() == m_pFormatList->GetId() ? m_pFormatList : m_pFontList);
        } else {
            // AddTool takes no hover image, so it is set on the item it returns; otherwise the
            // rebuilt buttons would lose theirs.
            AddTool(item.GetId(), item.GetLabel(), item.GetBitmapBundle(), item.GetDisabledBitmapBundle(),
                    static_cast<wxItemKind>(item.GetKind()), item.GetShortHelp(), item.GetLongHelp(), nullptr)
                ->SetHoverBitmap(item.GetHoverBitmapBundle());
        }
    }
}

void CEditBar::AddFontFaces()
{
    // Every face once, sorted, and the page's default face.
    std::vector<std::string> faces;
    for (const wxString& face : wxFontEnumerator::GetFacenames())
        if (!face.empty())
            faces.push_back(face.utf8_string());
    // The default face is added before sorting, so it lands in its sorted place, is dropped as a
    // duplicate if it is also installed, and is sure to be found below.
    faces.push_back(LoadString(IDS_DEFAULT_FONT));
    std::sort(faces.begin(), faces.end(), ListOrder);
    faces.erase(std::unique(faces.begin(), faces.end()), faces.end());
    // Row n of the list is m_fontEntries[n]. SyncWithElement relies on this when it selects a font
    // by index, so both must change together.
    m_fontEntries = std::move(faces);
    wxArrayString entries;
    for (const std::string& name : m_fontEntries)
        entries.Add(wxString::FromUTF8(name));
    m_pFontList->Append(entries);
    const auto defaultEntry =
        std::find(m_fontEntries.begin(), m_fontEntries.end(), LoadString(IDS_DEFAULT_FONT));
    m_pFontList->SetSelection(static_cast<int>(defaultEntry - m_fontEntries.begin()));
}

void CEditBar::ApplyStyles(bool large)
{
    CRudToolBar::ApplyStyles(large);
    // PaintColorButton and FitCombos both read m_bLarge, so it is set before them.
    m_bLarge = large;
    PaintColorButton();
    FitCombos();
    Realize();
    // The pane is as wide as the bar now is.
    if (wxAuiManager* manager = wxAuiManager::GetManager(this))
        if (wxAuiPaneInfo& pane = manager->GetPane(this); pane.IsOk())
            pane.BestSize(GetBestSize());
}

void CEditBar::FitCombos()
{
    // For an image of 16 pixels the button is 22 high, height is 14 and the font is 2 * 14 / 3 = 9
    // pixels high. The zero width leaves the width of the letters to the system.
    const int height = ButtonHeight(m_bLarge) - 8;
    m_listFont = wxFont(wxFontInfo(wxSize(0, 2 * height / 3)).FaceName("MS Sans Serif"));
    const int width = ListWidth(m_bLarge);
    for (wxComboBox* list : {m_pFormatList, m_pFontList}) {
        list->SetFont(m_listFont);
        list->SetMinSize(wxSize(width, -1));
        list->SetSize(wxSize(width, -1));
        // The height is asked for after the font is set, because the list's best height depends on
        // it.
        if (wxAuiToolBarItem* item = FindTool(list->GetId()))
            item->SetMinSize(wxSize(width, list->GetBestSize().GetHeight()));
    }
}

void CEditBar::PaintColorButton()
{
    const int id = WindowIdOf(ID_TEXT_COLOR);
    wxAuiToolBarItem* item = FindTool(id);
    if (!item)
        return;
    const int size = ImageSize(m_bLarge);
    // Both images are made anew, as each contains the colour and depends on the size.
    item->SetBitmap(PaintSwatch(size, m_crText, false));
    item->SetHoverBitmap(PaintSwatch(size, m_crText, true));
}

void CEditBar::SetColorButtonColor(unsigned long colour)
{
    m_crText = colour;
    PaintColorButton();
    RefreshRect(GetToolRect(WindowIdOf(ID_TEXT_COLOR)));
}

unsigned CEditBar::FindParagraphFormat(const std::string& text)
{
    // The leading :: picks the free function; without it this method would call itself without
    // end.
    return ::FindParagraphFormat(text);
}

void CEditBar::SyncWithElement(CElement* element)
{
    // An open list is left alone, so that an update does not change the selection under the user's
    // pointer.
    if (m_bFormatDropped || m_bFontDropped)
        return;
    CInputView* view = ActivePageView();
    const TextBarLists shown{m_pFormatList->GetSelection(), m_pFontList->GetSelection()};
    const TextBarLists lists =
        ChooseTextBarLists(element, view ? view->GetDocument() : nullptr, m_fontEntries, shown);
    // A negative index leaves the list as it is. SetSelection sends no wxEVT_COMBOBOX, so
    // following the caret does not run a format command.
    if (lists.format != shown.format && lists.format >= 0)
        m_pFormatList->SetSelection(lists.format);
    if (lists.font != shown.font && lists.font >= 0)
        m_pFontList->SetSelection(lists.font);
}

void CEditBar::OnFormatChosen()
{
    const unsigned id = FindParagraphFormat(m_pFormatList->GetStringSelection().utf8_string());
    // The event loop owns the queued event and delivers it after this handler has returned. A
    // command of 0 queues nothing.
    if (const int command = ParagraphFormatCommand(id); command && g_pMainFrame)
        wxQueueEvent(g_pMainFrame, new wxCommandEvent(wxEVT_MENU, WindowIdOf(command)));
    if (CInputView* view = ActivePageView())
        ReturnFocusToView(*view);
}

void CEditBar::OnFontChosen()
{
    CInputView* view = ActivePageView();
    if (!view)
        return;
    ApplyFontFace(*view, m_pFontList->GetStringSelection().utf8_string());
    ReturnFocusToView(*view);
}

void CEditBar::OnListClosed(wxComboBox* list)
{
    (list == m_pFormatList ? m_bFormatDropped : m_bFontDropped) = false;
    // This also covers a list closed without a choice, where no selection handler would give the
    // focus back.
    if (CInputView* view = ActivePageView())
        ReturnFocusToView(*view);
}

void CEditBar::OnUpdateLists(wxUpdateUIEvent& event)
{
    CInputView* view = ActivePageView();
    const CInputView::CommandState state = TextBarListsState(view);
    if (state == CInputView::CommandState::Leave)
        return;
    const bool enable = state == CInputView::CommandState::Enable;
    event.Enable(enable);
    wxComboBox* list = event.GetId() == WindowIdOf(ID_FORMAT_LIST) ? m_pFormatList : m_pFontList;
    // Update events come again and again, so the list is touched only on a real change.
    // IsThisEnabled asks for the list's own state, whatever its parent's is.
    if (list->IsThisEnabled() != enable)
        list->Enable(enable);
    // SyncWithElement sets both lists, so it runs for the format list's event only and not a
    // second time for the font list's.
    if (enable && list == m_pFormatList)
        SyncWithElement(view->GetCurrentElement());
}
