// The application's recent lists: one table gives each list its names in
// the settings store, how it is stored, and the combo box that shows it.
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "platform/Internet.h"
#include "shell/RazoruApp.h"

namespace {

const int IDC_IMAGES_COMBO = 132;
const int IDC_NLINKED_COMBO = 145;
const int IDC_THUMBNAIL_COMBO = 1749;
const int IDC_ORIGINAL_IMAGE_COMBO = 1932;

using RecentListId = CRazoruApp::RecentListId;

// How a list is stored.
enum class ListStyle {
    UpToEmpty,  // written up to its first empty entry, then the count; a count above 30 reads as 29
    CountFirst, // the count, then that many entries; a count above 30 reads as 29
    Counted,    // the count, then that many entries; the count is limited to 30
};

struct RecentListRow {
    RecentListId id;
    const char* section;
    const char* countKey;
    const char* prefix; // entry keys are the prefix and the entry's number
    int firstNumber;
    ListStyle style;
    int comboId;        // the combo box that shows the list (0: none)
    bool comboDistinct; // the combo box leaves out repeated entries
    bool comboGrows;    // a value the combo box takes is added at the list's end
};

// In RecentListId order; the order of writing is that of the file.
constexpr RecentListRow kRecentLists[] = {
    {RecentListId::Linked, "Address", "LinkedNum", "Linked", 1, ListStyle::UpToEmpty, 0, false, false},
    {RecentListId::NLinked, "Address", "NLinkedNum", "NLinked", 1, ListStyle::UpToEmpty, IDC_NLINKED_COMBO,
     true, true},
    {RecentListId::FtpAddress, "Address", "FtpAddressNum", "FtpAddress", 1, ListStyle::CountFirst, 0, false,
     false},
    {RecentListId::Images, "Address", "ImagesNum", "Images", 1, ListStyle::UpToEmpty, IDC_IMAGES_COMBO, false,
     false},
    {RecentListId::LocalDir, "LocalDir", "DirNum", "LocalDir", 0, ListStyle::Counted, 0, false, false},
    {RecentListId::UploadDir, "UploadDir", "DirNum", "UploadDir", 0, ListStyle::Counted, 0, false, false},
    {RecentListId::DatabaseName, "DatabaseName", "DatabaseNum", "DatabaseName", 0, ListStyle::Counted, 0,
     false, false},
    {RecentListId::OriginalImage, "ThumbnailName", "originalImageNum", "originalImage", 0, ListStyle::Counted,
     IDC_ORIGINAL_IMAGE_COMBO, true, true},
    {RecentListId::ThumbnailName, "ThumbnailName", "ThumbnailNameNum", "ThumbnailName", 0, ListStyle::Counted,
     IDC_THUMBNAIL_COMBO, true, true},
    {RecentListId::TextBackgroundImg, "TextBackgroundImg", "ImageNum", "ImageName", 0, ListStyle::Counted, 0,
     false, false},
    {RecentListId::SwapImg, "SwapImg", "ImageNum", "ImageName", 0, ListStyle::Counted, 0, false, false},
    {RecentListId::Keyword, "Keywords", "KeywordNum", "Keyword", 0, ListStyle::CountFirst, 0, false, false},
    {RecentListId::LocalSite, "LocalSite", "LocalSiteNum", "LocalSiteName", 0, ListStyle::Counted, 0, false,
     false},
};

static_assert(std::size(kRecentLists) == CRazoruApp::kRecentListCount);
static_assert([] {
    for (size_t i = 0; i < std::size(kRecentLists); ++i)
        if (static_cast<size_t>(kRecentLists[i].id) != i)
            return false;
    return true;
}());

std::string EntryKey(const RecentListRow& row, int index)
{
    return row.prefix + std::to_string(row.firstNumber + index);
}

void ReadList(const ISettingsStore& store, const RecentListRow& row, RecentList& list)
{
    int count = store.GetInt(row.section, row.countKey, 0);
    if (row.style == ListStyle::Counted)
        count = std::min(count, kRecentListSize);
    else if (count > kRecentListSize)
        count = kRecentListSize - 1;
    count = std::max(count, 0);
    for (int i = 0; i < kRecentListSize; ++i)
        list.entries[i] = i < count ? store.GetString(row.section, EntryKey(row, i)) : std::string();
    // A list stored up to its first empty entry counts the entries before
    // it, so that a combo box growing at its end overwrites none.
    list.count = row.style == ListStyle::UpToEmpty
                     ? static_cast<int>(RecentComboEntries(list.entries, false).size())
                     : count;
}

// A list entry or address as the settings file keeps it: never with the
// user name and password typed into it (those go to the keyring only).
std::string StoredEntry(const std::string& entry)
{
    return StripUrlCredentials(entry);
}

void WriteList(ISettingsStore& store, const RecentListRow& row, const RecentList& list)
{
    if (row.style == ListStyle::UpToEmpty) {
        int written = 0;
        while (written < kRecentListSize && !list.entries[written].empty()) {
            store.WriteString(row.section, EntryKey(row, written), StoredEntry(list.entries[written]));
            ++written;
        }
        store.WriteInt(row.section, row.countKey, written);
        return;
    }
    const int count = std::clamp(list.count, 0, kRecentListSize);
    store.WriteInt(row.section, row.countKey, count);
    for (int i = 0; i < count; ++i)
        store.WriteString(row.section, EntryKey(row, i), StoredEntry(list.entries[i]));
}

const RecentListRow* ComboRow(int comboId)
{
    for (const RecentListRow& row : kRecentLists)
        if (row.comboId != 0 && row.comboId == comboId)
            return &row;
    return nullptr;
}

} // namespace

void CRazoruApp::LoadRecentLists(const ISettingsStore& store)
{
    for (const RecentListRow& row : kRecentLists)
        ReadList(store, row, Recent(row.id));
    m_strUpLoad = store.GetString("Address", "UpLoad");
}

void CRazoruApp::SaveRecentLists(ISettingsStore& store) const
{
    for (const RecentListRow& row : kRecentLists) {
        WriteList(store, row, Recent(row.id));
        // The upload address shares the picture list's section and follows
        // it in the file.
        if (row.id == RecentListId::Images && !m_strUpLoad.empty())
            store.WriteString("Address", "UpLoad", StoredEntry(m_strUpLoad));
    }
}

std::vector<std::string> CRazoruApp::GetRecentComboEntries(int listId) const
{
    const RecentListRow* row = ComboRow(listId);
    if (!row)
        return {};
    return RecentComboEntries(Recent(row->id).entries, row->comboDistinct);
}

void CRazoruApp::AddRecentComboValue(int listId, const std::string& value)
{
    const RecentListRow* row = ComboRow(listId);
    if (!row || !row->comboGrows)
        return;
    RecentList& list = Recent(row->id);
    AddRecentComboEntry(value, list.count, list.entries);
}
