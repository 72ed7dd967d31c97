// The style pages' shared half, and the Font, Text and Colors pages.
#include "commands/StylePages.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "commands/ColorPalette.h"
#include "commands/PictureLinkInserts.h"
#include "commands/StyleEditorSheet.h"
#include "platform/FileNamePrompt.h"
#include "text/CssValues.h"
#include "util/AppHoldings.h"
#include "util/AsciiText.h"

namespace {

// Compares with the ASCII digits directly, so neither the locale nor a negative char matters, as
// they would with std::isdigit.
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The length of the number text starts with: a sign, digits and one
// decimal point with at least one digit (0: none); its decimals go to
// decimals.
size_t NumberLength(const std::string& text, int& decimals)
{
    // "-1.50em" stops at the "e": the length is 5 and decimals is 2. A second point also ends the
    // number, so "1.2.3" gives length 3 and one decimal.
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    size_t digits = 0;
    decimals = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (IsDigit(text[i])) {
            ++digits;
            if (point)
                ++decimals;
        } else if (text[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    // A sign or point alone is no number, but ".5" is one.
    if (!digits)
        return 0;
    // "5." is the number 5 followed by ".".
    if (point && !decimals && text[i - 1] == '.')
        --i;
    return i;
}

std::vector<std::string> Sorted(std::vector<std::string> items)
{
    std::sort(items.begin(), items.end());
    return items;
}

} // namespace

std::string StyleLengthText(const std::string& typed, bool bareIsFactor)
{
    const std::string text = ascii::Trim(typed);
    int decimals = 0;
    const size_t number = NumberLength(text, decimals);
    // Only a text that is a number to its very end goes on. "12pt", "auto" and also "0px" are
    // returned as they stand.
    if (!number || number != text.size())
        return text;
    // "0", "-0" and "0.0" all come out empty, which removes the property, factor or not.
    if (std::strtod(text.c_str(), nullptr) == 0)
        return {};
    return bareIsFactor ? text : text + "px";
}

// The number keeps its count of decimals and whatever follows it: "1.5em" with delta 1 becomes
// "2.5em", and "0.5em" with delta -1 and the clamp becomes "0.0em". "auto" with delta 1 becomes
// "1".
std::string StepStyleLength(const std::string& text, int delta, bool clampAtZero)
{
    const std::string trimmed = ascii::Trim(text);
    int decimals = 0;
    const size_t number = NumberLength(trimmed, decimals);
    double value = number ? std::strtod(trimmed.substr(0, number).c_str(), nullptr) : 0;
    value += delta;
    if (clampAtZero && value < 0)
        value = 0;
    char formatted[64];
    std::snprintf(formatted, sizeof formatted, "%.*f", decimals, value);
    // A text without a number becomes the bare number.
    return formatted + (number ? trimmed.substr(number) : std::string());
}

void StyleColorField::Load(const std::string& value)
{
    // An empty property changes neither text nor colour, so a field keeps what it showed before.
    if (value.empty())
        return;
    text = value;
    COLORREF parsed = 0;
    // A text that is no colour known to ParseCssColor is still kept and written back as read; only
    // the button's colour stays as it was.
    if (ParseCssColor(value, parsed))
        color = parsed;
}

void StyleColorField::Pick(COLORREF picked)
{
    color = picked;
    // The mask drops the top byte, which the Colors page's starting colours have set, so that only
    // the three colour bytes are formatted.
    text = FormatCssColor(picked & 0x00FFFFFF);
}

std::string StyleValue(const StyleRecord& record, StyleSlot slot)
{
    // The search from position 1 tells one quoted text from several: in "'A','B'" the next quote
    // is at 2, not at the end, so nothing is stripped, while "'Arial'" becomes Arial.
    std::string value = ascii::Trim(record[slot]);
    // One quoted text loses its quotes; a list of quoted names
    // ("'Times New Roman', serif") stays as it is.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front() && value.find(value.front(), 1) == value.size() - 1)
        value = ascii::Trim(value.substr(1, value.size() - 2));
    return value;
}

void SetStyleValue(StyleRecord& record, StyleSlot slot, const std::string& text)
{
    record[slot] = text;
}

// --- The shared half -----------------------------------------------------------

StyleRecord* CStylePropertyPage::Record() const
{
    return m_sheet.m_pRecord;
}

void CStylePropertyPage::OnInitDialog()
{
    Load();
}

void CStylePropertyPage::Load()
{
    // Without a record the fields keep their values and are merely shown.
    if (const StyleRecord* record = Record())
        LoadFields(*record);
    UpdateData(false);
}

// The common path for storing an edit. StoreFields rewrites all of the page's slots, so the record
// is compared with a copy to find out whether anything really differs. That matters because
// m_bChanged makes the Name page ask before it gives up edits instead of adopting a rule at once.
void CStylePropertyPage::StoreChange()
{
    // From here on OnOK stores this page, even if OnSetActive never ran.
    m_bOpened = true;
    UpdateData(true);
    if (StyleRecord* record = Record()) {
        const StyleRecord before = *record;
        StoreFields(*record);
        if (!(*record == before))
            m_sheet.NoteChanged();
    }
    // The preview is rewritten even when the record came out the same.
    m_sheet.UpdatePreview();
}

void CStylePropertyPage::OnChange(int)
{
    StoreChange();
}

int CStylePropertyPage::OnCommand(int id)
{
    // Arrow bars are tried first. They are not among the change ids, because a press must step the
    // field before anything is stored.
    for (const Arrows& arrows : GetArrows()) {
        if (arrows.bar != id)
            continue;
        UpdateData(true);
        // The step is read from the bar's own control text; a text that is no number counts as 0.
        const int delta = std::atoi(m_controls.text[id].c_str());
        *arrows.field = StepStyleLength(*arrows.field, delta, ArrowsStopAtZero());
        // Must come before StoreChange, which reads the controls again and would otherwise bring
        // back the text from before the step.
        UpdateData(false);
        StoreChange();
        return 0;
    }
    const std::vector<int> changes = GetChangeIds();
    if (std::find(changes.begin(), changes.end(), id) != changes.end()) {
        OnChange(id);
        return 0;
    }
    return OnOtherCommand(id);
}

bool CStylePropertyPage::OnKillActive()
{
    // A page that was never opened must not store, since storing can rewrite a value: a font size
    // read as "12" would go back as "12px".
    if (m_bOpened)
        StoreChange();
    return true;
}

void CStylePropertyPage::OnOK()
{
    // The same guard as in OnKillActive. The store below uses the fields as they are, without
    // reading the controls.
    if (!m_bOpened)
        return;
    if (StyleRecord* record = Record())
        StoreFields(*record);
}

// --- Font ------------------------------------------------------------------------

void FontStylePage::OnInitDialog()
{
    // Sorted first, because std::unique removes only neighbouring equals. Names that differ in
    // letter case both stay.
    m_families = Sorted(m_sheet.m_fontFamilies);
    m_families.erase(std::unique(m_families.begin(), m_families.end()), m_families.end());
    m_controls.text[IDC_FONT_NOTE] =
        "\nNote:  The secondary font is used when the primary font \nis not available "
        "for display in the browser.   ";
    // Comes last, since it ends in an UpdateData that hands the finished family list to the
    // combos.
    CStylePropertyPage::OnInitDialog();
}

void FontStylePage::DoDataExchange(CDataExchange& dx)
{
    if (!dx.m_bSaveAndValidate) {
        dx.Items(IDC_PRIMARY_FONT, m_families);
        dx.Items(IDC_SECONDARY_FONT, m_families);
    }
    dx.Text(IDC_PRIMARY_FONT, m_strPrimary);
    dx.Text(IDC_SECONDARY_FONT, m_strSecondary);
    dx.Text(IDC_FONT_SIZE, m_strSize);
}

void FontStylePage::LoadFields(const StyleRecord& record)
{
    const std::string family = StyleValue(record, kSlotFontFamily);
    if (!family.empty()) {
        // Splits at the first comma only: "Arial, Helvetica, serif" gives the primary "Arial" and
        // the secondary "Helvetica, serif". A text that starts with a comma goes whole into the
        // primary field.
        const size_t comma = family.find(',');
        if (comma == std::string::npos || comma == 0) {
            m_strPrimary = family;
            // Cleared so that the secondary font of a rule loaded earlier does not stay behind.
            m_strSecondary.clear();
        } else {
            m_strPrimary = ascii::TrimRight(family.substr(0, comma));
            m_strSecondary = ascii::TrimLeft(family.substr(comma + 1));
        }
    }
    // A record without a size leaves the field at its current text, at first the default "16".
    if (const std::string size = StyleValue(record, kSlotFontSize); !size.empty())
        m_strSize = size;
}

void FontStylePage::StoreFields(StyleRecord& record)
{
    const std::string primary = ascii::Trim(m_strPrimary);
    const std::string secondary = ascii::Trim(m_strSecondary);
    // Joins what LoadFields split, with no blank after the comma. A secondary font on its own
    // becomes the whole list, without a leading comma.
    std::string family = primary;
    if (!secondary.empty())
        family = primary.empty() ? secondary : primary + "," + secondary;
    SetStyleValue(record, kSlotFontFamily, family);
    // The browser's own size, 16, is never written.
    const std::string size = ascii::Trim(m_strSize);
    // Only the bare "16" is dropped: "16px" is written as it stands, and "14" becomes "14px".
    SetStyleValue(record, kSlotFontSize, size == "16" ? std::string() : StyleLengthText(size));
}

// --- Text ------------------------------------------------------------------------

namespace {

// One row ties a combo's id to its field, its property and its list. The field is a pointer to
// member, so a single table serves any TextStylePage, and a new combo needs just a row here and a
// control.
struct TextCombo {
    int id;
    std::string TextStylePage::*field;
    StyleSlot slot;
    std::vector<std::string> entries;
};

const std::vector<TextCombo>& TextCombos()
{
    // Built once, on the first call. Sorting is by character, so the weights "100" to "900" come
    // before "bold".
    static const std::vector<TextCombo> combos = {
        {TextStylePage::IDC_WEIGHT, &TextStylePage::m_strWeight, kSlotFontWeight,
         Sorted({"normal", "bold", "bolder", "lighter", "100", "200", "300", "400", "500", "600", "700",
                 "800", "900"})},
        {TextStylePage::IDC_STYLE, &TextStylePage::m_strStyle, kSlotFontStyle,
         Sorted({"normal", "italic", "oblique"})},
        {TextStylePage::IDC_VARIANT, &TextStylePage::m_strVariant, kSlotFontVariant,
         Sorted({"normal", "small-caps"})},
        {TextStylePage::IDC_TRANSFORM, &TextStylePage::m_strTransform, kSlotTextTransform,
         Sorted({"none", "capitalize", "uppercase", "lowercase"})},
        {TextStylePage::IDC_DECORATION, &TextStylePage::m_strDecoration, kSlotTextDecoration,
         Sorted({"none", "underline", "overline", "line-through", "blink"})},
        {TextStylePage::IDC_TEXT_ALIGN, &TextStylePage::m_strTextAlign, kSlotTextAlign,
         Sorted({"left", "center", "right", "justify"})},
        {TextStylePage::IDC_VERTICAL_ALIGN, &TextStylePage::m_strVerticalAlign, kSlotVerticalAlign,
         Sorted({"baseline", "sub", "super", "top", "text-top", "middle", "bottom", "text-bottom"})},
    };
    return combos;
}

// The same idea for the number fields, with the id of the arrows added.
struct TextLength {
    int id;
    int spin;
    std::string TextStylePage::*field;
    StyleSlot slot;
    bool factor; // a bare number is a factor, not pixels
};

// Only the line height is a factor: a typed "2" stays "2" there but becomes "2px" as indent or
// letter spacing.
constexpr TextLength kTextLengths[] = {
    {TextStylePage::IDC_INDENT, TextStylePage::IDC_INDENT_SPIN, &TextStylePage::m_strIndent, kSlotTextIndent,
     false},
    {TextStylePage::IDC_LINE_HEIGHT, TextStylePage::IDC_LINE_HEIGHT_SPIN, &TextStylePage::m_strLineHeight,
     kSlotLineHeight, true},
    {TextStylePage::IDC_LETTER_SPACING, TextStylePage::IDC_LETTER_SPACING_SPIN,
     &TextStylePage::m_strLetterSpacing, kSlotLetterSpacing, false},
};

} // namespace

std::vector<int> TextStylePage::GetControlIds() const
{
    // The arrows are controls but not change ids, so they are added here alone.
    std::vector<int> ids = GetChangeIds();
    for (const TextLength& length : kTextLengths)
        ids.push_back(length.spin);
    return ids;
}

std::vector<int> TextStylePage::GetChangeIds() const
{
    std::vector<int> ids;
    for (const TextCombo& combo : TextCombos())
        ids.push_back(combo.id);
    for (const TextLength& length : kTextLengths)
        ids.push_back(length.id);
    return ids;
}

std::vector<CStylePropertyPage::Arrows> TextStylePage::GetArrows()
{
    std::vector<Arrows> arrows;
    // The pointers lead to this page's own strings, so OnCommand steps the field in place; they
    // must not outlive the page.
    for (const TextLength& length : kTextLengths)
        arrows.push_back({length.spin, &(this->*length.field)});
    return arrows;
}

void TextStylePage::DoDataExchange(CDataExchange& dx)
{
    for (const TextCombo& combo : TextCombos()) {
        if (!dx.m_bSaveAndValidate)
            dx.Items(combo.id, combo.entries);
        dx.Text(combo.id, this->*combo.field);
    }
    for (const TextLength& length : kTextLengths)
        dx.Text(length.id, this->*length.field);
}

void TextStylePage::LoadFields(const StyleRecord& record)
{
    // An empty property leaves its field alone, as on the other pages here.
    for (const TextCombo& combo : TextCombos())
        if (std::string value = StyleValue(record, combo.slot); !value.empty())
            this->*combo.field = value;
    for (const TextLength& length : kTextLengths)
        if (std::string value = StyleValue(record, length.slot); !value.empty())
            this->*length.field = value;
}

void TextStylePage::StoreFields(StyleRecord& record)
{
    // All slots of both tables are written each time, so a field the user emptied removes its
    // property.
    for (const TextCombo& combo : TextCombos())
        SetStyleValue(record, combo.slot, ascii::Trim(this->*combo.field));
    for (const TextLength& length : kTextLengths)
        SetStyleValue(record, length.slot, StyleLengthText(this->*length.field, length.factor));
}

// --- Colors ----------------------------------------------------------------------

ColorStylePage::ColorStylePage(CStyleEditorSheet& sheet) : CStylePropertyPage(sheet)
{
    // Only the button colours are set; the texts stay empty, so nothing is stored for a colour
    // until it is read or picked.
    m_background.color = 0x02FFFFFF;
    m_text.color = 0x02000000;
}

void ColorStylePage::OnInitDialog()
{
    // Emptied first so that a second initialisation does not list the pictures twice.
    m_images.clear();
    if (const CAppHoldings* app = AppHoldings()) {
        const RecentList& recent = app->Recent(CAppHoldings::RecentListId::TextBackgroundImg);
        for (int i = 0; i < recent.count && i < kRecentListSize; ++i)
            m_images.push_back(recent.entries[static_cast<size_t>(i)]);
    }
    CStylePropertyPage::OnInitDialog();
}

void ColorStylePage::DoDataExchange(CDataExchange& dx)
{
    DDX_ColorButton(dx, IDC_BACKGROUND_COLOR, m_background.color);
    DDX_ColorButton(dx, IDC_TEXT_COLOR, m_text.color);
    if (!dx.m_bSaveAndValidate) {
        dx.Items(IDC_BACKGROUND_IMAGE, m_images);
        dx.Items(IDC_ATTACHMENT, Sorted({"scroll", "fixed"}));
        dx.Items(IDC_REPEAT, Sorted({"repeat", "repeat-x", "repeat-y", "no-repeat"}));
    }
    dx.Text(IDC_BACKGROUND_IMAGE, m_strImage);
    dx.Text(IDC_ATTACHMENT, m_strAttachment);
    dx.Text(IDC_REPEAT, m_strRepeat);
}

void ColorStylePage::LoadFields(const StyleRecord& record)
{
    m_background.Load(StyleValue(record, kSlotBackgroundColor));
    m_text.Load(StyleValue(record, kSlotColor));
    // Trimmed only, not passed through StyleValue, so any quotes around the value stay.
    if (std::string image = ascii::Trim(record[kSlotBackgroundImage]); !image.empty())
        m_strImage = image;
    if (std::string attachment = StyleValue(record, kSlotBackgroundAttachment); !attachment.empty())
        m_strAttachment = attachment;
    if (std::string repeat = StyleValue(record, kSlotBackgroundRepeat); !repeat.empty())
        m_strRepeat = repeat;
}

void ColorStylePage::StoreFields(StyleRecord& record)
{
    // The text is stored, not the button's colour. A button showing its starting white therefore
    // writes no property.
    SetStyleValue(record, kSlotBackgroundColor, m_background.text);
    SetStyleValue(record, kSlotColor, m_text.text);
    std::string image = ascii::Trim(m_strImage);
    // Links use "/": a typed "img\a.gif" is stored as "img/a.gif".
    std::replace(image.begin(), image.end(), '\\', '/');
    SetStyleValue(record, kSlotBackgroundImage, image);
    SetStyleValue(record, kSlotBackgroundAttachment, ascii::Trim(m_strAttachment));
    SetStyleValue(record, kSlotBackgroundRepeat, ascii::Trim(m_strRepeat));
}

void ColorStylePage::OnChange(int id)
{
    // Brings in the colour the button now holds, from which Pick makes the text. Just the field of
    // the button pressed is picked, so the other colour does not become set by accident.
    UpdateData(true);
    if (id == IDC_BACKGROUND_COLOR)
        m_background.Pick(m_background.color);
    else if (id == IDC_TEXT_COLOR)
        m_text.Pick(m_text.color);
    // Reads the controls again, but the colour texts belong to no control and so survive.
    StoreChange();
    if (id == IDC_BACKGROUND_IMAGE)
        RememberImage();
}

int ColorStylePage::OnOtherCommand(int id)
{
    if (id == IDC_BROWSE)
        OnBrowse();
    // Other ids are answered here with 0 and do not reach the base class.
    return 0;
}

void ColorStylePage::OnBrowse()
{
    std::string path;
    // A cancelled prompt or an empty path leaves page and record as they were.
    if (!PromptForFileToOpen(FILE_KIND_PICTURE, path) || path.empty())
        return;
    // Picks up edits still in the controls, which the UpdateData(false) below would otherwise
    // overwrite.
    UpdateData(true);
    // In or below the page's folder the link is relative, else a file URL.
    std::string link = InsertedPictureLink(path, m_sheet.PageFolder());
    std::replace(link.begin(), link.end(), '\\', '/');
    // The link goes between single quotes, so one inside it would end it early: "it's.gif" becomes
    // url('it%27s.gif'). The replacement holds no quote, so searching on from the same place comes
    // to an end.
    for (size_t quote = link.find('\''); quote != std::string::npos; quote = link.find('\'', quote))
        link.replace(quote, 1, "%27");
    m_strImage = "url('" + link + "')";
    UpdateData(false);
    // Takes the same path as a typed picture: stored, previewed and remembered. The controls must
    // already show the new link, because OnChange reads them first.
    OnChange(IDC_BACKGROUND_IMAGE);
}

void ColorStylePage::RememberImage()
{
    CAppHoldings* app = AppHoldings();
    // The text as the field holds it; backslashes are turned only in the copy that goes into the
    // record.
    const std::string image = m_strImage;
    if (!app || image.empty())
        return;
    RecentList& recent = app->Recent(CAppHoldings::RecentListId::TextBackgroundImg);
    // The second test keeps the index used for the new entry below kRecentListSize.
    if (recent.count > kRecentImageLimit || recent.count >= kRecentListSize)
        return;
    // Entries are compared exactly, so the same picture in other letter case counts as new.
    for (int i = 0; i < recent.count; ++i)
        if (recent.entries[static_cast<size_t>(i)] == image)
            return;
    recent.entries[static_cast<size_t>(recent.count++)] = image;
    // The page has its own copy of the list, which must grow as well for the combo to offer the
    // new entry.
    m_images.push_back(image);
    UpdateData(false);
}
