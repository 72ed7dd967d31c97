// The source editor's own undo and redo history: whole-text snapshots on
// two stacks, each capped by count and by bytes, the oldest going first.
#include "commands/SourceEditor.h"

#include <algorithm>

#include "text/SourceTextControl.h"

void CSourceEditor::PushUndoSnapshot(Stack stack)
{
    if (!m_pControl)
        return;
    std::vector<SourceSnapshot>& snapshots = stack == Stack::Undo ? m_undoStack : m_redoStack;
    size_t& bytes = stack == Stack::Undo ? m_nUndoBytes : m_nRedoBytes;

    SourceSnapshot snapshot;
    snapshot.text.assign(m_pControl->Text());
    snapshot.colours = m_pControl->Colours(0, snapshot.text.size());
    snapshot.firstLine = m_pControl->GetFirstVisibleLine();
    m_pControl->GetSelection(snapshot.selStart, snapshot.selEnd);
    snapshot.mergeMark = snapshot.selStart == snapshot.selEnd ? static_cast<long>(snapshot.selStart) : -2;

    // Make room: the oldest snapshots go until both caps hold with the new
    // one. A snapshot larger than the byte cap by itself is still kept
    // (alone), so that the change it stands for can be undone.
    size_t drop = 0;
    size_t kept = bytes;
    while (drop < snapshots.size() &&
           (snapshots.size() - drop >= kSnapshotLimit || kept + snapshot.Bytes() > kSnapshotByteLimit)) {
        kept -= snapshots[drop].Bytes();
        ++drop;
    }
    snapshots.erase(snapshots.begin(), snapshots.begin() + static_cast<std::ptrdiff_t>(drop));
    bytes = kept + snapshot.Bytes();
    snapshots.push_back(std::move(snapshot));
}

namespace {

// Puts a snapshot back: text and colours, the first visible line and the
// selection, leaving the control's modified flag as it was.
void RestoreSnapshot(ISourceTextControl& control, const SourceSnapshot& snapshot)
{
    const bool modified = control.IsModified();
    control.SetRedraw(false);
    control.SetText(snapshot.text, snapshot.colours);
    control.SetFirstVisibleLine(snapshot.firstLine);
    control.SetSelection(snapshot.selStart, snapshot.selEnd);
    control.SetRedraw(true);
    // Drawing again may scroll to the caret.
    if (control.GetFirstVisibleLine() != snapshot.firstLine)
        control.SetFirstVisibleLine(snapshot.firstLine);
    control.SetModified(modified);
}

} // namespace

void CSourceEditor::Undo()
{
    StepHistory(Stack::Undo);
}

void CSourceEditor::Redo()
{
    StepHistory(Stack::Redo);
}

void CSourceEditor::StepHistory(Stack from)
{
    std::vector<SourceSnapshot>& snapshots = from == Stack::Undo ? m_undoStack : m_redoStack;
    if (!m_pControl || snapshots.empty())
        return;
    // The state replaced goes on the other stack.
    PushUndoSnapshot(from == Stack::Undo ? Stack::Redo : Stack::Undo);
    SourceSnapshot snapshot = std::move(snapshots.back());
    snapshots.pop_back();
    (from == Stack::Undo ? m_nUndoBytes : m_nRedoBytes) -= snapshot.Bytes();
    RestoreSnapshot(*m_pControl, snapshot);
}

void CSourceEditor::ClearUndoStack()
{
    m_undoStack.clear();
    m_undoStack.shrink_to_fit();
    m_nUndoBytes = 0;
}

void CSourceEditor::ClearRedoStack()
{
    m_redoStack.clear();
    m_redoStack.shrink_to_fit();
    m_nRedoBytes = 0;
}
