// Printing through the toolkit's print architecture: the printout of an
// editing view (the view lays its page out for the paper and draws each
// printed page; the printout hands it the printer's device context), the
// print and print-preview commands of a page, and the application's one
// set of printer settings.
//
// A test hook: with VIVADOV_PRINT_TO_PDF naming a file, every print goes
// to that PDF file through the toolkit's print-to-file printer (its print
// dialog shows and is confirmed at once). With VIVADOV_PRINT_REPORT naming a file, each page a print
// preview draws and each print handed to the preview browser is reported
// there, one line each ("preview page N", "browser print").
#pragma once

#include "util/CommandIds.h"

#include <memory>
#include <string>

#include <wx/print.h>

class CInputView;
class wxTimer;
class wxWebView;

// The printer settings of the run, shared by Page Setup and printing.
wxPrintData& ApplicationPrintData();

// Points print data at the test hook's PDF file and starts confirming the
// print dialog for as long as the answer lives; null when the hook is off.
std::unique_ptr<wxTimer> StartPrintToFileHook(wxPrintData& data);

// Appends a line to the test hook's report file (nothing when it is off).
void ReportPrintProbe(const std::string& line);

class CInputViewPrintout : public wxPrintout {
public:
    CInputViewPrintout(CInputView& view, const wxString& title);

    bool HasPage(int page) override;
    void GetPageInfo(int* minPage, int* maxPage, int* selFrom, int* selTo) override;
    void OnPreparePrinting() override;
    void OnBeginPrinting() override;
    void OnEndPrinting() override;
    bool OnPrintPage(int page) override;

private:
    // Measures the printer and lays the page out for it.
    void Prepare();

    CInputView& m_view;
    wxString m_title;
    int m_pages = 0;
};

// Prints the view's page, with the print dialog first when prompt; false
// when nothing was printed.
bool PrintViewPages(wxWindow* parent, CInputView& view, const wxString& title, bool prompt);

// Shows the print preview of the view's page, one page at a time, in a
// preview frame of its own (the preview's GetFrame); null when there is
// nothing to preview.
wxPrintPreview* PreviewViewPages(wxWindow* parent, CInputView& view, const wxString& title);

// Runs a print command (ID_FILE_PRINT, ID_FILE_PRINT_DIRECT, ID_FILE_PRINT_PREVIEW) for a page's view: through its
// preview browser (browser, when shown), its source pane or its own pages.
void RunViewPrintCommand(wxWindow* parent, CInputView& view, wxWebView* browser, int command,
                         const wxString& title);
