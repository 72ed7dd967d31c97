/*
 * Reads and rewrites the CSS held by STYLE and LINK elements under a page's HEAD. A change edits
 * the rule list that StyleRulesOf hands out, and StoreStyleRules then merges the flagged rules
 * into the sheet's text. Both that path and a wholesale new text go through SetElementSheetText,
 * which treats the two element kinds differently. FinishStyleSheetChange is a separate last call,
 * since none of the setters here marks the document modified or asks for a new layout.
 */
#include "commands/PageStyleSheets.h"

#include "elements/LinkElements.h"
#include "elements/ScriptElements.h"
#include "model/ElementFactory.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "platform/StringTable.h"
#include "text/CssValues.h"
#include "util/StringIds.h"
#include "view/CommandTarget.h"
#include "view/InputView.h"

CElement* PageHeadOf(CInputView& view)
{
    CRazoruDoc* doc = view.GetDocument();
    CPageTree* tree = doc ? doc->GetPageTree() : nullptr;
    CTreeNode* root = view.GetDisplayedRoot();
    if (!tree || !root || root == tree->GetRoot() || !root->GetFirstChild())
        return nullptr;
    // Only the first child counts: a HEAD that follows another node is not found.
    CElement* head = root->GetFirstChild()->GetElement();
    return head && head->GetTagCode() == TAG_HEAD ? head : nullptr;
}

CElement* EnsurePageHead(CInputView& view)
{
    CRazoruDoc* doc = view.GetDocument();
    CPageTree* tree = doc ? doc->GetPageTree() : nullptr;
    if (!tree)
        return nullptr;
    // These are the tests PageHeadOf makes on the root. A page root whose first child is some
    // other element gets no skeleton, so the result can still be null.
    CTreeNode* root = view.GetDisplayedRoot();
    if (!root || root == tree->GetRoot() || !root->GetFirstChild())
        doc->BuildPageSkeleton(&view, false);
    return PageHeadOf(view);
}

CStyleElement* FirstStyleElement(CElement* head)
{
    CTreeNode* node = head ? head->GetTreeNode() : nullptr;
    // Looks at direct children only; a STYLE nested deeper is passed over.
    for (CTreeNode* child = node ? node->GetFirstChild() : nullptr; child; child = child->GetNextSibling())
        if (auto* style = dynamic_cast<CStyleElement*>(child->GetElement()))
            return style;
    return nullptr;
}

CStyleElement* AppendStyleElement(CInputView& view, CElement& head)
{
    CRazoruDoc* doc = view.GetDocument();
    std::unique_ptr<CElement> made = CreateElementOfTag(doc, TAG_STYLE);
    // The typed pointer is taken before the move below, which leaves made empty.
    auto* style = dynamic_cast<CStyleElement*>(made.get());
    if (!doc || !style || !doc->AppendChild(&head, std::move(made)))
        return nullptr;
    return style;
}

void SetStyleSheetText(CStyleElement& style, std::string text)
{
    style.SetText(std::move(text)); // tells the open undo step first
    // References into the old list end here, so callers must fetch rules again after a store.
    style.m_styleRules.clear();
    ParseStyleSheet(style.GetText(), style.m_styleRules);
}

StyleRuleList* StyleRulesOf(CElement* element)
{
    if (auto* style = dynamic_cast<CStyleElement*>(element))
        return &style->m_styleRules;
    if (auto* link = dynamic_cast<CLinkElement*>(element))
        return &link->m_styleRules;
    return nullptr;
}

void StoreStyleRules(CElement& element)
{
    StyleRuleList* rules = StyleRulesOf(&element);
    if (!rules)
        return;
    if (auto* link = dynamic_cast<CLinkElement*>(&element)) {
        // A changed rule of a sheet file names pictures from the sheet's
        // folder, as the rest of the file does.
        const std::string folder = link->SheetFolder();
        // Unchanged rules are skipped because their text is not written again.
        for (StyleRule& rule : *rules)
            if (rule.changed)
                MakeStyleUrlsRelative(folder, rule.declarations);
    }
    // The merged text is complete before the call starts, so clearing the rule list inside it
    // loses no edits.
    SetElementSheetText(element, WriteChangedRules(element.GetText(), *rules));
}

// For an element of any other kind the text is dropped without a sign.
void SetElementSheetText(CElement& element, std::string text)
{
    if (auto* style = dynamic_cast<CStyleElement*>(&element)) {
        SetStyleSheetText(*style, std::move(text));
    } else if (auto* link = dynamic_cast<CLinkElement*>(&element)) {
        link->SetSheetText(std::move(text));
        link->m_nSheetEdited = 1;
    }
}

std::string PreviewSheetText(CElement& element)
{
    if (auto* link = dynamic_cast<CLinkElement*>(&element))
        return link->AbsoluteSheetText();
    return element.GetText();
}

std::string StyleSheetRuleName(int n)
{
    return LoadStringOr(IDS_STYLE_SHEET_PREFIX, "StyleSheet") + std::to_string(n);
}

void FinishStyleSheetChange(CCommandTarget& target)
{
    CInputView& view = target.View();
    CPageTree* tree = target.Tree();
    if (CTreeNode* root = view.GetDisplayedRoot(); tree && root)
        tree->InvalidateSubtree(root, true);
    target.SetModified(true);
    target.InvalidateElement(nullptr, true, false, true);
    // A current element that has no tree node is left alone.
    if (CElement* current = target.CurrentElement(); current && current->GetTreeNode())
        view.SetCurrentElement(current, true);
}
