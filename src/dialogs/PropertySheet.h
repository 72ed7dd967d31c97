// The program's tabbed property sheet: OK and Cancel without Apply,
// Alt+letter selects the page whose caption has that mnemonic, and the
// product name is painted embossed in the button row.
#pragma once

#include <string>
#include <vector>

#include <wx/font.h>
#include <wx/propdlg.h>

class NPropertySheet : public wxPropertySheetDialog {
public:
    // captionId: the title's string-table id.
    NPropertySheet(unsigned captionId, wxWindow* parent, int firstPage = 0);
    NPropertySheet(const wxString& caption, wxWindow* parent, int firstPage = 0);

    // Adds a page under caption ("&Font": Alt+F reaches it). The toolkit
    // may show the caption without its '&', so the sheet keeps it.
    void AddPage(wxWindow* page, const std::string& caption);
    // After the pages are added: the buttons, the first page and the size.
    void FinishLayout();
    // Alt+key: selects the first page whose mnemonic is key; false when
    // none has it.
    bool SelectPageByMnemonic(int key);

private:
    void OnCharHook(wxKeyEvent& event);
    void OnPaint(wxPaintEvent& event);

    std::vector<std::string> m_captions;
    int m_nFirstPage = 0;
    // The product name's font: bold italic, 24 pixels high.
    wxFont m_captionFont;
};
