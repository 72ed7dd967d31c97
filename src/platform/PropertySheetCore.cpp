// The core half of property sheets.
#include "platform/PropertySheetCore.h"

#include <algorithm>

namespace {

// Copies the values, entries, chosen rows and greying of the controls ids
// from one set of controls to another.
void CopyControls(const DialogControls& from, DialogControls& to, const std::vector<int>& ids)
{
    // Texts, items and selections that the source lacks stay as they are in the target. Greying is
    // mirrored both ways, so a control enabled again on one side is enabled on the other too.
    for (const int id : ids) {
        if (const auto text = from.text.find(id); text != from.text.end())
            to.text[id] = text->second;
        if (const auto items = from.items.find(id); items != from.items.end())
            to.items[id] = items->second;
        if (const auto rows = from.selections.find(id); rows != from.selections.end())
            to.selections[id] = rows->second;
        if (from.disabled.count(id))
            to.disabled.insert(id);
        else
            to.disabled.erase(id);
    }
}

} // namespace

void CPropertySheetCore::AddPage(std::unique_ptr<CPropertyPageCore> page)
{
    m_pages.push_back(std::move(page));
}

void CPropertySheetCore::OnInitDialog()
{
    // Pages are initialised whether shown or not, because OK later exchanges all of them and the
    // sheet needs their starting values.
    for (const auto& page : m_pages) {
        page->OnInitDialog();
        FromPage(*page);
    }
    // A first page out of range falls back to page 0.
    if (m_nActivePage < 0 || static_cast<size_t>(m_nActivePage) >= m_pages.size())
        m_nActivePage = 0;
    if (!m_pages.empty()) {
        CPropertyPageCore& shown = *m_pages[static_cast<size_t>(m_nActivePage)];
        ToPage(shown);
        shown.OnSetActive();
        FromPage(shown);
    }
}

// The focus is zeroed before the page is asked, so FromPage carries one over only when
// OnKillActive has set it. The page's values come back to the sheet even when it refuses to be
// left.
bool CPropertySheetCore::LeaveActivePage()
{
    if (m_nActivePage < 0 || static_cast<size_t>(m_nActivePage) >= m_pages.size())
        return true;
    CPropertyPageCore& page = *m_pages[static_cast<size_t>(m_nActivePage)];
    ToPage(page);
    page.m_controls.focus = 0;
    const bool leave = page.OnKillActive();
    FromPage(page);
    return leave;
}

bool CPropertySheetCore::ChangePage(int page)
{
    if (page < 0 || static_cast<size_t>(page) >= m_pages.size())
        return false;
    // The page already shown is neither asked nor set active again.
    if (page == m_nActivePage)
        return true;
    if (!LeaveActivePage())
        return false;
    m_nActivePage = page;
    CPropertyPageCore& shown = *m_pages[static_cast<size_t>(page)];
    ToPage(shown);
    shown.OnSetActive();
    FromPage(shown);
    return true;
}

int CPropertySheetCore::OnCommand(int id)
{
    if (id == IDOK) {
        if (!LeaveActivePage())
            return 0;
        // This pass only exchanges. If the third page fails, the first two have handed over their
        // values but no page has had its OnOK, and the failing page becomes the active one.
        for (size_t i = 0; i < m_pages.size(); ++i) {
            CPropertyPageCore& page = *m_pages[i];
            ToPage(page);
            page.m_controls.focus = 0;
            const bool exchanged = page.UpdateData(true);
            FromPage(page);
            if (!exchanged) {
                m_nActivePage = static_cast<int>(i);
                return 0;
            }
        }
        for (const auto& page : m_pages)
            page->OnOK();
        return IDOK;
    }
    if (id == IDCANCEL) {
        for (const auto& page : m_pages)
            page->OnReset();
        return IDCANCEL;
    }
    // With three pages the ids -100, -101 and -102 pass and -103 does not; -102 selects page -100
    // - (-102) = 2. The answer is 0 even when the page shown refuses, so the sheet stays open.
    if (id <= kSelectPageFirst && id > kSelectPageFirst - static_cast<int>(m_pages.size())) {
        ChangePage(kSelectPageFirst - id);
        return 0;
    }
    const int owner = PageOfControl(id);
    if (owner < 0)
        return 0;
    CPropertyPageCore& page = *m_pages[static_cast<size_t>(owner)];
    ToPage(page);
    page.m_controls.focus = 0;
    const int answer = page.OnCommand(id);
    FromPage(page);
    return answer;
}

int CPropertySheetCore::PageOfControl(int id) const
{
    for (size_t i = 0; i < m_pages.size(); ++i) {
        const std::vector<int> ids = m_pages[i]->GetControlIds();
        if (std::find(ids.begin(), ids.end(), id) != ids.end())
            return static_cast<int>(i);
    }
    return -1;
}

void CPropertySheetCore::ToPage(CPropertyPageCore& page) const
{
    CopyControls(m_controls, page.m_controls, page.GetControlIds());
}

void CPropertySheetCore::FromPage(const CPropertyPageCore& page)
{
    CopyControls(page.m_controls, m_controls, page.GetControlIds());
    // A focus of 0 means the page asked for none, and the sheet keeps its own.
    if (page.m_controls.focus)
        m_controls.focus = page.m_controls.focus;
}
