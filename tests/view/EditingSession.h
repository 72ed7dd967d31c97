// A page opened in an editing view as a window shows it, driven by keys as
// a window would drive it: the page is read from HTML (the caret and the
// selection marked in its text), laid out with the fixed-metrics context
// whenever the view asks for it, and written back as a save writes it.
//
// Marks in the page's text: U+2038 (‸) is the caret; U+2039 (‹) and
// U+203A (›) enclose a selection. They are taken out of the text runs that
// held them once the page is read.
//
// Keys are a space-separated script: "text" types each character (\" is a
// quote); named keys (Left Right Up Down Home End PageUp PageDown Enter
// Backspace Delete Insert Esc Tab Space) may carry the prefixes Shift+,
// Ctrl+ or Ctrl+Shift+.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "../tools/PageRoundTrip.h"
#include "RecordingWindowLink.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "shell/RazoruApp.h"
#include "util/FixedMetricsDC.h"
#include "view/InputView.h"

namespace editing {

inline const std::string kCaretMark = "\xE2\x80\xB8";     // U+2038
inline const std::string kSelectionStart = "\xE2\x80\xB9"; // U+2039
inline const std::string kSelectionEnd = "\xE2\x80\xBA";   // U+203A

// One key of a script: a character typed, or a named key with modifiers.
struct ScriptKey {
    bool typed = false;
    char32_t character = 0; // typed: the code point
    int key = 0;            // named: the key code
    int charCode = 0;       // named: the character that follows it (0: none)
    bool shift = false;
    bool ctrl = false;
};

// The code points of UTF-8 text (a malformed byte stands for itself).
inline std::vector<char32_t> CodePoints(const std::string& text)
{
    std::vector<char32_t> out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const int length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        char32_t cp = length == 1 ? c : c & (0x3F >> (length - 1));
        for (int k = 1; k < length && i + k < text.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(cp);
        i += length;
    }
    return out;
}

// Parses a key script; false with error set for a token it does not know.
inline bool ParseKeyScript(const std::string& script, std::vector<ScriptKey>& keys, std::string& error)
{
    struct Named {
        const char* name;
        int key;
        int charCode;
    };
    static const Named kNamed[] = {
        {"Left", CInputView::KEY_LEFT, 0},        {"Right", CInputView::KEY_RIGHT, 0},
        {"Up", CInputView::KEY_UP, 0},            {"Down", CInputView::KEY_DOWN, 0},
        {"Home", CInputView::KEY_HOME, 0},        {"End", CInputView::KEY_END, 0},
        {"PageUp", CInputView::KEY_PAGE_UP, 0},   {"PageDown", CInputView::KEY_PAGE_DOWN, 0},
        {"Enter", CInputView::KEY_RETURN, 13},    {"Backspace", CInputView::KEY_BACK, 8},
        {"Delete", CInputView::KEY_DELETE, 0},    {"Insert", CInputView::KEY_INSERT, 0},
        {"Esc", CInputView::KEY_ESCAPE, 27},      {"Tab", CInputView::KEY_TAB, 9},
        {"Space", 32, 32},
    };
    size_t i = 0;
    while (i < script.size()) {
        if (script[i] == ' ' || script[i] == '\t') {
            ++i;
            continue;
        }
        if (script[i] == '"') {
            std::string text;
            size_t j = i + 1;
            for (; j < script.size() && script[j] != '"'; ++j) {
                if (script[j] == '\\' && j + 1 < script.size())
                    ++j;
                text += script[j];
            }
            if (j >= script.size()) {
                error = "unterminated quote in: " + script;
                return false;
            }
            for (char32_t cp : CodePoints(text)) {
                ScriptKey k;
                k.typed = true;
                k.character = cp;
                keys.push_back(k);
            }
            i = j + 1;
            continue;
        }
        size_t j = i;
        while (j < script.size() && script[j] != ' ' && script[j] != '\t')
            ++j;
        std::string token = script.substr(i, j - i);
        i = j;
        ScriptKey k;
        for (bool more = true; more;) {
            more = false;
            if (token.rfind("Shift+", 0) == 0) {
                k.shift = more = true;
                token.erase(0, 6);
            } else if (token.rfind("Ctrl+", 0) == 0) {
                k.ctrl = more = true;
                token.erase(0, 5);
            }
        }
        const auto named = std::find_if(std::begin(kNamed), std::end(kNamed),
                                        [&](const Named& n) { return token == n.name; });
        if (named == std::end(kNamed)) {
            error = "unknown key \"" + token + "\"";
            return false;
        }
        k.key = named->key;
        k.charCode = named->charCode;
        keys.push_back(k);
    }
    return true;
}

// A caret host that takes every call and remembers the caret's place.
class QuietCaretHost : public ICaretHost {
public:
    void CreateSolidCaret(int, int) override {}
    void DestroyCaret() override {}
    void SetCaretPos(CPoint point) override { position = point; }
    CPoint GetCaretPos() const override { return position; }
    void ShowCaret() override {}
    void HideCaret() override {}
    CPoint position;
};

// A window as the view sees it: a client area, a scroll position within
// the range of the laid-out page, and what the view asked of it.
using SessionWindow = CRecordingWindowLink;

class EditingSession {
public:
    static constexpr int kClientHeight = 600;

    EditingSession()
    {
        app.m_strProgramFolder = std::string(VIVADOV_DATA_DIR_DEFAULT) + "/";
        app.InitSettings();
        view.SetMeasuringDC(&dc);
        view.m_screen.m_pWindowLink = &window;
        view.m_caret.m_pCaretHost = &host;
        view.m_caret.m_hasFocus = true;
    }
    ~EditingSession()
    {
        if (doc)
            doc->AttachView(nullptr);
        view.SetDocument(nullptr);
    }
    EditingSession(const EditingSession&) = delete;
    EditingSession& operator=(const EditingSession&) = delete;

    // Opens the page (location names it, for its links) and lays it out
    // width pixels wide, with the caret and the selection where the marks
    // were. False (with error) when the page cannot be read.
    bool Open(const std::string& html, int width, const std::string& location = "/tmp/editing-case.html")
    {
        m_width = width;
        doc = MakeEmptyPage();
        doc->AttachView(&view);
        view.SetDocument(doc.get());
        if (!doc->LoadPage(location, html)) {
            error = "the page was not read";
            return false;
        }
        struct Mark {
            CElement* run = nullptr;
            int offset = 0;
        };
        Mark caret, selStart, selEnd;
        // Marks come out in document order, so that a later mark's offset
        // counts the text without the earlier ones.
        for (CTreeNode* n = Root(); n; n = CPageTree::NextInOrder(n, Root())) {
            CElement* e = n->GetElement();
            if (!e || !e->IsTextRun())
                continue;
            for (;;) {
                std::string text = e->GetText();
                size_t best = std::string::npos;
                Mark* which = nullptr;
                const std::pair<const std::string*, Mark*> marks[] = {
                    {&kCaretMark, &caret}, {&kSelectionStart, &selStart}, {&kSelectionEnd, &selEnd}};
                for (const auto& [mark, slot] : marks) {
                    const size_t at = text.find(*mark);
                    if (at < best) {
                        best = at;
                        which = slot;
                    }
                }
                if (!which)
                    break;
                if (which->run) {
                    error = "a mark appears twice";
                    return false;
                }
                text.erase(best, 3);
                e->SetText(text);
                which->run = e;
                which->offset = static_cast<int>(best);
            }
        }
        if (selStart.run != nullptr || selEnd.run != nullptr) {
            if (!selStart.run || !selEnd.run || caret.run) {
                error = "a selection needs both its marks and no caret mark";
                return false;
            }
        }
        LayOut();
        CPageTree* tree = doc->GetPageTree();
        if (selStart.run) {
            SelectRun(selStart.run, selStart.offset,
                      selStart.run == selEnd.run ? selEnd.offset : static_cast<int>(selStart.run->GetText().size()));
            if (selStart.run != selEnd.run) {
                tree->SelectBetween(selStart.run->GetTreeNode(), selEnd.run->GetTreeNode());
                SelectRun(selEnd.run, 0, selEnd.offset);
            }
            // Selected text stands in runs of its own until the next
            // layout joins them again: the caret goes to the end of the last
            // selected run.
            tree->InvalidateSelectionCache(&view);
            caret = {};
            for (CElement* e = tree->GetFirstSelected(&view, false); e; e = tree->GetNextSelected(&view, false))
                if (e->IsTextRun())
                    caret = {e, std::max(e->Selection().startOffset, e->Selection().endOffset)};
        }
        if (caret.run) {
            // Current before the layout, which keeps it current when it
            // joins runs.
            view.SetCurrentElement(caret.run, true);
            caret.run->SetCaret(caret.offset, caret.offset, 0);
        }
        if (selStart.run)
            LayOut();
        if (CElement* current = view.GetCurrentElement()) {
            current->PrevCharOffset(current->GetCaretOffset(), true);
            view.m_caret.m_caretResolvePending = false;
            view.ResolveCaretElement();
            const CRect piece = current->GetLineRect(&view, current->GetCaretLine(), false);
            view.UpdateCaret(CInputView::CARET_RECREATE, piece.Height());
        } else {
            PlaceCaretAfterLayout();
        }
        return true;
    }

    // Presses the keys of a script; false (with error) for a bad script.
    bool Press(const std::string& script)
    {
        std::vector<ScriptKey> keys;
        if (!ParseKeyScript(script, keys, error))
            return false;
        for (const ScriptKey& k : keys)
            Press(k);
        return true;
    }

    void Press(const ScriptKey& k)
    {
        view.m_caret.m_shiftDown = k.shift;
        view.m_caret.m_ctrlDown = k.ctrl;
        if (k.typed) {
            const char32_t c = k.character;
            const int down = c < 128 && std::isalnum(static_cast<int>(c))
                                 ? std::toupper(static_cast<int>(c))
                                 : (c == U' ' ? 32 : 0);
            view.Keys().OnKeyDown(down, 1, 0);
            view.Typing().OnChar(static_cast<int>(c), 1, 0);
            view.Keys().OnKeyUp(down, 1, 0);
        } else {
            view.Keys().OnKeyDown(k.key, 1, 0);
            if (k.charCode)
                view.Typing().OnChar(k.charCode, 1, 0);
            view.Keys().OnKeyUp(k.key, 1, 0);
        }
        view.m_caret.m_shiftDown = false;
        view.m_caret.m_ctrlDown = false;
        Settle();
    }

    // What the window does after an event: lays the page out when the view
    // asked for it, and places the caret after the layout. While
    // layoutWaits is set the layout is left for later, as a window leaves
    // it while the changed line is out of sight.
    void Settle()
    {
        if (view.m_pass.m_needsLayout && !layoutWaits) {
            LayOut();
            PlaceCaretAfterLayout();
        }
    }

    // The page as a save writes it.
    std::string Written() { return WritePagePlain(*doc); }

    // Where the caret is: `#text "run text" offset N` for a text run, `TAG
    // offset N` for another element, "none" without a current element.
    std::string CaretDescription() const
    {
        const CElement* e = view.GetCurrentElement();
        if (!e)
            return "none";
        if (e->IsTextRun())
            return "#text \"" + Escaped(e->GetText()) + "\" offset " + std::to_string(e->GetCaretOffset());
        std::string tag = e->GetTagName();
        std::transform(tag.begin(), tag.end(), tag.begin(), [](unsigned char c) { return std::toupper(c); });
        return tag + " offset " + std::to_string(e->GetCaretOffset());
    }

    // The text run holding text (the n-th such, 0 the first).
    CElement* Run(const std::string& text, int n = 0) const
    {
        for (CTreeNode* node = Root(); node; node = CPageTree::NextInOrder(node, Root()))
            if (CElement* e = node->GetElement(); e && e->IsTextRun() && e->GetText() == text && n-- == 0)
                return e;
        return nullptr;
    }

    // The selected text, run by run, joined with "|".
    std::string SelectedText()
    {
        std::string out;
        CPageTree* tree = doc->GetPageTree();
        for (CElement* e = tree->GetFirstSelected(&view, false); e; e = tree->GetNextSelected(&view, false)) {
            if (!out.empty())
                out += "|";
            if (e->IsTextRun()) {
                const auto [a, b] = std::minmax(e->Selection().startOffset, e->Selection().endOffset);
                out += e->GetText().substr(a, b - a);
            } else {
                std::string tag = e->GetTagName();
                std::transform(tag.begin(), tag.end(), tag.begin(), [](unsigned char c) { return std::toupper(c); });
                out += "<" + tag + ">";
            }
        }
        return out;
    }

    CTreeNode* Root() const { return doc->GetPageTree()->GetRoot(); }

    CRazoruApp app;
    std::unique_ptr<CRazoruDoc> doc;
    CInputView view;
    CFixedMetricsDC dc;
    SessionWindow window;
    QuietCaretHost host;
    std::string error;
    int layouts = 0; // how many times the page was laid out
    bool layoutWaits = false;

private:
    static std::string Escaped(const std::string& text)
    {
        std::string out;
        for (char c : text) {
            if (c == '"' || c == '\\')
                out += std::string("\\") + c;
            else if (c == '\n')
                out += "\\n";
            else if (c == '\r')
                out += "\\r";
            else if (c == '\t')
                out += "\\t";
            else
                out += c;
        }
        return out;
    }

    // Lays the page out as the window's paint does, and keeps the scroll
    // range of the laid-out page.
    void LayOut()
    {
        const CSize client(m_width, kClientHeight);
        const CInputView::ScrollSizes sizes = view.LayoutPage(dc, client, window.state.position.x, 0);
        ++layouts;
        window.state.client = client;
        window.state.verticalBar = sizes.verticalBarEnabled;
        window.state.limit = CPoint(0, std::max(0, sizes.totalHeight - client.cy));
        window.state.position.y = std::min(window.state.position.y, window.state.limit.y);
    }

    // What the window does after it laid the page out: the caret is placed
    // anew when there is none or the view asked for it, then recreated.
    void PlaceCaretAfterLayout()
    {
        if (!view.GetPaneBodyElement())
            return;
        if (!view.GetCurrentElement() || view.m_caret.m_caretResolvePending) {
            view.m_caret.m_caretResolvePending = false;
            view.ResolveCaretElement();
        }
        view.UpdateCaret(CInputView::CARET_RECREATE, view.m_caret.m_caretHeight);
    }

    // Marks a run's characters [start, end) selected.
    static void SelectRun(CElement* run, int start, int end)
    {
        const ElementRange keptCaret{run->GetCaretColumn(), run->GetCaretOffset(), run->GetCaretLine(), -1, -1, -1};
        ElementRange range;
        range.startOffset = start;
        range.startColumn = run->PrevCharOffset(start, true);
        range.startLine = run->GetCaretLine();
        range.endOffset = end;
        range.endColumn = run->PrevCharOffset(end, true);
        range.endLine = run->GetCaretLine();
        run->SetCaret(keptCaret.startColumn, keptCaret.startOffset, keptCaret.startLine);
        run->Selection() = range;
        run->SetSelected(true);
    }

    int m_width = 800;
};

} // namespace editing
