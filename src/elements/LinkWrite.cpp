// Writers of the anchor and the head links.
#include "elements/LinkElements.h"
#include "html/Source.h"
#include "util/QuoteText.h"
#include "util/UrlHelpers.h"

namespace {

// A head link's address: trimmed, "http://" put in front of a web address
// written without a scheme, local paths as "file://" addresses.
std::string HeadLinkValue(const std::string& value)
{
    std::string link = StripQuotes(value);
    if (IsWebAddress(link) && GetUrlScheme(link).empty())
        link = "http://" + link.substr(link.find_first_not_of(" \t"));
    return MakeFileUrl(link);
}

} // namespace

int CAnchorElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine, [this](CSource& o) {
        WriteLinkAttribute(*this, o, "HREF", m_strHref);
        WriteValueAttribute(o, "ID", GetId());
        WriteValueAttribute(o, "NAME", GetName());
        WriteValueAttribute(o, "REL", m_strRel);
        WriteValueAttribute(o, "TITLE", m_strTitle);
        WriteQuotedIfSet(o, "TARGET", m_strTarget);
        WriteValueAttribute(o, "REV", m_strRev);
        WriteValueAttribute(o, "onMouseOver", m_strOnMouseOver);
        WriteValueAttribute(o, "onMouseOut", m_strOnMouseOut);
    });
}

int CLinkElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine, [this](CSource& o) {
        WriteValueAttribute(o, "REL", m_strRel);
        WriteValueAttribute(o, "REV", m_strRev);
        WriteLinkAttribute(*this, o, "HREF", m_strHref);
        WriteValueAttribute(o, "TITLE", m_strTitle);
    });
}

int CBaseHrefElement::WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine)
{
    return WriteWithAttributes(out, tagCode, phase, depth, indent, newLine, [this](CSource& o) {
        if (!StripQuotes(m_strHref).empty())
            WriteQuotedAttribute(o, "HREF", HeadLinkValue(m_strHref));
        if (!StripQuotes(m_strTarget).empty())
            WriteQuotedAttribute(o, "TARGET", StripQuotes(m_strTarget));
    });
}
