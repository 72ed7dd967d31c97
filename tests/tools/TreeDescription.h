// Builds an element tree from a small indented description, for the writer
// tests and pagetool's sample tree. The format, one element per line:
//
//   # a comment line (ignored), as are blank lines
//   @frameset            the page is a frameset page (before the first element)
//   @encoding NAME       the page's encoding, such as windows-1252 (ditto)
//   HTML                 a tag by name; two blanks of indent per level
//     BODY bgcolor=#fff  attributes follow the name: name=value or a bare name;
//                        a value may be quoted with " or ' and keeps its quotes
//       P class=x style="color:red"   CLASS and STYLE of a container
//         "a & b\r\n"    a text run; \\ \" \r \n \t are escapes
//       !-- note         a comment whose text is "note"
//       FOO a=1          a name the tag table does not know (code 5130)
//
// Tags whose kind has no end tag are CTagElement, other tags
// CContainerElement, unknown names CTagElement with the read name.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/ContainerElement.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagElement.h"
#include "util/AppHoldings.h"
#include "util/TextEncoding.h"

struct TreeDescriptionResult {
    bool ok = false;
    std::string error; // the line number and what is wrong
    TextEncoding encoding = TextEncoding::Utf8;
};

namespace treedesc {

inline std::string Unescape(std::string_view s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\' || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        const char c = s[++i];
        out += c == 'r' ? '\r' : c == 'n' ? '\n' : c == 't' ? '\t' : c;
    }
    return out;
}

// Splits "name=value name2 name3='a b'" into name/value pairs.
inline std::vector<std::pair<std::string, std::string>> SplitAttributes(std::string_view s)
{
    std::vector<std::pair<std::string, std::string>> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && s[i] == ' ')
            ++i;
        if (i >= s.size())
            break;
        size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '=')
            ++i;
        std::string name(s.substr(start, i - start));
        std::string value;
        if (i < s.size() && s[i] == '=') {
            ++i;
            start = i;
            if (i < s.size() && (s[i] == '"' || s[i] == '\'')) {
                const char q = s[i++];
                while (i < s.size() && s[i] != q)
                    ++i;
                if (i < s.size())
                    ++i;
            } else {
                while (i < s.size() && s[i] != ' ')
                    ++i;
            }
            value = std::string(s.substr(start, i - start));
        }
        out.emplace_back(std::move(name), std::move(value));
    }
    return out;
}

} // namespace treedesc

// Builds the tree into doc (which must have no tree yet): the tree's root is
// an element without a tag, the described elements hang below it.
inline TreeDescriptionResult BuildTreeFromDescription(CRazoruDoc& doc, const CAppHoldings& app,
                                                      std::string_view description)
{
    TreeDescriptionResult result;
    CPageTree* tree = doc.CreatePageTree(std::make_unique<CElement>());
    std::vector<CTreeNode*> parents{tree->GetRoot()};
    int lineNo = 0;
    size_t pos = 0;
    auto fail = [&](const std::string& what) {
        result.error = "line " + std::to_string(lineNo) + ": " + what;
        return result;
    };
    while (pos <= description.size()) {
        size_t end = description.find('\n', pos);
        if (end == std::string_view::npos)
            end = description.size();
        std::string_view line = description.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        size_t blanks = line.find_first_not_of(' ');
        if (blanks == std::string_view::npos || line[blanks] == '#')
            continue;
        std::string_view body = line.substr(blanks);
        if (body.starts_with("@frameset")) {
            doc.m_bFrameset = true;
            continue;
        }
        if (body.starts_with("@encoding ")) {
            if (!FindTextEncoding(body.substr(10), result.encoding))
                return fail("unknown encoding");
            continue;
        }
        if (blanks % 2 != 0)
            return fail("odd indent");
        const size_t level = blanks / 2 + 1;
        if (level > parents.size())
            return fail("indent deeper than one level below the line before");
        parents.resize(level);

        std::unique_ptr<CElement> e;
        TagTableEntry row;
        if (body.front() == '"') {
            if (body.size() < 2 || body.back() != '"')
                return fail("text without closing quote");
            LookupTagRow(app.GetTagTables(), TAG_TEXT, row);
            e = std::make_unique<CElement>(&doc, row);
            e->SetText(treedesc::Unescape(body.substr(1, body.size() - 2)));
        } else if (body.starts_with("!--")) {
            LookupTagRow(app.GetTagTables(), TAG_COMMENT, row);
            e = std::make_unique<CElement>(&doc, row);
            std::string_view text = body.substr(3);
            if (!text.empty() && text.front() == ' ')
                text.remove_prefix(1);
            e->SetText(std::string(text));
        } else {
            const size_t nameEnd = std::min(body.find(' '), body.size());
            std::string name(body.substr(0, nameEnd));
            const TagTableEntry* found = app.GetTagTables()->FindTagByName(name);
            if (found && found->code != TAG_TEXT && found->code != TAG_COMMENT) {
                row = *found;
            } else {
                LookupTagRow(app.GetTagTables(), TAG_UNKNOWN, row);
                row.name = std::string(body.substr(0, nameEnd));
            }
            const bool container = !(row.kind & KIND_EMPTY) && row.code != TAG_UNKNOWN;
            std::vector<ParsedAttribute> attributes;
            std::string cls, style;
            for (auto& [n, v] : treedesc::SplitAttributes(body.substr(nameEnd))) {
                std::string key = n;
                const int code = app.GetTagTables()->FindAttributeCode(key);
                if (container && code == ATTR_CLASS)
                    cls = v;
                else if (container && code == ATTR_STYLE)
                    style = v;
                else
                    attributes.push_back({code, n, v});
            }
            if (container) {
                auto c = std::make_unique<CContainerElement>(&doc, row);
                c->SetClass(cls);
                c->SetStyle(style);
                e = std::move(c);
            } else {
                e = std::make_unique<CTagElement>(&doc, row);
            }
            e->SetAttributes(attributes);
        }
        CTreeNode* node = tree->AppendChild(parents.back(), std::move(e));
        parents.push_back(node);
    }
    result.ok = true;
    return result;
}
