// The Word Wheel dialog (5124), core half: a list of text items, each with
// the properties set on it, over two default entries that items without
// and with a link inherit from. OK builds the Word Wheel applet.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "commands/ComponentDlg.h"
#include "util/ColorRef.h"

enum WordWheelControl : int {
    IDC_WW_BACK_COLOR = 1806,
    IDC_WW_FORE_COLOR = 1807,
    IDC_WW_HOT_BACK_COLOR = 1808,
    IDC_WW_HOT_FORE_COLOR = 1809,
    IDC_WW_BORDER_COLOR = 1810,
    IDC_WW_BORDER_NONE = 1811, // radios 1811 to 1813: none, square, rounded
    IDC_WW_INSERT = 1816,
    IDC_WW_REPLACE = 1817,
    IDC_WW_REMOVE = 1818,
    IDC_WW_LINK = 1822,
    IDC_WW_FONT_TIMES = 1823, // radios 1823 to 1826
    IDC_WW_BOLD = 1827,
    IDC_WW_ITALIC = 1828,
    IDC_WW_UNDERLINE = 1829,
    IDC_WW_SIZE = 1830,
    IDC_WW_LIST = 1831,
    IDC_WW_MARGIN = 1832,
    IDC_WW_SET_FONT = 1834,
    IDC_WW_SET_BACK = 1835,
    IDC_WW_SET_BORDER = 1836,
    IDC_WW_SET_SIZE = 1839,
    IDC_WW_SET_FORE = 1840,
    IDC_WW_SET_HOT_BACK = 1841,
    IDC_WW_SET_MARGIN = 1842,
    IDC_WW_SET_HOT_FORE = 1843,
    IDC_WW_SET_BORDER_COLOR = 1844,
    IDC_WW_SET_URL = 1849,
    // A double click on an entry loads it into the controls (no control of
    // its own has this id).
    IDC_WW_LOAD_ENTRY = 1850,
    IDC_WW_WIDTH = 1722,
    IDC_WW_TEXT = 1723,
    IDC_WW_HEIGHT = 1724,
    IDC_WW_BROWSE = 1945,
    IDC_WW_ALIGN = 2035,
    IDC_WW_SET_STYLE = 2260,
};

// One entry of the list: the properties set on it, each with its flag.
struct WordWheelEntry {
    // Texts and links keep at most this many characters.
    static constexpr size_t kTextLimit = 259;
    int bText = 0;
    std::string text;
    int bLink = 0;
    std::string link;
    int bItalic = 0, nItalic = 0;
    int bBold = 0, nBold = 0;
    int bUnderline = 0, nUnderline = 0;
    int bBorderStyle = 0, nBorderStyle = 0; // 0 none, 1 sharp, 2 round
    int bBack = 0;
    COLORREF crBack = 0;
    int bFore = 0;
    COLORREF crFore = 0;
    int bHotBack = 0;
    COLORREF crHotBack = 0;
    int bHotFore = 0;
    COLORREF crHotFore = 0;
    int bBorder = 0;
    COLORREF crBorder = 0;
    int bFont = 0, nFont = 0; // 0 TimesRoman, 1 Helvetica, 2 Courier, 3 DialogInput
    int bSize = 0, nSize = 0;
    int bMargin = 0, nMargin = 0;
    // The entry whose values it takes where its own are not set (null for
    // the plain default).
    const WordWheelEntry* pInherit = nullptr;

    // The value of a property: the entry's own when set, else the first
    // entry up the inheritance that sets it; false when none does.
    template <class T> bool Effective(int WordWheelEntry::*set, T WordWheelEntry::*value, T& out) const
    {
        for (const WordWheelEntry* e = this; e; e = e->pInherit)
            if (e->*set) {
                out = e->*value;
                return true;
            }
        return false;
    }
};

// Text cut to WordWheelEntry::kTextLimit characters, never inside one.
std::string CutWordWheelText(const std::string& text);

// -1 unless name starts with prefix; else 0 for the rest "Def", 1 for
// "URL" (either in any case), and for a rest of decimal digits that number
// plus 2 (anything else -1).
int ParseIndexedParamName(const std::string& name, const std::string& prefix);

// How the list draws an entry: its text centred in its effective style.
struct TextStyleLook {
    std::string text;
    std::string face; // "Times New Roman", "Arial", "Courier", "System"
    bool bold = false;
    bool italic = false;
    bool underline = false;
    COLORREF back = 0x02FFFFFF;
    COLORREF fore = 0x02000000;
};

// The entries of the dialog: the plain default, the link default, then the
// items. It owns them; deleting an item frees its entry.
class CTextStyleListBox {
public:
    static constexpr int kItemHeight = 26;
    int GetCount() const { return static_cast<int>(m_entries.size()); }
    WordWheelEntry& Entry(int index) { return *m_entries[index]; }
    const WordWheelEntry& Entry(int index) const { return *m_entries[index]; }
    int GetCurSel() const { return m_nSelected; }
    void SetCurSel(int index) { m_nSelected = index >= 0 && index < GetCount() ? index : -1; }
    // Before the chosen entry, or at the end when none is chosen.
    void InsertItem(std::unique_ptr<WordWheelEntry> entry);
    void ReplaceSelectedItem(std::unique_ptr<WordWheelEntry> entry);
    void DeleteSelectedItem();
    void AddItem(std::unique_ptr<WordWheelEntry> entry) { m_entries.push_back(std::move(entry)); }
    void Clear() { m_entries.clear(), m_nSelected = -1; }
    TextStyleLook Look(int index) const;

    const WordWheelEntry* m_pPlainDefault = nullptr;
    const WordWheelEntry* m_pLinkDefault = nullptr;
    // Counts every change of the entries, so that the window shows them again.
    int m_nRevision = 0;

private:
    std::vector<std::unique_ptr<WordWheelEntry>> m_entries;
    int m_nSelected = -1;
};

class CWordWheelDlg : public CComponentDlg {
public:
    static constexpr int IDD = 5124;
    CWordWheelDlg(CRazoruDoc* doc, int fromWizard, CAppletElement* existing);
    int GetTemplateId() const override { return IDD; }
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    int OnCommand(int id) override;

    // The five colour buttons with their captions and the colour each
    // caption is drawn in: the contrasting value of the shown entry.
    struct ColorCaption {
        int button;
        const char* caption;
        COLORREF color;
    };
    std::vector<ColorCaption> ColorCaptions() const;

    CTextStyleListBox m_list;
    std::string m_strText;
    // "Set &URL" and the item's link are the base's hyperlink option.
    int m_bSetFont = 0, m_nFont = 1;
    int m_bSetStyle = 0, m_bBold = 0, m_bItalic = 0, m_bUnderline = 0;
    int m_bSetSize = 0, m_nSize = 12;
    int m_bSetMargin = 0, m_nMargin = 0;
    int m_bSetBorder = 0, m_nBorderStyle = 0;
    int m_bSetBack = 0, m_bSetFore = 0, m_bSetHotBack = 0, m_bSetHotFore = 0, m_bSetBorderColor = 0;
    COLORREF m_crItemBack = 0, m_crItemFore = 0, m_crItemHotBack = 0, m_crItemHotFore = 0, m_crItemBorder = 0;

protected:
    void ReadParam(const std::string& name, const std::string& value) override;
    bool AddParams() override;
    bool HasLinkOption() const override { return false; }

private:
    void MakeDefaults();
    void LinkEntries();
    void LoadEntry(int index);
    std::unique_ptr<WordWheelEntry> BuildEntry() const;
    void TakeControls(WordWheelEntry& entry) const;
    void AddLinkToRecent();
    void UpdateButtons();
    void OnInsert();
    void OnReplace();
    bool m_bNumItemsRead = false;
};
