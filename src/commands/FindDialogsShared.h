// What the Find and Replace dialogs share: filling the search fields when
// they open and storing the settings they both edit.
#pragma once

#include <string>
#include <vector>

#include "platform/DialogCore.h"

namespace finddlg {

// The history entries up to the first empty one.
std::vector<std::string> HistoryItems(const std::vector<std::string>& history);

// The fields both dialogs fill when they open.
struct SearchFields {
    int& wholeWord;
    int& matchCase;
    int& direction;
    std::string& findText;
};
// Direction and options from the application's settings, the find combo's
// entries from the find history, and the find text: the initial text,
// else the last text searched for, else the history's first entry.
void LoadSearchFields(SearchFields fields, const std::string* initialText, DialogControls& controls);
// Exchanges the fields both dialogs have and the wrap-around box.
void ExchangeSearchFields(CDataExchange& dx, SearchFields fields, int& recursive);

// The wrap-around setting, stored as soon as its check box changes.
void StoreRecursive(int recursive);
// The option bits of the check boxes (4 match case, 2 whole word).
int OptionBits(int matchCase, int wholeWord);
// Sets those bits in the application's options, keeping the others.
void StoreOptionBits(int matchCase, int wholeWord);

} // namespace finddlg
