// The character and paragraph format of a text run, and the request record
// that format commands, the text dialog and undo use to change chosen
// fields of it.
#pragma once

#include <array>
#include <string>

#include "util/ColorRef.h"
#include "util/InternedText.h"

// The face name that stands for the application's default text font.
inline constexpr const char* kUseDefaultFace = "USE_DEFAULT";

// Paragraph alignment values.
enum TextAlignment : int {
    ALIGN_LEFT = 1,
    ALIGN_RIGHT = 2,
    ALIGN_CENTER = 3,
};

// (Words first, then small fields and one-bit flags, so that the record
// packs into 32 bytes: every element holds one.)
struct TextFormat {
    // The interned default face, shared by every new format.
    static const InternedText& DefaultFace();

    COLORREF textColor = 0;
    COLORREF backColor = 0;        // highlight colour
    // The editing view's font-cache slot (-1 until resolved) and the word
    // the cache keeps with it; format equality ignores both.
    int fontSlot = -1;
    int fontSlotCompanion = 16;
    InternedText faceName = DefaultFace();
    signed char size = 3; // HTML font size 1 to 7
    signed char alignment = ALIGN_LEFT;
    bool bold : 1 = false;
    bool defaultTextColor : 1 = true;  // the text colour is the page default
    bool defaultBackground : 1 = true; // no own background colour
    bool preformatted : 1 = false;     // white space and line breaks kept, no wrapping
    bool italic : 1 = false;
    bool emphasis : 1 = false;
    bool teletype : 1 = false;
    bool underline : 1 = false;
    bool strike : 1 = false;
    bool strong : 1 = false;
    bool subscript : 1 = false;
    bool superscript : 1 = false;
    bool blink : 1 = false;
    bool link : 1 = false;    // inside a link
    // Inside a link whose own style takes its underline away
    // ("text-decoration: none").
    bool plainLink : 1 = false;
    bool heading : 1 = false; // inside H1 to H6

    // True when the fields that decide how text looks are equal: size,
    // bold, text colour, preformatted, face name (case-sensitive), italic,
    // emphasis, teletype, underline, strike, strong, subscript, superscript,
    // link, plain link and heading. Default-colour flags, background colour, alignment,
    // blink and the font-slot words are not compared.
    bool IsSameFormat(const TextFormat& other) const;
};

// The apply flags of a format change, by index.
enum TextFormatChangeFlag : int {
    TFC_SIZE = 0,
    TFC_BOLD = 1,
    TFC_TEXT_COLOR = 2,
    TFC_ALIGNMENT = 4,
    TFC_FACE = 5,
    TFC_ITALIC = 6,
    TFC_EMPHASIS = 7,
    TFC_UNDERLINE = 8,
    TFC_STRIKE = 9,
    TFC_STRONG = 10,
    TFC_SUBSCRIPT = 11,
    TFC_SUPERSCRIPT = 12,
    TFC_TEXT = 13, // the record's text replaces the run's text
    TFC_BLINK = 14,
    TFC_BACK_COLOR = 15,
    TFC_DEFAULT_TEXT_COLOR = 16,
    TFC_DEFAULT_BACKGROUND = 17,
    TFC_FLAG_COUNT = 24,
};

// A request to change chosen format fields (and optionally a run's text).
struct TextFormatChange {
    std::array<bool, TFC_FLAG_COUNT> apply{};
    int value = 0; // 0 when the record is made from an element
    std::string text;
    TextFormat format;
};

// Internal attribute codes that carry format values to elements through
// set-attributes (rows with an empty name; values as text).
enum FormatAttributeCode : int {
    FMT_ATTR_SIZE = 4000,
    FMT_ATTR_COLOR = 4001,
    FMT_ATTR_FACE = 4002,
    FMT_ATTR_BOLD = 4003,
    FMT_ATTR_LEVEL_UP = 4004,
    FMT_ATTR_LEVEL_DOWN = 4005,
    FMT_ATTR_ITALIC = 4006,
    FMT_ATTR_UNDERLINE = 4007,
    FMT_ATTR_ALIGN = 4008,
    FMT_ATTR_EMPHASIS = 4009,
    FMT_ATTR_STRIKE = 4010,
    FMT_ATTR_STRONG = 4011,
    FMT_ATTR_SUBSCRIPT = 4012,
    FMT_ATTR_SUPERSCRIPT = 4013,
};

constexpr bool IsFormatAttributeCode(int code)
{
    return code >= FMT_ATTR_SIZE && code <= FMT_ATTR_SUPERSCRIPT;
}
