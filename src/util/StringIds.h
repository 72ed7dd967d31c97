// Names of the string table's numbers (the enum StringId), from
// resources/string_ids.txt; the texts are in resources/strings.txt.
#pragma once

#include "StringIdList.h"
