/*
 * Edits the entries of a Word Wheel and converts them from and to PARAM values. Entry 0 is the
 * plain text default and entry 1 the link text default; the items follow and take what they leave
 * unset from one of the two. ReadParam fills the list, LinkEntries sets the inheritance pointers,
 * LoadEntry copies an entry into the control members, TakeControls and BuildEntry copy them back,
 * and AddParams writes the result. The pointers to the defaults are raw, so those two entries must
 * stay in place for as long as items refer to them.
 */
#include "commands/WordWheelDlg.h"

#include <algorithm>
#include <cstdlib>

#include "commands/ColorPalette.h"
#include "util/AppHoldings.h"
#include "util/AsciiText.h"
#include "util/StringIds.h"
#include "util/Utf8.h"

namespace {

constexpr const char* kFaces[] = {"Times New Roman", "Arial", "Courier", "System"};
constexpr const char* kBorderWords[] = {"none", "sharp", "round"};

// The match is exact, case included; -1 means the word is not in the list.
template <size_t N> int IndexOf(const char* const (&words)[N], const std::string& value)
{
    for (size_t i = 0; i < N; ++i)
        if (value == words[i])
            return static_cast<int>(i);
    return -1;
}

// An index outside the list gives the nearest end, so a number read from a page cannot reach past
// the array.
template <size_t N> const char* WordAt(const char* const (&words)[N], int index)
{
    return words[std::clamp(index, 0, static_cast<int>(N) - 1)];
}

// The application's default colours (palette-relative), or the built-in
// ones without an application.
COLORREF DefaultText()
{
    return AppHoldings() ? AppHoldings()->m_crPageText : 0x02000000;
}
COLORREF DefaultBack()
{
    return AppHoldings() ? AppHoldings()->m_crPageBack : 0x02FFFFFF;
}

// "PLAIN" is a value of its own: it lets an entry state that it is neither bold nor italic instead
// of leaving the style out.
std::string StyleWord(int bold, int italic)
{
    if (bold && italic)
        return "BOLD | ITALIC";
    if (bold)
        return "BOLD";
    return italic ? "ITALIC" : "PLAIN";
}

} // namespace

// The limit counts characters, not bytes, and the cut falls between two characters, so a
// multi-byte one is not split.
std::string CutWordWheelText(const std::string& text)
{
    size_t at = 0;
    for (size_t count = 0; at < text.size() && count < WordWheelEntry::kTextLimit; ++count) {
        size_t length = 0;
        DecodeUtf8(text, at, &length);
        // At least one byte is passed even if the decoder reports a length of 0; otherwise the
        // loop would spend its count without moving.
        at += std::max<size_t>(length, 1);
    }
    return text.substr(0, at);
}

// Turns a PARAM name into a list index, or -1 when it does not fit the prefix. With prefix "text",
// "textDef" gives 0, "textURL" 1, "text0" 2 and "text12" 14; "text" alone gives -1. The prefix
// must match in case, the two words need not.
int ParseIndexedParamName(const std::string& name, const std::string& prefix)
{
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
        return -1;
    const std::string rest = name.substr(prefix.size());
    if (ascii::EqualsNoCase(rest, "Def"))
        return 0;
    if (ascii::EqualsNoCase(rest, "URL"))
        return 1;
    // Three digits at most keep atoi far from overflow; the highest index is 999 + 2 = 1001.
    if (rest.size() > 3 ||
        !std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    return std::atoi(rest.c_str()) + 2;
}

// --- The list of entries ---------------------------------------------------------

void CTextStyleListBox::InsertItem(std::unique_ptr<WordWheelEntry> entry)
{
    // The new entry goes before the selected one, or to the end without a selection. The selection
    // then moves up by one to stay on the same entry: with entry 3 selected, the new one becomes 3
    // and the selected one 4.
    const int at = m_nSelected >= 0 ? m_nSelected : GetCount();
    m_entries.insert(m_entries.begin() + at, std::move(entry));
    if (m_nSelected >= 0)
        ++m_nSelected;
    ++m_nRevision;
}

void CTextStyleListBox::ReplaceSelectedItem(std::unique_ptr<WordWheelEntry> entry)
{
    if (m_nSelected < 0)
        return;
    // The old entry is destroyed here, so this must not be used on a default: the pInherit
    // pointers of the items would be left dangling. OnReplace changes the defaults in place for
    // that reason.
    m_entries[m_nSelected] = std::move(entry);
    ++m_nRevision;
}

void CTextStyleListBox::DeleteSelectedItem()
{
    if (m_nSelected < 0)
        return;
    m_entries.erase(m_entries.begin() + m_nSelected);
    // Nothing is selected afterwards. The caller has to keep the two defaults away from here, as
    // OnCommand does by asking for a selection above 1.
    m_nSelected = -1;
    ++m_nRevision;
}

TextStyleLook CTextStyleListBox::Look(int index) const
{
    TextStyleLook look;
    const WordWheelEntry& e = Entry(index);
    int font = -1;
    look.face =
        e.Effective(&WordWheelEntry::bFont, &WordWheelEntry::nFont, font) ? WordAt(kFaces, font) : "Arial";
    int value = 0;
    // Both parts are needed: an entry may set bold explicitly to off, and then Effective succeeds
    // with the value 0.
    look.bold = e.Effective(&WordWheelEntry::bBold, &WordWheelEntry::nBold, value) && value;
    value = 0;
    look.italic = e.Effective(&WordWheelEntry::bItalic, &WordWheelEntry::nItalic, value) && value;
    value = 0;
    look.underline = e.Effective(&WordWheelEntry::bUnderline, &WordWheelEntry::nUnderline, value) && value;
    e.Effective(&WordWheelEntry::bBack, &WordWheelEntry::crBack, look.back);
    e.Effective(&WordWheelEntry::bFore, &WordWheelEntry::crFore, look.fore);
    // The defaults are known by address, not by index, so these labels depend on LinkEntries
    // having run.
    if (&e == m_pPlainDefault)
        look.text = "Plain Text Default";
    else if (&e == m_pLinkDefault)
        look.text = "Link Text Default";
    else
        look.text = e.bText ? e.text : "no text specified for this item";
    return look;
}

// --- The dialog -------------------------------------------------------------------

CWordWheelDlg::CWordWheelDlg(CRazoruDoc* doc, int fromWizard, CAppletElement* existing)
    : CComponentDlg(
          doc, fromWizard, existing, IDS_COMPONENT_WORD_WHEEL,
          {.hyperlink = IDC_WW_SET_URL, .link = IDC_WW_LINK, .browse = IDC_WW_BROWSE, .align = IDC_WW_ALIGN})
{
    // These sizes have to be in place before OnInitDialog, whose shared part replaces them with
    // those of an existing component.
    m_nWidth = 200;
    m_nHeight = 400;
}

void CWordWheelDlg::OnInitDialog()
{
    // The shared part reads the size, the alignment and every PARAM.
    CComponentDlg::OnInitDialog();
    // A Word Wheel read back without usable "numItems" has no entries of
    // its own: it gets the defaults of a new one.
    if (m_list.GetCount() < 2) {
        // A single leftover entry is dropped too, so that the new defaults land at 0 and 1.
        m_list.Clear();
        MakeDefaults();
    }
    // Needs the complete list, and has to come before LoadEntry, which shows inherited values.
    LinkEntries();
    m_list.SetCurSel(0);
    LoadEntry(0);
    UpdateData(false);
}

// The order of the two AddItem calls is what makes them defaults: plain text must be entry 0 and
// link text entry 1. The flags set on the link entry are the points where it differs from plain
// text; the rest it inherits.
void CWordWheelDlg::MakeDefaults()
{
    auto plain = std::make_unique<WordWheelEntry>();
    auto link = std::make_unique<WordWheelEntry>();
    link->bUnderline = link->nUnderline = 1;
    link->bFore = 1;
    // A COLORREF holds red in its lowest byte, so the built-in link colour is red and the hot one
    // below is green.
    link->crFore = AppHoldings() ? AppHoldings()->m_crLink : 0x020000FF;
    link->bHotFore = 1;
    link->crHotFore = AppHoldings() ? AppHoldings()->m_crALink : 0x02008000;
    m_list.AddItem(std::move(plain));
    m_list.AddItem(std::move(link));
}

// Builds a chain of at most three steps: an item with a link asks the link default, which asks the
// plain default, where the chain ends with null. An item without a link goes straight to the plain
// default. The list owns its entries through unique_ptr, so a later insertion moves the owners but
// not the entries, and the pointers stay good.
void CWordWheelDlg::LinkEntries()
{
    if (m_list.GetCount() < 2)
        return;
    WordWheelEntry& plain = m_list.Entry(0);
    WordWheelEntry& link = m_list.Entry(1);
    plain.pInherit = nullptr;
    link.pInherit = &plain;
    for (int i = 2; i < m_list.GetCount(); ++i)
        m_list.Entry(i).pInherit = m_list.Entry(i).bLink ? &link : &plain;
    m_list.m_pPlainDefault = &plain;
    m_list.m_pLinkDefault = &link;
    ++m_list.m_nRevision;
}

void CWordWheelDlg::ReadParam(const std::string& name, const std::string& value)
{
    // "numItems" sizes the list, so it has to arrive before the values of the items: an index
    // beyond the list is ignored below.
    if (name == "numItems") {
        char* end = nullptr;
        const long count = std::strtol(value.c_str(), &end, 10);
        // An empty value needs its own test, because strtol would read it as 0 with nothing left
        // over. A value such as "12x" stops at the x and is refused, and the list stays as it was.
        if (value.empty() || *end || count < 0 || count > 100)
            return;
        // Entries read before it are dropped.
        m_list.Clear();
        // Two more than the items, for the defaults: "numItems" of 3 makes 5 entries.
        for (long i = 0; i < count + 2; ++i)
            m_list.AddItem(std::make_unique<WordWheelEntry>());
        return;
    }
    static constexpr const char* kPrefixes[] = {"text",    "font",    "size",  "underline", "style",
                                                "bgcolor", "fgcolor", "hotbg", "hotfg",     "borderStyle",
                                                "border",  "margin",  "link"};
    // "border" is also the start of "borderStyle", but "borderStyle0" cannot be taken for it: the
    // rest, "Style0", is no index, so the result is -1.
    for (const char* prefix : kPrefixes) {
        const int index = ParseIndexedParamName(name, prefix);
        if (index < 0 || index >= m_list.GetCount())
            continue;
        WordWheelEntry& e = m_list.Entry(index);
        const std::string p = prefix;
        if (p == "text") {
            e.bText = 1;
            e.text = CutWordWheelText(value);
        } else if (p == "font") {
            // An unknown font name leaves -1 here, and the entry goes on inheriting its font.
            int font = -1;
            ReadComponentKeyword(ComponentFontKeywords(), value, font);
            if (font >= 0)
                e.bFont = 1, e.nFont = font;
        } else if (p == "size") {
            e.bSize = 1, e.nSize = std::atoi(value.c_str());
        } else if (p == "underline") {
            e.bUnderline = 1, e.nUnderline = ascii::EqualsNoCase(value, "true") ? 1 : 0;
        } else if (p == "style") {
            ReadComponentStyle(value, e.nBold, e.nItalic);
            e.bBold = e.bBold || e.nBold;
            e.bItalic = e.bItalic || e.nItalic;
        } else if (p == "borderStyle") {
            const int style = IndexOf(kBorderWords, value);
            if (style >= 0)
                e.bBorderStyle = 1, e.nBorderStyle = style;
        } else if (p == "margin") {
            e.bMargin = 1, e.nMargin = std::atoi(value.c_str());
        } else if (p == "link") {
            e.bLink = 1;
            e.link = CutWordWheelText(value);
        } else {
            // Colours are what is left at this point; the last branch is "border".
            if (p == "bgcolor")
                e.bBack = 1, ReadColorParam(value, e.crBack);
            else if (p == "fgcolor")
                e.bFore = 1, ReadColorParam(value, e.crFore);
            else if (p == "hotbg")
                e.bHotBack = 1, ReadColorParam(value, e.crHotBack);
            else if (p == "hotfg")
                e.bHotFore = 1, ReadColorParam(value, e.crHotFore);
            else
                e.bBorder = 1, ReadColorParam(value, e.crBorder);
        }
        return;
    }
}

// Runs in both directions, from the controls to the members and back. Each range check follows the
// exchange of its own field, so it tests the number just read.
void CWordWheelDlg::DoDataExchange(CDataExchange& dx)
{
    CComponentDlg::DoDataExchange(dx);
    DDX_CheckedInt(dx, IDC_WW_HEIGHT, m_nHeight, IDS_ENTER_INTEGER_RANGE);
    DDV_CheckedIntRange(dx, m_nHeight, 50, 2000, IDS_ENTER_INTEGER_RANGE);
    DDX_CheckedInt(dx, IDC_WW_WIDTH, m_nWidth, IDS_ENTER_INTEGER_RANGE);
    DDV_CheckedIntRange(dx, m_nWidth, 50, 2000, IDS_ENTER_INTEGER_RANGE);
    dx.Text(IDC_WW_TEXT, m_strText);
    dx.Check(IDC_WW_SET_FONT, m_bSetFont);
    // The number is the button's place in the group of four that starts at this id, and AddParams
    // uses it as the index of the font keyword.
    dx.Radio(IDC_WW_FONT_TIMES, m_nFont);
    dx.Check(IDC_WW_SET_STYLE, m_bSetStyle);
    dx.Check(IDC_WW_BOLD, m_bBold);
    dx.Check(IDC_WW_ITALIC, m_bItalic);
    dx.Check(IDC_WW_UNDERLINE, m_bUnderline);
    dx.Check(IDC_WW_SET_SIZE, m_bSetSize);
    DDX_CheckedInt(dx, IDC_WW_SIZE, m_nSize, IDS_ENTER_INTEGER_RANGE);
    DDV_CheckedIntRange(dx, m_nSize, 6, 128, IDS_ENTER_INTEGER_RANGE);
    dx.Check(IDC_WW_SET_MARGIN, m_bSetMargin);
    DDX_CheckedInt(dx, IDC_WW_MARGIN, m_nMargin, IDS_ENTER_INTEGER_RANGE);
    DDV_CheckedIntRange(dx, m_nMargin, 0, 50, IDS_ENTER_INTEGER_RANGE);
    dx.Check(IDC_WW_SET_BORDER, m_bSetBorder);
    dx.Radio(IDC_WW_BORDER_NONE, m_nBorderStyle);
    dx.Check(IDC_WW_SET_BACK, m_bSetBack);
    DDX_ColorButton(dx, IDC_WW_BACK_COLOR, m_crItemBack);
    dx.Check(IDC_WW_SET_FORE, m_bSetFore);
    DDX_ColorButton(dx, IDC_WW_FORE_COLOR, m_crItemFore);
    dx.Check(IDC_WW_SET_HOT_BACK, m_bSetHotBack);
    DDX_ColorButton(dx, IDC_WW_HOT_BACK_COLOR, m_crItemHotBack);
    dx.Check(IDC_WW_SET_HOT_FORE, m_bSetHotFore);
    DDX_ColorButton(dx, IDC_WW_HOT_FORE_COLOR, m_crItemHotFore);
    dx.Check(IDC_WW_SET_BORDER_COLOR, m_bSetBorderColor);
    DDX_ColorButton(dx, IDC_WW_BORDER_COLOR, m_crItemBorder);
    // The list box works on a copy of the selection, which is then stored through SetCurSel; when
    // the members are being shown, this puts the same value back.
    int selected = m_list.GetCurSel();
    dx.ListIndex(IDC_WW_LIST, selected);
    m_list.SetCurSel(selected);
}

// Copies an entry to the control members. Each "set" check box gets the entry's own flag, while
// the value beside it is the effective one, so an unchecked box still shows what the entry
// inherits. The members reach the screen with the caller's UpdateData(false). An index outside the
// list, such as -1 for no selection, changes nothing.
void CWordWheelDlg::LoadEntry(int index)
{
    if (index < 0 || index >= m_list.GetCount())
        return;
    const WordWheelEntry& e = m_list.Entry(index);
    using E = WordWheelEntry;
    m_strText = e.text;
    m_bLink = e.bLink;
    m_strLink = e.bLink ? e.link : std::string();
    m_bSetFont = e.bFont;
    // The fallback has to go in before Effective, which writes to the same member; the same holds
    // for the values below. Font 1 is Arial, as in Look.
    m_nFont = 1;
    e.Effective(&E::bFont, &E::nFont, m_nFont);
    // Bold, italic and underline are set together; the italic flag stands
    // for the three.
    m_bSetStyle = e.bItalic;
    m_bBold = m_bItalic = m_bUnderline = 0;
    e.Effective(&E::bBold, &E::nBold, m_bBold);
    e.Effective(&E::bItalic, &E::nItalic, m_bItalic);
    e.Effective(&E::bUnderline, &E::nUnderline, m_bUnderline);
    m_bSetSize = e.bSize;
    m_nSize = 12;
    e.Effective(&E::bSize, &E::nSize, m_nSize);
    m_bSetMargin = e.bMargin;
    m_nMargin = 0;
    e.Effective(&E::bMargin, &E::nMargin, m_nMargin);
    m_bSetBorder = e.bBorderStyle;
    m_nBorderStyle = 0;
    e.Effective(&E::bBorderStyle, &E::nBorderStyle, m_nBorderStyle);
    m_bSetBack = e.bBack;
    m_crItemBack = DefaultBack();
    e.Effective(&E::bBack, &E::crBack, m_crItemBack);
    m_bSetFore = e.bFore;
    m_crItemFore = DefaultText();
    e.Effective(&E::bFore, &E::crFore, m_crItemFore);
    m_bSetHotBack = e.bHotBack;
    m_crItemHotBack = DefaultBack();
    e.Effective(&E::bHotBack, &E::crHotBack, m_crItemHotBack);
    m_bSetHotFore = e.bHotFore;
    m_crItemHotFore = DefaultText();
    e.Effective(&E::bHotFore, &E::crHotFore, m_crItemHotFore);
    m_bSetBorderColor = e.bBorder;
    m_crItemBorder = DefaultText();
    e.Effective(&E::bBorder, &E::crBorder, m_crItemBorder);
    // The check box members are all set now, and the enabled state of the value controls depends
    // on them.
    UpdateButtons();
}

// The reverse of LoadEntry, except for the text and the inheritance pointer, which stay untouched:
// OnReplace uses this on the defaults, which keep both. A value whose box is off is stored as 0,
// so its flag has to be asked before the value is used.
void CWordWheelDlg::TakeControls(WordWheelEntry& e) const
{
    // A checked link box with an empty address counts as no link.
    if (m_bLink && !m_strLink.empty()) {
        e.bLink = 1;
        e.link = CutWordWheelText(m_strLink);
    } else {
        e.bLink = 0;
        e.link.clear();
    }
    e.bFont = m_bSetFont, e.nFont = m_bSetFont ? m_nFont : 0;
    // One check box stands behind three flags, so the entry has its own bold, italic and underline
    // or inherits all three.
    e.bBold = e.bItalic = e.bUnderline = m_bSetStyle;
    e.nBold = m_bSetStyle ? m_bBold : 0;
    e.nItalic = m_bSetStyle ? m_bItalic : 0;
    e.nUnderline = m_bSetStyle ? m_bUnderline : 0;
    e.bSize = m_bSetSize, e.nSize = m_bSetSize ? m_nSize : 0;
    e.bMargin = m_bSetMargin, e.nMargin = m_bSetMargin ? m_nMargin : 0;
    e.bBorderStyle = m_bSetBorder, e.nBorderStyle = m_bSetBorder ? m_nBorderStyle : 0;
    e.bBack = m_bSetBack, e.crBack = m_bSetBack ? m_crItemBack : 0;
    e.bFore = m_bSetFore, e.crFore = m_bSetFore ? m_crItemFore : 0;
    e.bHotBack = m_bSetHotBack, e.crHotBack = m_bSetHotBack ? m_crItemHotBack : 0;
    e.bHotFore = m_bSetHotFore, e.crHotFore = m_bSetHotFore ? m_crItemHotFore : 0;
    e.bBorder = m_bSetBorderColor, e.crBorder = m_bSetBorderColor ? m_crItemBorder : 0;
}

std::unique_ptr<WordWheelEntry> CWordWheelDlg::BuildEntry() const
{
    auto entry = std::make_unique<WordWheelEntry>();
    entry->bText = 1;
    entry->text = CutWordWheelText(m_strText);
    TakeControls(*entry);
    // Uses the entry's bLink, not the check box: TakeControls has cleared it when the address is
    // empty. It must therefore run first, and LinkEntries must have set the two defaults.
    entry->pInherit = entry->bLink ? m_list.m_pLinkDefault : m_list.m_pPlainDefault;
    return entry;
}

void CWordWheelDlg::AddLinkToRecent()
{
    // Links of another scheme are not remembered, nor is anything without an application to hold
    // the list.
    if (!ascii::StartsWithNoCase(m_strLink, "http://") || !AppHoldings())
        return;
    RecentList& recent = AppHoldings()->Recent(CAppHoldings::RecentListId::Linked);
    AddRecentEntry(m_strLink.substr(7), kRecentListSize, recent.entries);
    m_links.assign(1, "http://");
    for (const std::string& entry : RecentComboEntries(recent.entries, false))
        m_links.push_back("http://" + entry);
}

void CWordWheelDlg::OnInsert()
{
    if (m_strText.empty())
        return;
    // InsertItem puts the entry before the selected one. Before a default it would push that
    // default off index 0 or 1, so the selection is dropped and the entry goes to the end.
    if (m_list.GetCurSel() == 0 || m_list.GetCurSel() == 1)
        m_list.SetCurSel(-1);
    m_list.InsertItem(BuildEntry());
    if (m_bLink)
        AddLinkToRecent();
}

void CWordWheelDlg::OnReplace()
{
    const int selected = m_list.GetCurSel();
    if (selected == 0 || selected == 1) {
        // A default is changed in place; it keeps its place in the chain.
        WordWheelEntry& entry = m_list.Entry(selected);
        TakeControls(entry);
        // The plain default is the end of the inheritance chain and cannot be a link itself.
        if (selected == 0) {
            entry.bLink = 0;
            entry.link.clear();
        }
        // The entry was changed directly, past the list's own methods, so the revision has to be
        // moved on here.
        ++m_list.m_nRevision;
    } else if (selected > 1) {
        m_list.ReplaceSelectedItem(BuildEntry());
        m_list.SetCurSel(selected);
        if (m_bLink)
            AddLinkToRecent();
    }
}

void CWordWheelDlg::UpdateButtons()
{
    const int selected = m_list.GetCurSel();
    EnableControl(IDC_WW_INSERT, !m_strText.empty());
    // Replace needs a selection. The plain default is refused while the link box is checked, and
    // an item needs a text, which the defaults do not.
    EnableControl(IDC_WW_REPLACE,
                  selected >= 0 && !(selected == 0 && m_bLink) && (!m_strText.empty() || selected <= 1));
    EnableControl(IDC_WW_REMOVE, selected > 1);
    // More than the two defaults, that is, at least one item.
    EnableControl(IDOK, m_list.GetCount() > 2);
    // Each value control follows its own check box.
    EnableLinkControls();
    // Relies on the four font buttons having consecutive ids; the three border buttons below need
    // the same.
    for (int id = IDC_WW_FONT_TIMES; id < IDC_WW_FONT_TIMES + 4; ++id)
        EnableControl(id, m_bSetFont);
    for (int id : {IDC_WW_BOLD, IDC_WW_ITALIC, IDC_WW_UNDERLINE})
        EnableControl(id, m_bSetStyle);
    EnableControl(IDC_WW_SIZE, m_bSetSize);
    EnableControl(IDC_WW_MARGIN, m_bSetMargin);
    for (int id = IDC_WW_BORDER_NONE; id < IDC_WW_BORDER_NONE + 3; ++id)
        EnableControl(id, m_bSetBorder);
    EnableControl(IDC_WW_BACK_COLOR, m_bSetBack);
    EnableControl(IDC_WW_FORE_COLOR, m_bSetFore);
    EnableControl(IDC_WW_HOT_BACK_COLOR, m_bSetHotBack);
    EnableControl(IDC_WW_HOT_FORE_COLOR, m_bSetHotFore);
    EnableControl(IDC_WW_BORDER_COLOR, m_bSetBorderColor);
}

std::vector<CWordWheelDlg::ColorCaption> CWordWheelDlg::ColorCaptions() const
{
    // The colour given with each caption is its counterpart's, not the button's own: "Background"
    // comes with the text colour, "Text" with the background colour, and the hot pair likewise.
    return {{IDC_WW_BACK_COLOR, "Background", m_crItemFore},
            {IDC_WW_FORE_COLOR, "Text", m_crItemBack},
            {IDC_WW_HOT_BACK_COLOR, "Hot Back", m_crItemHotFore},
            {IDC_WW_HOT_FORE_COLOR, "Hot Text", m_crItemHotBack},
            {IDC_WW_BORDER_COLOR, "Border", m_crItemBack}};
}

// Most commands follow one path: the controls are read into the members, the command works on
// members and list, the buttons are updated and the members are shown again. A return of 0 keeps
// the dialog open.
int CWordWheelDlg::OnCommand(int id)
{
    switch (id) {
    case IDOK:
        if (!UpdateData(true))
            return 0;
        // With the defaults alone there is nothing to insert, so OK ends as Cancel does.
        if (m_list.GetCount() < 3)
            return IDCANCEL;
        return CComponentDlg::OnCommand(id);
    case IDCANCEL:
        return CComponentDlg::OnCommand(id);
    case IDC_WW_BROWSE:
        // The result is not asked for: a number out of range in another field does not stop the
        // browsing.
        UpdateData(true);
        BrowseComponentLink(m_strLink);
        return 0;
    default:
        break;
    }
    if (!UpdateData(true))
        return 0;
    switch (id) {
    case IDC_WW_INSERT:
        OnInsert();
        break;
    case IDC_WW_REPLACE:
        OnReplace();
        break;
    case IDC_WW_REMOVE:
        // The same limit as for the Remove button: the defaults cannot be deleted.
        if (m_list.GetCurSel() > 1)
            m_list.DeleteSelectedItem();
        break;
    case IDC_WW_LOAD_ENTRY:
        // The UpdateData(true) above has already brought over the list box's new selection.
        LoadEntry(m_list.GetCurSel());
        break;
    default:
        // The check boxes, the item text and a choice in the list.
        break;
    }
    UpdateButtons();
    UpdateData(false);
    return 0;
}

bool CWordWheelDlg::AddParams()
{
    // Goes out first, because ReadParam clears the list when it meets this name.
    AddParam("numItems", std::to_string(m_list.GetCount() - 2));
    for (int i = 0; i < m_list.GetCount(); ++i) {
        const WordWheelEntry& e = m_list.Entry(i);
        // The inverse of ParseIndexedParamName: entry 4 is written with "2", which is read back as
        // 2 + 2.
        const std::string suffix = i == 0 ? "Def" : i == 1 ? "URL" : std::to_string(i - 2);
        if (!e.text.empty() && e.bText)
            AddParam("text" + suffix, QuotedParam(e.text));
        // Here and below, values the entry does not set itself are left out, so it still inherits
        // them after being read back.
        if (e.bFont)
            AddParam("font" + suffix, ComponentFontKeywords()[std::clamp(e.nFont, 0, 3)]);
        if (e.bSize)
            AddParam("size" + suffix, std::to_string(e.nSize));
        if (e.bUnderline)
            AddParam("underline" + suffix, e.nUnderline ? "true" : "false");
        // One PARAM carries both flags; the one that is not set counts as off.
        if (e.bBold || e.bItalic)
            AddParam("style" + suffix, StyleWord(e.bBold && e.nBold, e.bItalic && e.nItalic));
        if (e.bBack)
            AddParam("bgcolor" + suffix, ColorParam(e.crBack));
        if (e.bFore)
            AddParam("fgcolor" + suffix, ColorParam(e.crFore));
        if (e.bHotBack)
            AddParam("hotbg" + suffix, ColorParam(e.crHotBack));
        if (e.bHotFore)
            AddParam("hotfg" + suffix, ColorParam(e.crHotFore));
        if (e.bBorder)
            AddParam("border" + suffix, ColorParam(e.crBorder));
        if (e.bBorderStyle)
            AddParam("borderStyle" + suffix, WordAt(kBorderWords, e.nBorderStyle));
        if (e.bMargin)
            AddParam("margin" + suffix, std::to_string(e.nMargin));
        if (e.bLink && !e.link.empty())
            AddParam("link" + suffix, QuotedParam(e.link));
    }
    return true;
}
