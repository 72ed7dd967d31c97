/*
 * Runs the clip gallery: a list of categories, the clips of the selected one, and the insertion of
 * a clip as an image. m_nCategory decides what m_clips holds, so after each change of it
 * ShowSelectedCategory has to run, which also resets m_nClip. The command handlers read the
 * controls with UpdateData(true) before using either index and call UpdateData(false) once the
 * lists have changed. Find and Import run dialogs of their own and refresh the lists after IDOK.
 */
#include "wizards/ClipArtDlg.h"

#include <algorithm>

#include "commands/PictureLinkInserts.h"
#include "platform/FileNamePrompt.h"
#include "util/AsciiText.h"
#include "wizards/ClipArtFindDlg.h"
#include "wizards/ClipArtPropertiesDlg.h"

CClipArtDlg::CClipArtDlg(CCommandTarget* target, ClipArtFolders folders)
    : m_folders(std::move(folders)), m_pTarget(target)
{
}

void CClipArtDlg::OnInitDialog()
{
    LoadCategories();
    // -1 stands for no selection, here and for m_nClip.
    m_nCategory = m_categories.empty() ? -1 : 0;
    ShowSelectedCategory();
    CDialogCore::OnInitDialog();
}

void CClipArtDlg::DoDataExchange(CDataExchange& dx)
{
    // Items go before the index, which refers to the list just given.
    dx.Items(IDC_CATEGORIES, m_categories);
    dx.ListIndex(IDC_CATEGORIES, m_nCategory);
    dx.Items(IDC_CLIPS, m_clips);
    dx.ListIndex(IDC_CLIPS, m_nClip);
}

void CClipArtDlg::LoadCategories()
{
    m_categories = LoadClipCategories(m_folders);
    // OnFind relies on this order when it searches for the place of a new category.
    std::stable_sort(m_categories.begin(), m_categories.end(), ClipNameLess);
}

std::string CClipArtDlg::SelectedCategory() const
{
    // An index out of range gives an empty name, which ShowSelectedCategory takes as nothing to
    // show.
    return m_nCategory >= 0 && m_nCategory < static_cast<int>(m_categories.size()) ? m_categories[m_nCategory]
                                                                                   : std::string();
}

void CClipArtDlg::ShowSelectedCategory()
{
    // Cleared first, so that no clips of the former category remain when none is selected.
    m_clips.clear();
    m_nClip = -1;
    const std::string category = SelectedCategory();
    if (category.empty())
        return;
    m_clips = CategoryClips(m_folders, category);
    if (!m_clips.empty())
        m_nClip = 0;
}

bool CClipArtDlg::InsertSelectedClip()
{
    if (!m_pTarget || m_nClip < 0 || m_nClip >= static_cast<int>(m_clips.size()))
        return false;
    InsertImage(*m_pTarget, FileOrUrlResult{m_clips[m_nClip], "", 0});
    return true;
}

int CClipArtDlg::OnCommand(int id)
{
    switch (id) {
    case IDC_CATEGORIES:
        UpdateData(true);
        ShowSelectedCategory();
        UpdateData(false);
        return 0;
    case IDC_CLIPS:
        UpdateData(true);
        return 0;
    case IDC_INSERT:
        UpdateData(true);
        // Insert closes the dialog only if a clip went in; OK below closes it in either case.
        return InsertSelectedClip() ? IDOK : 0;
    case IDOK:
        UpdateData(true);
        InsertSelectedClip();
        return IDOK;
    case IDC_FIND:
        OnFind();
        return 0;
    case IDC_IMPORT:
        OnImport();
        return 0;
    default:
        return CDialogCore::OnCommand(id);
    }
}

void CClipArtDlg::OnFind()
{
    UpdateData(true);
    CFindClipDlg find(m_folders);
    if (find.DoModal() != IDOK)
        return;
    const std::string results = FindResultsCategory();
    // A results category already listed is reused, whatever its case, so that repeated searches
    // add no second entry.
    auto at = std::find_if(m_categories.begin(), m_categories.end(),
                           [&](const std::string& each) { return ascii::EqualsNoCase(each, results); });
    if (at == m_categories.end())
        at = m_categories.insert(
            std::upper_bound(m_categories.begin(), m_categories.end(), results, ClipNameLess), results);
    m_nCategory = static_cast<int>(at - m_categories.begin());
    ShowSelectedCategory();
    UpdateData(false);
}

void CClipArtDlg::OnImport()
{
    UpdateData(true);
    FileNameRequest request;
    request.filterId = FILE_KIND_PICTURE;
    request.openDialog = true;
    request.usePictureDialog = true;
    FileOrUrlResult choice;
    if (!GetFileNamePrompt().PromptForFileOrUrl(request, choice))
        return;
    // A local copy is preferred to the address it came from.
    const std::string clip = choice.localCopy.empty() ? choice.address : choice.localCopy;
    if (clip.empty())
        return;
    CClipPropertiesDlg properties(clip, SelectedCategory(), m_folders);
    if (properties.DoModal() != IDOK)
        return;
    if (!properties.m_newCategories.empty()) {
        const int at = m_nCategory;
        LoadCategories();
        // The old index is kept within the new list: 5 with four categories left becomes 3, and -1
        // becomes 0.
        m_nCategory =
            m_categories.empty() ? -1 : std::clamp(at, 0, static_cast<int>(m_categories.size()) - 1);
    }
    // Also needed without new categories, since the import may have added to the one shown.
    ShowSelectedCategory();
    UpdateData(false);
}

void OnInsertClipArt(CCommandTarget& target)
{
    CClipArtDlg gallery(&target, CurrentClipArtFolders());
    gallery.DoModal();
}
