// The Form Wizard (Tools > Form Wizard): step 1 says where the results go
// (an e-mail address, or what the Form Property dialog sets), step 2 edits
// the list of fields (each change made in the page at once), step 3 shows
// the form in a browser from a preview file. Making the sheet makes the
// FORM at the caret; the command around it keeps or undoes the run
// (wizards/FormWizardCommand.h).
#pragma once

#include <string>
#include <vector>

#include "wizards/FormWizardForm.h"
#include "wizards/WizardSheet.h"

class CCommandTarget;
class CRazoruFormWizSheet;

enum FormWizardControl : int {
    // Step 1.
    IDC_FW_BANNER = 1960,
    IDC_FW_TO_MAIL = 1961, // radio group: 0 e-mail, 1 other
    IDC_FW_TO_OTHER = 1962,
    IDC_FW_ADDRESS = 1963,
    IDC_FW_OTHER_NOTE = 1964,
    IDC_FW_OPTIONS = 1965,
    // Step 2.
    IDC_FW_TYPE = 1970,
    IDC_FW_LABEL = 1971,
    IDC_FW_VALUE = 1972,
    IDC_FW_NAME = 1973,
    IDC_FW_LIST = 1974, // the chosen row ("-1": none)
    IDC_FW_INSERT = 1975,
    IDC_FW_MODIFY = 1976,
    IDC_FW_REMOVE = 1977,
    // Step 3: the browser (its value the address shown).
    IDC_FW_PREVIEW = 4096,
};

// One row of step 2's list.
struct FormFieldRow {
    std::string type;
    std::string label;
    std::string value;
    std::string name;
};

class RudFormWizard1 : public CWizardPageCore {
public:
    static constexpr int IDD = 280;
    explicit RudFormWizard1(CRazoruFormWizSheet& sheet) : m_sheet(sheet) {}
    int GetTemplateId() const override { return IDD; }
    std::vector<int> GetControlIds() const override;
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    int OnCommand(int id) override;
    void OnSetActive() override;
    // E-mail: the FORM's ACTION becomes the address (with "mailto:" when it
    // has none), METHOD "Post" and ENCTYPE empty; other: the FORM stays.
    int OnWizardNext() override;

    int m_nDestination = 0;
    std::string m_strAddress;

private:
    void OnDestinationChanged();
    void OnOptions();
    CRazoruFormWizSheet& m_sheet;
};

class FormWizard2 : public CWizardPageCore {
public:
    static constexpr int IDD = 279;
    explicit FormWizard2(CRazoruFormWizSheet& sheet) : m_sheet(sheet) {}
    int GetTemplateId() const override { return IDD; }
    std::vector<int> GetControlIds() const override;
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    int OnCommand(int id) override;
    void OnSetActive() override;

    void OnSelchangeElementType();
    void OnClickList();
    void OnInsert();
    void OnModify();
    void OnRemove();

    std::string m_strType = kDefaultFieldType;
    std::string m_strLabel = "Label1";
    std::string m_strValue;
    std::string m_strName = "s1";
    int m_nSelected = -1;
    std::vector<FormFieldRow> m_rows;
    // Moves whenever the rows change (the window shows them again).
    int m_nRevision = 0;

private:
    void ShowRow(size_t row, const FormFieldEntry& entry);
    void EnableRowButtons();
    CRazoruFormWizSheet& m_sheet;
};

class FormWizard3 : public CWizardPageCore {
public:
    static constexpr int IDD = 459;
    explicit FormWizard3(CRazoruFormWizSheet& sheet) : m_sheet(sheet) {}
    int GetTemplateId() const override { return IDD; }
    std::vector<int> GetControlIds() const override { return {IDC_FW_PREVIEW}; }
    // Writes the preview file and shows it.
    void OnSetActive() override;
    bool OnWizardFinish() override { return true; }

    // The run's temporary folder and "FormPrvw.htm".
    std::string m_strPreviewPath;

private:
    CRazoruFormWizSheet& m_sheet;
};

class CRazoruFormWizSheet : public CWizardSheetCore {
public:
    // The sheet's own id for the dialog runner (its caption's string).
    static constexpr int IDD = 192;
    // Makes the FORM at target's caret with its submit and reset buttons.
    explicit CRazoruFormWizSheet(CCommandTarget& target);
    int GetTemplateId() const override { return IDD; }

    CCommandTarget& Target() const { return m_target; }
    CFormWizardForm& Form() { return m_form; }

    RudFormWizard1 m_page1;
    FormWizard2 m_page2;
    FormWizard3 m_page3;

private:
    CCommandTarget& m_target;
    CFormWizardForm m_form;
};

// Tools > Form Wizard: the wizard's run as one undo step.
void OnToolsFormWizard(CCommandTarget& target);
