// Forms and form fields: FORM, INPUT, SELECT, OPTION, TEXTAREA, ISINDEX,
// and the grouping elements LABEL, LEGEND and FIELDSET.
#pragma once

#include "util/LeanString.h"
#include <string>

#include "elements/ElementClass.h"

// The control kind and id a form field gets during layout (the kind is the
// command id of the matching form-field command; the id 15000 plus the
// document's form-control counter).
struct FormControlRecord {
    int kind = 0;
    int id = 0;
};

class CFormElement : public CElementClass<CFormElement, CContainerElement> {
public:
    using CElementClass::CElementClass;
    static std::span<const AttributeRow> OwnAttributes();
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;

    LeanString m_strAction;
    LeanString m_strEncType;
    LeanString m_strMethod;
};

class CInputElement : public CElementClass<CInputElement, CPictureContainerElement> {
public:
    using CElementClass::CElementClass;
    static std::span<const AttributeRow> OwnAttributes();
    void CopyFrom(const CElement& other) override;
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;
    // A field read without TYPE is a text field that writes no TYPE.
    void ForgetCreationDefaults() override { m_strType = {}; }

    // The position of TYPE (quotes stripped, upper-cased) in the
    // application's input-type list ("TEXT" 0 .. "BUTTON" 9); -1 when it
    // is not in the list.
    int GetTypeIndex() const;
    // The TYPE text as held.
    const std::string& GetTypeText() const { return m_strType; }

    LeanString m_strType = "TEXT"; // held without quotes
    LeanString m_strValue;
    LeanString m_strSize;
    LeanString m_strMaxLength;
    LeanString m_strWidth;
    LeanString m_strHeight;
    LeanString m_strTitle;
    int m_nChecked = 0;
    // Working state of layout.
    int m_nTypeIndex = 0;
    int m_nPlaced = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    FormControlRecord m_control;
    // --- Drawing (FormDraw.cpp) ---
    // The field's look in its first line box, by TYPE.
    void Draw(CInputView* view, CDeviceContext& dc, int phase) override;
};

class CSelectElement : public CElementClass<CSelectElement, CContainerElement> {
public:
    using CElementClass::CElementClass;
    static std::span<const AttributeRow> OwnAttributes();
    void CopyFrom(const CElement& other) override;
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;

    LeanString m_strSize;
    int m_nMultiple = 0;
    int m_nBoxWidth = 0;
    int m_nBoxHeight = 0;
    FormControlRecord m_control;
    // --- Drawing (FormDraw.cpp) ---
    // The list's look with its option texts in its first line box.
    void Draw(CInputView* view, CDeviceContext& dc, int phase) override;
};

class COptionElement : public CElementClass<COptionElement, CTagElement> {
public:
    using CElementClass::CElementClass;
    static std::span<const AttributeRow> OwnAttributes();
    // Attributes without a row are kept as read.
    static constexpr OtherAttributes kOtherAttributes = OtherAttributes::Keep;
    void CopyFrom(const CElement& other) override;
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;
    // A copy of the option text.
    std::string GetOptionText() const { return m_strOptionText; }

    int m_nSelected = 0;
    LeanString m_strOptionText;
    int m_nSavedContentTag = 0;
    int m_nSavedInOption = 0;
};

// The field's text is its content (VALUE sets it too).
class CTextAreaElement : public CElementClass<CTextAreaElement, CContainerElement> {
public:
    using CElementClass::CElementClass;
    static std::span<const AttributeRow> OwnAttributes();
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;

    LeanString m_strRows;
    LeanString m_strCols;
    FormControlRecord m_control;
    // --- Drawing (FormDraw.cpp) ---
    // The area's look with its text and scroll bars in its first line box.
    void Draw(CInputView* view, CDeviceContext& dc, int phase) override;
};

class CIsIndexElement : public CElementClass<CIsIndexElement, CTagElement> {
public:
    using CElementClass::CElementClass;
    static std::span<const AttributeRow> OwnAttributes();
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;

    LeanString m_strPrompt;
};

// LABEL, LEGEND and FIELDSET have no look of their own: their content
// flows inline, and they write back what they read (FormGroups.cpp,
// FormGroupsLayout.cpp).
class CLabelElement : public CElementClass<CLabelElement, CContainerElement> {
public:
    using CElementClass::CElementClass;
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;
    CSize Layout(CInputView* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                 int* removeRequest) override;
};

class CLegendElement : public CElementClass<CLegendElement, CContainerElement> {
public:
    using CElementClass::CElementClass;
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;
    CSize Layout(CInputView* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                 int* removeRequest) override;
};

// Its box is the bounds of its laid-out content.
class CFieldSetElement : public CElementClass<CFieldSetElement, CContainerElement> {
public:
    using CElementClass::CElementClass;
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;
    CSize Layout(CInputView* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                 int* removeRequest) override;
};
