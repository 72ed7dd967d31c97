// The user's settings file: a wxFileConfig text file (by default
// vivadov.conf in the user's XDG config folder, see CFolders). The whole
// file is read when the store is made and written back by Flush() through
// a temporary file that is flushed to disk and renamed over the old one,
// so a crash never leaves a half-written file.
#pragma once

#include <memory>
#include <string>

#include "platform/SettingsStore.h"

class CFolders;
class wxFileConfig;

class CFileSettingsStore : public ISettingsStore {
public:
    // Reads `path`; a missing file gives an empty store, and so does a
    // file above kMaxSettingsFileBytes (its load error is then EFBIG) or
    // one that is no regular file (a pipe, a device: NotRegularFileError).
    explicit CFileSettingsStore(std::string path);
    static constexpr long long kMaxSettingsFileBytes = 16ll * 1024 * 1024;
    // Writes unsaved changes; a failure here can no longer be reported, so
    // owners call Flush() themselves first.
    ~CFileSettingsStore() override;

    // "<config folder>/vivadov.conf".
    static std::string DefaultPath(const CFolders& folders);

    const std::string& GetPath() const { return m_path; }
    // Why an existing file could not be read (empty when it was read). Such
    // a store starts empty and its Flush() refuses to overwrite the file.
    std::error_code GetLoadError() const { return m_loadError; }

    std::error_code Flush() override;

protected:
    std::optional<std::string> ReadValue(std::string_view section, std::string_view key) const override;
    void WriteValue(std::string_view section, std::string_view key, std::string_view value) override;
    bool RemoveKey(std::string_view section, std::string_view key) override;
    bool RemoveSection(std::string_view section) override;
    std::vector<std::string> ListKeys(std::string_view section) const override;
    std::vector<std::string> ListSections() const override;

private:
    std::string m_path;
    std::error_code m_loadError;
    std::unique_ptr<wxFileConfig> m_config;
    bool m_dirty = false;
};
