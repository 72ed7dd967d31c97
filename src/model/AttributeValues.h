// Attribute values as tags hold them: in the quotes that suit them, and the
// kept attributes of an element changed in place.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/Element.h"

// The value (a matched pair of quotes around it taken off first) in double
// quotes, or in single ones when it holds a double quote; holding both
// kinds, in double quotes with its double quotes spelled &quot;.
std::string QuotedAttributeValue(std::string_view value);

// A held value as it can stand in a tag: one in a pair of quotes that holds
// the same quote inside is quoted again, so that the tag does not end early.
std::string WritableAttributeValue(std::string_view value);

// The attributes element keeps as read, to change in place (a save into
// another folder rebases the addresses among them); null when it keeps none.
std::vector<ParsedAttribute>* KeptAttributesToEdit(CElement& element);
