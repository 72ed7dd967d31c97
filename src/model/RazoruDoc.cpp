/*
 * Holds a page's document state: the tree it owns, the current character format, its location and
 * the facts noted when it was read. The format lives in two places. While an edit format is
 * attached through m_pEditFormat, reads come from it; otherwise they come from the document's own
 * fields. The single-field setters write both, so the document's fields stay current for when no
 * edit format is attached, whereas SetCharFormat writes only the side in use.
 */
#include "model/RazoruDoc.h"

#include "platform/Prompt.h"

#include "util/AppHoldings.h"

CRazoruDoc::CRazoruDoc()
{
    // Without the application's holdings the fields keep the initial values of their declarations.
    if (AppHoldings()) {
        m_nFontSize = AppHoldings()->m_nDefaultFontSize;
        m_crText = AppHoldings()->m_crPageText;
        m_crBack = AppHoldings()->m_crPageBack;
        m_nAlignment = AppHoldings()->m_nDefaultAlignment;
        // The starting size and text colour are kept a second time, since SetFontSize and
        // SetTextColor overwrite the current ones.
        m_nDefaultFontSize = m_nFontSize;
        m_crDefaultText = m_crText;
        AppHoldings()->GetDefaultFontName(m_strDefaultFace);
    }
}

CRazoruDoc::~CRazoruDoc()
{
    // The elements go before the document they point at.
    m_pPageTree.reset();
}

// The document owns the tree and hands out a plain pointer. A second call frees the earlier tree,
// so pointers to it or into it must not be kept across the call.
CPageTree* CRazoruDoc::CreatePageTree(std::unique_ptr<CElement> root)
{
    m_pPageTree = std::make_unique<CPageTree>(this, std::move(root));
    return m_pPageTree.get();
}

// --- Current format --------------------------------------------------------

template <typename T, typename Get> T CRazoruDoc::GetFormatField(Get viewField, const T& docField) const
{
    // The cast brings the edit format's field to the document field's type, so the two may be
    // declared with different types.
    return m_pEditFormat ? static_cast<T>(viewField(*m_pEditFormat)) : docField;
}

// With an edit format attached, SetFontSize(5) sets both its size and m_nFontSize to 5; without
// one, only m_nFontSize changes.
template <typename T, typename Set> void CRazoruDoc::SetFormatField(Set viewField, T& docField, T value)
{
    if (m_pEditFormat)
        viewField(*m_pEditFormat, value);
    docField = value;
}

// The view's field of a format, read and written.
#define FORMAT_FIELD_GET(field) [](const TextFormat& f) { return f.field; }
// The value parameter is generic, so the same macro serves the int, colour and bool fields.
#define FORMAT_FIELD_SET(field) [](TextFormat& f, auto v) { f.field = v; }

int CRazoruDoc::GetFontSize() const
{
    return GetFormatField(FORMAT_FIELD_GET(size), m_nFontSize);
}
void CRazoruDoc::SetFontSize(int size)
{
    SetFormatField(FORMAT_FIELD_SET(size), m_nFontSize, size);
}
COLORREF CRazoruDoc::GetTextColor() const
{
    return GetFormatField(FORMAT_FIELD_GET(textColor), m_crText);
}
void CRazoruDoc::SetTextColor(COLORREF c)
{
    SetFormatField(FORMAT_FIELD_SET(textColor), m_crText, c);
}
COLORREF CRazoruDoc::GetBackColor() const
{
    return GetFormatField(FORMAT_FIELD_GET(backColor), m_crBack);
}
void CRazoruDoc::SetBackColor(COLORREF c)
{
    SetFormatField(FORMAT_FIELD_SET(backColor), m_crBack, c);
}
bool CRazoruDoc::GetBold() const
{
    return GetFormatField(FORMAT_FIELD_GET(bold), m_bBold);
}
// Bold and strong are separate flags: clearing bold leaves strong as it was, and text may still
// count as bold in IsCurrentCharFormat.
void CRazoruDoc::SetBold(bool on)
{
    SetFormatField(FORMAT_FIELD_SET(bold), m_bBold, on);
}
bool CRazoruDoc::GetItalic() const
{
    return GetFormatField(FORMAT_FIELD_GET(italic), m_bItalic);
}
void CRazoruDoc::SetItalic(bool on)
{
    SetFormatField(FORMAT_FIELD_SET(italic), m_bItalic, on);
}
bool CRazoruDoc::GetEmphasis() const
{
    return GetFormatField(FORMAT_FIELD_GET(emphasis), m_bEmphasis);
}
// Emphasis is likewise kept apart from italic, so neither setter changes the other's flag.
void CRazoruDoc::SetEmphasis(bool on)
{
    SetFormatField(FORMAT_FIELD_SET(emphasis), m_bEmphasis, on);
}
bool CRazoruDoc::GetTeletype() const
{
    return GetFormatField(FORMAT_FIELD_GET(teletype), m_bTeletype);
}
void CRazoruDoc::SetTeletype(bool on)
{
    SetFormatField(FORMAT_FIELD_SET(teletype), m_bTeletype, on);
}
bool CRazoruDoc::GetUnderline() const
{
    return GetFormatField(FORMAT_FIELD_GET(underline), m_bUnderline);
}
void CRazoruDoc::SetUnderline(bool on)
{
    SetFormatField(FORMAT_FIELD_SET(underline), m_bUnderline, on);
}
bool CRazoruDoc::GetStrikeOut() const
{
    return GetFormatField(FORMAT_FIELD_GET(strike), m_bStrike);
}
void CRazoruDoc::SetStrikeOut(bool on)
{
    SetFormatField(FORMAT_FIELD_SET(strike), m_bStrike, on);
}
bool CRazoruDoc::GetStrong() const
{
    return GetFormatField(FORMAT_FIELD_GET(strong), m_bStrong);
}
void CRazoruDoc::SetStrong(bool on)
{
    SetFormatField(FORMAT_FIELD_SET(strong), m_bStrong, on);
}
bool CRazoruDoc::GetSubscript() const
{
    return GetFormatField(FORMAT_FIELD_GET(subscript), m_bSubscript);
}
// Turning subscript on does not turn superscript off; a caller that wants just one of them clears
// the other itself.
void CRazoruDoc::SetSubscript(bool on)
{
    SetFormatField(FORMAT_FIELD_SET(subscript), m_bSubscript, on);
}
bool CRazoruDoc::GetSuperscript() const
{
    return GetFormatField(FORMAT_FIELD_GET(superscript), m_bSuperscript);
}
void CRazoruDoc::SetSuperscript(bool on)
{
    SetFormatField(FORMAT_FIELD_SET(superscript), m_bSuperscript, on);
}
bool CRazoruDoc::GetBlink() const
{
    return GetFormatField(FORMAT_FIELD_GET(blink), m_bBlink);
}
void CRazoruDoc::SetBlink(bool on)
{
    SetFormatField(FORMAT_FIELD_SET(blink), m_bBlink, on);
}
int CRazoruDoc::GetAlignment() const
{
    return GetFormatField(FORMAT_FIELD_GET(alignment), m_nAlignment);
}
void CRazoruDoc::SetAlignment(int a)
{
    SetFormatField(FORMAT_FIELD_SET(alignment), m_nAlignment, a);
}
bool CRazoruDoc::GetPreformatted() const
{
    return GetFormatField(FORMAT_FIELD_GET(preformatted), m_bPreformatted);
}
void CRazoruDoc::SetPreformatted(bool on)
{
    SetFormatField(FORMAT_FIELD_SET(preformatted), m_bPreformatted, on);
}
bool CRazoruDoc::GetLink() const
{
    return GetFormatField(FORMAT_FIELD_GET(link), m_bLink);
}
void CRazoruDoc::SetLink(bool on)
{
    SetFormatField(FORMAT_FIELD_SET(link), m_bLink, on);
}
bool CRazoruDoc::GetPlainLink() const
{
    return GetFormatField(FORMAT_FIELD_GET(plainLink), m_bPlainLink);
}
void CRazoruDoc::SetPlainLink(bool on)
{
    SetFormatField(FORMAT_FIELD_SET(plainLink), m_bPlainLink, on);
}
bool CRazoruDoc::GetHeading() const
{
    return GetFormatField(FORMAT_FIELD_GET(heading), m_bHeading);
}
void CRazoruDoc::SetHeading(bool on)
{
    SetFormatField(FORMAT_FIELD_SET(heading), m_bHeading, on);
}

bool CRazoruDoc::GetDefaultTextColorFlag() const
{
    return GetFormatField(FORMAT_FIELD_GET(defaultTextColor), m_bDefaultTextColor);
}
// Setting a text colour does not touch this flag, nor does the flag change the colour, so a caller
// that changes one must see to the other.
void CRazoruDoc::SetDefaultTextColorFlag(bool on)
{
    SetFormatField(FORMAT_FIELD_SET(defaultTextColor), m_bDefaultTextColor, on);
}

void CRazoruDoc::GetCharFormat(TextFormat& out) const
{
    if (m_pEditFormat) {
        // The two font slots belong to the caller's format, so they are put back after the
        // whole-format copy that would overwrite them.
        const int slot = out.fontSlot;
        const int companion = out.fontSlotCompanion;
        out = *m_pEditFormat;
        out.fontSlot = slot;
        out.fontSlotCompanion = companion;
        return;
    }
    // Here the fields are assigned one by one, and one that is not named, such as a font slot,
    // keeps what the caller had in it. The format passed in must therefore be initialised already.
    out.size = m_nFontSize;
    out.bold = m_bBold;
    out.textColor = m_crText;
    out.preformatted = m_bPreformatted;
    out.alignment = m_nAlignment;
    // The face goes out as stored, possibly still kUseDefaultFace; GetFaceName is the way to a
    // resolved name.
    out.faceName = m_strFaceName;
    out.italic = m_bItalic;
    out.emphasis = m_bEmphasis;
    out.teletype = m_bTeletype;
    out.underline = m_bUnderline;
    out.strike = m_bStrike;
    out.strong = m_bStrong;
    out.subscript = m_bSubscript;
    out.superscript = m_bSuperscript;
    out.blink = m_bBlink;
    out.link = m_bLink;
    out.plainLink = m_bPlainLink;
    out.heading = m_bHeading;
}

void CRazoruDoc::SetCharFormat(const TextFormat& f)
{
    // The edit format is replaced whole, font slots included, and the document's own fields stay
    // as they were, unlike with the single-field setters.
    if (m_pEditFormat) {
        *m_pEditFormat = f;
        return;
    }
    m_nFontSize = f.size;
    m_bBold = f.bold;
    m_crText = f.textColor;
    m_bPreformatted = f.preformatted;
    m_nAlignment = f.alignment;
    m_strFaceName = f.faceName;
    m_bItalic = f.italic;
    m_bEmphasis = f.emphasis;
    m_bUnderline = f.underline;
    m_bStrike = f.strike;
    m_bStrong = f.strong;
    m_bSubscript = f.subscript;
    m_bSuperscript = f.superscript;
    m_bTeletype = f.teletype;
    m_bBlink = f.blink;
}

// Tells whether text in format f would match the current one. Neither branch compares alignment or
// blink, so formats that differ only there count as the same.
bool CRazoruDoc::IsCurrentCharFormat(const TextFormat& f) const
{
    if (m_pEditFormat) {
        const TextFormat& v = *m_pEditFormat;
        // Bold and strong must each match here, as both sides are complete formats.
        return f.size == v.size && f.bold == v.bold && f.strong == v.strong && f.textColor == v.textColor &&
               f.backColor == v.backColor && f.preformatted == v.preformatted && f.faceName == v.faceName &&
               f.italic == v.italic && f.emphasis == v.emphasis && f.underline == v.underline &&
               f.strike == v.strike && f.subscript == v.subscript && f.superscript == v.superscript &&
               f.teletype == v.teletype && f.link == v.link;
    }
    // The document's bold and strong are joined for the bold test: with m_bBold off and m_bStrong
    // on, f matches only if both its bold and its strong are on.
    return f.size == m_nFontSize && f.textColor == m_crText && f.preformatted == m_bPreformatted &&
           f.faceName == m_strFaceName && f.italic == m_bItalic && f.emphasis == m_bEmphasis &&
           f.underline == m_bUnderline && f.strike == m_bStrike && f.strong == m_bStrong &&
           f.subscript == m_bSubscript && f.superscript == m_bSuperscript && f.teletype == m_bTeletype &&
           f.bold == (m_bBold || m_bStrong);
}

// With raw set, the caller gets the stored name, which may be kUseDefaultFace; otherwise that
// marker is replaced by a real face name.
void CRazoruDoc::GetFaceName(std::string& out, bool raw) const
{
    if (m_pEditFormat) {
        // The view resolves the default face to its own default face.
        const std::string& face = m_pEditFormat->faceName;
        // Whoever attaches an edit format must set m_pEditDefaultFace too, as it is dereferenced
        // without a check when the marker has to be resolved.
        out = raw || face != kUseDefaultFace ? face : *m_pEditDefaultFace;
        return;
    }
    out = raw ? m_strFaceName : ResolveFaceName(m_strFaceName);
}

// The application is asked on each call, so a changed default face shows at once in text that uses
// the marker. Without the application's holdings the marker resolves to an empty name.
std::string CRazoruDoc::ResolveFaceName(const std::string& name) const
{
    if (name != kUseDefaultFace)
        return name;
    std::string face;
    if (AppHoldings())
        AppHoldings()->GetDefaultFontName(face);
    return face;
}

// The name is stored unresolved on both sides, so kUseDefaultFace stays a marker and is looked up
// only when read.
void CRazoruDoc::SetFaceName(const std::string& name)
{
    if (m_pEditFormat)
        m_pEditFormat->faceName = name;
    m_strFaceName = name;
}

// --- Location ----------------------------------------------------------------

void CRazoruDoc::GetPagePath(std::string& out, bool local) const
{
    out = local ? m_strLocalPath : m_strRemoteAddress;
}

// A page has one location at a time here: setting a local path empties the remote address, and
// GetPagePath with local false then gives an empty string.
void CRazoruDoc::SetLocalPath(const std::string& path)
{
    m_strLocalPath = path;
    m_strRemoteAddress.clear();
}

void CRazoruDoc::ShowPageNotices()
{
    std::vector<std::string> notices;
    // The list is emptied before the first box opens. A notice added while a box is up then waits
    // for the next call, and neither disturbs this loop nor makes a nested call repeat the ones
    // being shown.
    notices.swap(m_pageNotices);
    for (const std::string& notice : notices)
        GetPromptService().MessageBox(notice, PromptButtons::OK, PromptIcon::Information);
}

// Gathers the facts as a value that SetReadFacts can put back, into this document or another. Both
// functions name the same eight fields, so a new fact has to be added to each of them, or it is
// lost on the way.
PageReadFacts CRazoruDoc::GetReadFacts() const
{
    PageReadFacts facts;
    facts.docTypeLine = m_strDocTypeLine;
    facts.readEncoding = m_readEncoding;
    facts.pageEncoding = m_pageEncoding;
    facts.byteOrderMark = m_bPageByteOrderMark;
    facts.encodingDeclared = m_bPageEncodingDeclared;
    facts.referenceForms = m_referenceForms;
    facts.crLfLineEnds = m_bCrLfLineEnds;
    facts.readPageBytes = m_nReadPageBytes;
    return facts;
}

// Every fact is overwritten, so a caller that means to change one starts from GetReadFacts; a
// fresh PageReadFacts would reset the rest.
void CRazoruDoc::SetReadFacts(const PageReadFacts& facts)
{
    m_strDocTypeLine = facts.docTypeLine;
    m_readEncoding = facts.readEncoding;
    m_pageEncoding = facts.pageEncoding;
    m_bPageByteOrderMark = facts.byteOrderMark;
    m_bPageEncodingDeclared = facts.encodingDeclared;
    m_referenceForms = facts.referenceForms;
    m_bCrLfLineEnds = facts.crLfLineEnds;
    m_nReadPageBytes = facts.readPageBytes;
}
