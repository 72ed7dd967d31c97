// Insert Thumbnail (dialog 420), core half: makes a small copy of a
// picture file and puts it into the page at the caret, inside a link to
// the original picture. Everything happens in OK; Cancel writes nothing.
#pragma once

#include <string>
#include <vector>

#include "platform/DialogCore.h"
#include "util/Geometry.h"

class CCommandTarget;
class CDeviceContext;
class CPicture;

enum InsertThumbnailControl : int {
    IDC_ITN_ORIGINAL = 1101,
    IDC_ITN_BROWSE_ORIGINAL = 1102,
    IDC_ITN_THUMBNAIL = 1103,
    IDC_ITN_BROWSE_THUMBNAIL = 1104,
    IDC_ITN_FILE_SIZE = 1105,
    IDC_ITN_IMAGE_SIZE = 1106,
    IDC_ITN_PREVIEW = 1107,
    IDC_ITN_PREVIEW_ON = 1108,
    // The radio pair: "&Width:" (0) and "&Percentage:" (1).
    IDC_ITN_SIZE_MODE = 1109,
    IDC_ITN_SIZE_MODE_PERCENTAGE = 1110,
    IDC_ITN_WIDTH = 1111,
    IDC_ITN_PERCENTAGE = 1112,
};

class CInsertThumbnailDlg : public CDialogCore {
public:
    static constexpr int IDD = 420;
    // target: the view the thumbnail goes into (null: the dialog only
    // writes the file).
    explicit CInsertThumbnailDlg(CCommandTarget* target);
    ~CInsertThumbnailDlg() override;
    CInsertThumbnailDlg(const CInsertThumbnailDlg&) = delete;
    CInsertThumbnailDlg& operator=(const CInsertThumbnailDlg&) = delete;

    int GetTemplateId() const override { return IDD; }
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // The window presses the original box's id when that box loses the
    // focus or its list choice changes, the width's and the percentage's
    // when they lose the focus, and each of the four boxes' id for Enter
    // in it (the dialog stays open).
    int OnCommand(int id) override;
    // The preview box: the original fitted and centred with a sunken edge
    // when "Previe&w" is on and the picture opens, else "No Preview".
    void DrawPreview(CDeviceContext& dc, const CRect& rect);

    std::string m_strOriginal;
    std::string m_strThumbnail;
    int m_nWidth = 192;
    int m_nPercentage = 50;
    int m_nSizeMode = 0; // 0 width, 1 percentage
    int m_bPreview = 0;
    std::string m_strSizeLine;
    std::string m_strDimensionLine;
    // The combo boxes' lists (sorted).
    std::vector<std::string> m_originalItems;
    std::vector<std::string> m_thumbnailItems;

    // The original's picture (a reference from the picture cache) and the
    // path it was opened from.
    CPicture* m_pPicture = nullptr;
    std::string m_strPicturePath;

private:
    // Takes m_strOriginal: the statics, the proposed thumbnail name, the
    // picture and the size fields.
    void TakeOriginal();
    // Opens the original's picture unless the open one came from it.
    void OpenOriginalPicture();
    void ReleasePicture();
    void ShowPictureLines();
    void WidthFromPercentage();
    void PercentageFromWidth();
    void EnableSizeBoxes();
    void BrowseOriginal();
    void BrowseThumbnail();
    int OnOK();
    // A refusal of OK: name, a line break and text; the focus goes to box.
    void Refuse(const std::string& name, const std::string& text, int box);
    // The preview box's value: changes whenever it must be drawn again.
    std::string PreviewKey() const;

    CCommandTarget* m_pTarget = nullptr;
    // The original name taken last.
    std::string m_strTaken;
    int m_nPreviewDraws = 0;
};
