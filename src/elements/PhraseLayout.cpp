// How the font and phrase elements set the current format for their
// content while it is laid out and drawn, and put it back after it.
#include <algorithm>
#include <climits>
#include <optional>
#include <string>
#include <utility>

#include "elements/PhraseElements.h"
#include "text/LengthValues.h"
#include "model/RazoruDoc.h"
#include "model/TreeNode.h"
#include "util/HtmlColor.h"
#include "util/QuoteText.h"
#include "model/LayoutContext.h"

namespace {

// The HTML font sizes FONT and BASEFONT can give.
constexpr int kSmallestSize = 1;
constexpr int kLargestSize = 7;
// BIG has no upper limit of its own; the format keeps a size in a byte.
constexpr int kLargestFormatSize = SCHAR_MAX;

// A FONT or BASEFONT SIZE as a size, from the current one: a signed value
// moves it, any other replaces it. Text without a digit changes nothing,
// as in browsers.
int SizeFromText(const std::string& text, int current, bool relativeAllowed)
{
    if (text.find_first_of("0123456789") == std::string::npos)
        return current;
    int value = current;
    const int kind = ParseLength(text, value, !relativeAllowed);
    if (kind == LENGTH_RELATIVE)
        value += current;
    return std::clamp(value, kSmallestSize, kLargestSize);
}

// True when held is number between double quotes, as the editor writes a
// size.
bool IsQuotedNumber(const std::string& held, int number)
{
    const std::string digits = std::to_string(number);
    return held.size() == digits.size() + 2 && held.front() == '"' && held.back() == '"' &&
           held.compare(1, digits.size(), digits) == 0;
}

// The colour a FONT or BASEFONT COLOR names; nullopt when it names none,
// so the colour in force stays.
std::optional<COLORREF> ColorFromText(const CRazoruDoc& doc, const std::string& text)
{
    const COLORREF color = ParseHtmlColor(StripQuotes(text), doc.GetDefaultTextColor());
    if (color == CLR_INVALID)
        return std::nullopt;
    return color;
}

CFontElement::SavedFont SaveFont(const CRazoruDoc& doc)
{
    CFontElement::SavedFont saved;
    std::string face;
    doc.GetFaceName(face, true);
    saved.face = face;
    saved.color = doc.GetTextColor();
    saved.size = doc.GetFontSize();
    saved.defaultTextColor = doc.GetDefaultTextColorFlag();
    return saved;
}

void RestoreFont(CRazoruDoc& doc, const CFontElement::SavedFont& saved)
{
    doc.SetFaceName(saved.face);
    doc.SetTextColor(saved.color);
    doc.SetFontSize(saved.size);
    doc.SetDefaultTextColorFlag(saved.defaultTextColor);
}

// Puts a FONT's worked-out size, colour and face in force; with a COLOR of
// its own the colour is no longer the page's default one.
void ApplyOwnFont(CRazoruDoc& doc, const TextFormat& own, bool hasColor)
{
    doc.SetFontSize(own.size);
    doc.SetTextColor(own.textColor);
    doc.SetFaceName(own.faceName);
    if (hasColor)
        doc.SetDefaultTextColorFlag(false);
}

// The one-flag field of a phrase tag; null for BIG, SMALL and other tags.
struct FlagField {
    bool (CRazoruDoc::*get)() const;
    void (CRazoruDoc::*set)(bool);
};

const FlagField* FlagFieldOf(int tagCode)
{
    static constexpr FlagField kBold{&CRazoruDoc::GetBold, &CRazoruDoc::SetBold};
    static constexpr FlagField kItalic{&CRazoruDoc::GetItalic, &CRazoruDoc::SetItalic};
    static constexpr FlagField kStrike{&CRazoruDoc::GetStrikeOut, &CRazoruDoc::SetStrikeOut};
    static constexpr FlagField kStrong{&CRazoruDoc::GetStrong, &CRazoruDoc::SetStrong};
    static constexpr FlagField kSub{&CRazoruDoc::GetSubscript, &CRazoruDoc::SetSubscript};
    static constexpr FlagField kSup{&CRazoruDoc::GetSuperscript, &CRazoruDoc::SetSuperscript};
    static constexpr FlagField kTeletype{&CRazoruDoc::GetTeletype, &CRazoruDoc::SetTeletype};
    static constexpr FlagField kUnderline{&CRazoruDoc::GetUnderline, &CRazoruDoc::SetUnderline};
    static constexpr FlagField kBlink{&CRazoruDoc::GetBlink, &CRazoruDoc::SetBlink};
    switch (tagCode) {
    case TAG_B: return &kBold;
    case TAG_I: return &kItalic;
    case TAG_STRIKE:
    case TAG_DEL: return &kStrike;
    case TAG_STRONG: return &kStrong;
    case TAG_SUB: return &kSub;
    case TAG_SUP: return &kSup;
    case TAG_TT: return &kTeletype;
    case TAG_U:
    case TAG_INS: return &kUnderline;
    case TAG_BLINK: return &kBlink;
    default: return nullptr;
    }
}

// Saves the field of a phrase tag in saved and turns it on (BIG one size
// up, SMALL one size down but not below 1). False when the field was on
// already, so the phrase changes nothing.
bool SetPhraseField(CRazoruDoc& doc, int tagCode, int& saved)
{
    if (const FlagField* field = FlagFieldOf(tagCode)) {
        saved = (doc.*field->get)() ? 1 : 0;
        if (saved)
            return false;
        (doc.*field->set)(true);
        return true;
    }
    if (tagCode != TAG_BIG && tagCode != TAG_SMALL)
        return false;
    saved = doc.GetFontSize();
    if (tagCode == TAG_BIG)
        doc.SetFontSize(std::min(saved + 1, kLargestFormatSize));
    else if (saved > kSmallestSize)
        doc.SetFontSize(saved - 1);
    return true;
}

void RestorePhraseField(CRazoruDoc& doc, int tagCode, int saved)
{
    if (const FlagField* field = FlagFieldOf(tagCode))
        (doc.*field->set)(saved != 0);
    else if (tagCode == TAG_BIG || tagCode == TAG_SMALL)
        doc.SetFontSize(saved);
}

} // namespace

// --- FONT -----------------------------------------------------------------

CSize CFontElement::Layout(CLayoutContext*, int, int phase, CDeviceContext*, int, int*)
{
    CRazoruDoc* doc = GetDocument();
    if (!doc)
        return {};
    if (phase != LAYOUT_OPEN) {
        RestoreFont(*doc, m_saved);
        return {};
    }
    m_saved = SaveFont(*doc);
    if (!doc->m_bLayoutPass) {
        ApplyOwnFont(*doc, Format(), !StripQuotes(m_strColor).empty());
        return {};
    }

    m_bNoEffect = true;
    const int size = doc->GetFontSize();
    if (!StripQuotes(m_strSize).empty() && !IsQuotedNumber(m_strSize, size)) {
        m_bNoEffect = false;
        doc->SetFontSize(SizeFromText(m_strSize, size, true));
    }
    if (!StripQuotes(m_strColor).empty()) {
        if (const std::optional<COLORREF> color = ColorFromText(*doc, m_strColor)) {
            if (*color != doc->GetTextColor() || doc->GetDefaultTextColorFlag())
                m_bNoEffect = false;
            doc->SetTextColor(*color);
            doc->SetDefaultTextColorFlag(false);
        }
    }
    std::string face = StripQuotes(m_strFace);
    if (!face.empty()) {
        const std::string& current = m_saved.face.str();
        if (face != kUseDefaultFace) {
            face.erase(0, face.find_first_not_of(' '));
            if (!face.empty() && face != current) {
                m_bNoEffect = false;
                doc->SetFaceName(face);
            } else if (face == current && face == doc->GetDefaultFace()) {
                m_bNoEffect = false;
            }
        } else if (doc->GetDefaultFace() != current) {
            m_bNoEffect = false;
        }
    }
    // What the content gets, for the other walks and the format tidying.
    TextFormat& own = Format();
    own.size = static_cast<signed char>(doc->GetFontSize());
    own.textColor = doc->GetTextColor();
    std::string current;
    doc->GetFaceName(current, true);
    own.faceName = current;
    return {};
}

void CFontElement::Draw(CLayoutContext*, CDeviceContext&, int phase)
{
    CRazoruDoc* doc = GetDocument();
    if (!doc)
        return;
    if (phase == LAYOUT_OPEN) {
        m_saved = SaveFont(*doc);
        ApplyOwnFont(*doc, Format(), !StripQuotes(m_strColor).empty());
    } else {
        RestoreFont(*doc, m_saved);
    }
}

// --- BASEFONT -------------------------------------------------------------

CSize CBaseFontElement::Layout(CLayoutContext*, int, int phase, CDeviceContext*, int, int*)
{
    CRazoruDoc* doc = GetDocument();
    if (!doc || phase != LAYOUT_OPEN)
        return {};
    TextFormat& own = Format();
    const bool hasSize = !m_strSize.empty();
    const bool hasColor = !m_strColor.empty();
    const std::string face = StripQuotes(m_strFace);
    if (doc->m_bLayoutPass) {
        // The page's defaults change with the current format.
        if (hasSize) {
            own.size = static_cast<signed char>(SizeFromText(m_strSize, doc->GetFontSize(), false));
            doc->SetDefaultFontSize(own.size);
        }
        if (hasColor) {
            // A COLOR that names no colour leaves the one in force.
            own.textColor = ColorFromText(*doc, m_strColor).value_or(doc->GetTextColor());
            doc->SetDefaultTextColor(own.textColor);
        }
        if (!face.empty()) {
            own.faceName = face;
            doc->SetDefaultFace(face);
        }
    }
    if (hasSize)
        doc->SetFontSize(own.size);
    if (hasColor)
        doc->SetTextColor(own.textColor);
    if (!face.empty() && !doc->m_bLayoutPass)
        doc->SetFaceName(own.faceName);
    return {};
}

void CBaseFontElement::Draw(CLayoutContext* view, CDeviceContext& dc, int phase)
{
    Layout(view, GetTagCode(), phase, &dc, 0, nullptr);
}

// --- Phrases --------------------------------------------------------------

CSize CPhraseElement::Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                             int* removeRequest)
{
    CRazoruDoc* doc = GetDocument();
    if (!view || !doc)
        return {};
    if (phase == LAYOUT_OPEN) {
        SetLayoutFlags(GetLayoutFlags() | LAYOUT_LAID_OUT);
        m_bNoEffect = !SetPhraseField(*doc, GetTagCode(), m_nSaved);
        // A phrase's CLASS and STYLE apply to its content even when the
        // phrase itself changes nothing.
        CContainerElement::Layout(view, tagCode, phase, dc, depth, nullptr);
        return {};
    }
    CContainerElement::Layout(view, tagCode, phase, dc, depth, nullptr);
    RestorePhraseField(*doc, GetTagCode(), m_nSaved);
    // A phrase left empty asks to be removed; the walk keeps one read from
    // the page (an icon's empty I).
    if (removeRequest && !(GetTreeNode() && GetTreeNode()->HasChildren()))
        *removeRequest = 1;
    return {};
}

void CPhraseElement::Draw(CLayoutContext* view, CDeviceContext& dc, int phase)
{
    CRazoruDoc* doc = GetDocument();
    if (phase == LAYOUT_OPEN) {
        CContainerElement::Draw(view, dc, phase);
        if (doc)
            SetPhraseField(*doc, GetTagCode(), m_nSaved);
        return;
    }
    if (doc)
        RestorePhraseField(*doc, GetTagCode(), m_nSaved);
    CContainerElement::Draw(view, dc, phase);
}

// --- EM and the logical styles -----------------------------------------------

namespace {

// Emphasis on for the content (open), the saved setting back (close).
void SwitchEmphasis(CRazoruDoc* doc, int phase, bool& saved)
{
    if (!doc)
        return;
    if (phase == LAYOUT_OPEN) {
        saved = doc->GetEmphasis();
        doc->SetEmphasis(true);
    } else {
        doc->SetEmphasis(saved);
    }
}

// The container's own layout (or drawing, with dc and no view checks) with
// the emphasis on around the content.
void LayOutEmphasised(CContainerElement& element, CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc,
                      int depth, bool& saved)
{
    if (phase == LAYOUT_OPEN)
        SwitchEmphasis(element.GetDocument(), phase, saved);
    element.CContainerElement::Layout(view, tagCode, phase, dc, depth, nullptr);
    if (phase != LAYOUT_OPEN)
        SwitchEmphasis(element.GetDocument(), phase, saved);
}

void DrawEmphasised(CContainerElement& element, CLayoutContext* view, CDeviceContext& dc, int phase, bool& saved)
{
    if (phase == LAYOUT_OPEN)
        SwitchEmphasis(element.GetDocument(), phase, saved);
    element.CContainerElement::Draw(view, dc, phase);
    if (phase != LAYOUT_OPEN)
        SwitchEmphasis(element.GetDocument(), phase, saved);
}

} // namespace

CSize CEmphasisElement::Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth, int*)
{
    LayOutEmphasised(*this, view, tagCode, phase, dc, depth, m_bSavedEmphasis);
    return {};
}

void CEmphasisElement::Draw(CLayoutContext* view, CDeviceContext& dc, int phase)
{
    DrawEmphasised(*this, view, dc, phase, m_bSavedEmphasis);
}

CSize CLogicalStyleElement::Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth, int*)
{
    SetLayoutFlags(GetLayoutFlags() | LAYOUT_PROPAGATE);
    if (!view || std::as_const(*this).Marks()->skipLayout)
        return {};
    // ADDRESS stands on lines of its own; the other tags break nothing.
    if (phase == LAYOUT_OPEN)
        view->BreakForBlock(this, LAYOUT_OPEN);
    LayOutEmphasised(*this, view, tagCode, phase, dc, depth, m_bSavedEmphasis);
    if (phase != LAYOUT_OPEN)
        view->BreakForBlock(this, LAYOUT_CLOSE);
    return {};
}

void CLogicalStyleElement::Draw(CLayoutContext* view, CDeviceContext& dc, int phase)
{
    DrawEmphasised(*this, view, dc, phase, m_bSavedEmphasis);
}
