// The run's tables (no application object), a document, and helpers that write a tree built
// from a description (tests/tools/TreeDescription.h) through CSource.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../tools/TreeDescription.h"
#include "ReaderHoldings.h"
#include "text/Source.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"

class WriterTest : public ::testing::Test {
protected:
    WriterTest() { doc = std::make_unique<CRazoruDoc>(); }

    void Build(const std::string& description)
    {
        built_ = BuildTreeFromDescription(*doc, tables.holdings, description);
        ASSERT_TRUE(built_.ok) << built_.error;
    }

    // The element of the n-th node in document order below the root.
    CElement* Nth(int n)
    {
        CTreeNode* top = doc->GetPageTree()->GetRoot();
        CTreeNode* node = top->GetFirstChild();
        for (int i = 0; node && i < n; ++i) {
            if (node->GetFirstChild()) {
                node = node->GetFirstChild();
                continue;
            }
            while (node && node != top && !node->GetNextSibling())
                node = node->GetParent();
            node = (node && node != top) ? node->GetNextSibling() : nullptr;
        }
        return node ? node->GetElement() : nullptr;
    }

    // The page written in plain mode (in the description's encoding).
    std::string WritePlain(CLayoutContext* view = nullptr)
    {
        CSource out(doc.get(), view);
        out.BeginOutput(true);
        out.m_spelling.encoding = built_.encoding;
        doc->GetPageTree()->WriteSourceRtf(view, nullptr, out);
        std::string text;
        EXPECT_TRUE(out.EndOutput(text));
        return text;
    }

    ReaderHoldings tables;
    std::unique_ptr<CRazoruDoc> doc;
    TreeDescriptionResult built_;
};

// Shows line ends and bytes above 127 so that a mismatch can be read.
inline std::string Visible(const std::string& s)
{
    std::string out;
    for (unsigned char c : s) {
        if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n\n";
        else
            out += static_cast<char>(c);
    }
    return out;
}

// Both phases of element's writer in plain mode, written for targetPath
// (empty: the page's own folder), as a temporary copy when derivedCopy.
inline std::string WriteElementPlain(CRazoruDoc* doc, CElement& element, const std::string& targetPath = {},
                                     bool derivedCopy = false)
{
    CSource out(doc, nullptr);
    out.BeginOutput(true);
    out.m_strTargetPath = targetPath;
    out.m_bDerivedCopy = derivedCopy;
    int indent = -1;
    int newLine = 0;
    element.WriteHtml(out, element.GetTagCode(), WRITE_OPEN, 0, &indent, &newLine);
    element.WriteHtml(out, element.GetTagCode(), WRITE_CLOSE, 0, &indent, &newLine);
    std::string text;
    EXPECT_TRUE(out.EndOutput(text));
    return text;
}
