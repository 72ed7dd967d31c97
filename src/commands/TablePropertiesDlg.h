// The Table Properties dialog (147), core half: a table's alignment,
// border, spacing, size, background, border colours and caption, edited
// in place, or chosen for a new table that Insert Table then builds.
#pragma once

#include <string>

#include "commands/TableBackground.h"
#include "platform/DialogCore.h"
#include "util/ColorRef.h"

class CElement;
class CInputView;
class CRazoruDoc;
class CTableElement;

enum TablePropertiesControl : int {
    IDC_TBP_BORDER = 1032,
    IDC_TBP_COLUMNS = 1041,
    IDC_TBP_ROWS = 1042,
    IDC_TBP_PADDING = 1043,
    IDC_TBP_SPACING = 1044,
    IDC_TBP_WIDTH_UNIT = 1047,
    IDC_TBP_HEIGHT_UNIT = 1049,
    IDC_TBP_CAPTION_PLACE = 1051,
    IDC_TBP_CAPTION = 1296,
    IDC_TBP_ALIGN = 1607,
    IDC_TBP_PICTURE_CHOICE = 1903,
    IDC_TBP_BORDER_COLOR = 2129,
    IDC_TBP_SET_BORDER_COLOR = 2130,
    IDC_TBP_SET_LIGHT_COLOR = 2159,
    IDC_TBP_LIGHT_COLOR = 2160,
    IDC_TBP_SET_DARK_COLOR = 2161,
    IDC_TBP_DARK_COLOR = 2162,
};

class CTablePropertiesDlg : public CDialogCore {
public:
    static constexpr int IDD = 147;
    // element: a TABLE or an element inside one. insertMode: element is a
    // template outside the page; OK inserts a table built after it.
    CTablePropertiesDlg(CElement* element, CInputView* view, bool insertMode);
    int GetTemplateId() const override { return IDD; }
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    int OnCommand(int id) override;
    // Writes the dialog's values into the table (and its caption).
    void ApplyChanges();

    CTableElement* m_pTable = nullptr;
    bool m_bInsertMode = false;
    CRazoruDoc* m_pDocument = nullptr;
    CInputView* m_pView = nullptr;
    int m_nWidth = 0;
    int m_nHeight = 0;
    std::string m_strWidthUnit = "Auto";
    std::string m_strHeightUnit = "Auto";
    int m_nBorder = 1;
    int m_nPadding = 0;
    int m_nSpacing = 0;
    int m_nColumns = 0;
    int m_nRows = 0;
    std::string m_strCaption;
    std::string m_strCaptionPlace;
    int m_bCaptionWasAtTop = 1;
    std::string m_strAlign = "Default";
    CTableBackground m_background;
    // BORDERCOLOR, BORDERCOLORLIGHT and BORDERCOLORDARK with their boxes.
    COLORREF m_crBorder = 0;
    COLORREF m_crLight = 0;
    COLORREF m_crDark = 0;
    int m_bBorderColor = 0;
    int m_bLightColor = 0;
    int m_bDarkColor = 0;

private:
    int OnOK();
    void ReadTable();
    void ApplyCaption();
    void OnHeightUnit();
    void ClampNumbers();
    void EnableControls();
    // The ALIGN text as read and the item shown for it at the start.
    std::string m_strAlignRead;
    std::string m_strAlignShown;
};

// Table Properties on the table at or around element (edit mode).
int RunTablePropertiesDlg(CInputView& view, CElement* element);
// Insert Table in page mode: the dialog on a template; OK inserts the table.
int RunInsertTableDlg(CInputView& view);
