#include "view/gui/InputViewPrintout.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/docview.h>
#include <wx/filename.h>
#include <wx/gtk/print.h>
#include <wx/printdlg.h>
#include <wx/timer.h>
#include <wx/webview.h>

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <string_view>
#include <vector>

#include "commands/SourceEditor.h"
#include "model/RazoruDoc.h"
#include "platform/gui/WxDeviceContext.h"
#include "view/InputView.h"
#include "view/PrintGeometry.h"

namespace {

// The test hook's environment variables.
constexpr const char* kPrintToPdfVar = "VIVADOV_PRINT_TO_PDF";
constexpr const char* kPrintReportVar = "VIVADOV_PRINT_REPORT";
// The toolkit's printer that writes a file.
constexpr const char* kPrintToFilePrinter = "Print to File";

// The toolkit's C library is loaded with the toolkit, but its headers are
// not part of the build: the few functions the hook needs are looked up by
// name.
template <typename Fn> Fn ToolkitFunction(const char* name)
{
    return reinterpret_cast<Fn>(dlsym(RTLD_DEFAULT, name));
}

// A list node of the toolkit's C library.
struct ToolkitList {
    void* data;
    ToolkitList* next;
    ToolkitList* prev;
};

// While it lives, confirms the toolkit's print dialog once it shows with
// the print-to-file printer chosen: the print goes on as if Print had been
// clicked. The toolkit finds no such printer without its dialog.
class CPrintDialogConfirm : public wxTimer {
public:
    CPrintDialogConfirm() { Start(100); }
    void Notify() override
    {
        const auto toplevels = ToolkitFunction<ToolkitList* (*)()>("gtk_window_list_toplevels");
        const auto typeName = ToolkitFunction<const char* (*)(void*)>("g_type_name_from_instance");
        const auto visible = ToolkitFunction<int (*)(void*)>("gtk_widget_get_visible");
        const auto selected = ToolkitFunction<void* (*)(void*)>("gtk_print_unix_dialog_get_selected_printer");
        const auto printerName = ToolkitFunction<const char* (*)(void*)>("gtk_printer_get_name");
        const auto respond = ToolkitFunction<void (*)(void*, int)>("gtk_dialog_response");
        const auto freeList = ToolkitFunction<void (*)(ToolkitList*)>("g_list_free");
        if (!toplevels || !typeName || !visible || !selected || !printerName || !respond || !freeList)
            return;
        constexpr int kResponseOk = -5;
        ToolkitList* list = toplevels();
        for (ToolkitList* node = list; node; node = node->next) {
            const char* type = typeName(node->data);
            if (!type || std::strcmp(type, "GtkPrintUnixDialog") != 0 || !visible(node->data))
                continue;
            void* printer = selected(node->data);
            const char* name = printer ? printerName(printer) : nullptr;
            if (name && std::strcmp(name, kPrintToFilePrinter) == 0)
                respond(node->data, kResponseOk);
        }
        freeList(list);
    }
};

// The bytes of the UTF-8 character that starts with lead (1 for a byte
// that starts none, as the measuring reads it).
size_t Utf8Length(unsigned char lead)
{
    if (lead >= 0xF0 && lead < 0xF8)
        return 4;
    if (lead >= 0xE0)
        return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

// A preview's picture: text drawn small there is wider than the page was
// measured (the toolkit fits small glyphs to whole device pixels), so a
// run would pass over the next one and the right margin. Each character
// is placed where the measuring that laid the page out puts it, which is
// where the printout puts it.
class CPlacedTextDC : public CWxDeviceContext {
public:
    CPlacedTextDC(wxDC& dc, CDeviceContext& measure) : CWxDeviceContext(dc, true), m_measure(measure) {}
    void TextOut(CPoint pt, std::string_view text) override
    {
        const FontSpec old = m_measure.SelectFont(GetFont());
        const std::vector<int> ends = m_measure.GetPartialTextExtents(text);
        m_measure.SelectFont(old);
        std::vector<std::string_view> characters;
        for (size_t at = 0; at < text.size();) {
            const size_t length = std::min(Utf8Length(static_cast<unsigned char>(text[at])), text.size() - at);
            characters.push_back(text.substr(at, length));
            at += length;
        }
        if (characters.size() != ends.size()) {
            CWxDeviceContext::TextOut(pt, text);
            return;
        }
        for (size_t i = 0; i < characters.size(); ++i)
            CWxDeviceContext::TextOut(CPoint(pt.x + (i ? ends[i - 1] : 0), pt.y), characters[i]);
    }

private:
    CDeviceContext& m_measure;
};

} // namespace

wxPrintData& ApplicationPrintData()
{
    static wxPrintData data;
    return data;
}

std::unique_ptr<wxTimer> StartPrintToFileHook(wxPrintData& data)
{
    const char* path = std::getenv(kPrintToPdfVar);
    if (!path || !*path)
        return nullptr;
    data.SetPrinterName(kPrintToFilePrinter);
    // The settings that name the file travel with the print data's native
    // half; the printer's name is written over them from the data itself.
    data.ConvertToNative();
    auto* native = static_cast<wxGtkPrintNativeData*>(data.GetNativeData());
    GtkPrintSettings* settings = native->GetPrintConfig();
    const auto set = ToolkitFunction<void (*)(GtkPrintSettings*, const char*, const char*)>("gtk_print_settings_set");
    if (!set || !settings)
        return nullptr;
    const wxString uri = wxFileName::FileNameToURL(wxFileName(wxString::FromUTF8(path)));
    set(settings, "output-uri", uri.utf8_str());
    set(settings, "output-file-format", "pdf");
    return std::make_unique<CPrintDialogConfirm>();
}

void ReportPrintProbe(const std::string& line)
{
    const char* path = std::getenv(kPrintReportVar);
    if (!path || !*path)
        return;
    std::ofstream out(path, std::ios::app);
    out << line << '\n';
}

CInputViewPrintout::CInputViewPrintout(CInputView& view, const wxString& title)
    : wxPrintout(title), m_view(view), m_title(title)
{
}

void CInputViewPrintout::Prepare()
{
    int ppiX = 0, ppiY = 0, pageW = 0, pageH = 0, mmW = 0, mmH = 0, screenX = 0, screenY = 0;
    GetPPIPrinter(&ppiX, &ppiY);
    GetPageSizePixels(&pageW, &pageH);
    GetPageSizeMM(&mmW, &mmH);
    GetPPIScreen(&screenX, &screenY);
    const PrintGeometry geometry = MeasurePrinter(CSize(ppiX, ppiY), CSize(pageW, pageH), CSize(mmW, mmH), screenX);
    // The page is measured as the window measures it, so that it breaks
    // its lines on paper where it does on the screen at the same width.
    if (CDeviceContext* measure = m_view.GetMeasuringDC()) {
        m_pages = m_view.Printing().PreparePrinting(*measure, geometry);
        return;
    }
    wxBitmap scratch(16, 16, 24);
    wxMemoryDC mem(scratch);
    CWxDeviceContext measure(mem);
    m_pages = m_view.Printing().PreparePrinting(measure, geometry);
}

void CInputViewPrintout::OnPreparePrinting()
{
    Prepare();
}

void CInputViewPrintout::OnBeginPrinting()
{
    // A preview draws each page in a job of its own, and the window lays
    // the page out for itself after each: the paper's layout comes back.
    if (!m_view.Printing().IsLaidOutForPrinting())
        Prepare();
    m_view.Printing().BeginPrinting();
}

void CInputViewPrintout::OnEndPrinting()
{
    m_view.Printing().EndPrinting();
}

bool CInputViewPrintout::HasPage(int page)
{
    return page >= 1 && page <= m_pages;
}

void CInputViewPrintout::GetPageInfo(int* minPage, int* maxPage, int* selFrom, int* selTo)
{
    *minPage = 1;
    *maxPage = m_pages;
    *selFrom = 1;
    *selTo = m_pages;
}

bool CInputViewPrintout::OnPrintPage(int page)
{
    wxDC* dc = GetDC();
    if (!dc || !HasPage(page))
        return false;
    if (IsPreview())
        ReportPrintProbe("preview page " + std::to_string(page));
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The view draws in printer pixels; a preview's context is smaller
    // than the page and shrinks them onto it.
    int pageW = 0, pageH = 0;
    GetPageSizePixels(&pageW, &pageH);
    const wxSize size = dc->GetSize();
    if (pageW > 0 && pageH > 0)
        dc->SetUserScale(static_cast<double>(size.x) / pageW, static_cast<double>(size.y) / pageH);
    dc->SetDeviceOrigin(0, 0);
    const std::string title(m_title.utf8_str());
    if (IsPreview()) {
        wxBitmap scratch(16, 16, 24);
        wxMemoryDC mem(scratch);
        CWxDeviceContext ownMeasure(mem);
        CDeviceContext* measure = m_view.GetMeasuringDC();
        CPlacedTextDC preview(*dc, measure ? *measure : ownMeasure);
        m_view.Printing().PrintPage(preview, page, title, local);
        return true;
    }
    CWxDeviceContext printer(*dc, true);
    m_view.Printing().PrintPage(printer, page, title, local);
    return true;
}

bool PrintViewPages(wxWindow* parent, CInputView& view, const wxString& title, bool prompt)
{
    if (!view.Printing().CanPrint())
        return false;
    wxPrintData& data = ApplicationPrintData();
    const std::unique_ptr<wxTimer> hook = StartPrintToFileHook(data);
    if (hook)
        prompt = true;
    wxPrintDialogData dialogData(data);
    wxPrinter printer(&dialogData);
    CInputViewPrintout printout(view, title);
    const bool printed = printer.Print(parent, &printout, prompt);
    if (printed)
        data = printer.GetPrintDialogData().GetPrintData();
    return printed;
}

wxPrintPreview* PreviewViewPages(wxWindow* parent, CInputView& view, const wxString& title)
{
    if (!view.Printing().CanPrint())
        return nullptr;
    wxPrintDialogData dialogData(ApplicationPrintData());
    auto* preview =
        new wxPrintPreview(new CInputViewPrintout(view, title), new CInputViewPrintout(view, title), &dialogData);
    if (!preview->IsOk()) {
        delete preview;
        return nullptr;
    }
    auto* frame = new wxPreviewFrame(preview, parent, title);
    // The preview's buttons have small numbers of their own (Close is 1):
    // their events stop at the preview, never asking the main window's
    // commands of those numbers whether they are enabled.
    frame->SetExtraStyle(frame->GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
    frame->Initialize();
    // Escape closes the preview wherever its keyboard is, the zoom choice
    // and the buttons included.
    frame->Bind(wxEVT_CHAR_HOOK, [frame](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE && !event.HasAnyModifiers()) {
            frame->Close();
            return;
        }
        event.Skip();
    });
    frame->Show();
    // The preview takes the keyboard as it opens, as a new window does.
    frame->Raise();
    return preview;
}

void RunViewPrintCommand(wxWindow* parent, CInputView& view, wxWebView* browser, int command, const wxString& title)
{
    switch (view.Printing().ChoosePrintRoute(command, browser != nullptr)) {
    case CViewPrinting::PrintRoute::Browser:
        ReportPrintProbe("browser print");
        browser->Print();
        return;
    case CViewPrinting::PrintRoute::Source:
        if (CSourceEditor* source = SourceEditorOf(view))
            source->Print(command == CViewPrinting::kCmdFilePrint);
        return;
    case CViewPrinting::PrintRoute::FramePane:
    case CViewPrinting::PrintRoute::Page:
        break;
    }
    if (command == CViewPrinting::kCmdFilePrintPreview)
        PreviewViewPages(parent, view, title);
    else
        PrintViewPages(parent, view, title, command == CViewPrinting::kCmdFilePrint);
}
