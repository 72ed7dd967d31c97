// Forms and form fields: FORM, INPUT, SELECT, OPTION, TEXTAREA, ISINDEX,
// and the grouping elements LABEL, LEGEND and FIELDSET.
#pragma once

#include "util/CommandIds.h"
#include "util/LeanString.h"
#include <string>
#include <vector>

#include "elements/ElementClass.h"

// The control kind and id a form field gets during layout (the kind is the
// command id of the matching form-field command; the id ID_FORM_FIELD_WINDOW_FIRST plus the
// document's form-control counter).
struct FormControlRecord {
    int kind = 0;
    int id = 0;
};

// Control kinds: the command ids of the form-field commands.
enum FormControlKind : int {
    FORMCONTROL_RADIO = ID_INSERT_RADIO_BUTTON,
    FORMCONTROL_EDIT = ID_INSERT_EDIT_BOX,
    FORMCONTROL_LIST = ID_INSERT_LIST_BOX,
    FORMCONTROL_CHECK = ID_INSERT_CHECK_BOX,
    FORMCONTROL_SUBMIT = ID_INSERT_SUBMIT_BUTTON,
    FORMCONTROL_RESET = ID_INSERT_RESET_BUTTON,
};

class CFormElement : public CElementClass<CFormElement, CContainerElement> {
public:
    using CElementClass::CElementClass;
    static std::span<const AttributeRow> OwnAttributes();
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;

    LeanString m_strAction;
    LeanString m_strEncType;
    LeanString m_strMethod;
    // --- Layout and drawing (FormLayout.cpp, FormDraw.cpp) ---
    // A form the user made is sent by "post" from its first layout on (as
    // "text/plain" when its ACTION is a mailto: address; it names no
    // ACTION until the user gives one); a form
    // read from a page, or one the editor put around a field for itself,
    // keeps what it had. The form breaks the line around itself (not
    // inside a TR, and a form nested in another does not break before
    // itself); its first line box runs across the layout width around its
    // content, where the dotted editing frame is drawn.
    CSize Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                 int* removeRequest) override;
    void Draw(CLayoutContext* view, CDeviceContext& dc, int phase) override;

private:
    bool m_bSavedFormOutput = false;
    bool m_bSavedSuppressBreak = false;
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
    // The positions of the input-type list.
    enum TypeIndex : int { TYPE_TEXT = 0, TYPE_PASSWORD = 1, TYPE_CHECKBOX = 2, TYPE_RADIO = 3, TYPE_SUBMIT = 4,
                           TYPE_RESET = 5, TYPE_FILE = 6, TYPE_HIDDEN = 7, TYPE_IMAGE = 8, TYPE_BUTTON = 9 };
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
    // --- Layout and drawing (InputLayout.cpp, FormDraw.cpp) ---
    // One box sized from SIZE, MAXLENGTH, WIDTH, HEIGHT, VALUE and TYPE,
    // registered with the document as a control.
    CSize Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                 int* removeRequest) override;
    // The field's look in its first line box, by TYPE.
    void Draw(CLayoutContext* view, CDeviceContext& dc, int phase) override;
    // A mouse resize to rect: a text or password field's SIZE, an image
    // field's WIDTH and HEIGHT; other fields keep their size. charWidth
    // is the width of one character unit.
    void SetSizeFromRect(const CRect& rect, double charWidth);
};

class CSelectElement : public CElementClass<CSelectElement, CContainerElement> {
public:
    using CElementClass::CElementClass;
    static std::span<const AttributeRow> OwnAttributes();
    void CopyFrom(const CElement& other) override;
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;

    LeanString m_strSize;
    int m_nMultiple = 0;
    int m_nBoxWidth = 150;
    int m_nBoxHeight = 138;
    int m_nRows = 1;
    FormControlRecord m_control;
    // --- Layout and drawing (SelectLayout.cpp, FormDraw.cpp) ---
    // One box as wide as its longest option (measured from the options it
    // holds now) and SIZE rows high.
    CSize Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                 int* removeRequest) override;
    // The list's look with its option texts in its first line box.
    void Draw(CLayoutContext* view, CDeviceContext& dc, int phase) override;
    // A mouse resize to rect: SIZE follows the height; the width stays.
    void SetSizeFromHeight(const CRect& rect);
    // The texts of the OPTIONs the list holds, in order.
    std::vector<std::string> OptionTexts() const;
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
    // The text the option shows: its option text, else the text of the
    // runs inside it (quotes removed).
    std::string ShownText() const;
    // The runs inside an option lend it their text and are not laid out in
    // the page's flow; they stay in the tree and are written back.
    CSize Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                 int* removeRequest) override;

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
    // --- Layout and drawing (SelectLayout.cpp, FormDraw.cpp) ---
    // One box COLS characters wide and ROWS lines high.
    CSize Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                 int* removeRequest) override;
    // A mouse resize to rect: COLS and ROWS follow.
    void SetSizeFromRect(const CRect& rect);
    // The area's look with its text and scroll bars in its first line box.
    void Draw(CLayoutContext* view, CDeviceContext& dc, int phase) override;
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
    CSize Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                 int* removeRequest) override;
};

class CLegendElement : public CElementClass<CLegendElement, CContainerElement> {
public:
    using CElementClass::CElementClass;
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;
    CSize Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                 int* removeRequest) override;
};

// Its box is the bounds of its laid-out content.
class CFieldSetElement : public CElementClass<CFieldSetElement, CContainerElement> {
public:
    using CElementClass::CElementClass;
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;
    CSize Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                 int* removeRequest) override;
};
