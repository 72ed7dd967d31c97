/*
 * Lets the user edit the whole text of the page's first STYLE in one box. OnInitDialog finds the
 * element and shows its text, OnDefine adds or reworks a rule in the box through the style editor,
 * and only OnOK writes to the page. The working copy is m_strText: UpdateData(true) fetches it
 * from the control and UpdateData(false) puts it back, so a handler must fetch before it edits.
 * The selection is kept apart from the text, as two numbers under an id of its own.
 */
#include "commands/StyleSheetEntriesDlg.h"

#include <algorithm>
#include <cstdio>

#include "commands/PageStyleSheets.h"
#include "commands/StyleEditorSheet.h"
#include "elements/ScriptElements.h"
#include "model/UndoStep.h"
#include "text/StyleRecord.h"
#include "view/CommandTarget.h"
#include "view/InputView.h"

namespace {

bool IsLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

} // namespace

CStyleSheetEntriesDlg::CStyleSheetEntriesDlg(CInputView* view, CRazoruDoc* document)
    : m_pView(view), m_pDocument(document)
{
}

// Takes off an HTML comment frame: "<!--\nP {}\n-->" is shown as "P {}".
std::string CStyleSheetEntriesDlg::ShownText(const std::string& styleText)
{
    if (styleText.rfind("<!--", 0) != 0)
        return styleText;
    // The search starts behind the opening mark, so the dashes of "<!-->" are not taken for a
    // closing one.
    const size_t close = styleText.find("-->", 4);
    // Only a "-->" that ends the text frames it; anything else shows the
    // whole text, so that OK, which stores the box, loses nothing.
    if (close == std::string::npos || close + 6 <= styleText.size())
        return styleText;
    // Only line ends are trimmed, so the first rule keeps its indentation. The bounds stop the two
    // loops from crossing: "<!--\n-->" gives an empty text.
    size_t start = 4;
    while (start < close && IsLineEnd(styleText[start]))
        ++start;
    size_t end = close;
    while (end > start && IsLineEnd(styleText[end - 1]))
        --end;
    // Whatever follows the "-->" is kept in the box as well.
    const std::string after = styleText.substr(close + 3);
    if (after.find_first_not_of(" \t\r\n") != std::string::npos)
        return styleText;
    return styleText.substr(start, end - start);
}

void CStyleSheetEntriesDlg::OnInitDialog()
{
    m_pStyle = m_pView ? FirstStyleElement(PageHeadOf(*m_pView)) : nullptr;
    m_strText = m_pStyle ? ShownText(m_pStyle->GetText()) : std::string();
    UpdateData(false);
    SetTextSelection(0, 0);
    m_controls.focus = IDC_SSE_TEXT;
}

void CStyleSheetEntriesDlg::DoDataExchange(CDataExchange& dx)
{
    dx.Text(IDC_SSE_TEXT, m_strText);
}

// Without two readable numbers the selection is 0 to 0. Both ends are cut to the text's length: "5
// 900" in a text of 40 characters becomes 5 and 40.
void CStyleSheetEntriesDlg::GetTextSelection(size_t& start, size_t& end) const
{
    start = end = 0;
    const auto found = m_controls.text.find(IDC_SSE_TEXT_SELECTION);
    unsigned long a = 0, b = 0;
    if (found != m_controls.text.end() && std::sscanf(found->second.c_str(), "%lu %lu", &a, &b) == 2) {
        start = a;
        end = b;
    }
    const auto text = m_controls.text.find(IDC_SSE_TEXT);
    const size_t size = text == m_controls.text.end() ? 0 : text->second.size();
    start = std::min(start, size);
    end = std::min(end, size);
}

void CStyleSheetEntriesDlg::SetTextSelection(size_t start, size_t end)
{
    m_controls.text[IDC_SSE_TEXT_SELECTION] = std::to_string(start) + " " + std::to_string(end);
}

int CStyleSheetEntriesDlg::OnCommand(int id)
{
    switch (id) {
    case IDOK:
        return OnOK() ? IDOK : 0;
    case IDC_SSE_DEFINE:
        OnDefine();
        return 0;
    default:
        return CDialogCore::OnCommand(id);
    }
}

std::string CStyleSheetEntriesDlg::NextRuleName()
{
    // Whole selectors are compared, so "P.StyleSheet1" does not block ".StyleSheet1". The counter
    // is a member and moves on with every try, so a second Define does not offer the same name
    // again even if the first rule was deleted.
    StyleRuleList rules;
    ParseStyleSheet(m_strText, rules);
    for (;;) {
        const std::string name = "." + StyleSheetRuleName(m_nRuleCounter++);
        bool taken = false;
        for (const StyleRule& rule : rules)
            taken = taken || rule.selector == name;
        if (!taken)
            return name;
    }
}

void CStyleSheetEntriesDlg::OnDefine()
{
    UpdateData(true);
    size_t start = 0, caret = 0;
    GetTextSelection(start, caret);
    StyleRecord record;
    std::vector<StyleDeclaration> declarations;
    // The rule at the caret: its "{" the last before the caret, after any
    // "}", and its "}" the first after the caret, before any "{".
    bool atRule = false;
    // Searching from caret - 1 looks only at characters before the caret. In "P {color:red}" with
    // the caret at 5, the brace at 2 and the one at 12 frame the rule, and the range to replace
    // becomes 2 to 13.
    const size_t open = m_strText.rfind('{', caret == 0 ? std::string::npos : caret - 1);
    const size_t closeBefore = caret == 0 ? std::string::npos : m_strText.rfind('}', caret - 1);
    if (caret > 0 && open != std::string::npos && (closeBefore == std::string::npos || open > closeBefore)) {
        const size_t close = m_strText.find('}', caret);
        const size_t nextOpen = m_strText.find('{', caret);
        if (close != std::string::npos && (nextOpen == std::string::npos || close < nextOpen)) {
            StyleRuleList rules;
            // The parser gets a made-up selector because the cut-out text is only a block. It
            // never reaches the box, as just the declarations are used.
            ParseStyleSheet("UnKnown" + m_strText.substr(open, close + 1 - open), rules);
            if (!rules.empty()) {
                declarations = rules.front().declarations;
                LoadStyleRecord(declarations, record);
            }
            // Set even when nothing could be parsed: the editor then starts empty, but its block
            // still replaces this one and the selector in front stays.
            atRule = true;
            start = open;
            caret = close + 1;
            SetTextSelection(start, caret);
        }
    }
    std::string name;
    if (!RunStyleEditor(record, name, false, m_pView))
        return;
    StoreStyleRecord(record, declarations);
    const std::string block = FormatDeclarationBlock(declarations);
    // A rule emptied in the editor is not removed: the box keeps its old text.
    if (block.empty() || block == "{}")
        return;
    std::string inserted = block;
    if (!atRule) {
        // Between rules (nothing but blanks back to a "}", a "-" of "-->"
        // or the start) the block gets a name; after a typed selector it
        // belongs to that one.
        const size_t before =
            caret == 0 ? std::string::npos : m_strText.find_last_not_of(" \t\r\n", caret - 1);
        if (before == std::string::npos || m_strText[before] == '}' || m_strText[before] == '-')
            inserted = NextRuleName() + block;
    }
    // The two ends may come in either order, and replace needs the smaller one first.
    const size_t from = std::min(start, caret);
    const size_t to = std::max(start, caret);
    m_strText.replace(from, to - from, inserted);
    UpdateData(false);
    // Set after the text, leaving the caret just behind the inserted block.
    SetTextSelection(from + inserted.size(), from + inserted.size());
}

bool CStyleSheetEntriesDlg::OnOK()
{
    if (!UpdateData(true))
        return false;
    if (!m_pView || !m_pDocument)
        return true;
    CCommandTarget& target = m_pView->CommandTarget();
    // One undo step, so that Undo takes the new text back (and no older
    // step takes it along).
    const bool recorded = target.RecordUndo(UNDO_ACTION_PAGE, nullptr);
    CElement* head = EnsurePageHead(*m_pView);
    // The element was found when the dialog opened. If it is no longer in a tree, a new STYLE is
    // appended and takes the text.
    CStyleElement* style = m_pStyle && m_pStyle->GetTreeNode() ? m_pStyle : nullptr;
    if (!style && head)
        style = AppendStyleElement(*m_pView, *head);
    if (!style) {
        if (recorded)
            target.DiscardNewestUndo();
        return true;
    }
    SetStyleSheetText(*style, m_strText);
    FinishStyleSheetChange(target);
    return true;
}
