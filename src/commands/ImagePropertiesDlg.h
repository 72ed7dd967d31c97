// The dialogs that show pictures, core halves: Image Properties (141)
// edits one IMG (or, without one, chooses a picture and its size for an
// image button), and Image Link (212) shows the picture a followed link
// points to. Both draw their previews through the device context.
#pragma once

#include <string>
#include <vector>

#include "platform/DialogCore.h"
#include "util/Geometry.h"

class CDeviceContext;
class CImageElement;
class CInputView;
class CPicture;
class CRazoruDoc;

enum ImagePropertiesControl : int {
    IDC_IP_CURRENT_WIDTH = 1003,
    IDC_IP_BROWSE = 1019,
    IDC_IP_NEW_WIDTH = 1023,
    IDC_IP_NEW_HEIGHT = 1024,
    IDC_IP_IMAGE = 1025,
    IDC_IP_ORIGINAL_WIDTH = 1028,
    IDC_IP_ORIGINAL_HEIGHT = 1029,
    IDC_IP_HSPACE = 1030,
    IDC_IP_VSPACE = 1031,
    IDC_IP_BORDER = 1032,
    IDC_IP_FUNCTION = 1033, // the radio group "I&mage", "Submit form button"
    IDC_IP_FUNCTION_SUBMIT = 1034,
    IDC_IP_SERVER_MAP = 1035,
    IDC_IP_ALT = 1036,
    IDC_IP_CURRENT_HEIGHT = 1038,
    IDC_IP_ALIGN = 1061,
    IDC_IP_PREVIEW = 1065,
    IDC_IP_PRESERVE = 1297,
    IDC_IP_ORIGINAL_SIZE = 1298,
    IDC_IP_PUT_TEXT = 1777,
    IDC_IP_DEPTH = 2057,
};

enum ImageLinkControl : int {
    IDC_IL_NAME = 1352,
    IDC_IL_PICTURE = 1353,
};

class CImagePropertiesDlg : public CDialogCore {
public:
    static constexpr int IDD = 141;
    // image: the IMG edited, or none (a picture chooser: imageText names
    // the picture to start with).
    CImagePropertiesDlg(CImageElement* image, CInputView* view, const std::string& imageText = {});
    ~CImagePropertiesDlg() override;
    CImagePropertiesDlg(const CImagePropertiesDlg&) = delete;
    CImagePropertiesDlg& operator=(const CImagePropertiesDlg&) = delete;
    int GetTemplateId() const override { return IDD; }
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    int OnCommand(int id) override;

    // Opens the picture the image field names (resolved against the page's
    // folder, fetched first when it is a web address); true when it opened.
    bool TryLoadTypedPicture();
    // Draws the preview into rect: the picture scaled to fit and centred
    // (white without one), framed by two pixels.
    void DrawPreview(CDeviceContext& dc, const CRect& rect) const;
    // The picture the preview shows (null: none).
    CPicture* PreviewPicture() const;

    // The alignment list's entries, indices 0 to 5.
    static const std::vector<std::string>& AlignTexts();
    // The list index an ALIGN value opens with (any case, with or without
    // quotes); -1 for a value the list has no entry for.
    static int AlignIndexOf(const std::string& align);
    // The image field's text for an IMG: SRC as a link relative to the
    // page's folder.
    static std::string DisplayedImageText(CImageElement& image);

    CImageElement* m_pImage = nullptr;
    CRazoruDoc* m_pDocument = nullptr;
    CInputView* m_pView = nullptr;
    int m_nBorder = 0;
    int m_nNewHeight = 0;
    int m_nHSpace = 0;
    std::string m_strImageText;
    int m_nOriginalHeight = 0;
    int m_nOriginalWidth = 0;
    int m_bServerMap = 0;
    int m_nVSpace = 0;
    int m_nNewWidth = 0;
    std::string m_strAlt;
    CPicture* m_pElementPicture = nullptr;
    CPicture* m_pChosenPicture = nullptr;
    int m_bShowPreview = 0;
    int m_bChanged = 0;
    int m_nCurrentHeight = 0;
    int m_nCurrentWidth = 0;
    int m_bPreserveAspect = 0;
    int m_nAlign = -1;
    int m_bPutText = 0;
    // The colour-depth text under the preview.
    std::string m_strDepth;
    // Bumped whenever the preview is to be drawn again (the window
    // repaints on a change).
    int m_nPreviewGeneration = 0;

private:
    int OnOK();
    void InitFromImage();
    void OnBrowse();
    void OnNewHeight();
    void OnNewWidth();
    void OnPreserve();
    void OnOriginalSize();
    // Makes picture the chosen one (the earlier one released) and takes
    // its size as the original and new size.
    void TakeChosenPicture(CPicture* picture);
    // The new size fitted to the original's ratio, as a Preserve click.
    void FitToRatio();
    // Writes the fields into the IMG in one undo step; replacePicture: the
    // image field names a new picture.
    void ApplyToImage(bool replacePicture);
    void SetDepthText(const CPicture& picture, bool browsed);
    bool ImageTextChanged() const { return m_strImageText != m_strImageTextShown; }

    std::string m_strImageTextShown; // the image field at opening
    int m_nAlignShown = -1;
    int m_bServerMapShown = 0;
    int m_bPutTextShown = 0;
    std::string m_strAltShown;
    int m_nBorderShown = 0;
    int m_nHSpaceShown = 0;
    int m_nVSpaceShown = 0;
    int m_nWidthShown = 0;
    int m_nHeightShown = 0;
    bool m_bBrowsed = false;
};

// Image Properties on an IMG; the dialog's answer.
int RunImagePropertiesDlg(CInputView& view, CImageElement* image);

// Where the Image Link window puts its picture and OK button in a client
// area: under the name's label (bottom nameBottom), the OK button of size
// okSize centred near the bottom. Neither shows when the area is too small.
struct ImageLinkPlaces {
    bool shown = false;
    CRect picture;
    CRect ok;
};
ImageLinkPlaces PlaceImageLinkControls(const CRect& client, const CSize& okSize, int nameBottom);

class CImageLinkDlg : public CDialogCore {
public:
    static constexpr int IDD = 212;
    explicit CImageLinkDlg(const std::string& path);
    ~CImageLinkDlg() override;
    CImageLinkDlg(const CImageLinkDlg&) = delete;
    CImageLinkDlg& operator=(const CImageLinkDlg&) = delete;
    int GetTemplateId() const override { return IDD; }
    // Makes the picture available locally and opens it.
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // Draws the picture scaled to fit rect less 2 pixels a side, centred.
    void DrawPicture(CDeviceContext& dc, const CRect& rect) const;

    std::string m_strName;
    CPicture* m_pPicture = nullptr;
};

// Shows the picture of path in the Image Link dialog.
int RunImageLinkDlg(const std::string& path);
