/*
 * Finds character edges by decoding around an offset; no state is kept between calls.
 * Utf8CharLengthAt supplies lengths, Utf8IsCharBoundary judges an offset with them, and the floor,
 * next and previous steps build on that test. Offsets past the end are accepted and give a fixed
 * answer or are clamped to size().
 */
#include "util/Utf8Boundary.h"

size_t Utf8CharLengthAt(std::string_view text, size_t offset)
{
    if (offset >= text.size())
        return 0;
    size_t length = 1;
    DecodeUtf8(text, offset, &length);
    return length;
}

char32_t Utf8CodePointAt(std::string_view text, size_t offset)
{
    if (offset >= text.size())
        return 0;
    size_t length = 1;
    char32_t cp = DecodeUtf8(text, offset, &length);
    return cp == kInvalidUtf8 ? static_cast<unsigned char>(text[offset]) : cp;
}

bool Utf8IsCharBoundary(std::string_view text, size_t offset)
{
    if (offset == 0 || offset == text.size())
        return true;
    if (offset > text.size())
        return false;
    // Not a boundary only when a valid character that starts at most three
    // bytes before offset reaches past it.
    size_t start = offset;
    // A UTF-8 character has at most four bytes, so three steps back are enough to meet its lead
    // byte. In C2 A0, offset 1 finds the lead at 0 with length 2, and 0 + 2 > 1 means no boundary.
    for (int back = 0; back < 3 && start > 0; ++back) {
        --start;
        if ((static_cast<unsigned char>(text[start]) & 0xC0) != 0x80)
            return start + Utf8CharLengthAt(text, start) <= offset;
    }
    return true;
}

size_t Utf8FloorBoundary(std::string_view text, size_t offset)
{
    if (offset >= text.size())
        return text.size();
    while (offset > 0 && !Utf8IsCharBoundary(text, offset))
        --offset;
    return offset;
}

size_t Utf8NextBoundary(std::string_view text, size_t offset)
{
    if (offset >= text.size())
        return text.size();
    size_t start = Utf8FloorBoundary(text, offset);
    return start + Utf8CharLengthAt(text, start);
}

size_t Utf8PrevBoundary(std::string_view text, size_t offset)
{
    if (offset == 0)
        return 0;
    if (offset > text.size())
        offset = text.size();
    return Utf8FloorBoundary(text, offset - 1);
}
