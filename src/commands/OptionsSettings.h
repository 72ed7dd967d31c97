// What the Options sheet's pages read and write of the application: the
// settings they edit, reached by reference, and the two actions they start.
// The application object implements IOptionsApp.
#pragma once

#include <span>
#include <string>

#include "util/ColorRef.h"

// The application's settings the pages show and write back; each member
// refers to the application's own field of the same name.
struct OptionsSettings {
    // General.
    int& m_bAutoListParameter;
    int& m_bOpenFileAtStartUp;
    bool& m_bUseProxy;
    int& m_bRemoteSkip;
    int& m_nBrowserResolution;
    int& m_nBrowserWidth;
    int& m_nBrowserHeight;
    int& m_bShowTipDay;
    int& m_bLoadSourceMode;
    // The screen's size, used without a host.
    const int& m_nScreenWidth;
    const int& m_nScreenHeight;
    // The download cache ("Setting").
    int& m_bCheckCache;
    int& m_bEnableCache;
    // Files.
    int& m_bEnableAutoSave;
    int& m_nAutoSaveTime;
    int& m_bAutoDeleteBak;
    int& m_nFileType;
    // HTML Source: the indent in twips, the source view's colour table, the
    // twelve application colours and the five colour roles' entries.
    int& m_nSourceIndent;
    std::span<COLORREF> m_sourceColorTable;
    std::span<const COLORREF, 12> m_defaultColors;
    int& m_nNormalColorIndex;
    int& m_nAttributeColorIndex;
    int& m_nCommentColorIndex;
    int& m_nTagColorIndex;
    int& m_nBackgroundColorIndex;
    // View.
    const std::string& m_strDefaultFont;
    int& m_nDefaultViewSize;
};

class IOptionsApp {
public:
    virtual ~IOptionsApp() = default;
    // The settings the pages edit.
    virtual OptionsSettings GetOptionsSettings() = 0;
    // Makes name the default viewing font.
    virtual void SetDefaultViewFont(const std::string& name) = 0;
    // "Remove files": empties the download cache.
    virtual void RemoveCachedFiles() = 0;
};
