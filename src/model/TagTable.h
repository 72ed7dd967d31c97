// The tag, attribute and event-name tables: they tie HTML tag and attribute
// names to the numeric codes that every element object carries. Built once
// at start-up and owned by the application object for the whole run.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// Tag codes (16-bit numbers from 5000 upward).
enum TagCode : int {
    TAG_NONE = 0,
    TAG_DOCTYPE = 5000,
    TAG_ADDRESS = 5001,
    TAG_A = 5002,
    TAG_BASE = 5003,
    TAG_BASEFONT = 5004,
    TAG_BIG = 5005,
    TAG_BGSOUND = 5006,
    TAG_BLOCKQUOTE = 5008,
    TAG_BODY = 5009,
    TAG_B = 5010,
    TAG_BR = 5011,
    TAG_CAPTION = 5012,
    TAG_CENTER = 5013,
    TAG_CITE = 5014,
    TAG_CODE = 5015,
    TAG_COMMENT = 5018,
    TAG_APPLET = 5019,
    TAG_DFN = 5020,
    TAG_DIR = 5021,
    TAG_DD = 5022,
    TAG_DL = 5023,
    TAG_DT = 5024,
    TAG_DIV = 5025,
    TAG_EM = 5026,
    TAG_FONT = 5027,
    TAG_MAP = 5028,
    TAG_FORM = 5030,
    TAG_FRAMESET = 5031,
    TAG_FRAME = 5032,
    TAG_H1 = 5033,
    TAG_H2 = 5034,
    TAG_H3 = 5035,
    TAG_H4 = 5036,
    TAG_H5 = 5037,
    TAG_H6 = 5040,
    TAG_HEAD = 5041,
    TAG_HR = 5042,
    TAG_HTML = 5043,
    TAG_I = 5044,
    TAG_IMG = 5045,
    TAG_INPUT = 5046,
    TAG_ISINDEX = 5047,
    TAG_KBD = 5050,
    TAG_LINK = 5051,
    TAG_LI = 5052,
    TAG_MARQUEE = 5053,
    TAG_META = 5054,
    TAG_MENU = 5055,
    TAG_NEXTID = 5056,
    TAG_NOBR = 5057,
    TAG_NOFRAMES = 5060,
    TAG_OL = 5061,
    TAG_OPTION = 5062,
    TAG_P = 5063,
    TAG_PRE = 5070,
    TAG_SAMP = 5071,
    TAG_SCRIPT = 5072,
    TAG_SELECT = 5073,
    TAG_SERVER_TAG = 5074,
    TAG_SMALL = 5080,
    TAG_STRIKE = 5082,
    TAG_STRONG = 5083,
    TAG_SUB = 5091,
    TAG_SUP = 5092,
    TAG_TEXTAREA = 5093,
    TAG_TABLE = 5094,
    TAG_TD = 5096,
    TAG_TH = 5097,
    TAG_TR = 5098,
    TAG_TITLE = 5100,
    TAG_TT = 5103,
    TAG_U = 5105,
    TAG_UL = 5106,
    TAG_VAR = 5108,
    TAG_TEXT = 5110,
    TAG_STYLE = 5111,
    TAG_AREA = 5112,
    TAG_PARAM = 5113,
    TAG_LISTING = 5114,
    TAG_NOTE = 5115,
    TAG_EMBED = 5116,
    TAG_RAZADI = 5117,
    TAG_BLINK = 5118,
    TAG_OBJECT = 5119,
    TAG_UNKNOWN = 5130,
    TAG_SPAN = 5132,
    TAG_INS = 5133,
    TAG_DEL = 5134,
    TAG_ACRONYM = 5135,
    TAG_COL = 5136,
    TAG_COLGROUP = 5137,
    TAG_LABEL = 5138,
    TAG_LEGEND = 5139,
    TAG_NOSCRIPT = 5140,
    TAG_THEAD = 5141,
    TAG_TBODY = 5142,
    TAG_TFOOT = 5143,
    TAG_SERVER_SCRIPT = 5144,
    TAG_XMP = 5145,
    TAG_FIELDSET = 5146,
};

// Where a tag belongs (the group of its row).
enum TagGroup : int {
    GROUP_HTML = 1,
    GROUP_HEAD = 2,
    GROUP_BODY = 3,
    GROUP_DOCUMENT = 11,
    GROUP_HEAD_CONTENT = 12,
    GROUP_BODY_CONTENT = 13,
};

// Tag kind flags of a row. An element whose kind has KIND_EMPTY gets no
// end tag when written.
enum TagKind : int {
    KIND_OPTIONAL_END = 0,
    KIND_CONTAINER = 1,
    KIND_EMPTY = 2,
    KIND_DOCUMENT = 8,
    KIND_TITLE = 9,
    KIND_TEXT = 12,
};

// Attribute codes that the model itself tests. Codes 1001 to 1095 come from
// the attribute table; TARGET, TEXTAREA and URN carry tag-range codes.
enum AttributeCode : int {
    ATTR_CLASS = 1095,
    ATTR_CONTENT = 1016,
    ATTR_COORDS = 1017,
    ATTR_HREF = 1021,
    ATTR_ONLOAD = 1073,
    ATTR_RAW_TEXT = 1075,
    ATTR_SRC = 1046,
    ATTR_STYLE = 1048,
    ATTR_TEXTAREA = 5093,
    ATTR_TARGET = 5095,
    ATTR_URN = 5107,
};

// One row of the tag table; rows are copied whole by value.
struct TagTableEntry {
    std::string name; // upper case; "" for the text-run row and the terminator
    int code = 0;
    int group = 0;
    int kind = 0;
    int treeIcon = 0; // icon index in the Html Tree panels' image list
    friend bool operator==(const TagTableEntry&, const TagTableEntry&) = default;
};

struct AttributeTableEntry {
    std::string name; // upper case
    int code = 0;
};

struct EventNameEntry {
    std::string name;
    int number = 0; // 1 to 16; 0 ends the table
};

// Comparison of two names as the tables sort and search them: upper-cased
// (ASCII letters), then byte by byte as unsigned characters. -1, 0 or 1.
int TagNameCompare(std::string_view a, std::string_view b);
int AttributeNameCompare(std::string_view a, std::string_view b);

// Upper-cases the ASCII letters of a name in place.
void UpperCaseName(std::string& name);

// The three tables. The tag rows hold 101 rows and a terminator; the first
// 100 (the tag search count) are sorted by name, the unknown-tag row 5130
// stays behind them. Rows whose names compare equal (the two "%" rows) keep
// the order in which they were written, and a name search answers the first
// of them, so "%" always finds the server-script block 5144.
class CTagTables {
public:
    CTagTables();

    const std::vector<TagTableEntry>& TagRows() const { return m_tags; }
    int TagSearchCount() const { return m_nTagSearchCount; }
    const std::vector<AttributeTableEntry>& AttributeRows() const { return m_attributes; }
    int AttributeCount() const { return m_nAttributeCount; }
    const std::vector<EventNameEntry>& EventNames() const { return m_events; }

    // The first row (in sorted order) with this code; null for 0 or an
    // unknown code.
    const TagTableEntry* FindTagByCode(int code) const;
    // Name searches. The key is upper-cased in place; null / 0 when absent.
    const TagTableEntry* FindTagByName(std::string& name) const;
    int FindAttributeCode(std::string& name) const;
    // The same searches for a name in any letter case, left as it is.
    const TagTableEntry* FindTagByAnyCaseName(std::string_view name) const;
    int FindAttributeCodeAnyCase(std::string_view name) const;

private:
    // Name searches go through hash slots (row index + 1, 0 empty) of the
    // upper-cased name; code searches through a table by code.
    static constexpr size_t kNameSlots = 512;
    static constexpr int kFirstIndexedCode = 5000;
    static constexpr int kIndexedCodes = 200;
    void IndexRows();

    std::vector<TagTableEntry> m_tags;
    int m_nTagSearchCount = 0;
    std::vector<AttributeTableEntry> m_attributes;
    int m_nAttributeCount = 0;
    std::vector<EventNameEntry> m_events;
    std::vector<unsigned short> m_tagSlots;
    std::vector<unsigned short> m_attributeSlots;
    std::vector<unsigned short> m_tagOfCode; // row index + 1 of the first row with the code
};

// True when code is in the list (a 0 in the list ends it).
bool IsTagInList(int code, std::span<const int> list);

// The tag row of a code from tables; false (out untouched) for null
// tables, 0 or an unknown code.
bool LookupTagRow(const CTagTables* tables, int code, TagTableEntry& out);
// The run's tag tables (util/AppHoldings.h); null when there are none.
const CTagTables* AppTagTables();

// A text run or a LISTING: the elements whose text the caret and the
// selection move through character by character.
inline bool IsTextRunTag(int code) { return code == TAG_TEXT || code == TAG_LISTING; }

// Tag-code lists, each ended by 0.
inline constexpr int kHeadingTags[] = {TAG_H1, TAG_H2, TAG_H3, TAG_H4, TAG_H5, TAG_H6, 0};
inline constexpr int kAlignmentBlockTags[] = {
    TAG_H1, TAG_H2, TAG_H3, TAG_H4, TAG_H5, TAG_H6, TAG_CENTER, TAG_P, TAG_TH, TAG_TD,
    TAG_ADDRESS, TAG_CAPTION, TAG_COL, TAG_COLGROUP, TAG_THEAD, TAG_TR, TAG_DIV, 0};
inline constexpr int kLineBlockTags[] = {
    TAG_H1, TAG_H2, TAG_H3, TAG_H4, TAG_H5, TAG_H6, TAG_CENTER, TAG_P, TAG_FORM, TAG_UL,
    TAG_OL, TAG_TH, TAG_TD, TAG_TR, TAG_PRE, TAG_ADDRESS, 0};
inline constexpr int kInlineTags[] = {
    TAG_FONT, TAG_TT, TAG_I, TAG_B, TAG_U, TAG_STRIKE, TAG_BIG, TAG_SMALL, TAG_SUB, TAG_SUP,
    TAG_EM, TAG_STRONG, TAG_DFN, TAG_CODE, TAG_SAMP, TAG_KBD, TAG_VAR, TAG_CITE, TAG_A,
    TAG_CENTER, TAG_FORM, TAG_INS, TAG_DEL, 0};
// The inline wrappers that searches along a line pass into and out of.
inline constexpr int kInlineWrapperTags[] = {
    TAG_FONT, TAG_TT, TAG_I, TAG_B, TAG_U, TAG_STRIKE, TAG_BIG, TAG_SMALL, TAG_SUB, TAG_SUP,
    TAG_EM, TAG_STRONG, TAG_DFN, TAG_CODE, TAG_SAMP, TAG_KBD, TAG_VAR, TAG_CITE, TAG_A, 0};
inline constexpr int kPictureContainerTags[] = {TAG_TABLE, TAG_TH, TAG_TD, TAG_INPUT, TAG_BODY, 0};
