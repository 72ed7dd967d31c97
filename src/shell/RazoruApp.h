// The application object: owner of the settings, the tag, attribute and
// entity tables, the recent lists and the picture cache for the whole run.
// This header is the core half (no wx); window-bound members are defined in
// src/shell/gui. Each group of members below is kept in its own source file
// (RazoruApp*.cpp), named after its concern.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "util/CharEntityTable.h"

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

    // --- Entity and colour-name tables (RazoruAppTables.cpp) -----------
    // Each loader reads its file from dataDir (the data folder) and returns
    // true when the table is loaded. A missing file reports its full path
    // followed by " Not Found." through m_TableMessageHook and leaves the
    // table absent, which turns the steps that use it into no-ops.
    bool LoadUsEntityTable(const std::string& dataDir);    // "USCHR.TBL"
    bool LoadLatinEntityTable(const std::string& dataDir); // "LATINCHR.TBL"
    bool LoadColorNameTable(const std::string& dataDir);   // "ORNCOLOR.TBL"
    CharEntityTables GetCharEntityTables() const;
    // The whole text of the colour-name file, or null when it is not loaded.
    const std::string* GetColorNames() const { return m_pColorNames.get(); }

    // Shows a table loading message (the GUI puts it in a message box).
    std::function<void(const std::string& text)> m_TableMessageHook;

private:
    std::unique_ptr<CCharEntityTable> m_pUsEntities;
    std::unique_ptr<CCharEntityTable> m_pLatinEntities;
    std::unique_ptr<std::string> m_pColorNames;
};

// The single application object of the run, or null when none exists
// (core tests make their own where they need one).
extern CRazoruApp* theApp;
