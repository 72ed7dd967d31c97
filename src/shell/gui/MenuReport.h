// The file in which window tests find the menus (VIVADOV_MENU_REPORT):
// the menu bar's titles, every item of every menu with its command, its
// enabled and checked state, the menus open now and the item highlighted
// in each. Tests open menus and choose items by keyboard and wait until
// the file says the menu is open or the item highlighted.
#pragma once

class wxFrame;

// With VIVADOV_MENU_REPORT set: writes the report for frame's menu bar now,
// whenever a menu opens or closes or an item is highlighted, and on idle
// when it has changed.
void StartMenuReport(wxFrame& frame);
