#include "text/ReferenceForms.h"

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

CReferenceForms CReferenceForms::Learn(std::string_view text, bool everyCharacter)
{
    CReferenceForms forms;
    for (size_t at = text.find('&'); at != std::string_view::npos; at = text.find('&', at + 1)) {
        char32_t first = 0;
        char32_t second = 0;
        const size_t length = ReadCharacterReference(text, at, first, second);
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
    for (size_t i = AsciiRunEnd(text, 0); i < text.size(); i = AsciiRunEnd(text, i)) {
        size_t length = 1;
        const char32_t cp = DecodeUtf8(text, i, &length);
        i += length;
        if (cp == kInvalidUtf8)
            continue;
        if (everyCharacter || IsHiddenCharacter(cp)) {
            ++forms.m_forms[cp].asCharacter;
        } else if (!forms.m_forms.empty()) {
            if (const auto it = forms.m_forms.find(cp); it != forms.m_forms.end())
                ++it->second.asCharacter;
        }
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

const std::string* CReferenceForms::ReferenceFor(char32_t cp) const
{
    const Form* form = Find(cp);
    return form && form->asReference > form->asCharacter ? &form->reference : nullptr;
}

bool CReferenceForms::WroteAsItStands(char32_t cp) const
{
    const Form* form = Find(cp);
    return form && form->asCharacter > 0 && form->asCharacter >= form->asReference;
}
