// Clear Style Sheet, Ctrl+D to the site panel, and the update rules of the
// paragraph-format (Text Color's swatch among them), Clear Style Sheet and
// Table commands.
#include "commands/ParagraphFormatsShared.h"
#include "model/StyledElement.h"
#include "model/UndoStep.h"

#include <vector>

using namespace paragraph_formats;

namespace {

// The nearest container at or above element that has a CLASS or a STYLE.
CStyledElement* StyledContainerOf(CElement* element)
{
    // Starts at the element itself and climbs. A null element falls straight through to null, so
    // callers may pass a missing current element. A container that is not a CStyledElement, or has
    // both texts empty, is passed over.
    for (CElement* e = element; e; e = e->GetParentElement())
        if (e->IsContainer())
            if (auto* styled = dynamic_cast<CStyledElement*>(e))
                if (!styled->GetClassText().empty() || !styled->GetStyleText().empty())
                    return styled;
    return nullptr;
}

CommandUi Ui(CommandState state)
{
    CommandUi ui;
    ui.state = state;
    return ui;
}

CommandUi EnabledIf(bool enabled)
{
    return Ui(enabled ? CommandState::Enable : CommandState::Disable);
}

constexpr int kTableTags[] = {TAG_TABLE, TAG_TR, TAG_TD, TAG_TH};
// Leaves TABLE out on purpose: with the caret on the table itself the walk finds only a cell of a
// table around it.
constexpr int kRowOrCellTags[] = {TAG_TR, TAG_TD, TAG_TH};

// The rows of a table: its TR children and those of its row groups.
std::vector<const CTreeNode*> TableRows(const CTreeNode* table)
{
    static constexpr int kGroupTags[] = {TAG_THEAD, TAG_TBODY, TAG_TFOOT};
    std::vector<const CTreeNode*> rows;
    // Looks one level into the row groups and never into cells, so the rows of a table nested in a
    // cell are not counted. A null table gives an empty list.
    for (const CTreeNode* c = table ? table->GetFirstChild() : nullptr; c; c = c->GetNextSibling()) {
        const CElement* e = c->GetElement();
        if (e && e->GetTagCode() == TAG_TR)
            rows.push_back(c);
        else if (e && e->IsTagIn(kGroupTags))
            for (const CTreeNode* r = c->GetFirstChild(); r; r = r->GetNextSibling())
                if (r->GetTagCode() == TAG_TR)
                    rows.push_back(r);
    }
    return rows;
}

int CountCells(const CTreeNode* row)
{
    int count = 0;
    // Counts elements, not columns: a row of one TH and two TD gives 3, whatever columns they
    // span.
    for (const CTreeNode* c = row->GetFirstChild(); c; c = c->GetNextSibling())
        count += c->GetTagCode() == TAG_TD || c->GetTagCode() == TAG_TH ? 1 : 0;
    return count;
}

} // namespace

void OnClearStyleSheet(CCommandTarget& target)
{
    CInputView& view = target.View();
    CPageTree* tree = TreeOf(view);
    if (!tree || InSourceMode(view))
        return;
    CElement* current = target.CurrentElement();
    target.RecordUndo(UNDO_ACTION_PAGE, nullptr);
    CParagraphSubjects subjects(view);
    while (CElement* subject = subjects.Next()) {
        CStyledElement* styled = StyledContainerOf(subject);
        if (!styled)
            continue;
        styled->SetClassText({});
        styled->SetStyleText({});
        NoteChangedBlock(view, styled);
    }
    FinishParagraphChange(view);
    // The current element is set again only while it is still linked in the page.
    if (current && current->GetTreeNode())
        view.SetCurrentElement(current, true);
}

void OnFocusSitePanel(CCommandTarget& target)
{
    // An empty hook makes the command do nothing; the update rule below disables it in that case.
    if (FocusSitePanelHook())
        FocusSitePanelHook()(target);
}

CommandUi OnUpdateFocusSitePanel(CCommandTarget&)
{
    return EnabledIf(FocusSitePanelHook() != nullptr);
}

std::function<void(CCommandTarget&)>& FocusSitePanelHook()
{
    // The local static is built on the first call, so the hook can be set during start-up from
    // another file whatever the order of initialization. Callers assign through the returned
    // reference.
    static std::function<void(CCommandTarget&)> hook;
    return hook;
}

CommandUi OnUpdateParagraphFormat(CCommandTarget& target)
{
    CInputView& view = target.View();
    if (target.KeyRepeatPending())
        return Ui(CommandState::Leave);
    return EnabledIf(!view.InSourceMode() && !target.InPreviewMode());
}

CommandUi OnUpdateTextColor(CCommandTarget& target)
{
    const CommandUi ui = OnUpdateParagraphFormat(target);
    // The swatch is refreshed even when the command comes out disabled, as in source mode; only a
    // pending key repeat holds it back.
    if (ui.state != CommandState::Leave && TextColorButtonHook())
        if (const CRazoruDoc* doc = target.Document())
            TextColorButtonHook()(doc->GetTextColor());
    return ui;
}

std::function<void(COLORREF)>& TextColorButtonHook()
{
    static std::function<void(COLORREF)> hook;
    return hook;
}

CommandUi OnUpdateClearStyleSheet(CCommandTarget& target)
{
    return EnabledIf(StyledContainerOf(target.CurrentElement()) != nullptr);
}

CommandUi OnUpdateTableProperties(CCommandTarget& target)
{
    if (target.KeyRepeatPending())
        return Ui(CommandState::Leave);
    CElement* current = target.CurrentElement();
    return EnabledIf(current && current->FindEnclosing(kTableTags, true));
}

CommandUi OnUpdateTableCommand(CCommandTarget& target)
{
    if (target.KeyRepeatPending())
        return Ui(CommandState::Leave);
    CElement* current = target.CurrentElement();
    // A selected table of one row is decided by its cells: one cell gives Enable, three give
    // Leave. With two rows the general rule below decides, and for a table that stands in no outer
    // cell that means Disable.
    if (current && current->GetTagCode() == TAG_TABLE && current->IsSelected()) {
        const std::vector<const CTreeNode*> rows = TableRows(current->GetTreeNode());
        if (rows.size() == 1)
            return Ui(CountCells(rows.front()) == 1 ? CommandState::Enable : CommandState::Leave);
    }
    return EnabledIf(current && current->FindEnclosing(kRowOrCellTags, true));
}
