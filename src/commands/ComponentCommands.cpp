#include "commands/ComponentCommands.h"

#include <memory>
#include <utility>

#include "commands/PageCommands.h"
#include "elements/ElementClass.h"
#include "elements/ObjectElements.h"
#include "model/ElementFactory.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "model/UndoStep.h"
#include "platform/StringTable.h"
#include "util/AppHoldings.h"
#include "util/CommandIds.h"
#include "util/QuoteText.h"
#include "view/CommandTarget.h"
#include "view/InputView.h"
#include "view/ViewCommandMemory.h"
#include "view/ViewDeletion.h"

namespace {

// The RAZADI around a new component: TYPE the name in double quotes and
// BORDER "Show", or neither for an empty name.
std::unique_ptr<CElement> MakeWrapper(CRazoruDoc* doc, const std::string& name)
{
    std::unique_ptr<CElement> wrapper = CreateElementOfTag(doc, TAG_RAZADI);
    if (wrapper && !name.empty())
        wrapper->SetAttributes(std::vector<ParsedAttribute>{
            {ATTR_BORDER, "BORDER", "\"Show\""}, {ATTR_TYPE, "TYPE", "\"" + StripQuotes(name) + "\""}});
    return wrapper;
}

// Links placed at the caret: before the current element when the caret
// stands at its start, after it otherwise (a text run with the caret
// inside it is split there first), as the BODY's last child when the BODY
// is current or nothing is. Its node, or null.
CTreeNode* LinkAtCaret(CCommandTarget& target, CElement* current, std::unique_ptr<CElement> placed)
{
    CInputView& view = target.View();
    CRazoruDoc* doc = target.Document();
    if (!current || !current->GetTreeNode()) {
        if (!doc->BuildPageSkeleton(&view, false))
            return nullptr;
        CElement* body = target.BodyElement();
        return body ? doc->AppendChild(body, std::move(placed)) : nullptr;
    }
    if (current->GetTagCode() == TAG_BODY)
        return doc->AppendChild(current, std::move(placed));
    const int offset = current->GetCaretOffset();
    if (offset == 0)
        return doc->InsertBefore(current, std::move(placed));
    if (current->IsTextRun() && offset < static_cast<int>(current->GetText().size()))
        target.Tree()->SplitTextAtSelection(current->GetTreeNode(), true);
    return doc->InsertAfter(current, std::move(placed));
}

// Whether element is one of the elements the view shows (compared by
// address only, so a pointer kept from before is never followed).
bool IsShownElement(CInputView& view, const CElement* element)
{
    CTreeNode* root = view.GetDisplayedRoot();
    for (CTreeNode* node = root; node; node = CPageTree::NextInOrder(node, root))
        if (node->GetElement() == element)
            return true;
    return false;
}

// Puts a P around the component (its RAZADI, or the APPLET without one)
// when it lies in none.
void KeepInParagraph(CRazoruDoc& doc, CPageTree& tree, CAppletElement& applet)
{
    if (tree.FindAncestorByTag(applet.GetTreeNode(), TAG_P))
        return;
    CElement* parent = applet.GetParentElement();
    CElement* moved = parent && parent->GetTagCode() == TAG_RAZADI ? parent : &applet;
    std::unique_ptr<CElement> made = CreateElementOfTag(&doc, TAG_P);
    CElement* paragraph = made.get();
    CTreeNode* node = paragraph ? doc.InsertBefore(moved, std::move(made)) : nullptr;
    if (!node)
        return;
    tree.MoveNodes(node, moved->GetTreeNode(), moved->GetTreeNode(), nullptr, false);
    paragraph->MarkEditedInside();
}

// InsertComponent after its undo step.
void PlaceComponent(CCommandTarget& target, BuiltComponent component, CElement* replaced,
                    const std::string& name)
{
    CInputView& view = target.View();
    CRazoruDoc* doc = target.Document();
    CPageTree* tree = target.Tree();
    CAppletElement* applet = component.applet.get();
    // Where the class files would come from when the page is saved.
    if (CAppHoldings* app = AppHoldings(); app && !app->GetAppletFolder().empty())
        applet->m_strDefaultCodeBase = "\"" + app->GetAppletFolder() + "\"";

    CElement* current = target.CurrentElement();
    CElement* placed = applet;    // the wrapper, or the APPLET without one
    CElement* leftover = nullptr; // what a deleted selection left
    if (replaced && replaced->GetTreeNode()) {
        // The new APPLET takes the old one's place as its parent's last
        // child.
        CElement* parent = replaced->GetParentElement();
        if (!parent)
            return;
        view.SetCurrentElement(parent, false);
        current = parent;
        tree->DeleteNode(replaced->GetTreeNode(), &view);
        if (!doc->AppendChild(parent, std::move(component.applet)))
            return;
    } else {
        if (current && current->IsSelected()) {
            leftover = view.Deletion().DeleteSelection(false);
            current = target.CurrentElement();
        }
        std::unique_ptr<CElement> wrapper;
        if (name != kNoComponentWrapper)
            wrapper = MakeWrapper(doc, name);
        if (wrapper) {
            placed = wrapper.get();
            if (!LinkAtCaret(target, current, std::move(wrapper)))
                return;
            // A component at the edge of a link is lifted out of it.
            int atStart = 0;
            tree->FindLinkAtEdge(placed, &atStart, true);
            if (!doc->AppendChild(placed, std::move(component.applet)))
                return;
        } else if (!LinkAtCaret(target, current, std::move(component.applet))) {
            return;
        }
    }
    for (std::unique_ptr<CParamElement>& param : component.params)
        doc->AppendChild(applet, std::move(param));

    placed->MarkEditedInside();
    applet->MarkEditedInside();
    CPageTree::SetCaretAtEdge(placed, 2);
    view.SetCurrentElement(placed, false);
    view.m_caret.m_caretResolvePending = true;
    // The empty run a deleted selection left, and a run that only held the
    // caret, give their place to the component.
    if (leftover && leftover != placed && leftover->IsTextRun() && leftover->GetText().empty() &&
        IsShownElement(view, leftover) && leftover->GetTreeNode()) {
        tree->DeleteNode(leftover->GetTreeNode(), &view);
        if (current == leftover)
            current = nullptr;
    }
    if (current && current != placed && current->IsTextRun() && current->IsPlaceholder() &&
        current->GetTreeNode())
        tree->DeleteNode(current->GetTreeNode(), &view);
    KeepInParagraph(*doc, *tree, *applet);
}

} // namespace

void InsertComponent(CCommandTarget& target, BuiltComponent component, CElement* replaced,
                     const std::string& name)
{
    if (component.applet && target.Document() && target.Tree()) {
        target.RecordUndo(UNDO_ACTION_PAGE, nullptr);
        PlaceComponent(target, std::move(component), replaced, name);
    }
    target.View().RequestInventoryRefresh();
}

void RunComponentCommand(CCommandTarget& target, int command)
{
    // The applet a properties command asked this command to edit, for this
    // run only.
    CElement* editing = std::exchange(target.CommandMemory().m_pComponentBeingEdited, nullptr);
    CInputView& view = target.View();
    CRazoruDoc* doc = target.Document();
    const ComponentKind* kind = FindComponentKindOfCommand(command);
    if (!kind || !doc)
        return;
    CAppletElement* existing =
        editing && IsShownElement(view, editing) ? dynamic_cast<CAppletElement*>(editing) : nullptr;
    std::unique_ptr<CComponentDlg> dialog = MakeComponentDlg(command, doc, 0, existing);
    if (!dialog || target.Dialogs().RunModal(*dialog) != IDOK)
        return;
    // The page skeleton a component needs belongs to its undo step, so
    // that Undo gives an empty page back as it was.
    const bool recorded =
        dialog->GetResult() && target.Tree() && target.RecordUndo(UNDO_ACTION_PAGE, nullptr);
    if (!doc->BuildPageSkeleton(&view, false)) {
        if (recorded)
            target.DiscardNewestUndo();
        return;
    }
    CElement* placed = nullptr;
    if (dialog->GetResult() && target.Tree()) {
        PlaceComponent(target, dialog->TakeResult(), existing, LoadString(kind->kindLabelId));
        view.RequestInventoryRefresh();
        placed = target.CurrentElement();
        if (placed)
            target.Tree()->InvalidateParagraph(placed, true);
    }
    target.SetModified(true);
    // The block that holds the component is laid out again (a layout asked
    // for before it is marked would lay the whole page out).
    target.InvalidateElement(placed, false, true, true);
    view.m_pass.m_needsLayout = true;
}

void OnInsertNervousText(CCommandTarget& target)
{
    RunComponentCommand(target, ID_COMPONENT_NERVOUS_TEXT);
}

void OnInsertClock(CCommandTarget& target)
{
    RunComponentCommand(target, ID_COMPONENT_CLOCK);
}

void OnInsertSwirlText(CCommandTarget& target)
{
    RunComponentCommand(target, ID_COMPONENT_SWIRL_TEXT);
}

void OnInsertAnimation(CCommandTarget& target)
{
    RunComponentCommand(target, ID_COMPONENT_ANIMATION);
}

void OnInsertAudioPlayer(CCommandTarget& target)
{
    RunComponentCommand(target, ID_COMPONENT_AUDIO_PLAYER);
}

void OnInsertScrollerText(CCommandTarget& target)
{
    RunComponentCommand(target, ID_COMPONENT_SCROLLER_TEXT);
}

void OnInsertWordWheel(CCommandTarget& target)
{
    RunComponentCommand(target, ID_COMPONENT_WORD_WHEEL);
}
