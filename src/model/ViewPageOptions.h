// Options of the page the view shows: margins that grow the page bounds
// and the applied theme.
#pragma once

#include <string>

struct ViewPageOptions {
    int m_nPageMarginLeft = 0;
    int m_nPageMarginTop = 0;
    int m_nPageMarginRight = 0;
    int m_nPageMarginBottom = 0;
    std::string m_themeName = "Default Theme";
};
