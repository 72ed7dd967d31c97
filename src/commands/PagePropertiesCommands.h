// Insert > Meta and the page's own properties.
#pragma once

#include "view/CommandTarget.h"

// Insert > Meta: source mode types "<META>"; page mode runs the Insert
// Meta dialog, which adds the META to the page's HEAD.
void OnInsertMeta(CCommandTarget& target);
