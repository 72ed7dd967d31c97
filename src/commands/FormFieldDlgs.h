// The property dialogs of form fields, core halves: "Edit box properties"
// (165) for text, password and hidden INPUTs, "Box Properties" (166) for
// check boxes and radio buttons, "Button Properties" (164) for submit,
// reset, push and image buttons, and "Text Area Properties" (139). Each
// OK is one undo step on the field's parent; Cancel changes nothing.
#pragma once

#include <string>

#include "commands/FormPropertyDlg.h"
#include "platform/DialogCore.h"

class CElement;
class CInputElement;
class CInputView;
class CRazoruDoc;
class CTextAreaElement;

enum FormFieldControl : int {
    IDC_FF_NAME = 1202,
    IDC_FF_VALUE = 1203,
    IDC_FF_TITLE = 2144,
    // Edit box: the two numbers with their arrows, and the style.
    IDC_EB_DISPLAY_ARROWS = 1209,
    IDC_EB_MAXLENGTH_ARROWS = 1210,
    IDC_EB_NORMAL = 1234, // the radio group "&Normal text", "&Password", "&Hidden"
    IDC_EB_PASSWORD = 1235,
    IDC_EB_HIDDEN = 1236,
    IDC_EB_DISPLAY = 1237,
    IDC_EB_MAXLENGTH = 1238,
    // Box.
    IDC_BOX_CHECKED = 1239,
    // Button: the style group, first "&Button", and the picture chooser.
    IDC_BT_SUBMIT = 1034,
    IDC_BT_PICTURE = 1033,
    IDC_BT_RESET = 1226,
    IDC_BT_BUTTON = 1240,
    IDC_BT_HIDDEN = 1417,
    IDC_BT_IMAGE = 1420,
    IDC_BT_FILE = 1421,
    // Text area.
    IDC_TA_NAME = 1021,
    IDC_TA_COLS = 1023,
    IDC_TA_ROWS = 1024,
    IDC_TA_VALUE = 1418,
};

// What the four dialogs share: the field, its view and document, the
// "&Form" button, the required name and the undo step of OK.
class CFormFieldDlg : public CDialogCore {
public:
    CFormFieldDlg(CElement* element, CInputView* view);
    int OnCommand(int id) override;

    CElement* m_pElement = nullptr;
    CInputView* m_pView = nullptr;
    CRazoruDoc* m_pDocument = nullptr;
    // The window's caption.
    std::string m_strCaption;

protected:
    // Greys "&Form" without a field (nothing opens a dialog so).
    void EnableFormButton();
    // An empty name shows "The name field is required for this element."
    // and focuses the control nameId; true when it did.
    bool RefuseEmptyName(const std::string& name, int nameId);
    // Records the undo step of OK (the field's parent).
    void RecordStep();
    // After OK's writes: the page is modified; redraw lays the field out
    // and repaints it.
    void FinishChange(bool redraw);
};

// What the three INPUT dialogs share: the field as an INPUT, and its
// Name, Value and Title boxes.
class CInputFieldDlg : public CFormFieldDlg {
public:
    CInputFieldDlg(CElement* element, CInputView* view);

    CInputElement* m_pInput = nullptr;
    std::string m_strName;
    std::string m_strValue;
    std::string m_strTitle;

protected:
    void ExchangeNameValueTitle(CDataExchange& dx);
};

class CEditBoxPropertiesDlg : public CInputFieldDlg {
public:
    static constexpr int IDD = 165;
    enum Style : int { STYLE_NORMAL = 0, STYLE_PASSWORD = 1, STYLE_HIDDEN = 2 };
    // The highest number the arrows reach; a typed one may be higher.
    static constexpr int kArrowTop = 1000;

    // type: unused with an element (its TYPE decides).
    CEditBoxPropertiesDlg(CElement* element, CInputView* view, int type);
    int GetTemplateId() const override { return IDD; }
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // An arrows control is pressed with its step as its value ("1" up,
    // "-1" down).
    int OnCommand(int id) override;

    int m_nDisplayChars = 0;
    int m_nMaxLength = 0;
    int m_nStyle = -1;

private:
    int OnOK();
    void OnArrow(int arrowsId);
    int m_nStyleShown = -1;
};

class CBoxPropertiesDlg : public CInputFieldDlg {
public:
    static constexpr int IDD = 166;
    // type: the caption's kind without an element (a check box or radio
    // type index, or the command that inserts one).
    CBoxPropertiesDlg(CElement* element, CInputView* view, int type);
    int GetTemplateId() const override { return IDD; }
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    int OnCommand(int id) override;

    int m_nType = 0;
    int m_bChecked = 0;

private:
    int OnOK();
};

class CButtonPropertiesDlg : public CInputFieldDlg {
public:
    static constexpr int IDD = 164;
    enum Style : int {
        STYLE_BUTTON = 0,
        STYLE_RESET = 1,
        STYLE_SUBMIT = 2,
        STYLE_IMAGE = 3,
        STYLE_FILE = 4,
        STYLE_HIDDEN = 5
    };
    // type: the caption's kind without an element (an INPUT type index,
    // or the command that inserts that button).
    CButtonPropertiesDlg(CElement* element, CInputView* view, int type);
    int GetTemplateId() const override { return IDD; }
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    int OnCommand(int id) override;

    int m_nType = 0;
    int m_nStyle = -1;
    // The picture of an image button: its path (absolute, or a web
    // address) and, once one was chosen, its size.
    std::string m_strPicturePath;
    std::string m_strWidth;
    std::string m_strHeight;

private:
    int OnOK();
    void OnStyle(int id);
    void OnPicture();
    std::string m_strValueShown;
    std::string m_strPicturePathShown;
    int m_nStyleShown = -1;
};

class CTextAreaPropertiesDlg : public CFormFieldDlg {
public:
    static constexpr int IDD = 139;
    CTextAreaPropertiesDlg(CElement* element, CInputView* view);
    int GetTemplateId() const override { return IDD; }
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    int OnCommand(int id) override;

    CTextAreaElement* m_pTextArea = nullptr;
    std::string m_strName;
    std::string m_strValue;
    int m_nColumns = 30;
    int m_nRows = 3;

private:
    int OnOK();
};

// The dialog of an INPUT by its type (edit box, box or button) or of a
// TEXTAREA, run on element; its answer (IDCANCEL for another element).
int RunFormFieldDlg(CInputView& view, CElement* element);
