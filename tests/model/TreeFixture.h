// Model fixture with helpers that build small trees from a compact text
// ("P(ab B(cd)) P()": upper-case words are elements of their own classes,
// lower-case words text runs, parentheses hold children) and dump them back
// in the same form.
#pragma once

#include <cctype>
#include <map>
#include <string>

#include "ModelFixture.h"
#include "model/ElementFactory.h"
#include "model/TreeNode.h"

class TreeTest : public ModelTest {
protected:
    static int CodeOf(const std::string& name)
    {
        static const std::map<std::string, int> codes = {
            {"P", TAG_P},           {"B", TAG_B},          {"I", TAG_I},   {"DIV", TAG_DIV},
            {"BODY", TAG_BODY},     {"TABLE", TAG_TABLE},  {"TR", TAG_TR}, {"TD", TAG_TD},
            {"FORM", TAG_FORM},     {"IMG", TAG_IMG},      {"A", TAG_A},   {"MAP", TAG_MAP},
            {"HTML", TAG_HTML},     {"UL", TAG_UL},        {"LI", TAG_LI}, {"FRAMESET", TAG_FRAMESET},
            {"SCRIPT", TAG_SCRIPT}, {"LINK", TAG_LINK},    {"HR", TAG_HR}, {"FRAME", TAG_FRAME},
            {"EMBED", TAG_EMBED},   {"APPLET", TAG_APPLET}};
        auto it = codes.find(name);
        EXPECT_NE(it, codes.end()) << name;
        return it == codes.end() ? TAG_DIV : it->second;
    }

    // Appends the trees described by spec under parent.
    void Build(CElement* parent, const std::string& spec)
    {
        size_t pos = 0;
        BuildList(parent, spec, pos);
    }

    // The children of node in the same form.
    static std::string Dump(const CTreeNode* node)
    {
        std::string out;
        for (const CTreeNode* c = node->GetFirstChild(); c; c = c->GetNextSibling()) {
            if (!out.empty())
                out += " ";
            const CElement* e = c->GetElement();
            if (e->IsTextRun()) {
                out += e->GetText();
                continue;
            }
            out += e->GetTagName() + "(" + Dump(c) + ")";
        }
        return out;
    }

    // A page body under an HTML root.
    CElement* Body(const std::string& spec = "")
    {
        CElement* html = Root(TAG_HTML);
        CElement* body = Add(html, TAG_BODY);
        Build(body, spec);
        return body;
    }

    CPageTree& Tree() { return *doc->GetPageTree(); }

    // The n-th node of node's subtree in document order (0: node itself).
    static CTreeNode* Nth(CTreeNode* node, int n)
    {
        CTreeNode* at = node;
        for (int i = 0; i < n && at; ++i)
            at = CPageTree::NextInOrder(at, node);
        return at;
    }

private:
    void BuildList(CElement* parent, const std::string& spec, size_t& pos)
    {
        while (pos < spec.size()) {
            while (pos < spec.size() && spec[pos] == ' ')
                ++pos;
            if (pos >= spec.size() || spec[pos] == ')')
                return;
            size_t end = pos;
            while (end < spec.size() && std::isalnum(static_cast<unsigned char>(spec[end])))
                ++end;
            std::string word = spec.substr(pos, end - pos);
            pos = end;
            if (std::islower(static_cast<unsigned char>(word[0]))) {
                CElement* run = Add(parent, TAG_TEXT);
                run->SetText(word);
                continue;
            }
            CElement* e = Tree()
                              .AppendChild(parent->GetTreeNode(), CreateElementOfTag(doc.get(), CodeOf(word)))
                              ->GetElement();
            if (pos < spec.size() && spec[pos] == '(') {
                ++pos;
                BuildList(e, spec, pos);
                ++pos; // ')'
            }
        }
    }
};
