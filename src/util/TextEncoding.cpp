#include "util/TextEncoding.h"

#include <array>

#include "util/Utf8.h"

namespace {

// Characters of the bytes 0x80 to 0x9F in Windows-1252; 0 where the code
// page has no character.
constexpr std::array<char32_t, 32> kCp1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The byte of cp in a single-byte encoding, or -1 when it has none.
int SingleByteOf(char32_t cp, TextEncoding encoding)
{
    if (cp < 0x80)
        return static_cast<int>(cp);
    switch (encoding) {
    case TextEncoding::Ascii:
        return -1;
    case TextEncoding::Latin1:
        return cp <= 0xFF ? static_cast<int>(cp) : -1;
    case TextEncoding::Windows1252:
        if (cp >= 0xA0 && cp <= 0xFF)
            return static_cast<int>(cp);
        // The five bytes the code page leaves without a character are read
        // as the characters of their own value: they go back as those bytes.
        if (cp < 0xA0 && kCp1252High[cp - 0x80] == 0)
            return static_cast<int>(cp);
        for (size_t i = 0; i < kCp1252High.size(); ++i)
            if (kCp1252High[i] == cp)
                return static_cast<int>(0x80 + i);
        return -1;
    case TextEncoding::Utf8:
        break;
    }
    return -1;
}

} // namespace

bool FindTextEncoding(std::string_view name, TextEncoding& out)
{
    const std::string key = AsciiLower(AsciiTrim(name));
    struct Alias {
        const char* name;
        TextEncoding encoding;
    };
    static constexpr Alias kAliases[] = {
        {"utf-8", TextEncoding::Utf8},
        {"utf8", TextEncoding::Utf8},
        {"windows-1252", TextEncoding::Windows1252},
        {"cp1252", TextEncoding::Windows1252},
        {"x-cp1252", TextEncoding::Windows1252},
        {"iso-8859-1", TextEncoding::Latin1},
        {"iso8859-1", TextEncoding::Latin1},
        {"latin1", TextEncoding::Latin1},
        {"us-ascii", TextEncoding::Ascii},
        {"ascii", TextEncoding::Ascii},
    };
    for (const Alias& alias : kAliases) {
        if (key == alias.name) {
            out = alias.encoding;
            return true;
        }
    }
    return false;
}

const char* TextEncodingName(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        return "UTF-8";
    case TextEncoding::Windows1252:
        return "windows-1252";
    case TextEncoding::Latin1:
        return "ISO-8859-1";
    case TextEncoding::Ascii:
        return "US-ASCII";
    }
    return "UTF-8";
}

bool EncodingHasCharacter(TextEncoding encoding, char32_t cp)
{
    return encoding == TextEncoding::Utf8 || SingleByteOf(cp, encoding) >= 0;
}

std::string EncodeFromUtf8(std::string_view text, TextEncoding encoding)
{
    if (encoding == TextEncoding::Utf8)
        return std::string(text);
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        size_t length = 1;
        const char32_t cp = DecodeUtf8(text, pos, &length);
        if (cp == kInvalidUtf8) {
            out += text[pos];
        } else if (const int byte = SingleByteOf(cp, encoding); byte >= 0) {
            out += static_cast<char>(byte);
        } else {
            out += "&#" + std::to_string(static_cast<unsigned long>(cp)) + ";";
        }
        pos += length;
    }
    return out;
}
