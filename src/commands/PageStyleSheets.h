// The style sheets in the HEAD of the page a view shows: the HEAD itself
// (with the page's skeleton built first where a change needs one), its
// STYLE and LINK elements and their rules, a STYLE given a new text, and
// the end of a change to them. The style-sheet commands and their dialogs
// share these.
#pragma once

#include <string>
#include <vector>

#include "text/StyleSheet.h"

class CCommandTarget;
class CElement;
class CInputView;
class CStyleElement;

// The HEAD of the page the view shows (the first child of its page root),
// or null when the view shows no page of its own or that child is no HEAD.
CElement* PageHeadOf(CInputView& view);
// The same, after building the page's skeleton when the view has no page
// root, shows the document tree's root or a page root without children.
CElement* EnsurePageHead(CInputView& view);

// The first STYLE among head's children, or null.
CStyleElement* FirstStyleElement(CElement* head);
// A new STYLE made head's last child; null when none could be made.
CStyleElement* AppendStyleElement(CInputView& view, CElement& head);
// Gives style the text and replaces its rules with those parsed from it.
void SetStyleSheetText(CStyleElement& style, std::string text);

// The rules of a STYLE or LINK element (a LINK's are its sheet's); null for
// any other element.
StyleRuleList* StyleRulesOf(CElement* element);
// Writes the rules marked changed back into the element's text, each in
// its place (every other rule keeps its text as it was), and reads the
// rules again: a STYLE's text, or a LINK's sheet, whose file the next save
// of the page writes again.
void StoreStyleRules(CElement& element);
// Takes text as the sheet of a STYLE or LINK element and reads its rules
// again; a LINK's sheet is then marked edited.
void SetElementSheetText(CElement& element, std::string text);
// The sheet as a preview page in another folder (with a BASE of the
// page's folder) must hold it: a LINK's with its addresses made absolute,
// a STYLE's as it stands.
std::string PreviewSheetText(CElement& element);

// "StyleSheet" + n: the name an unnamed rule gets, with a "." before it
// as a class selector.
std::string StyleSheetRuleName(int n);

// The end of a change to the page's style sheets: the page is laid out
// again with its new styles, marked modified and repainted, and the
// current element is made current again.
void FinishStyleSheetChange(CCommandTarget& target);
