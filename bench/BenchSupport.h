// What the page benchmarks share: the generated page, the application
// object they run in, the heap measure, the timed whole layout and the
// page in an editing view that keystrokes are timed in.
#pragma once

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../tests/tools/PageRoundTrip.h"
#include "commands/PageCommands.h"
#include "model/PageTree.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "shell/RazoruApp.h"
#include "util/FixedMetricsDC.h"
#include "util/ObjectPool.h"
#include "view/InputView.h"
#include "VivadovSourceDir.h"

// A page of about bytes: paragraphs with bold, italic and a link, a small
// table every ten paragraphs and a list every seven.
inline std::string MakeBenchPage(size_t bytes)
{
    std::string page = "<html><head><title>Bench</title></head><body>\n";
    for (int i = 0; page.size() < bytes; ++i) {
        page += "<p>Paragraph " + std::to_string(i) +
                " with <b>bold</b>, <i>italic</i> and a "
                "<a href=\"page" +
                std::to_string(i) + ".html\">link</a> &amp; more text.</p>\n";
        if (i % 10 == 0)
            page +=
                "<table border=1><tr><td>a</td><td>b &lt; c</td></tr><tr><td>d</td><td>e</td></tr></table>\n";
        if (i % 7 == 0)
            page += "<ul><li>one</li><li>two <font color=red>three</font></li></ul>\n";
    }
    return page + "</body></html>\n";
}

inline CRazoruApp& BenchApp()
{
    static CRazoruApp* app = [] {
        // Freed memory stays with the process between runs, so the runs
        // after the first measure the reader and writer rather than the
        // first touch of fresh pages, which costs tens of microseconds a
        // page on some virtual machines.
        mallopt(M_MMAP_THRESHOLD, 256 << 20);
        mallopt(M_TRIM_THRESHOLD, 1 << 30);
        auto* a = new CRazoruApp;
        a->m_strProgramFolder = std::string(VIVADOV_SOURCE_DIR) + "/data/";
        a->InitSettings();
        return a;
    }();
    return *app;
}

// Bytes the program holds on the heap: the general allocator's blocks in
// use and the object pool's blocks in use, not the slabs the pool keeps
// (freed elements of earlier runs stay in the pool for reuse).
inline size_t HeapBytesInUse()
{
    return mallinfo2().uordblks - ObjectPool::BytesFromAllocator() + ObjectPool::BytesInUse();
}

// Milliseconds since start.
inline double MsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// A figure and the bound it must stay within: the counter name and, beside
// it, name_bound. tools/bench.sh prints the two side by side and marks the
// figure "over" when it exceeds its bound.
inline void SetBoundedCounter(benchmark::State& state, const std::string& name, double value, double bound)
{
    state.counters[name] = value;
    state.counters[name + "_bound"] = bound;
}

// The bound of each run's own time, in milliseconds.
inline void SetTimeBound(benchmark::State& state, double ms)
{
    state.counters["real_time_ms_bound"] = ms;
}

// The first text run of every paragraph of tree, in page order.
inline std::vector<CElement*> ParagraphFirstRuns(CPageTree& tree)
{
    std::vector<CElement*> runs;
    CTreeNode* root = tree.GetRoot();
    for (CTreeNode* n = root; n; n = CPageTree::NextInOrder(n, root))
        if (n->GetTagCode() == TAG_P && n->GetFirstChild() && n->GetFirstChild()->GetElement()->IsTextRun())
            runs.push_back(n->GetFirstChild()->GetElement());
    return runs;
}

// The value below which share of the values lie (1.0: the largest).
inline double Percentile(std::vector<double> values, double share)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(share * static_cast<double>(values.size())))];
}

// The fixed metrics without the record of what is drawn: layout writes
// every piece of text, and a record of a large page would outweigh it.
class CMeasureOnlyDC : public CFixedMetricsDC {
public:
    void TextOut(CPoint, std::string_view) override {}
};

// Reads the page and lays it out 800 pixels wide, each run with a fresh
// document and view, only the layout timed. Counter: the heap the document
// and view hold afterwards (tree, line table and what layout stores in the
// elements) per byte of HTML.
inline void TimeWholeLayout(benchmark::State& state, const std::string& page)
{
    BenchApp();
    size_t heldBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const size_t before = HeapBytesInUse();
        std::unique_ptr<CRazoruDoc> doc = MakeEmptyPage();
        ReadPageBytes(*doc, page);
        auto view = std::make_unique<CInputView>();
        doc->AttachView(view.get());
        view->SetDocument(doc.get());
        CMeasureOnlyDC dc;
        state.ResumeTiming();
        view->LayoutPage(dc, CSize(800, 600), 0, 0);
        state.PauseTiming();
        benchmark::DoNotOptimize(view->GetLineCount());
        heldBytes = HeapBytesInUse() - before;
        doc.reset();
        view.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
    state.counters["held_bytes_per_html_byte"] = static_cast<double>(heldBytes) / page.size();
}

// A window whose canvas is a fixed-metrics context; repaint requests are
// gathered and painted when the keystroke ends, as a window's paint does.
class CBenchWindow : public CViewWindowLink {
public:
    void RequestRepaint(const CRect& pageArea) override { damage.UnionRect(damage, pageArea); }
    CDeviceContext* GetCanvas() override { return &canvas; }
    void CopyCanvasToScreen(const CRect&) override {}
    ScrollState GetScrollState() const override
    {
        ScrollState s;
        s.client = CSize(800, 600);
        return s;
    }
    CMeasureOnlyDC canvas;
    CRect damage;
};

// A page read into a document and shown in an editing view, 800 by 600, as
// a page's window shows it, laid out with the fixed-metrics context.
class CBenchEditedPage {
public:
    explicit CBenchEditedPage(const std::string& page)
        : doc(MakeEmptyPage()), view(std::make_unique<CInputView>())
    {
        BenchApp();
        ReadPageBytes(*doc, page);
        doc->AttachView(view.get());
        view->SetDocument(doc.get());
        // The view shows the HTML element, as a page's window does.
        view->SetDisplayedRoot(doc->GetHtmlNode());
        view->m_screen.m_pWindowLink = &window;
        view->SetMeasuringDC(&dc);
        view->LayoutPage(dc, CSize(800, 600), 0, 0);
    }
    ~CBenchEditedPage()
    {
        view->m_screen.m_pWindowLink = nullptr;
        view.reset();
        doc.reset();
    }
    CBenchEditedPage(const CBenchEditedPage&) = delete;
    CBenchEditedPage& operator=(const CBenchEditedPage&) = delete;

    // Starts a typing run in run before offset, as a click there does:
    // the caret's line and column go on the laid-out piece that holds it.
    void PlaceCaret(CElement* run, int offset)
    {
        doc->GetPageTree()->EndTypingRun(-1);
        int line = 0;
        int start = 0;
        const auto& pieces = std::as_const(*run).Marks()->paintKeys->pieces;
        for (size_t i = 0; i < pieces.size(); ++i)
            if (static_cast<int>(pieces[i].offset) <= offset) {
                line = static_cast<int>(i);
                start = i == 0 ? 0 : static_cast<int>(pieces[i].offset);
            }
        run->SetCaret(offset - start, offset, line);
        view->SetCurrentElement(run, true);
    }

    // Types one character, timed from the key to the line area painted:
    // the character handler (the undo step of a run's first key, the
    // character put into the run, the line relayout), then, when the line
    // could not settle it, the layout from the changed block and the paint
    // of what changed. Answers the milliseconds and whether the line
    // relayout settled the keystroke alone.
    std::pair<double, bool> TypeTimed(char c)
    {
        const auto start = std::chrono::steady_clock::now();
        window.damage = CRect();
        view->Typing().OnChar(static_cast<unsigned char>(c), 1, 0);
        const bool lineOnly = !view->m_pass.m_needsLayout;
        if (!lineOnly) {
            view->LayoutPage(dc, CSize(800, 600), 0, 0);
            const CRect& changed = view->m_partial.changedArea;
            CRect area = changed.IsRectEmpty() ? CRect(0, 0, 800, 600) : changed;
            area.bottom = std::min(area.bottom, area.top + 600);
            view->PaintPage(window.canvas, area);
        }
        return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
                lineOnly};
    }

    std::unique_ptr<CRazoruDoc> doc;
    std::unique_ptr<CInputView> view;
    CMeasureOnlyDC dc;
    CBenchWindow window;
};

// What the window does after a command: the page laid out again (from the
// changed block when it can) and the changed area painted.
inline void LayOutAndPaint(CBenchEditedPage& edited)
{
    CInputView& view = *edited.view;
    if (!view.m_pass.m_needsLayout)
        return;
    view.LayoutPage(edited.dc, CSize(800, 600), 0, 0);
    const CRect& changed = view.m_partial.changedArea;
    CRect area = changed.IsRectEmpty() ? CRect(0, 0, 800, 600) : changed;
    area.bottom = std::min(area.bottom, area.top + 600);
    view.PaintPage(edited.window.canvas, area);
}

// Times runs of an edit of page: the command, then the layout and paint
// the window does, and after each the same for Undo, which puts the page
// back for the next run. Reports p50, p95 and max of the edits and p50 of
// the undos.
template <typename Command>
void TimeEditAndUndo(benchmark::State& state, const std::string& page, int runs, Command command)
{
    std::vector<double> times;
    std::vector<double> undos;
    for (auto _ : state) {
        state.PauseTiming();
        {
            CBenchEditedPage edited(page);
            for (int i = 0; i < runs; ++i) {
                // What the test contexts recorded goes (their room stays):
                // a real context keeps no record of what it drew.
                edited.dc.ClearRecords();
                edited.window.canvas.ClearRecords();
                const auto start = std::chrono::steady_clock::now();
                command(edited);
                LayOutAndPaint(edited);
                times.push_back(MsSince(start));
                const auto undoStart = std::chrono::steady_clock::now();
                OnEditUndo(edited.view->CommandTarget());
                LayOutAndPaint(edited);
                undos.push_back(MsSince(undoStart));
            }
        }
        state.ResumeTiming();
    }
    state.counters["p50_ms"] = Percentile(times, 0.50);
    state.counters["p95_ms"] = Percentile(times, 0.95);
    state.counters["max_ms"] = Percentile(times, 1.0);
    state.counters["undo_p50_ms"] = Percentile(undos, 0.50);
}
