// The Style Sheet Entries dialog, core half: the text of the page's first
// STYLE in a box to edit by hand, and "&Define style sheet", which edits
// the rule at the box's caret (or a new one) in the style editor and puts
// the result into the box. OK gives the STYLE the box's text.
#pragma once

#include <string>

#include "platform/DialogCore.h"

class CInputView;
class CRazoruDoc;
class CStyleElement;

enum StyleSheetEntriesControl : int {
    IDC_SSE_DEFINE = 2015,
    IDC_SSE_TEXT = 2016,
    // Not a window of its own: the text box's selection as "start end",
    // byte offsets into its text; the end is the caret.
    IDC_SSE_TEXT_SELECTION = 2017,
};

class CStyleSheetEntriesDlg : public CDialogCore {
public:
    static constexpr int IDD = 396;
    CStyleSheetEntriesDlg(CInputView* view, CRazoruDoc* document);

    int GetTemplateId() const override { return IDD; }
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    int OnCommand(int id) override;

    // What the box shows of a style text: the text inside "<!--" and "-->"
    // without the line ends next to them when the two frame it (the "-->"
    // among its last five characters), else the whole text.
    static std::string ShownText(const std::string& styleText);

    // The box's selection (byte offsets; end is the caret).
    void GetTextSelection(size_t& start, size_t& end) const;
    void SetTextSelection(size_t start, size_t end);

    std::string m_strText;

private:
    void OnDefine();
    bool OnOK();
    // The name of the next new rule: the counter's next number whose
    // ".StyleSheet" + n no rule of the box's text has.
    std::string NextRuleName();

    CInputView* m_pView = nullptr;
    CRazoruDoc* m_pDocument = nullptr;
    CStyleElement* m_pStyle = nullptr;
    int m_nRuleCounter = 0;
};
