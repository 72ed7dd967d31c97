// The Name page of the style editor: the rule's selector, a class the
// user names or an HTML tag from a list. With the sheet's duplicate check
// on, leaving the page with the name of a rule of the page's style sheets
// adopts that rule, or asks first once a property was changed.
#pragma once

#include <string>
#include <vector>

#include "platform/PropertySheetCore.h"

class CStyleEditorSheet;
struct StyleRule;

class StylesheetNamePage : public CPropertyPageCore {
public:
    enum : int {
        IDD = 461,
        IDC_USER_DEFINED = 1905, // the radio group: 0 user-defined, 1 HTML tag
        IDC_HTML_TAGS = 2224,
        IDC_NAME = 2222,
        IDC_TAG_LIST = 2223,
        IDC_HINT = 2225,
    };
    explicit StylesheetNamePage(CStyleEditorSheet& sheet) : m_sheet(sheet) {}

    int GetTemplateId() const override { return IDD; }
    std::vector<int> GetControlIds() const override
    {
        return {IDC_USER_DEFINED, IDC_HTML_TAGS, IDC_NAME, IDC_TAG_LIST, IDC_HINT};
    }
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // The two radio buttons.
    int OnCommand(int id) override;
    // The duplicate check; false keeps the page.
    bool OnKillActive() override;
    void OnOK() override;

    // The tag names the list offers: every row of the tag table in lower
    // case, sorted, without the rows that are no real tags.
    static std::vector<std::string> TagNames();
    // The name as the controls give it: a typed name without ".", "," or
    // a blank gets a "." in front ("big" is ".big"; "td.big" stays); with
    // "&HTML tags:" the chosen tag (none chosen: name unchanged).
    std::string ReadName() const;

    std::string m_strName;
    int m_bDuplicateCheck = 0;
    int m_nKind = 0; // 0 user-defined, 1 HTML tag
    std::string m_strTyped;
    int m_nTag = -1;

private:
    void ShowKind();
    // The rules of the page's style sheets whose selector names name, in
    // the order the check meets them: from the HEAD's last STYLE or LINK
    // and each sheet's last rule backwards.
    std::vector<const StyleRule*> RulesNaming(const std::string& name) const;

    CStyleEditorSheet& m_sheet;
    std::vector<std::string> m_tags;
};
