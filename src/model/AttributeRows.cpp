/*
 * Reads, copies and writes an element's attributes by walking the constant tables of rows that its
 * class declares. Take matches each parsed attribute to a row by code and stores the value where
 * the row's home says; one that no row takes ends in the element's kept list. Write goes the other
 * way: it fetches a row's value through RowValue and hands it to one of the small writers, which
 * append coloured pieces to the source. The functions hold no state of their own, so a new home
 * needs a case in RowValue, TakeOne and Copy alike.
 */
#include "model/AttributeRows.h"

#include "model/AttributeValues.h"

#include "elements/ElementClass.h"
#include "text/Source.h"
#include "model/ContainerElement.h"
#include "model/PictureElement.h"
#include "model/RazoruDoc.h"
#include "util/QuoteText.h"

namespace {

// RowValue returns references, so the two answers that belong to no field need storage that
// outlives the call.
const std::string kNoValue;
const std::string kSet = "1";

// The value a row holds; inline, since the writers ask for it for every
// row of every element written.
inline const std::string& RowValue(const CElement& element, const AttributeRow& row)
{
    switch (row.home) {
    case AttributeHome::Field:
        return element.*row.text;
    case AttributeHome::Count:
        return element.*row.count ? kSet : kNoValue;
    case AttributeHome::Switch:
        return element.*row.on ? kSet : kNoValue;
    case AttributeHome::Name:
        return element.GetName();
    case AttributeHome::Align:
        return element.GetAlignText();
    case AttributeHome::Id:
        return element.GetId();
    case AttributeHome::Content:
        return element.GetText();
    case AttributeHome::Picture:
        // The cast is unchecked: a row with the Picture home may stand only in the table of a
        // class derived from the picture container.
        return static_cast<const CPictureContainerElement&>(element).GetPictureSource();
    case AttributeHome::None:
        break;
    }
    return kNoValue;
}

// A link row's value as a save writes it: a picture that the theme's
// entries named goes as the theme's file, as an IMG's does (a selection
// copy keeps the name, for pasting into a page of the same theme).
const std::string& WrittenLinkValue(CElement& element, const AttributeRow& row)
{
    // Only link rows come through here. With a theme file set, a full save writes that file, while
    // a selection copy falls through to the held picture source.
    if (row.home == AttributeHome::Picture) {
        const std::string& theme = static_cast<const CPictureContainerElement&>(element).GetThemeFile();
        const CRazoruDoc* doc = element.GetDocument();
        if (!theme.empty() && !(doc && doc->m_bWriteSelectionOnly))
            return theme;
    }
    return RowValue(element, row);
}

} // namespace

const AttributeRow* CElementAttributes::Find(std::span<const AttributeRow> rows, int code)
{
    // The first matching row wins. Rows marked Never are passed over, so an attribute with such a
    // code is treated as unknown and can still be kept as read.
    for (const AttributeRow& row : rows)
        if (row.code == code && row.read != AttributeRead::Never)
            return &row;
    return nullptr;
}

bool CElementAttributes::TakeOne(CElement& element, std::span<const AttributeRow> rows,
                                 const ParsedAttribute& attribute)
{
    if (const AttributeRow* found = Find(rows, attribute.code)) {
        const AttributeRow& row = *found;
        // An own rule gets the attribute untouched, quotes included, and does all the storing; the
        // row's home is not looked at. Its readRule must be set, since it is called without a
        // test.
        if (row.read == AttributeRead::Own) {
            row.readRule(element, attribute);
            return true;
        }
        std::string value = row.read == AttributeRead::WithoutQuotes ? StripQuotes(attribute.value)
                                                                     : attribute.value;
        switch (row.home) {
        case AttributeHome::Field:
            // A flag held in a text field stores the fixed mark whatever value the tag gave.
            element.*row.text = row.value == AttributeValue::Flag ? kFlagSet : std::move(value);
            break;
        case AttributeHome::Count:
            element.*row.count = 1;
            break;
        case AttributeHome::Switch:
            element.*row.on = true;
            break;
        case AttributeHome::Name:
            element.SetName(std::move(value));
            break;
        case AttributeHome::Align:
            element.SetAlignText(std::move(value));
            break;
        case AttributeHome::Id:
            element.SetId(std::move(value));
            break;
        case AttributeHome::Content:
            element.SetText(std::move(value));
            break;
        case AttributeHome::Picture:
            static_cast<CPictureContainerElement&>(element).SetPictureSource(value);
            break;
        // Nothing is stored, yet the attribute counts as taken and does not reach the kept list.
        case AttributeHome::None:
            break;
        }
        return true;
    }
    return false;
}

void CElementAttributes::Take(CElement& element, std::span<const AttributeRow> rows, OtherAttributes others,
                              std::span<const ParsedAttribute> attributes)
{
    // The class's own rows come first, so a code that they and the root both list goes to the
    // class's row. Container falls through to the root's rows as well, because only Keep skips
    // them.
    for (const ParsedAttribute& attribute : attributes) {
        if (TakeOne(element, rows, attribute))
            continue;
        if (others == OtherAttributes::Container && TakeOne(element, CContainerElement::OwnAttributes(), attribute))
            continue;
        if (others != OtherAttributes::Keep && TakeOne(element, CElement::OwnAttributes(), attribute))
            continue;
        element.KeepAttribute(attribute);
    }
}

void CElementAttributes::Copy(CElement& element, const CElement& source, bool sameClass,
                              std::span<const AttributeRow> rows)
{
    for (const AttributeRow& row : rows) {
        if (!row.copied)
            continue;
        // The member pointers were cast from the declaring class to CElement. Using one on a
        // source of another class would reach a field that isn't there, hence the sameClass tests;
        // the ID goes through the root's own accessors and needs none.
        switch (row.home) {
        case AttributeHome::Field:
            if (sameClass)
                element.*row.text = source.*row.text;
            break;
        case AttributeHome::Count:
            if (sameClass)
                element.*row.count = source.*row.count;
            break;
        case AttributeHome::Switch:
            if (sameClass)
                element.*row.on = source.*row.on;
            break;
        case AttributeHome::Id:
            element.SetId(source.GetId());
            break;
        default:
            break; // the root's and the picture container's copies take these
        }
    }
}

const std::string& CElementAttributes::Value(const CElement& element, const AttributeRow& row)
{
    return RowValue(element, row);
}

void CElementAttributes::WriteValue(CSource& out, const AttributeRow& row, std::string_view value)
{
    // An empty value writes nothing, not even the name. A held value such as "a"b" in double
    // quotes goes out as 'a"b', since the inner quote would end it early.
    if (value.empty())
        return;
    WriteFlag(out, row);
    out.AppendText("=", SOURCE_COLOR_EQUALS, PIECE_TEXT);
    out.AppendText(WritableAttributeValue(value), SOURCE_COLOR_VALUE, row.markup ? PIECE_MARKUP : PIECE_TEXT);
}

void CElementAttributes::WriteQuoted(CSource& out, const AttributeRow& row, const std::string& value)
{
    // There is no test for empty here, unlike in WriteValue: the caller decides whether the
    // attribute appears at all.
    WriteFlag(out, row);
    out.AppendText("=", SOURCE_COLOR_EQUALS, PIECE_TEXT);
    out.AppendText(CElement::QuoteAttributeValue(value), SOURCE_COLOR_VALUE, row.markup ? PIECE_MARKUP : PIECE_TEXT);
}

void CElementAttributes::WriteFlag(CSource& out, const AttributeRow& row)
{
    // The blank comes before the name, so attributes can follow the tag name or each other with no
    // separator from the caller.
    out.AppendText(" ", CSource::NormalColor(), PIECE_TEXT);
    out.AppendText(row.name, CSource::AttributeColor(), PIECE_MARKUP);
}

void CElementAttributes::Write(CElement& element, CSource& out, std::span<const AttributeRow> rows)
{
    for (const AttributeRow& row : rows) {
        switch (row.write) {
        // The test is on the value as held: one of just two quotes is not empty, so it is written
        // as NAME="".
        case AttributeWrite::WhenSet:
            if (const std::string& value = RowValue(element, row); !value.empty())
                WriteValue(out, row, value);
            break;
        case AttributeWrite::Quoted:
            if (const std::string& value = RowValue(element, row); !value.empty())
                WriteQuoted(out, row, value);
            break;
        case AttributeWrite::QuotedIfBare:
            // (Two double quotes alone, a value left out on purpose, are
            // empty without their quotes too.)
            if (const std::string& value = RowValue(element, row); !StripQuotes(value).empty())
                WriteQuoted(out, row, value);
            break;
        case AttributeWrite::Link:
            if (const std::string& value = WrittenLinkValue(element, row); !value.empty())
                WriteLinkAttribute(element, out, row.name, value);
            break;
        case AttributeWrite::Flag:
            if (!RowValue(element, row).empty())
                WriteFlag(out, row);
            break;
        // The rule is called even when the row holds no value, so it must decide itself whether to
        // write. Its writeRule must be set.
        case AttributeWrite::Own:
            row.writeRule(element, out, row);
            break;
        case AttributeWrite::Never:
            break;
        }
    }
}
