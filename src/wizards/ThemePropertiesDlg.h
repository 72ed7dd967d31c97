// The Theme Properties dialog (296) of Format > Theme: the themes named in
// the theme file with a preview of the chosen one; "&Apply" puts it on the
// page, "&Modify" hands it to Customize Theme, "&Create new file" opens the
// theme sample page styled with it as a new page.
#pragma once

#include <string>
#include <vector>

#include "platform/DialogCore.h"

class CInputView;

// The theme sample page of the Theme folder, which previews and new pages
// of a theme show.
inline constexpr const char* kThemeSamplePage = "theme.ornhtm";

class CThemePropertiesDlg : public CDialogCore {
public:
    enum : int {
        IDD = 296,
        IDC_PREVIEW = 1065,
        IDC_THEMES = 1774,
        IDC_MODIFY = 1775,
        IDC_CREATE_FILE = 1776
    };

    explicit CThemePropertiesDlg(CInputView& view) : m_view(view) {}

    int GetTemplateId() const override { return IDD; }
    // Lists the theme file's names (the user's theme file first) and
    // chooses the view's theme; without
    // names "&Apply" and "&Create new file" are greyed.
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // IDOK ("&Apply") ends with IDOK after the theme went on the page;
    // "&Create new file" ends with IDCANCEL, leaving this page as it was.
    int OnCommand(int id) override;

    const std::vector<std::string>& Names() const { return m_names; }

    // The chosen theme (the preview control's value).
    std::string m_strTheme;
    int m_nChosen = -1;

private:
    void Choose(int index);
    void CreateNewFile();

    CInputView& m_view;
    std::vector<std::string> m_names;
};
