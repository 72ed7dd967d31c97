/*
 * Lists the attributes of the form elements as tables of rows, each tying an attribute code and
 * name to a field of the class or to a place outside it. CElementClass goes through a table to
 * take attributes from a page, to copy them and to write them. Working state has no row; the
 * CopyFrom overrides carry the part of it that a copy keeps, then call CElementClass::CopyFrom for
 * the rows and the base's fields.
 */
#include "elements/FormElements.h"
#include "util/AppHoldings.h"
#include "util/QuoteText.h"


using V = AttributeValue;
using W = AttributeWrite;

// --- FORM -----------------------------------------------------------------

std::span<const AttributeRow> CFormElement::OwnAttributes()
{
    // The table is static because the returned span only points at it. Row order is the order in
    // which the attributes are written.
    static constexpr AttributeRow kRows[] = {
        AttributeRow(ATTR_ACTION, "ACTION", V::Link, &CFormElement::m_strAction).Written(W::QuotedIfBare),
        AttributeRow(ATTR_METHOD, "METHOD", V::Keyword, &CFormElement::m_strMethod)
            .Written(W::QuotedIfBare)
            .Markup(),
        AttributeRow(ATTR_ENCTYPE, "ENCTYPE", V::Keyword, &CFormElement::m_strEncType)
            .Written(W::QuotedIfBare)
            .Markup(),
    };
    return kRows;
}

// --- INPUT ----------------------------------------------------------------

std::span<const AttributeRow> CInputElement::OwnAttributes()
{
    // TYPE is read without quotes and written with them, so m_strType holds the bare word, like
    // its default TEXT. NAME, ALIGN and SRC name an AttributeHome in place of a member of this
    // class.
    static constexpr AttributeRow kRows[] = {
        AttributeRow(ATTR_TYPE, "TYPE", V::Keyword, &CInputElement::m_strType)
            .Read(AttributeRead::WithoutQuotes)
            .Written(W::Quoted)
            .Markup(),
        AttributeRow(ATTR_NAME, "NAME", V::Text, AttributeHome::Name),
        AttributeRow(ATTR_VALUE, "VALUE", V::Text, &CInputElement::m_strValue),
        AttributeRow(ATTR_SIZE, "SIZE", V::Number, &CInputElement::m_strSize),
        AttributeRow(ATTR_MAXLENGTH, "MAXLENGTH", V::Number, &CInputElement::m_strMaxLength),
        AttributeRow(ATTR_WIDTH, "WIDTH", V::Length, &CInputElement::m_strWidth),
        AttributeRow(ATTR_HEIGHT, "HEIGHT", V::Length, &CInputElement::m_strHeight),
        AttributeRow(ATTR_TITLE, "TITLE", V::Text, &CInputElement::m_strTitle),
        AttributeRow(ATTR_ALIGN, "ALIGN", V::Keyword, AttributeHome::Align).Markup(),
        AttributeRow(ATTR_SRC, "SRC", V::Link, AttributeHome::Picture).Written(W::Link),
        AttributeRow(ATTR_CHECKED, "CHECKED", V::Flag, &CInputElement::m_nChecked),
    };
    return kRows;
}

// When other is of another class the cast gives null and the layout sizes stay as they are.
// m_nPlaced and m_control are not copied; the target keeps its own control id.
void CInputElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CInputElement*>(&other)) {
        m_nTypeIndex = o->m_nTypeIndex;
        m_nWidth = o->m_nWidth;
        m_nHeight = o->m_nHeight;
    }
    CElementClass::CopyFrom(other);
}

// Without the application's holdings the result is -1 too, and CInputElement::Draw then draws an
// edit field. Only the held text is upper-cased, so a list name must be in upper case to match:
// "Radio" becomes RADIO and gives 3.
int CInputElement::GetTypeIndex() const
{
    if (!AppHoldings())
        return -1;
    std::string type = StripQuotes(m_strType);
    UpperCaseName(type);
    if (m_strType.empty())
        type = "TEXT"; // no TYPE: a text field, as browsers take it
    if (type.empty())
        return -1; // the list ends with an empty name
    const std::vector<std::string>& types = AppHoldings()->m_inputTypes;
    for (size_t i = 0; i < types.size(); ++i)
        if (types[i] == type)
            return static_cast<int>(i);
    return -1;
}

// --- SELECT and OPTION ----------------------------------------------------

std::span<const AttributeRow> CSelectElement::OwnAttributes()
{
    static constexpr AttributeRow kRows[] = {
        AttributeRow(ATTR_NAME, "NAME", V::Text, AttributeHome::Name),
        AttributeRow(ATTR_SIZE, "SIZE", V::Number, &CSelectElement::m_strSize),
        AttributeRow(ATTR_MULTIPLE, "MULTIPLE", V::Flag, &CSelectElement::m_nMultiple),
    };
    return kRows;
}

// m_nRows and m_control stay the target's own; SIZE and MULTIPLE are copied through the rows by
// the last call.
void CSelectElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CSelectElement*>(&other)) {
        m_nBoxWidth = o->m_nBoxWidth;
        m_nBoxHeight = o->m_nBoxHeight;
    }
    CElementClass::CopyFrom(other);
}

std::span<const AttributeRow> COptionElement::OwnAttributes()
{
    static constexpr AttributeRow kRows[] = {
        AttributeRow(ATTR_SELECTED, "SELECTED", V::Flag, &COptionElement::m_nSelected),
    };
    return kRows;
}

// ShownText prefers m_strOptionText to the runs inside the option, so a copy made without it could
// show a different text.
void COptionElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const COptionElement*>(&other)) {
        m_strOptionText = o->m_strOptionText;
        m_nSavedContentTag = o->m_nSavedContentTag;
        m_nSavedInOption = o->m_nSavedInOption;
    }
    CElementClass::CopyFrom(other);
}

// --- TEXTAREA and ISINDEX -------------------------------------------------

std::span<const AttributeRow> CTextAreaElement::OwnAttributes()
{
    // The field's text is its content. Browsers ignore a VALUE on a text
    // area, so one read from a page is kept as read and written back, never
    // turned into content the page did not show.
    static constexpr AttributeRow kRows[] = {
        AttributeRow(ATTR_NAME, "NAME", V::Text, AttributeHome::Name),
        AttributeRow(ATTR_ROWS, "ROWS", V::Number, &CTextAreaElement::m_strRows),
        AttributeRow(ATTR_COLS, "COLS", V::Number, &CTextAreaElement::m_strCols),
    };
    return kRows;
}

std::span<const AttributeRow> CIsIndexElement::OwnAttributes()
{
    // m_strPrompt is the only field the class adds, and the inherited CopyFrom copies it through
    // this row. A new field without a row would need an override to be copied.
    static constexpr AttributeRow kRows[] = {
        AttributeRow(ATTR_PROMPT, "PROMPT", V::Text, &CIsIndexElement::m_strPrompt),
    };
    return kRows;
}
