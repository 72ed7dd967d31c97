/*
 * Chooses the selector of the rule being edited, either a typed name or a tag from the tag table.
 * OnInitDialog sorts the sheet's current selector into one of the two kinds, and ReadName turns
 * the controls' fields back into a selector. When the page is left with the duplicate check on,
 * RulesNaming looks for that selector in the page's style sheets. As long as nothing was edited,
 * the first match is loaded into the shared record and the other pages are reloaded; after an edit
 * the user may be asked instead. The sheet receives the new name only if leaving is allowed.
 */
#include "commands/StyleNamePage.h"

#include <algorithm>

#include "commands/PageStyleSheets.h"
#include "commands/StyleEditorSheet.h"
#include "model/Element.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "text/StyleRecord.h"
#include "util/AppHoldings.h"
#include "util/AsciiText.h"
#include "util/HtmlScan.h"
#include "util/Utf8.h"

namespace {

// Tags the list leaves out: the DOCTYPE, comments, server scripts, text
// runs, the bot marker and the unknown-tag row.
bool IsListedTag(const TagTableEntry& row)
{
    static constexpr int kSkipped[] = {TAG_DOCTYPE, TAG_COMMENT, TAG_SERVER_TAG, TAG_SERVER_SCRIPT,
                                       TAG_TEXT,    TAG_RAZADI,  TAG_UNKNOWN};
    return !row.name.empty() &&
           std::find(std::begin(kSkipped), std::end(kSkipped), row.code) == std::end(kSkipped);
}

// Whether one of the selectors of the list (split at ",") is name itself,
// letter case and blanks aside: "h1, h2" names h2, "h2 a" (the links in
// an h2) does not.
bool SelectorListNames(const std::string& list, const std::string& name)
{
    // A lone "." can arrive here, since ReadName leaves a typed "." as it is; it names no class
    // and so matches nothing.
    const std::string wanted = ascii::Trim(name);
    if (wanted.empty() || wanted == ".")
        return false;
    size_t start = 0;
    for (;;) {
        // For "h1, h2" the first pass takes "h1" up to the comma at 2, the second starts at 3 and
        // trims " h2" to "h2". The item without a comma after it is the last.
        const size_t comma = list.find(',', start);
        const std::string item =
            ascii::Trim(std::string_view(list).substr(start, comma == std::string::npos ? std::string::npos
                                                                                          : comma - start));
        if (ascii::EqualsNoCase(item, wanted))
            return true;
        if (comma == std::string::npos)
            return false;
        start = comma + 1;
    }
}

} // namespace

std::vector<std::string> StylesheetNamePage::TagNames()
{
    std::vector<std::string> names;
    const CAppHoldings* app = AppHoldings();
    const CTagTables* tables = app ? app->GetTagTables() : nullptr;
    if (!tables)
        return names;
    for (const TagTableEntry& row : tables->TagRows())
        if (IsListedTag(row))
            names.push_back(AsciiLower(row.name));
    // std::unique drops only neighbouring duplicates, so the sort has to come first.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

void StylesheetNamePage::OnInitDialog()
{
    // Both values are copied once here; OnKillActive reads the page's own copy of the flag.
    m_strName = m_sheet.m_strSelectorName;
    m_bDuplicateCheck = m_sheet.m_bDuplicateCheck;
    m_tags = TagNames();
    const std::string name = ascii::Trim(m_strName);
    const auto tag = std::find_if(m_tags.begin(), m_tags.end(),
                                  [&name](const std::string& t) { return ascii::EqualsNoCase(t, name); });
    // Only a bare tag name selects the list. ".big" or "td.big" goes into the typed field instead.
    if (!name.empty() && name.front() != '.' && tag != m_tags.end()) {
        m_nKind = 1;
        m_nTag = static_cast<int>(tag - m_tags.begin());
    } else {
        m_nKind = 0;
        m_strTyped = name;
    }
    m_controls.text[IDC_HINT] =
        "\r\nSelect the style you want to apply and switch to other pages to modify attributes.";
    UpdateData(false);
    ShowKind();
}

void StylesheetNamePage::DoDataExchange(CDataExchange& dx)
{
    dx.Radio(IDC_USER_DEFINED, m_nKind);
    dx.Text(IDC_NAME, m_strTyped);
    // The list is filled only on the way to the controls, and before ListIndex, so that the index
    // finds its entry.
    if (!dx.m_bSaveAndValidate)
        dx.Items(IDC_TAG_LIST, m_tags);
    dx.ListIndex(IDC_TAG_LIST, m_nTag);
}

void StylesheetNamePage::ShowKind()
{
    EnableControl(IDC_NAME, m_nKind == 0);
    EnableControl(IDC_TAG_LIST, m_nKind == 1);
}

int StylesheetNamePage::OnCommand(int id)
{
    if (id != IDC_USER_DEFINED && id != IDC_HTML_TAGS)
        return 0;
    // Fetches the typed text and the list choice first; otherwise the UpdateData(false) below
    // would overwrite them with older fields. The kind is then set from the button pressed.
    UpdateData(true);
    m_nKind = id == IDC_HTML_TAGS ? 1 : 0;
    // Switching to tags with none chosen (-1) selects the first one.
    if (m_nKind == 1 && !m_tags.empty() && m_nTag < 0)
        m_nTag = 0;
    UpdateData(false);
    ShowKind();
    return 0;
}

std::string StylesheetNamePage::ReadName() const
{
    if (m_nKind == 1)
        return m_nTag >= 0 && static_cast<size_t>(m_nTag) < m_tags.size()
                   ? m_tags[static_cast<size_t>(m_nTag)]
                   : m_strName;
    // A plain word counts as a class even if it is also a tag: typed "h1" gives ".h1". A ".",
    // blank or comma anywhere marks a full selector, which is left alone.
    std::string name = ascii::Trim(m_strTyped);
    if (!name.empty() && name.find_first_of(". ,") == std::string::npos)
        name.insert(0, 1, '.');
    return name;
}

// The pointers lead into the style sheets' own rule lists and hold only while those lists are
// unchanged. The result is empty without a page, a HEAD node or a name.
std::vector<const StyleRule*> StylesheetNamePage::RulesNaming(const std::string& name) const
{
    std::vector<const StyleRule*> rules;
    CElement* head = m_sheet.m_pPage ? PageHeadOf(*m_sheet.m_pPage) : nullptr;
    CTreeNode* headNode = head ? head->GetTreeNode() : nullptr;
    if (!headNode || name.empty())
        return rules;
    // Walks backwards so that the rule standing last in the page comes first, which is the one
    // OnKillActive adopts.
    for (CTreeNode* node = headNode->GetLastChild(); node; node = node->GetPrevSibling()) {
        const StyleRuleList* sheet = StyleRulesOf(node->GetElement());
        if (!sheet)
            continue;
        for (auto rule = sheet->rbegin(); rule != sheet->rend(); ++rule)
            if (rule->hasBlock && SelectorListNames(rule->selector, name))
                rules.push_back(&*rule);
    }
    return rules;
}

bool StylesheetNamePage::OnKillActive()
{
    UpdateData(true);
    m_strName = ReadName();
    if (m_bDuplicateCheck) {
        for (const StyleRule* rule : RulesNaming(m_strName)) {
            // Adopting does not set m_bChanged itself, so leaving the page again before an edit
            // can adopt another rule.
            if (!m_sheet.m_bChanged) {
                // Nothing edited yet: the pages show the rule as it is.
                if (m_sheet.m_pRecord) {
                    LoadStyleRecord(rule->declarations, *m_sheet.m_pRecord);
                    // Remembered so that RunStyleEditor can later tell which values the user left
                    // as they were.
                    m_sheet.m_adopted = *m_sheet.m_pRecord;
                    m_sheet.m_bAdopted = true;
                }
                m_sheet.ReloadPages();
                m_sheet.UpdatePreview();
                break;
            }
            // Keeping the name the sheet already holds needs no question.
            if (ascii::EqualsNoCase(m_strName, m_sheet.m_strSelectorName))
                continue;
            if (GetPromptService().MessageBox(LoadString(IDS_STYLE_NAME_EXISTS), PromptButtons::YesNo,
                                              PromptIcon::Question, {}, IDNO) != IDYES) {
                // Returning here leaves the sheet's selector untouched and puts the focus on the
                // control the name came from.
                m_controls.focus = m_nKind == 0 ? IDC_NAME : IDC_TAG_LIST;
                return false;
            }
            // One Yes covers the remaining matches too.
            break;
        }
    }
    m_sheet.m_strSelectorName = m_strName;
    return true;
}

void StylesheetNamePage::OnOK()
{
    // Works from the fields as the last UpdateData left them and does no duplicate check.
    m_strName = ReadName();
    m_sheet.m_strSelectorName = m_strName;
}
