// The page document's file lifecycle: its name and modified state, Save,
// Save As and Save All, ".BAK" copies, autosave copies with their run-log
// lines, preview copies and sending the page by mail. The text itself is
// always produced and written by CSaveDoc.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "elements/FrameElements.h"
#include "elements/PageElements.h"
#include "html/SaveDoc.h"
#include "model/RazoruDoc.h"
#include "document/PageFileStamps.h"
#include "document/RazoruDocPaths.h"
#include "model/TreeNode.h"
#include "platform/FileNamePrompt.h"
#include "platform/OutsidePrograms.h"
#include "platform/ProgramLauncher.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "util/AppHoldings.h"
#include "util/FileSave.h"
#include "util/LinkRules.h"
#include "util/QuoteText.h"
#include "util/StringIds.h"
#include "view/InputView.h"

namespace fs = std::filesystem;
using namespace docfile;

namespace {

// The folder Save As offers first; empty until the first Save As.
std::string g_strSaveFolder;

void ShowSaveFailure(const std::error_code& ec)
{
    GetPromptService().MessageBox(CSaveDoc::FailureText(ec), PromptButtons::OK, PromptIcon::Warning);
}

} // namespace

int CRazoruDoc::NextDocumentNumber()
{
    static int next = 0;
    return ++next;
}

// --- Name and modified state ------------------------------------------------

void CRazoruDoc::SetPathName(const std::string& path)
{
    m_strPathName = path;
    m_strTitle = FileNameOf(path);
}

void CRazoruDoc::SetModified(bool modified)
{
    if (modified)
        m_bAutoSavePending = true;
    m_bModified = modified;
}

// --- Locations ----------------------------------------------------------------

std::string CRazoruDoc::StripFileScheme(const std::string& path)
{
    std::string p = path;
    const size_t first = p.find_first_not_of(" \t");
    p = first == std::string::npos ? std::string() : p.substr(first);
    std::string head = p.substr(0, 7);
    for (char& c : head)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (head != "FILE://")
        return p;
    p = p.substr(7);
    // "file:///x" and "file://localhost/x" both name /x.
    if (p.rfind("localhost/", 0) == 0)
        p = p.substr(9);
    return p;
}

std::string CRazoruDoc::BaseLocationOf(const std::string& location)
{
    std::string base = location;
    // The last separator that does not follow another one ("//" of a
    // scheme does not end a folder).
    size_t cut = std::string::npos;
    for (size_t i = base.size(); i-- > 0;) {
        if ((base[i] == '/' || base[i] == '\\') && !(i > 0 && base[i - 1] == base[i])) {
            cut = i;
            break;
        }
    }
    if (cut != std::string::npos) {
        if (base.find('.', cut) != std::string::npos)
            base.resize(cut);
    } else if (const size_t colon = base.find(':'); colon != std::string::npos) {
        std::string scheme = base.substr(0, colon);
        for (char& c : scheme)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (scheme != "HTTP" && scheme != "HTTPS")
            base.resize(colon + 1);
    }
    const char sep = base.find('\\', 1) == std::string::npos ? '/' : '\\';
    if (base.empty() || base.back() != sep)
        base += sep;
    return base;
}

// --- Saving ---------------------------------------------------------------------

bool CRazoruDoc::CanSaveInPlace() const
{
    return m_bHasFile && m_strRemoteAddress.empty() && !m_strLocalPath.empty() &&
           !(AppHoldings() && AppHoldings()->IsProgramFile(m_strLocalPath));
}

void CRazoruDoc::BecomeNewPage(const std::string& name)
{
    SetPathName(name);
    SetLocalPath("");
    m_bHasFile = false;
    ForgetPageFile(*this);
}

bool CRazoruDoc::WritePage(const std::string& path, bool copy, bool quiet)
{
    CSaveDoc saver(this);
    // A frameset page is written from its own view, never from a frame
    // pane's (that would put the pane's page into the frameset's file).
    CInputView* view = m_bFrameset && m_pFramesetPageView ? m_pFramesetPageView : GetInputView();
    if (saver.Save(view, path, copy))
        return true;
    if (!quiet)
        ShowSaveFailure(saver.GetLastError());
    return false;
}

std::string CRazoruDoc::BackupNameOf(const std::string& path)
{
    const std::string name = FileNameOf(path);
    const size_t dot = name.rfind('.');
    if (name.empty() || dot == std::string::npos || dot == 0)
        return {};
    return path + ".BAK";
}

std::string CRazoruDoc::MakeBackup(const std::string& path)
{
    if (AppHoldings() && !AppHoldings()->m_bKeepBakFiles)
        return {};
    const std::string backup = BackupNameOf(path);
    std::error_code ec;
    // No copy beside a file that the save will refuse, and none unless the
    // old file fits whole.
    if (backup.empty() || !fs::is_regular_file(path, ec) || CheckSaveTarget(path) || CopyFileWhole(path, backup))
        return {};
    if (AppHoldings())
        AppHoldings()->m_backupFiles.push_back(backup);
    return backup;
}

bool CRazoruDoc::SavePageInPlace()
{
    // Another program's changes to the file are never replaced unasked.
    if (PageFileChanged(*this)) {
        switch (AskPageFileChanged(*this)) {
        case IDYES:
            break;
        case IDNO:
            return OnFileSaveAs();
        default:
            return false;
        }
    }
    if (!ApplySourceText())
        return false;
    MakeBackup(m_strLocalPath);
    if (!WritePage(m_strLocalPath, false, false))
        return false;
    StampPageFile(*this);
    // The autosaved copy goes only once the page's file is in place.
    DiscardAutoSave();
    SetModified(false);
    return true;
}

bool CRazoruDoc::OnFileSave()
{
    if (!CanSaveInPlace())
        return OnFileSaveAs();
    // The frame pages first; the user is asked once about all of them.
    bool saveFrames = false, ask = true;
    if (m_bFrameset && !SaveFramePages(m_pPageTree->GetRoot(), saveFrames, ask, true, false))
        return false;
    return SavePageInPlace();
}

bool CRazoruDoc::OnFileSaveAll()
{
    if (!CanSaveInPlace())
        return OnFileSaveAs();
    // Every modified frame page is saved without a question. The page's
    // own side is Save's: a failure is reported and a source-mode view's
    // text is applied first.
    bool saveFrames = true, ask = false;
    if (m_bFrameset && !SaveFramePages(m_pPageTree->GetRoot(), saveFrames, ask, false, false))
        return false;
    return SavePageInPlace();
}

bool CRazoruDoc::SaveModifiedFrames()
{
    DiscardAutoSave();
    bool saveFrames = false, ask = true;
    return !m_bFrameset || !m_pPageTree || SaveFramePages(m_pPageTree->GetRoot(), saveFrames, ask, true, false);
}

std::string CRazoruDoc::GetMyDocumentsFolder()
{
    for (const char* name : {"XDG_DOCUMENTS_DIR", "HOME"}) {
        const char* value = std::getenv(name);
        if (value && *value == '/')
            return value;
    }
    return "/tmp";
}

bool CRazoruDoc::OnFileSaveAs()
{
    std::string proposed = m_strPathName;
    if (proposed.empty())
        proposed = m_strTitle.empty() ? LoadStringOr(IDS_UNTITLED_PAGE, "UNTITLE.HTM") : m_strTitle;
    if (!m_strRemoteAddress.empty() && !m_strLocalPath.empty())
        proposed = FileNameOf(m_strLocalPath);
    // A file of the program's is offered under its name in the user's
    // folder.
    if (AppHoldings() && AppHoldings()->IsProgramFile(proposed))
        proposed = FileNameOf(proposed);
    if (FileNameOf(proposed).find('.') == std::string::npos)
        proposed += ".htm";
    bool saveFrames = false, ask = true;
    if (m_bFrameset && m_pPageTree && !SaveFramePages(m_pPageTree->GetRoot(), saveFrames, ask, true, true))
        return false;
    if (g_strSaveFolder.empty())
        g_strSaveFolder = GetMyDocumentsFolder();

    FileNameRequest request;
    request.title = m_bFrameset ? LoadStringOr(IDS_SAVE_FRAMESET_AS, "Save Frameset As") : "Save As";
    request.proposedName = proposed;
    request.initialFolder = proposed.find('/') != std::string::npos ? FolderOf(proposed) : g_strSaveFolder;
    request.filterId = IDS_HTML_FILTER;
    std::string chosen;
    if (!GetFileNamePrompt().PromptForFileName(request, chosen))
        return false;
    if (chosen.empty())
        return false;

    g_strSaveFolder = FolderOf(chosen);
    if (AppHoldings())
        AppHoldings()->m_szHtmlPath = g_strSaveFolder;
    if (!ApplySourceText())
        return false;
    MakeBackup(chosen);
    if (!WritePage(chosen, false, false))
        return false; // path, name, modified state and autosaved copy stay as they were
    DiscardAutoSave(); // under the page's old name
    SetLocalPath(chosen);
    SetPathName(chosen);
    m_strBaseLocation = BaseLocationOf(chosen);
    // Links made from now on are resolved against the page's new folder.
    if (CTreeNode* html = GetHtmlNode())
        if (auto* page = dynamic_cast<CHtmlElement*>(html->GetElement()))
            page->m_strFolder = PageFolderText();
    m_bHasFile = true;
    StampPageFile(*this);
    SetModified(false);
    return true;
}

bool CRazoruDoc::OnFileSaveFrameset()
{
    std::string proposed = m_strPathName;
    if (proposed.empty())
        proposed = LoadStringOr(IDS_UNTITLED_PAGE, "UNTITLE.HTM");
    if (!m_strRemoteAddress.empty() && !m_strLocalPath.empty())
        proposed = FileNameOf(m_strLocalPath);
    FileNameRequest request;
    request.title = "Save As";
    request.proposedName = proposed;
    request.filterId = IDS_HTML_FILTER;
    std::string chosen;
    if (!GetFileNamePrompt().PromptForFileName(request, chosen) || chosen.empty())
        return false;
    if (AppHoldings())
        AppHoldings()->m_szHtmlPath = FolderOf(chosen);
    m_bSavingFrameset = true;
    MakeBackup(chosen);
    const bool saved = ApplySourceText() && WritePage(chosen, false, false);
    m_bSavingFrameset = false;
    return saved;
}

std::string CRazoruDoc::MakeFrameFileName()
{
    std::string name = FileNameOf(m_strPathName);
    if (const size_t dot = name.rfind('.'); dot != std::string::npos)
        name.resize(dot);
    if (name.empty())
        name = "rud";
    const std::string pattern = LoadStringOr(IDS_FRAME_FILE_NAME, "%s frame %d.htm");
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, pattern.c_str(), name.c_str(), m_nFrameFileCounter);
    ++m_nFrameFileCounter;
    return buffer;
}

// --- Autosave -------------------------------------------------------------------

std::string CRazoruDoc::AutoSavePageName() const
{
    if (!m_strPathName.empty())
        return m_strPathName;
    // An untitled page has no path: it is named by a folder of its own
    // inside the run's folder, so two untitled pages never share a copy.
    const std::string temp = AppHoldings() ? AppHoldings()->m_strTempFolder : std::string();
    if (temp.empty())
        return {};
    const std::string title = m_strTitle.empty() ? "Untitled.htm" : m_strTitle;
    return temp + "/untitled-" + std::to_string(m_nDocumentNumber) + "/" + title;
}

void CRazoruDoc::AutoSave()
{
    if (!m_bAutoSavePending || m_bPreviewDocument || !AppHoldings())
        return;
    const std::string page = AutoSavePageName();
    const std::string copy = page.empty() ? std::string() : AppHoldings()->GetAutoSaveName(page);
    if (page.empty() || copy.empty())
        return;
    if (WritePage(copy, true, true))
        AppHoldings()->AddAutoSaveEntry(page, copy);
}

void CRazoruDoc::DiscardAutoSave()
{
    if (m_bPreviewDocument)
        return;
    m_bAutoSavePending = false;
    if (!AppHoldings())
        return;
    const std::string page = AutoSavePageName();
    if (page.empty())
        return;
    const std::string copy = AppHoldings()->GetAutoSaveName(page);
    std::error_code ec;
    if (!copy.empty())
        fs::remove(copy, ec);
    AppHoldings()->RemoveAutoSaveEntry(page);
}

// --- Preview copies ---------------------------------------------------------------

std::string CRazoruDoc::SavePreviewCopy()
{
    if (!m_bModified) {
        if (PathExists(m_strLocalPath))
            return m_strLocalPath;
        if (PathExists(m_strPathName))
            return m_strPathName;
    }
    const std::string temp = AppHoldings() ? AppHoldings()->m_strTempFolder : std::string();
    std::string path;
    if (!temp.empty()) {
        for (int n = 1; path.empty() || PathExists(path); ++n)
            path = temp + "/Vivadov" + std::to_string(n) + ".htm";
    }
    if (path.empty() || !WritePage(path, true, true) || !PathExists(path)) {
        ShowSaveFailure({}); // no reason known: the file-in-use text
        return {};
    }
    return path;
}

// --- Mail ---------------------------------------------------------------------------

bool CRazoruDoc::OnFileSendMail()
{
    if (m_bPreviewDocument || !AppHoldings() || !AppHoldings()->GetProgramLauncher())
        return false;
    // The page's own file, or a copy of the page in the run's folder under
    // the page's name (the mail program reads it after this returns, so
    // the copy stays until the run's folder goes).
    std::string page = m_strLocalPath;
    if (page.empty() || m_bModified || !PathExists(page)) {
        const std::string temp = AppHoldings()->m_strTempFolder;
        if (temp.empty())
            return false;
        std::string name = m_strTitle.empty() ? FileNameOf(m_strPathName) : m_strTitle;
        if (name.empty())
            name = LoadStringOr(IDS_UNTITLED_PAGE, "UNTITLE.HTM");
        if (name.find('.') == std::string::npos)
            name += ".htm";
        const std::string folder = temp + "/mail-" + std::to_string(m_nDocumentNumber);
        std::error_code ec;
        fs::create_directories(folder, ec);
        page = folder + "/" + name;
        if (!WritePage(page, true, true))
            return false;
    }
    std::vector<std::string> arguments = {"--attach", page};
    for (const std::string& frame : CollectFramePageFiles()) {
        if (frame == page)
            continue;
        arguments.push_back("--attach");
        arguments.push_back(frame);
    }
    if (RunMailProgram(AppHoldings()->GetProgramLauncher(), arguments))
        return true;
    GetPromptService().MessageBox(LoadStringOr(IDS_MAIL_NOT_STARTED, "Unable to load mail system support."),
                                  PromptButtons::OK, PromptIcon::Error);
    return false;
}
