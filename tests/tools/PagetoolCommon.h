// What the pagetool programs share: the started application and reading a
// page file into a document, with the failure reported on stderr.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "PageRoundTrip.h"
#include "platform/Folders.h"
#include "platform/StringTable.h"
#include "shell/RazoruApp.h"
#include "util/AtomicFile.h"
#include "VivadovSourceDir.h"

// The started application every command needs (tables, settings).
inline void StartApp(CRazoruApp& app)
{
    std::string data = CFolders::FindDataFolder(std::getenv("VIVADOV_DATA_DIR"), CFolders::ExecutablePath());
    if (!std::filesystem::exists(std::filesystem::path(data) / "USCHR.TBL"))
        data = std::string(VIVADOV_SOURCE_DIR).append("/data");
    app.m_strProgramFolder = data.append("/");
    app.InitSettings();
}

// Reads the whole file at path into bytes; reports and answers false on
// failure.
inline bool ReadToolFile(const std::string& path, std::string& bytes)
{
    if (ReadWholeFile(path, bytes)) {
        std::fprintf(stderr, "pagetool: cannot read %s\n", path.c_str());
        return false;
    }
    return true;
}

// Reads the page at path into doc; reports and answers false on failure.
inline bool LoadPage(CRazoruDoc& doc, const std::string& path)
{
    std::string bytes;
    if (!ReadToolFile(path, bytes))
        return false;
    if (!ReadPageBytes(doc, bytes)) {
        std::fprintf(stderr, "pagetool: %s: %s\n", path.c_str(), LoadString(57699).c_str());
        return false;
    }
    return true;
}
