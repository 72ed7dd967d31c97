// The insert commands: date and time, applet, plug-in, movie, the status-bar clock and last-modified scripts,
// symbols, and the context menu's object commands.
#pragma once

#include <ctime>
#include <string>

#include "commands/ObjectInsertCommands.h"
#include "view/CommandTarget.h"

class CBotElement;

// The kept attribute that names a component's kind, and the kind of a
// date written by Insert > Date and Time.
inline constexpr char kComponentTypeName[] = "TYPE";
inline constexpr char kDateTimeComponentType[] = "DATE TIME";

// Insert > Date and Time: the Date and Time dialog's choice, typed in
// source mode; in page mode a text run inside a new RAZADI of TYPE "DATE
// TIME" at the caret, as one undo step.
void OnInsertDateTime(CCommandTarget& target);
// Insert > Components > Status Bar Clock: a SCRIPT (inside an RAZADI) that
// shows the time in the status bar, started by the BODY's OnLoad.
void OnInsertStatusBarClock(CCommandTarget& target);
// Insert > Components > Last Modified Date: a label and a SCRIPT that
// writes the date the page was last changed.
void OnInsertLastModifiedDate(CCommandTarget& target);
// Insert > Symbol: the Symbol dialog, which types through the view.
void OnInsertSymbol(CCommandTarget& target);
// The context menu's Component Properties: a date component gets a new
// date text; an applet component's own command opens again on it.
void OnComponentProperties(CCommandTarget& target);
// What Component Properties runs on a data-bound component (textKind: a
// delimited text file, else a data source): the database wizard, which
// stands above this floor and installs it. None: such a component opens
// nothing.
using DatabaseComponentOpener = void (*)(CCommandTarget& target, CBotElement& component, bool textKind);
void SetDatabaseComponentOpener(DatabaseComponentOpener opener);
// The context menu's Save Image As on the current IMG: the picture file
// copied (same extension, picture unchanged) or converted to the chosen
// name, which SRC then names.
void OnSaveImageAs(CCommandTarget& target);

// The date text the last-modified script starts with ("3/5/2024": month,
// day, year), for the time given.
std::string LastModifiedDateText(const std::tm& time);
// The status-bar clock's script text.
std::string StatusBarClockScript();

// Enabled in page mode, and in source mode for the commands that type
// there; greyed while the browser preview shows.
CommandUi OnUpdateInsertWithSourceForm(CCommandTarget& target);
// Page mode with a current element inside a component (an RAZADI).
CommandUi OnUpdateComponentProperties(CCommandTarget& target);
// Page mode with the current element an IMG.
CommandUi OnUpdateSaveImageAs(CCommandTarget& target);
