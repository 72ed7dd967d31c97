// The HTML source view of a generated 1 MB page in its window, with the
// real styled text control: page to source (the page written as coloured
// source, loaded and styled, the caret placed), source to page without an
// edit and with one (the text parsed and the page laid out), the lexer over
// the whole text, one keystroke's recolouring, and keystrokes typed through
// the control's key events until the typed character shows styled
// (p50, p95, max). Back with an edit is timed to the first paint, which
// shows the laid-out first screen; the rest of the layout and its repaint,
// the window's idle work, are timed apart. Needs a display (run under
// xvfb-run).
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "../tests/view/gui/KeyPress.h"
#include "GuiBenchSupport.h"
#include "commands/PageCommands.h"
#include "commands/SourceEditor.h"
#include "view/InputView.h"
#include "view/gui/SourceTextCtrl.h"

namespace {

constexpr size_t kPageBytes = 1 << 20;
constexpr char kTyped[] = "lorem ipsum <b class=x>dolor</b> sit";

void SourceView(benchmark::State& state)
{
    CBenchPageWindow page(state, "bench_source_view", kPageBytes);
    if (!page.frame)
        return;
    CPageDocument* doc = page.doc;
    CBaseVariableFrame* frame = page.frame;
    CInputViewWindow* window = page.window;
    CInputView* view = page.view;

    double toSource = 0, toPage = 0, toPageEdited = 0, lexer = 0;
    // The switches alone, without the paint (and layout) that follow.
    double toPageSwitch = 0, toPageEditedSwitch = 0, loadAndStyle = 0, restOfLayout = 0, wholeLayout = 0;
    size_t textBytes = 0;
    std::vector<double> recolour;
    std::vector<double> keys;
    for (auto _ : state) {
        // Page to source.
        auto start = std::chrono::steady_clock::now();
        OnViewSource(view->CommandTarget());
        CSourceTextCtrl* control = window->GetSourceTextCtrl();
        CSourceEditor* pane = SourceEditorOf(*view);
        if (!control || !pane || view->m_screen.m_viewMode != ViewScreenState::VIEWMODE_SOURCE) {
            state.SkipWithError("the view did not switch to its source");
            return;
        }
        control->Update();
        toSource = MsSince(start);
        textBytes = control->Text().size();

        // The control's part of it: the text and its colours loaded again.
        {
            const std::string text(control->Text());
            const std::string colours = control->Colours(0, text.size());
            start = std::chrono::steady_clock::now();
            control->SetText(text, colours);
            control->SetSelection(text.size() / 2, text.size() / 2);
            control->Update();
            loadAndStyle = MsSince(start);
            control->SetModified(false);
        }

        // The lexer over the whole text, every colour wiped first so that
        // no stretch of it is left as it was.
        control->SetColours(0, std::string(control->Text().size(), '\0'));
        start = std::chrono::steady_clock::now();
        pane->RecolorRange(0, control->Text().size(), 100000, 100000);
        lexer = MsSince(start);

        // Back without an edit.
        start = std::chrono::steady_clock::now();
        OnViewSource(view->CommandTarget());
        toPageSwitch = MsSince(start);
        window->Update();
        toPage = MsSince(start);

        // Typing in the middle of the text: each key through the control's
        // events until the character shows styled; and one keystroke's
        // recolouring alone.
        OnViewSource(view->CommandTarget());
        control->SetFocus();
        const size_t middle = control->Text().find("<p>", control->Text().size() / 2);
        control->SetSelection(middle, middle);
        for (const char* c = kTyped; *c; ++c) {
            start = std::chrono::steady_clock::now();
            PressKeyWithHook(control, *c >= 'a' && *c <= 'z' ? *c - 'a' + 'A' : *c, *c);
            control->Update();
            keys.push_back(MsSince(start));
            size_t anchor = 0, caret = 0;
            control->GetSelection(anchor, caret);
            start = std::chrono::steady_clock::now();
            pane->RecolorRange(caret > 0 ? caret - 1 : 0, caret, 20, 5);
            recolour.push_back(MsSince(start));
        }

        // Back with the edit: the text parsed and the page laid out.
        start = std::chrono::steady_clock::now();
        OnViewSource(view->CommandTarget());
        toPageEditedSwitch = MsSince(start);
        frame->LayOutPage();
        window->Update();
        toPageEdited = MsSince(start);
        start = std::chrono::steady_clock::now();
        window->FinishLayout();
        window->Update();
        restOfLayout = MsSince(start);
        // For comparison: the whole layout and paint the return did before
        // the first paint.
        view->m_partial.Invalidate();
        start = std::chrono::steady_clock::now();
        frame->LayOutPage();
        window->Update();
        wholeLayout = MsSince(start);
        state.SetIterationTime((toSource + lexer + toPage + toPageEdited) / 1000);
    }
    state.counters["text_bytes"] = static_cast<double>(textBytes);
    state.counters["page_to_source_ms"] = toSource;
    state.counters["source_to_page_ms"] = toPage;
    state.counters["source_to_page_edited_ms"] = toPageEdited;
    state.counters["source_to_page_switch_ms"] = toPageSwitch;
    state.counters["source_to_page_edited_switch_ms"] = toPageEditedSwitch;
    state.counters["rest_of_layout_after_paint_ms"] = restOfLayout;
    state.counters["whole_layout_and_paint_ms"] = wholeLayout;
    state.counters["lexer_whole_ms"] = lexer;
    state.counters["control_load_and_style_ms"] = loadAndStyle;
    state.counters["key_recolour_p95_ms"] = Percentile(recolour, 0.95);
    state.counters["key_p50_ms"] = Percentile(keys, 0.50);
    state.counters["key_p95_ms"] = Percentile(keys, 0.95);
    state.counters["key_max_ms"] = Percentile(keys, 1.0);
    // The page stays unsaved: closing it asks nothing.
    doc->Modify(false);
    if (CRazoruDoc* page = doc->GetRazoruDoc())
        page->SetModified(false);
}

} // namespace

BENCHMARK(SourceView)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
