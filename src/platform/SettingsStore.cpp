/*
 * Gives typed access to settings kept as text: integers and bytes become text on the way in and
 * are parsed strictly on the way out. The public methods turn away empty names and hand the rest
 * to the protected virtual methods, where a derived class supplies the storage. Names listed by
 * the storage may come in any order and are sorted here. Writing goes through WriteString, so one
 * check covers text, integers and bytes.
 */
#include "platform/SettingsStore.h"

#include <algorithm>
#include <charconv>

namespace {

// Changes A to Z only. Bytes of multi-byte UTF-8 characters pass as they are, and the result does
// not depend on the locale.
char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = LowerAscii(c);
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

std::string_view Trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

std::vector<std::string> Sorted(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return ISettingsStore::NameLess(a, b); });
    return names;
}

} // namespace

bool ISettingsStore::NameLess(std::string_view a, std::string_view b)
{
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return LowerAscii(a[i]) < LowerAscii(b[i]);
    }
    // When one name is the start of the other, the shorter comes first. Names that differ only in
    // case still get a fixed order by their bytes: "Key" sorts before "key", although NamesEqual
    // takes them as the same.
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

bool ISettingsStore::NamesEqual(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

std::string ISettingsStore::GetString(std::string_view section, std::string_view key,
                                      std::string_view defaultValue) const
{
    if (section.empty() || key.empty())
        return std::string(defaultValue);
    auto value = ReadValue(section, key);
    // A stored empty text is returned as it is; only a missing value gives the default.
    return value ? std::move(*value) : std::string(defaultValue);
}

bool ISettingsStore::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    if (section.empty() || key.empty())
        return false;
    WriteValue(section, key, value);
    return true;
}

int ISettingsStore::GetInt(std::string_view section, std::string_view key, int defaultValue) const
{
    const auto value = section.empty() || key.empty() ? std::nullopt : ReadValue(section, key);
    if (!value)
        return defaultValue;
    std::string_view text = Trimmed(*value);
    // from_chars accepts a minus sign but neither leading blanks nor a plus sign, so these are
    // taken off first: " +42 " reads as 42.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    int number = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be used up: "42x" stops at the x and gives the default, as does a number
    // too large for int.
    return ec == std::errc() && end == text.data() + text.size() && !text.empty() ? number : defaultValue;
}

bool ISettingsStore::WriteInt(std::string_view section, std::string_view key, int value)
{
    return WriteString(section, key, std::to_string(value));
}

bool ISettingsStore::GetBinary(std::string_view section, std::string_view key,
                               std::vector<unsigned char>& bytes) const
{
    bytes.clear();
    const auto value = section.empty() || key.empty() ? std::nullopt : ReadValue(section, key);
    if (!value || value->size() % 2 != 0)
        return false;
    // An empty value passes and gives no bytes; "0aff" gives 10 and 255.
    bytes.reserve(value->size() / 2);
    for (size_t i = 0; i < value->size(); i += 2) {
        const int high = HexDigit((*value)[i]), low = HexDigit((*value)[i + 1]);
        if (high < 0 || low < 0) {
            // Bytes already decoded are dropped, so the caller never gets half a value.
            bytes.clear();
            return false;
        }
        bytes.push_back(static_cast<unsigned char>(high * 16 + low));
    }
    return true;
}

bool ISettingsStore::WriteBinary(std::string_view section, std::string_view key,
                                 const std::vector<unsigned char>& bytes)
{
    static const char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (unsigned char b : bytes) {
        text += kHex[b >> 4];
        text += kHex[b & 15];
    }
    return WriteString(section, key, text);
}

bool ISettingsStore::DeleteKey(std::string_view section, std::string_view key)
{
    return !section.empty() && !key.empty() && RemoveKey(section, key);
}

bool ISettingsStore::DeleteSection(std::string_view section)
{
    return !section.empty() && RemoveSection(section);
}

std::vector<std::string> ISettingsStore::EnumerateKeys(std::string_view section) const
{
    return section.empty() ? std::vector<std::string>() : Sorted(ListKeys(section));
}

std::vector<std::string> ISettingsStore::EnumerateSections() const
{
    return Sorted(ListSections());
}
