// A laid-out page (tests/view/PageFixture.h) whose view measures with the
// fixed-metrics context and records the repaints it asks for, with finders
// for its elements.
#pragma once

#include <string>
#include <vector>

#include "../view/PageFixture.h"
#include "../view/RecordingWindowLink.h"
#include "model/TreeNode.h"

class ViewPointTest : public PageTest {
protected:
    ViewPointTest()
    {
        view.SetMeasuringDC(&dc);
        view.m_screen.m_pWindowLink = &window;
    }
    // Builds the page under HTML > BODY (body: the description of BODY's
    // content, indented by four) and lays it out width pixels wide; the
    // view shows the HTML node, as it does for an opened page.
    void Page(const std::string& body, int width = 400)
    {
        Build("HTML\n  BODY\n" + body);
        view.SetDisplayedRoot(doc->GetPageTree()->GetRoot()->GetFirstChild());
        LayOut(width);
        window.repaints.clear();
    }
    // The n-th element with tag (0 the first) in document order.
    CElement* Nth(int tag, int n = 0) const
    {
        for (CElement* e : Elements(doc->GetPageTree()->GetRoot()))
            if (e->GetTagCode() == tag && n-- == 0)
                return e;
        return nullptr;
    }
    // The text run holding text.
    CElement* Run(const std::string& text) const
    {
        for (CElement* e : Elements(doc->GetPageTree()->GetRoot()))
            if (e->IsTextRun() && e->GetText() == text)
                return e;
        return nullptr;
    }

    CRecordingWindowLink window;
};
