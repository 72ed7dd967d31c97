// The insert commands: date and time, applet, plug-in, movie, the status-bar clock and last-modified scripts,
// symbols, and the context menu's object commands.
#pragma once

#include "view/CommandTarget.h"
