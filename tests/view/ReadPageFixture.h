// A page read through the HTML reader, shown in a view from its HTML node
// (as an opened page is) and laid out with the fixed-metrics context, with
// finders for its elements and a writer for any subtree.
#pragma once

#include <string>
#include <vector>

#include "../tools/PageRoundTrip.h"
#include "PageFixture.h"
#include "RecordingWindowLink.h"
#include "model/TreeNode.h"
#include "text/Source.h"

class ReadPageTest : public PageTest {
protected:
    ReadPageTest()
    {
        view.SetMeasuringDC(&dc);
        view.m_screen.m_pWindowLink = &window;
    }
    // Reads body (the content of BODY) into a fresh page and lays it out.
    void Read(const std::string& body, int width = 400)
    {
        view.SetDocument(nullptr);
        doc = MakeEmptyPage();
        ASSERT_TRUE(ReadPageBytes(*doc, "<html><body>" + body + "</body></html>"));
        ShowPage();
        view.SetDisplayedRoot(doc->GetHtmlNode());
        LayOut(width);
    }
    CPageTree* Tree() const { return doc->GetPageTree(); }
    // The n-th element with tag (0 the first) in document order.
    CElement* Nth(int tag, int n = 0) const
    {
        for (CElement* e : Elements(Tree()->GetRoot()))
            if (e->GetTagCode() == tag && n-- == 0)
                return e;
        ADD_FAILURE() << "no element " << tag << " #" << n;
        return nullptr;
    }
    // The text run holding exactly text.
    CElement* Run(const std::string& text) const
    {
        for (CElement* e : Elements(Tree()->GetRoot()))
            if (e->IsTextRun() && e->GetText() == text)
                return e;
        ADD_FAILURE() << "no run " << text;
        return nullptr;
    }
    // node's subtree as the writer writes it (line ends left out).
    static std::string WriteNode(CRazoruDoc* owner, CPageTree& tree, CTreeNode* node)
    {
        CSource out(owner, nullptr);
        out.BeginOutput(true);
        int indent = -1;
        int newLine = 0;
        tree.WriteSubtreeHtml(nullptr, out, node, 0, &indent, &newLine);
        std::string text;
        EXPECT_TRUE(out.EndOutput(text));
        std::string flat;
        for (char c : text)
            if (c != '\r' && c != '\n')
                flat += c;
        return flat;
    }
    // The content of BODY as written.
    std::string BodyHtml() const
    {
        std::string html;
        for (CTreeNode* n = Body()->GetFirstChild(); n; n = n->GetNextSibling())
            html += WriteNode(doc.get(), *Tree(), n);
        return html;
    }

    CRecordingWindowLink window;
};
