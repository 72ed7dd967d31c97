// Theme styles: the application's theme calls, over the theme file reader
// (text/ThemeFile.h) with the program's Theme folder and the user's.
#include "shell/RazoruApp.h"
#include "text/ThemeFile.h"

void CRazoruApp::LoadThemeStyle(const std::string& name)
{
    ::LoadThemeStyle(*this, {GetProgramFolder(3), m_strUserThemeFolder}, name);
}

void CRazoruApp::ReadThemeSection(const std::string& name, std::vector<ThemeStyleEntry>& entries) const
{
    ::ReadThemeSection({GetProgramFolder(3), m_strUserThemeFolder}, name, entries);
}
