/*
 * Walks a subtree in document order without recursion or a stack, following the nodes' own child,
 * sibling and parent links, and appends a line per element to one string. The walk tracks the
 * depth, DumpLine formats an element at that depth, and QuoteText escapes line breaks so that its
 * text stays on one line.
 */
#include "model/TreeDump.h"

#include "model/ContainerElement.h"
#include "model/TreeNode.h"

namespace {

std::string QuoteText(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            out += c;
        }
    }
    return out + "\"";
}

void DumpLine(const CElement& e, int level, std::string& out)
{
    out.append(static_cast<size_t>(level) * 2, ' ');
    out += e.IsTextRun() ? std::string("#text") : e.GetTagName();
    out += " " + std::to_string(e.GetTagCode());
    auto attribute = [&out](const char* name, const std::string& value) {
        if (!value.empty())
            out += std::string(" ") + name + "=" + value;
    };
    attribute("NAME", e.GetName());
    attribute("ID", e.GetId());
    attribute("ALIGN", e.GetAlignText());
    if (const auto* c = dynamic_cast<const CContainerElement*>(&e)) {
        attribute("CLASS", c->GetClass());
        attribute("STYLE", c->GetStyle());
    }
    for (const ParsedAttribute& a : e.GetKeptAttributes()) {
        if (a.name.empty())
            out += " " + a.value;
        else if (a.value.empty())
            out += " " + a.name;
        else
            out += " " + a.name + "=" + a.value;
    }
    if (!e.GetText().empty())
        out += " " + QuoteText(e.GetText());
    out += "\n";
}

} // namespace

std::string DumpElementTree(const CTreeNode* node)
{
    std::string out;
    const CTreeNode* n = node;
    int level = 0;
    while (n) {
        // A node without an element gets no line, but its children are still visited, one level
        // deeper.
        if (const CElement* e = n->GetElement())
            DumpLine(*e, level, out);
        if (n->GetFirstChild()) {
            n = n->GetFirstChild();
            ++level;
            continue;
        }
        // Climbs from a finished branch to the nearest ancestor with a next sibling; stopping at
        // node keeps the walk out of the start node's own siblings. From a text at level 2 whose
        // parent has a sibling, one climb gives level 1, where that sibling is printed.
        while (n && n != node && !n->GetNextSibling()) {
            n = n->GetParent();
            --level;
        }
        n = (n && n != node) ? n->GetNextSibling() : nullptr;
    }
    return out;
}
