// The tag lexer of the HTML reader: from a "<" in the page text it reads a
// start tag with its attributes, a comment, a document-type declaration or
// a "<%" server tag, and it reads the name of an end tag. It never builds
// elements; the reader's builder does that with what the lexer delivers.
//
// Positions are byte offsets into the text; the text's size is the end of
// every scan. Attribute values keep their quotes as written; a value written
// without quotes is stored in double quotes. Attribute names come out
// upper-cased, with their codes from the attribute table.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "model/Element.h"

class CTagTables;

class CTagLexer {
public:
    // tables gives the attribute codes and the component tag's name; with
    // none, every code stays 0.
    explicit CTagLexer(const CTagTables* tables = nullptr);

    // Reads the tag whose "<" stands at pos. 1: pos is past the tag, with
    // its name and its attributes (in the order written; a name written
    // again is dropped, as browsers keep the first) filled. 0: no tag
    // starts here (a blank after the "<" starts none); pos is past the "<".
    // 2: a start tag runs on to the end of the text (browsers drop it);
    // pos is at the end.
    int ReadTag(size_t& pos, std::string_view text, std::string& tagName,
                std::vector<ParsedAttribute>& attributes) const;

    // The lexers ReadTag chooses from. Each returns 1 with pos just past
    // the tag's ">", or 0 (outputs partly filled, pos undefined).
    // From the first character of the name: 'name attr=value ...>'.
    int ReadTagNameAndAttributes(size_t& pos, std::string_view text, std::string& tagName,
                                 std::vector<ParsedAttribute>& attributes) const;
    // From the "!" of "<!--": the name "!--" and, when the comment holds
    // text, one CONTENT row with it exactly as written. Always 1: a comment
    // with no end runs to the end of the text, as in browsers.
    int ReadComment(size_t& pos, std::string_view text, std::string& tagName,
                    std::vector<ParsedAttribute>& attributes) const;
    // From the "?" of "<?" (an XML declaration or a processing instruction
    // such as "<?php ... ?>"): the name "?" and one CONTENT row with the
    // text up to the closing ">" as written ("?" before it included). The
    // reader keeps it as a comment-kind element named "?". Always 1.
    int ReadProcessingInstruction(size_t& pos, std::string_view text, std::string& tagName,
                                  std::vector<ParsedAttribute>& attributes) const;
    // From the "!" of "<!DOCTYPE" (either case): the name "!DOCTYPE", no
    // attributes; pos past the first ">".
    int ReadDoctype(size_t& pos, std::string_view text, std::string& tagName,
                    std::vector<ParsedAttribute>& attributes) const;

    // Skips spaces, CRs and LFs, then takes the text up to the stop
    // character exactly as written and moves past the stop character. With
    // no stop character ahead the result is empty and pos goes to the end.
    // Always 1.
    static int ReadUntil(size_t& pos, std::string_view text, std::string& out, char stop);

private:
    void LookUpAttributeCodes(std::vector<ParsedAttribute>& attributes) const;
    std::string ComponentTagName() const;

    const CTagTables* m_pTables;
};
