// The DHtml commands dialog (385), core half: one of the 16 element events
// gets a JavaScript function in a SCRIPT of the page's HEAD, and the
// current element's event attribute calls it. Insert > Advanced > Dhtml...
// (ID_DHTML) runs it; "&Apply" does the work in one undo step.
#pragma once

#include <string>
#include <vector>

#include "platform/DialogCore.h"

class CElement;
class CInputView;
class CRazoruDoc;

enum DhtmlCommandsControl : int {
    IDC_DH_TAG = 1939,
    IDC_DH_NOTE = 1756,
    IDC_DH_COMMAND = 1957,
    IDC_DH_CONTENTS = 1961,
};

class CDhtmlCommandsDlg : public CDialogCore {
public:
    static constexpr int IDD = 385;
    // target: the element the call goes to (null: only the function is
    // written).
    CDhtmlCommandsDlg(CInputView* view, CElement* target);
    int GetTemplateId() const override { return IDD; }
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // A new event choice rewrites the contents; IDOK applies.
    int OnCommand(int id) override;

    // The event names, in the order of the application's table.
    static const std::vector<std::string>& EventNames();
    static const char* NoteText();

    CInputView* m_pView = nullptr;
    CRazoruDoc* m_pDocument = nullptr;
    CElement* m_pTarget = nullptr;
    std::string m_strContents;
    std::string m_strTag;
    std::string m_strFunction;
    int m_nCommand = 0;

private:
    void OnSelectCommand();
    int OnOK();
    // Puts the call of function into the event attribute of the target or
    // of the block that holds it; false when no element could take it.
    bool AttachCall(const std::string& event, const std::string& function);
};
