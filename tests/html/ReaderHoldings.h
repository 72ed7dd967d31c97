// The run's tables and page defaults a reader or writer test needs, made
// without an application object: the tag tables, the entity and colour-name
// tables from the data folder, and the built-in page defaults.
#pragma once

#include <string>

#include "model/TagTable.h"
#include "util/AppHoldings.h"

struct ReaderHoldings {
    ReaderHoldings()
    {
        holdings.SetPageDefaults();
        holdings.LoadTextTables(std::string(VIVADOV_DATA_DIR_DEFAULT) + "/");
        holdings.SetTagTables(&tags);
    }
    CTagTables tags;
    CAppHoldings holdings;
};
