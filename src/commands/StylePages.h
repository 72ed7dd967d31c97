// The five property pages of the style editor: each maps its controls to
// CSS properties of the sheet's record. Lengths keep the unit they were
// read or typed with ("12pt", "1.5em"); a bare typed number is taken as
// pixels. A colour is "set" once it was read or picked, so that white and
// black are colours like any other.
#pragma once

#include <string>
#include <vector>

#include "platform/PropertySheetCore.h"
#include "text/StyleRecord.h"
#include "util/ColorRef.h"

class CStyleEditorSheet;

// A length field's text as it is written: "" (the property removed) for
// an empty text or a bare 0; a bare number gets "px" unless it is a
// factor (line-height); anything else as it stands, trimmed.
std::string StyleLengthText(const std::string& typed, bool bareIsFactor = false);
// A length field after its arrows: the text's leading number plus delta
// (at least 0 with clampAtZero), its unit kept; a text without a number
// counts as 0 and becomes a bare number.
std::string StepStyleLength(const std::string& text, int delta, bool clampAtZero);

// A colour property's field: the text as read or as a pick made it ("":
// not set), and the colour its button shows.
struct StyleColorField {
    std::string text;
    COLORREF color = 0;
    // Reads a property's text: the button shows the colour when it is one.
    void Load(const std::string& value);
    // The user picked color.
    void Pick(COLORREF picked);
};

// What the five pages share: loading from the sheet's record, storing
// into it after each change and on OK, the number fields' arrows.
class CStylePropertyPage : public CPropertyPageCore {
public:
    explicit CStylePropertyPage(CStyleEditorSheet& sheet) : m_sheet(sheet) {}

    void OnInitDialog() override;
    // A change of a control (a field left, a choice, an arrow, a colour
    // picked) is stored and previewed; other presses as the base.
    int OnCommand(int id) override;
    // Leaving the page stores what the controls hold.
    bool OnKillActive() override;
    void OnSetActive() override { m_bOpened = true; }
    // A page that was shown stores its controls; one never shown leaves
    // the record's slots as they were.
    void OnOK() override;

    // The fields from the record (properties the record lacks keep their
    // fields), shown in the controls.
    void Load();

protected:
    // A number field's arrows: pressing bar steps the field's text.
    struct Arrows {
        int bar;
        std::string* field;
    };
    virtual void LoadFields(const StyleRecord& record) = 0;
    virtual void StoreFields(StyleRecord& record) = 0;
    virtual std::vector<Arrows> GetArrows() { return {}; }
    // The Font and Text pages stop their numbers at 0.
    virtual bool ArrowsStopAtZero() const { return false; }
    // Ids whose press is a change (fields, combos, colour buttons).
    virtual std::vector<int> GetChangeIds() const = 0;
    // A change of control id: stored and previewed.
    virtual void OnChange(int id);
    // A press of id that is no change (a button of the page's own).
    virtual int OnOtherCommand(int id) { return CPropertyPageCore::OnCommand(id); }

    // The fields from the controls, the fields into the record, then the
    // preview; the sheet hears of a change when the record changed.
    void StoreChange();
    StyleRecord* Record() const;

    CStyleEditorSheet& m_sheet;
    bool m_bOpened = false;
};

// Reads a property of the record as a control takes it: quotes stripped,
// trimmed; "" when the property is not set.
std::string StyleValue(const StyleRecord& record, StyleSlot slot);
// Writes text into the property (empty removes it).
void SetStyleValue(StyleRecord& record, StyleSlot slot, const std::string& text);

class FontStylePage : public CStylePropertyPage {
public:
    enum : int {
        IDD = 392,
        IDC_PRIMARY_FONT = 1443,
        IDC_SECONDARY_FONT = 1441,
        IDC_FONT_SIZE = 1434,
        IDC_FONT_SIZE_SPIN = 1994,
        IDC_FONT_NOTE = 1928,
    };
    using CStylePropertyPage::CStylePropertyPage;
    int GetTemplateId() const override { return IDD; }
    std::vector<int> GetControlIds() const override
    {
        return {IDC_PRIMARY_FONT, IDC_SECONDARY_FONT, IDC_FONT_SIZE, IDC_FONT_SIZE_SPIN, IDC_FONT_NOTE};
    }
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

    std::string m_strPrimary;
    std::string m_strSecondary;
    // The size as read or typed; the bare default "16" is never written.
    std::string m_strSize = "16";

protected:
    void LoadFields(const StyleRecord& record) override;
    void StoreFields(StyleRecord& record) override;
    std::vector<Arrows> GetArrows() override { return {{IDC_FONT_SIZE_SPIN, &m_strSize}}; }
    bool ArrowsStopAtZero() const override { return true; }
    std::vector<int> GetChangeIds() const override
    {
        return {IDC_PRIMARY_FONT, IDC_SECONDARY_FONT, IDC_FONT_SIZE};
    }

private:
    std::vector<std::string> m_families;
};

class TextStylePage : public CStylePropertyPage {
public:
    enum : int {
        IDD = 394,
        IDC_WEIGHT = 1959,
        IDC_STYLE = 2002,
        IDC_VARIANT = 2003,
        IDC_TRANSFORM = 2004,
        IDC_DECORATION = 2005,
        IDC_INDENT = 2006,
        IDC_INDENT_SPIN = 2007,
        IDC_LINE_HEIGHT = 2008,
        IDC_LINE_HEIGHT_SPIN = 2009,
        IDC_LETTER_SPACING = 2010,
        IDC_LETTER_SPACING_SPIN = 2011,
        IDC_TEXT_ALIGN = 2012,
        IDC_VERTICAL_ALIGN = 2013,
    };
    using CStylePropertyPage::CStylePropertyPage;
    int GetTemplateId() const override { return IDD; }
    std::vector<int> GetControlIds() const override;
    void DoDataExchange(CDataExchange& dx) override;

    std::string m_strWeight;
    std::string m_strStyle;
    std::string m_strVariant;
    std::string m_strTransform;
    std::string m_strDecoration;
    std::string m_strIndent;
    std::string m_strLineHeight;
    std::string m_strLetterSpacing;
    std::string m_strTextAlign;
    std::string m_strVerticalAlign;

protected:
    void LoadFields(const StyleRecord& record) override;
    void StoreFields(StyleRecord& record) override;
    std::vector<Arrows> GetArrows() override;
    bool ArrowsStopAtZero() const override { return true; }
    std::vector<int> GetChangeIds() const override;
};

class ColorStylePage : public CStylePropertyPage {
public:
    enum : int {
        IDD = 393,
        IDC_BACKGROUND_COLOR = 1998,
        IDC_TEXT_COLOR = 1999,
        IDC_BACKGROUND_IMAGE = 1906,
        IDC_ATTACHMENT = 1960,
        IDC_REPEAT = 2017,
        IDC_BROWSE = 1071,
    };
    // The background-image recent list takes no more once it holds this
    // many entries.
    static constexpr int kRecentImageLimit = 28;

    explicit ColorStylePage(CStyleEditorSheet& sheet);
    int GetTemplateId() const override { return IDD; }
    std::vector<int> GetControlIds() const override
    {
        return {IDC_BACKGROUND_COLOR, IDC_TEXT_COLOR, IDC_BACKGROUND_IMAGE,
                IDC_ATTACHMENT,       IDC_REPEAT,     IDC_BROWSE};
    }
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

    // Background white and text black until set.
    StyleColorField m_background;
    StyleColorField m_text;
    std::string m_strImage;
    std::string m_strAttachment;
    std::string m_strRepeat;

protected:
    void LoadFields(const StyleRecord& record) override;
    void StoreFields(StyleRecord& record) override;
    std::vector<int> GetChangeIds() const override
    {
        return {IDC_BACKGROUND_COLOR, IDC_TEXT_COLOR, IDC_BACKGROUND_IMAGE, IDC_ATTACHMENT, IDC_REPEAT};
    }
    void OnChange(int id) override;
    int OnOtherCommand(int id) override;

private:
    // "Bro&wse...": a picture becomes the background image.
    void OnBrowse();
    // The image field was left: a new text joins the recent list.
    void RememberImage();
    std::vector<std::string> m_images;
};

class AlignStylePage : public CStylePropertyPage {
public:
    enum : int {
        IDD = 389,
        IDC_MARGIN_LEFT = 1982,
        IDC_MARGIN_LEFT_SPIN = 1984,
        IDC_MARGIN_RIGHT = 1985,
        IDC_MARGIN_RIGHT_SPIN = 1986,
        IDC_MARGIN_TOP = 1983,
        IDC_MARGIN_TOP_SPIN = 1987,
        IDC_MARGIN_BOTTOM = 1712,
        IDC_MARGIN_BOTTOM_SPIN = 1646,
        IDC_PADDING_LEFT = 1430,
        IDC_PADDING_LEFT_SPIN = 1991,
        IDC_PADDING_RIGHT = 1992,
        IDC_PADDING_RIGHT_SPIN = 1993,
        IDC_PADDING_TOP = 1435,
        IDC_PADDING_TOP_SPIN = 1995,
        IDC_PADDING_BOTTOM = 1996,
        IDC_PADDING_BOTTOM_SPIN = 1997,
    };
    // One row of the page: its edit, arrows and property.
    struct Side {
        int edit;
        int spin;
        StyleSlot slot;
    };
    static const std::vector<Side>& Sides();

    using CStylePropertyPage::CStylePropertyPage;
    int GetTemplateId() const override { return IDD; }
    std::vector<int> GetControlIds() const override;
    void DoDataExchange(CDataExchange& dx) override;

    // In the order of Sides().
    std::string m_values[8];

protected:
    void LoadFields(const StyleRecord& record) override;
    void StoreFields(StyleRecord& record) override;
    std::vector<Arrows> GetArrows() override;
    std::vector<int> GetChangeIds() const override;
};

class BorderStylePage : public CStylePropertyPage {
public:
    enum : int {
        IDD = 390,
        IDC_LEFT_STYLE = 1958,
        IDC_LEFT_WIDTH = 1431,
        IDC_LEFT_SPIN = 1432,
        IDC_LEFT_COLOR = 1904,
        IDC_RIGHT_STYLE = 1963,
        IDC_RIGHT_WIDTH = 1433,
        IDC_RIGHT_SPIN = 1438,
        IDC_RIGHT_COLOR = 1713,
        IDC_TOP_STYLE = 1964,
        IDC_TOP_WIDTH = 1439,
        IDC_TOP_SPIN = 1440,
        IDC_TOP_COLOR = 1989,
        IDC_BOTTOM_STYLE = 1965,
        IDC_BOTTOM_WIDTH = 1442,
        IDC_BOTTOM_SPIN = 1444,
        IDC_BOTTOM_COLOR = 1990,
    };
    // One side: its controls and properties, left, right, top, bottom.
    struct Side {
        const char* name;
        int style, width, spin, color;
        StyleSlot shorthand, widthSlot, styleSlot, colorSlot;
    };
    static const std::vector<Side>& Sides();

    explicit BorderStylePage(CStyleEditorSheet& sheet);
    int GetTemplateId() const override { return IDD; }
    std::vector<int> GetControlIds() const override;
    void DoDataExchange(CDataExchange& dx) override;

    // In the order of Sides(); colours black until set.
    std::string m_styles[4];
    std::string m_widths[4];
    StyleColorField m_colors[4];

protected:
    void LoadFields(const StyleRecord& record) override;
    void StoreFields(StyleRecord& record) override;
    std::vector<Arrows> GetArrows() override;
    std::vector<int> GetChangeIds() const override;
    void OnChange(int id) override;
};
