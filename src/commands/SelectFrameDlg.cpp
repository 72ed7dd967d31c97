// The Select Frame dialog's entries, scaling and hit test.
#include "commands/SelectFrameDlg.h"

#include <sstream>

#include "commands/FramesetPanes.h"

CSelectFrameDlg::CSelectFrameDlg(CRazoruDoc* doc) : m_pDocument(doc) {}

void CSelectFrameDlg::OnInitDialog()
{
    m_entries.clear();
    CFramesetPanes* panes = CFramesetPanes::Of(m_pDocument);
    IFramesetWindows* windows = panes ? panes->Windows() : nullptr;
    if (windows) {
        // Entry 0 covers the panes; its rectangle is the whole frameset's.
        m_entries.push_back({&panes->MainView(), CRect()});
        // A pane the window side has no rectangle for, or an empty one, gets no entry. Indexes
        // therefore count the collected panes, not all panes of the page.
        for (CInputView* pane : panes->Panes()) {
            CRect rect;
            if (!windows->PaneRect(*pane, rect) || rect.IsRectEmpty())
                continue;
            m_entries.push_back({pane, rect});
            m_entries.front().rect.UnionRect(m_entries.front().rect, rect);
        }
    }
    // A selection kept from before survives only if it names a collected pane. With no panes, even
    // the default 1 becomes -1; index 0, the whole frameset, is never a valid choice.
    if (m_nSelected >= static_cast<int>(m_entries.size()) || m_nSelected < 1)
        m_nSelected = -1;
    UpdateData(false);
}

void CSelectFrameDlg::DoDataExchange(CDataExchange& dx)
{
    // The picture shows the selection; a click comes back as its value.
    if (!dx.m_bSaveAndValidate)
        dx.m_controls.text[IDC_PICTURE] = std::to_string(m_nSelected);
}

CRect CSelectFrameDlg::ScaledRect(size_t index) const
{
    if (index >= m_entries.size())
        return {};
    // The index check above also rules out an empty list, so front() exists here.
    const CRect& whole = m_entries.front().rect;
    if (whole.Width() <= 0 || whole.Height() <= 0)
        return {};
    // Each axis has its own factor, so the frameset fills the picture without keeping its
    // proportions. A frameset 480 wide in a picture 240 wide gives 0.5: a pane at left 120, width
    // 200, lands at 60 to 160, plus the picture's own left.
    const double fx = static_cast<double>(m_pictureArea.Width()) / whole.Width();
    const double fy = static_cast<double>(m_pictureArea.Height()) / whole.Height();
    const CRect& r = m_entries[index].rect;
    const int left = static_cast<int>((r.left - whole.left) * fx) + m_pictureArea.left;
    const int top = static_cast<int>((r.top - whole.top) * fy) + m_pictureArea.top;
    return {left, top, left + static_cast<int>(r.Width() * fx), top + static_cast<int>(r.Height() * fy)};
}

int CSelectFrameDlg::HitTest(CPoint point) const
{
    // Entry 0 holds every point of the picture; only panes are chosen.
    int found = -1;
    for (size_t i = 1; i < m_entries.size(); ++i)
        if (ScaledRect(i).PtInRect(point))
            found = static_cast<int>(i);
    return found;
}

std::string CSelectFrameDlg::ClickValue(CPoint point)
{
    return "click " + std::to_string(point.x) + " " + std::to_string(point.y);
}

int CSelectFrameDlg::OnCommand(int id)
{
    if (id == IDC_PICTURE) {
        std::istringstream in(m_controls.text[IDC_PICTURE]);
        std::string word;
        CPoint point;
        // Text of another form leaves the selection alone, while a click beside every pane clears
        // it to -1. UpdateData then replaces the click text with the resulting index.
        if (in >> word >> point.x >> point.y && word == "click")
            m_nSelected = HitTest(point);
        UpdateData(false);
        return 0;
    }
    if (id == IDOK) {
        if (m_nSelected < 1 || m_nSelected >= static_cast<int>(m_entries.size()))
            return IDCANCEL;
        m_pChosenView = m_entries[m_nSelected].view;
        return IDOK;
    }
    return CDialogCore::OnCommand(id);
}
