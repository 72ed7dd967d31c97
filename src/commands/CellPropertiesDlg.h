// The Cell Properties dialog (148), core half: the size, alignment,
// wrapping and background of the selected cells (or of one cell) and the
// background colour of the cell's row.
#pragma once

#include <string>

#include "commands/TableBackground.h"
#include "platform/DialogCore.h"
#include "util/ColorRef.h"

class CElement;
class CInputView;
class CRazoruDoc;
class CTableCellElement;
class CTableRowElement;

enum CellPropertiesControl : int {
    IDC_CP_ROW_COLOR = 1014,
    IDC_CP_WRAP = 1054,
    IDC_CP_WIDTH_UNIT = 1057,
    IDC_CP_HEIGHT_UNIT = 1058,
    IDC_CP_HALIGN = 1062,
    IDC_CP_COLSPAN = 1259,
    IDC_CP_ROWSPAN = 1260,
    IDC_CP_VALIGN = 1416,
    IDC_CP_PICTURE_CHOICE = 1902,
    IDC_CP_SET_ROW_COLOR = 2217,
};

class CCellPropertiesDlg : public CDialogCore {
public:
    static constexpr int IDD = 148;
    // element: a TD or TH, or a TR (the first selected cell is then edited).
    CCellPropertiesDlg(CElement* element, CInputView* view);
    int GetTemplateId() const override { return IDD; }
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    int OnCommand(int id) override;
    // Writes the values into the cells and the row.
    void ApplyChanges();

    CElement* m_pElement = nullptr;
    CTableCellElement* m_pCell = nullptr;
    CTableRowElement* m_pRow = nullptr;
    CRazoruDoc* m_pDocument = nullptr;
    CInputView* m_pView = nullptr;
    int m_bWrap = 1;
    int m_nWidth = 0;
    int m_nHeight = 0;
    std::string m_strWidthUnit = "Auto";
    std::string m_strHeightUnit = "Auto";
    int m_nColSpan = 1;
    int m_nRowSpan = 1;
    std::string m_strHAlign = "Center";
    std::string m_strVAlign = "Middle";
    CTableBackground m_background;
    int m_bRowColor = 0;
    COLORREF m_crRow = 0;

private:
    void ReadCell();
    void EnableControls();
    // The alignment items shown at the start: written back only when
    // changed, or when the cell had the attribute.
    std::string m_strHAlignShown;
    std::string m_strVAlignShown;
    // A percentage HEIGHT offers "Percentage" among the height units.
    bool m_bPercentHeight = false;
};

// Cell Properties on a TD, TH or TR.
int RunCellPropertiesDlg(CInputView& view, CElement* element);
