// Which rules of a page's style sheets apply to an element: a selector of
// the rule's list names the element's key exactly (TAG, .CLASS or
// TAG.CLASS), and the selector's context, when it has one ("div.sect p",
// "ul.toc > li"), matches the element's ancestors.
#pragma once

#include <string>
#include <string_view>

class CElement;

// An attribute of element without its quotes (name in any case): CLASS and
// ID from the fields that hold them, any other from the attributes the
// element keeps as written; empty when it has none.
std::string AttributeOf(const CElement& element, std::string_view name);

// Whether one selector of the comma-separated list applies to element
// under key (upper-cased, as the style lookup builds it). Statements that
// the sheet reader leaves in front of a selector ("@import url(a.css);",
// the "}" of an at-rule block) are passed over.
bool SelectorListApplies(const std::string& selectors, const std::string& key, const CElement& element);
