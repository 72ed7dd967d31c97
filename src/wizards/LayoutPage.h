// Page layouts: the layout folders ("*.rud", each with a page, an ".inf"
// description and a preview picture), the index "fileIndex.tbl" that lists
// them, the page "Layout" (297) of the "New" sheet that picks one, and the
// sheet itself with the "Frame" page beside it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/PropertySheetCore.h"

struct LayoutEntry {
    std::string pagePath;
    std::string previewPath; // the folder's stem + ".png"
    std::string title;
    std::string description;
};

// The TITLE and DESCRIPTION of an ".inf" file's text: a key line is longer
// than its key, starts with the key in any case and holds "=" after its
// first character; its value is everything after the first "=". Lines are
// read until two key lines were found.
void ParseLayoutInfo(const std::string& text, std::string& title, std::string& description);
// The layout of one "*.rud" folder; false when it has no page (stem +
// ".htm", else ".html") or no ".inf" file.
bool ReadLayoutFolder(const std::string& folder, LayoutEntry& entry);
// Every layout folder of layoutFolder: the one whose stem is "normal"
// first, the others by name.
std::vector<LayoutEntry> SearchLayoutFolder(const std::string& layoutFolder);
// The index text: four lines (CR LF) per entry, the page and preview paths
// relative to layoutFolder, then title and description.
std::string FormatLayoutIndex(const std::vector<LayoutEntry>& entries, const std::string& layoutFolder);
// The entries of an index text, up to the first record that is not whole.
std::vector<LayoutEntry> ParseLayoutIndex(const std::string& text, const std::string& layoutFolder);
// The layout list: from the index at indexPath when it holds 10 bytes or
// more; otherwise from the folder, and the index is written anew (when
// anything was found and indexPath is not empty).
std::vector<LayoutEntry> LoadLayoutList(const std::string& layoutFolder, const std::string& indexPath);
// The picture a layout's preview shows: its own, else the copy made in
// userFolder (made from its page on first use); empty when there is none.
std::string LayoutPreviewPicture(const LayoutEntry& entry, const std::string& userFolder);

class CLayoutPage : public CPropertyPageCore {
public:
    enum : int { IDD = 297, IDC_PREVIEW = 1065, IDC_DESCRIPTION = 1315, IDC_LAYOUTS = 1778 };

    int GetTemplateId() const override { return IDD; }
    std::vector<int> GetControlIds() const override { return {IDC_LAYOUTS, IDC_DESCRIPTION, IDC_PREVIEW}; }
    // Builds the list (from the wizard host's folders) and chooses the
    // first item.
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // A new choice shows its description and preview picture.
    int OnCommand(int id) override;
    // Opens the chosen layout, unless another page of the sheet is shown.
    void OnOK() override;

    // In a sheet of several pages: the sheet and this page's index.
    void SetSheet(const CPropertySheetCore* sheet, int index);
    const std::vector<LayoutEntry>& Entries() const { return m_entries; }

    // Opens the layout page at path as an untitled copy: named "Untitled",
    // modified, with no local path and no file of its own, so that saving
    // asks for a name and never overwrites the layout.
    static void OpenLayoutCopy(const std::string& path);

    int m_nChosen = -1;
    std::string m_strDescription;
    // The preview control's value: the picture to show ("": white).
    std::string m_strPreview;

private:
    void ShowChoice();

    std::vector<LayoutEntry> m_entries;
    std::vector<std::string> m_titles;
    const CPropertySheetCore* m_pSheet = nullptr;
    int m_nPageIndex = 0;
};

// The sheet "New" of File > New: the Layout page, then the Frame page.
// frameNumber: the Frame page's choice when OK ends it on that page.
std::unique_ptr<CPropertySheetCore> MakeNewPageSheet(int* frameNumber);
// Runs the sheet; its answer, with framePage set when OK ended it on the
// Frame page (frameNumber then holds the chosen layout, 0 for a plain
// page); on the Layout page, the page itself opened the new page.
int RunNewPageSheet(int& frameNumber, bool& framePage);
