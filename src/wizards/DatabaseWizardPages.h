// The Database Wizard's five pages: the start page (text file or data
// source), the two text-file pages and the two data-source pages. Each
// finds its sheet (wizards/DatabaseWizard.h) through GetSheet().
#pragma once

#include <string>
#include <vector>

#include "wizards/WizardSheet.h"

class CDatabaseWizard;

// Start page: the kind of database.
class CDatabaseStartPage : public CWizardPageCore {
public:
    static constexpr int IDD = 372;
    int GetTemplateId() const override { return IDD; }
    // The radio group "De&limited database" (0), "D&SN database" (1).
    enum : int { IDC_TYPE = 1201, IDC_TYPE_DSN = 1202, IDC_BANNER = 1203 };
    std::vector<int> GetControlIds() const override { return {IDC_TYPE, IDC_TYPE_DSN, IDC_BANNER}; }

    void DoDataExchange(CDataExchange& dx) override;
    void OnSetActive() override;
    int OnWizardNext() override;

    int m_nType = 0;

private:
    CDatabaseWizard& Wizard() const;
};

// Text step 1: the data file, its delimiter and text qualifier.
class CDatabaseTextPage1 : public CWizardPageCore {
public:
    static constexpr int IDD = 362;
    int GetTemplateId() const override { return IDD; }
    enum : int {
        IDC_SOURCE_FILE = 1211,
        IDC_DELIMITER = 1212,
        IDC_QUALIFIER = 1213,
        IDC_BROWSE = 1214,
        IDC_HINT = 1215
    };
    std::vector<int> GetControlIds() const override
    {
        return {IDC_SOURCE_FILE, IDC_DELIMITER, IDC_QUALIFIER, IDC_BROWSE, IDC_HINT};
    }

    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnSetActive() override;
    int OnCommand(int id) override;
    int OnWizardNext() override;

    // The folder of the last file chosen through Browse in this run.
    static std::string& LastBrowseFolder();
    // The format hint shown on the page.
    static std::string HintText();

    std::string m_strSourceFile;
    std::string m_strDelimiterName;
    std::string m_strQualifier;

private:
    CDatabaseWizard& Wizard() const;
    std::vector<std::string> m_recentFiles;
};

// The lists of the two last pages: "&Item source:" and "&Selected items:"
// with the four move buttons, the sort key and the sort order.
class CDatabaseFieldsPage : public CWizardPageCore {
public:
    struct Ids {
        int source, selected, allRight, right, left, allLeft, sortKey, sortOrder, sortDescend, noSort;
    };
    explicit CDatabaseFieldsPage(const Ids& ids) : m_ids(ids) {}
    std::vector<int> GetControlIds() const override;

    void DoDataExchange(CDataExchange& dx) override;
    int OnCommand(int id) override;
    int OnWizardBack() override;
    bool OnWizardFinish() override;

    // The move buttons greyed or not by the lists' rows and choices.
    void UpdateMoveButtons();
    // The sheet's fields: the selected rows, or every source row when none
    // is selected.
    void StoreSelection();
    // The sort drop-down from the source rows; the first is the sort key.
    void FillSortKeys();

    std::vector<std::string> m_source;
    std::vector<std::string> m_selected;
    std::vector<int> m_sourceChosen;
    std::vector<int> m_selectedChosen;
    std::vector<std::string> m_sortKeys;
    std::string m_strSortKey;
    int m_nSortOrder = 0;

protected:
    CDatabaseWizard& Wizard() const;
    // What storing adds for the page's kind.
    virtual void StoreSortChoice() {}

private:
    void Move(bool toSelected, bool all);
    Ids m_ids;
};

// Text step 2: the fields of the data file's first line.
class CDatabaseTextPage2 : public CDatabaseFieldsPage {
public:
    static constexpr int IDD = 363;
    int GetTemplateId() const override { return IDD; }
    enum : int {
        IDC_ITEM_SOURCE = 1221,
        IDC_SELECTED = 1222,
        IDC_ALL_RIGHT = 1223,
        IDC_RIGHT = 1224,
        IDC_LEFT = 1225,
        IDC_ALL_LEFT = 1226,
        IDC_SORT_KEY = 1227,
        IDC_ASCEND = 1228,
        IDC_DESCEND = 1229,
        IDC_NO_SORT = 1230,
        IDC_SOURCE_PATH = 1231,
    };
    CDatabaseTextPage2();
    std::vector<int> GetControlIds() const override;

    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnSetActive() override;
    bool OnWizardFinish() override;
    // Refills the source list and the sort drop-down from the data file's
    // first line; the selected list keeps its rows.
    void FillFieldLists();

    std::string m_strSourcePath;
};

// Data-source step 1: a table of the data source and the server name.
class CDatabaseDsnPage1 : public CWizardPageCore {
public:
    static constexpr int IDD = 368;
    int GetTemplateId() const override { return IDD; }
    // IDC_TABLES_ACTIVATED: a double click on a table row.
    enum : int { IDC_TABLES = 1241, IDC_SERVER = 1242, IDC_TABLES_ACTIVATED = 1243 };
    std::vector<int> GetControlIds() const override { return {IDC_TABLES, IDC_SERVER, IDC_TABLES_ACTIVATED}; }

    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnSetActive() override;
    int OnCommand(int id) override;
    int OnWizardNext() override;

    std::vector<std::string> m_tables;
    int m_nChosen = -1;
    std::string m_strServer;

private:
    CDatabaseWizard& Wizard() const;
};

// Data-source step 2: the columns of the chosen table.
class CDatabaseDsnPage2 : public CDatabaseFieldsPage {
public:
    static constexpr int IDD = 369;
    int GetTemplateId() const override { return IDD; }
    enum : int {
        IDC_ITEM_SOURCE = 1251,
        IDC_SELECTED = 1252,
        IDC_ALL_RIGHT = 1253,
        IDC_RIGHT = 1254,
        IDC_LEFT = 1255,
        IDC_ALL_LEFT = 1256,
        IDC_SORT_KEY = 1257,
        IDC_ASCEND = 1258,
        IDC_DESCEND = 1259,
        IDC_NO_SORT = 1260,
    };
    CDatabaseDsnPage2();

    void OnInitDialog() override;
    void OnSetActive() override;
    // Lists the chosen table's columns when the table changed, then fills
    // the sort drop-down.
    void FillColumnLists();

protected:
    void StoreSortChoice() override;
};
