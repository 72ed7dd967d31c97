/*
 * Turns a comma-separated face list into one face, asking the current IFontFaces which families
 * exist. The list is split and trimmed, then its names are tried in order: a generic family
 * settles the answer at once, while another name is taken if it is installed, or else through its
 * metric twin. The answer depends on the faces object current at the call, so SetFontFaces has to
 * come first for lists to be matched against the system's fonts.
 */
#include "platform/FontFaces.h"

#include <cctype>
#include <vector>

namespace {

ServiceSlot<IFontFaces, CAnyFontFaces> g_faces;

struct Stand {
    const char* name; // lower case
    const char* face;
};

// What browsers here show for the generic families.
constexpr Stand kGeneric[] = {
    {"sans-serif", "Liberation Sans"},
    {"serif", "Liberation Serif"},
    {"monospace", "Liberation Mono"},
};

// Faces of other systems with a metric-compatible face here.
constexpr Stand kMetricTwins[] = {
    {"arial", "Liberation Sans"},       {"helvetica", "Liberation Sans"},
    {"times new roman", "Liberation Serif"}, {"times", "Liberation Serif"},
    {"courier new", "Liberation Mono"}, {"courier", "Liberation Mono"},
};

std::string Lower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::vector<std::string> SplitNames(std::string_view list)
{
    std::vector<std::string> names;
    size_t start = 0;
    // start may equal list.size(): after "a," one more pass finds an empty name, which is dropped,
    // and then start moves past the end.
    while (start <= list.size()) {
        size_t end = list.find(',', start);
        if (end == std::string_view::npos)
            end = list.size();
        std::string_view name = list.substr(start, end - start);
        auto isTrim = [](char c) { return c == ' ' || c == '\t' || c == '"' || c == '\'' || c == '\r' || c == '\n'; };
        while (!name.empty() && isTrim(name.front()))
            name.remove_prefix(1);
        while (!name.empty() && isTrim(name.back()))
            name.remove_suffix(1);
        if (!name.empty())
            names.emplace_back(name);
        start = end + 1;
    }
    return names;
}

// Compares exactly, so callers pass the name through Lower first; null means the table has no such
// name.
const char* StandIn(const Stand* table, size_t count, const std::string& lower)
{
    for (size_t i = 0; i < count; ++i)
        if (lower == table[i].name)
            return table[i].face;
    return nullptr;
}

} // namespace

IFontFaces& GetFontFaces()
{
    return g_faces.Get();
}

IFontFaces* SetFontFaces(IFontFaces* faces)
{
    return g_faces.Set(faces);
}

FaceChoice ChooseFace(std::string_view list)
{
    FaceChoice choice;
    const std::vector<std::string> names = SplitNames(list);
    IFontFaces& faces = GetFontFaces();
    for (const std::string& name : names) {
        const std::string lower = Lower(name);
        // Tested before HasFamily, because the default faces accept every name and would leave
        // "serif" as it is.
        if (const char* face = StandIn(kGeneric, std::size(kGeneric), lower)) {
            // Without the browsers' face the toolkit resolves the generic name.
            choice.face = faces.HasFamily(face) ? face : lower;
            // "Courier New, monospace" leaves this false even when the search ends at monospace,
            // since the list has two names.
            choice.genericMonospace = names.size() == 1 && lower == "monospace";
            return choice;
        }
        if (faces.HasFamily(name)) {
            choice.face = name;
            return choice;
        }
        // Reached only when the name itself is absent: without Arial, "Arial, serif" gives
        // Liberation Sans if that is installed, else the loop goes on to serif.
        const char* twin = StandIn(kMetricTwins, std::size(kMetricTwins), lower);
        if (twin && faces.HasFamily(twin)) {
            choice.face = twin;
            return choice;
        }
    }
    return choice;
}
