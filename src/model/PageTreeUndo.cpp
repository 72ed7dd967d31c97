// Undo steps and their recorders.
#include "model/PageTree.h"
#include "model/UndoStep.h"

UndoStep::UndoStep() = default;
UndoStep::~UndoStep() = default;
UndoStep::UndoStep(UndoStep&&) noexcept = default;
UndoStep& UndoStep::operator=(UndoStep&&) noexcept = default;

void CPageTree::RecordUndo(CInputView*, int, CElement*, int) {}
bool CPageTree::IsUndoStepDue(const CInputView*) const { return true; }
void CPageTree::EndTypingRun(int) {}
void CPageTree::StartTypingRun(int, CElement*) {}
void CPageTree::RecordPageStep(CInputView*, int, int) {}
void CPageTree::RecordBlockStep(CInputView*, int, int, int) {}
CElement* CPageTree::FindUndoBlock(CInputView*, CElement*) { return nullptr; }
void CPageTree::CloneSubtreeInto(const CElement*, CPageTree*, CTreeNode*) {}
void CPageTree::FreeUndoStep(UndoStep&) {}
std::vector<UndoSelectionRecord> CPageTree::SnapshotSelection(CInputView*) { return {}; }
