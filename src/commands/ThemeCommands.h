// Themes on a page: the theme's file entries in the view and its style
// block (the STYLE named "RazAdi_style") in the page's HEAD.
#pragma once

#include <string>

class CInputView;

// Puts the named theme (empty: the default theme) into the view: its
// entries replace those of the view's theme file entries with the same
// key, and its style text becomes the page's theme STYLE (none when the
// text is empty). Records no undo step and leaves the modified flag; the
// caller does both.
void ApplyTheme(CInputView& view, const std::string& themeName);
