// The Database Wizard: collects what a data-bound table needs (a delimited
// text file with its delimiter and text qualifier, or an ODBC data source
// and one of its tables; then the fields to show and the sort order) and
// builds the table at the caret on Finish (wizards/DataBoundComponent.h).
// Its page list depends on the source kind and is rebuilt when the start
// page's choice changes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "wizards/DataBoundComponent.h"
#include "wizards/DatabaseWizardPages.h"
#include "wizards/OdbcCatalog.h"
#include "wizards/WizardSheet.h"

class CCommandTarget;
class CElement;

// Which pages the sheet holds: the start page with the text pages or with
// the data-source pages, or the text or data-source pages alone.
enum SourceKind : int {
    kSourceNone = -1,
    kStartWithText = 0,
    kStartWithDsn = 1,
    kTextOnly = 2,
    kDsnOnly = 3,
};

// The names a data file's first line lists: with a qualifier (not
// "{none}" in any case, not empty), the texts between pairs of it and
// whatever follows the last pair; without one, the pieces between the
// delimiter's occurrences. Empty names are left out.
std::vector<std::string> ParseFieldNames(const std::string& line, const std::string& delimiterName,
                                         const std::string& qualifier);
// The first line of a text file (its line end dropped); false when the
// file cannot be read.
bool ReadFirstLine(const std::string& path, std::string& line);

class CDatabaseWizard : public CWizardSheetCore {
public:
    static constexpr int IDD = 5127;

    explicit CDatabaseWizard(CCommandTarget& target);
    ~CDatabaseWizard() override;

    // Stores kind and rebuilds the page list; a data-source kind opens the
    // table catalog first (asking for a data source). Kind 1 holds only the
    // start page when no catalog could be opened.
    void SetSourceKind(int kind);
    int GetSourceKind() const { return m_nSourceKind; }
    // Fills the text values from a data-bound component made earlier (its
    // OBJECT's PARAMs).
    void FillFromComponent(CElement& component);
    // Builds the data-bound table from the answers (after Finish).
    bool InsertIntoPage();
    // The answers as the component builder takes them.
    DataBoundAnswers Answers() const;

    CCommandTarget& Target() const { return m_target; }
    CTables* GetTables() const { return m_pTables.get(); }

    // The values the pages fill.
    std::string m_strSourceFile;
    std::string m_strDelimiterName = "Comma";
    std::string m_strQualifier = "\"";
    std::string m_strSortKey;
    int m_nSortOrder = kSortAscending;
    std::vector<std::string> m_fields;
    std::string m_strTable;
    std::string m_strServer;
    bool m_bTableChanged = false;

private:
    // Opens the table catalog of a data source the user chooses; false
    // (and no catalog) when none is chosen, the catalog call fails or the
    // source names no data source.
    bool OpenTableCatalog();

    CCommandTarget& m_target;
    int m_nSourceKind = kSourceNone;
    std::unique_ptr<CTables> m_pTables;
    CDatabaseStartPage m_startPage;
    CDatabaseTextPage1 m_textPage1;
    CDatabaseTextPage2 m_textPage2;
    CDatabaseDsnPage1 m_dsnPage1;
    CDatabaseDsnPage2 m_dsnPage2;
};
