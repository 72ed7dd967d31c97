// A long page read from HTML and laid out with the fixed-metrics context,
// and everything layout leaves written out, so that a layout done in part
// can be compared with a whole one.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../tools/PageRoundTrip.h"
#include "PaintFixture.h"
#include "util/FixedMetricsDC.h"
#include "view/InputView.h"

// Paragraphs with phrase elements and links, a list, a table and a
// preformatted block: a page long enough that one block is a small part.
inline std::string LongPage()
{
    std::string body;
    for (int i = 0; i < 30; ++i) {
        body += "<p>Paragraph " + std::to_string(i) + " has <b>bold</b>, <i>italic</i> and a <a href=\"x" +
                std::to_string(i) + ".html\">link</a> in it.</p>\n";
        if (i == 5)
            body += "<ul><li>one</li><li>two <b>three</b></li></ul>\n";
        if (i == 9)
            body += "<table border=1><tr><td>a</td><td>b</td></tr></table>\n";
        if (i == 12)
            body += "<pre>line one\nline two</pre>\n";
    }
    return body;
}

// Reads a page with body into a new document shown by view from its HTML
// element (null for a page that does not read).
inline std::unique_ptr<CRazoruDoc> ReadShownPage(CInputView& view, const std::string& body)
{
    view.SetDocument(nullptr);
    std::unique_ptr<CRazoruDoc> doc = MakeEmptyPage();
    if (!ReadPageBytes(*doc, "<HTML><BODY>" + body + "</BODY></HTML>"))
        return nullptr;
    doc->AttachView(&view);
    view.SetDocument(doc.get());
    view.SetDisplayedRoot(doc->GetHtmlNode());
    view.m_pass.m_needsLayout = true;
    return doc;
}

// The first text run of doc whose text starts with prefix.
inline CElement* RunStartingWith(CRazoruDoc& doc, const std::string& prefix)
{
    CTreeNode* root = doc.GetPageTree()->GetRoot();
    for (CTreeNode* n = root; n; n = CPageTree::NextInOrder(n, root))
        if (n->GetElement() && n->GetElement()->IsTextRun() && n->GetElement()->GetText().starts_with(prefix))
            return n->GetElement();
    return nullptr;
}

class RelayoutTest : public ::testing::Test {
protected:
    RelayoutTest()
    {
        app.m_strProgramFolder = VIVADOV_DATA_DIR_DEFAULT;
        app.m_strProgramFolder += '/';
        app.InitSettings();
    }

    void Load(const std::string& body)
    {
        doc = ReadShownPage(view, body);
        ASSERT_NE(doc, nullptr);
        LayOut();
        ASSERT_FALSE(view.m_partial.lastWasPartial);
    }
    void LayOut() { view.LayoutPage(dc, CSize(kWidth, 300), 0, 0); }

    // The n-th paragraph of the BODY (from 0) and its first text run.
    CElement* Paragraph(int n)
    {
        CTreeNode* body = view.FindBodyElement()->GetTreeNode();
        for (CTreeNode* c = body->GetFirstChild(); c; c = c->GetNextSibling())
            if (c->GetTagCode() == TAG_P && n-- == 0)
                return c->GetElement();
        return nullptr;
    }
    static CElement* FirstRun(CElement* block)
    {
        for (CTreeNode* n = block->GetTreeNode(); n; n = CPageTree::NextInOrder(n, block->GetTreeNode()))
            if (n->GetElement() && n->GetElement()->IsTextRun())
                return n->GetElement();
        return nullptr;
    }
    static int ElementsIn(CElement* block)
    {
        int count = 0;
        for (CTreeNode* n = block->GetTreeNode(); n; n = CPageTree::NextInOrder(n, block->GetTreeNode()))
            ++count;
        return count;
    }

    // Everything layout leaves: the line table, the view's line state, and
    // each element's boxes, line range and painted pieces.
    std::vector<std::string> Dump(bool withText = true)
    {
        std::vector<std::string> out;
        auto box = [](const CRect& r) {
            std::ostringstream s;
            s << '(' << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom << ')';
            return s.str();
        };
        for (int i = 0; i < view.GetLineCount(); ++i) {
            const LineRecord& r = view.GetLines()[static_cast<size_t>(i)];
            out.push_back("line " + std::to_string(i) + ' ' + box(r.Box()));
        }
        out.push_back("current " + std::to_string(view.m_lineTable.m_currentLine) + ' ' +
                      box(view.m_lineTable.m_lineBox) + " bottom " + std::to_string(view.m_lineTable.m_pageBottom));
        CTreeNode* root = doc->GetPageTree()->GetRoot();
        for (CTreeNode* n = root; n; n = CPageTree::NextInOrder(n, root)) {
            CElement* e = n->GetElement();
            if (!e)
                continue;
            std::ostringstream s;
            s << e->GetTagCode() << " \"" << (withText ? e->GetText() : std::string()) << "\" lines "
              << e->GetStartLine() << '-' << e->GetEndLine();
            for (int i = 0; i < e->GetLineCount(); ++i)
                s << ' ' << box(e->GetLineRect(&view, i, false));
            if (e->IsTextRun() && std::as_const(*e).Marks()->paintKeys.IsMade())
                for (const CElement::RunPiece& piece : std::as_const(*e).Marks()->paintKeys->pieces)
                    s << " piece@" << piece.lineTop;
            out.push_back(s.str());
        }
        return out;
    }
    // The dump after a whole layout of the page as it stands now.
    std::vector<std::string> WholeLayoutDump()
    {
        view.m_partial.Invalidate();
        view.m_pass.m_needsLayout = true;
        LayOut();
        EXPECT_FALSE(view.m_partial.lastWasPartial);
        return Dump();
    }
    static void ExpectSame(const std::vector<std::string>& partial, const std::vector<std::string>& whole)
    {
        ASSERT_EQ(partial.size(), whole.size());
        for (size_t i = 0; i < partial.size(); ++i)
            ASSERT_EQ(partial[i], whole[i]) << "entry " << i;
    }

    static constexpr int kWidth = 600;
    PaintApp app;
    std::unique_ptr<CRazoruDoc> doc;
    CInputView view;
    CFixedMetricsDC dc;
};

