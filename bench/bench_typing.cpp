// Typing into a generated page of 1 MB (paragraphs with bold, italic and
// links, lists, small tables) with the fixed-metrics device context: runs
// of 25 letters and blanks typed into paragraphs spread over the page, the
// caret placed before each run untimed. Each keystroke is timed from the
// key to the line area painted: the character handler (the undo step of a
// run's first key, the character put into the run, the line relayout),
// then, when the line could not settle it, the layout from the changed
// block and the paint of what changed. Counters: p50, p95 and max of all keystrokes
// and of the first keystroke of each run, in milliseconds, and how many
// keystrokes the line relayout settled alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "../tests/tools/PageRoundTrip.h"
#include "BenchSupport.h"
#include "util/FixedMetricsDC.h"
#include "view/InputView.h"

namespace {

// The fixed metrics without the record of what is drawn.
class CMeasureOnlyDC : public CFixedMetricsDC {
public:
    void TextOut(CPoint, std::string_view) override {}
};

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

// Puts the caret's line and column on the laid-out piece that holds offset.
void PlaceCaret(CElement* run, int offset)
{
    int line = 0;
    int start = 0;
    const auto& pieces = std::as_const(*run).Marks()->paintKeys->pieces;
    for (size_t i = 0; i < pieces.size(); ++i)
        if (static_cast<int>(pieces[i].offset) <= offset) {
            line = static_cast<int>(i);
            start = i == 0 ? 0 : static_cast<int>(pieces[i].offset);
        }
    run->SetCaret(offset - start, offset, line);
}

void BM_TypingIntoLargePage(benchmark::State& state)
{
    BenchApp();
    const std::string page = MakeBenchPage(1 << 20);
    std::vector<double> all;
    std::vector<double> firsts;
    int settledAlone = 0;
    int keystrokes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<CRazoruDoc> doc = MakeEmptyPage();
        ReadPageBytes(*doc, page);
        auto view = std::make_unique<CInputView>();
        doc->AttachView(view.get());
        view->SetDocument(doc.get());
        // The view shows the HTML element, as a page's window does.
        view->SetDisplayedRoot(doc->GetHtmlNode());
        CMeasureOnlyDC dc;
        CBenchWindow window;
        view->m_screen.m_pWindowLink = &window;
        view->SetMeasuringDC(&dc);
        view->LayoutPage(dc, CSize(800, 600), 0, 0);
        // The first text run of paragraphs spread over the page.
        std::vector<CElement*> runs;
        CTreeNode* root = doc->GetPageTree()->GetRoot();
        for (CTreeNode* n = root; n; n = CPageTree::NextInOrder(n, root))
            if (n->GetTagCode() == TAG_P && n->GetFirstChild() && n->GetFirstChild()->GetElement()->IsTextRun())
                runs.push_back(n->GetFirstChild()->GetElement());
        const std::string typed = "lorem ipsum dolor sit ame";
        const size_t count = 40;
        for (size_t r = 0; r < count; ++r) {
            CElement* run = runs[r * (runs.size() - 1) / (count - 1)];
            // A new typing run begins, as a click there does.
            doc->GetPageTree()->EndTypingRun(-1);
            PlaceCaret(run, 9); // after "Paragraph"
            view->SetCurrentElement(run, true);
            for (size_t k = 0; k < typed.size(); ++k) {
                const auto start = std::chrono::steady_clock::now();
                window.damage = CRect();
                view->OnChar(static_cast<unsigned char>(typed[k]), 1, 0);
                if (!view->m_pass.m_needsLayout) {
                    ++settledAlone;
                } else {
                    view->LayoutPage(dc, CSize(800, 600), 0, 0);
                    const CRect& changed = view->m_partial.changedArea;
                    CRect area = changed.IsRectEmpty() ? CRect(0, 0, 800, 600) : changed;
                    area.bottom = std::min(area.bottom, area.top + 600);
                    view->PaintPage(window.canvas, area);
                }
                const double ms =
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
                all.push_back(ms);
                if (k == 0)
                    firsts.push_back(ms);
                ++keystrokes;
            }
        }
        view->m_screen.m_pWindowLink = nullptr;
        view.reset();
        doc.reset();
        state.ResumeTiming();
    }
    state.counters["p50_ms"] = Percentile(all, 0.50);
    state.counters["p95_ms"] = Percentile(all, 0.95);
    state.counters["max_ms"] = Percentile(all, 1.0);
    state.counters["first_p50_ms"] = Percentile(firsts, 0.50);
    state.counters["first_max_ms"] = Percentile(firsts, 1.0);
    state.counters["line_only_share"] = keystrokes ? static_cast<double>(settledAlone) / keystrokes : 0;
}
BENCHMARK(BM_TypingIntoLargePage)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
