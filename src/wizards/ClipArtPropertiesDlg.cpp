/*
 * Lets the user give a clip keywords and categories, then copies it into a folder for each chosen
 * category under a name that carries the keywords. OnInitDialog takes the first keywords from the
 * file name, and TargetName puts missing ones back into it, so the name itself is the keyword
 * store. The list commands change only the members; the index and the folders are written in OnOK.
 * Selections are row numbers into m_keywords and m_categories, so every change to those lists has
 * to keep the rows valid.
 */
#include "wizards/ClipArtPropertiesDlg.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "commands/SimpleEditDlg.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "util/AppHoldings.h"
#include "util/AsciiText.h"
#include "util/ColorRef.h"
#include "util/DeviceContext.h"
#include "util/PictureFitting.h"
#include "util/StringIds.h"

namespace fs = std::filesystem;

namespace {

std::string Upper(std::string text)
{
    for (char& c : text)
        c = ascii::ToUpper(c);
    return text;
}

// The file name of a path (after the last "/" or "\").
std::string FileNameOf(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

CClipPropertiesDlg::CClipPropertiesDlg(std::string clipPath, std::string startCategory,
                                       ClipArtFolders folders)
    : m_strClipPath(std::move(clipPath)), m_strStartCategory(std::move(startCategory)),
      m_folders(std::move(folders))
{
}

// "/a/Red car red.wmf" gives "Red" and "car": the extension goes, and a repeat in another case is
// skipped. A dot at the very start is not taken for an extension.
std::vector<std::string> CClipPropertiesDlg::NameKeywords(const std::string& clipPath)
{
    std::string name = FileNameOf(clipPath);
    if (const size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0)
        name.erase(dot);
    std::vector<std::string> words;
    size_t at = 0;
    // The last word has no blank after it, so the end of the name stands in for one; "at" then
    // passes the size and ends the loop. Doubled blanks give empty words, which are dropped.
    while (at <= name.size()) {
        size_t blank = name.find(' ', at);
        if (blank == std::string::npos)
            blank = name.size();
        const std::string word = ascii::Trim(name.substr(at, blank - at));
        if (!word.empty() && !HoldsClipName(words, word))
            words.push_back(word);
        at = blank + 1;
    }
    return words;
}

// "car.wmf" with the keywords "red" and "big" becomes "red car.wmf", then "big red car.wmf". The
// test is for a part of the name, ignoring case, so "car" adds nothing to "scar.wmf".
std::string CClipPropertiesDlg::TargetName(const std::string& clipPath,
                                           const std::vector<std::string>& keywords)
{
    std::string target = FileNameOf(clipPath);
    for (const std::string& each : keywords) {
        const std::string keyword = ascii::Trim(each);
        if (Upper(target).find(Upper(keyword)) == std::string::npos)
            target = keyword + " " + target;
    }
    return target;
}

void CClipPropertiesDlg::OnInitDialog()
{
    // The list keeps the order of the index files, and the loop below preselects one row at most,
    // stopping at the first match.
    m_categories = LoadClipCategories(m_folders);
    m_categoryRows.clear();
    for (size_t i = 0; i < m_categories.size(); ++i)
        if (ascii::StartsWithNoCase(m_categories[i], m_strStartCategory)) {
            m_categoryRows.push_back(static_cast<int>(i));
            break;
        }
    // Keywords already in m_keywords stay in front, and the words of the name are added only if
    // they are new.
    for (const std::string& word : NameKeywords(m_strClipPath))
        if (!HoldsClipName(m_keywords, word))
            m_keywords.push_back(word);
    CDialogCore::OnInitDialog();
}

void CClipPropertiesDlg::DoDataExchange(CDataExchange& dx)
{
    dx.Items(IDC_KEYWORDS, m_keywords);
    dx.Selections(IDC_KEYWORDS, m_keywordRows);
    dx.Items(IDC_CATEGORY_LIST, m_categories);
    dx.Selections(IDC_CATEGORY_LIST, m_categoryRows);
}

int CClipPropertiesDlg::OnCommand(int id)
{
    switch (id) {
    case IDC_NEW_KEYWORD:
        OnNewKeyword();
        return 0;
    case IDC_REMOVE_KEYWORD:
        OnRemoveKeywords();
        return 0;
    case IDC_NEW_CATEGORY:
        OnNewCategory();
        return 0;
    case IDC_KEYWORDS:
    case IDC_CATEGORY_LIST:
        UpdateData(true);
        return 0;
    case IDOK:
        UpdateData(true);
        return OnOK();
    default:
        return CDialogCore::OnCommand(id);
    }
}

// An empty result covers a cancelled dialog, a blank name and a refused one alike; only the
// refused one gets a message. Callers just test for empty.
std::string CClipPropertiesDlg::AskName(const std::string& caption, const std::string& prompt)
{
    CSimpleEditDlg ask(caption, prompt);
    if (ask.DoModal() != IDOK)
        return {};
    const std::string name = ascii::Trim(ask.m_strValue);
    if (name.empty())
        return {};
    // Keywords and categories become parts of file and folder names.
    if (!IsClipNameValid(name)) {
        GetPromptService().MessageBox(
            "The name <" + name +
                "> cannot be used: it becomes part of a file name, so it may not be "
                "\".\" or \"..\" and may not hold any of < > : / \\ | * ?",
            PromptButtons::OK, PromptIcon::Warning);
        return {};
    }
    return name;
}

void CClipPropertiesDlg::OnNewKeyword()
{
    // The selections are read first, as UpdateData(false) at the end writes the members back and
    // would otherwise undo what the user has marked.
    UpdateData(true);
    const std::string keyword = AskName("New Keyword", "Enter new keyword:");
    if (!keyword.empty() && !HoldsClipName(m_keywords, keyword))
        m_keywords.push_back(keyword);
    UpdateData(false);
}

void CClipPropertiesDlg::OnRemoveKeywords()
{
    UpdateData(true);
    std::vector<int> rows = m_keywordRows;
    // Sorting through the reverse iterators gives descending rows. For rows 1 and 3, erasing 3
    // first leaves row 1 where it was; the other way round, 3 would name the wrong keyword.
    std::sort(rows.rbegin(), rows.rend());
    for (int row : rows)
        if (row >= 0 && row < static_cast<int>(m_keywords.size()))
            m_keywords.erase(m_keywords.begin() + row);
    // The old row numbers no longer fit the shortened list.
    m_keywordRows.clear();
    UpdateData(false);
}

void CClipPropertiesDlg::OnNewCategory()
{
    UpdateData(true);
    const std::string category = AskName("New Category", "Enter new category:");
    if (!category.empty() && !HoldsClipName(m_categories, category)) {
        // Adding at the end keeps the chosen rows valid, and the new category is chosen at once.
        // m_newCategories records it for OnOK, which writes it to the index.
        m_categories.push_back(category);
        m_categoryRows.push_back(static_cast<int>(m_categories.size()) - 1);
        m_newCategories.push_back(category);
    }
    UpdateData(false);
}

int CClipPropertiesDlg::OnOK()
{
    const std::string& userFolder = m_folders.userIndexFolder;
    std::error_code ec;
    if (!userFolder.empty())
        fs::create_directories(userFolder, ec);
    {
        // Opened for appending, so the lines already in the index stay. The block closes the
        // stream before any question or copying, so the new lines are on their way to disk even if
        // the user then refuses a replacement.
        std::ofstream index;
        if (!userFolder.empty())
            index.open(UserCategoryIndex(m_folders), std::ios::binary | std::ios::app);
        // A second OK (after a refused replacement) writes only the
        // categories the first did not.
        for (; m_nWrittenCategories < m_newCategories.size(); ++m_nWrittenCategories) {
            const std::string& category = m_newCategories[m_nWrittenCategories];
            if (!userFolder.empty())
                fs::create_directories(userFolder + "/" + category, ec);
            if (index.is_open())
                index << category << "\n";
        }
    }
    const std::string target = TargetName(m_strClipPath, m_keywords);
    if (m_categories.empty())
        return IDOK;
    std::vector<int> rows = m_categoryRows;
    // The copies are made in list order, whatever order the selection came in.
    std::sort(rows.begin(), rows.end());
    for (int row : rows) {
        if (row < 0 || row >= static_cast<int>(m_categories.size()))
            continue;
        const std::string folder = userFolder + "/" + m_categories[row];
        const std::string destination = folder + "/" + target;
        if (fs::exists(destination, ec)) {
            const std::string question =
                destination + "\n" +
                LoadStringOr(IDS_THUMBNAIL_FILE_EXISTS, "The file already exists.\nReplace existing file?");
            // Answering No returns 0 instead of IDOK and stops the remaining copies; those already
            // made stay.
            if (GetPromptService().MessageBox(question, PromptButtons::YesNo, PromptIcon::Question) != IDYES)
                return 0;
            // The clip is the file itself: nothing to copy.
            if (fs::equivalent(m_strClipPath, destination, ec))
                continue;
        }
        // The checks above may have left an error in ec, which the test below would take for a
        // failed copy.
        ec.clear();
        // A category known only from the program's index may have no folder in the user's index
        // folder yet.
        if (!userFolder.empty())
            fs::create_directories(folder, ec);
        if (userFolder.empty() || ec ||
            !fs::copy_file(m_strClipPath, destination, fs::copy_options::overwrite_existing, ec) || ec) {
            GetPromptService().MessageBox("The clip " + m_strClipPath + " could not be copied to " +
                                              destination + (ec ? " (" + ec.message() + ")." : "."),
                                          PromptButtons::OK, PromptIcon::Error);
            return 0;
        }
    }
    return IDOK;
}

void CClipPropertiesDlg::DrawPreview(CDeviceContext& dc, const CRect& rect) const
{
    dc.FillRect(rect, RGB(255, 255, 255));
    // Two frames of one pixel each are drawn around the edge, so the picture gets what is left: a
    // rect of (0, 0, 100, 80) leaves (2, 2, 98, 78).
    CRect inner(rect.left + 2, rect.top + 2, rect.right - 2, rect.bottom - 2);
    if (CAppHoldings* app = AppHoldings())
        DrawPictureFitted(app->OpenPicture(m_strClipPath, -1, 0), inner, dc);
    // The frames are drawn even when there is no application object to open the picture, leaving
    // an empty white box.
    dc.Draw3dRect(rect, RGB(128, 128, 128), RGB(255, 255, 255));
    dc.Draw3dRect(CRect(rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1), RGB(0, 0, 0),
                  RGB(192, 192, 192));
}
