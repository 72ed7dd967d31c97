// The folders a run works with: the read-only data folder, the user's
// per-user folders for settings, state and cache (XDG base directories,
// each with a "vivadov" subfolder made on demand), and the run's private
// temporary folder.
#pragma once

#include <string>
#include <system_error>

class CFolders {
public:
    CFolders();
    // Removes the run's temporary folder with everything in it, when this
    // object made one and was not asked to keep it.
    ~CFolders();
    CFolders(const CFolders&) = delete;
    CFolders& operator=(const CFolders&) = delete;

    // Tables, themes, layouts, clip art, tips: VIVADOV_DATA_DIR when set,
    // else "data" next to the executable, else <prefix>/share/vivadov.
    const std::string& DataFolder() const { return m_dataFolder; }

    // $XDG_CONFIG_HOME/vivadov (default ~/.config/vivadov): settings.
    // $XDG_STATE_HOME/vivadov (default ~/.local/state/vivadov): run log,
    // user toolbars, program list.
    // $XDG_CACHE_HOME/vivadov (default ~/.cache/vivadov): download cache.
    // $XDG_DATA_HOME/vivadov (default ~/.local/share/vivadov): the user's
    // copies of data files (themes saved, layout index and previews).
    // Each is created (mode 0700) when missing; a failure to create it is
    // put in `ec` when given, and the path is returned all the same.
    std::string ConfigFolder(std::error_code* ec = nullptr) const;
    std::string StateFolder(std::error_code* ec = nullptr) const;
    std::string CacheFolder(std::error_code* ec = nullptr) const;
    std::string UserDataFolder(std::error_code* ec = nullptr) const;

    // The run's private temporary folder (mode 0700), made on the first
    // call under the cache folder, or under /tmp when that cannot be used.
    // Empty when no folder could be made (the reason goes to `ec`).
    const std::string& TempFolder(std::error_code* ec = nullptr);
    // The temporary folder outlives this object, as after a crash: the
    // run log lists copies in it for the next start.
    void KeepTempFolder() { m_bKeepTempFolder = true; }

    // True when `path` is, by name, a run temporary folder as TempFolder
    // makes them ("run-" or "vivadov-" and six mkdtemp characters, directly
    // under the cache folder or /tmp), and is a real folder (not a link)
    // owned by this user. Only such folders may be removed on a file's word.
    bool IsRunTempFolder(const std::string& path) const;

    // The data folder rule on its own: `envValue` is VIVADOV_DATA_DIR (null
    // or empty when unset), `exePath` the executable's absolute path.
    static std::string FindDataFolder(const char* envValue, const std::string& exePath);
    // The executable's absolute path (from /proc/self/exe).
    static std::string ExecutablePath();

private:
    std::string UserFolder(const char* envName, const char* homeRelative, std::error_code* ec) const;

    std::string m_dataFolder;
    std::string m_tempFolder;
    bool m_bKeepTempFolder = false;
};
