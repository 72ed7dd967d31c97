// The inline elements around a text run made to express its format (B, I,
// FONT, SPAN ...), the colours an element inherits from its ancestors, and
// the link at the caret's edge. The page is written through its elements,
// so a run's format only reaches the file through these wrappers.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "elements/BlockElements.h"
#include "elements/PageElements.h"
#include "elements/PhraseElements.h"
#include "model/ContainerElement.h"
#include "model/ElementFactory.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "text/CssValues.h"
#include "text/StyleRecord.h"
#include "text/StyleSheet.h"
#include "util/AppHoldings.h"
#include "util/HtmlColor.h"
#include "util/QuoteText.h"
#include "util/Utf8.h"

namespace {

// The phrase wrappers, in the order they are made, with the format field
// each stands for.
struct PhraseRow {
    int tag;
    // A lambda that captures nothing converts to this plain function pointer, which is what lets
    // the table below be constexpr.
    bool (*field)(const TextFormat&);
};
// The order has two effects. SyncFormatElements wraps the run itself for each missing row, so a
// later row's element ends up nearer the text, and the first element it makes becomes its result.
// A bare run that turns bold and italic gets B, then I, and B is returned.
constexpr PhraseRow kPhrases[] = {
    {TAG_B, [](const TextFormat& f) { return static_cast<bool>(f.bold); }},
    {TAG_I, [](const TextFormat& f) { return static_cast<bool>(f.italic); }},
    {TAG_STRONG, [](const TextFormat& f) { return static_cast<bool>(f.strong); }},
    {TAG_U, [](const TextFormat& f) { return static_cast<bool>(f.underline); }},
    {TAG_STRIKE, [](const TextFormat& f) { return static_cast<bool>(f.strike); }},
    {TAG_SUB, [](const TextFormat& f) { return static_cast<bool>(f.subscript); }},
    {TAG_SUP, [](const TextFormat& f) { return static_cast<bool>(f.superscript); }},
    {TAG_BLINK, [](const TextFormat& f) { return static_cast<bool>(f.blink); }},
    {TAG_EM, [](const TextFormat& f) { return static_cast<bool>(f.emphasis); }},
};

// The elements whose size the surroundings of a run give it.
constexpr int kSizeTags[] = {TAG_FONT, TAG_BIG, TAG_SMALL, TAG_H1, TAG_H2, TAG_H3, TAG_H4, TAG_H5, TAG_H6, TAG_PRE, 0};
// Larger sizes stop mattering this far from the surroundings.
constexpr int kMaxSizeSteps = 10;

// The top byte of a COLORREF holds no colour, so comparisons leave it out.
constexpr COLORREF kRgbMask = 0xFFFFFF;

// Compares red, green and blue alone: 0x020000FF and 0x000000FF count as the same red.
bool SameRgb(COLORREF a, COLORREF b)
{
    return (a & kRgbMask) == (b & kRgbMask);
}

// Falls back to 3, HTML's normal font size, while there are no application holdings.
int BaseFontSize()
{
    return AppHoldings() ? AppHoldings()->m_nBaseFontSize : 3;
}

// Gives null for a null element, for one that is no container, and for a container whose style is
// not built yet, so the ancestor walks below can pass GetElement() without testing it first.
const ElementStyle* BuiltStyleOf(const CElement* element)
{
    const auto* container = dynamic_cast<const CContainerElement*>(element);
    return container && container->IsStyleBuilt() ? container->GetElementStyle() : nullptr;
}

// The first rule of a STYLE attribute's text, or null when it has none.
bool ReadStyleAttribute(const std::string& style, StyleRuleList& rules)
{
    // The attribute holds bare declarations, while the parser reads whole rules, so the text gets
    // a dummy selector and braces: "color:red" is parsed as unknown{color:red}. The result says
    // whether a first rule with a block came out; the rule itself stays in the caller's list.
    ParseStyleSheet("unknown{" + StripQuotes(style) + "}", rules);
    return !rules.empty() && rules.front().hasBlock;
}

// The quotes belong to the result because a STYLE value is stored with them; ReadStyleAttribute
// strips them again.
std::string QuotedBackground(COLORREF color)
{
    return "\"background-color:" + FormatCssColor(color) + "\"";
}

// Whether a style rule gives node's text the colour: the nearest style
// colour or FONT COLOR at or above node is a style's, and it is the colour.
bool StyleGivesTextColor(CTreeNode* node, COLORREF colour)
{
    for (CTreeNode* n = node; n; n = n->GetParent()) {
        const CElement* e = n->GetElement();
        COLORREF given = 0;
        // At one element the style is asked before FONT COLOR. A style whose colour does not parse
        // decides nothing, and the climb goes on.
        if (const ElementStyle* style = BuiltStyleOf(e); style && ParseCssColor(style->color, given))
            return SameRgb(given, colour);
        // A nearer FONT COLOR hides the styles above it, so the colour then counts as the run's
        // own even if a style further up names the same one.
        if (const auto* font = dynamic_cast<const CFontElement*>(e); font && !font->m_strColor.empty())
            return false;
    }
    return false;
}

// Whether a style rule gives node's text the background colour.
bool StyleGivesBackground(CTreeNode* node, COLORREF colour)
{
    // The nearest background that parses decides, whether it matches or not; styles further up are
    // not asked after it.
    for (CTreeNode* n = node; n; n = n->GetParent()) {
        COLORREF given = 0;
        if (const ElementStyle* style = BuiltStyleOf(n->GetElement());
            style && ParseCssColor(style->backgroundColor, given))
            return SameRgb(given, colour);
    }
    return false;
}

// The face node's surroundings give its text: the nearest style font
// family or FONT FACE at or above node, as layout reads them; the default
// face when none.
std::string InheritedFace(CTreeNode* node)
{
    for (CTreeNode* n = node; n; n = n->GetParent()) {
        const CElement* e = n->GetElement();
        if (const ElementStyle* style = BuiltStyleOf(e); style && !style->fontFamily.empty())
            return StripQuotes(style->fontFamily);
        if (const auto* font = dynamic_cast<const CFontElement*>(e)) {
            std::string face = StripQuotes(font->m_strFace);
            // For a face of blanks the search gives npos, and erase then empties the string. Such
            // a FACE is passed over and the climb goes on to the next ancestor.
            face.erase(0, face.find_first_not_of(' '));
            if (!face.empty())
                return face;
        }
    }
    return kUseDefaultFace;
}

std::string TrimBlanks(const std::string& text)
{
    const size_t start = text.find_first_not_of(' ');
    // Without this test an all-blank text would reach substr with npos as its start, which throws.
    if (start == std::string::npos)
        return {};
    return text.substr(start, text.find_last_not_of(' ') - start + 1);
}

} // namespace

// The colours are filled in layers: the application's settings replace the initial values, and the
// BODY's colours replace those. A null document or one without a BODY keeps the application's
// colours.
PageColours ColoursOfPage(const CRazoruDoc* doc)
{
    PageColours colours;
    if (AppHoldings()) {
        colours.text = AppHoldings()->m_crPageText;
        colours.link = AppHoldings()->m_crLink;
        colours.background = AppHoldings()->m_crPageBack;
    }
    if (const auto* body = doc ? dynamic_cast<const CBodyElement*>(doc->GetBodyElement()) : nullptr) {
        colours.text = body->m_crText;
        colours.link = body->m_crLink;
        colours.background = body->m_crBackground;
    }
    return colours;
}

// The result can be null, and the callers test it before they use the new element.
CTreeNode* CPageTree::WrapRunIn(CTreeNode* run, int tagCode)
{
    return WrapNode(CreateElementOfTag(m_pDocument, tagCode), run);
}

// The lift has to come before the unwrap. It is given the wrapper's parent, which can be read only
// while the wrapper is still in the tree, and it parts the run from its neighbours so that they
// keep the format the wrapper gives them.
void CPageTree::RemoveWrapperAround(CTreeNode* wrapper, CTreeNode* run)
{
    LiftNode(wrapper->GetParent(), run);
    UnwrapNode(wrapper, 0, nullptr);
}

// Brings the wrappers of one text run in line with its format, in a fixed order: link, phrases,
// sizes, FONT, SPAN. It returns the element made or found on the way, or null when nothing was
// made and no FONT encloses the run. Anything but a text run in the tree is left alone.
CElement* CPageTree::SyncFormatElements(CElement* run, bool sizeFlag)
{
    CTreeNode* node = run ? run->GetTreeNode() : nullptr;
    if (!node || !run->IsTextRun())
        return nullptr;
    const TextFormat& format = run->Format();
    CElement* result = nullptr;

    // A run that is no link leaves its A; a link is never made here.
    if (!format.link)
        if (CTreeNode* a = FindAncestorByTag(node, TAG_A))
            RemoveWrapperAround(a, node);

    for (const PhraseRow& phrase : kPhrases) {
        // Looked up afresh for each row, because the row before may have wrapped the run or split
        // its ancestors.
        CTreeNode* wrapper = FindAncestorByTag(node, phrase.tag);
        const bool wanted = phrase.field(format);
        if (wanted && !wrapper) {
            CTreeNode* made = WrapRunIn(node, phrase.tag);
            if (made && !result)
                result = made->GetElement();
        } else if (!wanted && wrapper) {
            RemoveWrapperAround(wrapper, node);
        }
    }

    // A run of several characters gets new size wrappers only on request; a run of exactly one
    // character gets them without it.
    if (sizeFlag || Utf8CharCount(run->GetText()) == 1)
        AddSizeWrappers(node);
    // This must follow AddSizeWrappers, which only adds. Take a run alone in a BIG that goes back
    // to size 3 with base 3: the BIG gives offset 1, the difference is -1, a SMALL is added
    // inside, and here both are removed.
    CancelBigSmallPairs(node);

    // An enclosing FONT is the result; a new one only when nothing was made.
    bool enclosed = false;
    if (CElement* font = SyncFontElement(node, &enclosed); font && (enclosed || !result))
        result = font;
    if (CElement* span = SyncSpanElement(node); span && !result)
        result = span;
    return result;
}

// Climbs from the run's parent and sums how far the surroundings move the size from the base, then
// adds the BIG or SMALL elements that make up the rest. BIG and SMALL are relative, so the climb
// goes on past them; a style size, FONT SIZE, PRE or heading settles the size and ends it.
void CPageTree::AddSizeWrappers(CTreeNode* node)
{
    CElement* run = node->GetElement();
    const int base = BaseFontSize();
    int offset = 0;
    for (CTreeNode* n = node->GetParent(); n && n->GetElement(); n = n->GetParent()) {
        const CElement* e = n->GetElement();
        // A style's font size is where the text below it starts from.
        if (const ElementStyle* style = BuiltStyleOf(e); style && style->fontSize != 0) {
            // A style size of 5 with base 3 adds 2 to the steps already counted below it.
            offset += style->fontSize - base;
            break;
        }
        if (!e->IsTagIn(kSizeTags))
            continue;
        const int tag = e->GetTagCode();
        if (tag == TAG_FONT) {
            const auto* font = dynamic_cast<const CFontElement*>(e);
            const std::string size = font ? StripQuotes(font->m_strSize) : std::string();
            // A FONT without a SIZE says nothing about the size, so the climb passes it; one with
            // SIZE 5 and base 3 adds 2 and ends the climb.
            if (size.empty())
                continue;
            offset += std::atoi(size.c_str()) - base;
            break;
        }
        if (tag == TAG_BIG || tag == TAG_SMALL) {
            offset += tag == TAG_BIG ? 1 : -1;
            continue;
        }
        if (tag == TAG_PRE) {
            // PRE text counts as size 2, which is -1 from a base of 3.
            offset += 2 - base;
            break;
        }
        // Read by the same index as kHeadingTags, so the two tables must keep the same order. A
        // tag that gets this far is a heading, the other kinds in kSizeTags being handled above.
        static constexpr int kHeadingOffsets[] = {3, 2, 1, 0, -1, -2};
        for (int i = 0; i < 6; ++i)
            if (kHeadingTags[i] == tag)
                offset += kHeadingOffsets[i];
        break;
    }
    // With base 3, a run of size 5 inside a heading of offset 1 gives 5 - 3 - 1 = 1, so one BIG is
    // added.
    const int difference = run->Format().size - base - offset;
    // A difference beyond the limit adds no wrappers at all, not just the first ten.
    if (difference == 0 || std::abs(difference) > kMaxSizeSteps)
        return;
    const int tag = difference > 0 ? TAG_BIG : TAG_SMALL;
    CTreeNode* inner = node;
    // Each new wrapper goes around the one before, so two steps give two nested elements. A wrap
    // that fails ends the loop.
    for (int i = 0; i < std::abs(difference) && inner; ++i)
        inner = WrapRunIn(inner, tag);
}

void CPageTree::CancelBigSmallPairs(CTreeNode* node)
{
    if (!node)
        return;
    std::vector<CTreeNode*> bigs;
    std::vector<CTreeNode*> smalls;
    // The climb stops at the first ancestor with more than one child. Up to there the ancestors
    // surround nothing but this run, so taking a pair away changes the size of no other text. The
    // nodes are collected first because unwrapping during the climb would pull p out from under
    // the loop.
    for (CTreeNode* p = node->GetParent(); p && p->GetFirstChild() == p->GetLastChild(); p = p->GetParent()) {
        if (p->GetTagCode() == TAG_BIG)
            bigs.push_back(p);
        else if (p->GetTagCode() == TAG_SMALL)
            smalls.push_back(p);
    }
    // Two BIGs and one SMALL make one pair, and one BIG stays. The lists start nearest the run, so
    // the innermost of each kind go first.
    const size_t pairs = std::min(bigs.size(), smalls.size());
    for (size_t i = 0; i < pairs; ++i) {
        UnwrapNode(bigs[i], 0, nullptr);
        UnwrapNode(smalls[i], 0, nullptr);
    }
}

// Without a FONT above the run, one is made only if the run has a colour or face of its own;
// otherwise the result is null. With a FONT above it, that element is adjusted and returned, and
// enclosed is set so that the caller prefers it to a phrase wrapper.
CElement* CPageTree::SyncFontElement(CTreeNode* node, bool* enclosed)
{
    CElement* run = node->GetElement();
    const TextFormat& format = run->Format();
    const std::string face = format.faceName.str();
    const std::string colourText = FormatHtmlColor(format.textColor);
    // A colour a style rule gives the text is no colour of the run's own:
    // writing it would pin the text to today's sheet.
    const bool defaultColour = format.defaultTextColor || StyleGivesTextColor(node, format.textColor);
    CTreeNode* fontNode = FindAncestorByTag(node, TAG_FONT);
    if (!fontNode) {
        const bool defaultFace = face == kUseDefaultFace || face == InheritedFace(node);
        if (defaultColour && defaultFace)
            return nullptr;
        const bool colourDiffers = !SameRgb(format.textColor, InheritedTextColor(node));
        CTreeNode* made = WrapRunIn(node, TAG_FONT);
        auto* font = made ? dynamic_cast<CFontElement*>(made->GetElement()) : nullptr;
        if (!font)
            return nullptr;
        if (colourDiffers || !defaultColour)
            font->m_strColor = colourText;
        if (!defaultFace)
            font->m_strFace = face;
        // Clears whatever the colour step above wrote, so a FONT made for its face alone carries
        // no COLOR and the text goes on following its surroundings.
        if (defaultColour)
            font->m_strColor = std::string();
        return font;
    }
    *enclosed = true;
    auto* font = dynamic_cast<CFontElement*>(fontNode->GetElement());
    if (!font)
        return fontNode->GetElement();
    const TextFormat& own = font->Format();
    const bool colourKept = colourText == font->m_strColor.str() || SameRgb(format.textColor, own.textColor) ||
                            SameRgb(format.textColor, InheritedTextColor(node));
    // Nothing to write: the FONT has the run's face and no COLOR, and the run wants none.
    // Returning here leaves the FONT whole, with no split.
    if (colourKept && face == own.faceName.str() && font->m_strColor.empty() && defaultColour)
        return font;
    // The FONT may hold other runs too, so this run is parted from them before the attributes
    // change.
    LiftNode(fontNode->GetParent(), node);
    if ((colourText != font->m_strColor.str() && !SameRgb(format.textColor, own.textColor) &&
         !SameRgb(format.textColor, InheritedTextColor(node))) ||
        !defaultColour)
        font->m_strColor = colourText;
    if (face != own.faceName.str())
        font->m_strFace = face;
    // A run that takes its colour from the page or a style must not keep a COLOR here, whether the
    // FONT had it before or the step above wrote it.
    if (!font->m_strColor.empty() && defaultColour)
        font->m_strColor = std::string();
    return font;
}

// Returns a SPAN only when it made one. An existing SPAN that is changed, or even removed, gives
// null, so the caller's result does not point to it.
CElement* CPageTree::SyncSpanElement(CTreeNode* node)
{
    CElement* run = node->GetElement();
    const TextFormat& format = run->Format();
    const COLORREF inherited = InheritedBackgroundColor(node);
    CTreeNode* spanNode = FindAncestorByTag(node, TAG_SPAN);
    if (!spanNode) {
        // A run with the default background has none of its own, whatever
        // its colour field holds (layout leaves it unset); nor has one
        // whose background a style rule gives.
        if (format.defaultBackground || StyleGivesBackground(node, format.backColor))
            return nullptr;
        CTreeNode* made = WrapRunIn(node, TAG_SPAN);
        auto* span = made ? dynamic_cast<CSpanElement*>(made->GetElement()) : nullptr;
        if (span)
            span->SetStyle(QuotedBackground(format.backColor));
        return span;
    }
    auto* span = dynamic_cast<CSpanElement*>(spanNode->GetElement());
    if (!span)
        return nullptr;

    // What the SPAN's STYLE says about the background now.
    const bool mustLose = format.defaultBackground;
    bool right = false;
    bool loses = false;
    StyleRuleList rules;
    // From here, right means the STYLE already names the run's background, and loses means it
    // names one although the run wants the default. A STYLE that is empty or does not parse leaves
    // both false.
    if (!span->GetStyle().empty() && ReadStyleAttribute(span->GetStyle(), rules)) {
        StyleRecord record;
        LoadStyleRecord(rules.front().declarations, record);
        COLORREF colour = 0;
        if (!record[kSlotBackgroundColor].empty() && ParseCssColor(record[kSlotBackgroundColor], colour)) {
            right = SameRgb(colour, format.backColor);
            loses = mustLose;
        }
    }
    // Work is needed in two cases: the run's own background is neither in the STYLE nor inherited,
    // or the STYLE has a background the run must lose. Otherwise the SPAN stays whole.
    if (!((!right && !format.defaultBackground && !SameRgb(inherited, format.backColor)) || loses))
        return nullptr;

    LiftNode(spanNode->GetParent(), node);
    // Emptied so that front() below cannot be a rule left from the first reading.
    rules.clear();
    if (span->GetStyle().empty() || !ReadStyleAttribute(span->GetStyle(), rules)) {
        if (!format.defaultBackground)
            span->SetStyle(QuotedBackground(format.backColor));
        return nullptr;
    }
    StyleRule& rule = rules.front();
    StyleRecord record;
    LoadStyleRecord(rule.declarations, record);
    std::string& slot = record[kSlotBackgroundColor];
    if (!slot.empty()) {
        COLORREF colour = 0;
        if (!ParseCssColor(slot, colour) || (SameRgb(colour, format.backColor) && !loses))
            return nullptr;
        if (format.defaultBackground) {
            // The background is the STYLE's one declaration, so without it the SPAN has nothing to
            // express and is removed. With "background-color:red; color:blue" just the slot is
            // cleared and the SPAN stays for its colour.
            if (rule.declarations.size() < 2) {
                UnwrapNode(spanNode, 0, nullptr);
                return nullptr;
            }
            slot.clear();
        } else {
            slot = FormatCssColor(format.backColor);
        }
    } else {
        if (format.defaultBackground)
            return nullptr;
        slot = FormatCssColor(format.backColor);
    }
    StoreStyleRecord(record, rule.declarations);
    // The formatted block can come with braces, which a STYLE attribute does not take; they are
    // cut off and the quotes put back.
    std::string text = TrimBlanks(FormatDeclarationBlock(rule.declarations));
    if (!text.empty() && text.front() == '{')
        text.erase(0, 1);
    if (!text.empty() && text.back() == '}')
        text.pop_back();
    span->SetStyle("\"" + text + "\"");
    return nullptr;
}

// The walk starts after the node itself, so the node is not synced even if it is a text run. Size
// wrappers are asked for on every run found.
void CPageTree::SyncFormatElementsInSubtree(CTreeNode* node)
{
    if (!node)
        return;
    // The runs are taken first: the wrappers made and split on the way
    // must not be walked, and no run is made or deleted.
    std::vector<CElement*> runs;
    for (CTreeNode* n = NextInOrder(node, node); n; n = NextInOrder(n, node))
        if (n->GetTagCode() == TAG_TEXT)
            runs.push_back(n->GetElement());
    for (CElement* run : runs)
        SyncFormatElements(run, true);
}

// Differs from InheritedTextColor in two ways: a link gives the page's link colour, and 0 is
// returned, not the page's text colour, when no ancestor decides.
COLORREF CPageTree::GetInheritedTextColor(CTreeNode* node) const
{
    for (CTreeNode* n = node; n; n = n->GetParent()) {
        const CElement* e = n->GetElement();
        if (!e)
            continue;
        if (const ElementStyle* style = BuiltStyleOf(e); style && !style->color.empty()) {
            COLORREF colour = 0;
            if (ParseCssColor(style->color, colour))
                return colour;
            // A style colour that does not parse skips the rest of this element too, so its FONT
            // COLOR or link colour is not used.
            continue;
        }
        if (const auto* font = dynamic_cast<const CFontElement*>(e); font && !font->m_strColor.empty())
            return ParseHtmlColor(font->m_strColor, ColoursOfPage(m_pDocument).text);
        // Asked after the style, so a colour styled on the A itself wins over the link colour.
        if (e->GetTagCode() == TAG_A)
            return ColoursOfPage(m_pDocument).link;
    }
    return 0;
}

// Links play no part here: text in an A without a styled colour gets the colour from further up,
// and the page's text colour when nothing there decides.
COLORREF CPageTree::InheritedTextColor(CTreeNode* node) const
{
    if (!node)
        return 0;
    for (CTreeNode* n = node; n; n = n->GetParent()) {
        const CElement* e = n->GetElement();
        COLORREF colour = 0;
        if (const ElementStyle* style = BuiltStyleOf(e); style && ParseCssColor(style->color, colour))
            return colour;
        if (const auto* font = dynamic_cast<const CFontElement*>(e); font && !font->m_strColor.empty())
            return ParseHtmlColor(font->m_strColor, ColoursOfPage(m_pDocument).text);
    }
    return ColoursOfPage(m_pDocument).text;
}

COLORREF CPageTree::InheritedBackgroundColor(CTreeNode* node) const
{
    if (!node)
        return 0;
    for (CTreeNode* n = node; n; n = n->GetParent()) {
        COLORREF colour = 0;
        if (const ElementStyle* style = BuiltStyleOf(n->GetElement());
            style && ParseCssColor(style->backgroundColor, colour))
            return colour;
    }
    return ColoursOfPage(m_pDocument).background;
}

// Returns the link when the caret stands at its outer edge, with atStart set to 1 for the front
// and 0 for the end. Otherwise the result is null and atStart is untouched. With remove set it
// takes the link away from the element, wherever the caret is, and returns the element.
CElement* CPageTree::FindLinkAtEdge(CElement* element, int* atStart, bool remove)
{
    CTreeNode* node = element ? element->GetTreeNode() : nullptr;
    if (!node)
        return nullptr;
    // The paragraph and cell tags bound the search: if one of them is nearer than an A, the
    // element counts as having no link.
    static constexpr int kLinkOrBlock[] = {TAG_A, TAG_P, TAG_TH, TAG_TD, 0};
    CElement* a = element->FindEnclosing(kLinkOrBlock, false);
    if (!a || a->GetTagCode() != TAG_A || !a->GetTreeNode())
        return nullptr;
    CTreeNode* aNode = a->GetTreeNode();
    if (remove) {
        RemoveWrapperAround(aNode, node);
        return element;
    }
    const int offset = element->GetCaretOffset();
    if (offset == 0 && FirstDescendantWithFlags(aNode, LAYOUT_LAID_OUT) == node) {
        if (atStart)
            *atStart = 1;
        return a;
    }
    // The end of a text run is its length in bytes, that of another object is 1, the place just
    // behind it. In a link that holds just the run "Home", offset 4 is the end, 0 the start, and 2
    // gives null.
    const int end = element->IsTextRun() ? static_cast<int>(element->GetText().size()) : 1;
    if (offset == end && LastDescendantWithFlags(aNode, LAYOUT_LAID_OUT) == node) {
        if (atStart)
            *atStart = 0;
        return a;
    }
    return nullptr;
}
