// The script commands of a page: Insert > Advanced > Script... (in source
// mode it types an empty SCRIPT), Script Properties, Insert > Advanced >
// Dhtml..., and the scripted effects Set Swap Image, Highlight Text and
// Page Load Effect, each through its dialog.
#pragma once

#include <span>
#include <string>

#include "view/CommandTarget.h"

class CElement;

void OnInsertScript(CCommandTarget& target);
// Enabled unless the view shows the browser preview (also in source mode).
CommandUi OnUpdateInsertScript(CCommandTarget& target);
// The language and text of the selected (else the current) SCRIPT.
void OnScriptProperties(CCommandTarget& target);
CommandUi OnUpdateScriptProperties(CCommandTarget& target);
void OnDhtml(CCommandTarget& target);
// Set Swap Image on the current IMG; Highlight Text on the current text
// run (each greyed without one, and outside page mode).
void OnSetSwapImage(CCommandTarget& target);
CommandUi OnUpdateSetSwapImage(CCommandTarget& target);
void OnHighlightText(CCommandTarget& target);
CommandUi OnUpdateHighlightText(CCommandTarget& target);
// Enabled in page mode with a current element that is not the BODY.
void OnPageLoadEffect(CCommandTarget& target);
CommandUi OnUpdatePageLoadEffect(CCommandTarget& target);

// Sets the attribute called name (any letter case) of element to value
// (as stored, quotes included; empty removes it): a kept attribute of that
// name, else the class's own field for the attribute, else a new kept
// attribute. With onlyExisting nothing is added: false when the element
// has no such attribute with a value.
bool SetElementAttribute(CElement& element, const std::string& name, const std::string& value,
                         bool onlyExisting);
// The nearest of element and its ancestors whose tag is in tags (0 ends
// the list) and that the page writes: a P the editor keeps around loose
// text for itself is passed over, so that what is set on the block reaches
// the page.
CElement* FindWrittenEnclosing(CElement* element, std::span<const int> tags);
