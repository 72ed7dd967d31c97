// The tools commands: the page in the default browser, the in-place
// command that has nothing to do here, and the services the page tools
// call back (a button with a script, a text replacement over runs).
#include "commands/ToolsCommands.h"

#include <algorithm>
#include <vector>

#include "elements/ElementClass.h"
#include "model/AttributeValues.h"
#include "model/Element.h"
#include "model/ElementFactory.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "platform/OutsidePrograms.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "util/AppHoldings.h"
#include "util/FileHelpers.h"
#include "util/StringIds.h"
#include "view/InputView.h"

namespace {

// The code of ONCLICK in the attribute table.
constexpr int kOnclickAttribute = 1080;

} // namespace

// --- Preview in Default Browser ----------------------------------------------------

void OnPreviewInDefaultBrowser(CCommandTarget& target)
{
    CRazoruDoc* doc = target.Document();
    if (!doc)
        return;
    // A preview page's browser already shows a file of the page.
    std::string path = target.InPreviewMode() ? target.View().Pane().State().m_strUrl : std::string();
    if (path.empty())
        path = doc->SavePreviewCopy(); // a failure was told
    if (path.empty()) {
        std::string own;
        doc->GetPagePath(own, true);
        if (FileExists(own, 1))
            path = own;
    }
    if (path.empty())
        return;
    IProgramLauncher* launcher = AppHoldings() ? AppHoldings()->GetProgramLauncher() : nullptr;
    if (!OpenInDefaultBrowser(launcher, path))
        GetPromptService().MessageBox(LoadString(IDS_NO_BROWSER), PromptButtons::OK, PromptIcon::Error);
}

// --- Leaving in-place activation -----------------------------------------------------

void OnDeactivateInPlace(CCommandTarget&) {}

CommandUi OnUpdateDeactivateInPlace(CCommandTarget&)
{
    return {CommandState::Disable, -1};
}

// --- Services of the page tools ------------------------------------------------------

CElement* InsertOnclickButton(CCommandTarget& target, CElement* anchor, const std::string& name,
                              const std::string& type, const std::string& value, const std::string& script)
{
    CRazoruDoc* doc = target.Document();
    if (!doc || !anchor || !anchor->GetTreeNode())
        return nullptr;
    std::unique_ptr<CElement> input = CreateElementOfTag(doc, TAG_INPUT);
    if (!input)
        return nullptr;
    const bool quoted = script.size() >= 2 && (script.front() == '"' || script.front() == '\'') &&
                        script.back() == script.front();
    const ParsedAttribute rows[] = {
        {ATTR_TYPE, "TYPE", type},
        {ATTR_VALUE, "VALUE", value},
        {ATTR_NAME, "NAME", name},
        {kOnclickAttribute, "onclick", quoted ? script : QuotedAttributeValue(script)},
    };
    input->SetAttributes(rows);
    CTreeNode* node = doc->InsertAfter(anchor, std::move(input));
    return node ? node->GetElement() : nullptr;
}

void ReplaceTextSpan(CCommandTarget& target, std::span<CElement* const> runs, int start, int length,
                     const std::string& text)
{
    CPageTree* tree = target.Tree();
    if (!tree || start < 0 || length < 0)
        return;
    CInputView& view = target.View();
    const size_t from = static_cast<size_t>(start);
    const size_t to = from + static_cast<size_t>(length);
    // The runs that hold part of the range (or, for an empty range, the
    // first that reaches its place), with their places in the joined text.
    struct Piece {
        CElement* run;
        size_t begin;
        size_t end;
    };
    std::vector<Piece> affected;
    size_t offset = 0;
    for (CElement* run : runs) {
        if (!run || !run->IsTextRun() || !run->GetTreeNode())
            continue;
        const size_t begin = offset;
        const size_t end = begin + run->GetText().size();
        offset = end;
        // A run that ends where the range starts holds none of it: it
        // keeps its text, and its format stays off the new text.
        const bool holds = begin < to && end > from;
        const bool covers = begin <= from && end >= to && affected.empty();
        if (holds || covers)
            affected.push_back({run, begin, end});
        if (end > to)
            break;
    }
    if (affected.empty())
        return;
    CElement* current = view.GetCurrentElement();
    std::vector<CElement*> changed;
    const Piece& first = affected.front();
    const Piece& last = affected.back();
    // What the first and the last run keep outside the range.
    const size_t head = from > first.begin ? from - first.begin : 0;
    const size_t tail = last.end > to ? last.end - to : 0;
    {
        const std::string& old = first.run->GetText();
        std::string made = old.substr(0, head) + text;
        if (&first == &last)
            made += old.substr(old.size() - tail);
        first.run->SetText(std::move(made));
        changed.push_back(first.run);
    }
    for (size_t i = 1; i < affected.size(); ++i) {
        CElement* run = affected[i].run;
        if (i + 1 == affected.size() && tail > 0) {
            const std::string& old = run->GetText();
            run->SetText(old.substr(old.size() - tail));
            changed.push_back(run);
            continue;
        }
        if (run == current) {
            view.SetCurrentElement(first.run, false);
            current = first.run;
        }
        tree->DeleteNode(run->GetTreeNode(), &view);
    }
    for (CElement* run : changed) {
        run->SetWidthsValid(false);
        run->SetRelayout(true);
        tree->InvalidateParagraph(run, true);
        if (run == current)
            CPageTree::SetCaretAtEdge(run, 2);
    }
    view.ClearSelection();
    target.InvalidateElement(first.run, false, false, true);
}
