/*
 * Compares two text formats field by field for looks, and supplies the one shared face name that
 * new formats start with.
 */
#include "model/TextFormat.h"

bool TextFormat::IsSameFormat(const TextFormat& other) const
{
    return size == other.size && bold == other.bold && textColor == other.textColor &&
           preformatted == other.preformatted && faceName == other.faceName && italic == other.italic &&
           emphasis == other.emphasis && teletype == other.teletype && underline == other.underline &&
           strike == other.strike && strong == other.strong && subscript == other.subscript &&
           superscript == other.superscript && link == other.link && plainLink == other.plainLink &&
           heading == other.heading;
}

const InternedText& TextFormat::DefaultFace()
{
    // Built on the first call, so a format constructed during static initialisation still gets a
    // ready face.
    static const InternedText face(kUseDefaultFace);
    return face;
}
