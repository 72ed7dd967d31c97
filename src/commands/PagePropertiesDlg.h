// The Page Properties dialog, core half: the page title, the BODY's five
// colours and background picture, and the page's background sound. OK
// writes what the user changed, as one undo step.
#pragma once

#include <string>

#include "platform/DialogCore.h"
#include "util/ColorRef.h"
#include "util/Geometry.h"

class CDeviceContext;
class CInputView;
class CPicture;
class CPictureContainerElement;
class CRazoruDoc;

enum PagePropertiesControl : int {
    IDC_PP_TITLE = 1012,
    IDC_PP_BACKGROUND = 1013,
    IDC_PP_TEXT = 1014,
    IDC_PP_LINK = 1015,
    IDC_PP_ACTIVE_LINK = 1016,
    IDC_PP_VISITED_LINK = 1017,
    IDC_PP_IMAGE = 1018,
    IDC_PP_IMAGE_BROWSE = 1019,
    IDC_PP_PREVIEW = 1020,
    IDC_PP_IMAGE_PATH = 1039,
    IDC_PP_SOUND_BROWSE = 1071,
    IDC_PP_MAIN_TITLE = 1313,
    IDC_PP_SOUND = 2254,
    IDC_PP_LOOP = 2256,
    IDC_PP_LOOP_ARROWS = 2258,
    IDC_PP_INFINITE = 2259,
};

class CPagePropertiesDlg : public CDialogCore {
public:
    static constexpr int IDD = 455;
    explicit CPagePropertiesDlg(CInputView* view);
    ~CPagePropertiesDlg() override;
    CPagePropertiesDlg(const CPagePropertiesDlg&) = delete;
    CPagePropertiesDlg& operator=(const CPagePropertiesDlg&) = delete;

    int GetTemplateId() const override { return IDD; }
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // The picture box and its Browse, the path losing the focus
    // (IDC_PP_IMAGE_PATH), a colour button's new colour, Infinite, the
    // loop arrows (IDC_PP_LOOP_ARROWS with its text "1" up or "-1" down),
    // the sound's Browse and OK.
    int OnCommand(int id) override;

    // The preview: the picture scaled to fill rect in one direction and
    // centred, or the background colour, inside a double sunken frame.
    void DrawPreview(CDeviceContext& dc, const CRect& rect) const;
    CPicture* PreviewPicture() const { return m_pPreview; }
    // A frame pane's dialog also edits the main page's title.
    bool EditsMainTitle() const { return m_bFramePane; }

    std::string m_strTitle;
    std::string m_strImagePath;
    int m_bImage = 0;
    std::string m_strMainTitle;
    COLORREF m_crBackground = 0;
    COLORREF m_crText = 0;
    COLORREF m_crLink = 0;
    COLORREF m_crActiveLink = 0;
    COLORREF m_crVisitedLink = 0;
    std::string m_strSound;
    std::string m_strLoop = "1";
    int m_bInfinite = 0;

private:
    // What the dialog opened with: OK writes only what differs from it.
    struct Opened {
        std::string title;
        std::string mainTitle;
        std::string image; // the path BACKGROUND gets ("" none)
        COLORREF colors[5] = {};
        std::string sound;
        std::string loop;
    };
    void ReadPage();
    void ReadSound();
    void ShowImagePath();
    void OnImageCheck();
    void OnImageBrowse();
    void OnImagePathLeft();
    void OnLoopArrow(const std::string& direction);
    void OnSoundBrowse();
    int OnOK();
    // The loop as OK writes it.
    std::string LoopValue() const { return m_bInfinite ? "infinite" : m_strLoop; }
    // Opens path for the preview; true when it replaced the preview.
    bool LoadPreview(const std::string& path);
    void ReleasePreview();
    CPictureContainerElement* Body() const;

    CInputView* m_pView = nullptr;
    CRazoruDoc* m_pDocument = nullptr;
    bool m_bFramePane = false;
    CPicture* m_pPreview = nullptr;
    // The dialog holds a reference to the preview (not the BODY's own).
    bool m_bOwnsPreview = false;
    // The path kept while the picture box is off, and the last path loaded.
    std::string m_strParkedPath;
    int m_nPreviewGeneration = 0;
    Opened m_opened;
};

// Page Properties on the view's page; the dialog's answer.
int RunPagePropertiesDlg(CInputView& view);
