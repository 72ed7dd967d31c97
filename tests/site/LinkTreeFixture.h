// The site link tree's tests: an in-memory tree that keeps the selected
// image of each item, and the whole tree as one line of text.
#pragma once

#include <map>
#include <string>

#include "MemoryTreeControl.h"

class CLinkTreeControl : public CMemoryTreeControl {
public:
    void SetItemSelectedImage(TreeItemHandle item, int image) override { m_selected[item] = image; }
    int SelectedImage(TreeItemHandle item) const
    {
        auto it = m_selected.find(item);
        return it == m_selected.end() ? -1 : it->second;
    }

    // "text#image" for each item, children in brackets after their parent.
    std::string Shape(TreeItemHandle parent = nullptr) const
    {
        std::string out;
        for (TreeItemHandle item = GetFirstChild(parent); item; item = GetNextSibling(item)) {
            if (!out.empty())
                out += ' ';
            out += GetItemText(item) + "#" + std::to_string(GetItemImage(item));
            if (GetFirstChild(item))
                out += "(" + Shape(item) + ")";
        }
        return out;
    }

private:
    std::map<TreeItemHandle, int> m_selected;
};
