// The view's caret stops and the caret's step over line breaks, on pages
// laid out with the fixed-metrics context, and the caret walks through a
// page nested 100,000 deep.
#include "PageFixture.h"
#include "model/ElementFactory.h"
#include "model/TreeNode.h"

namespace {

class CaretStops : public PageTest {
protected:
    // The first element below the BODY with tag and, for a run, text.
    CElement* Find(int tag, const std::string& text = "")
    {
        for (CElement* e : Elements(Body()))
            if (e->GetTagCode() == tag && (text.empty() || e->GetText() == text))
                return e;
        ADD_FAILURE() << tag << " " << text;
        return nullptr;
    }
    CElement* Run(const std::string& text) { return Find(TAG_TEXT, text); }
    // A readable name of an element for the tables: a run's text, else its
    // tag name; "-" for none.
    static std::string Name(const CElement* e)
    {
        if (!e)
            return "-";
        return e->IsTextRun() ? e->GetText() : e->GetTagName();
    }
    std::string Next(CElement* from, int mode)
    {
        CElement* e = from;
        const int r = view.NextCaretElement(&e, mode);
        EXPECT_TRUE(r == 0 || e == from) << "the element is left as it was at the end";
        return r == 0 ? Name(e) : "end";
    }
    std::string Prev(CElement* from, int code)
    {
        CElement* e = from;
        const int r = view.PrevCaretElement(&e, code);
        EXPECT_TRUE(r == 0 || e == from) << "the element is left as it was at the end";
        return r == 0 ? Name(e) : "end";
    }
};

} // namespace
