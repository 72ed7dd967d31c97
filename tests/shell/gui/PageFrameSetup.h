// The main window with the page document template, in private state and
// cache folders: what the tests of page frames and of their windows, and
// the window benchmarks, open pages in.
#pragma once

#include <wx/app.h>
#include <wx/docmdi.h>
#include <wx/image.h>
#include <wx/utils.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "model/RazoruDoc.h"
#include "platform/Folders.h"
#include "shell/RazoruApp.h"
#include "shell/gui/MainFrame.h"
#include "shell/gui/PageDocument.h"
#include "shell/gui/PageFrame.h"
#include "view/gui/InputViewWindow.h"

namespace fs = std::filesystem;

inline std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// A main window with the page template over private folders, the data
// folder given: pages open in it as in the program.
class CPageFrameSetup {
public:
    explicit CPageFrameSetup(const std::string& dataFolder)
    {
        root = fs::temp_directory_path() / ("vivadov-frames-" + std::to_string(getpid()));
        fs::create_directories(root / "state");
        fs::create_directories(root / "cache");
        fs::create_directories(root / "config");
        // The main window reads (and may write) the program list there.
        setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        setenv("XDG_STATE_HOME", (root / "state").c_str(), 1);
        setenv("XDG_CACHE_HOME", (root / "cache").c_str(), 1);
        folders = std::make_unique<CFolders>();
        app.m_strProgramFolder = dataFolder;
        app.m_strProgramFolder.push_back('/');
        app.InitSettings();
        app.UpdateRunLog(true, *folders);
        manager = new CPageDocManager(4);
        new wxDocTemplate(manager, "Page", "*.htm;*.html", "", "htm", "Page Document", "Page View",
                          CLASSINFO(CPageDocument), CLASSINFO(CPageView));
        parent = new CMainFrame(manager, app);
        parent->SetSize(700, 500);
        wxTheApp->SetTopWindow(parent);
        parent->Show();
    }
    ~CPageFrameSetup()
    {
        manager->CloseDocuments(true);
        parent->Destroy();
        wxTheApp->SetTopWindow(nullptr);
        wxTheApp->ProcessIdle();
        delete manager;
        app.UpdateRunLog(false, *folders);
        fs::remove_all(root);
    }

    CPageDocument* Open(const fs::path& path)
    {
        return wxDynamicCast(manager->CreateDocument(path.string(), wxDOC_SILENT), CPageDocument);
    }
    static CBaseVariableFrame* FrameOf(CPageDocument* doc)
    {
        return wxDynamicCast(doc->GetFirstView(), CPageView)->GetPageFrame();
    }
    static void Idle()
    {
        for (int i = 0; i < 3; ++i)
            wxTheApp->ProcessIdle();
    }

    fs::path root;
    std::unique_ptr<CFolders> folders;
    CRazoruApp app;
    CPageDocManager* manager = nullptr;
    CMainFrame* parent = nullptr;
};
