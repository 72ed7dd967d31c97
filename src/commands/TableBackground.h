// The background part the Table and Cell Properties dialogs share: the
// "set background" box, the colour or picture choice, the colour button,
// the recent-picture combo box and its Browse button.
#pragma once

#include <string>
#include <vector>

#include "model/Element.h"
#include "platform/DialogCore.h"
#include "util/ColorRef.h"

// Control ids both table dialogs use for the same things.
enum TableDialogControl : int {
    IDC_TBL_BACK_COLOR = 1013,
    IDC_TBL_WIDTH = 1023,
    IDC_TBL_HEIGHT = 1024,
    IDC_TBL_COLOR_CHOICE = 1255, // the first radio of the choice
    IDC_TBL_PICTURE = 1906,
    IDC_TBL_BROWSE = 1907,
    IDC_TBL_SET_BACKGROUND = 1947,
};

// The pictures the picture combo boxes offer, latest first, and the front
// place for a picture just used. The run's recent picture list is kept by
// the application, out of this floor's reach: none are offered yet and
// none are kept.
std::vector<std::string> RecentPictures();
void AddRecentPicture(const std::string& picture);

class CTableBackground {
public:
    // pictureRadioId: the dialog's second radio of the choice.
    explicit CTableBackground(int pictureRadioId) : m_nPictureRadio(pictureRadioId) {}

    // From an element's BGCOLOR text and its background picture source: a
    // colour chooses the colour, else a picture the picture; then the
    // recent pictures fill the combo box (the first stands in for a
    // missing picture text) and the box is checked when there is a choice.
    void Read(const std::string& bgColor, const std::string& pictureSource);
    void Exchange(CDataExchange& dx);
    // Greys what the box and the choice leave unused.
    void EnableControls(CDialogCore& dialog) const;
    // The box, the radios and Browse; false for any other control.
    bool OnCommand(CDialogCore& dialog, int id);
    // BGCOLOR and BACKGROUND as the choice gives them (cleared box: both
    // removed); a picture written goes to the front of the recent list.
    void AppendRecords(std::vector<ParsedAttribute>& rows) const;

    int m_nChoice = -1; // -1 none, 0 colour, 1 picture
    int m_bSet = 0;
    COLORREF m_crColor = CLR_INVALID;
    std::string m_strPicture;
    std::vector<std::string> m_pictures;

private:
    void OnBrowse(CDialogCore& dialog);
    int m_nPictureRadio;
};
