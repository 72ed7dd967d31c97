// The per-user settings: values by section and key, as the program keeps
// them between runs. Section and key names are matched without regard to
// ASCII case ("DisPlay" and "Display" are one section); a name keeps the
// spelling it was first written with. Integers are kept as decimal text
// and binary values as hexadecimal text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

class ISettingsStore {
public:
    virtual ~ISettingsStore() = default;

    // A missing value reads as the default. Names must not be empty: an
    // empty name reads as the default and is refused for writing (false).
    std::string GetString(std::string_view section, std::string_view key,
                          std::string_view defaultValue = {}) const;
    bool WriteString(std::string_view section, std::string_view key, std::string_view value);

    // A value that is not a decimal integer in range reads as the default.
    int GetInt(std::string_view section, std::string_view key, int defaultValue) const;
    bool WriteInt(std::string_view section, std::string_view key, int value);

    // False (and `bytes` emptied) when the value is missing or not hex.
    bool GetBinary(std::string_view section, std::string_view key, std::vector<unsigned char>& bytes) const;
    bool WriteBinary(std::string_view section, std::string_view key, const std::vector<unsigned char>& bytes);

    // False when there was nothing to delete. A section goes away with its
    // last key.
    bool DeleteKey(std::string_view section, std::string_view key);
    bool DeleteSection(std::string_view section);

    // Names as first written, in case-insensitive order.
    std::vector<std::string> EnumerateKeys(std::string_view section) const;
    std::vector<std::string> EnumerateSections() const;

    // Makes the changes permanent. Returns the error when that failed.
    [[nodiscard]] virtual std::error_code Flush() = 0;

    // The order of names: ASCII case ignored, then byte order.
    static bool NameLess(std::string_view a, std::string_view b);
    static bool NamesEqual(std::string_view a, std::string_view b);

protected:
    // The storage itself. Names reach these not empty.
    virtual std::optional<std::string> ReadValue(std::string_view section, std::string_view key) const = 0;
    virtual void WriteValue(std::string_view section, std::string_view key, std::string_view value) = 0;
    virtual bool RemoveKey(std::string_view section, std::string_view key) = 0;
    virtual bool RemoveSection(std::string_view section) = 0;
    virtual std::vector<std::string> ListKeys(std::string_view section) const = 0;
    virtual std::vector<std::string> ListSections() const = 0;
};
