// A page read from HTML at /pics/page.html, with pictures kept in memory by
// path and laid out through the page's layout with the fixed-metrics device
// context (8 pixels a character, 18 a line, lines from x 10).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../tools/PageRoundTrip.h"
#include "PaintFixture.h"
#include "util/FixedMetricsDC.h"

class PicturePageTest : public ::testing::Test {
protected:
    PicturePageTest()
    {
        app.m_strProgramFolder = VIVADOV_DATA_DIR_DEFAULT;
        app.m_strProgramFolder += '/';
        app.InitSettings();
        app.m_crLink = RGB(0, 0, 238);
    }

    // Reads the BODY content into a page at /pics/page.html and lays it out
    // width pixels wide.
    void Load(const std::string& body, int width = 400)
    {
        view.SetDocument(nullptr);
        doc = MakeEmptyPage();
        doc->SetPathName("/pics/page.html");
        doc->SetLocalPath("/pics/page.html");
        ASSERT_TRUE(ReadPageBytes(*doc, "<HTML><BODY>" + body + "</BODY></HTML>"));
        doc->AttachView(&view);
        view.SetDocument(doc.get());
        CTreeNode* html = doc->GetPageTree()->FindDescendantByTag(TAG_HTML, doc->GetPageTree()->GetRoot());
        ASSERT_NE(html, nullptr);
        view.SetDisplayedRoot(html);
        view.m_pass.m_needsLayout = true;
        view.LayoutPage(dc, CSize(width, 300), 0, 0);
    }
    template <typename T = CElement> T* First(int tag)
    {
        CTreeNode* n = doc->GetPageTree()->FindDescendantByTag(tag, doc->GetPageTree()->GetRoot());
        return n ? dynamic_cast<T*>(n->GetElement()) : nullptr;
    }

    PaintApp app;
    std::unique_ptr<CRazoruDoc> doc;
    CInputView view;
    CFixedMetricsDC dc;
};
