// Term and Definition: a paragraph becomes an item of a definition list.
#pragma once

#include "view/CommandTarget.h"
