// The view's drag sources on a page opened as a window shows it: what each
// offers the window's drag, what the view holds while the drag runs, and
// that none of them touches the clipboard.
#include "EditingSession.h"
#include "platform/Clipboard.h"

namespace {

using editing::EditingSession;

const char kPage[] = "<html><head><title>t</title></head><body><p>ab\xE2\x80\xB9"
                     "cd<b>e</b>\xE2\x80\xBA"
                     "f</p></body></html>";

// What the view and the process hold while a drag runs.
struct DuringDrag {
    CInputView* sourceView = nullptr;
    std::string marked; // the elements with the drag mark, "|" between
    bool codeRunning = false;
};

std::string MarkedElements(EditingSession& s)
{
    std::string out;
    for (CTreeNode* n = s.Root(); n; n = CPageTree::NextInOrder(n, s.Root())) {
        CElement* e = n->GetElement();
        if (!e || !(e->GetMarkWord() & 1))
            continue;
        out += out.empty() ? "" : "|";
        out += e->IsTextRun() ? e->GetText() : "<" + e->GetTagName() + ">";
    }
    return out;
}

TEST(DragSource, EachDragOffersItsDataAndLeavesTheClipboardAlone)
{
    constexpr int kCode = 30001;
    struct Case {
        const char* why;
        void (*drag)(CInputView& view);
        bool html;
        bool code;
        bool selection; // the view is the drag's source, its selection marked
    } cases[] = {
        {"the selection", [](CInputView& v) { v.DragDrop().DragSelection(); }, true, false, true},
        {"an HTML snippet", [](CInputView& v) { v.DragDrop().DragHtmlText("<img src=\"a.gif\">"); }, true, false, false},
        {"a command code", [](CInputView& v) { v.DragDrop().DragDropCode(kCode); }, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        CMemoryClipboard clipboard;
        clipboard.m_text = "kept";
        clipboard.m_bHasText = true;
        CClipboardScope scope(clipboard);
        EditingSession s;
        ASSERT_TRUE(s.Open(kPage, 800)) << s.error;
        ASSERT_EQ(s.SelectedText(), "cd|<B>|e");
        DuringDrag during;
        s.window.onDrag = [&] {
            during.sourceView = CViewDragDrop::s_pDragSourceView;
            during.marked = MarkedElements(s);
            during.codeRunning = IsRunningCodeDrag(kCode);
        };
        c.drag(s.view);

        ASSERT_EQ(s.window.drags.size(), 1u);
        const auto& [offer, allowed] = s.window.drags.front();
        EXPECT_EQ(allowed, DROP_EFFECT_COPY | DROP_EFFECT_MOVE);
        EXPECT_EQ(offer.hasHtml, c.html);
        EXPECT_EQ(offer.hasCode, c.code);
        if (c.code) {
            EXPECT_EQ(offer.code, kCode);
        }
        EXPECT_EQ(during.sourceView, c.selection ? &s.view : nullptr);
        EXPECT_EQ(during.marked, c.selection ? "abcd|<B>|e" : "");
        EXPECT_EQ(during.codeRunning, c.code);
        // After the drag: no source view, no code drag, the clipboard as it was.
        EXPECT_EQ(CViewDragDrop::s_pDragSourceView, nullptr);
        EXPECT_FALSE(IsRunningCodeDrag(kCode));
        EXPECT_EQ(clipboard.m_nOffers, 0);
        EXPECT_FALSE(clipboard.m_bOpen);
        EXPECT_EQ(clipboard.m_text, "kept");
    }
}

TEST(DragSource, ASelectionDragOffersTheSelectionAsHtmlAndAsText)
{
    EditingSession s;
    ASSERT_TRUE(s.Open(kPage, 800)) << s.error;
    const std::string written = s.Written();
    std::string html;
    s.view.Clipboard().GetSelectionHtml(html);
    const std::string text = s.view.Clipboard().GetSelectionText();
    s.view.DragDrop().DragSelection();
    ASSERT_EQ(s.window.drags.size(), 1u);
    const DragOffer& offer = s.window.drags.front().first;
    EXPECT_TRUE(offer.hasHtml);
    EXPECT_EQ(offer.html, html);
    EXPECT_EQ(offer.html, "cd<b>e</b>");
    // Other programs get the clipboard's document and the plain text.
    EXPECT_NE(offer.pageHtml.find("<!--StartFragment -->cd<b>e</b><!--EndFragment -->"), std::string::npos)
        << offer.pageHtml;
    EXPECT_EQ(offer.plainText, text);
    EXPECT_EQ(offer.plainText, "cde");
    // The drag leaves the page and its selection as they were.
    EXPECT_EQ(s.SelectedText(), "cd|<B>|e");
    EXPECT_EQ(s.Written(), written);
}

TEST(FormatFaceName, ANameOfThirtyCharactersOrMoreKeepsItsFirstTwentyNine)
{
    const std::string twentyNine = "ABCDEFGHIJKLMNOPQRSTUVWXYZabc";
    std::string accented; // 31 two-byte characters
    for (int i = 0; i < 31; ++i)
        accented += "\xC3\xA9";
    struct Case {
        std::string name;
        std::string stored;
    } cases[] = {
        {"Arial", "Arial"},
        {twentyNine, twentyNine},
        {twentyNine + "d", twentyNine},
        {twentyNine + "de", twentyNine},
        // Characters, not bytes.
        {accented, accented.substr(0, 29 * 2)},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CInputView view;
        view.SetFormatFaceName(c.name);
        EXPECT_EQ(view.CharFormat().faceName, c.stored);
        CInputView copied;
        copied.CopyFormatFaceName(c.name.c_str());
        EXPECT_EQ(copied.CharFormat().faceName, c.stored);
    }
}

} // namespace
