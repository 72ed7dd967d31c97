#include "elements/FormElements.h"
#include "util/AppHoldings.h"
#include "util/QuoteText.h"


// --- FORM -----------------------------------------------------------------

void CFormElement::SetAttributes(std::span<const ParsedAttribute> rows)
{
    for (const ParsedAttribute& row : rows) {
        switch (row.code) {
        case ATTR_ACTION:
            m_strAction = row.value;
            break;
        case ATTR_ENCTYPE:
            m_strEncType = row.value;
            break;
        case ATTR_METHOD:
            m_strMethod = row.value;
            break;
        default:
            TakeContainerAttribute(*this, row);
            break;
        }
    }
}

void CFormElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CFormElement*>(&other)) {
        m_strAction = o->m_strAction;
        m_strEncType = o->m_strEncType;
        m_strMethod = o->m_strMethod;
    }
    CContainerElement::CopyFrom(other);
}

// --- INPUT ----------------------------------------------------------------

void CInputElement::SetAttributes(std::span<const ParsedAttribute> rows)
{
    for (const ParsedAttribute& row : rows) {
        switch (row.code) {
        case ATTR_ALIGN:
            SetAlignText(row.value);
            break;
        case ATTR_CHECKED:
            m_nChecked = 1;
            break;
        case ATTR_HEIGHT:
            m_strHeight = row.value;
            break;
        case ATTR_MAXLENGTH:
            m_strMaxLength = row.value;
            break;
        case ATTR_NAME:
            SetName(row.value);
            break;
        case ATTR_SIZE:
            m_strSize = row.value;
            break;
        case ATTR_SRC:
            SetPictureSource(row.value);
            break;
        case ATTR_TITLE:
            m_strTitle = row.value;
            break;
        case ATTR_TYPE:
            m_strType = StripQuotes(row.value);
            break;
        case ATTR_VALUE:
            m_strValue = row.value;
            break;
        case ATTR_WIDTH:
            m_strWidth = row.value;
            break;
        default:
            TakeContainerAttribute(*this, row);
            break;
        }
    }
}

void CInputElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CInputElement*>(&other)) {
        m_strType = o->m_strType;
        m_strValue = o->m_strValue;
        m_strSize = o->m_strSize;
        m_strMaxLength = o->m_strMaxLength;
        m_strWidth = o->m_strWidth;
        m_strHeight = o->m_strHeight;
        m_strTitle = o->m_strTitle;
        m_nChecked = o->m_nChecked;
        m_nTypeIndex = o->m_nTypeIndex;
        m_nWidth = o->m_nWidth;
        m_nHeight = o->m_nHeight;
    }
    CPictureContainerElement::CopyFrom(other);
}

int CInputElement::GetTypeIndex() const
{
    if (!AppHoldings())
        return -1;
    std::string type = StripQuotes(m_strType);
    UpperCaseName(type);
    if (type.empty())
        return -1; // the list ends with an empty name
    const std::vector<std::string>& types = AppHoldings()->m_inputTypes;
    for (size_t i = 0; i < types.size(); ++i)
        if (types[i] == type)
            return static_cast<int>(i);
    return -1;
}

// --- SELECT and OPTION ----------------------------------------------------

void CSelectElement::SetAttributes(std::span<const ParsedAttribute> rows)
{
    for (const ParsedAttribute& row : rows) {
        switch (row.code) {
        case ATTR_MULTIPLE:
            m_nMultiple = 1;
            break;
        case ATTR_NAME:
            SetName(row.value);
            break;
        case ATTR_SIZE:
            m_strSize = row.value;
            break;
        default:
            TakeContainerAttribute(*this, row);
            break;
        }
    }
}

void CSelectElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CSelectElement*>(&other)) {
        m_strSize = o->m_strSize;
        m_nMultiple = o->m_nMultiple;
        m_nBoxWidth = o->m_nBoxWidth;
        m_nBoxHeight = o->m_nBoxHeight;
    }
    CContainerElement::CopyFrom(other);
}

void COptionElement::SetAttributes(std::span<const ParsedAttribute> rows)
{
    for (const ParsedAttribute& row : rows) {
        if (row.code == ATTR_SELECTED)
            m_nSelected = 1;
        else
            KeepAttribute(row);
    }
}

void COptionElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const COptionElement*>(&other)) {
        m_nSelected = o->m_nSelected;
        m_strOptionText = o->m_strOptionText;
        m_nSavedContentTag = o->m_nSavedContentTag;
        m_nSavedInOption = o->m_nSavedInOption;
    }
    CTagElement::CopyFrom(other);
}

// --- TEXTAREA and ISINDEX -------------------------------------------------

void CTextAreaElement::SetAttributes(std::span<const ParsedAttribute> rows)
{
    for (const ParsedAttribute& row : rows) {
        switch (row.code) {
        case ATTR_COLS:
            m_strCols = row.value;
            break;
        case ATTR_NAME:
            SetName(row.value);
            break;
        case ATTR_ROWS:
            m_strRows = row.value;
            break;
        case ATTR_VALUE:
            SetText(row.value);
            break;
        default:
            TakeContainerAttribute(*this, row);
            break;
        }
    }
}

void CTextAreaElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CTextAreaElement*>(&other)) {
        m_strRows = o->m_strRows;
        m_strCols = o->m_strCols;
    }
    CContainerElement::CopyFrom(other);
}

void CIsIndexElement::SetAttributes(std::span<const ParsedAttribute> rows)
{
    for (const ParsedAttribute& row : rows) {
        if (row.code == ATTR_PROMPT)
            m_strPrompt = row.value;
        else
            TakeRootAttribute(*this, row);
    }
}

void CIsIndexElement::CopyFrom(const CElement& other)
{
    if (const auto* o = dynamic_cast<const CIsIndexElement*>(&other))
        m_strPrompt = o->m_strPrompt;
    CTagElement::CopyFrom(other);
}
