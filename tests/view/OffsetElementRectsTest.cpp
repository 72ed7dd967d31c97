// Moving an element's laid-out boxes and everything below it, as the table
// layout moves a cell's content: every line of a text run, one box of any
// other element, a paragraph placed by its lines left alone, a comment
// untouched, and a floating picture's box in the view.
#include <map>
#include <string>

#include "EditingSession.h"

namespace {

TEST(OffsetElementRects, MovesTheSubtreeBoxesAndFloats)
{
    editing::EditingSession s;
    ASSERT_TRUE(s.Open("<html><body><div><!-- note --><p>one two three four five six</p>"
                       "<img src=\"x.gif\" width=20 height=20 align=left>tail</div></body></html>",
                       120))
        << s.error;
    CTreeNode* div = s.doc->GetPageTree()->FindDescendantByTag(TAG_DIV, s.Root());
    ASSERT_NE(div, nullptr);
    std::map<CElement*, std::vector<CRect>> before;
    CElement* wrapped = nullptr;
    CElement* picture = nullptr;
    for (CTreeNode* n = div; n; n = CPageTree::NextInOrder(n, div)) {
        CElement* e = n->GetElement();
        for (int i = 0; i < std::max(1, e->GetLineCount()); ++i)
            before[e].push_back(e->GetLineRect(&s.view, i, false));
        if (e->IsTextRun() && e->GetLineCount() > 1)
            wrapped = e;
        if (e->GetTagCode() == TAG_IMG)
            picture = e;
    }
    ASSERT_NE(wrapped, nullptr) << "the paragraph's text wraps";
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(s.view.FindFloat(picture), nullptr) << "the picture floats";
    const CRect floatBox = s.view.FindFloat(picture)->box;

    s.doc->GetPageTree()->OffsetElementRects(&s.view, div->GetElement(), 3, 4);
    for (const auto& [e, boxes] : before) {
        const bool textRun = e->IsTextRun();
        const bool fixed = e->GetTagCode() == TAG_COMMENT || e->GetTagCode() == TAG_P;
        for (size_t i = 0; i < boxes.size(); ++i) {
            CRect expected = boxes[i];
            if (!fixed && (textRun || i == 0))
                expected.OffsetRect(3, 4);
            EXPECT_EQ(e->GetLineRect(&s.view, static_cast<int>(i), false), expected)
                << e->GetTagName() << " '" << e->GetText() << "' line " << i;
        }
    }
    CRect movedFloat = floatBox;
    movedFloat.OffsetRect(3, 4);
    EXPECT_EQ(s.view.FindFloat(picture)->box, movedFloat);

    // No element or no distance moves nothing.
    s.doc->GetPageTree()->OffsetElementRects(&s.view, nullptr, 3, 4);
    s.doc->GetPageTree()->OffsetElementRects(&s.view, div->GetElement(), 0, 0);
    EXPECT_EQ(s.view.FindFloat(picture)->box, movedFloat);
}

} // namespace
