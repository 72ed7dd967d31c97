// The view's printing: where a print command goes, the layout for the
// paper's width, and each printed page (ViewPrinting.cpp). The printer's
// job and its device context are the window side's (view/gui/
// InputViewPrintout.*). The view owns one; callers reach it through
// CInputView::Printing().
#pragma once

#include <ctime>
#include <string>

#include "util/CommandIds.h"
#include "view/PrintGeometry.h"

class CDeviceContext;
class CInputView;

class CViewPrinting {
public:
    explicit CViewPrinting(CInputView& view) : m_view(view) {}
    CViewPrinting(const CViewPrinting&) = delete;
    CViewPrinting& operator=(const CViewPrinting&) = delete;

    ViewPrintState& State() { return m_state; }
    const ViewPrintState& State() const { return m_state; }

    // Where a print command goes: the preview browser, the source pane, a
    // temporary page of a frame pane, or the view's own pages.
    enum class PrintRoute { Browser, Source, FramePane, Page };
    static constexpr int kCmdFilePrint = ID_FILE_PRINT;
    static constexpr int kCmdFilePrintDirect = ID_FILE_PRINT_DIRECT;
    static constexpr int kCmdFilePrintPreview = ID_FILE_PRINT_PREVIEW;
    // browserShown: the preview browser's window exists.
    PrintRoute ChoosePrintRoute(int command, bool browserShown) const;
    // The view shows a page with content (not the tree's own root).
    bool CanPrint() const;
    // Lays the page out for the paper, measuring with measure, and answers
    // the number of pages (0: nothing to print).
    int PreparePrinting(CDeviceContext& measure, const PrintGeometry& geometry);
    // The page is laid out for the paper by the last PreparePrinting.
    bool IsLaidOutForPrinting() const { return m_bLaidOutForPrint; }
    void BeginPrinting();
    // The job is over: the page is laid out for the window again.
    void EndPrinting();
    // Prints page (from 1) on dc, whose mapping on entry gives printer
    // pixels: title, page number, date, background and the page's band.
    void PrintPage(CDeviceContext& dc, int page, const std::string& title, const std::tm& now);
    // Draws the band of page index (from 0) from the stored layout.
    void PrintPageBody(CDeviceContext& dc, int index);
    // A frame pane prints through a temporary page: saves the pane's page
    // as "PrintPreview.htm" in the run's temporary folder and answers its
    // path (empty when the save failed); the window side opens it, prints
    // it and sets m_closeAfterPrint on its view.
    std::string SavePaneForPrinting();
    static constexpr const char* kPrintPageName = "PrintPreview.htm";
    // The footer's date: month/day/year hour:minute.
    static std::string FormatPrintDate(const std::tm& now);

private:
    void LayOutForPrinting(CDeviceContext& measure, int layoutWidth);

    CInputView& m_view;
    ViewPrintState m_state;
    bool m_bLaidOutForPrint = false;
};
