// The source editor's live preview: the text is written whole to a
// preview file in the run's temporary folder and shown in the document's
// preview pane.
#include "commands/SourceEditor.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "model/RazoruDoc.h"
#include "text/SourceTextControl.h"
#include "util/AppHoldings.h"
#include "view/InputView.h"

namespace {

// The preview file for a page: its file name followed by "-PreView", a
// number no other preview of the run has, and ".htm".
std::string MakePreviewFileName(const CRazoruDoc* document)
{
    static std::atomic<unsigned> s_nextNumber{1};
    std::string page;
    if (document)
        document->GetPagePath(page, true);
    const size_t slash = page.find_last_of("/\\");
    std::string name = slash == std::string::npos ? page : page.substr(slash + 1);
    if (name.empty())
        name = "Untitled";
    std::string folder;
    if (const CAppHoldings* app = AppHoldings())
        folder = app->m_strTempFolder;
    if (folder.empty()) {
        std::error_code error;
        folder = std::filesystem::temp_directory_path(error).string();
    }
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder + name + "-PreView" + std::to_string(s_nextNumber++) + ".htm";
}

} // namespace

void CSourceEditor::UpdatePreview()
{
    ISourcePreviewPane* pane = m_pDocument ? m_pDocument->m_pPreviewPane : nullptr;
    if (!pane)
        return;
    const std::string text = GetAllText();
    if (m_pPreviewPane != pane) {
        RemovePreviewFile();
        m_bNewPreviewFile = true;
    }
    if (m_bNewPreviewFile || m_strPreviewFile.empty()) {
        m_strPreviewFile = MakePreviewFileName(m_pDocument);
        m_pPreviewPane = pane;
        m_bNewPreviewFile = true;
    }
    // A file that cannot be written leaves the pane showing what it had.
    std::ofstream file(m_strPreviewFile, std::ios::binary | std::ios::trunc);
    if (file)
        file.write(text.data(), static_cast<std::streamsize>(text.size()));
    file.close();
    if (m_bNewPreviewFile) {
        pane->Navigate(m_strPreviewFile);
        m_bNewPreviewFile = false;
    } else {
        pane->Refresh();
    }
}

void CSourceEditor::OnPreviewTimer()
{
    if (m_pView && m_pView->WindowLink())
        m_pView->WindowLink()->StopTimer(kPreviewTimerId);
    UpdatePreview();
}

void CSourceEditor::RemovePreviewFile()
{
    if (m_strPreviewFile.empty())
        return;
    std::remove(m_strPreviewFile.c_str());
    m_strPreviewFile.clear();
}
