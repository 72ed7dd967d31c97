// The "Write text to image" dialog (293), core half: the text, font,
// colour and placement of text drawn on a picture. Draw Text on Image and
// Change Text on Image run it; after OK the text-on-image tool takes the
// settings over, and without one the dialog draws the text itself.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/DialogCore.h"
#include "util/ColorRef.h"
#include "util/Picture.h"

class CImageElement;
class CInputView;

enum WriteTextToImageControl : int {
    IDC_WT_COLOR = 1055,
    IDC_WT_FONT = 1086,
    IDC_WT_TIPS = 1730,
    IDC_WT_HORIZONTAL = 1765,
    IDC_WT_TEXT = 1766,
    IDC_WT_CUSTOMIZE = 1771,
    IDC_WT_VERTICAL = 1773,
};

class CWriteTextToImageDlg : public CDialogCore {
public:
    static constexpr int IDD = 293;
    // Runs the text-on-image tool with the dialog's settings once the
    // dialog has closed; true when the tool took over.
    using TextToolRunner = std::function<bool(CWriteTextToImageDlg&)>;

    CWriteTextToImageDlg(CInputView* view, CImageElement* image);
    int GetTemplateId() const override { return IDD; }
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    int OnCommand(int id) override;

    // Shows the dialog; after OK with something to draw, hands the
    // settings to m_runTextTool, and draws the text itself when there is
    // no tool or it did not take over. The dialog's answer.
    int Run();
    // Whether OK left text to draw on a picture (set by OK).
    bool HasTextToDraw() const { return m_bDrawText; }
    // The settings as text drawn on a picture.
    OverlayText GetOverlay() const;
    // Draws the text on the picture here: the picture as shown with the
    // text at its top left in the default font and black, under a new
    // name beside the original file; the IMG takes the new picture. False
    // when no picture was made.
    bool DrawTextFallback();

    // The combo boxes' entries.
    static const std::vector<std::string>& HorizontalTexts();
    static const std::vector<std::string>& VerticalTexts();

    CInputView* m_pView = nullptr;
    CImageElement* m_pImage = nullptr;
    int m_bChangeMode = 0;
    // The font: chosen with "&Font" (m_bFontChosen set) or left to the
    // drawing's own.
    PictureFont m_font;
    int m_bFontChosen = 0;
    COLORREF m_crColor = RGB(0, 0, 0);
    int m_bCustomizePosition = 0;
    int m_nHorizontal = 0; // 0 left, 1 centre, 2 right
    int m_nVertical = 0;   // 0 top, 1 centre, 2 bottom
    std::string m_strText;
    // Set by the caller: the view's text-on-image tool (none: the dialog
    // draws the text itself).
    TextToolRunner m_runTextTool;

private:
    int OnOK();
    void OnFont();
    void EnableAlignment();
    bool m_bDrawText = false;
};

// The name a picture with text drawn on it gets: beside the original file,
// the original's name with "_N" added (the first N from 1 that names no
// file and is not the original), its letter case kept, a GIF becoming a
// JPEG ("gif" "jpg", "GIF" "JPG"). source is SRC without quotes: an
// absolute path, or a web address (where no file is looked for).
std::string NameForDrawnPicture(const std::string& source);
