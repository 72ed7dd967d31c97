// The base class of every element that holds children. It keeps the
// element's CLASS and STYLE values, resolves them against the page's style
// sheets into an ElementStyle, applies that style to the current format
// while the element's content is laid out and drawn, shifts the view's
// margins by the element's box widths, and paints the element's
// background and borders. The style code lives in ContainerStyle.cpp.
#pragma once

#include <memory>
#include <string>

#include "model/AttributeRows.h"
#include "model/ElementStyle.h"
#include "model/StyledElement.h"
#include "util/ColorRef.h"
#include "util/LazyRecord.h"

class CDeviceContext;
class CLayoutContext;
class CPicture;

class CContainerElement : public CStyledElement {
public:
    CContainerElement(CRazoruDoc* owner, const TagTableEntry& row) : CStyledElement(owner, row) {}
    CContainerElement() = default;
    ~CContainerElement() override;

    int IsContainer() const override { return 1; }
    // STYLE (its URLs made absolute) and CLASS go to their fields; the
    // rest to the root's rows and the kept attributes.
    void SetAttributes(std::span<const ParsedAttribute> rows) override;
    // Copies CLASS and STYLE when other is a container, then the root's fields.
    void CopyFrom(const CElement& other) override;
    std::unique_ptr<CElement> Clone(int newSerial) const override
    {
        return CloneAs<CContainerElement>(newSerial);
    }
    // The root's line box; with inner set and a built style on a tag whose
    // box widths apply, shrunk by the box widths.
    CRect GetLineRect(CLayoutContext* view, int line, bool inner) const override;

    const std::string& GetClass() const { return GetClassText(); }
    void SetClass(std::string value) { SetClassText(std::move(value)); }
    const std::string& GetStyle() const { return GetStyleText(); }
    void SetStyle(std::string value) { SetStyleText(std::move(value)); }

    // --- Style text -----------------------------------------------------
    // The STYLE value with the URLs it names made absolute against the
    // page's base (in double quotes when rewritten). No base: unchanged.
    std::string ReadStyleText(const std::string& value) const;

    // --- Resolved style ------------------------------------------------
    // Resolves the element's style: the STYLE attribute, then the page's
    // TAG.CLASS, .CLASS and TAG rules; the first source to set a property
    // wins. Returns whether any source applied; box widths follow for the
    // tags whose box styles apply, and the background picture is opened.
    bool BuildStyle(CLayoutContext* view);
    // Open phase (100): builds the style, then widens the view's page
    // margins by the box widths and applies the style to the current
    // format. Close phase (101): stores the element's box, narrows the
    // margins back and restores the format.
    CSize Layout(CLayoutContext* view, int tagCode, int phase, CDeviceContext* dc, int depth,
                 int* removeRequest) override;
    // Open: saves the current format and applies the style to it; close:
    // restores what was saved. viewFormat: the view's own format, whose
    // default-colour flags follow (null without a view).
    void ApplyStyleToFormat(TextFormat* viewFormat, bool open);
    // Open phase: paints the background colour, the background picture
    // and the borders; both phases apply the style to the format as
    // Layout does.
    void Draw(CLayoutContext* view, CDeviceContext& dc, int phase);
    // Fills the border strips outside box, with diagonal corner joins.
    void DrawBorders(CDeviceContext& dc, const CRect& box) const;

    const ElementStyle* GetElementStyle() const { return m_layout->style.get(); }
    bool IsStyleBuilt() const { return m_layout->styleBuilt; }
    // Margin + border + padding of each side.
    const BoxSides& GetBoxWidths() const { return m_layout->boxWidths; }
    const CRect& GetBox() const { return m_layout->box; }
    void SetBox(const CRect& box) { m_layout->box = box; }
    // For an inline element: the start of its first line (left and bottom
    // of that line) and the end of its last line (right and top).
    CPoint GetFirstLineStart() const { return m_layout->firstLineStart; }
    CPoint GetLastLineEnd() const { return m_layout->lastLineEnd; }
    CPicture* GetBackgroundPicture() const { return m_layout->backgroundPicture; }

protected:
    // The page base of the nearest HTML element at or above this one;
    // empty when there is none or it is two double quotes.
    std::string PageBase() const;

public:
    // --- Writing HTML (ElementWrite.cpp) --------------------------------
    // Start tag with CLASS, STYLE and the kept attributes at the open
    // phase, end tag at the close phase unless the tag's kind has none.
    int WriteHtml(CSource& out, int tagCode, int phase, int depth, int* indent, int* newLine) override;
    // At the open phase: CLASS and STYLE (each in quotes; STYLE with its
    // URLs made relative to the page unless only the selection or a copy
    // is written), then every kept attribute. Writers call it after their
    // own attributes.
    void WriteStyleAttributes(CSource& out, int phase);
    // The STYLE value with its URLs made relative to the page's base.
    std::string WriteStyleText(const std::string& value) const;

    // --- Attribute rows (model/AttributeRows.h) -------------------------
private:
    // STYLE's own rules: read with its URLs made absolute; written (in
    // quotes, when set) with its URLs made relative to the page unless
    // only the selection or a copy is written.
    static void ReadStyleAttribute(CElement& element, const ParsedAttribute& attribute);
    static void WriteStyleAttribute(CElement& element, CSource& out, const AttributeRow& row);

public:
    // CLASS and STYLE as every container reads, copies and writes them
    // (classes that write them among their own rows take these rows).
    static constexpr AttributeRow kClassRow =
        AttributeRow(ATTR_CLASS, "CLASS", AttributeValue::Text, &CContainerElement::m_strClassText)
            .Written(AttributeWrite::Quoted);
    static constexpr AttributeRow kStyleRow =
        AttributeRow(ATTR_STYLE, "STYLE", AttributeValue::Text, &CContainerElement::m_strStyleText)
            .ReadBy(&ReadStyleAttribute)
            .WrittenBy(&WriteStyleAttribute);
    static std::span<const AttributeRow> OwnAttributes();
    std::span<const AttributeRow> GetAttributeRows() const override { return OwnAttributes(); }

private:
    // The format values that the style changes, as they were before.
    struct SavedFormat {
        int size = 0;
        COLORREF textColor = 0;
        COLORREF backColor = 0;
        std::string faceName;
        bool italic = false;
        bool bold = false;
        bool underline = false;
        bool strike = false;
        bool heading = false;
        int alignment = 0;
        bool defaultTextColor = true;
        bool defaultBackground = true;
    };

    void ComputeBox();
    // The blocks whose margins, borders and paddings move their lines: the
    // layout rectangle narrowed by the side widths while their content is
    // laid out, the top width above the first line, the bottom width below
    // the last.
    bool ShiftsLinesByItsBox() const;
    void ShiftLinesByBox(CLayoutContext& view, bool open);
    void LoadBackgroundPicture(CLayoutContext* view);
    void ReleaseBackgroundPicture();
    void FillBackground(CLayoutContext* view, CDeviceContext& dc, const CRect& box, COLORREF color) const;
    void TileBackground(CLayoutContext* view, CDeviceContext& dc, const CRect& box) const;

    // The state layout gives the element, kept out of line and made when
    // first set, so that the many containers of a page just read stay small.
    // (CLASS and STYLE as read are the styled element's texts.)
    struct LayoutState {
        std::unique_ptr<ElementStyle> style;
        bool styleBuilt = false;
        CRect box;
        CPoint firstLineStart;
        CPoint lastLineEnd;
        CPicture* backgroundPicture = nullptr;
        bool backgroundLoaded = false;
        SavedFormat savedFormat;
        BoxSides boxWidths;
        CRect savedLayoutRect; // the view's layout rectangle at the open phase
    };
    LazyRecord<LayoutState> m_layout;
};
