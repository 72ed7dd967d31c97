// The source pane's window: a styled text control over the view's page
// area that shows the page's HTML as UTF-8 text with one style per colour
// of the source view's colour table. The editor's logic lives in the view's
// CSourceEditor (commands/SourceEditor.h); this window hands it the keys,
// characters, clicks and focus, and carries out what it asks through
// ISourceTextControl.
//
// The control's own undo and key bindings are off: the editor keeps its own
// snapshots, and every key reaches the editor before any menu shortcut
// (keys go through the char-hook event, which the toolkit sends before it
// looks at the main window's accelerators).
#pragma once

#include <array>
#include <string>

#include <wx/stc/stc.h>

#include "shell/SourceColorTable.h"
#include "text/SourceTextControl.h"

class CInputView;
class CSourceEditor;

class CSourceTextCtrl : public wxStyledTextCtrl, public ISourceTextControl {
public:
    // view: whose source editor the events go to (null: the control only
    // runs its own processing, as in tests of the control alone).
    CSourceTextCtrl(wxWindow* parent, const SourceColorTable& table, CInputView* view, wxWindowID id = wxID_ANY);
    // Shows every colour id in its table colour (the background too).
    void ApplyColours(const SourceColorTable& table);

    // The style that shows a colour id (the control reserves styles 32 to
    // 39), and back.
    static int StyleOfColour(int colour) { return colour < 32 ? colour : colour + 8; }
    static int ColourOfStyle(int style) { return style < 32 ? style : style >= 40 ? style - 8 : 0; }
    // The fixed colours of the lexer that are no table entries.
    static constexpr COLORREF kGrey = RGB(128, 128, 128);
    static constexpr COLORREF kGreen = RGB(0, 128, 0);
    // The view's key number of a toolkit key code: the view's own numbers,
    // F1 to F12 as 112 to 123 and "]" as 221; 0 for any other key.
    static int SourceKeyFromWx(int wxKeyCode);

    // --- ISourceTextControl ---
    std::string_view Text() const override;
    void SetText(std::string_view text, std::string_view colours) override;
    void Replace(size_t start, size_t end, std::string_view text) override;
    std::string Colours(size_t start, size_t end) const override;
    void SetColours(size_t start, std::string_view colours) override;
    void GetSelection(size_t& start, size_t& end) const override;
    void SetSelection(size_t start, size_t end) override;
    int GetFirstVisibleLine() const override;
    void SetFirstVisibleLine(int line) override;
    int LinesOnScreen() const override;
    int LineFromPosition(size_t position) const override;
    size_t PositionFromLine(int line) const override;
    void ScrollCaretIntoView() override;
    CPoint PointFromPosition(size_t position) const override;
    CSize ClientSize() const override;
    void TypeChar(char32_t ch) override;
    bool ProcessKey(int key, bool shift, bool ctrl) override;
    void SetOvertype(bool overtype) override;
    bool IsModified() const override { return m_bModified; }
    void SetModified(bool modified) override { m_bModified = modified; }
    void SetRedraw(bool redraw) override;
    void TakeFocus() override;
    bool HasFocus() const override;
    void ShowAutoList(const std::vector<std::string>& items) override;
    void HideAutoList() override;
    bool IsAutoListShown() const override;
    int GetAutoListSelection() const override;
    void SelectAutoListItem(int index) override;
    // Formats the text page by page (view/gui/SourcePrint.cpp).
    bool PrintText(bool showDialog) override;

private:
    CSourceEditor* Editor() const;
    // Key-downs go to the editor before the menus' shortcuts see them.
    void OnCharHook(wxKeyEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnFocus(wxFocusEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnModified(wxStyledTextEvent& event);
    // A choice made in the list by the mouse: the editor inserts it.
    void OnAutoListChoice(wxStyledTextEvent& event);
    // Sets the bytes [start, start + length) to one colour.
    void FillColour(size_t start, size_t length, int colour);
    // The two list icons, drawn here.
    void RegisterListImages();

    CInputView* m_pView;
    std::array<char, 256> m_styleOfColour{};
    bool m_bModified = false;
    // The key-down handed to the editor by the char hook (its key-down
    // event then goes on to make the character, and nothing else).
    bool m_bKeyHandedOn = false;
    std::vector<std::string> m_autoList;
};
