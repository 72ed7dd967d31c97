// Looking into HTML and script text without building elements: is a text
// HTML, plain text or binary; does a quote close an attribute value; one
// attribute's value from a tag's text; attribute values or element contents
// from a whole file; the function a script declaration defines; and tests on
// tag codes and word lists.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// What GetBufferTextKind says a loaded text is.
enum TextKind : int {
    TEXT_BINARY = 1, // not text: the reader refuses it
    TEXT_PLAIN = 2,  // plain text, wrapped as a page when read
    TEXT_HTML = 3,
};

// TEXT_BINARY when the first bytes hold a NUL, or a stray control byte
// (IsStrayControl) and no tag (UTF-8 and Windows-1252 text are text, with
// or without a byte-order mark); else TEXT_HTML when it holds a tag in any
// letter case ("<" and a letter or "/" and a letter, with a ">" before the
// next "<"), a comment or declaration, "<?" or "<%"; else TEXT_PLAIN. A page
// with a stray control byte in its text is a page all the same.
int GetBufferTextKind(const char* text, size_t length);
int GetTextKind(const std::string& text);

// A control byte that text files do not hold: below 0x20 and none of tab,
// line feed, vertical tab, form feed, carriage return and the old
// end-of-file mark 0x1A. A page writes such a character as a numeric
// reference.
bool IsStrayControl(unsigned char c);

// Asked for a quote character at q inside a tag's text: 1 when it delimits
// an attribute value (opens or closes it), 0 when it belongs to the value
// (a quote of the other kind nested in it, or one followed by more value).
int IsClosingAttributeQuote(std::string_view text, size_t q);

// The value of the attribute name (upper case) in a tag's text, as written
// with its quotes; empty when the tag has none. Blanks around "=" are
// allowed; the name must stand after white space, so "SRC" is not found in
// "LOWSRC=".
std::string GetTagAttributeValue(const std::string& tagText, const std::string& name);

// Appends to values the unquoted, non-empty value of the attribute in every
// tag of a page file (.htm, .html, .asp) whose name begins with tagName (so
// "A" also reads AREA tags). Other and missing files add nothing.
void CollectTagAttributeValues(const std::string& path, const std::string& tagName,
                               const std::string& attributeName, std::vector<std::string>& values);

// The contents of every tagName element (start and end tags found without
// regard to case) in the first length bytes, joined by "\n"; with
// includeTags the start and end tags are part of each piece.
std::string ExtractTagContent(const char* buffer, size_t length, const std::string& tagName, bool includeTags);
// The contents of the STYLE elements in the first 10000 bytes of a file;
// empty for a file that cannot be read or holds 10 bytes or fewer.
std::string ReadStyleTagFromFile(const std::string& path);

// The name of the function that a script declaration defines: after
// "function " (isJavaScript = 1), up to and including the first ")", else up
// to the first "{" or line break; after "sub " (isJavaScript = 0), up to and
// including the first ")", else up to the first line break. Empty text when
// neither is found.
std::string ParseScriptFunctionName(const std::string& declaration, int& isJavaScript);

// 1 for the tags laid out as blocks, else 0.
int IsBlockTag(int tagCode);
// 1 for the tags whose style-sheet margins, borders and padding apply.
int IsBoxStyledTag(int tagCode);

// 1 when the word (case ignored) is one of the words of a list separated by
// "," or by blanks; the word "." is never found.
int WordListContains(const std::string& word, const std::string& list);

// The characters of the text in reverse order (UTF-8 characters stay whole).
std::string ReverseString(const std::string& text);

// True for the blocks whose box spans the width they flow in, from their
// first line's top to their last line's bottom (paragraphs, headings,
// divisions, lists, quotes and the like); table parts, pictures and fields
// have boxes of their own.
bool IsFlowBlockTag(int tagCode);
