// Theme styles: the style block each theme adds to pages, read from the
// theme file ("theme.rud") and the style files it names, kept by theme name.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "shell/RazoruApp.h"
#include "util/AsciiText.h"
#include "util/Utf8.h"

namespace {

// The entry naming a theme's style file (its name may go on after this).
constexpr std::string_view kStyleEntry = "RAZADI_STYLE";
// Style files are read only with a size strictly between these.
constexpr std::uintmax_t kMinStyleSize = 10;
constexpr std::uintmax_t kMaxStyleSize = 10000;

bool IsFieldSeparator(char c)
{
    return c == ' ' || c == '\t' || c == ',' || c == ';';
}

// The fields of a theme line: runs of text between runs of blanks, tabs,
// commas and semicolons.
std::vector<std::string> SplitFields(const std::string& line)
{
    std::vector<std::string> fields;
    size_t pos = 0;
    while (pos < line.size()) {
        while (pos < line.size() && IsFieldSeparator(line[pos]))
            ++pos;
        const size_t start = pos;
        while (pos < line.size() && !IsFieldSeparator(line[pos]))
            ++pos;
        if (pos > start)
            fields.emplace_back(line, start, pos - start);
    }
    return fields;
}

// The file name joined to the folder with exactly one "/".
std::string JoinToFolder(const std::string& folder, const std::string& file)
{
    size_t skip = 0;
    while (skip < file.size() && (file[skip] == '/' || file[skip] == '\\'))
        ++skip;
    std::string path = folder;
    if (path.empty() || path.back() != '/')
        path += '/';
    return path + file.substr(skip);
}

void StoreEntry(std::vector<CRazoruApp::ThemeStyleEntry>& entries, const std::string& name,
                const std::string& file, const std::string& value)
{
    for (CRazoruApp::ThemeStyleEntry& entry : entries)
        if (entry.name == name) {
            entry.file = file;
            entry.text = value;
            return;
        }
    entries.push_back({name, file, value});
}

const CRazoruApp::ThemeStyleEntry* FindStyle(const std::vector<CRazoruApp::ThemeStyleEntry>& styles,
                                             const std::string& name)
{
    for (const CRazoruApp::ThemeStyleEntry& entry : styles)
        if (entry.name == name)
            return &entry;
    return nullptr;
}

} // namespace

bool CRazoruApp::HasThemeStyle(const std::string& name) const
{
    return FindStyle(m_themeStyles, name) != nullptr;
}

std::string CRazoruApp::GetThemeStyleText(const std::string& name) const
{
    const ThemeStyleEntry* entry = FindStyle(m_themeStyles, name);
    return entry ? entry->text : std::string();
}

std::string CRazoruApp::GetThemeStyleFile(const std::string& name) const
{
    const ThemeStyleEntry* entry = FindStyle(m_themeStyles, name);
    return entry ? entry->file : std::string();
}

void CRazoruApp::SetThemeStyle(const std::string& name, const std::string& file, const std::string& text)
{
    StoreEntry(m_themeStyles, name, file, text);
}

void CRazoruApp::LoadThemeStyle(const std::string& name)
{
    std::vector<ThemeStyleEntry> entries;
    ReadThemeSection(name, entries);
    std::string file;
    for (const ThemeStyleEntry& entry : entries)
        if (entry.name.compare(0, kStyleEntry.size(), kStyleEntry) == 0) {
            file = entry.file;
            break;
        }
    std::string text;
    std::error_code error;
    if (!file.empty() && std::filesystem::is_regular_file(file, error)) {
        const std::uintmax_t size = std::filesystem::file_size(file, error);
        if (!error && size > kMinStyleSize && size < kMaxStyleSize) {
            std::ifstream in(file, std::ios::binary);
            text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    SetThemeStyle(name, file, text);
}

void CRazoruApp::ReadThemeSection(const std::string& name, std::vector<ThemeStyleEntry>& entries) const
{
    // The folder keeps its letter case: paths on this system are exact.
    const std::string folder = GetProgramFolder(3);
    std::ifstream in(JoinToFolder(folder, "theme.rud"), std::ios::binary);
    if (!in)
        return;
    std::string wanted = name.empty() ? "DefaultTheme" : name;
    if (wanted.front() != '[')
        wanted.insert(0, "[");
    if (wanted.back() != ']')
        wanted += ']';
    wanted = AsciiUpper(wanted);

    // Lines are read whole, however long.
    std::string line;
    bool found = false;
    while (!found && std::getline(in, line)) {
        line = ascii::TrimRight(line);
        found = !line.empty() && line.front() == '[' && AsciiUpper(line) == wanted;
    }
    if (!found)
        return;
    while (std::getline(in, line)) {
        line = ascii::TrimRight(line);
        if (!line.empty() && line.front() == '[')
            break;
        if (ascii::Trim(line).empty())
            continue;
        const std::vector<std::string> fields = SplitFields(line);
        if (fields.size() < 3)
            break;
        const std::string entryName = AsciiUpper(fields[0]);
        const std::string file = JoinToFolder(folder, fields[1]);
        const std::string value = fields[2] == "\"\"" ? std::string() : fields[2];
        StoreEntry(entries, entryName, file, value);
        StoreEntry(entries, folder + "/" + entryName, file, value);
    }
}
