// Format > Style Sheet: Define, Customize, Apply, Import, Export and Links,
// the commands that work on the style sheets in a page's HEAD.
#pragma once

#include "view/CommandTarget.h"
