// The HTML clipboard text: an HTML document that marks where the copied
// fragment lies, optionally preceded by a header of byte offsets ("Version:1.0",
// "StartHTML:", "EndHTML:", "StartFragment:", "EndFragment:"), and the
// reading of such a text (or any pasted HTML) back into the fragment.
#pragma once

#include <string>
#include <string_view>

// The comments around the fragment in the document.
inline constexpr std::string_view kClipboardStartFragment = "<!--StartFragment -->";
inline constexpr std::string_view kClipboardEndFragment = "<!--EndFragment -->";

// A fragment whose first or last character is a space gets a no-break space
// (U+00A0) in its place, so that the blank survives in the other program.
std::string ProtectFragmentEdges(std::string_view fragment);

// The document around a fragment: "<!DOCTYPE><HTML><HEAD><TITLE> The HTML
// Clipboard</TITLE>", the head text, "</HEAD><BODY><!--StartFragment -->",
// the fragment (as given), "<!--EndFragment --></BODY></HTML>".
std::string BuildHtmlClipboardDocument(std::string_view fragment, std::string_view headText);

// The header of five lines (each number padded with zeros to ten digits,
// so the header is 100 bytes) followed by the document. Offsets count UTF-8
// bytes from the start of the whole text; the fragment is what lies between
// the two fragment comments of the document.
std::string AddHtmlClipboardHeader(std::string_view document);

// The HTML to insert from the bytes another program (or this one) offered
// as HTML: UTF-8, or UTF-16 with a byte-order mark. A header's StartFragment
// and EndFragment offsets cut the text to the fragment (an offset outside the
// text, or inside a character, is ignored); then the text is cut after
// "<BODY>" and before "</BODY>" where those appear, and to the fragment
// comments when they stand there without a header. What a browser adds
// from what it computed and the page has no use for goes: STYLE
// declarations that restate what holds anyway (the caret's colour, widows
// and orphans, its own prefixed properties, a SPAN's inline display, a
// white background) and the SPANs it puts around converted blanks.
std::string ExtractPastedHtml(std::string_view bytes);
