// The colour table of the HTML source view: the twelve application colours
// followed by a 6 x 6 x 6 colour cube of palette-relative colours.
#pragma once

#include <array>

#include "util/ColorRef.h"

constexpr int kSourceColorTableSize = 228;
using SourceColorTable = std::array<COLORREF, kSourceColorTableSize>;

// Entries 0..11 are `defaults`; entries 12..227 the cube: three blocks of
// six rows of twelve, each entry 0x02BBGGRR. Within a row the green levels
// run 255..0 then 0..255; red is the block's first level for the first six
// entries and its second for the last six; blue is the row's level.
SourceColorTable BuildSourceColorTable(const COLORREF (&defaults)[12]);
