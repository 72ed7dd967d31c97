// Pages for the selection tests, built from tree descriptions (see
// tests/tools/TreeDescription.h) and, where boxes matter, laid out with the
// fixed metrics of PageFixture.h. Elements are named by their text (a run),
// else by their tag and ID ("P#two"), so a case reads as the page it is on.
#pragma once

#include <string>
#include <vector>

#include "../view/PageFixture.h"
#include "model/TreeNode.h"

class SelectionTest : public PageTest {
protected:
    // A new page; the view forgets the old page's caret and selection.
    void Build(const std::string& description)
    {
        view.m_caret = ViewCaretState{};
        PageTest::Build(description);
    }
    CPageTree& Tree() { return *doc->GetPageTree(); }

    static std::string Name(const CElement* e)
    {
        if (e->IsTextRun())
            return e->GetText();
        std::string id = e->GetId();
        for (const ParsedAttribute& kept : e->GetKeptAttributes()) // a class that keeps ID as read
            if (kept.name == "id")
                id = kept.value;
        std::erase(id, '"');
        return id.empty() ? e->GetTagName() : e->GetTagName() + "#" + id;
    }
    // The first element of the page named name.
    CElement* Find(const std::string& name)
    {
        for (CElement* e : Elements(Tree().GetRoot()))
            if (Name(e) == name)
                return e;
        ADD_FAILURE() << "no element " << name;
        return nullptr;
    }
    CTreeNode* NodeOf(const std::string& name)
    {
        CElement* e = Find(name);
        return e ? e->GetTreeNode() : nullptr;
    }
    // The names of the selected elements below the BODY, in order.
    std::string SelectedNames()
    {
        std::string out;
        for (CElement* e : Elements(Body()))
            if (e->IsSelected())
                out += (out.empty() ? "" : " ") + Name(e);
        return out;
    }
    // The names of the elements below node, in order, with their parents
    // shown as "P(a b)".
    static std::string Shape(const CTreeNode* node)
    {
        std::string out;
        for (const CTreeNode* c = node->GetFirstChild(); c; c = c->GetNextSibling()) {
            out += (out.empty() ? "" : " ") + Name(c->GetElement());
            if (c->GetFirstChild())
                out += "(" + Shape(c) + ")";
        }
        return out;
    }
    // Selects a run's characters [start, end) on its first line.
    static void SelectText(CElement* run, int start, int end)
    {
        run->SetSelected(true);
        run->Selection() = ElementRange{start, start, 0, end, end, 0};
    }
};
