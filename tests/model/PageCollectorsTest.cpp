#include "TreeFixture.h"
#include "model/PictureElement.h"

using PageCollectors = TreeTest;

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
    auto body = Make<CPictureContainerElement>(TAG_BODY);
    body->SetPictureSourceText("\"back.gif\"");
    CTreeNode* bodyNode = Tree().AppendChild(html->GetTreeNode(), std::move(body));
    Build(bodyNode->GetElement(), "P(ab IMG()) EMBED() TABLE() APPLET() FRAMESET(FRAME() FRAME())");
    auto cell = Make<CPictureContainerElement>(TAG_TD);
    Tree().AppendChild(Tree().FindDescendantByTag(TAG_TABLE, bodyNode), std::move(cell));

    std::vector<CElement*> list;
    Tree().CollectFileReferences(list, Tree().GetRoot());
    std::vector<std::string> names;
    for (CElement* e : list)
        names.push_back(e->GetTagName());
    EXPECT_EQ(names, (std::vector<std::string>{"BODY", "IMG", "EMBED", "APPLET", "FRAME", "FRAME"}))
        << "a cell without a picture source is left out";

    EXPECT_EQ(Tree().FindFrameset(Tree().GetRoot()), Tree().FindDescendantByTag(TAG_FRAMESET, bodyNode));
    EXPECT_EQ(Tree().FindFrameset(Tree().FindDescendantByTag(TAG_FRAMESET, bodyNode)), nullptr)
        << "the node itself is left out";
}
