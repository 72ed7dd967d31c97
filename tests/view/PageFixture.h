// A page built from a class-tree description and laid out through the
// layout walk with the fixed-metrics device context: a size-3 font is 16
// pixels (advance 8, bold 9, line height 18); the view's lines start at
// (10, 10), wrapped lines are 2 apart, a paragraph adds 13 below its last
// line.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../tools/ClassTree.h"
#include "../tools/PageRoundTrip.h"
#include "model/Element.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "shell/RazoruApp.h"
#include "util/FixedMetricsDC.h"
#include "view/InputView.h"

class PageTest : public ::testing::Test {
protected:
    PageTest()
    {
        app.m_strProgramFolder = std::string(VIVADOV_DATA_DIR_DEFAULT) + "/";
        app.InitSettings();
    }
    void Build(const std::string& description)
    {
        view.SetDocument(nullptr);
        doc = std::make_unique<CRazoruDoc>();
        const TreeDescriptionResult built = BuildClassTreeFromDescription(*doc, app, description);
        ASSERT_TRUE(built.ok) << built.error;
        ShowPage();
    }
    // Reads body through the HTML reader into a fresh page shown in the view.
    void Read(const std::string& body)
    {
        view.SetDocument(nullptr);
        doc = MakeEmptyPage();
        ASSERT_TRUE(ReadPageBytes(*doc, "<html><body>" + body + "</body></html>"));
        ShowPage();
    }
    // Shows the page just built in doc in the view, from its root.
    void ShowPage()
    {
        doc->AttachView(&view);
        view.SetDocument(doc.get());
        view.SetDisplayedRoot(nullptr);
    }
    void LayOut(int width)
    {
        view.m_lineTable.m_layoutWidth = width;
        doc->GetPageTree()->LayoutWholeView(&view, &dc);
    }
    std::vector<CRect> Lines() const
    {
        std::vector<CRect> out;
        for (const LineRecord& r : view.GetLines())
            out.push_back(r.Box());
        return out;
    }
    CTreeNode* Body() const
    {
        return doc->GetPageTree()->FindDescendantByTag(TAG_BODY, doc->GetPageTree()->GetRoot());
    }
    // The elements below node in document order.
    std::vector<CElement*> Elements(CTreeNode* node) const
    {
        std::vector<CElement*> out;
        for (CTreeNode* n = CPageTree::NextInOrder(node, node); n; n = CPageTree::NextInOrder(n, node))
            out.push_back(n->GetElement());
        return out;
    }

    CRazoruApp app;
    std::unique_ptr<CRazoruDoc> doc;
    CInputView view;
    CFixedMetricsDC dc;
};
