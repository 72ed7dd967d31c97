// Tools > Thumbnail Wizard: three steps that collect how large the
// thumbnails are and what marks their names (step 1), the pictures with
// the thumbnail each one gets (step 2), and whether a table of them goes
// into the page with how many columns (step 3). The wizard makes no file
// and changes no page; the command reads the sheet after Finish.
//
// Step 2's picture tree is the local folder tree, attached by the window
// (or a test); its list rows live here, so every rule runs without a
// window. The window is wizards/gui/ThumbnailWizardWindow.cpp.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "util/Geometry.h"
#include "wizards/WizardSheet.h"

class CDeviceContext;
class CShellTree;

// One thumbnail to make: where it goes and the picture it is made from.
struct ThumbnailPair {
    std::string thumbnail;
    std::string original;
    bool operator==(const ThumbnailPair&) const = default;
};

// --- Rules of the steps, without a page ---------------------------------------

// The grid step 3 proposes for count thumbnails: a square when count is
// one, else rows one more than the whole square root and the columns that
// hold them all (1 gives 1 x 1, 5 gives 3 rows of 2, 10 gives 4 of 3).
void ThumbnailDefaultGrid(int count, int& rows, int& columns);
// The rows that columns need for count thumbnails (rounded up, at least 1).
int ThumbnailRowsFor(int count, int columns);
// Step 3's summary line for the sheet's size fields.
std::string ThumbnailSummary(int count, int width, int percent);

// The thumbnail name of a picture taken from the tree: marker + file name
// ("small_" without a marker); empty when the name has no '.' after its
// first character (no picture name).
std::string TreeThumbnailName(const std::string& marker, const std::string& fileName);
// The thumbnail name of a typed picture path: the path up to its last '.',
// the marker ("_small" without one), then the extension with its '.'
// ("/pics/photo.jpg" with "small_" gives "/pics/photosmall_.jpg"); empty
// when the file name has no '.' after its first character.
std::string TypedThumbnailName(const std::string& marker, const std::string& path);

// Step 3's layout preview on dc inside box: the title line across the
// columns, rows lines of columns cells, a yellow 4:3 mark in the first
// min(rows x columns, count) cells (none for 19 rows or 30 columns and
// more) and a sunken edge around the grid.
void DrawThumbnailLayout(CDeviceContext& dc, const CRect& box, int rows, int columns, int count);

// --- The sheet ----------------------------------------------------------------

class CRazoruThumbNailWiz2Sheet;

class ThumbnailPage1 : public CWizardPageCore {
public:
    static constexpr int IDD = 425;
    enum : int {
        IDC_TW_BANNER = 1400,
        IDC_TW_PREFIX = 1401,
        IDC_TW_WIDTH = 1402,
        IDC_TW_PERCENT = 1403,
        IDC_TW_BY_WIDTH = 1404, // radio group: 0 width, 1 percentage
        IDC_TW_BY_PERCENT = 1405,
    };
    explicit ThumbnailPage1(CRazoruThumbNailWiz2Sheet& sheet) : m_sheet(sheet) {}
    int GetTemplateId() const override { return IDD; }
    std::vector<int> GetControlIds() const override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnInitDialog() override;
    void OnSetActive() override;
    int OnCommand(int id) override;
    int OnWizardNext() override;
    bool OnWizardFinish() override;

    std::string m_strPrefix = "small_";
    int m_nWidth = 192;
    int m_nPercent = 50;
    int m_nMode = 0;

private:
    // The fields' values into the sheet; false when a value was refused.
    bool Store();
    void EnableSizes();
    CRazoruThumbNailWiz2Sheet& m_sheet;
};

class ThumbnailWizPage2 : public CWizardPageCore {
public:
    static constexpr int IDD = 295;
    enum : int {
        IDC_TW_LIST = 1410, // value: the selected rows, "0,2"
        IDC_TW_TREE = 1411, // pressed after each tree selection change
        IDC_TW_SHOW_PREVIEW = 1412,
        IDC_TW_PREVIEW = 1413,   // value: the preview path ("" none)
        IDC_TW_FILE_NAME = 1414, // pressed when Enter is pressed in it
        IDC_TW_TARGET = 1415,
        IDC_TW_ALL = 1416,
        IDC_TW_ADD = 1417,
        IDC_TW_UP = 1418,
        IDC_TW_DOWN = 1419,
        IDC_TW_REMOVE = 1420,
        IDC_TW_REMOVE_ALL = 1421,
        IDC_TW_RENAME = 1422,
        IDC_TW_BROWSE = 1423,
    };
    struct Row {
        std::string thumbnail;
        std::string original;
    };

    explicit ThumbnailWizPage2(CRazoruThumbNailWiz2Sheet& sheet) : m_sheet(sheet) {}
    int GetTemplateId() const override { return IDD; }
    std::vector<int> GetControlIds() const override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnInitDialog() override;
    void OnSetActive() override;
    int OnCommand(int id) override;
    int OnWizardNext() override;
    bool OnKillActive() override { return true; }

    // The tree the window made (null: none; the tree buttons then do
    // nothing).
    void AttachTree(CShellTree* tree) { m_pTree = tree; }

    // "&>>": each picture path in order, asking first about a name that
    // starts with the marker; false when the question was cancelled.
    bool AddPictures(const std::vector<std::string>& paths);
    // "&All >>": every picture directly in folder whose path does not hold
    // the marker, in name order.
    void AddFolder(const std::string& folder);
    // Enter in the file name box: a picture path is listed, a folder opens
    // in the tree (the deepest part of it that exists). True when the text
    // was acted on.
    bool TypedPath(const std::string& text);
    // Moves the selected rows one place up or down.
    void MoveSelected(bool up);
    void RemoveSelected();
    void RemoveAll();
    // The in-place edit of row's thumbnail name ended with name: taken when
    // it is not empty, is a picture name, is no row's original and does
    // not name the row's own original. False when the old name stays.
    bool RenameRow(int row, const std::string& name);
    // The preview shows the original of row (clamped to the list).
    void PreviewRow(int row);

    // The pairs Next hands to the sheet, with the thumbnail path applied.
    std::vector<ThumbnailPair> BuildPairs() const;

    std::vector<Row> m_rows;
    std::vector<int> m_selected; // ascending
    std::string m_strFileName;
    std::string m_strTarget;
    std::string m_strPreview;
    int m_bShowPreview = 1;
    // Counts changes of the rows, so the window shows them again.
    int m_nRevision = 0;
    // The folder the tree should open down to next (set by TypedPath).
    std::string m_strExpandTo;

    // The folder of the last picture or folder taken, for the whole run.
    static std::string s_rememberedFolder;

private:
    // The marker, or fallback when it is empty.
    std::string Marker(const char* fallback) const;
    bool Listed(const std::string& original) const;
    void Append(const std::string& thumbnail, const std::string& original);
    void Remember(const std::string& path);
    void UpdateButtons();
    void OnTreeSelection();
    CRazoruThumbNailWiz2Sheet& m_sheet;
    CShellTree* m_pTree = nullptr;
    // The file name box's text when it last had it (Enter on the same
    // text does nothing).
    std::string m_strLastFileName;
};

class ThumbnailWizPage3 : public CWizardPageCore {
public:
    static constexpr int IDD = 427;
    enum : int {
        IDC_TW_COLUMNS = 1430, // pressed when it loses the focus
        IDC_TW_ROWS = 1431,    // hidden
        IDC_TW_CREATE_TABLE = 1432,
        IDC_TW_SUMMARY = 1433,
        IDC_TW_LAYOUT = 1434, // value: "rows columns count"
    };
    explicit ThumbnailWizPage3(CRazoruThumbNailWiz2Sheet& sheet) : m_sheet(sheet) {}
    int GetTemplateId() const override { return IDD; }
    std::vector<int> GetControlIds() const override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnInitDialog() override;
    void OnSetActive() override;
    int OnCommand(int id) override;
    bool OnWizardFinish() override;

    int m_nColumns = 1;
    int m_nRows = 1;
    int m_bCreateTable = 1;
    std::string m_strSummary;

private:
    void DefaultGrid();
    void EnableTable();
    CRazoruThumbNailWiz2Sheet& m_sheet;
};

class CRazoruThumbNailWiz2Sheet : public CWizardSheetCore {
public:
    static constexpr int IDD = 426;
    CRazoruThumbNailWiz2Sheet();

    ThumbnailPage1 m_page1{*this};
    ThumbnailWizPage2 m_page2{*this};
    ThumbnailWizPage3 m_page3{*this};

    std::vector<ThumbnailPair> m_pairs;
    int m_nWidth = 192;
    int m_nHeight = 192;
    int m_nPercent = 50;
    std::string m_strMarker = "small";
    int m_bCreateTable = 0;
    int m_nRows = 1;
    int m_nColumns = 1;
    int m_nCount = 0;
};
