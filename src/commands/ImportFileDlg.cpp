/*
 * Keeps m_strFileName and the name field in step around the Browse and Run browser buttons, and
 * hands a view's request for a frame page on to ChooseFramePage.
 */
#include "commands/ImportFileDlg.h"

#include "commands/FrameCommands.h"

#include "elements/FrameElements.h"
#include "model/RazoruDoc.h"
#include "platform/FileNamePrompt.h"
#include "platform/ProgramLauncher.h"
#include "platform/StringTable.h"
#include "util/AppHoldings.h"
#include "util/StringIds.h"
#include "view/InputView.h"

void CImportFileDlg::OnInitDialog()
{
    CDialogCore::OnInitDialog();
    m_controls.focus = IDC_FILE_NAME;
}

void CImportFileDlg::DoDataExchange(CDataExchange& dx)
{
    dx.Text(IDC_FILE_NAME, m_strFileName);
}

int CImportFileDlg::OnCommand(int id)
{
    if (id == IDC_BROWSE) {
        // The typed name is saved first, and just a confirmed path replaces it, so a cancelled
        // prompt leaves the typing as it was.
        UpdateData(true);
        FileNameRequest request;
        request.title = LoadStringOr(IDS_BROWSE_TITLE, "Open");
        request.filterId = IDS_HTML_FILTER;
        request.openDialog = true;
        std::string path;
        if (GetFileNamePrompt().PromptForFileName(request, path)) {
            m_strFileName = path;
            UpdateData(false);
        }
        return 0;
    }
    if (id == IDC_RUN_BROWSER) {
        UpdateData(true);
        // Either the application object or its launcher can be null; both cases end in the message
        // below.
        IProgramLauncher* launcher = AppHoldings() ? AppHoldings()->GetProgramLauncher() : nullptr;
        if (launcher)
            launcher->OpenInBrowser(m_strFileName);
        else
            GetPromptService().MessageBox(LoadStringOr(IDS_NO_BROWSER, "Can not find the Web Browser!"),
                                          PromptButtons::OK, PromptIcon::Error);
        return 0;
    }
    return CDialogCore::OnCommand(id);
}

bool ChooseFrameSource(CInputView& view)
{
    // The view's command target carries the request, and the answer is passed back unchanged.
    return ChooseFramePage(view.CommandTarget());
}
