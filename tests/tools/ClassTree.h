// Builds a described tree (format in TreeDescription.h) with the element
// classes: each element is made by the element factory for its tag, so
// that it lays itself out as its class does, with the described
// attributes, CLASS, STYLE and text.
#pragma once

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "TreeDescription.h"
#include "model/ElementFactory.h"

inline TreeDescriptionResult BuildClassTreeFromDescription(CRazoruDoc& doc, const CAppHoldings& app,
                                                           std::string_view description)
{
    CRazoruDoc scratch;
    TreeDescriptionResult result = BuildTreeFromDescription(scratch, app, description);
    if (!result.ok)
        return result;
    CPageTree* tree = doc.CreatePageTree(std::make_unique<CElement>());
    std::vector<std::pair<const CTreeNode*, CTreeNode*>> pending;
    for (const CTreeNode* c = scratch.GetPageTree()->GetRoot()->GetFirstChild(); c; c = c->GetNextSibling())
        pending.emplace_back(c, tree->GetRoot());
    for (size_t i = 0; i < pending.size(); ++i) {
        const auto [source, parent] = pending[i];
        const CElement& from = *source->GetElement();
        TagTableEntry row;
        LookupTagRow(app.GetTagTables(), from.GetTagCode(), row);
        row.name = from.GetTagName();
        std::unique_ptr<CElement> made = CreateElementOfRow(&doc, row);
        std::vector<ParsedAttribute> rows(from.GetKeptAttributes().begin(), from.GetKeptAttributes().end());
        if (const auto* box = dynamic_cast<const CContainerElement*>(&from)) {
            if (!box->GetClass().empty())
                rows.push_back({ATTR_CLASS, "CLASS", box->GetClass()});
            if (!box->GetStyle().empty())
                rows.push_back({ATTR_STYLE, "STYLE", box->GetStyle()});
        }
        made->SetAttributes(rows);
        made->SetText(from.GetText());
        CTreeNode* node = tree->AppendChild(parent, std::move(made));
        // Children are made after their parent, in order.
        for (const CTreeNode* c = source->GetFirstChild(); c; c = c->GetNextSibling())
            pending.emplace_back(c, node);
    }
    return result;
}
