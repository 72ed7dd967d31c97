// The style editor: a sheet of six pages that edits one CSS rule held in
// a StyleRecord, with a preview of the rule beside the pages.
#pragma once

#include <string>

class CInputView;
class StyleRecord;

// Runs the style editor (caption "Style Sheet", first page Name) on
// record, which the pages change as the user edits. selectorName: in, the
// rule's selector (empty for a new rule); out, the name the Name page
// left. duplicateCheck: leaving the Name page with the name of a rule of
// page (the view whose HEAD is searched; null: none) adopts that rule's
// properties, or asks before a changed rule takes it. True on OK.
bool RunStyleEditor(StyleRecord& record, std::string& selectorName, bool duplicateCheck, CInputView* page);
