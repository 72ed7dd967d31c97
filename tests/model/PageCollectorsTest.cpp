/*
 * Tests the searches and collecting walks over a page tree, and the conversion of frame sizes into
 * percentages. Each test builds its page from a compact notation, picks out nodes by their number
 * in document order, sets the names, flags or links that matter, and compares what a walk returns.
 * Results come in document order, so the expected lists check order as well as content. The frame
 * tests also follow the links between a frame and a FRAMESET standing in its place, and write
 * computed shares back into the ROWS or COLS of a FRAMESET.
 */
#include "TreeFixture.h"
#include "elements/FrameElements.h"
#include "elements/ImageElements.h"
#include "view/InputView.h"
#include "elements/LinkElements.h"
#include "elements/PageElements.h"

using PageCollectors = TreeTest;

// Each size becomes a percentage of the total. Three panes of 200 in 600 give 33 each, and the
// last is raised to 100 - 66 = 34 so that the list fills the frame. With 300, 300 and 12 the first
// two already make 100, so nothing is left to hand out and the last keeps 12 of 600, which is 2. A
// total of 0 gives an empty quoted list, not a division by zero.
TEST(PaneSizes, Text)
{
    struct Case {
        std::vector<int> sizes;
        int total;
        bool lastIsPane;
        const char* want;
        const char* why;
    } cases[] = {
        {{150, 450}, 600, true, "\"25%,75%\"", "two rows"},
        {{200, 200, 200}, 600, true, "\"33%,33%,34%\"", "the last pane takes the rest"},
        {{300, 300, 12}, 600, true, "\"50%,50%,2%\"", "others already past 99: the last keeps its own"},
        {{200, 200, 200}, 600, false, "\"33%,33%,33%\"", "the last child is no pane"},
        {{100}, 0, true, "\"\"", "no size to share"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CPageTree::FormatPaneSizes(c.sizes, c.total, c.lastIsPane), c.want) << c.why;
}

TEST_F(PageCollectors, FileReferencesInDocumentOrder)
{
    CElement* html = Root(TAG_HTML);
    Build(html,
          "BODY(P(ab IMG() A(cd)) LINK() LINK() EMBED() TABLE(TR(TD())) APPLET() FRAMESET(FRAME() FRAME()))");
    CTreeNode* bodyNode = Tree().FindDescendantByTag(TAG_BODY, Tree().GetRoot());
    dynamic_cast<CBodyElement&>(*bodyNode->GetElement()).SetPictureSourceText("\"back.gif\"");
    CTreeNode* link = Tree().FindDescendantByTag(TAG_LINK, bodyNode);
    // Only the first of the two LINKs gets a fetched sheet, so the list must hold LINK exactly
    // once. The BODY is listed because it was given a picture source just above.
    dynamic_cast<CLinkElement&>(*link->GetElement()).m_nRemoteSheet = 1;

    std::vector<CElement*> list;
    Tree().CollectFileReferences(list, Tree().GetRoot());
    std::vector<std::string> names;
    for (CElement* e : list)
        names.push_back(e->GetTagName());
    EXPECT_EQ(names, (std::vector<std::string>{"BODY", "IMG", "LINK", "EMBED", "APPLET", "FRAME", "FRAME"}))
        << "a LINK without a fetched sheet and a cell without a picture source are left out";

    EXPECT_EQ(Tree().FindFrameset(Tree().GetRoot()), Tree().FindDescendantByTag(TAG_FRAMESET, bodyNode));
    EXPECT_EQ(Tree().FindFrameset(Tree().FindDescendantByTag(TAG_FRAMESET, bodyNode)), nullptr)
        << "the node itself is left out";
}

TEST_F(PageCollectors, EditedPictures)
{
    // In document order the nodes are 1 IMG, 2 P, 3 IMG, 4 A, 5 x, 6 A. Numbers 3 and 6 get the
    // flag, while the first IMG and the A around x stay without it and must be missing from the
    // list.
    CElement* body = Body("IMG() P(IMG() A(x)) A()");
    CTreeNode* b = body->GetTreeNode();
    auto& secondImg = dynamic_cast<CImageElement&>(*Nth(b, 3)->GetElement());
    auto& anchor = dynamic_cast<CAnchorElement&>(*Nth(b, 6)->GetElement());
    secondImg.m_nPictureEdited = 1;
    anchor.m_nPictureEdited = 1;
    std::vector<CElement*> list;
    Tree().CollectEditedImageElements(list, b);
    EXPECT_EQ(list, (std::vector<CElement*>{&secondImg, &anchor}));
}

TEST_F(PageCollectors, FramesByName)
{
    CElement* html = Root(TAG_HTML);
    Build(html, "FRAMESET(FRAME() FRAME() FRAMESET(FRAME()))");
    CTreeNode* set = Tree().GetRoot()->GetFirstChild();
    // Numbers count through the nested set: 1 and 2 are the outer FRAMEs, 3 is the inner FRAMESET
    // and 4 is the FRAME inside it.
    auto frame = [&](int n) { return &dynamic_cast<CFrameElement&>(*Nth(set, n)->GetElement()); };
    CInputView left, right, inner;
    frame(1)->SetName("\"MAIN\"");
    frame(1)->m_pView = &left;
    frame(2)->SetName("side");
    frame(2)->m_pView = &right;
    frame(4)->SetName("deep");
    frame(4)->m_pView = &inner;

    EXPECT_EQ(Tree().FindFrameViewByName("main", set->GetFirstChild()), &left) << "case and quotes ignored";
    EXPECT_EQ(frame(1)->GetName(), "\"MAIN\"") << "names are left as they were";
    EXPECT_EQ(Tree().FindFrameViewByName("\"side\"", set->GetFirstChild()), &right);
    EXPECT_EQ(Tree().FindFrameViewByName("deep", set->GetFirstChild()), &inner) << "inside a nested FRAMESET";
    EXPECT_EQ(Tree().FindFrameViewByName("main", set->GetFirstChild()->GetNextSibling()), nullptr)
        << "only the node and what follows";

    // A FRAMESET standing in a frame's place is searched instead of it.
    auto* nested = &dynamic_cast<CFrameSetElement&>(*Nth(set, 3)->GetElement());
    frame(2)->m_pReplacement = nested;
    EXPECT_EQ(Tree().FindFrameViewByName("side", set->GetFirstChild()), nullptr);
    EXPECT_EQ(Tree().FindFrameViewByName("deep", set->GetFirstChild()->GetNextSibling()), &inner);

    // The starting node is not compared with itself, so SIDE is found at the second frame, while
    // main, which only the start bears, counts as free. Once the nested set stands for the first
    // frame it answers with that frame's name. There x matches no frame, so the match comes from
    // the third argument.
    EXPECT_TRUE(Tree().IsFrameNameTaken(set->GetFirstChild(), "SIDE", "\"SIDE\""));
    EXPECT_FALSE(Tree().IsFrameNameTaken(set->GetFirstChild(), "main", "\"MAIN\""))
        << "the node itself is left out";
    nested->m_pReplacedFrame = frame(1);
    EXPECT_TRUE(Tree().IsFrameNameTaken(set->GetFirstChild(), "x", "\"MAIN\""))
        << "a FRAMESET answers for the frame it stands for";
}

TEST_F(PageCollectors, NamesAndIdsOfASubtreeInDocumentOrder)
{
    CElement* body = Body("A(x) P(IMG() A()) FORM() A()");
    CTreeNode* b = body->GetTreeNode();
    // In document order: 1 A, 2 x, 3 P, 4 IMG, 5 A, 6 FORM, 7 A.
    Nth(b, 1)->GetElement()->SetName("\"top\"");
    Nth(b, 1)->GetElement()->SetId("first");
    Nth(b, 4)->GetElement()->SetName("photo");
    Nth(b, 5)->GetElement()->SetId("'quoted'");
    Nth(b, 7)->GetElement()->SetName("tail");
    body->SetId("\"page\"");

    // The list starts with an entry to show that collecting appends and does not clear. Elements
    // without a name add nothing: the fifth node has only an id, and the FORM has neither.
    std::vector<std::string> names{"kept"};
    CPageTree::CollectElementNames(names, b);
    EXPECT_EQ(names, (std::vector<std::string>{"kept", "top", "photo", "tail"}))
        << "appended after what the list held, quotes stripped";
    std::vector<std::string> ids;
    CPageTree::CollectElementIds(ids, b);
    EXPECT_EQ(ids, (std::vector<std::string>{"page", "first", "quoted"})) << "the subtree's root included";

    std::vector<std::string> inside;
    CPageTree::CollectElementNames(inside, Nth(b, 3));
    EXPECT_EQ(inside, (std::vector<std::string>{"photo"})) << "only the P's subtree";
}

TEST_F(PageCollectors, FramesetItemsAndTheirSizesWrittenBack)
{
    CElement* html = Root(TAG_HTML);
    // The first FRAME holds the FRAMESET read after it (no end tag).
    Build(html, "FRAMESET(FRAME(FRAMESET(FRAME() FRAME())) P())");
    // The inner FRAMESET is a child of the first FRAME in the tree, yet the items come out as one
    // flat list: FRAME, FRAMESET, P. The P is an item but no pane, so the pane count is 2.
    CTreeNode* set = Tree().FindFrameset(Tree().GetRoot());
    auto& frameset = dynamic_cast<CFrameSetElement&>(*set->GetElement());
    std::vector<int> tags;
    for (const CTreeNode* item : CPageTree::FramesetItems(set))
        tags.push_back(item->GetTagCode());
    EXPECT_EQ(tags, (std::vector<int>{TAG_FRAME, TAG_FRAMESET, TAG_P}));
    EXPECT_EQ(CPageTree::CountFramesetPanes(set), 2);

    // The last item is no pane: each pane keeps its own share.
    frameset.m_strCols = "\"50%,50%\"";
    // There is one size for each item, so the P has an entry too, but it adds no share to the
    // list. Of 600, 200 gives 33, and 400 gives 66.7, written as 67.
    const int sizes[] = {200, 400, 0};
    EXPECT_TRUE(Tree().StoreFramesetPaneSizes(set, sizes, 600));
    EXPECT_EQ(frameset.m_strCols.str(), "\"33%,67%\"");
    EXPECT_TRUE(frameset.m_strRows.empty());
    // ROWS, when set, is the list written.
    frameset.m_strRows = "\"10%,90%\"";
    const int rows[] = {150, 450};
    EXPECT_TRUE(Tree().StoreFramesetPaneSizes(set, rows, 600));
    EXPECT_EQ(frameset.m_strRows.str(), "\"25%,75%\"");
    EXPECT_EQ(frameset.m_strCols.str(), "\"33%,67%\"");

    // A FRAMESET of one pane is left alone.
    CTreeNode* inner = Tree().FindFrameset(set);
    auto& innerSet = dynamic_cast<CFrameSetElement&>(*inner->GetElement());
    Tree().DeleteNode(inner->GetLastChild(), nullptr);
    innerSet.m_strRows = "\"80\"";
    EXPECT_FALSE(Tree().StoreFramesetPaneSizes(inner, rows, 600));
    EXPECT_EQ(innerSet.m_strRows.str(), "\"80\"");
}
