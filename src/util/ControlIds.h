// Dialog control ids that lie among the command numbers (the enum
// ControlId), from resources/control_ids.txt.
#pragma once

#include "ControlIdList.h"
