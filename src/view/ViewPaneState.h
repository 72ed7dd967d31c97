// The view as a pane of its frame: its modified flag, the names the page
// uses, what a frame pane shows, and the hooks through which the panels,
// the frame's splitter and the theme follow the view.
#pragma once

#include <functional>
#include <string>
#include <vector>

class CInputView;

struct ViewPaneState {
    // Follows the last SetModified call.
    bool m_bModified = false;
    // Repaint the whole window when the focus comes back.
    bool m_redrawOnFocus = false;
    // A frame pane's page path; a preview's address.
    std::string m_strPanePath;
    std::string m_strUrl;
    // A frame pane: its frame value and whether its FRAME shows no page
    // yet (set by CRazoruDoc::LoadPage, document/RazoruDocPageCommands.cpp).
    bool m_bFramePane = false;
    int m_nFrameValue = 0;
    bool m_bEmptyFramePane = false;
    // Every NAME and every ID value used in the page.
    std::vector<std::string> m_nameList;
    std::vector<std::string> m_idList;

    // Rebuilds the main frame's Html Tree panel; its answer is what
    // SetModified answers.
    std::function<bool(CInputView&)> m_RebuildHtmlTreeHook;
    // Rebuilds the tree of the site panel that shows this page, when open.
    std::function<void(CInputView&)> m_RebuildSitePanelHook;
    // Takes the empty-frame buttons off a frame pane that got content.
    std::function<void(CInputView&)> m_HideEmptyFrameButtonsHook;
    // Applies the view's theme to a new window.
    std::function<void(CInputView&)> m_ApplyThemeHook;
    // Makes the view the active view of its frame and of its splitter.
    std::function<void(CInputView&)> m_ActivatePaneHook;
};
