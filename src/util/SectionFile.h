// Section text files: small UTF-8 text files of "[Section]" header lines and
// name=value entry lines, read whole for every call. They carry the preview
// program list, a site's upload log and the network-path memory.
//
// Every line is judged trimmed: an empty line is ignored; "[" ... "]" is a
// section header (the name between the brackets, trimmed); anything else is
// an entry of the last header. An entry's key is the trimmed text before its
// first "=" (the whole line when there is none or it comes first); its value
// the trimmed text after it. Section names and keys compare exactly. Readers
// use only the first section of a name and the first entry of a key.
//
// A change rewrites the whole file through a temporary file "tmp<N>.bak" in
// the same folder (the first free N), flushed to disk and renamed over the
// file, so a crash leaves either the old file or the new one, never a mix.
#pragma once

#include <string>
#include <utility>
#include <vector>

// The value of the first entry with that key in the section; empty text when
// there is none, the file cannot be read or the path is empty.
std::string ReadSectionFileValue(const std::string& path, const std::string& section, const std::string& key);

// The number of non-empty lines of the section (with or without "="); 0 for
// an empty path, -1 when the file cannot be read or has no such section.
int CountSectionFileEntries(const std::string& path, const std::string& section);

// The key of the index-th non-empty line of the section, from 0; empty text
// when there is none.
std::string ReadSectionFileKey(const std::string& path, const std::string& section, int index);

// Sets key=value in the section (value stored as given): an existing key's
// lines are replaced in place, a new key goes last in its section, a missing
// section or file is created. Lines of the edited section are trimmed and
// its empty lines dropped; every other line keeps its exact text. Returns
// false, changing nothing, when the path, section or key is empty, when the
// key holds "=" or any text holds a line break (it would be read back as
// other entries), or when the file cannot be read or written.
bool WriteSectionFileValue(const std::string& path, const std::string& section, const std::string& key,
                           const std::string& value);

// Removes every line of the key from the section (trimming the section's
// other lines and dropping its empty ones, as a write does). A missing file
// is left missing. Returns false when the path, section or key is empty or
// the file cannot be read or written.
bool DeleteSectionFileValue(const std::string& path, const std::string& section, const std::string& key);

// The key=value entries of the first section of that name, in order (lines
// without "=" left out); none when there is no such section or file.
std::vector<std::pair<std::string, std::string>> ReadSectionFileEntries(const std::string& path,
                                                                        const std::string& section);

// Sets every key=value of values in the section as WriteSectionFileValue
// does for one, reading and writing the file once (a later pair of a key
// wins). Changes nothing and returns false when any pair would be refused.
bool WriteSectionFileValues(const std::string& path, const std::string& section,
                            const std::vector<std::pair<std::string, std::string>>& values);

// The network-path memory kept in section "Network Path" of the program list
// file listFile (the application's program list path): server name, upper
// case, = the local folder that showed it.
//
// For a network path "//server/share/..." ("\" read as "/"), remembers the
// local path cut at its last "/" once for every separator that follows the
// server name in the network path, and once more.
void RememberNetworkPath(const std::string& listFile, const std::string& networkPath,
                         const std::string& localPath);
// The local folder remembered for the server of a network path or a bare
// server name; empty text when there is none.
std::string LookupNetworkPath(const std::string& listFile, const std::string& networkPath);
