/*
 * Builds a list of page layouts from disk, shows it as a sheet page and opens the chosen one as a
 * new page. The page loads its entries through LoadLayoutList, which takes them from the index
 * file or else searches the folders and writes the index for the next run. From then on m_nChosen
 * is the shared state: it indexes m_entries and m_titles alike, ShowChoice derives the description
 * and preview from it, and OnOK opens what it points at. Position 0 has a meaning of its own, the
 * blank page, so the order made by the search has to survive the index.
 */
#include "wizards/LayoutPage.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "commands/FrameLayoutPage.h"
#include "model/RazoruDoc.h"
#include "platform/PagePreviewService.h"
#include "platform/StringTable.h"
#include "util/AtomicFile.h"
#include "util/Utf8.h"
#include "util/CommandIds.h"
#include "util/FileHelpers.h"
#include "util/LinkRules.h"
#include "util/StringIds.h"
#include "view/InputView.h"
#include "wizards/WizardHost.h"

namespace fs = std::filesystem;

namespace {

// The index is read only when it holds at least this many bytes.
constexpr size_t kMinimumIndexSize = 10;
const char* const kIndexName = "fileIndex.tbl";
const char* const kBlankLayoutStem = "normal";

// Blank lines are kept, because an empty title or description still takes up one line of an index
// record. "a\r\n\r\nb" gives "a", "" and "b"; a line end at the very end of the text adds no
// further line.
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The value of a key line, or false when line is no line of key.
bool KeyLineValue(const std::string& line, const std::string& key, std::string& value)
{
    // Only the start of the line is compared, so the bare key is too short to count, while a
    // longer word that begins with the key does count.
    if (line.size() <= key.size() || AsciiUpper(line.substr(0, key.size())) != AsciiUpper(key))
        return false;
    const size_t equals = line.find('=', 1);
    if (equals == std::string::npos)
        return false;
    // Nothing is trimmed: "Title = A=B" gives " A=B", with its leading blank and the second "=".
    value = line.substr(line.find('=') + 1);
    return true;
}

// A file of zero length does not count as readable. The error_code overloads report a missing path
// without throwing.
bool IsReadableFile(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec) && fs::file_size(path, ec) > 0;
}

// The stem of a layout folder: its name before the last "." (unless that
// "." comes first).
std::string LayoutStem(const std::string& folder)
{
    // "news.v2.rud" gives "news.v2", and ".rud" stays ".rud". The folder must come without a slash
    // at its end, since the filename part would then be empty.
    std::string name = fs::path(folder).filename().string();
    const size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// An empty folder stays empty, so that a name joined to it remains relative and does not turn into
// a path from the root.
std::string FolderBase(const std::string& folder)
{
    return folder.empty() || folder.back() == '/' ? folder : folder + "/";
}

} // namespace

void ParseLayoutInfo(const std::string& text, std::string& title, std::string& description)
{
    const std::string titleKey = LoadStringOr(IDS_LAYOUT_TITLE_KEY, "TITLE");
    const std::string descriptionKey = LoadStringOr(IDS_LAYOUT_DESCRIPTION_KEY, "DESCRIPTION");
    title.clear();
    description.clear();
    int found = 0;
    // The count is of key lines, not of different keys: two title lines end the reading before any
    // description. A key that never turns up leaves its output empty.
    for (const std::string& line : SplitLines(text)) {
        if (found >= 2)
            break;
        if (KeyLineValue(line, titleKey, title) || KeyLineValue(line, descriptionKey, description))
            ++found;
    }
}

bool ReadLayoutFolder(const std::string& folder, LayoutEntry& entry)
{
    const std::string stem = LayoutStem(folder);
    const std::string base = FolderBase(folder) + stem;
    entry = {};
    // The order matters: with both files present the ".htm" page wins and ".html" is not looked
    // at.
    for (const char* extension : {".htm", ".html"})
        if (IsReadableFile(base + extension)) {
            entry.pagePath = base + extension;
            break;
        }
    std::string info;
    // ReadWholeFile answers nonzero on failure. It runs only once a page was found, so on false
    // the entry may already hold a page path and must not be used.
    if (entry.pagePath.empty() || ReadWholeFile(base + ".inf", info))
        return false;
    // The preview path is set without checking that the picture exists; LayoutPreviewPicture does
    // that when the layout is chosen.
    entry.previewPath = base + ".png";
    ParseLayoutInfo(info, entry.title, entry.description);
    return true;
}

std::vector<LayoutEntry> SearchLayoutFolder(const std::string& layoutFolder)
{
    std::vector<std::string> folders;
    std::error_code ec;
    // A folder that cannot be opened sets ec, which ends the loop before its first round and
    // leaves the list empty.
    for (fs::directory_iterator it(layoutFolder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The length test keeps out a folder named just ".rud", which has no stem in front of the
        // extension.
        if (it->is_directory(ec) && name.size() > 4 && AsciiUpper(name.substr(name.size() - 4)) == ".RUD")
            folders.push_back(it->path().string());
    }
    // The folder search has no order of its own: by name, "normal" first.
    std::sort(folders.begin(), folders.end(), [](const std::string& a, const std::string& b) {
        const bool aBlank = LayoutStem(a) == kBlankLayoutStem;
        const bool bBlank = LayoutStem(b) == kBlankLayoutStem;
        // When both or neither are "normal", the full paths decide, which keeps the ordering
        // consistent for std::sort. The comparison goes by character codes, so capitals come
        // before small letters.
        return aBlank != bBlank ? aBlank : a < b;
    });
    std::vector<LayoutEntry> entries;
    for (const std::string& folder : folders) {
        LayoutEntry entry;
        if (ReadLayoutFolder(folder, entry))
            entries.push_back(entry);
    }
    return entries;
}

std::string FormatLayoutIndex(const std::vector<LayoutEntry>& entries, const std::string& layoutFolder)
{
    // Values read by ParseLayoutInfo come from single lines, so they cannot break the record of
    // four lines that ParseLayoutIndex counts on.
    const std::string base = FolderBase(layoutFolder);
    std::string text;
    for (const LayoutEntry& entry : entries)
        for (const std::string& line :
             {MakeRelativeLink(base, entry.pagePath), MakeRelativeLink(base, entry.previewPath), entry.title,
              entry.description})
            text += line + "\r\n";
    return text;
}

std::vector<LayoutEntry> ParseLayoutIndex(const std::string& text, const std::string& layoutFolder)
{
    const std::string base = FolderBase(layoutFolder);
    const std::vector<std::string> lines = SplitLines(text);
    std::vector<LayoutEntry> entries;
    for (size_t i = 0; i + 4 <= lines.size(); i += 4)
        entries.push_back({MakeAbsoluteLink(base, lines[i]), MakeAbsoluteLink(base, lines[i + 1]),
                           lines[i + 2], lines[i + 3]});
    return entries;
}

std::vector<LayoutEntry> LoadLayoutList(const std::string& layoutFolder, const std::string& indexPath)
{
    std::string index;
    // A usable index is taken as it stands, without a look at the folder. A layout added later
    // therefore appears only once the index is gone or shorter than the minimum.
    if (!indexPath.empty() && !ReadWholeFile(indexPath, index) && index.size() >= kMinimumIndexSize)
        return ParseLayoutIndex(index, layoutFolder);
    std::vector<LayoutEntry> entries = SearchLayoutFolder(layoutFolder);
    // The index is a convenience: a failed write only means the folder is
    // searched again next time.
    if (!entries.empty() && !indexPath.empty())
        (void)WriteFileAtomically(indexPath, FormatLayoutIndex(entries, layoutFolder));
    return entries;
}

std::string LayoutPreviewPicture(const LayoutEntry& entry, const std::string& userFolder)
{
    if (IsReadableFile(entry.previewPath))
        return entry.previewPath;
    if (userFolder.empty())
        return {};
    // The data folder stays as it is: a made picture goes to the user's.
    const std::string made = FolderBase(userFolder) + fs::path(entry.previewPath).filename().string();
    if (IsReadableFile(made))
        return made;
    // The snapshot must both report success and leave a file with content. Later calls find that
    // file in the test above and skip the drawing.
    if (GetPagePreviewService().SavePageSnapshot(entry.pagePath, made) && IsReadableFile(made))
        return made;
    return {};
}

void CLayoutPage::OnInitDialog()
{
    IWizardHost& host = GetWizardHost();
    const std::string userFolder = host.UserLayoutFolder();
    // Without a user folder the index path is empty, and LoadLayoutList then neither reads nor
    // writes an index.
    m_entries =
        LoadLayoutList(host.LayoutFolder(), userFolder.empty() ? "" : FolderBase(userFolder) + kIndexName);
    m_titles.clear();
    for (const LayoutEntry& entry : m_entries)
        m_titles.push_back(entry.title);
    m_nChosen = m_entries.empty() ? -1 : 0;
    // ShowChoice must come before UpdateData(false), which carries the fields it sets to the
    // controls.
    ShowChoice();
    UpdateData(false);
    m_controls.focus = IDC_LAYOUTS;
}

void CLayoutPage::ShowChoice()
{
    const bool chosen = m_nChosen >= 0 && m_nChosen < static_cast<int>(m_entries.size());
    m_strDescription = chosen ? m_entries[m_nChosen].description : "";
    // The first item stands for a blank page: a white preview.
    m_strPreview = chosen && m_nChosen > 0
                       ? LayoutPreviewPicture(m_entries[m_nChosen], GetWizardHost().UserLayoutFolder())
                       : "";
}

void CLayoutPage::DoDataExchange(CDataExchange& dx)
{
    dx.Items(IDC_LAYOUTS, m_titles);
    dx.ListIndex(IDC_LAYOUTS, m_nChosen);
    dx.Text(IDC_DESCRIPTION, m_strDescription);
    dx.Text(IDC_PREVIEW, m_strPreview);
}

int CLayoutPage::OnCommand(int id)
{
    if (id == IDC_LAYOUTS) {
        // The new selection has to be fetched into m_nChosen first; ShowChoice then replaces the
        // description and preview, and the second exchange shows them.
        UpdateData(true);
        ShowChoice();
        UpdateData(false);
        return 0;
    }
    return CPropertyPageCore::OnCommand(id);
}

void CLayoutPage::SetSheet(const CPropertySheetCore* sheet, int index)
{
    m_pSheet = sheet;
    m_nPageIndex = index;
}

void CLayoutPage::OnOK()
{
    if (m_pSheet && m_pSheet->GetActivePage() != m_nPageIndex)
        return;
    IWizardHost& host = GetWizardHost();
    if (m_entries.empty()) {
        host.OpenBlankPage();
        return;
    }
    if (m_nChosen < 0 || m_nChosen >= static_cast<int>(m_entries.size()))
        return;
    // The page is found by the item's title, as the list shows it.
    const std::string& title = m_entries[m_nChosen].title;
    // The title is taken from m_entries itself, so the search cannot miss and needs no check
    // against end(). Of several equal titles the first one is found.
    const auto entry = std::find_if(m_entries.begin(), m_entries.end(),
                                    [&](const LayoutEntry& e) { return e.title == title; });
    if (entry->pagePath.empty())
        return;
    if (m_nChosen == 0)
        host.OpenBlankPage();
    else
        OpenLayoutCopy(entry->pagePath);
}

void CLayoutPage::OpenLayoutCopy(const std::string& path)
{
    IWizardHost& host = GetWizardHost();
    CInputView* view = host.OpenPageDocument(path);
    CRazoruDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc)
        return;
    // The renaming comes before ShowDocumentName, so that the name shown is the new one and not
    // the layout's.
    doc->BecomeNewPage("Untitled");
    view->SetModified(true);
    host.ShowDocumentName(*view);
}

std::unique_ptr<CPropertySheetCore> MakeNewPageSheet(int* frameNumber)
{
    auto sheet = std::make_unique<CPropertySheetCore>(ID_FILE_NEW, 0);
    auto layouts = std::make_unique<CLayoutPage>();
    // The index given to each page must match the order of the AddPage calls: CLayoutPage::OnOK
    // compares it with the active page, and RunNewPageSheet takes page 1 for the frames.
    layouts->SetSheet(sheet.get(), 0);
    auto frames = std::make_unique<CFrameLayoutPage>(frameNumber, false);
    frames->SetSheet(sheet.get(), 1);
    sheet->AddPage(std::move(layouts));
    sheet->AddPage(std::move(frames));
    return sheet;
}

int RunNewPageSheet(int& frameNumber, bool& framePage)
{
    // Cleared first, so that a number left from an earlier run cannot pass for a choice.
    frameNumber = 0;
    const std::unique_ptr<CPropertySheetCore> sheet = MakeNewPageSheet(&frameNumber);
    const int answer = sheet->DoModal();
    framePage = answer == IDOK && sheet->GetActivePage() == 1;
    return answer;
}
