// A frame pane's own commands: Frame > Save Current Frame saves the pane's
// page to its file, and a pane made again reopens its source as it was.
#pragma once

#include "view/CommandTarget.h"

// Saves the pane's page (from the frameset page's own view: the active
// pane's) to the file its FRAME names, asking for a name when it has none.
void OnSaveFramePage(CCommandTarget& target);
// Enabled while there is such a pane.
CommandUi OnUpdateSaveFramePage(CCommandTarget& target);
// The same, asking for the file the pane's page goes to.
void OnSaveFramePageAs(CCommandTarget& target);

// Saves the frameset page itself under a name the user gives; the
// document keeps its own file and modified state.
void OnSaveFramesetPage(CCommandTarget& target);
// Enabled on a frameset page.
CommandUi OnUpdateSaveFramesetPage(CCommandTarget& target);

// Shows the source text the pane's FRAME kept (with its selection and
// modified flag) in source mode; without kept text, View Source's switch
// into source mode (SourceModeSwitch.cpp).
void OnRestoreFrameSource(CCommandTarget& target);
