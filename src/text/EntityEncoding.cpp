#include "text/EntityEncoding.h"

#include "util/CharRefs.h"

// The page writer and the paste helper spell characters the same way; the
// one implementation is EntityEncodeText.
std::string EncodeCharacterEntities(const std::string& text)
{
    return EntityEncodeText(text);
}

std::string EncodeCharacterEntities(const std::string& text, const CharEntityTables& tables)
{
    return EntityEncodeText(text, tables);
}

void AppendCharacterEntities(std::string_view text, std::string& out)
{
    AppendEntityEncodedText(text, AppCharEntityTables(), out);
}
