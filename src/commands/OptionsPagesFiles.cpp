// The Options sheet's Files page.
#include "commands/OptionsPages.h"

#include "platform/StringTable.h"
#include "util/StringIds.h"

namespace {

// Carries the autosave, file type and backup settings between the application and the page's
// controls. The settings object holds references, so assigning to one of its members changes the
// application's own field at once. OnInitDialog copies the values in, DoDataExchange moves them to
// and from the controls, and OnOK writes them back, though toggling autosave already stores two of
// them. Removing cached files acts immediately, whatever closes the sheet.
constexpr int kMinMinutes = 1;
constexpr int kMaxMinutes = 14400;

} // namespace

FilesPro::FilesPro(IOptionsApp& app, IOptionsHost* host) : m_app(app), m_set(app.GetOptionsSettings()), m_pHost(host)
{
}

std::vector<int> FilesPro::GetControlIds() const
{
    return {IDC_AUTO_SAVE,     IDC_MINUTES,      IDC_FILE_TYPE, IDC_HTML_FILES, IDC_IMAGE_FILES,
            IDC_DELETE_BACKUP, IDC_REMOVE_FILES, IDC_SETTING};
}

void FilesPro::OnInitDialog()
{
    m_bAutoSave = m_set.m_bEnableAutoSave;
    m_nMinutes = m_set.m_nAutoSaveTime;
    m_bDeleteBackup = m_set.m_bAutoDeleteBak;
    m_nFileType = m_set.m_nFileType;
    UpdateData(false);
    // The minutes can be edited only while autosave is on; OnCommand keeps this in step as the box
    // is toggled.
    EnableControl(IDC_MINUTES, m_bAutoSave != 0);
}

void FilesPro::DoDataExchange(CDataExchange& dx)
{
    dx.Check(IDC_AUTO_SAVE, m_bAutoSave);
    DDX_CheckedInt(dx, IDC_MINUTES, m_nMinutes, IDS_ENTER_NUMBER);
    DDV_CheckedIntRange(dx, m_nMinutes, kMinMinutes, kMaxMinutes, IDS_ENTER_NUMBER);
    dx.Radio(IDC_FILE_TYPE, m_nFileType);
    dx.Check(IDC_DELETE_BACKUP, m_bDeleteBackup);
}

int FilesPro::OnCommand(int id)
{
    switch (id) {
    case IDC_MINUTES: {
        // The arrows never go below one minute.
        CDataExchange dx(m_controls, true);
        // Reads into a local, so m_nMinutes stays untouched until the page's own exchange. A count
        // of 0 becomes "1"; text that fails to parse is left alone.
        int minutes = 0;
        DDX_CheckedInt(dx, IDC_MINUTES, minutes, IDS_ENTER_NUMBER);
        if (!dx.Failed() && minutes < kMinMinutes)
            m_controls.text[IDC_MINUTES] = std::to_string(kMinMinutes);
        return 0;
    }
    case IDC_AUTO_SAVE: {
        // Taken from the control's text, because m_bAutoSave still holds the value of the last
        // exchange.
        const bool on = m_controls.text[IDC_AUTO_SAVE] == "1";
        EnableControl(IDC_MINUTES, on);
        // The file type and the backup switch take effect at once.
        CDataExchange dx(m_controls, true);
        dx.Radio(IDC_FILE_TYPE, m_nFileType);
        dx.Check(IDC_DELETE_BACKUP, m_bDeleteBackup);
        m_set.m_nFileType = m_nFileType;
        m_set.m_bAutoDeleteBak = m_bDeleteBackup;
        return 0;
    }
    case IDC_REMOVE_FILES:
        if (GetPromptService().MessageBox(LoadStringOr(IDS_REMOVE_CACHED, "Remove all cached files?"),
                                          PromptButtons::YesNo, PromptIcon::Question, {}, IDNO) == IDYES)
            m_app.RemoveCachedFiles();
        return 0;
    case IDC_SETTING: {
        CCacheSettingDlg dialog(m_app);
        dialog.DoModal();
        return 0;
    }
    default:
        return CDialogCore::OnCommand(id);
    }
}

void FilesPro::OnOK()
{
    m_set.m_bEnableAutoSave = m_bAutoSave;
    // Must be stored before the host call below, which restarts the timers from the application's
    // settings.
    m_set.m_nAutoSaveTime = m_nMinutes;
    if (m_pHost)
        m_pHost->SetAutoSaveOnEveryPage(m_bAutoSave != 0);
    m_set.m_nFileType = m_nFileType;
    m_set.m_bAutoDeleteBak = m_bDeleteBackup;
}
