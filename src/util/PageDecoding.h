// Reading a page file's bytes as UTF-8 text. The encoding is decided, in
// order, by a byte-order mark, by a META charset in the page's head, by the
// bytes being valid UTF-8, and else the page is Windows-1252. The encoding
// found is kept with the text so that a save can write the page back in it.
#pragma once

#include <string>
#include <string_view>

enum class PageEncoding {
    Utf8,
    Windows1252, // also pages that declare ISO-8859-1 or US-ASCII
    Utf16LE,
    Utf16BE,
};

struct DecodedPage {
    // The page as UTF-8, without the byte-order mark. Bytes that are UTF-8
    // as they stand are not copied: the text is then a view of them, valid
    // while they are.
    std::string_view Text() const { return converted ? std::string_view(convertedText) : unchangedBytes; }

    PageEncoding encoding = PageEncoding::Utf8;
    bool byteOrderMark = false;    // the file began with one
    bool declared = false;         // a byte-order mark or a META charset named the encoding
    bool binary = false;           // not text at all: the reader refuses it
    bool converted = false;        // the text is convertedText, else unchangedBytes
    std::string convertedText;
    std::string_view unchangedBytes;
};

// Decodes a page file's bytes. Nothing is lost: where a page declares UTF-8
// but holds a byte that is not, that byte is read as Windows-1252.
DecodedPage DecodePageBytes(std::string_view bytes);

// The charset the META of a page's head declares, lower-cased (from
// 'charset=' in any META tag before the body); empty when there is none.
std::string FindMetaCharset(std::string_view bytes);

// The encoding a charset name stands for; false for names not read here.
bool PageEncodingFromCharset(std::string_view charset, PageEncoding& out);

// The name a page's META uses for the encoding ("utf-8", "windows-1252",
// "utf-16le", "utf-16be").
const char* PageEncodingName(PageEncoding encoding);

// The character of a Windows-1252 byte (bytes without one keep their own
// value, so every byte reads back the same).
char32_t Windows1252ToUnicode(unsigned char byte);
