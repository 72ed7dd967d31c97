// "Find Clip" (template 5125): searches one category or all of them for a
// keyword expression ("red car", "red | blue") and writes the hits as the
// entry file of "(Results of Last Find)" in the user's index folder. The
// expression joins the program's keyword list (at most 29 entries added).
#pragma once

#include <string>
#include <vector>

#include "platform/DialogCore.h"
#include "wizards/ClipArtFiles.h"

class CFindClipDlg : public CDialogCore {
public:
    enum {
        IDD = 5125,
        IDC_KEYWORD_TEXT = 1021,
        IDC_CATEGORY_CHOICE = 1022,
        IDC_RESET = 1023,
    };
    // The keyword list stops growing at this many entries.
    static constexpr int kMostKeywords = 29;

    explicit CFindClipDlg(ClipArtFolders folders);

    int GetTemplateId() const override { return IDD; }
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    int OnCommand(int id) override;

    // "(All Categories)", the first entry of the category choice.
    static std::string AllCategories();

    ClipArtFolders m_folders;
    std::string m_strKeyword;
    std::string m_strCategory;                // the chosen entry (empty: none)
    std::vector<std::string> m_categoryItems; // "(All Categories)", then the categories
    std::vector<std::string> m_keywordItems;  // the program's keyword list
    int m_nStartCategory = 0;
    std::string m_strStartKeyword;

private:
    // Find: 0 when the keyword is empty (nothing happens), else IDOK.
    int OnFind();
};
