// Pages for the tree repair and format tests: read through the HTML reader
// or built from a class-tree description, shown in a view from their HTML
// element, and written back (the BODY, line breaks removed) by the writer.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string>

#include "../tools/PageRoundTrip.h"
#include "../view/PageFixture.h"
#include "model/TreeNode.h"
#include "WrittenSubtree.h"

class NormalizeTest : public PageTest {
protected:
    CPageTree* Tree() const { return doc->GetPageTree(); }
    CTreeNode* Html() const { return Tree()->FindDescendantByTag(TAG_HTML, Tree()->GetRoot()); }

    // Reads "<html><body>" + body + "</body></html>" into a fresh page.
    void Read(const std::string& body)
    {
        view.SetDocument(nullptr);
        doc = MakeEmptyPage();
        ASSERT_TRUE(ReadPageBytes(*doc, "<html><body>" + body + "</body></html>"));
        Show();
    }
    // Builds a described tree (TreeDescription.h) into a fresh page.
    void Describe(const std::string& description)
    {
        Build(description);
        Show();
    }
    void Show()
    {
        ShowPage();
        view.SetDisplayedRoot(Html());
    }

    // The BODY as the writer writes it, without line breaks.
    std::string BodyHtml() { return WriteSubtreeFlat(doc.get(), &view, *Tree(), Body(), -1); }

    // A page (HTML read inside BODY, or a tree description), and its BODY
    // as written after an operation.
    struct PageCase {
        const char* page;
        const char* expected;
        const char* why;
    };
    void ExpectBodies(std::span<const PageCase> cases, bool read, const std::function<void()>& operation)
    {
        for (const PageCase& c : cases) {
            if (read)
                Read(c.page);
            else
                Describe(c.page);
            operation();
            EXPECT_EQ(BodyHtml(), c.expected) << c.why;
        }
    }

    // The first element of the page with tag (and text, for a run).
    CElement* Find(int tag, const std::string& text = {}) const
    {
        for (CElement* e : Elements(Tree()->GetRoot()))
            if (e->GetTagCode() == tag && (text.empty() || e->GetText() == text))
                return e;
        ADD_FAILURE() << "no element " << tag << " " << text;
        return nullptr;
    }
    CTreeNode* NodeOf(int tag, const std::string& text = {}) const
    {
        CElement* e = Find(tag, text);
        return e ? e->GetTreeNode() : nullptr;
    }
};
