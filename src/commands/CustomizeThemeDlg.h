// The Customize Theme dialog: the style rules of one theme with a preview
// page, kept for the run on OK and written to the theme's files on Save.
#pragma once

#include <string>
#include <vector>

#include "platform/DialogCore.h"
#include "text/StyleSheet.h"

class IPreviewBrowser;

enum CustomizeThemeControl : int {
    IDC_CT_PREVIEW = 1065, // where the window puts the preview browser
    IDC_CT_MODIFY = 1781,
    IDC_CT_NAME = 2264,
    IDC_CT_ITEMS = 2265,
    IDC_CT_SAVE = 2268,
};

class CCustomizeThemeDlg : public CDialogCore {
public:
    static constexpr int IDD = 474;
    explicit CCustomizeThemeDlg(const std::string& themeName);

    int GetTemplateId() const override { return IDD; }
    // Writes the preview page and the theme's style into the run's
    // temporary folder, shows them, and lists the theme's items.
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // "&Modify..." (also a double click in the list), "&Save" and OK.
    int OnCommand(int id) override;
    // The window's browser (null: none; the preview files are written all
    // the same).
    void SetPreviewBrowser(IPreviewBrowser* browser) { m_pBrowser = browser; }

    // The fixed items the list starts with.
    static const std::vector<std::string>& FixedItems();
    // True for the names of the themes that come with the program (any
    // letter case): Save refuses them.
    static bool IsProtectedName(const std::string& name);

    std::string m_strThemeName;
    std::string m_strPreviewPage;  // the run's temporary folder + "/themedesign.rud"
    std::string m_strPreviewStyle; // the run's temporary folder + "/customstyle.css"
    StyleRuleList m_rules;
    int m_bModified = 0;
    std::vector<std::string> m_items;
    int m_nSelected = -1;

private:
    void OnModify();
    void OnSave();
    void OnOK();
    // The rules into the preview style file, and the preview shown again.
    void WritePreviewStyle(const std::string& text);
    void ShowPreview();

    IPreviewBrowser* m_pBrowser = nullptr;
};

// Runs the dialog on the theme themeName; true on OK, with the name as the
// user left it (a theme saved under a new name) in themeName.
bool RunCustomizeThemeDlg(std::string& themeName);
