// The windows of the file dialogs: the toolkit's file chooser, with an
// extra panel below it for the picture dialog (preview, "&Preview" box,
// address field) and the file-or-address dialog (page preview, remembered
// addresses, address and "&Browse" buttons). Their logic is in
// commands/FileDialogs.h, what they show first in shell/AppFileDialogs.h.
#pragma once

#include <wx/string.h>

#include "shell/AppFileDialogs.h"

class CRazoruApp;
class wxFileDialog;

class CWxFileDialogWindows : public IFileDialogWindows {
public:
    explicit CWxFileDialogWindows(CRazoruApp& app) : m_app(app) {}
    FileDialogResult RunPlain(const FileDialogSetup& setup) override;
    FileDialogResult RunPicture(const FileDialogSetup& setup, CImgOpenDlg& dialog) override;
    FileDialogResult RunFileOrUrl(const FileDialogSetup& setup, CRazoruFileDialog& dialog) override;

    // Called with the file chooser of each dialog just before it shows
    // (window tests drive the dialog from here); null: nothing.
    static void (*s_onShowing)(wxFileDialog& dialog);

private:
    CRazoruApp& m_app;
};

// The wildcard the toolkit takes for a kind's filter: the closing "||"
// dropped and "*.*" (any file, with or without a dot) written "*".
wxString ToWxWildcard(const std::string& filter);
