/*
 * Turns UTF-8 text into another encoding one character at a time: each is decoded, looked up and
 * written as a single byte, or spelled out as a number when there is no such byte. SingleByteOf
 * holds the rules of the one-byte encodings and answers both EncodingHasCharacter and
 * EncodeFromUtf8, so the test and the conversion agree. No state is kept between calls.
 */
#include "util/TextEncoding.h"

#include "util/PageDecoding.h"
#include "util/Utf8.h"

namespace {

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
        // Windows-1252 matches Unicode from 0xA0 to 0xFF, so only the 32 bytes below that need the
        // search: U+20AC is found at 0x80.
        if (cp >= 0xA0 && cp <= 0xFF)
            return static_cast<int>(cp);
        // The five bytes the code page leaves without a character are read
        // as the characters of their own value: they go back as those bytes.
        for (int byte = 0x80; byte < 0xA0; ++byte)
            if (Windows1252ToUnicode(static_cast<unsigned char>(byte)) == cp)
                return byte;
        return -1;
    case TextEncoding::Utf8:
        break;
    }
    return -1;
}

} // namespace

bool FindTextEncoding(std::string_view name, TextEncoding& out)
{
    // Aliases are compared exactly with this trimmed, lower-cased key, so a table entry holding a
    // capital letter could not match.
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
    // Only a negative result means "none": 0 is a real byte, so U+0000 counts as present.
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
            // U+00E9 bound for US-ASCII comes out as "&#233;".
            out += "&#" + std::to_string(static_cast<unsigned long>(cp)) + ";";
        }
        // After an invalid byte length is 1, so the loop steps over that byte alone and decoding
        // resumes at the next.
        pos += length;
    }
    return out;
}
