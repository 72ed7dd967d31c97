#pragma once
// Moved to util/: the command ids and the string ids have their names there.
#include "util/CommandIds.h"
#include "util/StringIds.h"
