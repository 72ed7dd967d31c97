// Format > Style Sheet: Define, Customize, Apply, Import, Export and Links,
// the commands that work on the style sheets in a page's HEAD.
#pragma once

#include <string>

#include "view/CommandTarget.h"

// Define: a new rule from the style editor, appended to the page's first
// STYLE (made when there is none) as one undo step; unnamed rules are
// called ".StyleSheet" + the first number that text does not hold yet.
void OnStyleSheetDefine(CCommandTarget& target);
// Customize: the Style Sheet Entries dialog on the page's first STYLE.
void OnStyleSheetCustomize(CCommandTarget& target);
// Apply: the Apply Style Sheet dialog.
void OnStyleSheetApply(CCommandTarget& target);
// Import: the style text of a chosen sheet file, or of the STYLEs of a
// chosen page, appended to the page's first STYLE as one undo step.
void OnStyleSheetImport(CCommandTarget& target);
// Export: the page's first STYLE text written to a chosen file.
void OnStyleSheetExport(CCommandTarget& target);
// Links: a LINK to a chosen sheet file made the HEAD's last child.
void OnStyleSheetLinks(CCommandTarget& target);

// Define, Customize, Apply, Import and Links are enabled as the other
// page-mode commands (OnUpdatePageModeCommand); Export while the HEAD
// has a STYLE.
CommandUi OnUpdateStyleSheetExport(CCommandTarget& target);

// Import's work, for the command and the Apply Style Sheet dialog: true
// when the page took the text (as one undo step of its own).
bool ImportStyleSheet(CCommandTarget& target);

// The text Import takes from a file: the whole file, or the contents of
// its STYLE elements joined by line feeds when it is a page (.htm, .html,
// .asp). False, with the text empty, when the file cannot be read; a
// sheet longer than the sheets a page may link is cut there (a notice
// says so).
bool ReadImportedStyleText(const std::string& path, std::string& text);
