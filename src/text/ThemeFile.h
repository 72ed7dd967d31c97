// Theme files: the theme file "theme.rud" (sections of key, file and
// value lines, one section per theme) and the style files its
// "RazAdi_style" entries name. Themes come with the program in the data
// folder's Theme folder, which stays read-only; a theme the user saves goes
// to the user's Theme folder, and readers take the user's copy of a file
// first.
#pragma once

#include <string>
#include <vector>

#include "util/AppHoldings.h"

// The folders themes are read from: the data folder's Theme folder and the
// user's Theme folder (empty: none), neither with a final "/".
struct ThemeFolders {
    std::string data;
    std::string user;
};

// The run's theme folders (AppHoldings' m_strThemeFolder and
// m_strUserThemeFolder; empty without holdings).
ThemeFolders RunThemeFolders();

// The name of a theme's style entry, as written, and its key as compared
// (an entry key beginning with it names the style file).
inline constexpr const char* kThemeStyleEntry = "RazAdi_style";
inline constexpr const char* kThemeStyleKey = "RAZADI_STYLE";

// The theme file readers take: the user's "theme.rud" when there is one,
// else the data folder's.
std::string ThemeFileToRead(const ThemeFolders& folders);
// A file relative to the Theme folder (a leading "/" or "\" does not
// double the separator): the user's copy when it exists, else the data
// folder's.
std::string ThemeFilePath(const ThemeFolders& folders, const std::string& file);

// Reads the theme's section into entries: per entry line, the key
// upper-cased with its file (ThemeFilePath) and its value ("" written as
// two double quotes), stored under the key and under the data Theme folder
// + "/" + key; an entry already there of the same name is replaced. The
// section header matches "[" + name + "]" in any case; an empty name reads
// "DefaultTheme", or "Default Theme" when the file has no such section.
// The section ends at the next line beginning with "[" or at a line of
// fewer than three fields. No file or no section leaves entries as they
// were.
void ReadThemeSection(const ThemeFolders& folders, const std::string& name, std::vector<ThemeStyleEntry>& entries);

// The theme names of the theme file, in file order, each once (the first
// spelling of names that differ only in letter case).
std::vector<std::string> ListThemeNames(const ThemeFolders& folders);

// The file of the first entry whose key begins with "RAZADI_STYLE" (empty
// when there is none).
std::string ThemeStyleFileOf(const std::vector<ThemeStyleEntry>& entries);

// The whole text of a style file when its size is 11 to 9999 bytes; empty
// otherwise (and for a missing or unreadable file).
std::string ReadThemeStyleText(const std::string& path);

// The theme's style block as (name, style file, style text): the section's
// style entry and that file's text.
ThemeStyleEntry LoadThemeStyleEntry(const ThemeFolders& folders, const std::string& name);
// LoadThemeStyleEntry stored in the run's theme-style table (also when
// the text is empty).
void LoadThemeStyle(CAppHoldings& holdings, const ThemeFolders& folders, const std::string& name);

// --- Saving a theme's style -------------------------------------------------

// "RazAdi_style", TAB, file, TAB, two double quotes, CR LF.
std::string ThemeEntryLine(const std::string& file);
// The theme file's text with entryLine added to the section of name (found
// as the reader finds it, in any case): just before the next section's
// header, else at the end; without such a section, the header "[" + name +
// "]" and the line are appended. What is added starts on a line of its
// own.
std::string AddThemeEntry(const std::string& text, const std::string& name, const std::string& entryLine);
// The first of "custom0.css" to "custom1000.css" that exists in neither
// Theme folder; empty when all are taken.
std::string FreeCustomStyleName(const ThemeFolders& folders);

// What saving a theme's style did.
struct ThemeSaveResult {
    enum Outcome { Saved, NoFreeStyleName, ThemeFileUnreadable, WriteFailed };
    Outcome outcome = Saved;
    // Saved: the style file written (the table's new file for the theme).
    std::string styleFile;
    // What failed: the theme file, the style file or the folder of the
    // style files.
    std::string failedPath;
};
// Writes cssText as the theme's style file in the user's Theme folder.
// styleFile empty (the theme has none yet): a new "custom%d.css" is
// written and an entry naming it is added to the user's copy of the theme
// file (made from the data folder's when the user has none); should the
// theme file not be written, the new style file is removed again.
// Otherwise styleFile is rewritten, as the user's copy when it lies in the
// data folder. Nothing in the data folder is ever written, and files are
// replaced whole (WriteFileAtomically).
ThemeSaveResult SaveThemeStyle(const ThemeFolders& folders, const std::string& name, const std::string& styleFile,
                               const std::string& cssText);
