// The "@import" statements of a style sheet's text.
#pragma once

#include <string>
#include <vector>

// The addresses the sheet imports, in text order: url("a.css"), url(a.css),
// "a.css" or 'a.css' after "@import" (any letter case); comments are
// passed over.
std::vector<std::string> StyleSheetImports(const std::string& text);
