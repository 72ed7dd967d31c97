// Theme files: reading sections and style files, listing themes, and the
// user's copies a theme save writes.
#include "text/ThemeFile.h"

#include <filesystem>
#include <string_view>

#include "util/AsciiText.h"
#include "util/AtomicFile.h"
#include "util/Utf8.h"

namespace {

constexpr const char* kThemeFileName = "theme.rud";
constexpr const char* kDefaultSection = "DefaultTheme";
constexpr const char* kDefaultThemeName = "Default Theme";
// Style files are read only with a size strictly between these.
constexpr std::uintmax_t kMinStyleSize = 10;
constexpr std::uintmax_t kMaxStyleSize = 10000;
// New style files are "custom%d.css" numbered up to this.
constexpr int kLastCustomNumber = 1000;

bool IsFieldSeparator(char c)
{
    return c == ' ' || c == '\t' || c == ',' || c == ';';
}

// The fields of a theme line: runs of text between runs of blanks, tabs,
// commas and semicolons.
std::vector<std::string> SplitFields(std::string_view line)
{
    // Empty fields never appear: "a;;b" gives two fields and a line of separators alone gives
    // none. A value that is empty therefore has to be written as two double quotes.
    std::vector<std::string> fields;
    size_t pos = 0;
    while (pos < line.size()) {
        while (pos < line.size() && IsFieldSeparator(line[pos]))
            ++pos;
        const size_t start = pos;
        while (pos < line.size() && !IsFieldSeparator(line[pos]))
            ++pos;
        // After trailing separators start equals pos. An empty field added here would count toward
        // the three that ReadThemeSection asks for.
        if (pos > start)
            fields.emplace_back(line.substr(start, pos - start));
    }
    return fields;
}

// The file name joined to the folder with exactly one "/"; "\" in the
// name (written on other systems) is read as "/".
std::string JoinToFolder(const std::string& folder, std::string file)
{
    for (char& c : file)
        if (c == '\\')
            c = '/';
    // Leading slashes go before the folder's own separator is added: folder "/t" with "\sub\a.css"
    // gives "/t/sub/a.css". An empty folder still gets its "/", which makes a path from the root,
    // so callers test folders.user before joining to it.
    size_t skip = 0;
    while (skip < file.size() && file[skip] == '/')
        ++skip;
    std::string path = folder;
    if (path.empty() || path.back() != '/')
        path += '/';
    return path + file.substr(skip);
}

bool IsFile(const std::string& path)
{
    // The overload with an error code does not throw; a path that cannot be examined simply counts
    // as no file.
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

bool Exists(const std::string& path)
{
    // A folder of that name counts too, unlike in IsFile, because it also blocks a new file.
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// The lines of a text without their line ends (CR LF, LF or CR).
std::vector<std::string_view> SplitLines(std::string_view text)
{
    // The views point into the caller's text, which must outlive them and stay unchanged. A line
    // break at the very end adds no empty last line.
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        // CR LF is stepped over as one line end; otherwise each such pair would add an empty line.
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
    return lines;
}

// "[NAME]" for a theme name (brackets already there are kept).
std::string BracketedUpper(const std::string& name)
{
    // "Dark", "[Dark" and "[Dark]" all give "[DARK]", and an empty name gives "[]". The opening
    // bracket goes in first, so back() below always has a character to look at.
    std::string wanted = name;
    if (wanted.empty() || wanted.front() != '[')
        wanted.insert(0, "[");
    if (wanted.back() != ']')
        wanted += ']';
    return AsciiUpper(wanted);
}

bool IsHeaderOf(std::string_view line, const std::string& wantedUpper)
{
    // Only the end of the line is trimmed, so a header has to start in the first column.
    // wantedUpper must already be in upper case, as BracketedUpper returns it.
    const std::string trimmed = ascii::TrimRight(line);
    return !trimmed.empty() && trimmed.front() == '[' && AsciiUpper(trimmed) == wantedUpper;
}

// The index of the line after the header of name, or npos.
size_t FindSection(const std::vector<std::string_view>& lines, const std::string& name)
{
    // The first of several sections with the same name wins. For a header on the last line the
    // result equals lines.size(), which the reader's loop takes as an empty section.
    const std::string wanted = BracketedUpper(name);
    for (size_t i = 0; i < lines.size(); ++i)
        if (IsHeaderOf(lines[i], wanted))
            return i + 1;
    return std::string::npos;
}

void StoreEntry(std::vector<ThemeStyleEntry>& entries, const std::string& name, const std::string& file,
                const std::string& value)
{
    // A repeated name takes the later file and value but keeps its first position, which matters
    // to ThemeStyleFileOf because it returns the first match.
    for (ThemeStyleEntry& entry : entries)
        if (entry.name == name) {
            entry.file = file;
            entry.text = value;
            return;
        }
    entries.push_back({name, file, value});
}

bool EndsWithLineBreak(const std::string& text)
{
    return !text.empty() && (text.back() == '\n' || text.back() == '\r');
}

// The user's Theme folder, made when missing; empty when there is none.
std::string MakeUserFolder(const ThemeFolders& folders, std::error_code& error)
{
    if (folders.user.empty()) {
        error = std::make_error_code(std::errc::no_such_file_or_directory);
        return {};
    }
    // A folder that already exists is no error here, so this can run before every save.
    std::filesystem::create_directories(folders.user, error);
    return error ? std::string() : folders.user;
}

// Where a style file is written: in the user's folder, under the name it
// has below the data folder when it lies there.
std::string UserCopyOf(const ThemeFolders& folders, const std::string& path)
{
    // The final "/" keeps a sibling folder from matching: with data "/d/Theme", "/d/Theme2/a.css"
    // is not below it, while "/d/Theme/sub/a.css" becomes "sub/a.css" in the user's folder. A path
    // outside the data folder is returned unchanged and so is written in place.
    const std::string data = folders.data.empty() || folders.data.back() == '/' ? folders.data : folders.data + "/";
    if (!data.empty() && path.compare(0, data.size(), data) == 0)
        return JoinToFolder(folders.user, path.substr(data.size()));
    return path;
}

} // namespace

ThemeFolders RunThemeFolders()
{
    const CAppHoldings* holdings = AppHoldings();
    if (!holdings)
        return {};
    return {holdings->m_strThemeFolder, holdings->m_strUserThemeFolder};
}

std::string ThemeFileToRead(const ThemeFolders& folders)
{
    return ThemeFilePath(folders, kThemeFileName);
}

std::string ThemeFilePath(const ThemeFolders& folders, const std::string& file)
{
    if (!folders.user.empty()) {
        std::string user = JoinToFolder(folders.user, file);
        if (IsFile(user))
            return user;
    }
    // This path is not checked, so it may name a file that does not exist; the readers find that
    // out when they open it.
    return JoinToFolder(folders.data, file);
}

void ReadThemeSection(const ThemeFolders& folders, const std::string& name, std::vector<ThemeStyleEntry>& entries)
{
    std::string text;
    // A result that tests true means the read failed; WriteFileAtomically is used the same way
    // below.
    if (ReadWholeFile(ThemeFileToRead(folders), text))
        return;
    const std::vector<std::string_view> lines = SplitLines(text);
    // Only an empty name has a second choice. A named theme that is not found leaves entries alone
    // instead of falling back to the default theme.
    size_t at = FindSection(lines, name.empty() ? kDefaultSection : name);
    if (at == std::string::npos && name.empty())
        at = FindSection(lines, kDefaultThemeName);
    if (at == std::string::npos)
        return;
    for (; at < lines.size(); ++at) {
        const std::string_view line = lines[at];
        if (!line.empty() && line.front() == '[')
            break;
        // Blank lines are skipped before the fields are counted, since they would otherwise end
        // the section as lines with too few fields.
        if (ascii::Trim(line).empty())
            continue;
        const std::vector<std::string> fields = SplitFields(line);
        if (fields.size() < 3)
            break;
        const std::string key = AsciiUpper(fields[0]);
        const std::string file = ThemeFilePath(folders, fields[1]);
        const std::string value = fields[2] == "\"\"" ? std::string() : fields[2];
        StoreEntry(entries, key, file, value);
        // The bare key is stored first and the path form second. "RazAdi_style" gives
        // "RAZADI_STYLE" and then, with data "/d/Theme", "/d/Theme/RAZADI_STYLE". Fields after the
        // third are ignored.
        StoreEntry(entries, JoinToFolder(folders.data, key), file, value);
    }
}

std::vector<std::string> ListThemeNames(const ThemeFolders& folders)
{
    std::vector<std::string> names;
    std::string text;
    if (ReadWholeFile(ThemeFileToRead(folders), text))
        return names;
    for (std::string_view line : SplitLines(text)) {
        const std::string trimmed = ascii::TrimRight(line);
        // Three characters are the least that hold a name between the brackets, so "[]" is not
        // listed.
        if (trimmed.size() < 3 || trimmed.front() != '[' || trimmed.back() != ']')
            continue;
        std::string name = trimmed.substr(1, trimmed.size() - 2);
        bool known = false;
        // Letter case is ignored as in FindSection, where a second spelling would only lead to the
        // first section again.
        for (const std::string& seen : names)
            known = known || ascii::EqualsNoCase(seen, name);
        if (!known)
            names.push_back(std::move(name));
    }
    return names;
}

std::string ThemeStyleFileOf(const std::vector<ThemeStyleEntry>& entries)
{
    const std::string_view key = kThemeStyleKey;
    // This is a prefix test, so "RAZADI_STYLE2" matches as well; a name shorter than the key does
    // not.
    for (const ThemeStyleEntry& entry : entries)
        if (entry.name.compare(0, key.size(), key) == 0)
            return entry.file;
    return {};
}

std::string ReadThemeStyleText(const std::string& path)
{
    std::error_code error;
    if (!IsFile(path))
        return {};
    // The size is checked before reading, so an oversized file is never loaded into memory.
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size <= kMinStyleSize || size >= kMaxStyleSize)
        return {};
    std::string text;
    if (ReadWholeFile(path, text))
        return {};
    return text;
}

ThemeStyleEntry LoadThemeStyleEntry(const ThemeFolders& folders, const std::string& name)
{
    // The list starts empty, so no entry of another theme can be picked up. When the section or
    // its style entry is missing, file is empty and ReadThemeStyleText returns an empty text for
    // it.
    std::vector<ThemeStyleEntry> entries;
    ReadThemeSection(folders, name, entries);
    const std::string file = ThemeStyleFileOf(entries);
    return {name, file, ReadThemeStyleText(file)};
}

void LoadThemeStyle(CAppHoldings& holdings, const ThemeFolders& folders, const std::string& name)
{
    const ThemeStyleEntry style = LoadThemeStyleEntry(folders, name);
    holdings.SetThemeStyle(name, style.file, style.text);
}

std::string ThemeEntryLine(const std::string& file)
{
    // The two quotes are needed as the third field: with only two fields the reader would end the
    // section at this line.
    return std::string(kThemeStyleEntry) + "\t" + file + "\t\"\"\r\n";
}

std::string AddThemeEntry(const std::string& text, const std::string& name, const std::string& entryLine)
{
    // The text is walked by offsets here, not through SplitLines, because the place to insert at
    // is a position in the text.
    const std::string wanted = BracketedUpper(name);
    // Find the header line, then the start of the next line beginning
    // with "[" after it.
    size_t lineStart = 0;
    bool inSection = false;
    while (lineStart < text.size()) {
        size_t lineEnd = text.find_first_of("\r\n", lineStart);
        if (lineEnd == std::string::npos)
            lineEnd = text.size();
        const std::string_view line(text.data() + lineStart, lineEnd - lineStart);
        // This test comes before the header test below. The other way round, the section's own
        // header would count as the next one and the entry would land above it. For "[A]", "k f
        // v", "[B]" with CR LF ends, an entry for A goes in at offset 12, right before "[B]".
        if (inSection && !line.empty() && line.front() == '[')
            return text.substr(0, lineStart) + entryLine + text.substr(lineStart);
        if (!inSection && IsHeaderOf(line, wanted))
            inSection = true;
        // next ends on the last character of the line end. On a last line without one it equals
        // text.size(), and the step past it ends the loop.
        size_t next = lineEnd;
        if (next < text.size() && text[next] == '\r' && next + 1 < text.size() && text[next + 1] == '\n')
            ++next;
        lineStart = next + 1;
    }
    // Reached when the section is the last one or does not exist; both cases append at the end.
    std::string out = text;
    if (!out.empty() && !EndsWithLineBreak(out))
        out += "\r\n";
    if (!inSection)
        out += "[" + name + "]\r\n";
    return out + entryLine;
}

std::string FreeCustomStyleName(const ThemeFolders& folders)
{
    for (int n = 0; n <= kLastCustomNumber; ++n) {
        const std::string name = "custom" + std::to_string(n) + ".css";
        // Both folders are checked because ThemeFilePath prefers the user's copy: a new file named
        // like one in the data folder would hide it from the themes that use it.
        if (!Exists(JoinToFolder(folders.data, name)) && (folders.user.empty() || !Exists(JoinToFolder(folders.user, name))))
            return name;
    }
    return {};
}

ThemeSaveResult SaveThemeStyle(const ThemeFolders& folders, const std::string& name, const std::string& styleFile,
                               const std::string& cssText)
{
    ThemeSaveResult result;
    std::error_code error;
    // The folder comes first, since both files of a save may go into it.
    const std::string userFolder = MakeUserFolder(folders, error);
    if (userFolder.empty()) {
        result.outcome = ThemeSaveResult::WriteFailed;
        result.failedPath = folders.user;
        return result;
    }
    // The theme file needs no change here: its entry names the style file relative to the Theme
    // folder, and ThemeFilePath finds the user's copy first from now on.
    if (!styleFile.empty()) {
        const std::string target = UserCopyOf(folders, styleFile);
        if (WriteFileAtomically(target, cssText)) {
            result.outcome = ThemeSaveResult::WriteFailed;
            result.failedPath = target;
            return result;
        }
        result.styleFile = target;
        return result;
    }

    const std::string fileName = FreeCustomStyleName(folders);
    if (fileName.empty()) {
        result.outcome = ThemeSaveResult::NoFreeStyleName;
        result.failedPath = JoinToFolder(userFolder, "custom%d.css");
        return result;
    }
    // The theme file is read before anything is written, so a failure here leaves no stray style
    // file. Its whole text goes into the user's copy, which must keep the other themes because it
    // then replaces the data folder's file for readers.
    const std::string themeFile = ThemeFileToRead(folders);
    std::string themeText;
    if (ReadWholeFile(themeFile, themeText)) {
        result.outcome = ThemeSaveResult::ThemeFileUnreadable;
        result.failedPath = themeFile;
        return result;
    }
    // The style file first, so that the entry never names a file that is
    // not there; it goes again when the theme file cannot be written.
    const std::string target = JoinToFolder(userFolder, fileName);
    if (WriteFileAtomically(target, cssText)) {
        result.outcome = ThemeSaveResult::WriteFailed;
        result.failedPath = target;
        return result;
    }
    const std::string userThemeFile = JoinToFolder(userFolder, kThemeFileName);
    // The entry holds the bare file name, not the full path, because the reader joins it to the
    // Theme folders itself.
    if (WriteFileAtomically(userThemeFile, AddThemeEntry(themeText, name, ThemeEntryLine(fileName)))) {
        // A failed removal is not reported; the outcome tells of the theme file that could not be
        // written.
        std::filesystem::remove(target, error);
        result.outcome = ThemeSaveResult::WriteFailed;
        result.failedPath = userThemeFile;
        return result;
    }
    result.styleFile = target;
    return result;
}
