// The component commands of the page view: each runs its component's
// dialog and places the APPLET it builds in the page; InsertComponent is
// the placing, which the Applet Wizard also calls.
#pragma once

#include <string>

#include "commands/ComponentDlg.h"
#include "view/CommandTarget.h"

class CElement;

// The name that makes InsertComponent place the APPLET without its
// component wrapper (the Applet Wizard's).
inline constexpr char kNoComponentWrapper[] = "\x01";

// Places component in the page as one whole-page undo step. With replaced
// (a component's APPLET on the page) the new APPLET takes its place under
// the same parent; otherwise it goes in at the caret (a selection is
// deleted first, a text run split at the caret) inside an RAZADI whose
// TYPE is name and BORDER "Show" (an empty name: neither attribute;
// kNoComponentWrapper: no RAZADI). The result lies inside a P and is the
// current element. Nothing happens without an APPLET.
void InsertComponent(CCommandTarget& target, BuiltComponent component, CElement* replaced,
                     const std::string& name);

// Runs the component command (an ID_COMPONENT_* id): its dialog on the
// applet the view is editing (CommandMemory().m_pComponentBeingEdited,
// cleared here) or on none, then InsertComponent.
void RunComponentCommand(CCommandTarget& target, int command);

void OnInsertNervousText(CCommandTarget& target);
void OnInsertClock(CCommandTarget& target);
void OnInsertSwirlText(CCommandTarget& target);
void OnInsertAnimation(CCommandTarget& target);
void OnInsertAudioPlayer(CCommandTarget& target);
void OnInsertScrollerText(CCommandTarget& target);
void OnInsertWordWheel(CCommandTarget& target);
