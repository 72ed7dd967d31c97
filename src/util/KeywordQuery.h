// Keyword queries such as "tree AND house" or "cat | dog": the expression is
// turned once into a list of words that must all occur and a list of which
// one must occur, and texts are then tested against both lists.
#pragma once

#include <string>
#include <vector>

// Fills andList and orList (emptied first) with the upper-cased words of
// the expression. "AND", "&", ",", and blanks join words; "OR", "|" and ";"
// offer alternatives. A word goes to the OR list when a "|" stands before
// it, or when it is the first word and a "|" follows it; else to the AND
// list.
void ParseKeywordQuery(const std::string& expression, std::vector<std::string>& andList,
                       std::vector<std::string>& orList);

// 1 when the text (any case) holds every AND word, or, with no AND words, at
// least one OR word; 0 otherwise (and always 0 when both lists are empty).
int MatchKeywordQuery(const std::string& text, const std::vector<std::string>& andList,
                      const std::vector<std::string>& orList);
