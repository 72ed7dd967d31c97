// The raw content readers the HTML reader and the element classes use.
#include "shell/RazoruApp.h"

#include "model/Element.h"
#include "util/AsciiText.h"

namespace {

// The first "</" + name (any case) at or after from, or npos.
size_t FindEndMarkerNoCase(std::string_view text, size_t from, std::string_view marker)
{
    if (marker.empty() || text.size() < marker.size())
        return std::string_view::npos;
    for (size_t at = text.find('<', from); at != std::string_view::npos && at + marker.size() <= text.size();
         at = text.find('<', at + 1))
        if (ascii::StartsWithNoCase(text.substr(at), marker))
            return at;
    return std::string_view::npos;
}

} // namespace

int CRazoruApp::ReadRawElementText(size_t& pos, std::string_view text, CElement& element)
{
    const std::string& name = element.GetTagName();
    if (name.size() >= 200)
        return 1;
    const size_t n = text.size();
    for (size_t at = text.find("</", pos); at != std::string_view::npos; at = text.find("</", at + 2)) {
        if (n - at <= name.size() + 2)
            return 1;
        size_t p = at + 2;
        while (p < n && text[p] == ' ')
            ++p;
        if (n - p < name.size())
            return 1;
        const size_t after = p + name.size();
        if (ascii::StartsWithNoCase(text.substr(p), name) && after < n &&
            (text[after] == ' ' || text[after] == '>')) {
            element.SetText(std::string(text.substr(pos, at - pos)));
            pos = at;
            return 1;
        }
    }
    return 1;
}

void CRazoruApp::ReadScriptOrTextAreaText(std::string& out, size_t& pos, std::string_view text, int tagCode)
{
    const std::string_view marker = tagCode == TAG_TEXTAREA ? "</textarea>" : "</script>";
    out.clear();
    if (pos >= text.size()) {
        pos = text.size();
        return;
    }
    const size_t at = FindEndMarkerNoCase(text, pos, marker);
    if (at == std::string_view::npos) {
        out.assign(text.substr(pos));
        pos = text.size();
        return;
    }
    out.assign(text.substr(pos, at - pos));
    pos = at + marker.size();
}
