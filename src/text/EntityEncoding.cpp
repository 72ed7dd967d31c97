#include "text/EntityEncoding.h"

#include <string>

#include "text/ReferenceForms.h"
#include "util/CharRefs.h"

// The tables' spelling alone (the paste helper's too) is EntityEncodeText.
std::string EncodeCharacterEntities(const std::string& text)
{
    return EntityEncodeText(text);
}

std::string EncodeCharacterEntities(const std::string& text, const CharEntityTables& tables)
{
    return EntityEncodeText(text, tables);
}

namespace {

class PageSpeller final : public CNonAsciiSpelling {
public:
    PageSpeller(const PageSpelling& page, const CharEntityTables& tables)
        : m_page(page), m_tables(tables), m_bReadInEncoding(page.declared || page.encoding != TextEncoding::Utf8)
    {
    }

    const std::string* SpellingOf(char32_t cp) const override
    {
        if (m_page.forms) {
            bool asItStands = false;
            if (const std::string* reference = m_page.forms->FormOf(cp, asItStands))
                return reference;
            if (asItStands && EncodingHasCharacter(m_page.encoding, cp))
                return nullptr;
        }
        if (m_bReadInEncoding && !IsHiddenCharacter(cp) && EncodingHasCharacter(m_page.encoding, cp))
            return nullptr;
        if (const std::string* name = FindEntityName(cp, m_tables))
            return name;
        // Browsers read a page that names no encoding as Windows-1252: a
        // character without a name goes as a numeric reference.
        if (!m_bReadInEncoding && cp >= 0x80) {
            m_numeric = "&#" + std::to_string(static_cast<unsigned long>(cp));
            return &m_numeric;
        }
        return nullptr;
    }

private:
    const PageSpelling& m_page;
    const CharEntityTables& m_tables;
    // Browsers read the page in its encoding.
    bool m_bReadInEncoding;
    mutable std::string m_numeric; // the last numeric reference given
};

} // namespace

void AppendCharacterEntities(std::string_view text, const PageSpelling& page, std::string& out)
{
    AppendCharacterEntities(text, page, AppCharEntityTables(), out);
}

void AppendCharacterEntities(std::string_view text, const PageSpelling& page, const CharEntityTables& tables,
                             std::string& out)
{
    AppendEntityEncodedText(text, tables, PageSpeller(page, tables), out);
}
