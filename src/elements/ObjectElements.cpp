#include "elements/ObjectElements.h"

#include "util/HtmlColor.h"
#include "util/QuoteText.h"

// --- APPLET and PARAM -----------------------------------------------------

void CAppletElement::SetAttributes(std::span<const ParsedAttribute> rows)
{
    for (const ParsedAttribute& row : rows) {
        switch (row.code) {
        case ATTR_ALIGN:
            SetAlignText(row.value);
            break;
        case ATTR_ALT:
            m_strAlt = row.value;
            break;
        case ATTR_HEIGHT:
            m_strHeight = row.value;
            break;
        case ATTR_HSPACE:
            m_strHSpace = row.value;
            break;
        case ATTR_NAME:
            SetName(StripQuotes(row.value));
            break;
        case ATTR_VSPACE:
            m_strVSpace = row.value;
            break;
        case ATTR_WIDTH:
            m_strWidth = row.value;
            break;
        case ATTR_CODEBASE:
            m_strCodeBase =
                StoreFileReference(*this, row.value, {.stripWhenKept = true, .dropFileScheme = false});
            break;
        case ATTR_CODE:
            m_strCode = StripQuotes(row.value);
            break;
        case ATTR_ARCHIVE:
            m_strArchive = row.value;
            break;
        default:
            TakeContainerAttribute(*this, row);
            break;
        }
    }
}

void CAppletElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CAppletElement*>(&other)) {
        m_strCode = o->m_strCode;
        m_strCodeBase = o->m_strCodeBase;
        m_strAlt = o->m_strAlt;
        m_strHeight = o->m_strHeight;
        m_strWidth = o->m_strWidth;
        m_strHSpace = o->m_strHSpace;
        m_strVSpace = o->m_strVSpace;
        m_strArchive = o->m_strArchive;
    }
    CContainerElement::CopyFrom(other);
}

void CParamElement::SetAttributes(std::span<const ParsedAttribute> rows)
{
    for (const ParsedAttribute& row : rows) {
        if (row.code == ATTR_NAME)
            SetName(StripQuotes(row.value));
        else if (row.code == ATTR_VALUE)
            m_strValue = StripQuotes(row.value);
        else
            KeepAttribute(row);
    }
}

void CParamElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CParamElement*>(&other))
        m_strValue = o->m_strValue;
    CElement::CopyFrom(other);
}

// --- OBJECT, EMBED and BGSOUND --------------------------------------------

bool ObjectBox::Take(CElement& element, LeanString& src, const ParsedAttribute& row)
{
    switch (row.code) {
    case ATTR_ALIGN:
        element.SetAlignText(row.value);
        return true;
    case ATTR_HEIGHT:
        height = row.value;
        return true;
    case ATTR_WIDTH:
        width = row.value;
        return true;
    case ATTR_SRC:
        src = row.value;
        return true;
    default:
        return false;
    }
}

void CObjectElement::SetAttributes(std::span<const ParsedAttribute> rows)
{
    for (const ParsedAttribute& row : rows)
        if (!m_box.Take(*this, m_strSrc, row))
            TakeRootAttribute(*this, row);
}

void CObjectElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CObjectElement*>(&other)) {
        m_strSrc = o->m_strSrc;
        m_box = o->m_box;
    }
    CTagElement::CopyFrom(other);
}

void CEmbedElement::SetAttributes(std::span<const ParsedAttribute> rows)
{
    for (const ParsedAttribute& row : rows)
        if (!m_box.Take(*this, m_strSrc, row))
            TakeRootAttribute(*this, row);
}

void CEmbedElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CEmbedElement*>(&other)) {
        m_strSrc = o->m_strSrc;
        m_box = o->m_box;
        m_nKind = o->m_nKind;
    }
    CTagElement::CopyFrom(other);
}

void CBgSoundElement::SetAttributes(std::span<const ParsedAttribute> rows)
{
    for (const ParsedAttribute& row : rows) {
        if (row.code == ATTR_SRC)
            m_strSrc = StoreFileReference(*this, row.value, {});
        else if (row.code == ATTR_LOOP)
            m_strLoop = row.value;
        else
            TakeRootAttribute(*this, row);
    }
}

void CBgSoundElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CBgSoundElement*>(&other)) {
        m_strSrc = o->m_strSrc;
        m_strLoop = o->m_strLoop;
    }
    CTagElement::CopyFrom(other);
}

// --- MARQUEE --------------------------------------------------------------

namespace {

// The index of value (quotes removed, upper-cased) among words, or -1.
int KeywordIndex(const std::string& value, std::initializer_list<const char*> words)
{
    std::string key = StripQuotes(value);
    UpperCaseName(key);
    int index = 0;
    for (const char* word : words) {
        if (key == word)
            return index;
        ++index;
    }
    return -1;
}

// An upper-cased keyword attribute: its text and index, or empty and -1
// when it names none of words.
void TakeKeyword(std::string& text, int& index, const std::string& value, std::initializer_list<const char*> words)
{
    index = KeywordIndex(value, words);
    text = value;
    UpperCaseName(text);
    if (index < 0)
        text.clear();
}

} // namespace

void CMarqueeElement::SetAttributes(std::span<const ParsedAttribute> rows)
{
    for (const ParsedAttribute& row : rows) {
        switch (row.code) {
        case ATTR_ALIGN: {
            const int index = KeywordIndex(row.value, {"TOP", "MIDDLE", "BOTTOM"});
            if (index >= 0) { // any other value is dropped
                static const char* const kWords[] = {"\"TOP\"", "\"MIDDLE\"", "\"BOTTOM\""};
                m_strAlign = kWords[index];
                m_nAlign = index;
            }
            break;
        }
        case ATTR_BGCOLOR:
            m_strBgColor = row.value;
            m_crBackground = ParseHtmlColor(row.value);
            break;
        case ATTR_HEIGHT:
            m_strHeight = row.value;
            break;
        case ATTR_HSPACE:
            m_strHSpace = row.value;
            break;
        case ATTR_VSPACE:
            m_strVSpace = row.value;
            break;
        case ATTR_WIDTH:
            m_strWidth = row.value;
            break;
        case ATTR_BEHAVIOR:
            TakeKeyword(m_strBehavior.Edit(), m_nBehavior, row.value, {"SCROLL", "SLIDE", "ALTERNATE"});
            break;
        case ATTR_DIRECTION:
            TakeKeyword(m_strDirection.Edit(), m_nDirection, row.value, {"LEFT", "RIGHT"});
            break;
        case ATTR_SCROLLAMOUNT:
            m_strScrollAmount = row.value;
            break;
        case ATTR_SCROLLDELAY:
            m_strScrollDelay = row.value;
            break;
        case ATTR_LOOP:
            m_strLoop = row.value;
            break;
        default:
            TakeContainerAttribute(*this, row);
            break;
        }
    }
}

void CMarqueeElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CMarqueeElement*>(&other)) {
        m_strBgColor = o->m_strBgColor;
        m_strBehavior = o->m_strBehavior;
        m_strDirection = o->m_strDirection;
        m_strScrollAmount = o->m_strScrollAmount;
        m_strScrollDelay = o->m_strScrollDelay;
        m_strHeight = o->m_strHeight;
        m_strWidth = o->m_strWidth;
        m_strHSpace = o->m_strHSpace;
        m_strVSpace = o->m_strVSpace;
        m_strLoop = o->m_strLoop;
        m_strAlign = o->m_strAlign;
        m_crBackground = o->m_crBackground;
        m_nBehavior = o->m_nBehavior;
        m_nDirection = o->m_nDirection;
        m_nScrollAmount = o->m_nScrollAmount;
        m_nScrollDelay = o->m_nScrollDelay;
        m_nHeight = o->m_nHeight;
        m_nWidth = o->m_nWidth;
        m_nHSpace = o->m_nHSpace;
        m_nVSpace = o->m_nVSpace;
        m_nAlign = o->m_nAlign;
    }
    CContainerElement::CopyFrom(other);
}
