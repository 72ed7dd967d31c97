// The frameset page's own dialogs, core halves: Frameset Properties (308)
// edits a FRAMESET's layout list and borders, Frame Properties (188) one
// FRAME and its pane, Frame Name (226) asks for a frame name no other frame
// of the page uses. With the Frame menu's Frameset Properties command and
// the Frame Properties opener of the properties command.
#pragma once

#include <string>

#include "platform/DialogCore.h"
#include "view/CommandTarget.h"

class CElement;
class CFrameElement;
class CFrameSetElement;
class CInputView;
class CRazoruDoc;

enum FrameDialogControl : int {
    // Frameset Properties.
    IDC_FS_FRAME_BORDER = 1785,
    IDC_FS_FRAME_SPACING = 1786,
    IDC_FS_BORDER = 1787,
    IDC_FS_FRAME_BORDER_DEFAULT = 1788,
    IDC_FS_FRAME_SPACING_DEFAULT = 1789,
    IDC_FS_BORDER_DEFAULT = 1790,
    IDC_FS_LIST = 1795,
    IDC_FS_LIST_LABEL = 1796,
    IDC_FS_VERTICAL = 1799,
    IDC_FS_HORIZONTAL = 1800, // the split radio group's value (0 horizontal, 1 vertical)
    // Frame Properties.
    IDC_FP_MARGIN_WIDTH = 1023,
    IDC_FP_MARGIN_HEIGHT = 1024,
    IDC_FP_BROWSE = 1071,
    IDC_FP_RUN_BROWSER = 1081,
    IDC_FP_PAGE = 1282,
    IDC_FP_NAME = 1283,
    IDC_FP_IF_NEEDED = 1285, // the scrolling radio group's value
    IDC_FP_ALWAYS = 1286,
    IDC_FP_NEVER = 1287,
    IDC_FP_RESIZABLE = 1288,
    // Frame Name.
    IDC_FN_NAME = 1391,
};

class CFramesetPropertiesDlg : public CDialogCore {
public:
    static constexpr int IDD = 308;
    // One size with its "Using default setting" box: BORDER, FRAMEBORDER
    // or FRAMESPACING.
    struct BorderSetting {
        int size = 0;
        int useDefault = 1;
    };

    explicit CFramesetPropertiesDlg(CFrameSetElement* frameset = nullptr);
    int GetTemplateId() const override { return IDD; }
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    int OnCommand(int id) override;

    CFrameSetElement* m_pFrameset;
    int m_nSplit = 0; // 0 horizontal (ROWS), 1 vertical (COLS)
    std::string m_strList = "*";
    BorderSetting m_frameBorder;
    BorderSetting m_frameSpacing;
    BorderSetting m_border;

private:
    void OnOK();
    void EnableSizes();
    std::string m_strListLabel;
};

class CFramePropertiesDlg : public CDialogCore {
public:
    static constexpr int IDD = 188;
    enum Scrolling { SCROLL_IF_NEEDED = 0, SCROLL_ALWAYS = 1, SCROLL_NEVER = 2 };

    // frame: the FRAME edited (pane's own FRAME when the pane has one);
    // pane: the view that shows it (null: the document's editing view).
    CFramePropertiesDlg(CFrameElement* frame, CRazoruDoc* doc, CInputView* pane);
    int GetTemplateId() const override { return IDD; }
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    int OnCommand(int id) override;

    CFrameElement* m_pFrame;
    CRazoruDoc* m_pDocument;
    CInputView* m_pPane;
    std::string m_strName;
    std::string m_strPage;
    int m_nScrolling = SCROLL_IF_NEEDED;
    int m_nMarginWidth = 0;
    int m_nMarginHeight = 0;
    int m_bResizable = 0;
    // After OK: the page text named a new page for the frame (its pane
    // loads it).
    bool m_bNewPage = false;

private:
    void OnOK();
    void OnBrowse();
    void OnRunBrowser();
    // The pane the frame's settings go to.
    CInputView* TargetPane() const;
};

class CFrameNameDlg : public CDialogCore {
public:
    static constexpr int IDD = 226;
    // doc: the frameset page whose frames' names are taken.
    explicit CFrameNameDlg(CRazoruDoc* doc);
    int GetTemplateId() const override { return IDD; }
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    int OnCommand(int id) override;

    CRazoruDoc* m_pDocument;
    std::string m_strName;
};

// True when a FRAME of the frameset page has name (case ignored); frames of
// a nested frameset that stands in a frame's place are not looked at.
bool IsFrameNameInPage(const CRazoruDoc& doc, const std::string& name);

// The properties command's dialog for a FRAME: Frame Properties on the
// frame, one whole-page undo step on the frameset page, the page marked
// modified; the dialog's answer.
int RunFramePropertiesDlg(CInputView& view, CElement* frame);

// Frame > Frameset Properties: the dialog on the FRAMESET around
// the view's FRAME; OK rebuilds the panes and focuses the frame's pane.
void OnFramesetProperties(CCommandTarget& target);
// Enabled while the view shows a FRAME whose parent is a FRAMESET.
CommandUi OnUpdateFramesetProperties(CCommandTarget& target);
