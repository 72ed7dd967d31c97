// Converting page text (UTF-8 in memory) into the encoding a page is saved
// in. A page is written in the encoding it was read in; a character that
// encoding cannot hold is written as a numeric character reference.
#pragma once

#include <string>
#include <string_view>

enum class TextEncoding {
    Utf8,
    Windows1252,
    Latin1, // ISO-8859-1
    Ascii,  // US-ASCII
};

// The encoding a charset name stands for ("utf-8", "windows-1252",
// "iso-8859-1", "us-ascii" and their usual aliases, any letter case).
// False for a name this program cannot write.
bool FindTextEncoding(std::string_view name, TextEncoding& out);
// The charset name used for an encoding in a META tag ("UTF-8", ...).
const char* TextEncodingName(TextEncoding encoding);

// True when the encoding has a character for cp (UTF-8 has every one).
bool EncodingHasCharacter(TextEncoding encoding, char32_t cp);

// The bytes of UTF-8 text in the target encoding. Each character the
// encoding lacks becomes "&#N;" (N decimal). A byte that starts no valid
// UTF-8 sequence is copied unchanged, so nothing is lost.
std::string EncodeFromUtf8(std::string_view text, TextEncoding encoding);
