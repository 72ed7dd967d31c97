// The Hyperlink dialog (152), core half: gives the element at the caret,
// the selected elements or an image-map AREA a link (HREF and TARGET),
// wrapping what has none in a new A; an empty URL removes links. And the
// Named Anchor dialog (202), which only edits a name for its caller.
#pragma once

#include <string>
#include <vector>

#include "platform/DialogCore.h"

class CElement;
class CInputView;
class CPageTree;
class CRazoruDoc;

enum HyperlinkControl : int {
    IDC_HL_BROWSE = 1071,
    IDC_HL_RUN_BROWSER = 1081,
    IDC_HL_TARGET = 1299,
    IDC_HL_URL = 1330,
    IDC_HL_BOOKMARK = 1331,
    IDC_HL_SELECT_TARGET = 1384,
    IDC_HL_NOTE = 1301,
    IDC_NA_NAME = 1202,
};

class CHyperlinkDlg : public CDialogCore {
public:
    static constexpr int IDD = 152;
    // element: an A, an AREA, another element (its nearest A is edited, or
    // it is wrapped in a new one) or null (the selection alone).
    CHyperlinkDlg(CElement* element, CInputView* view);
    int GetTemplateId() const override { return IDD; }
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    int OnCommand(int id) override;

    // Fills the bookmark list with the NAMEs of the A tags of the file the
    // URL names, or of the page itself when the URL is empty or starts
    // with "#"; empty and greyed when it names no existing file.
    void RefreshBookmarks();
    // The NAMEs of the named anchors of the page the view shows, in page
    // order, each once.
    std::vector<std::string> PageAnchorNames() const;
    // Gives one element the link; sharedA is the A gathered for elements
    // under one parent (share set), taken and updated.
    void LinkElement(CElement* element, bool share, CElement*& sharedA);

    CElement* m_pElement = nullptr;
    CRazoruDoc* m_pDocument = nullptr;
    CInputView* m_pView = nullptr;
    std::string m_strTarget;
    std::string m_strUrl;
    int m_bNewLink = 1;
    int m_nBookmark = 0;
    // Set by the image-map editor before DoModal: OK records one step of
    // the whole page (the AREA it made is then part of that page).
    int m_bWholePageUndo = 0;

    // The standard frame names of the target list.
    static const std::vector<std::string>& StandardTargets();

private:
    int OnOK();
    void OnBookmarkChosen();
    void OnBrowse();
    void OnRunBrowser();
    // Picks a frame of the frameset page (naming it when it has no name)
    // as the target.
    void OnSelectTarget();
    // The URL made absolute against the frame page's folder when the view
    // shows a frame pane and the URL is a local relative link.
    std::string ResolvedForPane(const std::string& url) const;
    // The folder of the page the view shows ("" when it has none).
    std::string PaneFolder() const;
    void RemoveEmptyLinks(CPageTree& tree, bool hadSelection);

    std::vector<std::string> m_targets;
    std::vector<std::string> m_urls;
    std::vector<std::string> m_bookmarks;
};

class CNamedAnchorDlg : public CDialogCore {
public:
    static constexpr int IDD = 202;
    static constexpr size_t kMaxNameLength = 60;
    // element: the A whose name is edited, or another element or null.
    explicit CNamedAnchorDlg(CElement* element);
    int GetTemplateId() const override { return IDD; }
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

    CElement* m_pElement = nullptr;
    std::string m_strName;
};

// Insert > Hyperlink on the element at the caret or the first selected
// one; the dialog's answer.
int RunHyperlinkDlg(CInputView& view, CElement* element);
