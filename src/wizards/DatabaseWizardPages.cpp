/*
 * Moves the choices made on each page between its controls, its own members and the
 * CDatabaseWizard sheet that all the pages share. DoDataExchange carries values both ways:
 * UpdateData(true) has to run before members are read, and UpdateData(false) after they change.
 * The first step of either path leaves a file or a table name in the wizard; the last step builds
 * its field list from that and writes the chosen fields and sort choice back. The table path also
 * uses a changed flag in the wizard, so columns are listed again only for a different table.
 */
#include "wizards/DatabaseWizardPages.h"

#include <algorithm>
#include <fstream>

#include "platform/FileNamePrompt.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "util/AppHoldings.h"
#include "util/QuoteText.h"
#include "util/RecentLists.h"
#include "util/StringIds.h"
#include "wizards/DatabaseWizard.h"

namespace {

// Rows of list at the chosen indexes, in list order.
std::vector<std::string> ChosenRows(const std::vector<std::string>& list, const std::vector<int>& chosen)
{
    std::vector<std::string> rows;
    for (size_t i = 0; i < list.size(); ++i)
        if (std::find(chosen.begin(), chosen.end(), static_cast<int>(i)) != chosen.end())
            rows.push_back(list[i]);
    return rows;
}

} // namespace

// --- Start page -----------------------------------------------------------------

CDatabaseWizard& CDatabaseStartPage::Wizard() const
{
    // The cast is not checked at run time, so the page must belong to a CDatabaseWizard and to no
    // other kind of sheet, and GetSheet() must already return it. The other pages' Wizard()
    // methods rely on the same rule.
    return static_cast<CDatabaseWizard&>(*GetSheet());
}

void CDatabaseStartPage::DoDataExchange(CDataExchange& dx)
{
    dx.Radio(IDC_TYPE, m_nType);
}

void CDatabaseStartPage::OnSetActive()
{
    SetWizardButtons(kWizardNext);
    // The choice is taken from the wizard on each activation, so coming back here shows the kind
    // in force. Any kind other than kStartWithDsn selects the first button.
    m_nType = Wizard().GetSourceKind() == kStartWithDsn ? 1 : 0;
    UpdateData(false);
}

int CDatabaseStartPage::OnWizardNext()
{
    UpdateData(true);
    CDatabaseWizard& wizard = Wizard();
    const int kind = m_nType == 1 ? kStartWithDsn : kStartWithText;
    // An unchanged choice skips SetSourceKind, so going back to this page and on again does not
    // repeat its work. The exception is a data source with fewer than two pages in the sheet.
    if (kind != wizard.GetSourceKind())
        wizard.SetSourceKind(kind);
    else if (kind == kStartWithDsn && wizard.GetPageCount() < 2)
        // The last connection failed: ask for the data source again.
        wizard.SetSourceKind(kind);
    // The start page stays first; without further pages it stays shown.
    return 0;
}

// --- Text step 1 ----------------------------------------------------------------

CDatabaseWizard& CDatabaseTextPage1::Wizard() const
{
    return static_cast<CDatabaseWizard&>(*GetSheet());
}

std::string& CDatabaseTextPage1::LastBrowseFolder()
{
    // One string for the whole process, shared by all instances of the page and empty until a file
    // has been chosen. It is returned by reference because OnCommand assigns the new folder
    // through it.
    static std::string folder;
    return folder;
}

std::string CDatabaseTextPage1::HintText()
{
    return "\n\nSelect a delimited text data file which has the following format:\n"
           "FieldName1, FieldName2, FieldName3, ...\n"
           "Item1, Item2, Item3, ...\n"
           "Item4, Item 5, Item6, ...";
}

void CDatabaseTextPage1::OnInitDialog()
{
    // The members start from the wizard's values, and the recent files are collected before the
    // base class sets up the dialog, so the controls can be filled from current data. Without an
    // application object the recent list just stays empty.
    CDatabaseWizard& wizard = Wizard();
    m_strSourceFile = wizard.m_strSourceFile;
    m_strDelimiterName = wizard.m_strDelimiterName;
    m_strQualifier = wizard.m_strQualifier;
    m_recentFiles.clear();
    if (CAppHoldings* app = AppHoldings())
        for (const std::string& name :
             RecentComboEntries(app->Recent(CAppHoldings::RecentListId::DatabaseName).entries, false))
            m_recentFiles.push_back(name);
    CWizardPageCore::OnInitDialog();
}

void CDatabaseTextPage1::DoDataExchange(CDataExchange& dx)
{
    // The drop-down rows and the hint only go out to the controls. When saving, only the three
    // texts below come back.
    if (!dx.m_bSaveAndValidate) {
        dx.Items(IDC_SOURCE_FILE, m_recentFiles);
        dx.Items(IDC_DELIMITER, {"Comma", "Semicolon", "Space", "Tab"});
        dx.Items(IDC_QUALIFIER, {"\"", "'", "{none}"});
        std::string hint = HintText();
        dx.Text(IDC_HINT, hint);
    }
    dx.Text(IDC_SOURCE_FILE, m_strSourceFile);
    dx.Text(IDC_DELIMITER, m_strDelimiterName);
    dx.Text(IDC_QUALIFIER, m_strQualifier);
}

void CDatabaseTextPage1::OnSetActive()
{
    SetWizardButtons(Wizard().GetSourceKind() == kStartWithText ? kWizardBack | kWizardNext : kWizardNext);
}

int CDatabaseTextPage1::OnCommand(int id)
{
    if (id != IDC_BROWSE)
        return CWizardPageCore::OnCommand(id);
    // Saves what was typed so far. The UpdateData(false) after a successful choice rewrites all
    // the controls from the members, and without this call an edited delimiter or qualifier would
    // be lost.
    UpdateData(true);
    // The dialog starts in the folder chosen last; the process's current
    // folder is left alone.
    FileNameRequest request;
    request.filterId = IDS_TEXT_DATABASE_FILTER;
    request.openDialog = true;
    request.initialFolder = LastBrowseFolder();
    std::string path;
    // A cancelled dialog or an empty path changes neither the page nor the remembered folder.
    if (GetFileNamePrompt().PromptForFileName(request, path) && !path.empty()) {
        m_strSourceFile = path;
        // For "/data/in/list.txt" the last slash is at index 8, so "/data/in" is remembered. A
        // path without a slash keeps the earlier folder.
        const size_t cut = path.find_last_of('/');
        if (cut != std::string::npos)
            LastBrowseFolder() = path.substr(0, cut);
        UpdateData(false);
    }
    return 0;
}

int CDatabaseTextPage1::OnWizardNext()
{
    UpdateData(true);
    // The file is opened only to prove that it can be read; its first line is read later by the
    // second text page. An empty name is never opened, so it ends in the same warning.
    std::ifstream file;
    if (!m_strSourceFile.empty())
        file.open(m_strSourceFile, std::ios::binary);
    if (!file.is_open()) {
        GetPromptService().MessageBox(LoadStringOr(IDS_NEED_SOURCE_DATABASE, "Need a source database name."),
                                      PromptButtons::OK, PromptIcon::Warning);
        // As in MFC, -1 keeps the page shown. The wizard's values are written only after this
        // test, so a bad name never reaches them.
        return -1;
    }
    file.close();
    CDatabaseWizard& wizard = Wizard();
    wizard.m_strSourceFile = m_strSourceFile;
    wizard.m_strDelimiterName = m_strDelimiterName;
    wizard.m_strQualifier = m_strQualifier;
    return 0;
}

// --- The field lists of the last pages -------------------------------------------

CDatabaseWizard& CDatabaseFieldsPage::Wizard() const
{
    return static_cast<CDatabaseWizard&>(*GetSheet());
}

std::vector<int> CDatabaseFieldsPage::GetControlIds() const
{
    // The ids come from the derived page's constructor, whose brace list fills Ids by position.
    // Changing the order of the members without changing both lists would swap the roles of the
    // controls.
    return {m_ids.source,  m_ids.selected, m_ids.allRight,  m_ids.right,       m_ids.left,
            m_ids.allLeft, m_ids.sortKey,  m_ids.sortOrder, m_ids.sortDescend, m_ids.noSort};
}

void CDatabaseFieldsPage::DoDataExchange(CDataExchange& dx)
{
    // Rows are sent before the selections so that the indexes refer to the rows now in the lists.
    // They are not read back: m_source and m_selected are the master copy, changed only in code.
    if (!dx.m_bSaveAndValidate) {
        dx.Items(m_ids.source, m_source);
        dx.Items(m_ids.selected, m_selected);
        dx.Items(m_ids.sortKey, m_sortKeys);
    }
    dx.Selections(m_ids.source, m_sourceChosen);
    dx.Selections(m_ids.selected, m_selectedChosen);
    dx.Text(m_ids.sortKey, m_strSortKey);
    dx.Radio(m_ids.sortOrder, m_nSortOrder);
}

void CDatabaseFieldsPage::UpdateMoveButtons()
{
    // The two "all" buttons depend on rows, the two single ones on chosen indexes. The index
    // members must therefore be up to date, either read by UpdateData(true) or cleared by Move.
    EnableControl(m_ids.allRight, !m_source.empty());
    EnableControl(m_ids.right, !m_sourceChosen.empty());
    EnableControl(m_ids.allLeft, !m_selected.empty());
    EnableControl(m_ids.left, !m_selectedChosen.empty());
}

void CDatabaseFieldsPage::Move(bool toSelected, bool all)
{
    // One pass splits the list: each row goes to the end of the other list or into kept, and both
    // keep their order. With source rows A, B, C and chosen indexes 0 and 2, A and C are appended
    // to the selected list and B stays.
    std::vector<std::string>& from = toSelected ? m_source : m_selected;
    std::vector<std::string>& to = toSelected ? m_selected : m_source;
    std::vector<int>& chosen = toSelected ? m_sourceChosen : m_selectedChosen;
    std::vector<std::string> kept;
    for (size_t i = 0; i < from.size(); ++i) {
        const bool moves =
            all || std::find(chosen.begin(), chosen.end(), static_cast<int>(i)) != chosen.end();
        (moves ? to : kept).push_back(from[i]);
    }
    from = std::move(kept);
    // Both lists have new rows now, so old indexes would point at different fields. Clearing them
    // also greys the single-move buttons until a new choice is made.
    m_sourceChosen.clear();
    m_selectedChosen.clear();
}

int CDatabaseFieldsPage::OnCommand(int id)
{
    const bool move = id == m_ids.allRight || id == m_ids.right || id == m_ids.left || id == m_ids.allLeft;
    if (move) {
        // The order matters: read the current choices, move the rows, then show the new lists. The
        // ids give the two arguments; for example the "all left" button calls Move(false, true).
        UpdateData(true);
        Move(id == m_ids.allRight || id == m_ids.right, id == m_ids.allRight || id == m_ids.allLeft);
        UpdateData(false);
        // The pressed button may be about to be greyed, as "all right" is once the source list is
        // empty, so the focus goes to the "all" button of the opposite direction.
        m_controls.focus = id == m_ids.allRight || id == m_ids.right ? m_ids.allLeft : m_ids.allRight;
        UpdateMoveButtons();
        return 0;
    }
    if (id == m_ids.source || id == m_ids.selected) {
        // A key or click in either list.
        UpdateData(true);
        UpdateMoveButtons();
        return 0;
    }
    return CWizardPageCore::OnCommand(id);
}

void CDatabaseFieldsPage::FillSortKeys()
{
    // Takes a copy of the source rows. Move does not refill it, so a field that has just been
    // moved to the selected list can still be picked as the sort key.
    m_sortKeys = m_source;
    m_strSortKey = m_sortKeys.empty() ? std::string() : m_sortKeys.front();
}

void CDatabaseFieldsPage::StoreSelection()
{
    Wizard().m_fields = m_selected.empty() ? m_source : m_selected;
    // A virtual hook that does nothing in the base class. The data-source page overrides it to
    // store its sort key and order, so these are kept on Back as well as on Finish.
    StoreSortChoice();
}

int CDatabaseFieldsPage::OnWizardBack()
{
    UpdateData(true);
    StoreSelection();
    return 0;
}

bool CDatabaseFieldsPage::OnWizardFinish()
{
    if (!UpdateData(true))
        return false;
    // The question is asked only when nothing is selected although there are rows to select. Yes
    // goes on to StoreSelection, which then takes all source rows; No finishes with the wizard's
    // values left as they were; Cancel keeps the wizard open.
    if (m_selected.empty() && !m_source.empty()) {
        const int answer =
            GetPromptService().MessageBox(LoadStringOr(IDS_SELECT_ALL_ITEMS, "Select all Items?"),
                                          PromptButtons::YesNoCancel, PromptIcon::Question);
        if (answer == IDCANCEL)
            return false;
        if (answer == IDNO)
            return true;
    }
    StoreSelection();
    // Needed for the text page, whose StoreSortChoice is the empty base version. For the
    // data-source page this writes the same values again.
    Wizard().m_nSortOrder = m_nSortOrder;
    Wizard().m_strSortKey = m_strSortKey;
    return true;
}

// --- Text step 2 ----------------------------------------------------------------

CDatabaseTextPage2::CDatabaseTextPage2()
    : CDatabaseFieldsPage({IDC_ITEM_SOURCE, IDC_SELECTED, IDC_ALL_RIGHT, IDC_RIGHT, IDC_LEFT, IDC_ALL_LEFT,
                           IDC_SORT_KEY, IDC_ASCEND, IDC_DESCEND, IDC_NO_SORT})
{
}

std::vector<int> CDatabaseTextPage2::GetControlIds() const
{
    std::vector<int> ids = CDatabaseFieldsPage::GetControlIds();
    ids.push_back(IDC_SOURCE_PATH);
    return ids;
}

void CDatabaseTextPage2::DoDataExchange(CDataExchange& dx)
{
    // The base class exchanges the shared controls; the path is display only and is never read
    // back.
    CDatabaseFieldsPage::DoDataExchange(dx);
    if (!dx.m_bSaveAndValidate)
        dx.Text(IDC_SOURCE_PATH, m_strSourcePath);
}

void CDatabaseTextPage2::OnInitDialog()
{
    m_strSourcePath = Wizard().m_strSourceFile;
    FillFieldLists();
    UpdateData(false);
}

void CDatabaseTextPage2::OnSetActive()
{
    SetWizardButtons(kWizardBack | kWizardFinish);
    // Repeated on each activation because the user may have gone back and named another file,
    // delimiter or qualifier. The lists have to be filled before UpdateData(false) shows them, and
    // the buttons are set last from the result.
    m_strSourcePath = Wizard().m_strSourceFile;
    FillFieldLists();
    UpdateData(false);
    UpdateMoveButtons();
}

void CDatabaseTextPage2::FillFieldLists()
{
    CDatabaseWizard& wizard = Wizard();
    // Cleared before reading, so a file that cannot be read or has an empty first line gives an
    // empty source list and not the fields of the previous file.
    m_source.clear();
    m_sourceChosen.clear();
    std::string line;
    if (ReadFirstLine(wizard.m_strSourceFile, line) && !line.empty())
        m_source = ParseFieldNames(line, wizard.m_strDelimiterName, wizard.m_strQualifier);
    // This sets the first field as the sort key, so it must run before the wizard's stored key
    // replaces that default.
    FillSortKeys();
    if (!wizard.m_strSortKey.empty()) {
        // The quotes go first because a leading minus sits inside them: a stored "-Price" in
        // quotes becomes -Price and then Price. Only one minus is removed.
        std::string key = StripQuotes(wizard.m_strSortKey);
        if (!key.empty() && key.front() == '-')
            key.erase(0, 1);
        m_strSortKey = key;
    }
    m_nSortOrder = wizard.m_nSortOrder;
}

bool CDatabaseTextPage2::OnWizardFinish()
{
    return CDatabaseFieldsPage::OnWizardFinish();
}

// --- Data-source step 1 ------------------------------------------------------------

CDatabaseWizard& CDatabaseDsnPage1::Wizard() const
{
    return static_cast<CDatabaseWizard&>(*GetSheet());
}

void CDatabaseDsnPage1::OnInitDialog()
{
    m_tables.clear();
    // Without a table set the list stays empty and m_nChosen becomes -1.
    if (CTables* tables = Wizard().GetTables()) {
        tables->MoveLast();
        tables->MoveFirst();
        for (; !tables->IsEOF(); tables->MoveNext())
            m_tables.push_back(tables->m_strTableName);
    }
    // The list is sorted.
    std::sort(m_tables.begin(), m_tables.end());
    m_nChosen = m_tables.empty() ? -1 : 0;
    CWizardPageCore::OnInitDialog();
}

void CDatabaseDsnPage1::DoDataExchange(CDataExchange& dx)
{
    if (!dx.m_bSaveAndValidate)
        dx.Items(IDC_TABLES, m_tables);
    dx.ListIndex(IDC_TABLES, m_nChosen);
    dx.Text(IDC_SERVER, m_strServer);
}

void CDatabaseDsnPage1::OnSetActive()
{
    UpdateData(false);
    SetWizardButtons(Wizard().GetSourceKind() == kStartWithDsn ? kWizardBack | kWizardNext : kWizardNext);
}

int CDatabaseDsnPage1::OnCommand(int id)
{
    if (id == IDC_TABLES_ACTIVATED) {
        // The row is read from the list first. Posting Next to the sheet lets a double click
        // follow the same path as the Next button, including OnWizardNext below.
        UpdateData(true);
        if (m_nChosen >= 0)
            GetSheet()->PostPressButton(kWizardNext);
        return 0;
    }
    return CWizardPageCore::OnCommand(id);
}

int CDatabaseDsnPage1::OnWizardNext()
{
    UpdateData(true);
    CDatabaseWizard& wizard = Wizard();
    if (m_tables.empty()) {
        // With no table to name, the changed flag is left alone; FillColumnLists skips an empty
        // name anyway.
        wizard.m_strTable.clear();
    } else {
        // A missing or out-of-range index falls back to the first row, so -1 with three tables
        // gives row 0.
        const size_t row = m_nChosen >= 0 && static_cast<size_t>(m_nChosen) < m_tables.size()
                               ? static_cast<size_t>(m_nChosen)
                               : 0;
        // The flag is raised only when the name differs. Going back and keeping the same table
        // therefore leaves the next page's column lists, and any fields already moved, as they
        // are.
        if (m_tables[row] != wizard.m_strTable) {
            wizard.m_strTable = m_tables[row];
            wizard.m_bTableChanged = true;
        }
    }
    wizard.m_strServer = m_strServer;
    return 0;
}

// --- Data-source step 2 ------------------------------------------------------------

CDatabaseDsnPage2::CDatabaseDsnPage2()
    : CDatabaseFieldsPage({IDC_ITEM_SOURCE, IDC_SELECTED, IDC_ALL_RIGHT, IDC_RIGHT, IDC_LEFT, IDC_ALL_LEFT,
                           IDC_SORT_KEY, IDC_ASCEND, IDC_DESCEND, IDC_NO_SORT})
{
}

void CDatabaseDsnPage2::OnInitDialog()
{
    // The lists are filled when the page becomes active, right after.
    UpdateData(false);
}

void CDatabaseDsnPage2::OnSetActive()
{
    SetWizardButtons(kWizardBack | kWizardFinish);
    FillColumnLists();
    UpdateData(false);
    UpdateMoveButtons();
}

void CDatabaseDsnPage2::FillColumnLists()
{
    CDatabaseWizard& wizard = Wizard();
    CTables* tables = wizard.GetTables();
    if (tables && !wizard.m_strTable.empty() && wizard.m_bTableChanged) {
        std::vector<std::string> columns;
        std::string error;
        if (ListTableColumns(*tables, wizard.m_strTable, columns, error)) {
            m_source = std::move(columns);
            m_sourceChosen.clear();
            // Cleared only after a successful listing, so a failed one is tried again the next
            // time the page becomes active.
            wizard.m_bTableChanged = false;
        } else {
            // The driver's message; the lists stay as they were.
            GetPromptService().MessageBox(error, PromptButtons::OK, PromptIcon::Error);
        }
    }
    FillSortKeys();
}

void CDatabaseDsnPage2::StoreSortChoice()
{
    Wizard().m_strSortKey = m_strSortKey;
    Wizard().m_nSortOrder = m_nSortOrder;
}
