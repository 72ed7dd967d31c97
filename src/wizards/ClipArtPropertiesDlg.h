// "Clip Properties" (template 422): imports one picture into the clip-art
// gallery. The user picks keywords and categories (new ones may be made);
// OK writes the new categories into the user's index and copies the
// picture into each chosen category's folder under a name that starts
// with its keywords ("red car.gif" for car.gif with red and car).
#pragma once

#include <string>
#include <vector>

#include "platform/DialogCore.h"
#include "util/Geometry.h"
#include "wizards/ClipArtFiles.h"

class CDeviceContext;

class CClipPropertiesDlg : public CDialogCore {
public:
    enum {
        IDD = 422,
        IDC_KEYWORDS = 1011,
        IDC_CATEGORY_LIST = 1012,
        IDC_NEW_KEYWORD = 1013,
        IDC_REMOVE_KEYWORD = 1014,
        IDC_NEW_CATEGORY = 1015,
        IDC_PREVIEW = 1016,
    };

    CClipPropertiesDlg(std::string clipPath, std::string startCategory, ClipArtFolders folders);

    int GetTemplateId() const override { return IDD; }
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    int OnCommand(int id) override;

    // The file name the clip gets: each keyword (trimmed) not yet in the
    // name (ignoring case) put before it with a blank, in list order.
    static std::string TargetName(const std::string& clipPath, const std::vector<std::string>& keywords);
    // The words of the clip's file name without its extension.
    static std::vector<std::string> NameKeywords(const std::string& clipPath);
    // The preview box: the clip fitted into rect, and a sunken edge.
    void DrawPreview(CDeviceContext& dc, const CRect& rect) const;

    std::vector<std::string> m_keywords;
    std::vector<int> m_keywordRows;
    std::vector<std::string> m_categories;
    std::vector<int> m_categoryRows;
    std::string m_strClipPath;
    std::vector<std::string> m_newCategories;
    std::string m_strStartCategory;
    ClipArtFolders m_folders;

private:
    void OnNewKeyword();
    void OnRemoveKeywords();
    void OnNewCategory();
    // OK: 0 keeps the dialog open (a replacement refused, a copy failed).
    int OnOK();
    // Asks for a new keyword or category name; empty when none was given
    // or the name was refused.
    static std::string AskName(const std::string& caption, const std::string& prompt);

    // The new categories already written to the index by an earlier OK
    // that kept the dialog open.
    size_t m_nWrittenCategories = 0;
};
