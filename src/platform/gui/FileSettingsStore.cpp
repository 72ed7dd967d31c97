#include "platform/gui/FileSettingsStore.h"

#include <charconv>

#include <wx/fileconf.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include "platform/Folders.h"
#include "util/AtomicFile.h"

namespace {

// wxFileConfig reads "/" in a name as a path separator, "." and ".." at
// the start of a path part as relative paths and a leading "!" as its
// immutable mark; those characters (and "%" itself) are written as %XX.
wxString EscapeName(std::string_view name)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (c == '%' || c == '/' || (i == 0 && (c == '.' || c == '!'))) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return wxString::FromUTF8(out);
}

std::string UnescapeName(const wxString& escaped)
{
    const std::string in = escaped.utf8_string();
    std::string out;
    for (size_t i = 0; i < in.size(); ++i) {
        unsigned char value = 0;
        const char* digits = in.data() + i + 1;
        if (in[i] == '%' && i + 2 < in.size() &&
            std::from_chars(digits, digits + 2, value, 16).ptr == digits + 2) {
            out += static_cast<char>(value);
            i += 2;
        } else {
            out += in[i];
        }
    }
    return out;
}

wxString SectionPath(std::string_view section)
{
    return "/" + EscapeName(section);
}

wxString KeyPath(std::string_view section, std::string_view key)
{
    return SectionPath(section) + "/" + EscapeName(key);
}

std::unique_ptr<wxFileConfig> ConfigFromText(const std::string& text)
{
    // Lines the parser does not understand are kept as they stand and
    // written back; its complaints about them are not shown.
    wxLogNull quiet;
    wxMemoryInputStream in(text.data(), text.size());
    auto config = std::make_unique<wxFileConfig>(in, wxConvUTF8);
    config->SetExpandEnvVars(false);
    config->SetRecordDefaults(false);
    return config;
}

} // namespace

CFileSettingsStore::CFileSettingsStore(std::string path) : m_path(std::move(path))
{
    std::string text;
    // A settings file is a few kilobytes; one far above that is no file
    // this program wrote, and reading it would hold up the start for long.
    // Only a regular file is read: a pipe would hold the start for ever,
    // a device such as /dev/zero never ends.
    const std::error_code ec = ReadRegularFile(m_path, text, static_cast<size_t>(kMaxSettingsFileBytes));
    if (ec && ec != std::errc::no_such_file_or_directory)
        m_loadError = ec;
    else if (!text.empty() && wxString::FromUTF8(text.data(), text.size()).empty())
        m_loadError = std::make_error_code(std::errc::illegal_byte_sequence);
    m_config = ConfigFromText(m_loadError ? std::string() : text);
}

CFileSettingsStore::~CFileSettingsStore()
{
    if (m_dirty)
        (void)Flush();
}

std::string CFileSettingsStore::DefaultPath(const CFolders& folders)
{
    return folders.ConfigFolder() + "/vivadov.conf";
}

std::error_code CFileSettingsStore::Flush()
{
    if (m_loadError)
        return m_loadError;
    if (!m_dirty)
        return {};
    wxMemoryOutputStream out;
    if (!m_config->Save(out, wxConvUTF8))
        return std::make_error_code(std::errc::io_error);
    std::string bytes(out.GetLength(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    if (const std::error_code ec = WriteFileAtomically(m_path, bytes))
        return ec;
    m_dirty = false;
    return {};
}

std::optional<std::string> CFileSettingsStore::ReadValue(std::string_view section, std::string_view key) const
{
    // Reading through a path would create a missing group, so look first.
    wxString value;
    if (!m_config->HasGroup(SectionPath(section)) || !m_config->Read(KeyPath(section, key), &value))
        return std::nullopt;
    return value.utf8_string();
}

void CFileSettingsStore::WriteValue(std::string_view section, std::string_view key, std::string_view value)
{
    m_config->Write(KeyPath(section, key), wxString::FromUTF8(value.data(), value.size()));
    m_dirty = true;
}

bool CFileSettingsStore::RemoveKey(std::string_view section, std::string_view key)
{
    const wxString path = KeyPath(section, key);
    if (!m_config->HasGroup(SectionPath(section)) || !m_config->HasEntry(path))
        return false;
    m_config->DeleteEntry(path, true);
    m_dirty = true;
    return true;
}

bool CFileSettingsStore::RemoveSection(std::string_view section)
{
    if (!m_config->DeleteGroup(SectionPath(section)))
        return false;
    m_dirty = true;
    return true;
}

std::vector<std::string> CFileSettingsStore::ListKeys(std::string_view section) const
{
    std::vector<std::string> keys;
    if (!m_config->HasGroup(SectionPath(section)))
        return keys;
    m_config->SetPath(SectionPath(section));
    wxString name;
    long index = 0;
    for (bool more = m_config->GetFirstEntry(name, index); more; more = m_config->GetNextEntry(name, index))
        keys.push_back(UnescapeName(name));
    m_config->SetPath("/");
    return keys;
}

std::vector<std::string> CFileSettingsStore::ListSections() const
{
    std::vector<std::string> sections;
    m_config->SetPath("/");
    wxString name;
    long index = 0;
    for (bool more = m_config->GetFirstGroup(name, index); more; more = m_config->GetNextGroup(name, index))
        sections.push_back(UnescapeName(name));
    return sections;
}
