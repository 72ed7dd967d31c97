// A page read through the HTML reader into a view of its own (see
// ViewPointFixture.h), shown from its HTML node as an opened page is and
// laid out, with a writer for any subtree.
#pragma once

#include <string>

#include "../tools/PageRoundTrip.h"
#include "ViewPointFixture.h"
#include "../model/WrittenSubtree.h"

class ReadPageTest : public ViewPointTest {
protected:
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
    // node's subtree as the writer writes it (line ends left out).
    static std::string WriteNode(CRazoruDoc* owner, CPageTree& tree, CTreeNode* node)
    {
        return WriteSubtreeFlat(owner, nullptr, tree, node, 0);
    }
    // The content of BODY as written.
    std::string BodyHtml() const
    {
        std::string html;
        for (CTreeNode* n = Body()->GetFirstChild(); n; n = n->GetNextSibling())
            html += WriteNode(doc.get(), *Tree(), n);
        return html;
    }
};
