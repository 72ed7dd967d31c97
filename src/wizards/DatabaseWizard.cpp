/*
 * Gathers the answers for a data-bound table and hands them to InsertDataBoundComponent.
 * SetSourceKind comes first: it decides which of the member pages the sheet shows and, for a data
 * source, opens the table catalog they depend on. The pages share the wizard's public members as
 * their store, which FillFromComponent can preset from an existing component, and Answers copies
 * those members together with the catalog's connect string. ParseFieldNames and ReadFirstLine
 * stand apart from the sheet and get field names out of a text file's first line.
 */
#include "wizards/DatabaseWizard.h"

#include <fstream>

#include "elements/ComponentElements.h"
#include "elements/ObjectElements.h"
#include "model/PageTree.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "util/AsciiText.h"
#include "util/CharRefs.h"
#include "util/QuoteText.h"
#include "util/StringIds.h"
#include "view/CommandTarget.h"

std::vector<std::string> ParseFieldNames(const std::string& line, const std::string& delimiterName,
                                         const std::string& qualifier)
{
    std::vector<std::string> names;
    const std::string quote = ascii::EqualsNoCase(qualifier, "{none}") ? std::string() : qualifier;
    if (!quote.empty()) {
        // Only the text between pairs of qualifiers counts; delimiters are
        // ignored.
        std::string rest = line;
        // For "Name","City" the first pass cuts through the opening quote, takes Name up to the
        // closing one and cuts that too, leaving ,"City" for the second pass. An opening qualifier
        // without a partner ends the loop, and the text after it is added below as the last name.
        // A pair with nothing inside adds no name.
        for (size_t at = rest.find(quote); at != std::string::npos; at = rest.find(quote)) {
            rest.erase(0, at + quote.size());
            const size_t close = rest.find(quote);
            if (close == std::string::npos)
                break;
            if (close > 0)
                names.push_back(rest.substr(0, close));
            rest.erase(0, close + quote.size());
        }
        if (!rest.empty())
            names.push_back(rest);
        return names;
    }
    const std::string delimiter = DelimiterText(delimiterName);
    // An empty delimiter is found at every position without moving start, so the loop below would
    // not end. The whole line is taken as one name instead.
    if (delimiter.empty()) {
        names.push_back(line);
        return names;
    }
    size_t start = 0;
    // In "a,,b" the delimiter at 1 yields "a" and sets start to 2; the one at 2 equals start, so
    // the empty piece is skipped; the rest from 3 yields "b".
    for (size_t at = line.find(delimiter); at != std::string::npos; at = line.find(delimiter, start)) {
        if (at > start)
            names.push_back(line.substr(start, at - start));
        start = at + delimiter.size();
    }
    if (start < line.size())
        names.push_back(line.substr(start));
    return names;
}

bool ReadFirstLine(const std::string& path, std::string& line)
{
    // Cleared first, so a failed call leaves no old text behind. A file that opens but is empty
    // gives true with an empty line.
    line.clear();
    if (path.empty())
        return false;
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open())
        return false;
    std::getline(file, line);
    // The file is read in binary mode, so a line ended by "\r\n" still has its '\r' after getline.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

CDatabaseWizard::CDatabaseWizard(CCommandTarget& target) : CWizardSheetCore(IDD), m_target(target) {}

// Members are destroyed before the base class, whose page list would otherwise still refer to
// them.
CDatabaseWizard::~CDatabaseWizard()
{
    // The pages are members: take them out of the list before they go.
    RemoveAllPages();
}

bool CDatabaseWizard::OpenTableCatalog()
{
    // The old catalog and the choices made from it go first, so each failure below leaves the
    // wizard without a catalog and not with an outdated one.
    m_pTables.reset();
    m_strServer.clear();
    m_strTable.clear();
    m_bTableChanged = true;
    auto tables = std::make_unique<CTables>(nullptr);
    tables->m_strTypeParam = "'TABLE'";
    const CatalogOpen opened = tables->Open();
    // No connection ends quietly, while a failed catalog call shows its error text.
    if (opened == CatalogOpen::NoConnection)
        return false;
    if (opened == CatalogOpen::Failed) {
        GetPromptService().MessageBox(tables->LastError(), PromptButtons::OK, PromptIcon::Error);
        return false;
    }
    tables->MoveLast();
    tables->MoveFirst();
    // The same condition that InsertDataBoundComponent tests, applied here so that the user learns
    // of it before filling in the pages.
    if (tables->GetConnectValue(";DSN").empty() && tables->GetConnectValue(";FileDSN").empty()) {
        GetPromptService().MessageBox(
            LoadStringOr(IDS_FILE_DSN_WARNING,
                         "File DSN may not be displayed correctly. Try using System DSN instead."),
            PromptButtons::OK, PromptIcon::Warning);
        return false;
    }
    // Stored only after the checks have passed, so a non-null GetTables means a catalog that names
    // its data source.
    m_pTables = std::move(tables);
    return true;
}

void CDatabaseWizard::SetSourceKind(int kind)
{
    m_nSourceKind = kind;
    // Pages are added from an empty list each time, so a change of kind does not leave pages of
    // the old one or add a page twice.
    RemoveAllPages();
    switch (kind) {
    case kStartWithText:
        AddPage(m_startPage);
        AddPage(m_textPage1);
        AddPage(m_textPage2);
        break;
    case kTextOnly:
        AddPage(m_textPage1);
        AddPage(m_textPage2);
        break;
    case kStartWithDsn:
    case kDsnOnly: {
        // When this fails, kStartWithDsn still has its start page, but kDsnOnly has no page at
        // all; callers test GetTables before showing the sheet.
        const bool opened = OpenTableCatalog();
        if (kind == kStartWithDsn)
            AddPage(m_startPage);
        if (opened) {
            AddPage(m_dsnPage1);
            AddPage(m_dsnPage2);
            // A new catalog lists its tables afresh.
            m_dsnPage1.OnInitDialog();
        }
        break;
    }
    default:
        break;
    }
}

// Reads back what AppendSourceParams wrote for a text source. Other parameters are passed over,
// and m_fields is not filled here.
void CDatabaseWizard::FillFromComponent(CElement& component)
{
    CPageTree* tree = m_target.Tree();
    if (!tree)
        return;
    // The OBJECT as built (an element of the unknown-tag row named OBJECT)
    // or as read from a saved page (OBJECT's own class).
    CTreeNode* found = tree->FindDescendantByTag(TAG_UNKNOWN, component.GetTreeNode());
    if (!found || !found->GetElement() || !ascii::EqualsNoCase(found->GetElement()->GetTagName(), "OBJECT"))
        found = tree->FindDescendantByTag(TAG_OBJECT, component.GetTreeNode());
    if (!found || !found->GetElement())
        return;
    for (CTreeNode* node = found->GetFirstChild(); node; node = node->GetNextSibling()) {
        auto* param = dynamic_cast<CParamElement*>(node->GetElement());
        if (!param || node->GetTagCode() != TAG_PARAM)
            continue;
        const std::string name = StripQuotes(param->GetName());
        // The values as the user gave them: the PARAM holds them without
        // their quotes; character references are read back.
        const std::string value = DecodeCharacterReferences(param->m_strValue.str());
        if (ascii::EqualsNoCase(name, "DataURL")) {
            m_strSourceFile = value;
        } else if (ascii::EqualsNoCase(name, "TextQualifier")) {
            m_strQualifier = value;
        } else if (ascii::EqualsNoCase(name, "Sort")) {
            std::string key = value;
            // "-City" becomes key "City" with descending order, "City" is ascending, and an empty
            // value means no sort.
            if (key.empty()) {
                m_nSortOrder = kNoSort;
            } else if (key.front() == '-') {
                key.erase(0, 1);
                m_nSortOrder = kSortDescending;
            } else {
                m_nSortOrder = kSortAscending;
            }
            m_strSortKey = key;
        } else if (ascii::EqualsNoCase(name, "FieldDelim")) {
            // The reverse of DelimiterText: ";" becomes "Semicolon" again, while a character
            // without a name, such as "|", stands for itself.
            m_strDelimiterName = value == ","    ? "Comma"
                                 : value == ";"  ? "Semicolon"
                                 : value == " "  ? "Space"
                                 : value == "\t" ? "Tab"
                                                 : value;
        }
    }
}

DataBoundAnswers CDatabaseWizard::Answers() const
{
    DataBoundAnswers answers;
    answers.textSource = m_nSourceKind == kStartWithText || m_nSourceKind == kTextOnly;
    answers.sourceFile = m_strSourceFile;
    answers.delimiterName = m_strDelimiterName;
    answers.qualifier = m_strQualifier;
    answers.sortKey = m_strSortKey;
    answers.sortOrder = m_nSortOrder;
    answers.fields = m_fields;
    answers.table = m_strTable;
    answers.server = m_strServer;
    // The connect string exists only while a catalog is held; it stays empty otherwise, which a
    // text source does not mind.
    if (m_pTables && m_pTables->GetDatabase())
        answers.connectString = m_pTables->GetDatabase()->GetConnect();
    return answers;
}

bool CDatabaseWizard::InsertIntoPage()
{
    return InsertDataBoundComponent(m_target, Answers());
}
