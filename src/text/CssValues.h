// Small conversions shared by the style code and the site code: CSS colour
// text to a colour and back, the background-image url() of a rule or of a
// STYLE attribute between a file URL (while a page is edited) and a link
// relative to the page (when it is saved), and the kind of a file by its
// extension.
#pragma once

#include "text/StyleSheet.h"
#include "util/ColorRef.h"

#include <string>
#include <vector>

// Reads one of the 16 colour names, "rgb(r,g,b)", "#rrggbb" or "#rgb"
// (quotes and surrounding blanks ignored) into a plain 0x00bbggrr colour.
// False when the text is not a colour; the colour is then unchanged.
bool ParseCssColor(const std::string& text, COLORREF& color);

// The colour name when the value is one of the 16 exactly, otherwise
// "rgb(r,g,b)". CLR_INVALID gives an empty text: there is no colour.
std::string FormatCssColor(COLORREF color);

// Makes a relative background-image url() of the declarations absolute
// against the page folder, as url('file:///...'). True when it was
// rewritten; false when there is none, it is already a file URL or it is
// not a local link (a web address stays as written).
bool MakeStyleUrlsAbsolute(const std::string& baseFolder, std::vector<StyleDeclaration>& declarations);

// Makes a url('file:///...') background image of the declarations relative
// to the page folder. True when it was made relative; false when there is
// no file URL or no relative form exists.
bool MakeStyleUrlsRelative(const std::string& baseFolder, std::vector<StyleDeclaration>& declarations);
// Either of the two over every rule of a sheet: true when an address of
// any rule changed.
bool MakeSheetUrlsAbsolute(const std::string& baseFolder, StyleRuleList& rules);
bool MakeSheetUrlsRelative(const std::string& baseFolder, StyleRuleList& rules);
// A sheet's text as written to a page in baseFolder: text parsed into
// rules, and the rules formatted again when an address of theirs was made
// relative to the folder; text itself when none was (or the folder is
// empty).
std::string RelativeSheetText(const std::string& text, const std::string& baseFolder, StyleRuleList& rules);

// A STYLE attribute value without the one pair of quotes that encloses it.
// Unlike a plain quote strip this leaves a value that only ends in a quote
// ("font-family: 'Times'") whole.
std::string UnwrapStyleValue(const std::string& value);

// The same for the text of a STYLE attribute (quoted or not). True when the
// value was rewritten; the new value is enclosed in one pair of double
// quotes (a value that ends in a quote of its own stays whole when that
// pair is stripped).
bool MakeInlineStyleUrlsAbsolute(const std::string& baseFolder, std::string& value);
bool MakeInlineStyleUrlsRelative(const std::string& baseFolder, std::string& value);

enum FileKind { kFileOther = 0, kFilePage = 1, kFilePicture = 2 };

// kFilePage for ".html", ".htm", ".asp"; kFilePicture for ".gif", ".bmp",
// ".jpg", ".jpeg", ".png", ".dib", ".wmf", ".emf" (any case, quotes and
// trailing blanks ignored); kFileOther otherwise.
int GetFileKind(const std::string& fileName);
