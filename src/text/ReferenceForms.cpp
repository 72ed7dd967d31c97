#include "text/ReferenceForms.h"

#include <array>

#include "util/CharRefs.h"
#include "util/Utf8.h"

bool IsHiddenCharacter(char32_t cp)
{
    switch (cp) {
    case 0xA0:   // no-break space
    case 0xAD:   // soft hyphen
    case 0x2002: // en space
    case 0x2003: // em space
    case 0x2009: // thin space
    case 0x200C: // zero-width non-joiner
    case 0x200D: // zero-width joiner
    case 0x200E: // left-to-right mark
    case 0x200F: // right-to-left mark
        return true;
    default:
        return false;
    }
}

namespace {

// The references pages are full of, read without a search of the names
// browsers know: the markup characters' (ASCII, so not learned) and the
// no-break space's. The bytes taken, or 0 for any other.
size_t ReadCommonReference(std::string_view text, size_t at, char32_t& cp)
{
    static constexpr struct {
        std::string_view name;
        char32_t cp;
    } kCommon[] = {{"&amp;", U'&'}, {"&lt;", U'<'}, {"&gt;", U'>'}, {"&quot;", U'"'}, {"&nbsp;", 0xA0}};
    const std::string_view rest = text.substr(at, 6);
    for (const auto& common : kCommon) {
        if (rest.starts_with(common.name)) {
            cp = common.cp;
            return common.name.size();
        }
    }
    return 0;
}

} // namespace

CReferenceForms CReferenceForms::Learn(std::string_view text, bool everyCharacter)
{
    CReferenceForms forms;
    for (size_t at = text.find('&'); at != std::string_view::npos; at = text.find('&', at + 1)) {
        char32_t first = 0;
        char32_t second = 0;
        size_t length = ReadCommonReference(text, at, first);
        if (length == 0)
            length = ReadCharacterReference(text, at, first, second);
        if (length == 0)
            continue;
        if (second == 0 && first >= 0x80 && IsUnicodeCharacter(first)) {
            Form& form = forms.m_forms[first];
            if (form.asReference++ == 0) {
                std::string_view written = text.substr(at, length);
                if (written.back() == ';')
                    written.remove_suffix(1);
                form.reference.assign(written);
            }
        }
        at += length - 1;
    }
    // The characters to count as they stand: all of them, or the hidden
    // ones and those written by reference. Bytes that start none of them
    // are stepped over undecoded, as are bit cp % 64 misses.
    std::array<bool, 256> counted{};
    uint64_t referenced = 0;
    counted.fill(everyCharacter);
    for (const char32_t hidden : {char32_t{0xA0}, char32_t{0x2002}}) // the leading bytes of every hidden one
        counted[static_cast<unsigned char>(ToUtf8(hidden)[0])] = true;
    for (const auto& entry : forms.m_forms) {
        counted[static_cast<unsigned char>(ToUtf8(entry.first)[0])] = true;
        referenced |= uint64_t{1} << (entry.first % 64);
    }
    for (size_t i = AsciiRunEnd(text, 0); i < text.size(); i = AsciiRunEnd(text, i)) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (!counted[lead]) {
            i += lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
            continue;
        }
        size_t length = 1;
        const char32_t cp = DecodeUtf8(text, i, &length);
        i += length;
        if (cp == kInvalidUtf8)
            continue;
        if (everyCharacter || IsHiddenCharacter(cp))
            ++forms.m_forms[cp].asCharacter;
        else if ((referenced >> (cp % 64)) & 1)
            if (const auto it = forms.m_forms.find(cp); it != forms.m_forms.end())
                ++it->second.asCharacter;
    }
    return forms;
}

const CReferenceForms::Form* CReferenceForms::Find(char32_t cp) const
{
    if (m_forms.empty())
        return nullptr;
    const auto it = m_forms.find(cp);
    return it == m_forms.end() ? nullptr : &it->second;
}

const std::string* CReferenceForms::FormOf(char32_t cp, bool& asItStands) const
{
    const Form* form = Find(cp);
    asItStands = form && form->asCharacter > 0 && form->asCharacter >= form->asReference;
    return form && !asItStands && form->asReference > 0 ? &form->reference : nullptr;
}
