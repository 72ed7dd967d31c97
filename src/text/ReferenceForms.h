// How a page spelled its characters outside ASCII: the reference it wrote
// for a character (such as "&eacute;" or "&#233;") and how often, against
// how often it wrote the character as it stands. The reader keeps
// characters, not the references they were written with; a save asks this
// record so that the page's own spelling comes back.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

// Characters a reader of the source cannot tell from a blank or from
// nothing (no-break and other fixed-width spaces, the soft hyphen, joiners
// and direction marks): written by name unless the page wrote them as they
// stand.
bool IsHiddenCharacter(char32_t cp);

class CReferenceForms {
public:
    // Learns the forms of a page's text as read (UTF-8, references not yet
    // decoded). Every reference to one character outside ASCII counts; of
    // the characters as they stand only those that were also written by
    // reference and the hidden ones, or with everyCharacter all of them.
    static CReferenceForms Learn(std::string_view pageText, bool everyCharacter = false);

    // How the page wrote cp: the reference it used (with "&", without
    // ";"), or null with asItStands set when it wrote cp as it stands, or
    // null with asItStands clear when it never wrote cp. Where it wrote cp
    // both ways the form it used more often wins (as it stands on a tie),
    // so the fewest occurrences change.
    const std::string* FormOf(char32_t cp, bool& asItStands) const;
    bool IsEmpty() const { return m_forms.empty(); }

private:
    struct Form {
        std::string reference; // the first one written
        uint32_t asReference = 0;
        uint32_t asCharacter = 0;
    };
    const Form* Find(char32_t cp) const;

    std::unordered_map<char32_t, Form> m_forms;
};
