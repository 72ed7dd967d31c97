// The Form Property dialog (268), core half: a FORM's ACTION, METHOD and
// ENCTYPE. Every "&Form" button of the form-field dialogs and the view's
// Form Property command open it through RunFormPropertyDlg.
#pragma once

#include <string>

#include "commands/PageCommands.h"
#include "platform/DialogCore.h"

class CElement;
class CFormElement;
class CInputView;
class CRazoruDoc;

enum FormPropertyControl : int {
    IDC_FP_ACTION = 1635,
    IDC_FP_ENCTYPE = 1637,
    IDC_FP_GET = 1683, // the radio group "&Get", "&Post"
    IDC_FP_POST = 1684,
};

// The "&Form" button every form-field dialog has: Form Property on the
// FORM around the field (RunFormPropertyDlg).
enum FormButtonControl : int {
    IDC_FORM_BUTTON = 1720,
};

class CFormPropertyDlg : public CDialogCore {
public:
    static constexpr int IDD = 268;
    enum Method : int { METHOD_GET = 0, METHOD_POST = 1 };

    // form: the FORM edited (none: the controls stay empty and OK writes
    // nothing). view: the view whose undo list takes the step (may be
    // none).
    CFormPropertyDlg(CFormElement* form, CInputView* view);
    int GetTemplateId() const override { return IDD; }
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    int OnCommand(int id) override;

    // The keyword METHOD takes for a choice of the radio group.
    static const char* MethodKeyword(int method);

    CFormElement* m_pForm = nullptr;
    CRazoruDoc* m_pDocument = nullptr;
    CInputView* m_pView = nullptr;
    std::string m_strAction;
    std::string m_strEncType;
    int m_nMethod = METHOD_GET;
    // OK changed the FORM (one undo step was recorded).
    bool m_bChanged = false;

private:
    int OnOK();
    // What the fields showed at the start: only what the user changed is
    // written, so an unchanged OK keeps the FORM's bytes.
    std::string m_strActionShown;
    std::string m_strEncTypeShown;
    int m_nMethodShown = METHOD_GET;
};

// The FORM at or around element (element itself included), or null.
CFormElement* FindEnclosingForm(CElement* element);
// Form Property on the FORM at or around element: the dialog's answer, or
// IDCANCEL without running it when there is no FORM. An OK that changed
// the FORM leaves one undo step and marks the page modified.
int RunFormPropertyDlg(CInputView& view, CElement* element);

// Form Property (ID_FORM_PROPERTIES) on the FORM around the current element;
// enabled in page mode while there is one.
void OnFormProperty(CCommandTarget& target);
CommandUi OnUpdateFormProperty(CCommandTarget& target);
