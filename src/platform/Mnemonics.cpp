#include "platform/Mnemonics.h"

namespace {

char32_t AsciiUpper(char32_t c)
{
    return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
}

} // namespace

int FindPageByMnemonic(const std::vector<std::string>& captions, char32_t key)
{
    key = AsciiUpper(key);
    if (!((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')))
        return -1;
    for (size_t i = 0; i < captions.size(); ++i) {
        const std::string& caption = captions[i];
        const size_t amp = caption.find('&');
        // The key is ASCII, so comparing the byte after '&' is enough: the
        // lead byte of a wider character never equals it.
        if (amp != std::string::npos && amp + 1 < caption.size() &&
            AsciiUpper(static_cast<unsigned char>(caption[amp + 1])) == key)
            return static_cast<int>(i);
    }
    return -1;
}
