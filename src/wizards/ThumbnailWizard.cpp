/*
 * Leads the user through three steps: the thumbnail size and name marker, the list of pictures
 * with their thumbnail names, and the table that is to hold them. The pages share their results
 * through the sheet: the first stores size and marker, the second the pairs and their count, the
 * third the grid. Later pages read what earlier ones stored, and a page writes to the sheet only
 * once its own checks have passed. The free functions ahead of the pages work out names, grids and
 * the layout drawing from their arguments alone. No thumbnail file is made here; the pairs are the
 * outcome.
 */
#include "wizards/ThumbnailWizard.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/FolderPrompt.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "site/ShellTree.h"
#include "util/DeviceContext.h"
#include "util/StringIds.h"
#include "util/UrlHelpers.h"
#include "wizards/ThumbnailNames.h"

namespace fs = std::filesystem;

namespace {

constexpr int kMaxGrid = 10000;

// The format must take two int values in this order. The result is cut to 255 characters.
std::string FormatTwo(const std::string& format, int first, int second)
{
    char text[256];
    std::snprintf(text, sizeof text, format.c_str(), first, second);
    return text;
}

// The name after the last '/', leading blanks trimmed.
std::string FileNameOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // A name made only of blanks has no first non-blank, so all of it is erased and the result is
    // empty.
    name.erase(0,
               name.find_first_not_of(' ') == std::string::npos ? name.size() : name.find_first_not_of(' '));
    return name;
}

// A picture name: a '.' after its first character.
bool HasExtension(const std::string& name)
{
    const size_t dot = name.rfind('.');
    return dot != std::string::npos && dot > 0;
}

// Reads the selection text of the list control: "3,1,x,3" gives rows 1 and 3.
std::vector<int> ParseRows(const std::string& text)
{
    std::vector<int> rows;
    size_t at = 0;
    while (at < text.size()) {
        const size_t comma = text.find(',', at);
        const std::string part = text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        // Only plain digits pass, so a sign, a blank or an empty piece is dropped and no row is
        // negative.
        if (!part.empty() && part.find_first_not_of("0123456789") == std::string::npos)
            rows.push_back(std::atoi(part.c_str()));
        if (comma == std::string::npos)
            break;
        at = comma + 1;
    }
    // RemoveSelected relies on ascending rows, and the count of rows decides whether renaming is
    // possible, so a duplicate must not stay.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

// The reverse of ParseRows: rows 1 and 3 give "1,3", and no rows give an empty text.
std::string JoinRows(const std::vector<int>& rows)
{
    std::string text;
    for (int row : rows)
        text += (text.empty() ? "" : ",") + std::to_string(row);
    return text;
}

} // namespace

// --- Rules --------------------------------------------------------------------

void ThumbnailDefaultGrid(int count, int& rows, int& columns)
{
    const int n = std::max(count, 1);
    const int a = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(n))));
    if (a * a == n) {
        rows = columns = a;
        return;
    }
    // Without an exact square there is one row more than the whole root, and the columns are
    // rounded up so that every picture fits. 7 pictures give 3 rows and (7 + 2) / 3 = 3 columns;
    // 12 give 4 rows and (12 + 3) / 4 = 3 columns.
    rows = a + 1;
    columns = (n + rows - 1) / rows;
}

int ThumbnailRowsFor(int count, int columns)
{
    if (columns < 1)
        return 1;
    // Rounds up: 7 pictures in 3 columns need (7 + 2) / 3 = 3 rows. No pictures still give one
    // row.
    return std::max(1, (count + columns - 1) / columns);
}

std::string ThumbnailSummary(int count, int width, int percent)
{
    // Step 1 stores width 0 when the size is a percentage, so the width alone selects the text.
    if (width <= 0)
        return FormatTwo(LoadString(IDS_THUMBNAIL_TOTAL_PERCENT), count, percent);
    return FormatTwo(LoadString(IDS_THUMBNAIL_TOTAL_WIDTH), count, width);
}

// The marker goes in front and the extension stays: with no marker set, "photo.gif" becomes
// "small_photo.gif". A name without an extension gives an empty result, which callers take as a
// reason to skip the picture.
std::string TreeThumbnailName(const std::string& marker, const std::string& fileName)
{
    if (!HasExtension(fileName))
        return {};
    return (marker.empty() ? std::string("small_") : marker) + fileName;
}

// Here the marker goes before the last dot and the folder is kept: with no marker set,
// "/pics/photo.gif" becomes "/pics/photo_small.gif".
std::string TypedThumbnailName(const std::string& marker, const std::string& path)
{
    const std::string name = FileNameOf(path);
    if (!HasExtension(name))
        return {};
    const size_t dot = path.rfind('.');
    return path.substr(0, dot) + (marker.empty() ? std::string("_small") : marker) + path.substr(dot);
}

// Scales a grid of 4:3 cells into the box, draws its lines, fills one yellow mark per picture and
// frames the whole. Rows and columns below 1 count as 1.
void DrawThumbnailLayout(CDeviceContext& dc, const CRect& box, int rows, int columns, int count)
{
    rows = std::max(rows, 1);
    columns = std::max(columns, 1);
    // One line more than the rows makes room for an undivided band across the top.
    const int lines = rows + 1;
    const int boxWidth = box.Width();
    const int boxHeight = box.Height();
    // Every cell 4:3, as large as the box allows.
    int width = boxWidth;
    // For 2 rows and 4 columns there are 3 lines, so a box 400 wide asks for 400 * 3 * 3 / 4 / 4 =
    // 225 of height. If the box is only 150 high, the height rules instead and the width becomes 4
    // * 150 * 4 / 3 / 3 = 266. The long long products keep large grids from overflowing.
    int height = static_cast<int>(static_cast<long long>(boxWidth) * lines * 3 / 4 / columns);
    if (boxHeight < height) {
        height = boxHeight;
        width = static_cast<int>(static_cast<long long>(columns) * boxHeight * 4 / 3 / lines);
    }
    // The floor of 20 leaves 12 pixels inside the margins; in a smaller box the drawing reaches
    // past its edge.
    width = std::max(width, 20);
    height = std::max(height, 20);
    CRect grid(box.left, box.top, box.left + width, box.top + height);
    grid.left += 4;
    grid.top += 4;
    grid.right -= 4;
    grid.bottom -= 4;
    const int cellWidth = std::max(grid.Width() / columns, 0);
    const int cellHeight = std::max(grid.Height() / lines, 0);
    // The grid shrinks to whole cells, so the outer lines meet the last cell and no division
    // remainder is left over.
    grid.right = grid.left + cellWidth * columns;
    grid.bottom = grid.top + cellHeight * lines;

    const auto line = [&](int x1, int y1, int x2, int y2) {
        dc.MoveTo(CPoint(x1, y1));
        dc.LineTo(CPoint(x2, y2));
    };
    line(grid.left, grid.top, grid.left, grid.bottom);
    line(grid.right, grid.top, grid.right, grid.bottom);
    for (int y = 0; y <= lines; ++y)
        line(grid.left, grid.top + y * cellHeight, grid.right, grid.top + y * cellHeight);
    // The inner vertical lines start one cell down, which keeps the top band in one piece.
    for (int x = 1; x < columns; ++x)
        line(grid.left + x * cellWidth, grid.top + cellHeight, grid.left + x * cellWidth, grid.bottom);

    // From 19 rows or 30 columns on, the marks are left out and only the lines are drawn.
    if (rows < 19 && columns < 30) {
        // Cells beyond the number of pictures stay empty, and pictures beyond the number of cells
        // get no mark.
        const int marks = std::min(rows * columns, count);
        for (int i = 0; i < marks; ++i) {
            CRect cell(grid.left + (i % columns) * cellWidth, grid.top + (1 + i / columns) * cellHeight, 0,
                       0);
            cell.right = cell.left + cellWidth;
            cell.bottom = cell.top + cellHeight;
            cell.left += 2;
            cell.top += 2;
            cell.right -= 2;
            cell.bottom -= 2;
            int w = cell.Width();
            int h = cell.Height();
            // Fits the largest 4:3 mark into the cell. A cell of 96 by 71 is too wide, since 288
            // is more than 284, so the width becomes 71 * 4 / 3 = 94; the height of 71 is then
            // made even, giving 70.
            if (w * 3 > h * 4)
                w = h * 4 / 3;
            else
                h = w * 3 / 4;
            if (w % 2)
                --w;
            if (h % 2)
                --h;
            // In very narrow cells nothing is left after rounding, and the mark is skipped.
            if (w <= 0 || h <= 0)
                continue;
            const int left = cell.left + (cell.Width() - w) / 2;
            const int top = cell.top + (cell.Height() - h) / 2;
            dc.FillRect(CRect(left, top, left + w, top + h), RGB(255, 255, 0));
        }
    }
    const CRect edge(grid.left - 4, grid.top - 4, grid.right + 4, grid.bottom + 4);
    dc.Draw3dRect(edge, RGB(128, 128, 128), RGB(255, 255, 255));
}

// --- Step 1 -------------------------------------------------------------------

std::vector<int> ThumbnailPage1::GetControlIds() const
{
    return {IDC_TW_BANNER, IDC_TW_PREFIX, IDC_TW_WIDTH, IDC_TW_PERCENT, IDC_TW_BY_WIDTH, IDC_TW_BY_PERCENT};
}

void ThumbnailPage1::DoDataExchange(CDataExchange& dx)
{
    dx.Text(IDC_TW_PREFIX, m_strPrefix);
    // The length is checked only when reading the control. A failure returns at once, so the user
    // gets no second message about the sizes.
    if (dx.m_bSaveAndValidate && m_strPrefix.size() > 20) {
        std::string text = LoadString(IDS_ENTER_NO_MORE_CHARS);
        const size_t at = text.find("%1");
        if (at != std::string::npos)
            text.replace(at, 2, "20");
        GetPromptService().MessageBox(text, PromptButtons::OK, PromptIcon::Warning);
        dx.Fail(IDC_TW_PREFIX);
        return;
    }
    dx.Radio(IDC_TW_BY_WIDTH, m_nMode);
    // Only the size of the chosen mode is read and checked.
    if (!dx.m_bSaveAndValidate || m_nMode == 0) {
        DDX_CheckedInt(dx, IDC_TW_WIDTH, m_nWidth, IDS_ENTER_INTEGER);
        DDV_CheckedIntRange(dx, m_nWidth, 1, kMaxGrid, IDS_ENTER_INTEGER_RANGE);
    }
    if (!dx.m_bSaveAndValidate || m_nMode == 1) {
        DDX_CheckedInt(dx, IDC_TW_PERCENT, m_nPercent, IDS_ENTER_INTEGER);
        DDV_CheckedIntRange(dx, m_nPercent, 1, 100, IDS_ENTER_INTEGER_RANGE);
    }
}

void ThumbnailPage1::OnInitDialog()
{
    // The same limit as the check in DoDataExchange, set on the control itself.
    m_controls.limits[IDC_TW_PREFIX] = 20;
    UpdateData(false);
    EnableSizes();
}

void ThumbnailPage1::OnSetActive()
{
    SetWizardButtons(kWizardNext);
}

int ThumbnailPage1::OnCommand(int id)
{
    if (id == IDC_TW_BY_WIDTH || id == IDC_TW_BY_PERCENT) {
        m_nMode = id == IDC_TW_BY_WIDTH ? 0 : 1;
        // Both buttons share one value, kept under the first button's id, which is also the id
        // DoDataExchange uses for the mode.
        m_controls.text[IDC_TW_BY_WIDTH] = std::to_string(m_nMode);
        EnableSizes();
    }
    return 0;
}

void ThumbnailPage1::EnableSizes()
{
    EnableControl(IDC_TW_WIDTH, m_nMode == 0);
    EnableControl(IDC_TW_PERCENT, m_nMode == 1);
}

bool ThumbnailPage1::Store()
{
    if (!UpdateData(true))
        return false;
    // Just one of the two sizes is stored as non-zero. MakeThumbnailFile takes percent 0 to mean
    // scaling by width, and ThumbnailSummary takes width 0 to mean percent.
    m_sheet.m_nWidth = m_nMode == 0 ? m_nWidth : 0;
    m_sheet.m_nPercent = m_nMode == 0 ? 0 : m_nPercent;
    m_sheet.m_strMarker = m_strPrefix;
    return true;
}

int ThumbnailPage1::OnWizardNext()
{
    // -1 keeps the wizard on this page when the input was refused.
    return Store() ? 0 : -1;
}

bool ThumbnailPage1::OnWizardFinish()
{
    return Store();
}

// --- Step 2 -------------------------------------------------------------------

std::string ThumbnailWizPage2::s_rememberedFolder;

std::vector<int> ThumbnailWizPage2::GetControlIds() const
{
    return {IDC_TW_LIST,   IDC_TW_TREE,       IDC_TW_SHOW_PREVIEW, IDC_TW_PREVIEW, IDC_TW_FILE_NAME,
            IDC_TW_TARGET, IDC_TW_ALL,        IDC_TW_ADD,          IDC_TW_UP,      IDC_TW_DOWN,
            IDC_TW_REMOVE, IDC_TW_REMOVE_ALL, IDC_TW_RENAME,       IDC_TW_BROWSE};
}

void ThumbnailWizPage2::DoDataExchange(CDataExchange& dx)
{
    dx.Text(IDC_TW_FILE_NAME, m_strFileName);
    dx.Text(IDC_TW_TARGET, m_strTarget);
    dx.Check(IDC_TW_SHOW_PREVIEW, m_bShowPreview);
    // The selection travels as text, such as "0,2" for the first and third rows.
    std::string selected = JoinRows(m_selected);
    dx.Text(IDC_TW_LIST, selected);
    if (dx.m_bSaveAndValidate) {
        m_selected = ParseRows(selected);
        // Row numbers past the end of the list are dropped, so PreviewRow and the move and remove
        // methods get rows that exist.
        std::erase_if(m_selected, [this](int row) { return row >= static_cast<int>(m_rows.size()); });
    }
    // Turning the preview off blanks only this local copy; m_strPreview is kept and shows again
    // when the box is ticked.
    std::string preview = m_bShowPreview ? m_strPreview : std::string();
    dx.Text(IDC_TW_PREVIEW, preview);
}

void ThumbnailWizPage2::OnInitDialog()
{
    // The folder is static, so it carries over to the next run of the wizard. Storing the same
    // text as the last one seen keeps TypedPath from acting on it before the user changes it.
    m_strFileName = s_rememberedFolder;
    m_strLastFileName = m_strFileName;
    UpdateData(false);
    UpdateButtons();
}

void ThumbnailWizPage2::OnSetActive()
{
    SetWizardButtons(kWizardBack | kWizardNext);
    UpdateButtons();
}

// An empty marker from step 1 falls back to the caller's choice: "small_" for pictures from the
// tree or a folder, "_small" for a typed path.
std::string ThumbnailWizPage2::Marker(const char* fallback) const
{
    return m_sheet.m_strMarker.empty() ? std::string(fallback) : m_sheet.m_strMarker;
}

bool ThumbnailWizPage2::Listed(const std::string& original) const
{
    return std::any_of(m_rows.begin(), m_rows.end(),
                       [&](const Row& row) { return row.original == original; });
}

void ThumbnailWizPage2::Append(const std::string& thumbnail, const std::string& original)
{
    m_rows.push_back({thumbnail, original});
    // The revision goes up here and in the move, remove and rename methods. A move or removal
    // counts even when no row was affected.
    ++m_nRevision;
}

void ThumbnailWizPage2::Remember(const std::string& path)
{
    const size_t slash = path.rfind('/');
    // A file directly under "/" leaves the remembered folder as it was.
    if (slash != std::string::npos && slash > 0)
        s_rememberedFolder = path.substr(0, slash);
}

// Returns false when the user cancels at a question; the pictures added before that stay in the
// list.
bool ThumbnailWizPage2::AddPictures(const std::vector<std::string>& paths)
{
    const std::string marker = Marker("small_");
    for (const std::string& path : paths) {
        Remember(path);
        const size_t slash = path.rfind('/');
        const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
        const std::string name = FileNameOf(path);
        const std::string original = folder + name;
        if (Listed(original) || !IsImageFileName(name))
            continue;
        // The search is pinned to position 0, so only names that begin with the marker raise the
        // question.
        if (name.rfind(marker, 0) == 0) {
            const int answer =
                GetPromptService().MessageBox(name + "\n" + LoadString(IDS_THUMBNAIL_ANYWAY),
                                              PromptButtons::YesNoCancel, PromptIcon::Question);
            if (answer == IDCANCEL)
                return false;
            if (answer != IDYES)
                continue;
        }
        const std::string thumbnail = TreeThumbnailName(marker, name);
        if (thumbnail.empty())
            continue;
        // The first picture added sets the target folder if none is set; later pictures from other
        // folders do not change it.
        if (m_strTarget.empty())
            m_strTarget = folder;
        Append(thumbnail, original);
    }
    return true;
}

// Adds the pictures directly inside the folder; subfolders are not entered.
void ThumbnailWizPage2::AddFolder(const std::string& folderIn)
{
    std::string folder = folderIn;
    // Trailing slashes go, but a lone "/" stays, so the root can still be listed.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    s_rememberedFolder = folder;
    const std::string marker = Marker("small_");
    std::vector<std::string> names;
    std::error_code error;
    // Stepping with an error code ends the loop on a folder that cannot be read, where the plain
    // increment would throw.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code kind;
        if (it->is_regular_file(kind))
            names.push_back(it->path().filename().string());
    }
    // A directory iterator gives names in no fixed order; sorting makes the list the same each
    // time.
    std::sort(names.begin(), names.end());
    const std::string prefix = folder == "/" ? folder : folder + "/";
    for (const std::string& file : names) {
        const std::string original = prefix + file;
        // Marked pictures are passed over silently here, without the question AddPictures asks.
        if (original.find(marker) != std::string::npos || Listed(original) || !IsImageFileName(file))
            continue;
        const std::string thumbnail = TreeThumbnailName(marker, FileNameOf(original));
        if (thumbnail.empty())
            continue;
        if (m_strTarget.empty())
            m_strTarget = prefix;
        Append(thumbnail, original);
    }
}

// Takes a typed file into the list, or opens the tree at a typed folder. True means the text led
// to a file or a folder, even if the file was already listed or is no picture.
bool ThumbnailWizPage2::TypedPath(const std::string& typed)
{
    if (typed == m_strLastFileName)
        return false;
    // Stored before the text is examined, so a path that leads nowhere is not tried again until
    // the text changes.
    m_strLastFileName = typed;
    if (typed.empty())
        return false;
    std::string path = typed;
    std::error_code error;
    // A relative path is put behind the current folder, so the list holds full paths; text with
    // "://" is left alone.
    if (path.front() != '/' && path.find("://") == std::string::npos) {
        std::string current = fs::current_path(error).string();
        if (current.empty() || current.back() != '/')
            current += '/';
        path = current + path;
    }
    if (fs::is_regular_file(path, error)) {
        Remember(path);
        const std::string name = FileNameOf(path);
        if (!Listed(path) && IsImageFileName(name)) {
            // The thumbnail name built here includes the folder, unlike the bare names from the
            // tree. BuildPairs brings both kinds together when a target folder is set.
            const std::string thumbnail = TypedThumbnailName(Marker("_small"), path);
            if (!thumbnail.empty())
                Append(thumbnail, path);
        }
        UpdateButtons();
        return true;
    }
    // A folder: the deepest part of the text that is one.
    std::string folder = path;
    // Cuts one part off the end at a time: "/pics/none/x.gif" ends at "/pics" if only that exists.
    // The loop stops at "/" or, without any slash, at an empty text.
    while (!folder.empty() && !fs::is_directory(folder, error)) {
        const size_t slash = folder.rfind('/');
        if (slash == std::string::npos || slash == 0) {
            folder = slash == 0 ? "/" : std::string();
            break;
        }
        folder = folder.substr(0, slash);
    }
    if (folder.empty() || !fs::is_directory(folder, error))
        return false;
    m_strExpandTo = folder;
    if (m_pTree)
        m_pTree->SelectPath(folder);
    return true;
}

void ThumbnailWizPage2::MoveSelected(bool up)
{
    const int count = static_cast<int>(m_rows.size());
    std::vector<bool> selected(m_rows.size(), false);
    for (int row : m_selected)
        if (row < count)
            selected[row] = true;
    // Going from the top down, a selected row trades places only with an unselected one above it,
    // so a block moves together and stops at the top. With B and C selected in A B C D, the first
    // swap gives B A C D and the second B C A D.
    if (up) {
        for (int row = 1; row < count; ++row)
            if (selected[row] && !selected[row - 1]) {
                std::swap(m_rows[row], m_rows[row - 1]);
                selected[row] = false;
                selected[row - 1] = true;
            }
    } else {
        // Moving down mirrors this from the bottom up; the other direction would carry one row all
        // the way to the end.
        for (int row = count - 2; row >= 0; --row)
            if (selected[row] && !selected[row + 1]) {
                std::swap(m_rows[row], m_rows[row + 1]);
                selected[row] = false;
                selected[row + 1] = true;
            }
    }
    // The selection follows the moved rows and is rebuilt in ascending order, as RemoveSelected
    // needs it.
    m_selected.clear();
    for (int row = 0; row < count; ++row)
        if (selected[row])
            m_selected.push_back(row);
    ++m_nRevision;
}

void ThumbnailWizPage2::RemoveSelected()
{
    // Removes from the highest row down. Erasing row 1 before row 3 would shift the rows, and
    // index 3 would hit the wrong one.
    for (auto it = m_selected.rbegin(); it != m_selected.rend(); ++it)
        if (*it < static_cast<int>(m_rows.size()))
            m_rows.erase(m_rows.begin() + *it);
    m_selected.clear();
    ++m_nRevision;
}

void ThumbnailWizPage2::RemoveAll()
{
    m_rows.clear();
    m_selected.clear();
    ++m_nRevision;
}

bool ThumbnailWizPage2::RenameRow(int row, const std::string& name)
{
    // The new name must be an image name and must not be the original of a listed row. Any refusal
    // returns false and changes nothing.
    if (row < 0 || row >= static_cast<int>(m_rows.size()) || name.empty() || !IsImageFileName(name) ||
        Listed(name))
        return false;
    // A name that resolves to the row's own picture would write over it.
    const std::string target = m_strTarget.empty() ? name : m_strTarget + FileNameOf(name);
    if (IsSameFilePath(name, m_rows[row].original) || IsSameFilePath(target, m_rows[row].original))
        return false;
    m_rows[row].thumbnail = name;
    ++m_nRevision;
    return true;
}

void ThumbnailWizPage2::PreviewRow(int row)
{
    if (m_rows.empty())
        return;
    // The check for an empty list has to come first, since clamp needs an upper bound that is not
    // below the lower one.
    row = std::clamp(row, 0, static_cast<int>(m_rows.size()) - 1);
    m_strPreview = m_rows[row].original;
}

void ThumbnailWizPage2::OnTreeSelection()
{
    if (!m_pTree || m_pTree->GetSelectionCount() == 0)
        return;
    const TreeItemHandle item = m_pTree->GetSelectionAt(0);
    const std::string path = m_pTree->GetItemPath(item);
    if (m_pTree->IsFile(item) && IsImageFileName(path))
        m_strPreview = path;
    else
        m_strPreview.clear();
    // Both texts are set together, so TypedPath sees nothing new and merely selecting a picture in
    // the tree does not add it to the list.
    m_strFileName = path;
    m_strLastFileName = path;
}

void ThumbnailWizPage2::UpdateButtons()
{
    bool file = false;
    bool folder = false;
    // With several items selected, the first alone decides whether adding a file or a whole folder
    // is offered.
    if (m_pTree && m_pTree->GetSelectionCount() > 0) {
        const TreeItemHandle first = m_pTree->GetSelectionAt(0);
        file = m_pTree->IsFileSystemItem(first) && !m_pTree->IsFolder(first);
        folder = m_pTree->IsFileSystemFolder(first);
    }
    EnableControl(IDC_TW_ADD, file);
    EnableControl(IDC_TW_ALL, folder);
    EnableControl(IDC_TW_REMOVE_ALL, !m_rows.empty());
    EnableControl(IDC_TW_REMOVE, !m_selected.empty());
    EnableControl(IDC_TW_UP, !m_selected.empty());
    EnableControl(IDC_TW_DOWN, !m_selected.empty());
    EnableControl(IDC_TW_RENAME, m_selected.size() == 1);
}

int ThumbnailWizPage2::OnCommand(int id)
{
    // The handlers work on the members: the controls are read in before the switch, and the
    // changed members are written back after it.
    UpdateData(true);
    switch (id) {
    case IDC_TW_ADD:
        if (m_pTree) {
            std::vector<std::string> paths;
            for (int i = 0; i < m_pTree->GetSelectionCount(); ++i) {
                const TreeItemHandle item = m_pTree->GetSelectionAt(i);
                // Folders in a mixed selection are left out; only the files are added.
                if (m_pTree->IsFile(item))
                    paths.push_back(m_pTree->GetItemPath(item));
            }
            AddPictures(paths);
        }
        break;
    case IDC_TW_ALL:
        if (m_pTree && m_pTree->GetSelectionCount() > 0 &&
            m_pTree->IsFileSystemFolder(m_pTree->GetSelectionAt(0)))
            AddFolder(m_pTree->GetItemPath(m_pTree->GetSelectionAt(0)));
        break;
    case IDC_TW_FILE_NAME:
        TypedPath(m_strFileName);
        break;
    case IDC_TW_TREE:
        OnTreeSelection();
        break;
    case IDC_TW_LIST:
        if (!m_selected.empty())
            PreviewRow(m_selected.front());
        break;
    case IDC_TW_UP:
    case IDC_TW_DOWN:
        MoveSelected(id == IDC_TW_UP);
        break;
    case IDC_TW_REMOVE:
        RemoveSelected();
        break;
    case IDC_TW_REMOVE_ALL:
        RemoveAll();
        break;
    case IDC_TW_BROWSE: {
        std::string folder;
        // The prompt starts at the present target, which stays unless the user picks a folder.
        if (GetFolderPrompt().BrowseForFolder(LoadString(IDS_APP_TITLE), m_strTarget, folder))
            m_strTarget = folder;
        break;
    }
    default:
        break;
    }
    UpdateData(false);
    UpdateButtons();
    return 0;
}

std::vector<ThumbnailPair> ThumbnailWizPage2::BuildPairs() const
{
    std::string target = m_strTarget;
    // Backslashes count as separators, and a missing final slash is added so that the name can
    // simply be appended.
    std::replace(target.begin(), target.end(), '\\', '/');
    if (!target.empty() && target.back() != '/')
        target += '/';
    std::vector<ThumbnailPair> pairs;
    for (const Row& row : m_rows) {
        std::string thumbnail = row.thumbnail;
        // With a target folder only the name of a thumbnail counts: "/pics/photo_small.gif" with
        // target "/out" becomes "/out/photo_small.gif". Without one the row's thumbnail path is
        // used as it stands.
        if (!target.empty()) {
            std::string name = thumbnail;
            std::replace(name.begin(), name.end(), '\\', '/');
            thumbnail = target + FileNameOf(name);
        }
        pairs.push_back({thumbnail, row.original});
    }
    return pairs;
}

int ThumbnailWizPage2::OnWizardNext()
{
    UpdateData(true);
    if (m_rows.empty()) {
        GetPromptService().MessageBox(LoadString(IDS_THUMBNAIL_ADD_IMAGES), PromptButtons::OK,
                                      PromptIcon::Information);
        return -1;
    }
    // The pairs are checked in a local list first, so a refusal leaves the sheet's earlier pairs
    // and count alone.
    std::vector<ThumbnailPair> pairs = BuildPairs();
    // A thumbnail made over its own picture would shrink the original.
    for (const ThumbnailPair& pair : pairs)
        if (IsSameFilePath(pair.thumbnail, pair.original)) {
            GetPromptService().MessageBox("The thumbnail of " + pair.original +
                                              " would replace the picture itself. Choose another thumbnail "
                                              "name or folder.",
                                          PromptButtons::OK, PromptIcon::Warning);
            return -1;
        }
    m_sheet.m_pairs = std::move(pairs);
    m_sheet.m_nCount = static_cast<int>(m_rows.size());
    return 0;
}

// --- Step 3 -------------------------------------------------------------------

std::vector<int> ThumbnailWizPage3::GetControlIds() const
{
    return {IDC_TW_COLUMNS, IDC_TW_ROWS, IDC_TW_CREATE_TABLE, IDC_TW_SUMMARY, IDC_TW_LAYOUT};
}

void ThumbnailWizPage3::DoDataExchange(CDataExchange& dx)
{
    dx.Check(IDC_TW_CREATE_TABLE, m_bCreateTable);
    dx.Text(IDC_TW_SUMMARY, m_strSummary);
    // The layout control gets rows, columns and picture count as one text, such as "3 3 7". The
    // string is local, so nothing read back from it is kept.
    std::string layout =
        std::to_string(m_nRows) + " " + std::to_string(m_nColumns) + " " + std::to_string(m_sheet.m_nCount);
    dx.Text(IDC_TW_LAYOUT, layout);
    if (!dx.m_bSaveAndValidate) {
        std::string columns = std::to_string(m_nColumns);
        std::string rows = std::to_string(m_nRows);
        dx.Text(IDC_TW_COLUMNS, columns);
        dx.Text(IDC_TW_ROWS, rows);
        return;
    }
    // The columns are read into a copy, so a refused value leaves the last good one in m_nColumns.
    // Rows are not read back at all, because they follow from the columns.
    int columns = m_nColumns;
    DDX_CheckedInt(dx, IDC_TW_COLUMNS, columns, IDS_ENTER_INTEGER);
    DDV_CheckedIntRange(dx, columns, 1, kMaxGrid, IDS_ENTER_INTEGER_RANGE);
    if (!dx.Failed())
        m_nColumns = columns;
}

void ThumbnailWizPage3::DefaultGrid()
{
    ThumbnailDefaultGrid(m_sheet.m_nCount, m_nRows, m_nColumns);
}

void ThumbnailWizPage3::OnInitDialog()
{
    DefaultGrid();
    UpdateData(false);
    EnableTable();
}

void ThumbnailWizPage3::OnSetActive()
{
    SetWizardButtons(kWizardBack | kWizardFinish);
    m_strSummary = ThumbnailSummary(m_sheet.m_nCount, m_sheet.m_nWidth, m_sheet.m_nPercent);
    // The number of pictures may have changed in step 2, so the grid is worked out again on each
    // visit, replacing columns typed earlier.
    DefaultGrid();
    UpdateData(false);
    EnableTable();
}

void ThumbnailWizPage3::EnableTable()
{
    EnableControl(IDC_TW_COLUMNS, m_bCreateTable != 0);
    EnableControl(IDC_TW_ROWS, m_bCreateTable != 0);
}

int ThumbnailWizPage3::OnCommand(int id)
{
    if (id == IDC_TW_COLUMNS) {
        // Leaving the columns box: a value out of range gives the last one back.
        const std::string typed = m_controls.text[IDC_TW_COLUMNS];
        // Five digits are enough for the limit of 10000 and keep atoi within range. Other text
        // becomes 0, which the range check below turns away.
        const bool digits =
            !typed.empty() && typed.find_first_not_of("0123456789") == std::string::npos && typed.size() <= 5;
        const int columns = digits ? std::atoi(typed.c_str()) : 0;
        if (columns >= 1 && columns <= kMaxGrid) {
            m_nColumns = columns;
            // The rows follow the typed columns at once: 7 pictures in 2 columns show (7 + 1) / 2
            // = 4 rows.
            m_nRows = ThumbnailRowsFor(m_sheet.m_nCount, columns);
        }
        UpdateData(false);
    } else if (id == IDC_TW_CREATE_TABLE) {
        // Read straight from the control, since this handler does not call UpdateData(true).
        m_bCreateTable = m_controls.text[IDC_TW_CREATE_TABLE] == "1";
        EnableTable();
    }
    return 0;
}

bool ThumbnailWizPage3::OnWizardFinish()
{
    if (!UpdateData(true))
        return false;
    // UpdateData may just have read columns that OnCommand never handled, so the rows are derived
    // once more before both go to the sheet.
    m_nRows = ThumbnailRowsFor(m_sheet.m_nCount, m_nColumns);
    m_sheet.m_bCreateTable = m_bCreateTable;
    m_sheet.m_nRows = m_nRows;
    m_sheet.m_nColumns = m_nColumns;
    return true;
}

// --- Sheet --------------------------------------------------------------------

CRazoruThumbNailWiz2Sheet::CRazoruThumbNailWiz2Sheet() : CWizardSheetCore(IDD)
{
    // Pages run in the order they are added, and each relies on what the one before stored in the
    // sheet.
    AddPage(m_page1);
    AddPage(m_page2);
    AddPage(m_page3);
}
