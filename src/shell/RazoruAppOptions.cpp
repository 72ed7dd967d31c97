// The application's settings as the Options sheet edits them.
#include "shell/RazoruApp.h"

// Gathers the current settings into one OptionsSettings for editing. The values are matched by
// position, not by name, so the order must follow the structure: two neighbours of the same type,
// such as the browser width and height, could be swapped without a compile error.
OptionsSettings CRazoruApp::GetOptionsSettings()
{
    return OptionsSettings{
        m_bAutoListParameter,
        m_bOpenFileAtStartUp,
        m_bUseProxy,
        m_bRemoteSkip,
        m_nBrowserResolution,
        m_nBrowserWidth,
        m_nBrowserHeight,
        m_bShowTipDay,
        m_bLoadSourceMode,
        m_nScreenWidth,
        m_nScreenHeight,
        m_bCheckCache,
        m_bEnableCache,
        m_bEnableAutoSave,
        m_nAutoSaveTime,
        m_bAutoDeleteBak,
        m_nFileType,
        m_nSourceIndent,
        m_sourceColorTable,
        m_defaultColors,
        m_nNormalColorIndex,
        m_nAttributeColorIndex,
        m_nCommentColorIndex,
        m_nTagColorIndex,
        m_nBackgroundColorIndex,
        m_strDefaultFont,
        m_nDefaultViewSize,
    };
}
