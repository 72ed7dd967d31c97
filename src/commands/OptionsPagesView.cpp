// The Options sheet's View page: the default viewing font and size.
#include "commands/OptionsPages.h"

#include <algorithm>

#include "util/AsciiText.h"
#include "util/CommandIds.h"

// Offers the default viewing font and size, turning the stored size 1 to 5 into a name and back by
// its place in this list. The constructor loads both values, OnInitDialog fills the lists, and
// OnOK stores what differs and has the open pages laid out again. The order of the names therefore
// fixes the stored numbers.
const std::vector<std::string>& ViewPro::SizeNames()
{
    static const std::vector<std::string> names = {"Smallest", "Smaller", "Medium", "Larger", "Largest"};
    return names;
}

ViewPro::ViewPro(IOptionsApp& app, IOptionsHost* host) : m_app(app), m_set(app.GetOptionsSettings()), m_pHost(host)
{
    m_strFont = m_set.m_strDefaultFont;
    // Size 3 shows "Medium"; a stored 0 or 9 is clamped and shows "Smallest" or "Largest".
    m_strSize = SizeNames()[static_cast<size_t>(std::clamp(m_set.m_nDefaultViewSize, 1, 5) - 1)];
}

std::vector<int> ViewPro::GetControlIds() const
{
    return {IDC_FONT, IDC_SIZE, IDC_BROWSE_PROGRAMS};
}

void ViewPro::OnInitDialog()
{
    CDataExchange dx(m_controls, false);
    dx.Items(IDC_FONT, m_pHost ? m_pHost->ScreenFontFamilies() : std::vector<std::string>{});
    dx.Items(IDC_SIZE, SizeNames());
    UpdateData(false);
}

void ViewPro::DoDataExchange(CDataExchange& dx)
{
    dx.Text(IDC_FONT, m_strFont);
    dx.Text(IDC_SIZE, m_strSize);
}

int ViewPro::OnCommand(int id)
{
    if (id == IDC_BROWSE_PROGRAMS) {
        if (m_pHost)
            m_pHost->PostToMainWindow(ID_EDIT_PREVIEW_BAR);
        return 0;
    }
    return CDialogCore::OnCommand(id);
}

void ViewPro::OnOK()
{
    const auto& names = SizeNames();
    const auto named = std::find(names.begin(), names.end(), m_strSize);
    // A size name not in the list leaves the size as it was.
    const int size = named != names.end() ? static_cast<int>(named - names.begin()) + 1 : m_set.m_nDefaultViewSize;
    // Without a host or its text-format bar, neither font nor size is stored.
    if (!m_pHost || !m_pHost->HasTextFormatBar())
        return;
    bool changed = false;
    if (!ascii::EqualsNoCase(m_strFont, m_set.m_strDefaultFont)) {
        // The font setting is a const reference, so it changes only through the application.
        m_app.SetDefaultViewFont(m_strFont);
        changed = true;
    }
    if (size != m_set.m_nDefaultViewSize) {
        m_set.m_nDefaultViewSize = size;
        changed = true;
    }
    if (changed)
        m_pHost->RelayoutOpenPages();
}
