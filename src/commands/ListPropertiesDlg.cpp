/*
 * Edits a SELECT through a working copy: OnInitDialog loads its name, size and options, or makes
 * three default rows when there is no SELECT, and the row commands then change only that copy.
 * Each row change ends in ShowRows, which hands the texts to the controls and raises a revision
 * number. OK validates the fields and lets WriteOptions record an undo step and carry the copy
 * into the page, pairing rows with the original OPTION elements by position. SetOptionText does
 * the text part for each option.
 */
#include "commands/ListPropertiesDlg.h"

#include <algorithm>
#include <memory>

#include "commands/FormPropertyDlg.h"
#include "commands/ImageSmallDlgs.h"
#include "commands/ListControls.h"
#include "elements/FormElements.h"
#include "elements/FormLayoutHelpers.h"
#include "model/ElementFactory.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "model/UndoStep.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "util/QuoteText.h"
#include "util/StringIds.h"
#include "view/InputView.h"

namespace {

constexpr const char* kOptionWord = "Option";
// The number an inserted row's text takes without looking further.
constexpr int kLastOptionNumber = 999;

std::string OptionText(int number)
{
    return kOptionWord + std::to_string(number);
}

bool HasText(const std::vector<OptionRow>& rows, const std::string& text)
{
    return std::any_of(rows.begin(), rows.end(), [&](const OptionRow& row) { return row.text == text; });
}

// The option rows as the drag of a report list moves them: one column.
class COptionRows : public IListRows {
public:
    explicit COptionRows(std::vector<OptionRow>& rows) : m_rows(rows) {}
    int RowCount() const override { return static_cast<int>(m_rows.size()); }
    int ColumnCount() const override { return 1; }
    // The new row starts without a mark, and SetText fills in the text alone, so a moved row loses
    // its mark until MoveOption puts it back.
    void InsertRow(int row) override { m_rows.insert(m_rows.begin() + row, OptionRow()); }
    std::string Text(int row, int) const override { return m_rows[static_cast<size_t>(row)].text; }
    void SetText(int row, int, const std::string& text) override
    {
        m_rows[static_cast<size_t>(row)].text = text;
    }
    void DeleteRow(int row) override { m_rows.erase(m_rows.begin() + row); }

private:
    std::vector<OptionRow>& m_rows;
};

void ShowNoRowChosen()
{
    GetPromptService().MessageBox(LoadStringOr(IDS_NO_COMPONENT_SELECTED, "No component is selected."),
                                  PromptButtons::OK);
}

} // namespace

CListPropertiesDlg::CListPropertiesDlg(CElement* select, CInputView* view)
    : m_pSelect(dynamic_cast<CSelectElement*>(select)), m_pView(view),
      m_pDocument(view ? view->GetDocument() : nullptr)
{
}

// Fills both lists in step, so until a row is changed index i means the same option in each;
// WriteOptions relies on the element list keeping its opening order. Only direct children that are
// options count.
void CListPropertiesDlg::ReadSelect()
{
    m_nMultiple = m_pSelect->m_nMultiple ? 1 : 0;
    m_nSize = std::clamp(formlayout::FieldNumber(m_pSelect->m_strSize, 1), 1, kMaxSize);
    m_strNameRead = m_pSelect->GetName();
    m_strName = UserTextOfValue(m_strNameRead);
    const CTreeNode* node = m_pSelect->GetTreeNode();
    for (const CTreeNode* n = node ? node->GetFirstChild() : nullptr; n; n = n->GetNextSibling())
        if (auto* option = dynamic_cast<COptionElement*>(n->GetElement())) {
            m_originalOptions.push_back(option);
            m_options.push_back({option->ShownText(), option->m_nSelected ? 1 : 0});
        }
}

void CListPropertiesDlg::OnInitDialog()
{
    // Emptied first, since ReadSelect only appends and a second run would double the rows.
    m_options.clear();
    m_originalOptions.clear();
    if (m_pSelect) {
        ReadSelect();
    } else {
        for (int number = 1; number <= 3; ++number)
            m_options.push_back({OptionText(number), 0});
    }
    EnableControl(IDC_LP_FORM, m_pSelect != nullptr && m_pView != nullptr);
    m_controls.focus = IDC_LP_NAME;
    m_controls.selections[IDC_LP_OPTIONS].clear();
    UpdateData(false);
}

void CListPropertiesDlg::DoDataExchange(CDataExchange& dx)
{
    dx.Text(IDC_LP_NAME, m_strName);
    DDX_CheckedInt(dx, IDC_LP_SIZE, m_nSize, IDS_ENTER_INTEGER_RANGE);
    DDV_CheckedIntRange(dx, m_nSize, 1, kMaxSize, IDS_ENTER_INTEGER_RANGE);
    dx.Check(IDC_LP_MULTIPLE, m_nMultiple);
    // Rows travel only outwards: m_options is the master copy, and saving never reads texts back
    // from the list.
    if (!dx.m_bSaveAndValidate)
        ShowRows();
}

void CListPropertiesDlg::ShowRows()
{
    std::vector<std::string> texts;
    texts.reserve(m_options.size());
    for (const OptionRow& row : m_options)
        texts.push_back(row.text);
    m_controls.items[IDC_LP_OPTIONS] = std::move(texts);
    // The item texts don't show a changed mark, so after ClickMark this growing number is what
    // differs.
    m_controls.text[IDC_LP_OPTIONS] = std::to_string(++m_nRowsRevision);
}

// Tidies the raw selection: indexes past the rows are dropped, the rest sorted and made unique, so
// {4, 1, 1} with three rows gives {1}. DeleteOptions needs this, as a repeated or stale index
// would erase the wrong row.
std::vector<int> CListPropertiesDlg::ChosenRows() const
{
    std::vector<int> rows;
    const auto found = m_controls.selections.find(IDC_LP_OPTIONS);
    if (found != m_controls.selections.end())
        for (int row : found->second)
            if (row >= 0 && row < static_cast<int>(m_options.size()))
                rows.push_back(row);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void CListPropertiesDlg::SetChosenRows(std::vector<int> rows)
{
    m_controls.selections[IDC_LP_OPTIONS] = std::move(rows);
}

int CListPropertiesDlg::OnCommand(int id)
{
    switch (id) {
    case IDOK:
        return OnOK();
    case IDC_LP_MULTIPLE:
        OnMultipleClicked();
        return 0;
    case IDC_LP_INSERT:
        InsertOption();
        return 0;
    case IDC_LP_DELETE:
        DeleteOptions();
        return 0;
    case IDC_LP_MODIFY:
        ModifyOption();
        return 0;
    case IDC_LP_FORM:
        if (m_pSelect && m_pView)
            RunFormPropertyDlg(*m_pView, m_pSelect);
        return 0;
    default:
        return CDialogCore::OnCommand(id);
    }
}

void CListPropertiesDlg::OnMultipleClicked()
{
    // The save brings the new check state into m_nMultiple before it is tested; if a field fails
    // its check, marks and selection stay as they were.
    if (!UpdateData(true))
        return;
    if (!m_nMultiple) {
        // One choice only: the first mark stays, and so does the first
        // chosen row.
        bool kept = false;
        for (OptionRow& row : m_options) {
            if (row.selected && kept)
                row.selected = 0;
            kept = kept || row.selected;
        }
        std::vector<int> chosen = ChosenRows();
        if (chosen.size() > 1)
            chosen.resize(1);
        SetChosenRows(std::move(chosen));
    }
    UpdateData(false);
}

void CListPropertiesDlg::InsertOption()
{
    const std::vector<int> chosen = ChosenRows();
    const int position = chosen.empty() ? static_cast<int>(m_options.size()) : chosen.front();
    // Position counts from 0, so appending to three rows tries Option3 first. With the default
    // rows that is taken, and the search from 1 ends at Option4. If the first try and Option1 to
    // Option999 are all taken, Option999 is used again.
    std::string text = OptionText(position);
    for (int number = 1; HasText(m_options, text) && number <= kLastOptionNumber; ++number)
        text = OptionText(number);
    m_options.insert(m_options.begin() + position, OptionRow{text, 0});
    // The chosen rows stay with their options.
    std::vector<int> moved;
    // Position is the smallest chosen row, so every chosen row shifts: {1, 3} becomes {2, 4}.
    for (int row : chosen)
        moved.push_back(row >= position ? row + 1 : row);
    SetChosenRows(std::move(moved));
    ShowRows();
}

bool CListPropertiesDlg::DeleteOptions()
{
    const std::vector<int> chosen = ChosenRows();
    if (chosen.empty()) {
        ShowNoRowChosen();
        return false;
    }
    // Erasing from the highest index down keeps the lower ones valid.
    for (auto row = chosen.rbegin(); row != chosen.rend(); ++row)
        m_options.erase(m_options.begin() + *row);
    SetChosenRows({});
    ShowRows();
    return true;
}

bool CListPropertiesDlg::ModifyOption()
{
    const std::vector<int> chosen = ChosenRows();
    if (chosen.empty()) {
        ShowNoRowChosen();
        return false;
    }
    const int row = chosen.front();
    CInputNameDlg input(m_options[static_cast<size_t>(row)].text);
    if (input.DoModal() == IDOK)
        RenameOption(row, input.m_strName);
    // True means a row was chosen, even when the name dialog was cancelled and nothing changed.
    return true;
}

void CListPropertiesDlg::RenameOption(int row, const std::string& text)
{
    if (row < 0 || row >= static_cast<int>(m_options.size()))
        return;
    m_options[static_cast<size_t>(row)].text = text;
    ShowRows();
}

void CListPropertiesDlg::ClickMark(int row)
{
    if (row < 0 || row >= static_cast<int>(m_options.size()))
        return;
    OptionRow& clicked = m_options[static_cast<size_t>(row)];
    // Read before the marks are cleared, so in single choice a click on the marked row removes its
    // mark instead of setting it again.
    const int mark = clicked.selected;
    if (!m_nMultiple)
        for (OptionRow& other : m_options)
            other.selected = 0;
    clicked.selected = mark ? 0 : 1;
    ShowRows();
}

bool CListPropertiesDlg::MoveOption(int dragged, int drop)
{
    const int count = static_cast<int>(m_options.size());
    if (dragged < 0 || dragged >= count)
        return false;
    const int mark = m_options[static_cast<size_t>(dragged)].selected;
    COptionRows rows(m_options);
    if (!MoveDroppedRow(rows, dragged, drop))
        return false;
    // The row lands just above the drop row, which moved up when the
    // dragged row was above it.
    const int landed = drop < dragged ? drop : drop - 1;
    // With four rows, 0 dropped on 3 lands at 2, and 3 dropped on 0 lands at 0.
    m_options[static_cast<size_t>(landed)].selected = mark;
    SetChosenRows({landed});
    ShowRows();
    return true;
}

int CListPropertiesDlg::OnOK()
{
    if (!UpdateData(true))
        return 0;
    if (m_strName.empty()) {
        GetPromptService().MessageBox(
            LoadStringOr(IDS_NAME_REQUIRED, "The name field is required for this element."),
            PromptButtons::OK, PromptIcon::Warning);
        m_controls.focus = IDC_LP_NAME;
        return 0;
    }
    // Without a SELECT or a document the answer is still IDOK, and the edited rows stay readable
    // through Options().
    if (m_pSelect && m_pDocument)
        WriteOptions();
    return IDOK;
}

// Rows are matched to elements by position, not identity. With options A, B, C and row A deleted,
// the first element takes the text B, the second C, and the third is deleted; a moved row likewise
// rewrites texts and marks and leaves the elements in place.
void CListPropertiesDlg::WriteOptions()
{
    CTreeNode* node = m_pSelect->GetTreeNode();
    CPageTree* tree = m_pDocument->GetPageTree();
    if (!node || !tree)
        return;
    CElement* parent = node->GetParent() ? node->GetParent()->GetElement() : nullptr;
    // Recorded before the first change, so the step can hold the state to go back to.
    tree->RecordUndo(m_pView, UNDO_ACTION_BLOCK, parent, 1);

    m_pSelect->NoteChange();
    const std::vector<ParsedAttribute> rows = {
        {ATTR_NAME, "NAME", KeepOrQuoteUserText(m_strNameRead, m_strName)},
        {ATTR_SIZE, "SIZE", QuotedNumber(m_nSize)},
    };
    m_pSelect->SetAttributes(rows);
    m_pSelect->m_nMultiple = m_nMultiple ? 1 : 0;

    const size_t kept = std::min(m_options.size(), m_originalOptions.size());
    for (size_t i = 0; i < kept; ++i) {
        COptionElement& option = *m_originalOptions[i];
        if (option.ShownText() != m_options[i].text)
            SetOptionText(option, m_options[i].text, m_pView);
        if ((option.m_nSelected != 0) != (m_options[i].selected != 0)) {
            option.NoteChange();
            option.m_nSelected = m_options[i].selected;
        }
    }
    for (size_t i = kept; i < m_options.size(); ++i) {
        std::unique_ptr<CElement> made = CreateElementOfTag(m_pDocument, TAG_OPTION);
        auto* option = dynamic_cast<COptionElement*>(made.get());
        if (!option)
            break;
        option->m_nSelected = m_options[i].selected;
        // Ownership goes to the document here, while option still points at the element. The
        // append has to come before SetOptionText, which needs the tree node to place a text run.
        if (!m_pDocument->AppendChild(m_pSelect, std::move(made)))
            break;
        SetOptionText(*option, m_options[i].text, m_pView);
    }
    // Surplus options go, the last first.
    for (size_t i = m_originalOptions.size(); i > m_options.size(); --i)
        if (CTreeNode* surplus = m_originalOptions[i - 1]->GetTreeNode())
            tree->DeleteNode(surplus, m_pView);

    if (m_pView) {
        m_pView->InvalidateElement(m_pSelect, false, true, false);
        m_pView->SetModified(true);
    }
}

// The first text run among the children is reused and, given a page tree, every other child is
// deleted, whatever its kind. An option without a tree node or a document only gets its stored
// display text.
void SetOptionText(COptionElement& option, const std::string& text, CInputView* view)
{
    option.NoteChange();
    option.m_strOptionText = text;
    CTreeNode* node = option.GetTreeNode();
    CRazoruDoc* doc = option.GetDocument();
    if (!node || !doc)
        return;
    CElement* run = nullptr;
    for (CTreeNode* child = node->GetFirstChild(); child;) {
        // Fetched first, because child may be deleted below.
        CTreeNode* next = child->GetNextSibling();
        if (CElement* e = child->GetElement(); e && e->IsTextRun() && !run)
            run = e;
        else if (doc->GetPageTree())
            doc->GetPageTree()->DeleteNode(child, view);
        child = next;
    }
    if (run) {
        run->SetText(text);
        return;
    }
    if (!view)
        return;
    doc->AppendChild(&option, view->MakeTextRun(text, view->CharFormat(), false));
}

// When no SELECT is found the dialog still opens, with a null select and so with the default rows.
int RunListPropertiesDlg(CInputView& view, CElement* element)
{
    static constexpr int kSelect[] = {TAG_SELECT};
    CElement* select = element ? element->FindEnclosing(kSelect, true) : nullptr;
    return CListPropertiesDlg(select, &view).DoModal();
}
