/*
 * Runs a keyword search over the clip categories and stores the hits as an entry file that the
 * gallery can list like a category. OnInitDialog must come first: it builds the category choice
 * whose first item OnFind relies on. OnCommand copies the controls into the members before the
 * search, and OnFind works from those members alone. The keyword list is shared with the rest of
 * the program through AppHoldings, so a search changes it beyond this dialog.
 */
#include "wizards/ClipArtFindDlg.h"

#include <algorithm>
#include <filesystem>

#include "platform/Prompt.h"
#include "util/AppHoldings.h"
#include "util/AsciiText.h"
#include "util/AtomicFile.h"
#include "util/KeywordQuery.h"

namespace fs = std::filesystem;

namespace {

// Appends keyword to the program's keyword list unless an entry equals it
// (ignoring case) or the list holds kMostKeywords entries already.
void RememberKeyword(const std::string& keyword)
{
    CAppHoldings* app = AppHoldings();
    if (!app)
        return;
    RecentList& list = app->Recent(CAppHoldings::RecentListId::Keyword);
    // The stored count is clamped because it is used as an index into entries. A full list drops
    // nothing: with 28 entries a new keyword goes to index 28 and the count becomes 29, after
    // which new ones are ignored.
    const int count = std::clamp(list.count, 0, kRecentListSize);
    for (int i = 0; i < count; ++i)
        if (ascii::EqualsNoCase(list.entries[i], keyword))
            return;
    if (count < CFindClipDlg::kMostKeywords) {
        list.entries[count] = keyword;
        list.count = count + 1;
    }
}

} // namespace

CFindClipDlg::CFindClipDlg(ClipArtFolders folders) : m_folders(std::move(folders)) {}

std::string CFindClipDlg::AllCategories()
{
    return "(All Categories)";
}

void CFindClipDlg::OnInitDialog()
{
    // Item 0 must stay "(All Categories)", since OnFind takes the categories from item 1 on. That
    // is why only the names read from the index files are sorted, before they are added.
    m_categoryItems = {AllCategories()};
    m_strCategory.clear();
    m_keywordItems.clear();
    std::vector<std::string> categories;
    // When neither index can be read, the choice keeps its single item with nothing chosen, and no
    // message is shown here.
    if (ReadClipCategories(m_folders, categories)) {
        std::stable_sort(categories.begin(), categories.end(), ClipNameLess);
        m_categoryItems.insert(m_categoryItems.end(), categories.begin(), categories.end());
        m_strCategory = m_categoryItems[m_nStartCategory];
        m_strKeyword = m_strStartKeyword;
        if (CAppHoldings* app = AppHoldings()) {
            const RecentList& list = app->Recent(CAppHoldings::RecentListId::Keyword);
            for (int i = 0; i < std::clamp(list.count, 0, kRecentListSize); ++i)
                if (!list.entries[i].empty())
                    m_keywordItems.push_back(list.entries[i]);
        }
    }
    CDialogCore::OnInitDialog();
    m_controls.focus = IDC_KEYWORD_TEXT;
}

void CFindClipDlg::DoDataExchange(CDataExchange& dx)
{
    dx.Items(IDC_KEYWORD_TEXT, m_keywordItems);
    dx.Text(IDC_KEYWORD_TEXT, m_strKeyword);
    dx.Items(IDC_CATEGORY_CHOICE, m_categoryItems);
    dx.Text(IDC_CATEGORY_CHOICE, m_strCategory);
}

int CFindClipDlg::OnCommand(int id)
{
    switch (id) {
    case IDC_RESET:
        // Reset goes back to the values the dialog was started with, not to empty fields, and
        // UpdateData(false) then shows them.
        if (m_nStartCategory < static_cast<int>(m_categoryItems.size()))
            m_strCategory = m_categoryItems[m_nStartCategory];
        m_strKeyword = m_strStartKeyword;
        UpdateData(false);
        return 0;
    case IDC_CATEGORY_CHOICE:
        UpdateData(true);
        return 0;
    case IDOK:
        UpdateData(true);
        return OnFind();
    default:
        return CDialogCore::OnCommand(id);
    }
}

int CFindClipDlg::OnFind()
{
    if (m_strKeyword.empty())
        return 0;
    // The keyword is remembered before the checks below, so it joins the list even when the search
    // cannot store its results.
    RememberKeyword(m_strKeyword);
    const std::string resultsFile = FindResultsFile(m_folders);
    std::error_code ec;
    if (m_folders.userIndexFolder.empty())
        return IDOK;
    // The results' folder may not exist before the first search. A folder that is there already is
    // no error.
    fs::create_directories(fs::path(resultsFile).parent_path(), ec);
    if (ec) {
        GetPromptService().MessageBox("The folder of the search results could not be made: " +
                                          fs::path(resultsFile).parent_path().string() + " (" + ec.message() +
                                          ").",
                                      PromptButtons::OK, PromptIcon::Error);
        return IDOK;
    }

    std::vector<std::string> andList, orList;
    ParseKeywordQuery(m_strKeyword, andList, orList);
    std::vector<std::string> searched;
    // A category that is not among the items leaves the list empty: nothing is searched, and the
    // results file is still rewritten, without hits.
    if (m_strCategory == AllCategories())
        searched.assign(m_categoryItems.begin() + 1, m_categoryItems.end());
    else if (std::find(m_categoryItems.begin() + 1, m_categoryItems.end(), m_strCategory) !=
             m_categoryItems.end())
        searched.push_back(m_strCategory);
    std::vector<std::string> hits;
    for (const std::string& category : searched)
        for (std::string& hit : FindCategoryClips(m_folders, category, andList, orList))
            hits.push_back(std::move(hit));

    std::string text;
    if (!hits.empty()) {
        text = std::to_string(hits.size()) + "\n";
        for (const std::string& hit : hits)
            text += hit + "\n";
    }
    // Old results shown as this search's would mislead: a failed write is
    // said.
    if (const std::error_code failed = WriteFileAtomically(resultsFile, text))
        GetPromptService().MessageBox("The results of the search could not be written to " + resultsFile +
                                          " (" + failed.message() + ").",
                                      PromptButtons::OK, PromptIcon::Error);
    return IDOK;
}
