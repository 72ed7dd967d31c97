// A subtree as the writer writes it, with the line breaks left out, for
// tests that compare pages as one line of HTML.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "model/PageTree.h"
#include "text/Source.h"

inline std::string WriteSubtreeFlat(CRazoruDoc* owner, CLayoutContext* view, CPageTree& tree, CTreeNode* node,
                                    int depth)
{
    CSource out(owner, view);
    out.BeginOutput(true);
    int indent = -1;
    int newLine = 0;
    tree.WriteSubtreeHtml(view, out, node, depth, &indent, &newLine);
    std::string text;
    EXPECT_TRUE(out.EndOutput(text));
    std::string flat;
    for (char c : text)
        if (c != '\r' && c != '\n')
            flat += c;
    return flat;
}
