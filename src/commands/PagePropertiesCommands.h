// Insert > Meta and the page's own properties.
#pragma once

#include "view/CommandTarget.h"
