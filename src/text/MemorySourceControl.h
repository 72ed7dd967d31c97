// An in-memory text control for the source editor: the text, one colour
// byte per text byte, the selection, a first visible line and the
// auto-list's state. Tests and benchmarks use it where the program uses
// its styled text control. Lines are counted by "\n"; a line is 16
// pixels high and a byte 8 pixels wide.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "text/SourceTextControl.h"

class CMemorySourceControl : public ISourceTextControl {
public:
    std::string_view Text() const override { return m_text; }
    void SetText(std::string_view text, std::string_view colours) override;
    void Replace(size_t start, size_t end, std::string_view text) override;
    std::string Colours(size_t start, size_t end) const override;
    void SetColours(size_t start, std::string_view colours) override;
    void GetSelection(size_t& start, size_t& end) const override
    {
        start = m_selStart;
        end = m_selEnd;
    }
    void SetSelection(size_t start, size_t end) override;
    int GetFirstVisibleLine() const override { return m_firstLine; }
    void SetFirstVisibleLine(int line) override;
    int LinesOnScreen() const override { return m_linesOnScreen; }
    int LineFromPosition(size_t position) const override;
    size_t PositionFromLine(int line) const override;
    void ScrollCaretIntoView() override;
    CPoint PointFromPosition(size_t position) const override;
    CSize ClientSize() const override { return {640, m_linesOnScreen * kLineHeight}; }
    void TypeChar(char32_t ch) override;
    bool ProcessKey(int key, bool shift, bool ctrl) override;
    void SetOvertype(bool overtype) override { m_bOvertype = overtype; }
    bool IsModified() const override { return m_bModified; }
    void SetModified(bool modified) override { m_bModified = modified; }
    void SetRedraw(bool redraw) override { m_bRedraw = redraw; }
    void TakeFocus() override { m_bFocus = true; }
    bool HasFocus() const override { return m_bFocus; }
    void ShowAutoList(const std::vector<std::string>& items) override;
    void HideAutoList() override { m_autoList.clear(), m_bAutoListShown = false, m_nAutoListSelection = -1; }
    bool IsAutoListShown() const override { return m_bAutoListShown; }
    int GetAutoListSelection() const override { return m_nAutoListSelection; }
    // Clamped to the list's items.
    void SelectAutoListItem(int index) override
    {
        // -1 takes the selection away; other indices stay within the list.
        m_nAutoListSelection = m_autoList.empty() || index < 0 ? -1 : std::min(index, static_cast<int>(m_autoList.size()) - 1);
    }

    // Nothing to print on.
    bool PrintText(bool /*showDialog*/) override { return false; }

    const std::vector<std::string>& AutoListItems() const { return m_autoList; }
    // How many bytes SetColours changed in all (tests of the lexer's
    // stop rule count what a keystroke repainted).
    size_t ColoursSet() const { return m_nColoursSet; }
    void ResetColoursSet() { m_nColoursSet = 0; }
    // Whether drawing is held (SetRedraw(false)).
    bool IsRedrawHeld() const { return !m_bRedraw; }

    static constexpr int kLineHeight = 16;
    static constexpr int kCharWidth = 8;
    int m_linesOnScreen = 30;
    bool m_bOvertype = false;
    bool m_bFocus = false;

private:
    std::string m_text;
    std::string m_colours;
    size_t m_selStart = 0;
    size_t m_selEnd = 0;
    int m_firstLine = 0;
    bool m_bModified = false;
    bool m_bRedraw = true;
    std::vector<std::string> m_autoList;
    bool m_bAutoListShown = false;
    int m_nAutoListSelection = -1;
    size_t m_nColoursSet = 0;
};
