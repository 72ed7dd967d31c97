// Format > Paragraph > Left, Center and Right: the block that holds the
// caret, or every selected block, takes the alignment. A loose object that
// sits in no block is first wrapped in a new P (Center: in a CENTER); an
// enclosing CENTER gives way to the block's own alignment. On an empty page
// the command makes an aligned paragraph to type into.
#include <string>

#include "commands/PageCommands.h"
#include "model/Element.h"
#include "model/ElementFactory.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "model/UndoStep.h"
#include "view/InputView.h"

namespace {

// The objects that are wrapped when no block holds them.
constexpr int kLooseObjectTags[] = {TAG_TABLE, TAG_A, TAG_TEXT, TAG_RAZADI, TAG_APPLET, 0};

const char* AlignmentName(int code)
{
    return code == ALIGN_RIGHT ? "RIGHT" : code == ALIGN_CENTER ? "CENTER" : "LEFT";
}

// The block that aligns element: element itself when it is a P, else the
// nearest alignable block at or above it. A P the editor added around loose
// content (an implied one) belongs to no page: the block is looked for
// above it, and *implied receives it.
CElement* BlockToAlign(CElement* element, CElement** implied)
{
    CElement* block = element->GetTagCode() == TAG_P ? element : element->FindEnclosing(kAlignmentBlockTags, true);
    if (block && block->GetTagCode() == TAG_P && block->IsImplied()) {
        *implied = block;
        block = block->FindEnclosing(kAlignmentBlockTags, false);
    }
    return block;
}

// A new element of tagCode takes element's place with element inside it.
CElement* WrapInNew(CRazoruDoc& doc, CElement* element, int tagCode)
{
    CTreeNode* node = doc.GetPageTree()->WrapNode(CreateElementOfTag(&doc, tagCode), element->GetTreeNode());
    return node ? node->GetElement() : nullptr;
}

void WriteAlignment(CPageTree& tree, CElement* block, int code)
{
    block->SetImplied(false);
    tree.SetElementAlignment(block, code);
    tree.InvalidateSubtree(block->GetTreeNode(), true);
}

// Aligns the block of element, wrapping or unwrapping as the rules ask.
void AlignBlockOf(CRazoruDoc& doc, CInputView* view, CElement* element, int code)
{
    CPageTree& tree = *doc.GetPageTree();
    CElement* implied = nullptr;
    CElement* block = BlockToAlign(element, &implied);
    if (!block) {
        // Loose content: the paragraph the editor made around it is the
        // wrapper (Center puts a CENTER in its place); a loose object
        // without one gets a new P (Center: a CENTER), which aligns.
        if (implied) {
            if (code == ALIGN_CENTER) {
                CTreeNode* node = implied->GetTreeNode();
                if (tree.WrapNode(CreateElementOfTag(&doc, TAG_CENTER), node))
                    tree.UnwrapNode(node, -1, view);
            } else {
                WriteAlignment(tree, implied, code);
            }
            return;
        }
        if (!IsTagInList(element->GetTagCode(), kLooseObjectTags))
            return;
        if (code == ALIGN_CENTER)
            WrapInNew(doc, element, TAG_CENTER);
        else if (CElement* paragraph = WrapInNew(doc, element, TAG_P))
            WriteAlignment(tree, paragraph, code);
        return;
    }
    // An enclosing CENTER gives way to the block's own alignment.
    if (CTreeNode* center = tree.FindAncestorByTag(element->GetTreeNode(), TAG_CENTER)) {
        tree.UnwrapNode(center, -1, view);
        implied = nullptr;
        block = BlockToAlign(element, &implied);
        if (!block)
            block = implied ? implied : WrapInNew(doc, element, TAG_P);
        if (!block)
            return;
    }
    WriteAlignment(tree, block, code);
}

} // namespace

static void AlignBlocks(CCommandTarget& target, int code)
{
    CInputView& view = target.View();
    CPageTree* tree = target.Tree();
    if (!tree || target.InSourceMode())
        return;
    target.RecordUndo(UNDO_ACTION_PAGE, nullptr);
    target.Document()->SetAlignment(code);

    CElement* body = target.BodyElement();
    CElement* current = target.CurrentElement();
    if (body && current && current != body) {
        CElement* element = tree->GetFirstSelected(&view, true);
        const bool fromSelection = element != nullptr;
        if (!fromSelection)
            element = current;
        const std::string name = AlignmentName(code);
        while (element) {
            // A table only partly selected keeps its alignment.
            const bool skipped = fromSelection && element->IsSelected() && element->GetTagCode() == TAG_TABLE &&
                                 !CPageTree::IsSubtreeFullySelected(element->GetTreeNode());
            if (code == ALIGN_LEFT && element->GetTagCode() == TAG_TABLE)
                tree->InvalidateSubtree(element->GetTreeNode(), true);
            if (!skipped)
                AlignBlockOf(*target.Document(), &view, element, code);
            if (!fromSelection)
                break;
            do
                element = tree->GetNextSelected(&view, false);
            while (element && GetEffectiveAlignment(element) == name);
        }
    } else {
        if (!body) {
            target.Document()->BuildPageSkeleton(&view, false);
            body = target.BodyElement();
        }
        if (body) {
            CTreeNode* node = target.Document()->AppendChild(body, CreateElementOfTag(target.Document(), TAG_P));
            if (CElement* paragraph = node ? node->GetElement() : nullptr) {
                tree->SetElementAlignment(paragraph, code);
                view.SetCurrentElement(paragraph, true);
            }
        }
    }
    target.SetModified(true);
    view.m_pass.m_needsLayout = true;
    view.m_partial.wholePage = true;
    target.InvalidateClientArea();
}

static CommandUi AlignmentUi(CCommandTarget& target, int code)
{
    CInputView& view = target.View();
    if (target.KeyRepeatPending())
        return {CommandState::Leave, -1};
    CommandUi ui;
    ui.state = !view.InSourceMode() && !target.InPreviewMode() ? CommandState::Enable
                                                                                : CommandState::Disable;
    CElement* current = target.CurrentElement();
    if (!view.InSourceMode() && !target.CommandMemory().m_bFormatCommandUsed && current)
        ui.check = GetEffectiveAlignment(current) == AlignmentName(code) ? 1 : 0;
    else
        ui.check = target.Document() && target.Document()->GetAlignment() == code ? 1 : 0;
    return ui;
}

void OnAlignLeft(CCommandTarget& target) { AlignBlocks(target, ALIGN_LEFT); }
void OnAlignCenter(CCommandTarget& target) { AlignBlocks(target, ALIGN_CENTER); }
void OnAlignRight(CCommandTarget& target) { AlignBlocks(target, ALIGN_RIGHT); }
CommandUi OnUpdateAlignLeft(CCommandTarget& target) { return AlignmentUi(target, ALIGN_LEFT); }
CommandUi OnUpdateAlignCenter(CCommandTarget& target) { return AlignmentUi(target, ALIGN_CENTER); }
CommandUi OnUpdateAlignRight(CCommandTarget& target) { return AlignmentUi(target, ALIGN_RIGHT); }
