#include "elements/ObjectElements.h"

#include <array>

#include "platform/ComponentApplets.h"
#include "text/Source.h"
#include "util/AsciiText.h"
#include "util/LinkRules.h"
#include "util/QuoteText.h"
#include "util/UrlHelpers.h"

using V = AttributeValue;
using W = AttributeWrite;

// --- APPLET and PARAM -----------------------------------------------------

namespace {

// CODE and ARCHIVE name class files. One held as an absolute local path
// or a file address is written relative to the page, as links are; any
// other is written as held (CODE in quotes).
void WriteClassFileValue(CElement& element, CSource& out, const AttributeRow& row, const std::string& value,
                         bool quote)
{
    const std::string bare = StripQuotes(value);
    if (bare.empty())
        return;
    const bool absolute =
        (bare[0] == '/' && bare.rfind("//", 0) != 0) || ascii::StartsWithNoCase(bare, "file:");
    if (absolute)
        CElementAttributes::WriteValue(out, row, WriteLinkValue(element, out, value));
    else if (quote)
        CElementAttributes::WriteQuoted(out, row, value);
    else
        CElementAttributes::WriteValue(out, row, value);
}

} // namespace

std::span<const AttributeRow> CAppletElement::OwnAttributes()
{
    // CODEBASE's own rules: a relative folder is made absolute against the
    // page folder when read (StoreFileReference), else kept without
    // quotes; it is written relative to the page, "./" when it is the
    // page's own folder.
    static constexpr AttributeRow kRows[] = {
        AttributeRow(ATTR_CODEBASE, "CODEBASE", V::Link, &CAppletElement::m_strCodeBase)
            .ReadBy([](CElement& e, const ParsedAttribute& a) {
                static_cast<CAppletElement&>(e).m_strCodeBase =
                    StoreFileReference(e, a.value, {.stripWhenKept = true, .dropFileScheme = false});
            })
            .WrittenBy([](CElement& e, CSource& out, const AttributeRow& row) {
                const std::string& codeBase = static_cast<CAppletElement&>(e).m_strCodeBase;
                if (StripQuotes(codeBase).empty())
                    return;
                std::string link = WriteLinkValue(e, out, codeBase);
                if (StripQuotes(link).empty())
                    link = "\"./\"";
                CElementAttributes::WriteValue(out, row, link);
            }),
        AttributeRow(ATTR_ARCHIVE, "ARCHIVE", V::Text, &CAppletElement::m_strArchive)
            .WrittenBy([](CElement& e, CSource& out, const AttributeRow& row) {
                WriteClassFileValue(e, out, row, static_cast<CAppletElement&>(e).m_strArchive, false);
            }),
        AttributeRow(ATTR_CODE, "CODE", V::Text, &CAppletElement::m_strCode)
            .Read(AttributeRead::WithoutQuotes)
            .WrittenBy([](CElement& e, CSource& out, const AttributeRow& row) {
                WriteClassFileValue(e, out, row, static_cast<CAppletElement&>(e).m_strCode, true);
            }),
        AttributeRow(ATTR_NAME, "NAME", V::Text, AttributeHome::Name)
            .Read(AttributeRead::WithoutQuotes)
            .Written(W::QuotedIfBare),
        AttributeRow(ATTR_ALT, "ALT", V::Text, &CAppletElement::m_strAlt),
        AttributeRow(ATTR_ALIGN, "ALIGN", V::Keyword, AttributeHome::Align).Markup(),
        AttributeRow(ATTR_WIDTH, "WIDTH", V::Length, &CAppletElement::m_strWidth),
        AttributeRow(ATTR_HEIGHT, "HEIGHT", V::Length, &CAppletElement::m_strHeight),
        AttributeRow(ATTR_HSPACE, "HSPACE", V::Number, &CAppletElement::m_strHSpace),
        AttributeRow(ATTR_VSPACE, "VSPACE", V::Number, &CAppletElement::m_strVSpace),
    };
    return kRows;
}

bool CParamElement::IsComponentFile()
{
    static constexpr std::array<int, 2> kApplet{TAG_APPLET, 0};
    const auto* applet = dynamic_cast<const CAppletElement*>(FindEnclosing(kApplet, false));
    return applet && IsComponentFileParam(applet->m_strCode, GetName());
}

std::span<const AttributeRow> CParamElement::OwnAttributes()
{
    // VALUE's own rules: a component's file parameter (NAME read before
    // it) is held as an absolute path below the page folder, written
    // relative to the saved page and as a "file:" address in the source
    // view; any other value is held and written as read, without quotes.
    static constexpr AttributeRow kRows[] = {
        AttributeRow(ATTR_NAME, "NAME", V::Text, AttributeHome::Name)
            .Read(AttributeRead::WithoutQuotes)
            .Written(W::QuotedIfBare),
        AttributeRow(ATTR_VALUE, "VALUE", V::Text, &CParamElement::m_strValue)
            .ReadBy([](CElement& e, const ParsedAttribute& a) {
                auto& param = static_cast<CParamElement&>(e);
                std::string value = StripQuotes(a.value);
                // A quoted value that is only blanks or a quote (a space or
                // tab delimiter, a quote as text qualifier) keeps them: the
                // stripping would leave nothing to write.
                if (value.empty() && a.value.size() > 2 &&
                    (a.value.front() == '"' || a.value.front() == '\'') && a.value.back() == a.value.front())
                    value = a.value.substr(1, a.value.size() - 2);
                const std::string folder = StripQuotes(PageFolderOf(e));
                if (!value.empty() && !folder.empty() && param.IsComponentFile())
                    value = MakeAbsoluteLink(folder, value);
                param.m_strValue = value;
            })
            .WrittenBy([](CElement& e, CSource& out, const AttributeRow& row) {
                auto& param = static_cast<CParamElement&>(e);
                std::string value = StripQuotes(param.m_strValue);
                if (value.empty())
                    value = param.m_strValue.str(); // blanks or a quote alone, as read
                if (value.empty())
                    return;
                if (!param.IsComponentFile())
                    CElementAttributes::WriteQuoted(out, row, value);
                else if (out.IsPlainMode())
                    WriteLinkAttribute(e, out, row.name, value);
                else
                    CElementAttributes::WriteQuoted(out, row, MakeFileUrl(value));
            }),
    };
    return kRows;
}

// --- OBJECT, EMBED and BGSOUND --------------------------------------------

namespace {

// SRC, WIDTH, HEIGHT and ALIGN, as OBJECT and EMBED (T) hold them.
template <typename T>
constexpr AttributeRow kObjectBoxRows[] = {
    AttributeRow(ATTR_SRC, "SRC", V::Link, &T::m_strSrc).Written(W::Link),
    AttributeRow(ATTR_ALIGN, "ALIGN", V::Keyword, AttributeHome::Align).Markup(),
    AttributeRow(ATTR_WIDTH, "WIDTH", V::Length, &T::m_strWidth),
    AttributeRow(ATTR_HEIGHT, "HEIGHT", V::Length, &T::m_strHeight),
};

} // namespace

std::span<const AttributeRow> CObjectElement::OwnAttributes()
{
    return kObjectBoxRows<CObjectElement>;
}

void CObjectElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CObjectElement*>(&other))
        m_box = o->m_box;
    CElementClass::CopyFrom(other);
}

std::span<const AttributeRow> CEmbedElement::OwnAttributes()
{
    return kObjectBoxRows<CEmbedElement>;
}

void CEmbedElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CEmbedElement*>(&other)) {
        m_box = o->m_box;
        m_nKind = o->m_nKind;
    }
    CElementClass::CopyFrom(other);
}

std::span<const AttributeRow> CBgSoundElement::OwnAttributes()
{
    // SRC's own read rule: a relative file reference is made absolute
    // against the page folder (StoreFileReference); it is written relative
    // to the saved page, and as a "file://" address in a copy.
    static constexpr AttributeRow kRows[] = {
        AttributeRow(ATTR_SRC, "SRC", V::Link, &CBgSoundElement::m_strSrc)
            .ReadBy([](CElement& e, const ParsedAttribute& a) {
                static_cast<CBgSoundElement&>(e).m_strSrc = StoreFileReference(e, a.value, {});
            })
            .Written(W::Link),
        AttributeRow(ATTR_LOOP, "LOOP", V::Number, &CBgSoundElement::m_strLoop),
    };
    return kRows;
}
