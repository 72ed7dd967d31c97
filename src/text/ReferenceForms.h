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

    // The reference the page wrote for cp (with "&", without ";") when it
    // wrote cp that way more often than as it stands; null otherwise.
    const std::string* ReferenceFor(char32_t cp) const;
    // True when the page wrote cp as it stands at least as often as by
    // reference (and at least once).
    bool WroteAsItStands(char32_t cp) const;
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
