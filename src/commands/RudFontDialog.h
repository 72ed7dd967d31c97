// The font dialog (154) of the Text Properties dialog and the new-page
// wizard, core half: a face, bold and italic, and one of the seven HTML
// font sizes instead of point sizes.
#pragma once

#include <string>
#include <vector>

#include "platform/DialogCore.h"

enum RudFontControl : int {
    IDC_RF_SAMPLE = 1092,
    IDC_RF_SIZE_LIST = 1102,
    IDC_RF_BOLD = 1106,
    IDC_RF_ITALIC = 1107,
    IDC_RF_FACE = 1136,
};

class CRudFontDialog : public CDialogCore {
public:
    static constexpr int IDD = 154;
    // The dialog starts from face (at most 31 characters are kept), the
    // HTML size (clamped to 1 to 7), bold and italic.
    CRudFontDialog(const std::string& face, int size, bool bold, bool italic);
    int GetTemplateId() const override { return IDD; }
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // The size list's text changed (a choice or typing) with IDC_RF_SIZE_LIST.
    int OnCommand(int id) override;

    // The seven entries of the size list, "1 (8 pts)" to "7 (36 pts)".
    static std::vector<std::string> SizeTexts();
    // The pixel height of an HTML size (below 1 counts as 1, above 7 as 7)
    // on a screen of pixelsPerInch.
    static int SizeToPixels(int size, int pixelsPerInch);

    // The faces the list offers (the window fills them from the system).
    std::vector<std::string> m_faces;
    std::string m_strFace;
    int m_nSize = 3; // the chosen HTML size, 1 to 7
    int m_bBold = 0;
    int m_bItalic = 0;
    // The screen's vertical resolution, for the sample's pixel height.
    int m_nPixelsPerInch = 96;
    // The sample's pixel height (SizeToPixels of the chosen size).
    int m_nSamplePixels = 0;

private:
    // The size of the list's row index becomes the chosen size; the list's
    // edit shows its digit.
    void SelectSize(int index);
};
