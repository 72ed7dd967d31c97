#include "elements/ElementClass.h"

#include <algorithm>
#include <string_view>

const std::string kFlagSet = "1";

TagTableEntry WithTagCode(const TagTableEntry& row, int code)
{
    TagTableEntry forced = row;
    forced.code = code;
    return forced;
}

bool IsOneBoxTag(int code)
{
    static constexpr int kOneBox[] = {TAG_P,   TAG_HR,    TAG_BR,     TAG_NOBR,     TAG_APPLET,  TAG_EMBED,
                                      TAG_OBJECT, TAG_IMG, TAG_INPUT, TAG_SELECT, TAG_TEXTAREA, TAG_MARQUEE, 0};
    return IsTagInList(code, kOneBox);
}

void TakeRootAttribute(CElement& element, const ParsedAttribute& row)
{
    element.CElement::SetAttributes({&row, 1});
}

void TakeContainerAttribute(CContainerElement& element, const ParsedAttribute& row)
{
    switch (row.code) {
    case ATTR_STYLE:
        element.SetStyle(row.value);
        break;
    case ATTR_CLASS:
        element.SetClass(row.value);
        break;
    default:
        TakeRootAttribute(element, row);
        break;
    }
}

void TakeContainerAttributes(CContainerElement& element, std::span<const ParsedAttribute> rows)
{
    for (const ParsedAttribute& row : rows)
        TakeContainerAttribute(element, row);
}

int MatchKeywordPrefix(const std::string& value, std::span<const char* const> keywords)
{
    std::string text = value;
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front())
        text = text.substr(1, text.size() - 2);
    if (text.size() > 20)
        text.resize(20);
    if (text.empty())
        return -1;
    UpperCaseName(text);
    for (size_t i = 0; i < keywords.size(); ++i) {
        std::string keyword = keywords[i];
        UpperCaseName(keyword);
        const size_t n = std::min(keyword.size(), text.size());
        if (std::string_view(keyword).substr(0, n) == std::string_view(text).substr(0, n))
            return static_cast<int>(i);
    }
    return -1;
}
