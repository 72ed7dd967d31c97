/*
 * Recognizes applets by comparing a class name with the part before the bar in string-table
 * entries. One table pairs each entry with its label, and the lookups walk it in order until the
 * first match. The parameter check builds on the same class test and then looks at the name's
 * prefix.
 */
#include "platform/ComponentApplets.h"

#include <array>

#include "platform/StringTable.h"
#include "util/AsciiText.h"
#include "util/QuoteText.h"
#include "util/StringIds.h"

namespace {

struct ComponentEntry {
    unsigned id;    // "ClassFile.class|Name"
    unsigned label; // the label an applet of the component shows
};

// In the order the components are looked up.
constexpr std::array<ComponentEntry, 7> kComponents{{
    {IDS_COMPONENT_ANIMATION, IDS_COMPONENT_ANIMATION_TITLE},
    {IDS_COMPONENT_AUDIO, IDS_COMPONENT_AUDIO_TITLE},
    {IDS_COMPONENT_CLOCK, IDS_COMPONENT_CLOCK_TITLE},
    {IDS_COMPONENT_NERVOUS, IDS_COMPONENT_NERVOUS_TITLE},
    {IDS_COMPONENT_SCROLLER, IDS_COMPONENT_SCROLLER_TITLE},
    {IDS_COMPONENT_SWIRL, IDS_COMPONENT_SWIRL_TITLE},
    {IDS_COMPONENT_WORD_WHEEL, IDS_COMPONENT_WORD_WHEEL_TITLE},
}};

// With the entry "ClassFile.class|Name" the bar is at 15, so the first 15 characters,
// "ClassFile.class", are compared and "classfile.CLASS" matches. An entry without a bar matches
// nothing, not even an empty name.
bool MatchesEntry(const std::string& className, unsigned id)
{
    const std::string entry = LoadString(id);
    const size_t bar = entry.find('|');
    return bar != std::string::npos && ascii::EqualsNoCase(entry.substr(0, bar), className);
}

bool StartsWith(const std::string& text, const char* prefix)
{
    // Searching backwards from position 0 can only match at the start, so the rest of the text is
    // not scanned.
    return text.rfind(prefix, 0) == 0;
}

} // namespace

bool IsComponentApplet(const std::string& className, unsigned componentId)
{
    const std::string name = StripQuotes(className);
    if (componentId != 0)
        return MatchesEntry(name, componentId);
    for (const ComponentEntry& c : kComponents)
        if (MatchesEntry(name, c.id))
            return true;
    return false;
}

bool IsComponentFileParam(const std::string& className, const std::string& paramName)
{
    const std::string name = StripQuotes(paramName);
    // className goes in with its quotes, since IsComponentApplet strips them itself.
    if (IsComponentApplet(className, IDS_COMPONENT_ANIMATION))
        return StartsWith(name, "image");
    if (IsComponentApplet(className, IDS_COMPONENT_AUDIO))
        return StartsWith(name, "image") || StartsWith(name, "greeting") || StartsWith(name, "looping");
    return false;
}

std::string ComponentAppletLabel(const std::string& className)
{
    const std::string name = StripQuotes(className);
    for (const ComponentEntry& c : kComponents)
        if (MatchesEntry(name, c.id))
            return LoadString(c.label);
    return {};
}
