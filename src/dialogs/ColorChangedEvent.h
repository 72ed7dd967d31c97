// The event a colour button sends its parent when the user has picked a
// colour: the event's id is the button's id and its integer the colour
// (a COLORREF). Plain dialogs pass it to their core as a press of the
// button.
#pragma once

#include <wx/event.h>

wxDECLARE_EVENT(EVT_COLOR_CHANGED, wxCommandEvent);
