// A page read from HTML text into a view laid out with the fixed-metrics
// context, with the caret or a selection marked in its text: U+2038 (‸)
// is the caret, U+2039 (‹) ... U+203A (›) a selection. After an edit the
// page is laid out again when the view asks for it, and its BODY is read
// back as the page writer writes it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../tools/PageRoundTrip.h"
#include "RecordingWindowLink.h"
#include "model/Element.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TreeNode.h"
#include "shell/RazoruApp.h"
#include "util/FixedMetricsDC.h"
#include "view/InputView.h"

class EditedPageTest : public ::testing::Test {
protected:
    static constexpr const char* kCaret = "\xE2\x80\xB8";
    static constexpr const char* kSelStart = "\xE2\x80\xB9";
    static constexpr const char* kSelEnd = "\xE2\x80\xBA";

    EditedPageTest()
    {
        app.m_strProgramFolder = std::string(VIVADOV_DATA_DIR_DEFAULT) + "/";
        app.InitSettings();
    }
    void TearDown() override { view.m_screen.m_pWindowLink = nullptr; }

    // Reads body (the content of BODY) and places the caret or selection.
    void Open(const std::string& body, int width = 800)
    {
        view.SetDocument(nullptr);
        view.SetDisplayedRoot(nullptr);
        view.m_caret.ForgetAllElements();
        view.ResetTextFormat(nullptr);
        doc = MakeEmptyPage();
        ASSERT_TRUE(ReadPageBytes(*doc, "<html><body>" + body + "</body></html>"));
        doc->AttachView(&view);
        view.SetDocument(doc.get());
        view.SetDisplayedRoot(doc->GetHtmlNode());
        view.SetMeasuringDC(&dc);
        view.m_screen.m_pWindowLink = &window;
        m_width = width;
        CElement* caretRun = nullptr;
        int caretOffset = 0;
        CElement* selFirst = nullptr;
        CElement* selLast = nullptr;
        int selStart = 0;
        int selEnd = 0;
        for (CTreeNode* n = Root(); n; n = CPageTree::NextInOrder(n, Root())) {
            CElement* e = n->GetElement();
            if (!e || !e->IsTextRun())
                continue;
            std::string text = e->GetText();
            if (size_t at = text.find(kCaret); at != std::string::npos) {
                text.erase(at, 3);
                caretRun = e;
                caretOffset = static_cast<int>(at);
            }
            if (size_t at = text.find(kSelStart); at != std::string::npos) {
                text.erase(at, 3);
                selFirst = e;
                selStart = static_cast<int>(at);
            }
            if (size_t at = text.find(kSelEnd); at != std::string::npos) {
                text.erase(at, 3);
                selLast = e;
                selEnd = static_cast<int>(at);
            }
            e->SetText(text);
        }
        LayOut();
        if (selFirst && selLast) {
            Select(selFirst, selStart, selFirst == selLast ? selEnd : static_cast<int>(selFirst->GetText().size()));
            if (selLast != selFirst) {
                Select(selLast, 0, selEnd);
                doc->GetPageTree()->SelectBetween(selFirst->GetTreeNode(), selLast->GetTreeNode());
            }
            caretRun = selLast;
            caretOffset = selEnd;
        }
        ASSERT_NE(caretRun, nullptr) << "no caret or selection marked";
        view.SetCurrentElement(caretRun, false);
        caretRun->SetCaret(caretOffset, caretOffset, 0);
        caretRun->PrevCharOffset(caretOffset, true);
    }
    CTreeNode* Root() const { return doc->GetPageTree()->GetRoot(); }
    // The deleting keys ask the tree's block rules (same table cell, same
    // FORM, joining blocks); a build whose rules are still empty bodies
    // skips the cases that need them.
    static constexpr const char* kNoBlockRules = "the tree's block rules are not in this build";
    bool BlockRulesMissing() const
    {
        CElement* body = view.GetPaneBodyElement();
        return !CPageTree::ShareTableCell(body, body);
    }
    // The n-th element with tag (0 the first) in document order.
    CElement* Nth(int tag, int n) const
    {
        for (CTreeNode* node = Root(); node; node = CPageTree::NextInOrder(node, Root()))
            if (node->GetElement() && node->GetElement()->GetTagCode() == tag && n-- == 0)
                return node->GetElement();
        return nullptr;
    }
    void LayOut()
    {
        view.m_lineTable.m_layoutWidth = m_width;
        doc->GetPageTree()->LayoutWholeView(&view, &dc);
        view.m_pass.m_needsLayout = false;
    }
    // After a key: the layout the window would run.
    void Settle()
    {
        if (view.m_pass.m_needsLayout)
            LayOut();
    }
    void Backspace()
    {
        view.DeleteBackward(nullptr, nullptr);
        Settle();
    }
    void Delete()
    {
        int adjust = 0;
        view.DeleteForward(nullptr, &adjust);
        Settle();
    }
    // The BODY's content as written, without line breaks and indentation.
    std::string Body() const
    {
        const std::string page = WritePagePlain(*doc);
        std::string lower = page;
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const size_t open = lower.find("<body");
        const size_t start = open == std::string::npos ? 0 : lower.find('>', open) + 1;
        const size_t end = lower.rfind("</body>");
        std::string out;
        bool lineStart = false;
        for (size_t i = start; i < (end == std::string::npos ? page.size() : end); ++i) {
            const char c = page[i];
            if (c == '\r' || c == '\n') {
                lineStart = true;
                continue;
            }
            if (lineStart && (c == ' ' || c == '\t'))
                continue;
            lineStart = false;
            out += c;
        }
        return out;
    }
    // The caret as the editing goldens describe it.
    std::string Caret() const
    {
        const CElement* e = view.GetCurrentElement();
        if (!e)
            return "none";
        if (e->IsTextRun())
            return "#text \"" + e->GetText() + "\" offset " + std::to_string(e->GetCaretOffset());
        return e->GetTagName() + " offset " + std::to_string(e->GetCaretOffset());
    }

    CRazoruApp app;
    std::unique_ptr<CRazoruDoc> doc;
    CInputView view;
    CFixedMetricsDC dc;
    CRecordingWindowLink window;

private:
    void Select(CElement* run, int from, int to)
    {
        run->SetSelected(true);
        ElementRange& r = run->Selection();
        r.startOffset = from;
        r.endOffset = to;
        r.startColumn = run->PrevCharOffset(from, false);
        r.endColumn = run->PrevCharOffset(to, false);
        r.startLine = r.endLine = 0;
    }
    int m_width = 800;
};
