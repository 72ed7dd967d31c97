// Themes on a page: the theme's file entries in the view and its style
// block (the STYLE named "RazAdi_style") in the page's HEAD.
#pragma once

#include <string>

class CInputView;

// The NAME of a page's theme STYLE.
inline constexpr const char* kThemeStyleName = "RazAdi_style";

// Puts the named theme's entries into the view's theme file entries: the
// first entry whose key holds "RAZADI_STYLE" goes, then the theme's section
// is read in (entries of the same key are replaced, others added). The
// page is not touched: this is what a new view of an opened page gets.
void LoadThemeEntries(CInputView& view, const std::string& themeName);
// LoadThemeEntries with the view's own theme name: the hook a new view's
// window calls (ViewPaneState::m_ApplyThemeHook).
void LoadViewThemeEntries(CInputView& view);

// Puts the named theme (empty: the default theme) into the view: its
// entries (LoadThemeEntries), and its style text (the run's theme-style
// table's, else its style file's, which the table then keeps) as the
// page's one theme STYLE, which is made, rewritten, or removed when the
// text is empty. Records no undo step and leaves the modified flag; the
// caller does both.
void ApplyTheme(CInputView& view, const std::string& themeName);
