#include "html/WhiteSpaceFlow.h"

#include <string>
#include <vector>

#include "model/ContainerElement.h"
#include "model/Element.h"
#include "model/PageTree.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "util/AsciiText.h"

namespace {

bool IsStyled(const CElement& element)
{
    const auto* container = dynamic_cast<const CContainerElement*>(&element);
    return container && (!container->GetClass().empty() || !container->GetStyle().empty());
}

bool IsPreformattedBlock(const CElement& element)
{
    const int code = element.GetTagCode();
    return code == TAG_PRE || code == TAG_LISTING || code == TAG_XMP;
}

} // namespace

void DropHiddenWhiteSpace(CPageTree& tree, CTreeNode* top)
{
    if (!top)
        return;
    // The line being read: nothing shown on it yet, or the last thing shown
    // was a blank; lastRun is the run that blank ends (null when the blank
    // is no longer the line's last thing shown).
    bool lineStart = true;
    bool afterBlank = false;
    CElement* lastRun = nullptr;
    std::vector<CTreeNode*> emptied;
    int preDepth = 0;

    auto endLine = [&] {
        if (lastRun) {
            std::string text = lastRun->GetText();
            text.pop_back();
            if (text.empty())
                emptied.push_back(lastRun->GetTreeNode());
            else
                lastRun->SetText(std::move(text));
        }
        lineStart = true;
        afterBlank = false;
        lastRun = nullptr;
    };
    auto showAtom = [&] {
        lineStart = false;
        afterBlank = false;
        lastRun = nullptr;
    };

    // A walk in document order; a block is a line edge when entered and
    // when left.
    CTreeNode* node = top;
    while (node) {
        CElement* e = node->GetElement();
        bool descend = true;
        if (e && node != top) {
            if (e->IsTextRun()) {
                descend = false;
                if (preDepth > 0) {
                    if (!e->GetText().empty())
                        showAtom();
                } else {
                    const std::string& text = e->GetText();
                    const bool dropFirst = !text.empty() && text.front() == ' ' && (lineStart || afterBlank);
                    if (dropFirst && text.size() == 1) {
                        emptied.push_back(node);
                    } else if (!text.empty()) {
                        if (dropFirst)
                            e->SetText(text.substr(1));
                        lineStart = false;
                        afterBlank = e->GetText().back() == ' ';
                        lastRun = afterBlank ? e : nullptr;
                    }
                }
            } else {
                switch (FlowRoleOf(*e)) {
                case FlowRole::Block:
                    endLine();
                    if (IsPreformattedBlock(*e))
                        ++preDepth;
                    break;
                case FlowRole::LineBreak:
                    endLine();
                    descend = false;
                    break;
                case FlowRole::Atom:
                    showAtom();
                    descend = false;
                    break;
                case FlowRole::Hidden:
                    descend = false;
                    break;
                case FlowRole::Inline:
                    // An empty one with a class or style may still be drawn
                    // (a style sheet gives an icon its content): the
                    // blanks beside it stay.
                    if (!node->GetFirstChild() && IsStyled(*e))
                        showAtom();
                    break;
                }
            }
        }
        if (descend && node->GetFirstChild()) {
            node = node->GetFirstChild();
            continue;
        }
        // Leaving node (and the ancestors it is the last child of).
        for (;;) {
            if (node == top) {
                node = nullptr;
                break;
            }
            const CElement* left = node->GetElement();
            if (left && !left->IsTextRun() && FlowRoleOf(*left) == FlowRole::Block) {
                if (IsPreformattedBlock(*left))
                    --preDepth;
                endLine();
            }
            if (node->GetNextSibling()) {
                node = node->GetNextSibling();
                break;
            }
            node = node->GetParent();
        }
    }
    endLine();
    for (CTreeNode* n : emptied)
        tree.DeleteNode(n, nullptr);
}
