// The tools commands: preview in the default browser, and the services the page tools call back.
#pragma once

#include "view/CommandTarget.h"
