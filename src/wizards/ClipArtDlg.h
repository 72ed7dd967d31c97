// "Clip Art Organizer" (template 5128): the categories of the clip-art
// files, the chosen category's clips as a grid of previews, and the clip
// put into the page as a picture. "&Find..." searches the clips by keyword
// and shows the hits as the category "(Results of Last Find)"; "Im&port
// clips..." copies a picture into categories under its keywords.
#pragma once

#include <string>
#include <vector>

#include "platform/DialogCore.h"
#include "wizards/ClipArtFiles.h"

class CCommandTarget;

class CClipArtDlg : public CDialogCore {
public:
    enum {
        IDD = 5128,
        IDC_CATEGORIES = 1001,
        IDC_CLIPS = 1002,
        IDC_INSERT = 1003,
        IDC_FIND = 1004,
        IDC_IMPORT = 1005,
    };

    // target: where Insert puts the clip (null: Insert does nothing).
    CClipArtDlg(CCommandTarget* target, ClipArtFolders folders);

    int GetTemplateId() const override { return IDD; }
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    int OnCommand(int id) override;

    // The category list refilled from the index files (sorted, ignoring
    // case).
    void LoadCategories();
    // The chosen category's clips, the first one chosen.
    void ShowSelectedCategory();
    // The chosen clip put into the page; false when there is no page or
    // no chosen clip.
    bool InsertSelectedClip();
    std::string SelectedCategory() const;

    ClipArtFolders m_folders;
    std::vector<std::string> m_categories;
    int m_nCategory = -1;
    std::vector<std::string> m_clips; // full paths
    int m_nClip = -1;

private:
    void OnFind();
    void OnImport();

    CCommandTarget* m_pTarget;
};

// Insert > Clip Art...: the gallery on the page.
void OnInsertClipArt(CCommandTarget& target);
