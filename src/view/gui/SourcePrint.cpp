// The source pane's printing: the whole text of its styled text control,
// page after page, with margins of 1.25 inches left and right and 1 inch
// top and bottom on paper large enough for them.
#include <wx/print.h>
#include <wx/stc/stc.h>
#include <wx/timer.h>

#include <vector>

#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "text/Source.h"
#include "text/SourceTextControl.h"
#include "util/StringIds.h"
#include "view/gui/InputViewPrintout.h"
#include "view/gui/SourceTextCtrl.h"

namespace {

// Margins in twips (1440 to the inch), and the least paper that has them.
constexpr int kSideMarginTwips = 1800;
constexpr int kTopMarginTwips = 1440;
// Two side margins of 1800 and one inch of text: 2 * 1800 + 1440 = 5040. Narrower paper is printed
// without side margins.
constexpr int kWidthForSideMargins = 5040;
// The same rule for the height: 2 * 1440 + 1440 = 4320.
constexpr int kHeightForTopMargins = 4320;

// Pages are worked out once in OnPreparePrinting and then only looked up: m_pageEnds[n - 1] is the
// byte position where page n ends, which is also where page n + 1 starts.
class CSourcePrintout : public wxPrintout {
public:
    CSourcePrintout(wxStyledTextCtrl& control, const wxString& title) : wxPrintout(title), m_control(control) {}

    void OnPreparePrinting() override
    {
        wxDC* dc = GetDC();
        if (!dc)
            return;
        MapToScreenPixels(*dc);
        m_pageEnds.clear();
        const int length = m_control.GetLength();
        int printed = 0;
        while (printed < length) {
            // With false the control only measures: it draws nothing and returns the position of
            // the first character that did not fit.
            const int next = m_control.FormatRange(false, printed, length, dc, dc, m_printRect, m_pageRect);
            // No progress means that not even one line fits the rectangle; without this stop the
            // loop would never end.
            if (next <= printed)
                break;
            m_pageEnds.push_back(next);
            printed = next;
        }
        // An empty text still gets one blank page, so the printout is never without pages.
        if (m_pageEnds.empty())
            m_pageEnds.push_back(length);
    }

    bool HasPage(int page) override { return page >= 1 && page <= static_cast<int>(m_pageEnds.size()); }

    void GetPageInfo(int* minPage, int* maxPage, int* selFrom, int* selTo) override
    {
        *minPage = *selFrom = 1;
        *maxPage = *selTo = static_cast<int>(m_pageEnds.size());
    }

    bool OnPrintPage(int page) override
    {
        wxDC* dc = GetDC();
        if (!dc || !HasPage(page))
            return false;
        // The scale belongs to the context and not to the printout, so it is set again on the one
        // drawn to.
        MapToScreenPixels(*dc);
        // Page 1 starts at 0; page 3 starts at m_pageEnds[1], the end of page 2.
        const int start = page == 1 ? 0 : m_pageEnds[static_cast<size_t>(page) - 2];
        m_control.FormatRange(true, start, m_pageEnds[static_cast<size_t>(page) - 1], dc, dc, m_printRect,
                              m_pageRect);
        return true;
    }

private:
    // The control lays text out in screen pixels: the printer's context is
    // scaled to them, and the page and its margins measured in them.
    void MapToScreenPixels(wxDC& dc)
    {
        // Example: screen 96 and printer 600 dots per inch, page 5100 x 6600 dots. The paper is
        // 12240 x 15840 twips, the page rectangle 816 x 1056 and the margins 120 and 96, which
        // leaves 576 x 864 for the text.
        int screenX = 0, screenY = 0, printerX = 0, printerY = 0, pageW = 0, pageH = 0;
        GetPPIScreen(&screenX, &screenY);
        GetPPIPrinter(&printerX, &printerY);
        GetPageSizePixels(&pageW, &pageH);
        if (screenX <= 0 || screenY <= 0)
            screenX = screenY = 96;
        if (printerX <= 0 || printerY <= 0) {
            printerX = screenX;
            printerY = screenY;
        }
        const wxSize dcSize = dc.GetSize();
        // Without a page size the context's own size stands in, which makes the size ratio in the
        // scale 1.
        if (pageW <= 0 || pageH <= 0) {
            pageW = dcSize.x;
            pageH = dcSize.y;
        }
        // The resolution ratio turns screen pixels into printer dots, 600 / 96 = 6.25. The ratio
        // of context to page shrinks that when the context is smaller than the page, as in a
        // preview: at half the size the scale is 3.125.
        dc.SetUserScale(static_cast<double>(printerX) * dcSize.x / (static_cast<double>(screenX) * pageW),
                        static_cast<double>(printerY) * dcSize.y / (static_cast<double>(screenY) * pageH));
        const int widthTwips = static_cast<int>(static_cast<long long>(pageW) * 1440 / printerX);
        const int heightTwips = static_cast<int>(static_cast<long long>(pageH) * 1440 / printerY);
        const int side = widthTwips >= kWidthForSideMargins ? kSideMarginTwips : 0;
        const int top = heightTwips >= kHeightForTopMargins ? kTopMarginTwips : 0;
        auto toScreen = [](int twips, int ppi) { return static_cast<int>(static_cast<long long>(twips) * ppi / 1440); };
        const int width = toScreen(widthTwips, screenX);
        const int height = toScreen(heightTwips, screenY);
        m_pageRect = wxRect(0, 0, width, height);
        m_printRect = wxRect(toScreen(side, screenX), toScreen(top, screenY), width - 2 * toScreen(side, screenX),
                             height - 2 * toScreen(top, screenY));
    }

    wxStyledTextCtrl& m_control;
    std::vector<int> m_pageEnds;
    wxRect m_pageRect;
    wxRect m_printRect;
};

} // namespace

bool CSourceTextCtrl::PrintText(bool showDialog)
{
    wxStyledTextCtrl* control = this;
    // A reference, so the assignment after a successful print keeps the user's choices for the
    // next one.
    wxPrintData& data = ApplicationPrintData();
    // Held until the function returns, so the timer lives through the whole of Print. When there
    // is one, the dialog is shown even if the caller asked for none.
    const std::unique_ptr<wxTimer> hook = StartPrintToFileHook(data);
    if (hook)
        showDialog = true;
    wxPrintDialogData dialogData(data);
    dialogData.EnablePageNumbers(false);
    dialogData.EnableSelection(false);
    wxPrinter printer(&dialogData);
    CSourcePrintout printout(*control, wxString::FromUTF8(LoadString(IDS_APP_TITLE)));
    wxBusyCursor wait;
    if (printer.Print(control, &printout, showDialog)) {
        data = printer.GetPrintDialogData().GetPrintData();
        return true;
    }
    // Print also returns false when the user cancels; only a real error gets a message.
    if (wxPrinter::GetLastError() == wxPRINTER_ERROR)
        GetPromptService().MessageBox(LoadString(IDS_PRINT_FAILED));
    return false;
}
