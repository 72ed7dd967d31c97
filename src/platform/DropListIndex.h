// A drop-down list whose choice a dialog keeps as an index.
#pragma once

#include <string>
#include <vector>

#include "platform/DialogCore.h"

// Gives the entries to the list id and exchanges its choice as index: the
// control's value is the chosen entry's text; an index outside the entries
// shows none, and a text no entry has reads back as -1.
void DDX_DropListIndex(CDataExchange& dx, int id, const std::vector<std::string>& entries, int& index);
