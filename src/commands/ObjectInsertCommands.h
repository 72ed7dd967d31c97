// Applets, plug-ins and movies put into the page at the caret, and the
// context menu's Applet Properties and Plugin Properties on the current
// one.
#pragma once

#include <functional>

#include "view/CommandTarget.h"

class CElement;

// Puts a new element of tag at the caret as one whole-page undo step (a
// selection deleted first, the page skeleton built when the view has no
// BODY, a text run split at the caret), lets set give it its values, and
// wraps it in a new P unless its nearest P, TD, TH or LI is a P. The new
// element becomes current; null when none was placed.
CElement* InsertObjectAtCaret(CCommandTarget& target, int tag, const std::function<void(CElement&)>& set);

// Insert > Advanced > Applet: the Applet Properties dialog, then an APPLET
// with its values at the caret; source mode types an empty APPLET.
void OnInsertApplet(CCommandTarget& target);
// Insert > Advanced > Plugin and Movie: a file, then an EMBED of it at the
// caret (in source mode as text).
void OnInsertPlugin(CCommandTarget& target);
void OnInsertMovie(CCommandTarget& target);
// The dialogs of the current APPLET and EMBED.
void OnAppletProperties(CCommandTarget& target);
void OnPluginProperties(CCommandTarget& target);
CommandUi OnUpdateAppletProperties(CCommandTarget& target);
CommandUi OnUpdatePluginProperties(CCommandTarget& target);
