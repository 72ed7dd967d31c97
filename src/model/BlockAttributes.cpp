/*
 * Moves the attributes of one element to another by turning them back into the list a tag would
 * have given and letting the target read that list. WrittenAttributes builds the list;
 * HoldsBlockAttributes only asks whether it is empty.
 */
#include "model/BlockAttributes.h"

#include <span>
#include <string>
#include <vector>

#include "model/AttributeRows.h"
#include "model/ContainerElement.h"
#include "model/Element.h"

namespace {

// The written attributes of element, as the reader would give them.
std::vector<ParsedAttribute> WrittenAttributes(const CElement& element)
{
    std::vector<ParsedAttribute> rows;
    // Flags, content, pictures and rows that are never written stay out, so an element with
    // nothing but a flag set counts as holding none.
    auto take = [&](std::span<const AttributeRow> own) {
        for (const AttributeRow& row : own)
            if (!row.name.empty() && row.value != AttributeValue::Flag &&
                row.home != AttributeHome::Content && row.home != AttributeHome::Picture &&
                row.write != AttributeWrite::Never)
                if (const std::string& value = CElementAttributes::Value(element, row); !value.empty())
                    rows.push_back({row.code, std::string(row.name), value});
    };
    take(element.GetAttributeRows());
    if (dynamic_cast<const CContainerElement*>(&element))
        take(CContainerElement::OwnAttributes());
    const std::vector<ParsedAttribute>& kept = element.GetKeptAttributes();
    rows.insert(rows.end(), kept.begin(), kept.end());
    return rows;
}

} // namespace

bool HoldsBlockAttributes(const CElement& element)
{
    return !WrittenAttributes(element).empty();
}

void MoveBlockAttributes(CElement& from, CElement& to)
{
    // The list holds its own copies, so clearing from below cannot disturb it.
    const std::vector<ParsedAttribute> rows = WrittenAttributes(from);
    if (rows.empty())
        return;
    to.SetAttributes(rows);
    // Set after SetAttributes, so from's layout alignment is the one that stands.
    to.SetLayoutAlignment(from.GetLayoutAlignment());
    from.SetAlignText({});
    from.SetId({});
    if (auto* box = dynamic_cast<CContainerElement*>(&from)) {
        box->SetClass({});
        box->SetStyle({});
    }
    from.DropKeptAttributes();
}
