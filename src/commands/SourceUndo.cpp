// The source editor's own undo and redo history.
#include "text/Source.h"

void CSource::PushUndoSnapshot(Stack) {}
void CSource::Undo() {}
void CSource::Redo() {}
void CSource::ClearUndoStack() {}
void CSource::ClearRedoStack() {}
