/*
 * Offers a list of theme names, applies the chosen one to the view's page, passes it on for
 * editing, or opens a sample page styled with it. Choose keeps the list index and the theme name
 * in step, and DoDataExchange carries both between the members and the controls. OnCommand acts on
 * the chosen name and closes the dialog only for the apply and create commands.
 */
#include "wizards/ThemePropertiesDlg.h"

#include <algorithm>

#include "commands/CustomizeThemeDlg.h"
#include "commands/ThemeCommands.h"
#include "model/RazoruDoc.h"
#include "text/ThemeFile.h"
#include "view/InputView.h"
#include "wizards/WizardHost.h"

void CThemePropertiesDlg::OnInitDialog()
{
    m_names = ListThemeNames(RunThemeFolders());
    // The view's theme, or the first that begins with its name.
    const std::string& current = m_view.m_options.m_themeName;
    // An empty name in the view is a prefix of everything, so it picks the first entry; a name
    // that matches nothing also falls back to entry 0.
    const auto match = std::find_if(m_names.begin(), m_names.end(),
                                    [&](const std::string& name) { return name.starts_with(current); });
    Choose(m_names.empty() ? -1 : match == m_names.end() ? 0 : static_cast<int>(match - m_names.begin()));
    EnableControl(IDOK, !m_names.empty());
    EnableControl(IDC_CREATE_FILE, !m_names.empty());
    UpdateData(false);
}

void CThemePropertiesDlg::Choose(int index)
{
    // After this m_nChosen is either -1 with an empty theme name or a valid index into m_names,
    // whatever index came in.
    m_nChosen = index >= 0 && index < static_cast<int>(m_names.size()) ? index : -1;
    m_strTheme = m_nChosen >= 0 ? m_names[m_nChosen] : "";
}

void CThemePropertiesDlg::DoDataExchange(CDataExchange& dx)
{
    dx.Items(IDC_THEMES, m_names);
    dx.ListIndex(IDC_THEMES, m_nChosen);
    dx.Text(IDC_PREVIEW, m_strTheme);
}

int CThemePropertiesDlg::OnCommand(int id)
{
    switch (id) {
    case IDC_THEMES:
        // The read brings in the new list index, Choose derives the name from it, and the write
        // shows that name in the preview.
        UpdateData(true);
        Choose(m_nChosen);
        UpdateData(false);
        return 0;
    case IDOK:
        if (m_nChosen < 0)
            return 0;
        m_view.m_options.m_themeName = m_strTheme;
        ApplyTheme(m_view, m_strTheme);
        return IDOK;
    case IDC_MODIFY: {
        // The editor works on a copy, so leaving it without a result keeps the chosen theme's
        // name.
        std::string name = m_strTheme;
        if (!RunCustomizeThemeDlg(name))
            return 0;
        // A theme saved under a new name joins the list.
        auto found = std::find(m_names.begin(), m_names.end(), name);
        if (found == m_names.end()) {
            // Appending may move the vector's storage, which is why the iterator is taken afresh
            // afterwards.
            m_names.push_back(name);
            found = m_names.end() - 1;
        }
        Choose(static_cast<int>(found - m_names.begin()));
        EnableControl(IDOK, true);
        EnableControl(IDC_CREATE_FILE, true);
        UpdateData(false);
        return 0;
    }
    case IDC_CREATE_FILE:
        if (m_nChosen < 0)
            return 0;
        CreateNewFile();
        return IDCANCEL;
    default:
        return CDialogCore::OnCommand(id);
    }
}

void CThemePropertiesDlg::CreateNewFile()
{
    IWizardHost& host = GetWizardHost();
    CInputView* view = host.OpenPageDocument(ThemeFilePath(RunThemeFolders(), kThemeSamplePage));
    CRazoruDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc)
        return;
    view->m_options.m_themeName = m_strTheme;
    ApplyTheme(*view, m_strTheme);
    // A new page of its own: Save asks where to write it.
    doc->BecomeNewPage(host.NextNewPageName());
    view->SetModified(true);
    host.ShowDocumentName(*view);
}
