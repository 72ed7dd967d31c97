// The Insert Meta dialog, core half: one META with the typed name,
// contents, http-equiv, language and scheme becomes the last child of the
// page's HEAD, as one undo step.
#pragma once

#include <string>

#include "platform/DialogCore.h"

class CInputView;
class CRazoruDoc;

enum InsertMetaControl : int {
    IDC_IM_NAME = 1801,
    IDC_IM_CONTENTS = 1802,
    IDC_IM_HTTP_EQUIV = 1803,
    IDC_IM_LANGUAGE = 1804,
    IDC_IM_SCHEME = 1805,
};

class CInsertMetaDlg : public CDialogCore {
public:
    static constexpr int IDD = 309;
    CInsertMetaDlg(CInputView* view, CRazoruDoc* document) : m_pView(view), m_pDocument(document) {}
    int GetTemplateId() const override { return IDD; }
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // OK adds the META; without a page to add it to the dialog stays open.
    int OnCommand(int id) override;

    // The CONTENT value for the typed contents: between double quotes
    // (one pair the user typed is not doubled); empty stays empty.
    static std::string ContentValue(const std::string& contents);

    std::string m_strContents;
    std::string m_strHttpEquiv;
    std::string m_strLanguage;
    std::string m_strName;
    std::string m_strScheme;

private:
    bool OnOK();

    CInputView* m_pView = nullptr;
    CRazoruDoc* m_pDocument = nullptr;
};
