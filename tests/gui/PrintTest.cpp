// Printing through the toolkit's real print path into a PDF file (the test
// hook names the file), read back with poppler's tools: the page count, the
// header and footer texts, and pixels of the pages rendered at 60 dpi;
// the source pane's print; the print preview going from page 1 to page 2,
// its text where the printout puts it.
#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/gtk/print.h>
#include <wx/image.h>
#include <wx/printdlg.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <vector>

#include "../view/gui/PageWindowFixture.h"
#include "../util/ShellCommand.h"
#include "../view/gui/PumpEvents.h"
#include "commands/PageCommands.h"
#include "model/PageTree.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "util/CommandIds.h"
#include "shell/gui/MainFrame.h"
#include "shell/gui/PicsOpener.h"
#include "text/Source.h"
#include "view/gui/InputViewPrintout.h"

namespace {

// The pages are rendered at 60 dpi: a letter page is 510 by 660 pixels,
// its half-inch margins 30 pixels; a layout pixel is 0.625 of a pixel.
constexpr int kRenderDpi = 60;
constexpr double kLayoutToRender = 60.0 / 96.0;
constexpr int kMargin = 30;

// A picture file of one colour, its first rows (top) another one; alpha 0
// makes the rest see-through.
void WritePng(const fs::path& path, int w, int h, wxColour color, int topRows, wxColour top, bool seeThrough)
{
    wxImage image(w, h);
    image.InitAlpha();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const wxColour& c = y < topRows ? top : color;
            image.SetRGB(x, y, c.Red(), c.Green(), c.Blue());
            image.SetAlpha(x, y, y < topRows || !seeThrough ? 255 : 0);
        }
    ASSERT_TRUE(image.SaveFile(path.string(), wxBITMAP_TYPE_PNG));
}

class PrintWindowTest : public PageWindowTest {
protected:
    PrintWindowTest()
    {
        InstallPictureServices(app);
        pdf = root / "out.pdf";
        report = root / "report.txt";
        // A 600 dpi letter page: 4500 by 6000 printer pixels to print on,
        // 6.25 printer pixels to a layout pixel.
        wxPrintData& data = ApplicationPrintData();
        data.SetPaperId(wxPAPER_LETTER);
        data.SetQuality(static_cast<wxPrintQuality>(600));
        setenv("VIVADOV_PRINT_TO_PDF", pdf.c_str(), 1);
        setenv("VIVADOV_PRINT_REPORT", report.c_str(), 1);
    }
    ~PrintWindowTest() override
    {
        unsetenv("VIVADOV_PRINT_TO_PDF");
        unsetenv("VIVADOV_PRINT_REPORT");
    }
    // Runs a File menu command on the active page.
    void Command(int command)
    {
        std::error_code ignored;
        fs::remove(pdf, ignored);
        wxCommandEvent event(wxEVT_MENU, WindowIdOf(command));
        parent->GetEventHandler()->ProcessEvent(event);
        Idle();
    }
    int Pages() { return std::atoi(RunCommand("pdfinfo '" + pdf.string() + "' | sed -n 's/^Pages: *//p'").c_str()); }
    std::string Text() { return RunCommand("pdftotext -layout '" + pdf.string() + "' -"); }
    // Page n of the PDF rendered at 60 dpi.
    wxImage Render(int page)
    {
        const fs::path prefix = root / ("page" + std::to_string(page));
        RunCommand("pdftoppm -png -r " + std::to_string(kRenderDpi) + " -f " + std::to_string(page) + " -l " +
                   std::to_string(page) + " -singlefile '" + pdf.string() + "' '" + prefix.string() + "'");
        wxImage image;
        image.LoadFile((prefix.string() + ".png"), wxBITMAP_TYPE_PNG);
        return image;
    }
    static wxColour At(const wxImage& image, int x, int y)
    {
        return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    }
    static bool Near(const wxColour& a, const wxColour& b, int tolerance = 24)
    {
        return std::abs(a.Red() - b.Red()) <= tolerance && std::abs(a.Green() - b.Green()) <= tolerance &&
               std::abs(a.Blue() - b.Blue()) <= tolerance;
    }
    static std::string Describe(const wxColour& c) { return c.GetAsString(wxC2S_HTML_SYNTAX).ToStdString(); }
    std::string Report()
    {
        std::ifstream in(report);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path pdf;
    fs::path report;
};

const wxColour kBody(0x33, 0x66, 0xCC);
const wxColour kBlock(255, 200, 0);
const wxColour kTileTop(200, 0, 0);

} // namespace

// A page 2.5 printable pages tall: a yellow block 200 by 2300 layout
// pixels, a see-through background tile 50 by 70 whose top 5 rows are red.
TEST_F(PrintWindowTest, PrintsThePagesToPdf)
{
    WritePng(root / "block.png", 20, 20, kBlock, 0, kBlock, false);
    WritePng(root / "tile.png", 50, 70, *wxWHITE, 5, kTileTop, true);
    OpenPage("print.htm", "<html><body bgcolor=\"#3366CC\" background=\"tile.png\">"
                         "<img src=\"block.png\" width=200 height=2300>"
                         "<table><tr><td>日本語</td></tr></table></body></html>");
    CElement* image = nullptr;
    for (CTreeNode* n = view->GetDisplayedRoot(); n; n = CPageTree::NextInOrder(n, view->GetDisplayedRoot()))
        if (n->GetTagCode() == TAG_IMG)
            image = n->GetElement();
    ASSERT_NE(image, nullptr);

    Command(ID_FILE_PRINT);
    ASSERT_TRUE(fs::exists(pdf)) << "printed through the print-to-file printer";
    EXPECT_EQ(Pages(), 3);
    const std::string text = Text();
    EXPECT_NE(text.find("print.htm"), std::string::npos) << text;
    for (int page = 1; page <= 3; ++page)
        EXPECT_NE(text.find("Page " + std::to_string(page) + " of 3"), std::string::npos) << text;
    EXPECT_TRUE(std::regex_search(text, std::regex(R"(\d{1,2}/\d{1,2}/\d{4}\s+\d{1,2}:\d\d)"))) << text;
    EXPECT_FALSE(view->Printing().State().m_printing);
    EXPECT_TRUE(view->Printing().State().m_postPrint) << "the window's layout comes back";

    const wxImage one = Render(1);
    ASSERT_TRUE(one.IsOk());
    ASSERT_EQ(one.GetWidth(), 510);
    EXPECT_TRUE(Near(At(one, 10, 400), *wxWHITE)) << "white in the left margin: " << Describe(At(one, 10, 400));
    EXPECT_TRUE(Near(At(one, 400, 400), kBody)) << "the BODY's colour: " << Describe(At(one, 400, 400));
    // The block where layout put it, 0.625 times as far from the margin.
    frame->LayOutPage();
    const CRect box = image->GetLineRect(view, 0, false);
    const int y = 200;
    int left = -1;
    for (int x = 0; x < one.GetWidth() && left < 0; ++x)
        if (Near(At(one, x, y), kBlock))
            left = x;
    EXPECT_NEAR(left, kMargin + box.left * kLayoutToRender, 2.0) << "block at layout x " << box.left;

    // Page 2 starts 960 layout pixels down; the tiles' rows stand at
    // multiples of 70, so a red row begins 20 layout pixels below its top.
    const wxImage two = Render(2);
    ASSERT_TRUE(two.IsOk());
    const int redY = kMargin + static_cast<int>(20 * kLayoutToRender + 2);
    EXPECT_TRUE(Near(At(two, 400, redY), kTileTop)) << "a tile's top row: " << Describe(At(two, 400, redY));
    EXPECT_TRUE(Near(At(two, 400, kMargin + 4), kBody)) << Describe(At(two, 400, kMargin + 4));
}

TEST_F(PrintWindowTest, AWidePageFitsThePaper)
{
    OpenPage("wide.htm", "<html><body><table width=2000 border=2 bgcolor=\"#000000\"><tr><td>wide café</td>"
                         "</tr></table></body></html>");
    Command(ID_FILE_PRINT_DIRECT);
    ASSERT_TRUE(fs::exists(pdf));
    const wxImage one = Render(1);
    ASSERT_TRUE(one.IsOk());
    int right = -1;
    for (int x = one.GetWidth() - 1; x >= 0 && right < 0; --x)
        for (int y = kMargin; y < 100; ++y)
            if (At(one, x, y).Red() < 100) {
                right = x;
                break;
            }
    EXPECT_LE(right, one.GetWidth() - kMargin) << "inside the printable area";
    EXPECT_GE(right, one.GetWidth() - kMargin - 12) << "and as wide as it";
}

TEST_F(PrintWindowTest, SourceModePrintsTheSourceText)
{
    OpenPage("source.htm", "<html><body><table><tr><td>Prix café</td></tr></table></body></html>");
    OnViewSource(view->CommandTarget());
    ASSERT_EQ(view->m_screen.m_viewMode, CInputView::VIEWMODE_SOURCE);
    Command(ID_FILE_PRINT);
    ASSERT_TRUE(fs::exists(pdf));
    const std::string text = Text();
    EXPECT_NE(text.find("<table"), std::string::npos) << text;
    EXPECT_NE(text.find("Prix café"), std::string::npos) << text;
}

TEST_F(PrintWindowTest, PreviewShowsOnePageAtATime)
{
    WritePng(root / "block.png", 20, 20, kBlock, 0, kBlock, false);
    OpenPage("tall.htm", "<html><body><img src=\"block.png\" width=100 height=2300><p>café</p></body></html>");
    wxPrintPreview* pages = PreviewViewPages(parent, *view, "tall.htm");
    ASSERT_NE(pages, nullptr);
    wxFrame* preview = pages->GetFrame();
    ASSERT_NE(preview, nullptr);
    Idle();
    // The preview draws a page when its window paints.
    auto drawn = [this](const char* line) {
        return PumpUntil([&] {
            wxYield();
            return Report().find(line) != std::string::npos;
        });
    };
    EXPECT_EQ(pages->GetCurrentPage(), 1);
    EXPECT_TRUE(drawn("preview page 1")) << Report();
    EXPECT_EQ(pages->GetMaxPage(), 3);
    EXPECT_EQ(Report().find("preview page 2"), std::string::npos) << "one page at a time";
    pages->SetCurrentPage(2);
    EXPECT_TRUE(drawn("preview page 2")) << Report();
    preview->Destroy();
    Idle();
}

namespace {

// The toolkit's own preview of a printout, drawing a page into a picture
// of the size asked for, as its window does.
class CRenderedPreview : public wxGtkPrintPreview {
public:
    CRenderedPreview(wxPrintout* printout, wxPrintDialogData* data) : wxGtkPrintPreview(printout, nullptr, data) {}
    bool Draw(wxBitmap& bitmap, int page) { return RenderPageIntoBitmap(bitmap, page); }
};

// The rows of dark text in a page picture between the margins: per row its
// top, bottom and rightmost inked column.
struct TextRow {
    int top, bottom, right;
};
std::vector<TextRow> TextRows(const wxImage& image, int top, int bottom)
{
    std::vector<TextRow> rows;
    for (int y = top; y < bottom; ++y) {
        int right = -1;
        for (int x = 0; x < image.GetWidth(); ++x)
            if (image.GetRed(x, y) < 110 && image.GetGreen(x, y) < 110 && image.GetBlue(x, y) < 110)
                right = x;
        if (right < 0)
            continue;
        if (!rows.empty() && rows.back().bottom >= y - 2) {
            rows.back().bottom = y;
            rows.back().right = std::max(rows.back().right, right);
        } else {
            rows.push_back({y, y, right});
        }
    }
    return rows;
}

} // namespace

// The preview draws a page's text where the printout puts it: the same
// lines, each as wide, none past the right margin (text measured for the
// screen but drawn small ran wider, over the next run and off the paper).
TEST_F(PrintWindowTest, PreviewTextStandsWhereThePrintoutPutsIt)
{
    std::string words;
    for (int i = 0; i < 12; ++i)
        words += "Typing into the editor, a preview of the printed page, with words of every length. ";
    OpenPage("words.htm", "<html><body><p>" + words + "</p><p><b>Bold words run on</b> and <i>italic ones</i>.</p>"
                          "</body></html>");
    Command(ID_FILE_PRINT);
    ASSERT_TRUE(fs::exists(pdf));
    const wxImage printed = Render(1);
    ASSERT_TRUE(printed.IsOk());

    wxPrintDialogData dialogData(ApplicationPrintData());
    CRenderedPreview preview(new CInputViewPrintout(*view, "words.htm"), &dialogData);
    ASSERT_TRUE(preview.IsOk());
    wxBitmap bitmap(printed.GetWidth(), printed.GetHeight(), 24);
    ASSERT_TRUE(preview.Draw(bitmap, 1));
    const wxImage shown = bitmap.ConvertToImage();

    // Between the heading and the date lines.
    const int top = kMargin + 2, bottom = printed.GetHeight() - kMargin - 2;
    const std::vector<TextRow> onPaper = TextRows(printed, top, bottom);
    const std::vector<TextRow> inPreview = TextRows(shown, top, bottom);
    ASSERT_GE(onPaper.size(), 8u);
    ASSERT_EQ(inPreview.size(), onPaper.size()) << "the lines break alike";
    for (size_t i = 0; i < onPaper.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1));
        EXPECT_NEAR(inPreview[i].top, onPaper[i].top, 2);
        EXPECT_NEAR(inPreview[i].right, onPaper[i].right, 5) << "as wide as printed";
        EXPECT_LE(inPreview[i].right, printed.GetWidth() - kMargin) << "inside the right margin";
    }
}
