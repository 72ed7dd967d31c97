// Settings kept in memory only: the store of tests and of runs that must
// not touch the user's settings.
#pragma once

#include <map>

#include "platform/SettingsStore.h"

// The overrides are protected, so callers holding this class reach them through ISettingsStore.
class CMemorySettingsStore : public ISettingsStore {
public:
    // There is nothing to write out, and a default error_code means success.
    std::error_code Flush() override { return {}; }

protected:
    std::optional<std::string> ReadValue(std::string_view section, std::string_view key) const override;
    void WriteValue(std::string_view section, std::string_view key, std::string_view value) override;
    bool RemoveKey(std::string_view section, std::string_view key) override;
    bool RemoveSection(std::string_view section) override;
    std::vector<std::string> ListKeys(std::string_view section) const override;
    std::vector<std::string> ListSections() const override;

private:
    // is_transparent lets find take a string_view without building a std::string for the lookup.
    struct CaseInsensitiveLess {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };
    using Section = std::map<std::string, std::string, CaseInsensitiveLess>;

    // Each section held here has at least one key.
    std::map<std::string, Section, CaseInsensitiveLess> m_sections;
};
