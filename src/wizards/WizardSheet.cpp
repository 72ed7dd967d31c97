// The core half of wizards.
#include "wizards/WizardSheet.h"

#include <algorithm>

// A page not yet in a sheet has no one to tell, so the call is dropped.
void CWizardPageCore::SetWizardButtons(unsigned buttons)
{
    if (m_pSheet)
        m_pSheet->SetWizardButtons(buttons);
}

CWizardSheetCore::CWizardSheetCore(int templateId, int startPage)
    : CPropertySheetCore(templateId, startPage), m_nStartPage(startPage)
{
    // Puts the default mask of Back and Next on the controls, so Finish starts disabled until a
    // page offers it.
    SetWizardButtons(m_nButtons);
}

CWizardPageCore& CWizardSheetCore::AddPage(std::unique_ptr<CWizardPageCore> page)
{
    // The reference is taken before the move, which leaves page null. The object itself stays
    // where it is, so the reference remains good.
    CWizardPageCore& added = *page;
    m_owned.push_back(std::move(page));
    AddPage(added);
    return added;
}

void CWizardSheetCore::AddPage(CWizardPageCore& page)
{
    // Without this pointer the page's own SetWizardButtons has no effect, so it must be set before
    // the page is shown.
    page.m_pSheet = this;
    m_list.push_back(&page);
}

void CWizardSheetCore::RemovePage(CWizardPageCore& page)
{
    // Only the list entry goes. m_setUp still remembers the page, so adding it again later doesn't
    // repeat its set-up.
    m_list.erase(std::remove(m_list.begin(), m_list.end(), &page), m_list.end());
}

void CWizardSheetCore::RemoveAllPages()
{
    m_list.clear();
}

int CWizardSheetCore::FindPage(int templateId) const
{
    for (size_t i = 0; i < m_list.size(); ++i)
        if (m_list[i]->GetTemplateId() == templateId)
            return static_cast<int>(i);
    return -1;
}

int CWizardSheetCore::GetActiveIndex() const
{
    // m_pActive may point to a page that has left the list; the search then fails and gives -1.
    const auto found = std::find(m_list.begin(), m_list.end(), m_pActive);
    return found == m_list.end() ? -1 : static_cast<int>(found - m_list.begin());
}

void CWizardSheetCore::SetWizardButtons(unsigned buttons)
{
    m_nButtons = buttons;
    EnableControl(ID_WIZBACK, (buttons & kWizardBack) != 0);
    EnableControl(ID_WIZNEXT, (buttons & kWizardNext) != 0);
    EnableControl(ID_WIZFINISH, (buttons & kWizardFinish) != 0);
}

void CWizardSheetCore::SetActivePage(size_t index)
{
    if (index >= m_list.size())
        return;
    CWizardPageCore& page = *m_list[index];
    // Set before the handlers below run, so that they see this page as the active one.
    m_pActive = &page;
    CPropertySheetCore::SetActivePage(static_cast<int>(index));
    ToPage(page);
    page.m_controls.focus = 0;
    // insert reports true only when the page is new to the set, which limits the set-up to the
    // first visit.
    if (m_setUp.insert(&page).second)
        page.OnInitDialog();
    page.OnSetActive();
    FromPage(page);
}

void CWizardSheetCore::OnInitDialog()
{
    if (m_list.empty())
        return;
    // A start index outside the list falls back to the first page: 5 with three pages gives 0.
    const size_t start = m_nStartPage >= 0 && static_cast<size_t>(m_nStartPage) < m_list.size()
                             ? static_cast<size_t>(m_nStartPage)
                             : 0;
    SetActivePage(start);
}

void CWizardSheetCore::MoveTo(int target)
{
    // Back on the first page gives -1, Next on the last of three gives 3, and an unknown template
    // id gives -1. All end here before the page is asked to leave.
    if (target < 0 || static_cast<size_t>(target) >= m_list.size())
        return;
    // A shown page that was taken out of the list isn't asked. Its index is -1, so Next goes to -1
    // + 1 = 0, the first page of the rebuilt list.
    if (m_pActive && GetActiveIndex() >= 0) {
        CWizardPageCore& shown = *m_pActive;
        ToPage(shown);
        shown.m_controls.focus = 0;
        const bool leave = shown.OnKillActive();
        FromPage(shown);
        if (!leave)
            return;
    }
    SetActivePage(static_cast<size_t>(target));
}

void CWizardSheetCore::PressNext()
{
    if (!m_pActive)
        return;
    // Kept as a reference because OnWizardNext may change m_pActive, while FromPage must match the
    // page given to ToPage.
    CWizardPageCore& shown = *m_pActive;
    ToPage(shown);
    shown.m_controls.focus = 0;
    const int answer = shown.OnWizardNext();
    FromPage(shown);
    if (answer == -1)
        return;
    // The answer is read against the list as it is now: the page may have
    // rebuilt it or made another page the active one.
    MoveTo(answer == 0 ? GetActiveIndex() + 1 : FindPage(answer));
}

void CWizardSheetCore::PressBack()
{
    if (!m_pActive)
        return;
    CWizardPageCore& shown = *m_pActive;
    ToPage(shown);
    shown.m_controls.focus = 0;
    const int answer = shown.OnWizardBack();
    FromPage(shown);
    if (answer == -1)
        return;
    MoveTo(answer == 0 ? GetActiveIndex() - 1 : FindPage(answer));
}

int CWizardSheetCore::PressFinish()
{
    // Finish doesn't pass through MoveTo, so OnKillActive isn't called; reading the controls is
    // left to OnWizardFinish.
    if (!m_pActive)
        return 0;
    CWizardPageCore& shown = *m_pActive;
    ToPage(shown);
    shown.m_controls.focus = 0;
    const bool finished = shown.OnWizardFinish();
    FromPage(shown);
    return finished ? ID_WIZFINISH : 0;
}

int CWizardSheetCore::RunButton(unsigned button)
{
    // Enter and posted presses come here too, so the mask is tested again: with Back and Next
    // offered, 3 & 4 is 0 and Finish does nothing.
    if (!(m_nButtons & button))
        return 0;
    switch (button) {
    case kWizardBack:
        PressBack();
        return 0;
    case kWizardNext:
        PressNext();
        return 0;
    case kWizardFinish:
        return PressFinish();
    default:
        return 0;
    }
}

int CWizardSheetCore::OnCommand(int id)
{
    // Drops an old request, so only a press posted during this command is run below.
    m_nPostedButton = 0;
    int answer = 0;
    if (id == ID_WIZBACK) {
        answer = RunButton(kWizardBack);
    } else if (id == ID_WIZNEXT) {
        answer = RunButton(kWizardNext);
    } else if (id == ID_WIZFINISH) {
        answer = RunButton(kWizardFinish);
    } else if (id == IDOK) {
        answer = RunButton((m_nButtons & kWizardFinish) ? kWizardFinish : kWizardNext);
    } else if (id == IDCANCEL) {
        for (CWizardPageCore* page : m_list)
            if (m_setUp.count(page))
                page->OnReset();
        return IDCANCEL;
    } else if (const int owner = PageOfControl(id); owner >= 0) {
        CWizardPageCore& page = *m_list[static_cast<size_t>(owner)];
        ToPage(page);
        page.m_controls.focus = 0;
        answer = page.OnCommand(id);
        FromPage(page);
    }
    // A command that already ends the sheet wins over a posted press. The request is cleared
    // before it runs, so it is carried out once.
    if (answer == 0 && m_nPostedButton) {
        const unsigned posted = m_nPostedButton;
        m_nPostedButton = 0;
        answer = RunButton(posted);
    }
    return answer;
}

int CWizardSheetCore::PageOfControl(int id) const
{
    // Searches the whole list, not just the page shown; the first page that has the id gets the
    // command.
    for (size_t i = 0; i < m_list.size(); ++i) {
        const std::vector<int> ids = m_list[i]->GetControlIds();
        if (std::find(ids.begin(), ids.end(), id) != ids.end())
            return static_cast<int>(i);
    }
    return -1;
}
