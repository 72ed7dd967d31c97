// FRAMESET and FRAME: the frameset's row and column counts, and how a FRAME
// writes itself: the editor's defaults for a frame it makes, nothing added
// to a frame read from a page, the placeholder of a frame without a page
// written as "", a changed path escaped, and what the page had kept.
#include <string>
#include <vector>

#include "../html/WriterTestSupport.h"
#include "../model/ModelFixture.h"
#include "elements/FrameElements.h"
#include "model/ElementFactory.h"
#include "model/TreeNode.h"

namespace {

struct FrameCase {
    const char* why;
    bool read; // read from a page (else made by the editor)
    std::vector<ParsedAttribute> attributes;
    const char* src; // SRC set afterwards, as the editor sets it; null: none
    const char* expected;
};

class FrameWrite : public ModelTest {};

ParsedAttribute A(int code, const char* name, const char* value)
{
    return ParsedAttribute{code, name, value};
}

} // namespace

TEST_F(FrameWrite, FramesWriteWhatTheyHold)
{
    const std::vector<FrameCase> cases = {
        {"a new frame without a page: the editor's margins and scrolling, SRC \"\"", false, {}, nullptr,
         "<frame src=\"\" marginwidth=10 marginheight=17 scrolling=auto>"},
        {"the placeholder as NAME and SRC is written as \"\"", false,
         {A(ATTR_NAME, "NAME", "\"VIVADOV_INVALID_NAME\""), A(ATTR_SRC, "SRC", "VIVADOV_INVALID_NAME")}, nullptr,
         "<frame src=\"\" name=\"\" marginwidth=10 marginheight=17 scrolling=auto>"},
        {"a path the editor set: blanks and \"|\" escaped", false, {}, "\"my page|2.htm\"",
         "<frame src=\"my%20page%7c2.htm\" marginwidth=10 marginheight=17 scrolling=auto>"},
        {"read: NORESIZE=\"no\" bare, no margins, scrolling or SRC added", true,
         {A(ATTR_NORESIZE, "NORESIZE", "\"no\""), A(ATTR_NAME, "NAME", "main")}, nullptr,
         "<frame name=main noresize>"},
        {"read: SRC as the tag had it (escapes, \"|\", references), TYPE and kept attributes", true,
         {A(ATTR_SRC, "SRC", "\"a%23b%20c.htm\""), A(ATTR_TYPE, "TYPE", "\"text/html\""),
          A(0, "FRAMEBORDER", "0")},
         nullptr, "<frame src=\"a%23b%20c.htm\" type=\"text/html\" frameborder=0>"},
        {"read, then given a new path: escaped", true, {A(ATTR_SRC, "SRC", "\"C|/old.htm\"")}, "\"new one.htm\"",
         "<frame src=\"new%20one.htm\">"},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.why);
        std::unique_ptr<CElement> element = CreateElementOfTag(doc.get(), TAG_FRAME);
        auto* frame = dynamic_cast<CFrameElement*>(element.get());
        ASSERT_TRUE(frame);
        if (c.read)
            frame->MarkFromPage();
        frame->SetAttributes(c.attributes);
        if (c.src)
            frame->m_strSrc = c.src;
        const std::string written = WriteElementPlain(doc.get(), *frame);
        EXPECT_EQ(Visible(written), Visible(c.expected));
        // A copy writes the same.
        std::unique_ptr<CElement> copy = frame->Clone(0);
        EXPECT_EQ(WriteElementPlain(doc.get(), *copy), written);
    }
}

TEST_F(FrameWrite, RowAndColumnCounts)
{
    struct CountCase {
        const char* rows;
        const char* cols;
        int children;
        int rowCount;
        int columnCount;
    };
    const CountCase cases[] = {
        {"\"50%,*\"", nullptr, 2, 2, 1},
        {nullptr, nullptr, 2, 1, 1},
        {nullptr, "\"*,*,*\"", 3, 1, 3},
        {"\"*,*\"", "\"*,*\"", 4, 4, 4},
        {"\"*\"", nullptr, 0, 0, 1},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.children) + " children");
        doc = std::make_unique<CRazoruDoc>();
        doc->CreatePageTree(CreateElementOfTag(doc.get(), TAG_FRAMESET));
        CTreeNode* root = doc->GetPageTree()->GetRoot();
        auto* frameset = dynamic_cast<CFrameSetElement*>(root->GetElement());
        ASSERT_TRUE(frameset);
        if (c.rows)
            frameset->m_strRows = c.rows;
        if (c.cols)
            frameset->m_strCols = c.cols;
        for (int i = 0; i < c.children; ++i)
            doc->GetPageTree()->AppendChild(root, CreateElementOfTag(doc.get(), i == 1 ? TAG_FRAMESET : TAG_FRAME));
        // A NOFRAMES is no row or column.
        doc->GetPageTree()->AppendChild(root, CreateElementOfTag(doc.get(), TAG_NOFRAMES));
        EXPECT_EQ(frameset->GetRowCount(), c.rowCount);
        EXPECT_EQ(frameset->GetColumnCount(), c.columnCount);
    }
}
