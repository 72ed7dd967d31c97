// Where an insert command puts what it makes, relative to the caret's element.
#pragma once

class CElement;
class CPageTree;

enum class CaretPlace { Into, Before, After };

// A text run with the caret inside its text: at its start the insertion goes
// before it; further in, the run is split at the caret and the insertion goes
// after its first part. Other elements leave place as it is.
void SplitRunAtCaret(CPageTree& tree, CElement* current, CaretPlace& place);
