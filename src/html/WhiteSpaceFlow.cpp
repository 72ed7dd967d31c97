#include "html/WhiteSpaceFlow.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "model/ContainerElement.h"
#include "model/Element.h"
#include "model/PageTree.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "util/AsciiText.h"

namespace {

bool NameIsOneOf(std::string_view name, std::initializer_list<std::string_view> names)
{
    for (std::string_view n : names)
        if (n.size() == name.size() && ascii::StartsWithNoCase(name, n))
            return true;
    return false;
}

// Elements the table has no code for, by name, as browsers lay them out.
FlowRole FlowRoleOfName(std::string_view name)
{
    if (NameIsOneOf(name, {"article", "aside", "details", "dialog", "dd", "figcaption", "figure", "footer",
                           "header", "hgroup", "main", "nav", "section", "summary", "search", "optgroup",
                           "option", "colgroup", "col", "tbody", "thead", "tfoot"}))
        return FlowRole::Block;
    if (NameIsOneOf(name, {"button", "iframe", "video", "audio", "canvas", "svg", "math", "meter", "progress",
                           "keygen", "output"}))
        return FlowRole::Atom;
    if (NameIsOneOf(name, {"template", "noembed", "param", "source", "track", "wbr", "datalist"}))
        return FlowRole::Hidden;
    return FlowRole::Inline;
}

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

FlowRole FlowRoleOf(const CElement& element)
{
    switch (element.GetTagCode()) {
    case TAG_HTML: case TAG_BODY: case TAG_P: case TAG_DIV: case TAG_H1: case TAG_H2: case TAG_H3: case TAG_H4:
    case TAG_H5: case TAG_H6: case TAG_UL: case TAG_OL: case TAG_DIR: case TAG_MENU: case TAG_LI: case TAG_DL:
    case TAG_DT: case TAG_DD: case TAG_TABLE: case TAG_CAPTION: case TAG_TR: case TAG_TD: case TAG_TH:
    case TAG_THEAD: case TAG_TBODY: case TAG_TFOOT: case TAG_BLOCKQUOTE: case TAG_CENTER: case TAG_PRE:
    case TAG_LISTING: case TAG_XMP: case TAG_ADDRESS: case TAG_FORM: case TAG_HR: case TAG_FIELDSET:
    case TAG_LEGEND: case TAG_FRAMESET: case TAG_FRAME: case TAG_ISINDEX:
        return FlowRole::Block;
    case TAG_BR:
        return FlowRole::LineBreak;
    case TAG_IMG: case TAG_INPUT: case TAG_SELECT: case TAG_TEXTAREA: case TAG_EMBED: case TAG_OBJECT:
    case TAG_APPLET: case TAG_MARQUEE:
        return FlowRole::Atom;
    case TAG_COMMENT: case TAG_HEAD: case TAG_TITLE: case TAG_META: case TAG_LINK: case TAG_BASE:
    case TAG_SCRIPT: case TAG_STYLE: case TAG_NOSCRIPT: case TAG_NOFRAMES: case TAG_SERVER_SCRIPT:
    case TAG_SERVER_TAG: case TAG_BGSOUND: case TAG_AREA: case TAG_PARAM: case TAG_DOCTYPE: case TAG_MAP:
    case TAG_COL: case TAG_COLGROUP: case TAG_NEXTID:
        return FlowRole::Hidden;
    case TAG_UNKNOWN:
        return FlowRoleOfName(element.GetTagName());
    default:
        return FlowRole::Inline;
    }
}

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
