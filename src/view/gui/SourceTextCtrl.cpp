/*
 * Connects a Scintilla control to the view's source editor in both directions. Key, character,
 * mouse and focus events are converted to the editor's terms and handed to it, and the
 * ISourceTextControl methods let it change text, colours, selection and list. Positions are byte
 * offsets into the UTF-8 text, not character counts. Colour ids are kept in the control as styles,
 * so writing converts with StyleOfColour, directly or through a table, and reading with
 * ColourOfStyle. Edits raise m_bModified, and only SetModified lowers it.
 */
#include "view/gui/SourceTextCtrl.h"

#include <wx/dcmemory.h>

#include <algorithm>

#include "commands/AutoListPopup.h"
#include "commands/SourceEditor.h"
#include "platform/gui/WxDeviceContext.h"
#include "text/Source.h"
#include "util/Utf8.h"
#include "util/Utf8Boundary.h"
#include "view/InputView.h"
#include "view/gui/InputViewWindow.h"
#include "view/gui/KeyCodes.h"

namespace {

// Scintilla messages the wrapper has no member for.
constexpr int kSciSetStylingEx = 2073;
constexpr int kSciSetSel = 2160;

// The list's item types: the registered images.
constexpr int kTagImage = 1;
// ShowAutoList writes these numbers as text, "?1" and "?2", so both places must change together.
constexpr int kAttributeImage = 2;

// The view's numbers of keys it has no constant for (the platform's
// virtual-key numbers): F1 and "]".
constexpr int kKeyF1 = 112;
constexpr int kKeyCloseBracket = 221;

// A 12 x 12 icon: "<>" for tags, a filled square for attribute names.
wxBitmap DrawListIcon(bool tag)
{
    wxBitmap bitmap(12, 12, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    if (tag) {
        dc.SetPen(wxPen(wxColour(0, 0, 160), 2));
        dc.DrawLine(5, 2, 1, 6);
        dc.DrawLine(1, 6, 5, 10);
        dc.DrawLine(7, 2, 11, 6);
        dc.DrawLine(11, 6, 7, 10);
    } else {
        dc.SetPen(wxPen(wxColour(0, 110, 0)));
        dc.SetBrush(wxBrush(wxColour(0, 150, 0)));
        dc.DrawRectangle(3, 3, 7, 7);
    }
    // The bitmap is taken out of the drawing context before it is handed on, because it must not
    // stay selected there while others use it.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

} // namespace

CSourceTextCtrl::CSourceTextCtrl(wxWindow* parent, const SourceColorTable& table, CInputView* view, wxWindowID id)
    : wxStyledTextCtrl(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxWANTS_CHARS), m_pView(view)
{
    SetCodePage(wxSTC_CP_UTF8);
    SetEOLMode(wxSTC_EOL_CRLF);
    // With the container lexer the control colours nothing by itself; the styles come from
    // SetColours and FillColour.
    SetLexer(wxSTC_LEX_CONTAINER);
    // The editor keeps its own undo snapshots and runs every key itself.
    SetUndoCollection(false);
    EmptyUndoBuffer();
    // Without bindings the control acts on no key alone; ProcessKey runs its commands by number
    // instead.
    CmdKeyClearAll();
    UsePopUp(wxSTC_POPUP_NEVER);
    SetModEventMask(wxSTC_MOD_INSERTTEXT | wxSTC_MOD_DELETETEXT);
    for (int margin = 0; margin < 5; ++margin)
        SetMarginWidth(margin, 0);
    // The scroll width starts at one pixel and grows with the widest line displayed, so short text
    // gets no needless horizontal scroll range.
    SetScrollWidthTracking(true);
    SetScrollWidth(1);

    ApplyColours(table);
    // The table has an entry for each possible byte, so SetColours can index it with any colour
    // string. Ids above SOURCE_COLOR_GREEN show in style 0.
    for (int colour = 0; colour < 256; ++colour)
        m_styleOfColour[static_cast<size_t>(colour)] =
            static_cast<char>(colour <= SOURCE_COLOR_GREEN ? StyleOfColour(colour) : 0);

    // The tag list: shown and chosen by the editor, never hidden or
    // completed by the control's own rules.
    AutoCompSetSeparator(' ');
    AutoCompSetTypeSeparator('?');
    AutoCompSetOrder(wxSTC_ORDER_CUSTOM);
    AutoCompSetIgnoreCase(true);
    AutoCompSetAutoHide(false);
    AutoCompSetCancelAtStart(false);
    AutoCompSetChooseSingle(false);
    AutoCompSetDropRestOfWord(false);
    RegisterListImages();

    Bind(wxEVT_CHAR_HOOK, &CSourceTextCtrl::OnCharHook, this);
    Bind(wxEVT_KEY_DOWN, &CSourceTextCtrl::OnKeyDown, this);
    Bind(wxEVT_CHAR, &CSourceTextCtrl::OnChar, this);
    Bind(wxEVT_SET_FOCUS, &CSourceTextCtrl::OnFocus, this);
    Bind(wxEVT_KILL_FOCUS, &CSourceTextCtrl::OnFocus, this);
    Bind(wxEVT_LEFT_DOWN, &CSourceTextCtrl::OnLeftDown, this);
    Bind(wxEVT_RIGHT_DOWN, &CSourceTextCtrl::OnRightDown, this);
    Bind(wxEVT_STC_MODIFIED, &CSourceTextCtrl::OnModified, this);
    Bind(wxEVT_STC_AUTOCOMP_SELECTION, &CSourceTextCtrl::OnAutoListChoice, this);
}

void CSourceTextCtrl::ApplyColours(const SourceColorTable& table)
{
    // One monospace font for all styles; one style per colour.
    const wxColour background = ToWxColour(table[static_cast<size_t>(
        std::clamp(CSource::BackgroundColor(), 0, kSourceColorTableSize - 1))]);
    StyleSetFont(wxSTC_STYLE_DEFAULT, wxFont(wxFontInfo(10).Family(wxFONTFAMILY_TELETYPE)));
    StyleSetBackground(wxSTC_STYLE_DEFAULT, background);
    StyleSetForeground(wxSTC_STYLE_DEFAULT, *wxBLACK);
    // Copies the default style to all the others. It must come after the default's font and
    // background are set, and before the single foregrounds, which it would overwrite.
    StyleClearAll();
    for (int colour = 0; colour < kSourceColorTableSize; ++colour)
        StyleSetForeground(StyleOfColour(colour), ToWxColour(table[static_cast<size_t>(colour)]));
    StyleSetForeground(StyleOfColour(SOURCE_COLOR_GREY), ToWxColour(kGrey));
    StyleSetForeground(StyleOfColour(SOURCE_COLOR_GREEN), ToWxColour(kGreen));
}

void CSourceTextCtrl::RegisterListImages()
{
    RegisterImage(kTagImage, DrawListIcon(true));
    RegisterImage(kAttributeImage, DrawListIcon(false));
}

int CSourceTextCtrl::SourceKeyFromWx(int wxKeyCode)
{
    // The function keys are consecutive in both numberings, so F5 gives 112 + 4 = 116.
    if (wxKeyCode >= WXK_F1 && wxKeyCode <= WXK_F12)
        return kKeyF1 + (wxKeyCode - WXK_F1);
    if (wxKeyCode == ']')
        return kKeyCloseBracket;
    return ViewKeyFromWx(wxKeyCode);
}

CSourceEditor* CSourceTextCtrl::Editor() const
{
    // Null without a view, and possibly with one, so the event handlers test the result each time.
    return m_pView ? SourceEditorOf(*m_pView) : nullptr;
}

// --- Text and colours ---------------------------------------------------------

std::string_view CSourceTextCtrl::Text() const
{
    // The result points into the control's own buffer and holds only until the control is next
    // changed. Copy it to keep it across an edit.
    const int length = GetLength();
    if (length <= 0)
        return {};
    return std::string_view(GetCharacterPointer(), static_cast<size_t>(length));
}

void CSourceTextCtrl::SetText(std::string_view text, std::string_view colours)
{
    // The old text goes first, so the text passed in must not be a view obtained from Text().
    ClearAll();
    if (!text.empty())
        AddTextRaw(text.data(), static_cast<int>(text.size()));
    // Bytes without a colour get colour 0: with 10 bytes of text and 6 colours, bytes 6 to 9 are
    // filled with 0. Surplus colours are cut off.
    if (colours.empty())
        FillColour(0, text.size(), 0);
    else
        SetColours(0, colours.substr(0, std::min(colours.size(), text.size())));
    if (colours.size() < text.size() && !colours.empty())
        FillColour(colours.size(), text.size() - colours.size(), 0);
    SetEmptySelection(0);
    m_bModified = true;
}

void CSourceTextCtrl::Replace(size_t start, size_t end, std::string_view text)
{
    const size_t length = static_cast<size_t>(GetLength());
    // Brings any range into the text, start first, because end is then held between start and the
    // length. In a text of 10 bytes, 12 to 5 becomes the empty range 10 to 10.
    start = std::min(start, length);
    end = std::clamp(end, start, length);
    // New text takes the colour of the byte before it, or 0 at the start of the text, until it is
    // coloured anew. It is read before the replacement.
    const int colour = start > 0 ? ColourOfStyle(GetStyleAt(static_cast<int>(start - 1))) : 0;
    SetTargetRange(static_cast<int>(start), static_cast<int>(end));
    ReplaceTargetRaw(text.data(), static_cast<int>(text.size()));
    FillColour(start, text.size(), colour);
    // The caret ends up behind the new text: 3 bytes put in at 4 leave it at 7.
    SetEmptySelection(static_cast<int>(start + text.size()));
    m_bModified = true;
}

std::string CSourceTextCtrl::Colours(size_t start, size_t end) const
{
    const size_t length = static_cast<size_t>(GetLength());
    start = std::min(start, length);
    end = std::clamp(end, start, length);
    std::string colours(end - start, '\0');
    if (colours.empty())
        return colours;
    // The styled text holds each byte followed by its style.
    wxMemoryBuffer styled =
        const_cast<CSourceTextCtrl*>(this)->GetStyledText(static_cast<int>(start), static_cast<int>(end));
    const auto* data = static_cast<const unsigned char*>(styled.GetData());
    // If the control returns less than was asked for, the remaining entries keep colour 0.
    const size_t n = std::min(colours.size(), styled.GetDataLen() / 2);
    for (size_t i = 0; i < n; ++i)
        colours[i] = static_cast<char>(ColourOfStyle(data[2 * i + 1]));
    return colours;
}

void CSourceTextCtrl::SetColours(size_t start, std::string_view colours)
{
    const size_t length = static_cast<size_t>(GetLength());
    if (start >= length || colours.empty())
        return;
    // A copy cut to the end of the text, so the ids can be turned into styles in place without
    // touching the caller's string.
    std::string styles(colours.substr(0, length - start));
    for (char& c : styles)
        c = m_styleOfColour[static_cast<unsigned char>(c)];
    // Sets the place where the next styling call begins; the message below carries only the style
    // bytes.
    StartStyling(static_cast<int>(start));
    SendMsg(kSciSetStylingEx, styles.size(), reinterpret_cast<wxIntPtr>(styles.data()));
}

void CSourceTextCtrl::FillColour(size_t start, size_t length, int colour)
{
    if (length == 0)
        return;
    StartStyling(static_cast<int>(start));
    SetStyling(static_cast<int>(length), StyleOfColour(std::clamp(colour, 0, static_cast<int>(SOURCE_COLOR_GREEN))));
}

// --- Selection and view ---------------------------------------------------------

void CSourceTextCtrl::GetSelection(size_t& start, size_t& end) const
{
    // These are the anchor and the caret, not the lower and upper end. A selection made backwards
    // has start greater than end, which TypeChar sorts out for itself.
    start = static_cast<size_t>(std::max(0, GetAnchor()));
    end = static_cast<size_t>(std::max(0, GetCurrentPos()));
}

void CSourceTextCtrl::SetSelection(size_t start, size_t end)
{
    const std::string_view text = Text();
    // Keeps both ends from falling inside a character of several bytes. They are not sorted: start
    // becomes the anchor and end the caret, so the direction survives.
    start = Utf8FloorBoundary(text, std::min(start, text.size()));
    end = Utf8FloorBoundary(text, std::min(end, text.size()));
    SendMsg(kSciSetSel, start, static_cast<wxIntPtr>(end));
}

int CSourceTextCtrl::GetFirstVisibleLine() const
{
    // The base class must be named here and in the like methods below; a plain call would find
    // this method again and never end.
    return wxStyledTextCtrl::GetFirstVisibleLine();
}

void CSourceTextCtrl::SetFirstVisibleLine(int line)
{
    wxStyledTextCtrl::SetFirstVisibleLine(std::max(line, 0));
}

int CSourceTextCtrl::LinesOnScreen() const
{
    return wxStyledTextCtrl::LinesOnScreen();
}

int CSourceTextCtrl::LineFromPosition(size_t position) const
{
    return wxStyledTextCtrl::LineFromPosition(static_cast<int>(std::min(position, static_cast<size_t>(GetLength()))));
}

size_t CSourceTextCtrl::PositionFromLine(int line) const
{
    // A line past the last gives the end of the text, and a negative one the start of the first
    // line.
    if (line >= GetLineCount())
        return static_cast<size_t>(GetLength());
    return static_cast<size_t>(std::max(0, wxStyledTextCtrl::PositionFromLine(std::max(line, 0))));
}

void CSourceTextCtrl::ScrollCaretIntoView()
{
    EnsureCaretVisible();
}

CPoint CSourceTextCtrl::PointFromPosition(size_t position) const
{
    const wxPoint point = const_cast<CSourceTextCtrl*>(this)->wxStyledTextCtrl::PointFromPosition(
        static_cast<int>(std::min(position, static_cast<size_t>(GetLength()))));
    return {point.x, point.y};
}

CSize CSourceTextCtrl::ClientSize() const
{
    const wxSize size = GetClientSize();
    return {size.x, size.y};
}

// --- The control's own processing ------------------------------------------------

void CSourceTextCtrl::TypeChar(char32_t ch)
{
    // Enter is stored as two bytes, carriage return and line feed, in keeping with the control's
    // line-end mode.
    const std::string bytes = ch == 13 ? std::string("\r\n") : ToUtf8(ch);
    size_t anchor = 0;
    size_t caret = 0;
    GetSelection(anchor, caret);
    size_t start = std::min(anchor, caret);
    size_t end = std::max(anchor, caret);
    // Overtype replaces the character at the caret, never a line end.
    const std::string_view text = Text();
    // A selection is replaced as it is, in overtype too; only a bare caret takes in the next
    // character. Its full byte length is taken, so typing "a" over a two-byte letter shortens the
    // text by one byte.
    if (GetOvertype() && start == end && end < text.size() && text[end] != '\r' && text[end] != '\n' && ch != 13)
        end = Utf8NextBoundary(text, end);
    Replace(start, end, bytes);
    EnsureCaretVisible();
}

bool CSourceTextCtrl::ProcessKey(int key, bool shift, bool ctrl)
{
    // The control's command for a key: plain, with Shift (extends the
    // selection), with Ctrl, with Ctrl and Shift.
    struct KeyCommands {
        int key;
        int plain, shifted, ctrl, ctrlShifted;
    };
    static const KeyCommands kCommands[] = {
        {CInputView::KEY_BACK, wxSTC_CMD_DELETEBACK, wxSTC_CMD_DELETEBACK, wxSTC_CMD_DELWORDLEFT,
         wxSTC_CMD_DELWORDLEFT},
        {CInputView::KEY_DELETE, wxSTC_CMD_CLEAR, wxSTC_CMD_CLEAR, wxSTC_CMD_DELWORDRIGHT, wxSTC_CMD_DELWORDRIGHT},
        {CInputView::KEY_LEFT, wxSTC_CMD_CHARLEFT, wxSTC_CMD_CHARLEFTEXTEND, wxSTC_CMD_WORDLEFT,
         wxSTC_CMD_WORDLEFTEXTEND},
        {CInputView::KEY_RIGHT, wxSTC_CMD_CHARRIGHT, wxSTC_CMD_CHARRIGHTEXTEND, wxSTC_CMD_WORDRIGHT,
         wxSTC_CMD_WORDRIGHTEXTEND},
        {CInputView::KEY_UP, wxSTC_CMD_LINEUP, wxSTC_CMD_LINEUPEXTEND, wxSTC_CMD_LINEUP, wxSTC_CMD_LINEUPEXTEND},
        {CInputView::KEY_DOWN, wxSTC_CMD_LINEDOWN, wxSTC_CMD_LINEDOWNEXTEND, wxSTC_CMD_LINEDOWN,
         wxSTC_CMD_LINEDOWNEXTEND},
        {CInputView::KEY_HOME, wxSTC_CMD_HOME, wxSTC_CMD_HOMEEXTEND, wxSTC_CMD_DOCUMENTSTART,
         wxSTC_CMD_DOCUMENTSTARTEXTEND},
        {CInputView::KEY_END, wxSTC_CMD_LINEEND, wxSTC_CMD_LINEENDEXTEND, wxSTC_CMD_DOCUMENTEND,
         wxSTC_CMD_DOCUMENTENDEXTEND},
        {CInputView::KEY_PAGE_UP, wxSTC_CMD_PAGEUP, wxSTC_CMD_PAGEUPEXTEND, wxSTC_CMD_PAGEUP,
         wxSTC_CMD_PAGEUPEXTEND},
        {CInputView::KEY_PAGE_DOWN, wxSTC_CMD_PAGEDOWN, wxSTC_CMD_PAGEDOWNEXTEND, wxSTC_CMD_PAGEDOWN,
         wxSTC_CMD_PAGEDOWNEXTEND},
    };
    // A key that is not in the table returns false and leaves the text untouched.
    for (const KeyCommands& entry : kCommands) {
        if (entry.key != key)
            continue;
        // The command is run directly, so it works although the key bindings were cleared. Ctrl is
        // decided first, then Shift: Ctrl+Shift+Left extends the selection by a word.
        CmdKeyExecute(ctrl ? (shift ? entry.ctrlShifted : entry.ctrl) : (shift ? entry.shifted : entry.plain));
        return true;
    }
    return false;
}

void CSourceTextCtrl::SetOvertype(bool overtype)
{
    wxStyledTextCtrl::SetOvertype(overtype);
}

void CSourceTextCtrl::SetRedraw(bool redraw)
{
    // Freeze calls are counted by the toolkit. Testing the state first makes this a plain switch,
    // so repeated calls with false need only one with true.
    if (!redraw && !IsFrozen())
        Freeze();
    else if (redraw && IsFrozen())
        Thaw();
}

void CSourceTextCtrl::TakeFocus()
{
    SetFocus();
}

bool CSourceTextCtrl::HasFocus() const
{
    return wxStyledTextCtrl::HasFocus();
}

// --- The tag list ---------------------------------------------------------------------

void CSourceTextCtrl::ShowAutoList(const std::vector<std::string>& items)
{
    // An empty list closes the one on show, so no outdated choices remain.
    if (items.empty()) {
        HideAutoList();
        return;
    }
    // Kept so that SelectAutoListItem can turn an index back into its text.
    m_autoList = items;
    std::string list;
    for (const std::string& item : items) {
        if (!list.empty())
            list += ' ';
        // The first letter decides the icon: lower case marks an attribute, anything else a tag.
        // "TABLE" and "width" become "TABLE?1 width?2". A space separates items and "?" introduces
        // the icon, so neither may occur within an item.
        const bool attribute = !item.empty() && item[0] >= 'a' && item[0] <= 'z';
        list += item;
        list += attribute ? "?2" : "?1";
    }
    // The 0 tells the control that no letters of the word have been typed yet; matching them is
    // not left to it.
    AutoCompShow(0, wxString::FromUTF8(list));
}

void CSourceTextCtrl::HideAutoList()
{
    if (AutoCompActive())
        AutoCompCancel();
}

bool CSourceTextCtrl::IsAutoListShown() const
{
    return const_cast<CSourceTextCtrl*>(this)->AutoCompActive();
}

int CSourceTextCtrl::GetAutoListSelection() const
{
    return IsAutoListShown() ? AutoCompGetCurrent() : -1;
}

void CSourceTextCtrl::SelectAutoListItem(int index)
{
    // The control selects by text and not by number, hence the lookup. An index out of range, or a
    // list that is not shown, changes nothing.
    if (index >= 0 && static_cast<size_t>(index) < m_autoList.size() && IsAutoListShown())
        AutoCompSelect(wxString::FromUTF8(m_autoList[static_cast<size_t>(index)]));
}

// --- Events --------------------------------------------------------------------------

void CSourceTextCtrl::OnCharHook(wxKeyEvent& event)
{
    CSourceEditor* editor = Editor();
    const int key = SourceKeyFromWx(event.GetKeyCode());
    const wxChar character = event.GetUnicodeKey();
    // Keys without a number of the editor's and without a character
    // (Alt, the logo keys) go on unseen.
    if (!editor || (key == 0 && (character == WXK_NONE || character < 32))) {
        event.Skip();
        return;
    }
    // Returning without Skip ends the key here: no menu shortcut runs and no character event
    // follows.
    if (editor->OnKeyDown(key, event.ShiftDown(), event.ControlDown()))
        return;
    // Neither the editor nor the control used the key: the menus'
    // shortcuts, then the character it types.
    m_bKeyHandedOn = true;
    event.Skip();
}

void CSourceTextCtrl::OnKeyDown(wxKeyEvent& event)
{
    // The key went through the editor in the char hook; passed on, it only
    // makes its character (the control binds no key of its own).
    m_bKeyHandedOn = false;
    event.Skip();
}

void CSourceTextCtrl::OnChar(wxKeyEvent& event)
{
    CSourceEditor* editor = Editor();
    if (!editor) {
        event.Skip();
        return;
    }
    const int character = ViewCharFromWx(static_cast<int>(event.GetUnicodeKey()));
    // Control characters other than Enter and Tab, and Ctrl or Alt
    // combinations, type nothing (Ctrl with Alt is AltGr, which types).
    if (character < 0 || (character < 32 && character != 9 && character != 13) || character == 127)
        return;
    // True when exactly one of Ctrl and Alt is down. Ctrl+B stops here, while both together or
    // neither go on to the editor.
    if (event.ControlDown() != event.AltDown()) {
        // Alt with a character opens the menu of that mnemonic.
        if (event.AltDown())
            event.Skip();
        return;
    }
    // The event is not skipped, so the control does not insert the character a second time; text
    // comes in through TypeChar or Replace.
    editor->OnChar(static_cast<char32_t>(character));
}

void CSourceTextCtrl::OnFocus(wxFocusEvent& event)
{
    // The control needs its own focus handling too, for instance to show or hide the caret, so the
    // event is passed on in every case.
    event.Skip();
    CSourceEditor* editor = Editor();
    if (!editor)
        return;
    if (event.GetEventType() == wxEVT_SET_FOCUS) {
        editor->OnSetFocus();
        return;
    }
    // Null when the focus goes to no window of this program; both flags then stay false.
    const wxWindow* next = event.GetWindow();
    const bool toEditingView = dynamic_cast<const CInputViewWindow*>(next) != nullptr;
    // The list is a popup window of this control's.
    bool toAutoList = false;
    // Climbs from the window that gets the focus through its parents. Reaching this control means
    // that the focus went to one of its own children, which is how the list is recognised.
    for (const wxWindow* w = next; w && !toAutoList; w = w->GetParent())
        toAutoList = w == this && next != this;
    editor->OnKillFocus(toEditingView, toAutoList);
}

void CSourceTextCtrl::OnLeftDown(wxMouseEvent& event)
{
    event.Skip();
    // After the control has placed the caret.
    CallAfter([this] {
        // The editor is looked up when the call runs, not when it is queued, since it may be gone
        // by then.
        if (CSourceEditor* editor = Editor())
            editor->OnLButtonDown();
    });
}

void CSourceTextCtrl::OnRightDown(wxMouseEvent& event)
{
    if (CSourceEditor* editor = Editor()) {
        // The editor gets screen coordinates, and gets them before the control handles the click
        // itself.
        const wxPoint screen = ClientToScreen(event.GetPosition());
        editor->OnRButtonDown(CPoint(screen.x, screen.y));
    }
    event.Skip();
}

void CSourceTextCtrl::OnModified(wxStyledTextEvent& event)
{
    // Also catches changes the control makes by its own commands, such as a deletion run from
    // ProcessKey, which never pass through Replace.
    if (event.GetModificationType() & (wxSTC_MOD_INSERTTEXT | wxSTC_MOD_DELETETEXT))
        m_bModified = true;
    event.Skip();
}

void CSourceTextCtrl::OnAutoListChoice(wxStyledTextEvent& event)
{
    // The control inserts nothing itself: the editor replaces the word
    // typed, as Enter in the list would.
    const int index = AutoCompGetCurrent();
    AutoCompCancel();
    CSourceEditor* editor = Editor();
    CAutoListPopup* popup = CAutoListPopup::Get();
    if (editor && popup)
        popup->HandleKey(editor, 13, index);
    event.Skip(false);
}
