// The application object: owner of the settings, the tag, attribute and
// entity tables, the recent lists and the picture cache for the whole run.
// This header is the core half (no wx); window-bound members are defined in
// src/shell/gui. Each group of members below is kept in its own source file
// (RazoruApp*.cpp), named after its concern.
#pragma once

#include <string>

class CRazoruApp {
public:
    CRazoruApp();
    ~CRazoruApp();
    CRazoruApp(const CRazoruApp&) = delete;
    CRazoruApp& operator=(const CRazoruApp&) = delete;

    // --- Quote and character helpers (RazoruAppText.cpp) ---------------
    // A copy of text; when it contains a double or single quote, one leading
    // and one trailing quote of either kind are removed and the rest is
    // trimmed at both ends. A text without quotes comes back unchanged.
    static std::string StripQuotes(const std::string& text);
    // A copy of text with every `from` replaced by `to`.
    static std::string ReplaceChar(const std::string& text, char from, char to);
};

// The single application object of the run, or null when none exists
// (core tests make their own where they need one).
extern CRazoruApp* theApp;
