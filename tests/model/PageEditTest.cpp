/*
 * Tests the document's editing calls: building the HTML, HEAD and BODY of a new page, linking
 * elements into it, finding elements by kind, and turning sizes and text formats into attribute
 * rows. The skeleton tests call the same builder repeatedly, since its result depends on what the
 * tree, the view and the document's pointers already hold. The attribute tests look either at the
 * rows an element is handed or at the strings a real element keeps afterwards. Each test sets up
 * its own page, so none relies on another.
 */
#include "TreeFixture.h"
#include "elements/BlockElements.h"
#include "elements/ImageElements.h"
#include "elements/PageElements.h"
#include "util/HtmlColor.h"
#include "platform/StringTable.h"
#include "view/InputView.h"

using PageEdit = TreeTest;

namespace {

// An element that keeps every row its SetAttributes receives.
class RecordingElement : public CElement {
public:
    using CElement::CElement;
    std::vector<ParsedAttribute> rows;
    int calls = 0;
    void SetAttributes(std::span<const ParsedAttribute> given) override
    {
        ++calls;
        // The span only borrows the caller's rows, so they are copied to be read after the call.
        // The assignment also drops earlier rows, so the list always shows the latest call alone.
        rows.assign(given.begin(), given.end());
    }
};

} // namespace

TEST_F(PageEdit, SkeletonWithoutView)
{
    Root(TAG_HTML);
    doc->m_bNeedGenerator = true;
    ASSERT_EQ(doc->BuildPageSkeleton(nullptr, false), 1);
    CTreeNode* root = Tree().GetRoot();
    // Dump writes the children of the node it is given and not the node itself. The tree's root is
    // an HTML element too, and the page's own HTML is built below it, which is why the META is
    // three first children down.
    EXPECT_EQ(Dump(root), "HTML(HEAD(META()) BODY())");
    CTreeNode* meta = root->GetFirstChild()->GetFirstChild()->GetFirstChild();
    EXPECT_EQ(meta->GetElement()->GetName(), "\"GENERATOR\"");
    EXPECT_EQ(meta->GetElement()->GetText(), "\"Morrowtek Vivadov\"");
    EXPECT_FALSE(doc->m_bNeedGenerator);
    CElement* head = doc->GetHeadElement();
    CElement* body = doc->GetBodyElement();
    EXPECT_EQ(head->GetTagCode(), TAG_HEAD);
    auto* bodyClass = dynamic_cast<CBodyElement*>(body);
    ASSERT_NE(bodyClass, nullptr) << "skeleton elements are of their own classes";
    EXPECT_EQ(bodyClass->m_crBackground, app.m_crPageBack);
    EXPECT_EQ(bodyClass->m_strBgColor, FormatHtmlColor(app.m_crPageBack));
    EXPECT_NE(dynamic_cast<CMetaElement*>(meta->GetElement()), nullptr);

    // With both pointers cleared, the second call can get them back only by finding the HEAD and
    // BODY in the tree. The comparisons with the earlier elements prove that they were found and
    // not made again.
    doc->m_pHeadElement = doc->m_pBodyElement = nullptr;
    ASSERT_EQ(doc->BuildPageSkeleton(nullptr, false), 1);
    EXPECT_EQ(Dump(root), "HTML(HEAD(META()) BODY())") << "an existing page only sets the pointers";
    EXPECT_EQ(doc->GetHeadElement(), head);
    EXPECT_EQ(doc->GetBodyElement(), body);

    // The first build cleared the generator flag, so the second page's HEAD stays empty. The
    // document's BODY pointer moves to the new page.
    ASSERT_EQ(doc->BuildPageSkeleton(nullptr, true), 1);
    EXPECT_EQ(Dump(root), "HTML(HEAD(META()) BODY()) HTML(HEAD() BODY())")
        << "force builds a second page; the generator META comes once";
    EXPECT_NE(doc->GetBodyElement(), body);
}

TEST_F(PageEdit, SkeletonWithView)
{
    Root(TAG_HTML);
    doc->SetLocalPath("/site/pages/index.htm");
    CInputView view;
    ASSERT_EQ(doc->BuildPageSkeleton(&view, false), 1);
    CTreeNode* html = view.GetDisplayedRoot();
    ASSERT_NE(html, nullptr) << "the new HTML becomes the displayed page";
    EXPECT_EQ(html->GetParent(), Tree().GetRoot());
    EXPECT_EQ(Dump(Tree().GetRoot()), "HTML(HEAD() BODY())");
    // The base path is the local path cut after its last slash, so index.htm drops out and the
    // slash stays.
    EXPECT_EQ(html->GetElement()->GetPageBasePath(), "/site/pages/") << "the page's own folder";
    EXPECT_TRUE(dynamic_cast<CBodyElement&>(*html->GetLastChild()->GetElement()).m_strBgColor.empty())
        << "with a view the BODY's colours are not set";

    ASSERT_EQ(doc->BuildPageSkeleton(&view, false), 1);
    EXPECT_EQ(Dump(Tree().GetRoot()), "HTML(HEAD() BODY())") << "found, not rebuilt";
    EXPECT_EQ(doc->GetBodyElement(), html->GetLastChild()->GetElement());

    // A frame's empty page root gets its HEAD and BODY in place.
    CElement* frameRoot = Add(Tree().GetRoot()->GetElement(), TAG_HTML);
    // The view now displays an HTML element with no children. The builder fills that one and does
    // not add another HTML below the root, so the displayed root must be the same node afterwards.
    view.SetDisplayedRoot(frameRoot->GetTreeNode());
    ASSERT_EQ(doc->BuildPageSkeleton(&view, false), 1);
    EXPECT_EQ(Dump(frameRoot->GetTreeNode()), "HEAD() BODY()");
    EXPECT_EQ(view.GetDisplayedRoot(), frameRoot->GetTreeNode());
}

TEST_F(PageEdit, LinkingThroughElements)
{
    CElement* body = Body("ab");
    CElement* ab = body->GetTreeNode()->GetFirstChild()->GetElement();
    auto run = [&](const char* text) {
        auto r = Run(text);
        return r;
    };
    EXPECT_NE(doc->InsertBefore(ab, run("x")), nullptr);
    EXPECT_NE(doc->InsertAfter(ab, run("y")), nullptr);
    EXPECT_NE(doc->AppendChild(body, run("z")), nullptr);
    EXPECT_NE(doc->WrapElement(ab, Make(TAG_B)), nullptr);
    // The last argument of AttachNode is a mode and not a position. 0 makes the node the first
    // child and 3 the last: the BODY already has five children by the second call, so an index of
    // 3 would have put the run before y.
    EXPECT_EQ(doc->AttachNode(body, run("first"), 0), 1);
    EXPECT_EQ(doc->AttachNode(body, run("last"), 3), 1);
    EXPECT_EQ(Dump(body->GetTreeNode()), "first x B(ab) y z last");

    // This P was made but never linked into the page, so it cannot serve as a reference. The call
    // reports that with null, as it does when the reference itself is null.
    auto loose = Make(TAG_P);
    EXPECT_EQ(doc->AppendChild(loose.get(), run("w")), nullptr) << "a reference outside the page";
    EXPECT_EQ(doc->InsertBefore(nullptr, run("w")), nullptr);
}

TEST_F(PageEdit, FindElementsOfKind)
{
    CElement* body = Body("MAP() A(ab) MAP() P(MAP() cd)");
    CInputView view;
    view.SetDisplayedRoot(body->GetTreeNode());
    CTreeNode* b = body->GetTreeNode();
    CElement* map1 = Nth(b, 1)->GetElement();
    CElement* anchor = Nth(b, 2)->GetElement();
    CElement* map2 = Nth(b, 4)->GetElement();
    CElement* map3 = Nth(b, 6)->GetElement();
    map1->SetName("\"N\"");
    map2->SetName("\"other\"");
    map3->SetName("N");

    // Kind 2 looks for a MAP by name, with quotes ignored: the first MAP's name is stored with
    // quotes and the third's without, and both answer to N.
    EXPECT_EQ(doc->FindFirstOfKind(&view, 2, "N"), map1);
    EXPECT_EQ(doc->FindNextOfKind(&view, map1, 2, "N"), map3) << "skips a MAP of another name";
    // From the first MAP the search passes over the one named other and reaches the third.
    // Starting from that middle MAP gives null even though the third lies after it, because the
    // start has to match the name before the search goes on.
    EXPECT_EQ(doc->FindNextOfKind(&view, map2, 2, "N"), nullptr) << "the start is not itself a match";
    EXPECT_EQ(doc->FindNextOfKind(&view, map3, 2, "N"), nullptr);
    EXPECT_EQ(doc->FindFirstOfKind(&view, 2, ""), nullptr) << "no name, no MAP";
    EXPECT_EQ(doc->FindFirstOfKind(&view, 4, ""), anchor);
    EXPECT_EQ(doc->FindFirstOfKind(&view, 0, ""), nullptr);
    Nth(b, 7)->GetElement()->SetSelected(true);
    EXPECT_EQ(doc->FindFirstOfKind(&view, 0, ""), Nth(b, 7)->GetElement());
    EXPECT_EQ(doc->FindFirstOfKind(&view, 9, ""), nullptr) << "an unknown kind";
}

TEST_F(PageEdit, SizeAndFormatRows)
{
    RecordingElement img(doc.get(), Row(TAG_IMG));
    // A size of -1 means not given and makes no row, while 0 is a real value: the BORDER of 0 is
    // passed on. Each number is written as quoted text.
    doc->SetElementSize(&img, -1, 20, -1, 4, 0);
    EXPECT_EQ(img.rows,
              (std::vector<ParsedAttribute>{
                  {1020, "HEIGHT", "\"20\""}, {1022, "HSPACE", "\"4\""}, {1007, "BORDER", "\"0\""}}));
    doc->SetElementSize(&img, -1, -1, -1, -1, -1);
    EXPECT_EQ(img.calls, 2) << "called also with no rows";
    EXPECT_TRUE(img.rows.empty());

    RecordingElement run(doc.get(), Row(TAG_TEXT));
    TextFormat f;
    f.faceName = "Arial";
    f.size = 5;
    // Only strong is set here and not bold, so the fifth row shows that either one turns bold on.
    // The rows are checked by position, so their order counts.
    f.strong = true;
    f.textColor = 0;
    doc->ApplyTextFormatToRun(&run, nullptr, &f);
    ASSERT_EQ(run.rows.size(), 11u);
    EXPECT_EQ(run.rows[0].value, "\"Arial\"");
    EXPECT_EQ(run.rows[1].value, "USE_DEFAULT") << "colour 0 is the default colour";
    EXPECT_EQ(run.rows[3].value, "\"5\"");
    EXPECT_EQ(run.rows[4].value, "\"1\"") << "strong counts as bold";
    TextFormatChange change;
    // The count is still 1 from the call before, so this one never reached SetAttributes.
    doc->ApplyTextFormatToRun(&run, &change, &f);
    EXPECT_EQ(run.calls, 1) << "a change record means nothing is applied";
}

TEST_F(PageEdit, RuleAttributesAndImageMaps)
{
    CElement* body = Body("HR() IMG() MAP()");
    auto& hr = dynamic_cast<CHorizontalRuleElement&>(*Nth(body->GetTreeNode(), 1)->GetElement());
    // The sign of the width picks the unit: -50 is stored as 50% and 120 as plain 120. The -1 for
    // the size is not a size to store.
    doc->SetRuleAttributes(&hr, -50, -1, 1, "");
    EXPECT_EQ(hr.m_strWidth, "\"50%\"") << "0 or less is a percentage";
    EXPECT_EQ(hr.m_strNoShade, "\"1\"");
    doc->SetRuleAttributes(&hr, 120, 3, 0, "\"left\"");
    EXPECT_EQ(hr.m_strWidth, "\"120\"");
    EXPECT_EQ(hr.m_strSize, "\"3\"");
    EXPECT_EQ(hr.m_strNoShade, "\"0\"");

    auto& img = dynamic_cast<CImageElement&>(*Nth(body->GetTreeNode(), 2)->GetElement());
    // The stored value has quotes and the name searched for has none, but both include the # sign.
    img.m_strUseMap = "\"#m\"";
    CInputView view;
    view.SetDisplayedRoot(body->GetTreeNode());
    EXPECT_EQ(doc->FindFirstOfKind(&view, 3, "#m"), &img) << "an IMG using the map";
    EXPECT_EQ(doc->FindFirstOfKind(&view, 3, "#n"), nullptr);
}

TEST_F(PageEdit, PointDistance)
{
    struct Case {
        int x1, y1, x2, y2, want;
        const char* why;
    } cases[] = {
        {0, 0, 3, 4, 5, "a whole distance"},
        {2, 2, 2, 2, 0, "one point"},
        {0, 0, 1, 1, 1, "truncated, not rounded"},
        {0, 0, 100000, 100000, 141421, "large coordinates do not overflow"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CRazoruDoc::PointDistance(c.x1, c.y1, c.x2, c.y2), c.want) << c.why;
}
