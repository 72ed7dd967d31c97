#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>

#include "model/TagTable.h"
#include "shell/RazoruApp.h"

namespace {

// Every tag row in the order it is written before sorting.
const TagTableEntry kExpectedTags[] = {
    {"!DOCTYPE", 5000, 11, 2, 0},    // row 0
    {"HTML", 5043, 1, 8, 16},        // row 1
    {"FRAME", 5032, 11, 0, 3},       // row 2
    {"FRAMESET", 5031, 11, 1, 4},    // row 3
    {"NOFRAMES", 5060, 11, 1, 3},    // row 4
    {"!--", 5018, 11, 2, 1},         // row 5
    {"HEAD", 5041, 2, 8, 23},        // row 6
    {"TITLE", 5100, 12, 9, 10},      // row 7
    {"ISINDEX", 5047, 12, 2, 10},    // row 8
    {"META", 5054, 12, 2, 14},       // row 9
    {"LINK", 5051, 12, 2, 14},       // row 10
    {"BASE", 5003, 12, 2, 15},       // row 11
    {"SCRIPT", 5072, 12, 1, 8},      // row 12
    {"NOSCRIPT", 5140, 12, 1, 8},    // row 13
    {"STYLE", 5111, 12, 1, 8},       // row 14
    {"%", 5144, 12, 1, 8},           // row 15
    {"BODY", 5009, 3, 0, 12},        // row 16
    {"H1", 5033, 13, 1, 9},          // row 17
    {"H2", 5034, 13, 1, 9},          // row 18
    {"H3", 5035, 13, 1, 9},          // row 19
    {"H4", 5036, 13, 1, 9},          // row 20
    {"H5", 5037, 13, 1, 9},          // row 21
    {"H6", 5040, 13, 1, 9},          // row 22
    {"UL", 5106, 13, 1, 27},         // row 23
    {"OL", 5061, 13, 1, 26},         // row 24
    {"DIR", 5021, 13, 1, 12},        // row 25
    {"MENU", 5055, 13, 1, 11},       // row 26
    {"DL", 5023, 13, 1, 11},         // row 27
    {"P", 5063, 13, 0, 38},          // row 28
    {"PRE", 5070, 13, 1, 10},        // row 29
    {"LISTING", 5114, 13, 1, 13},    // row 30
    {"BLOCKQUOTE", 5008, 13, 1, 13}, // row 31
    {"ADDRESS", 5001, 13, 1, 3},     // row 32
    {"DIV", 5025, 13, 1, 5},         // row 33
    {"SPAN", 5132, 13, 1, 5},        // row 34
    {"CENTER", 5013, 13, 1, 37},     // row 35
    {"FORM", 5030, 13, 1, 5},        // row 36
    {"HR", 5042, 13, 2, 19},         // row 37
    {"TABLE", 5094, 13, 1, 5},       // row 38
    {"FIELDSET", 5146, 13, 1, 5},    // row 39
    {"EM", 5026, 13, 1, 9},          // row 40
    {"STRONG", 5083, 13, 1, 9},      // row 41
    {"DFN", 5020, 13, 1, 9},         // row 42
    {"CODE", 5015, 13, 1, 9},        // row 43
    {"SAMP", 5071, 13, 1, 9},        // row 44
    {"XMP", 5145, 13, 1, 9},         // row 45
    {"KBD", 5050, 13, 1, 9},         // row 46
    {"VAR", 5108, 13, 1, 9},         // row 47
    {"CITE", 5014, 13, 1, 9},        // row 48
    {"NOTE", 5115, 13, 1, 9},        // row 49
    {"TT", 5103, 13, 1, 9},          // row 50
    {"I", 5044, 13, 1, 32},          // row 51
    {"B", 5010, 13, 1, 31},          // row 52
    {"U", 5105, 13, 1, 33},          // row 53
    {"STRIKE", 5082, 13, 1, 34},     // row 54
    {"S", 5082, 13, 1, 34},          // row 55
    {"BIG", 5005, 13, 1, 29},        // row 56
    {"SMALL", 5080, 13, 1, 30},      // row 57
    {"SUB", 5091, 13, 1, 36},        // row 58
    {"SUP", 5092, 13, 1, 35},        // row 59
    {"BLINK", 5118, 13, 1, 9},       // row 60
    {"DEL", 5134, 13, 1, 9},         // row 61
    {"INS", 5133, 13, 1, 9},         // row 62
    {"ACRONYM", 5135, 13, 1, 9},     // row 63
    {"A", 5002, 13, 1, 28},          // row 64
    {"BASEFONT", 5004, 13, 2, 14},   // row 65
    {"IMG", 5045, 13, 2, 20},        // row 66
    {"APPLET", 5019, 13, 1, 12},     // row 67
    {"FONT", 5027, 13, 1, 9},        // row 68
    {"BR", 5011, 13, 2, 2},          // row 69
    {"NOBR", 5057, 13, 1, 11},       // row 70
    {"MAP", 5028, 13, 1, 14},        // row 71
    {"EMBED", 5116, 13, 2, 10},      // row 72
    {"NEXTID", 5056, 13, 1, 9},      // row 73
    {"AREA", 5112, 13, 2, 24},       // row 74
    {"INPUT", 5046, 13, 2, 10},      // row 75
    {"SELECT", 5073, 13, 1, 10},     // row 76
    {"TEXTAREA", 5093, 13, 1, 18},   // row 77
    {"LABEL", 5138, 13, 1, 9},       // row 78
    {"LEGEND", 5139, 13, 1, 9},      // row 79
    {"OPTION", 5062, 13, 0, 8},      // row 80
    {"CAPTION", 5012, 13, 1, 8},     // row 81
    {"TD", 5096, 13, 0, 3},          // row 82
    {"TH", 5097, 13, 0, 3},          // row 83
    {"TR", 5098, 13, 0, 4},          // row 84
    {"COL", 5136, 13, 0, 4},         // row 85
    {"COLGROUP", 5137, 13, 0, 4},    // row 86
    {"THEAD", 5141, 13, 0, 4},       // row 87
    {"TBODY", 5142, 13, 0, 4},       // row 88
    {"TFOOT", 5143, 13, 0, 4},       // row 89
    {"DD", 5022, 13, 0, 13},         // row 90
    {"DT", 5024, 13, 0, 13},         // row 91
    {"LI", 5052, 13, 0, 6},          // row 92
    {"PARAM", 5113, 13, 2, 6},       // row 93
    {"MARQUEE", 5053, 13, 1, 21},    // row 94
    {"RAZADI", 5117, 13, 1, 21},     // row 95
    {"OBJECT", 5119, 13, 1, 21},     // row 96
    {"BGSOUND", 5006, 13, 2, 21},    // row 97
    {"", 5110, 13, 12, 15},          // row 98
    {"%", 5074, 12, 2, 8},           // row 99
    {"123456789", 5130, 13, 1, 1},   // row 100
};

// Every attribute row in the order it is written before sorting.
const AttributeTableEntry kExpectedAttributes[] = {
    {"ACTION", 1001},           // row 0
    {"ALINK", 1003},            // row 1
    {"ALIGN", 1002},            // row 2
    {"ALT", 1004},              // row 3
    {"BACKGROUND", 1005},       // row 4
    {"BGCOLOR", 1006},          // row 5
    {"BORDER", 1007},           // row 6
    {"BORDERCOLOR", 1074},      // row 7
    {"BORDERCOLORDARK", 1059},  // row 8
    {"BORDERCOLORLIGHT", 1060}, // row 9
    {"CAPTION", 1061},          // row 10
    {"CELLSPACING", 1008},      // row 11
    {"CELLPADDING", 1009},      // row 12
    {"CHECKED", 1010},          // row 13
    {"CLEAR", 1011},            // row 14
    {"COLOR", 1012},            // row 15
    {"COLS", 1013},             // row 16
    {"COLSPAN", 1014},          // row 17
    {"CONTENT", 1016},          // row 18
    {"COORDS", 1017},           // row 19
    {"ENCTYPE", 1018},          // row 20
    {"FACE", 1019},             // row 21
    {"HEIGHT", 1020},           // row 22
    {"HREF", 1021},             // row 23
    {"HSPACE", 1022},           // row 24
    {"HTTP-EQUIV", 1023},       // row 25
    {"LINK", 1025},             // row 26
    {"LOWSRC", 1026},           // row 27
    {"MARGINHEIGHT", 1027},     // row 28
    {"MARGINWIDTH", 1028},      // row 29
    {"MAXLENGTH", 1029},        // row 30
    {"METHOD", 1030},           // row 31
    {"MULTIPLE", 1031},         // row 32
    {"NAME", 1032},             // row 33
    {"NOHREF", 1033},           // row 34
    {"NOSHADE", 1035},          // row 35
    {"NORESIZE", 1034},         // row 36
    {"NOWRAP", 1036},           // row 37
    {"PROMPT", 1037},           // row 38
    {"REL", 1038},              // row 39
    {"REV", 1039},              // row 40
    {"ROWS", 1040},             // row 41
    {"ROWSPAN", 1041},          // row 42
    {"SCROLLING", 1042},        // row 43
    {"SELECTED", 1043},         // row 44
    {"SHAPE", 1044},            // row 45
    {"SIZE", 1045},             // row 46
    {"SRC", 1046},              // row 47
    {"START", 1047},            // row 48
    {"STYLE", 1048},            // row 49
    {"TABLE", 1062},            // row 50
    {"TARGET", 5095},           // row 51
    {"TEXT", 1049},             // row 52
    {"TEXTAREA", 5093},         // row 53
    {"TITLE", 1050},            // row 54
    {"TYPE", 1051},             // row 55
    {"URN", 5107},              // row 56
    {"USEMAP", 1052},           // row 57
    {"VALUE", 1054},            // row 58
    {"VALIGN", 1053},           // row 59
    {"VERSION", 1055},          // row 60
    {"VLINK", 1056},            // row 61
    {"VSPACE", 1057},           // row 62
    {"WIDTH", 1058},            // row 63
    {"CODEBASE", 1063},         // row 64
    {"CODE", 1064},             // row 65
    {"COMPACT", 1015},          // row 66
    {"BEHAVIOR", 1065},         // row 67
    {"DIRECTION", 1066},        // row 68
    {"SCROLLAMOUNT", 1067},     // row 69
    {"SCROLLDELAY", 1068},      // row 70
    {"LOOP", 1069},             // row 71
    {"FRAMEBORDER", 1070},      // row 72
    {"FRAMESPACING", 1071},     // row 73
    {"ARCHIVE", 1072},          // row 74
    {"ONLOAD", 1073},           // row 75
    {"LANGUAGE", 1092},         // row 76
    {"ID", 1093},               // row 77
    {"CLASS", 1095},            // row 78
    {"ONABORT", 1076},          // row 79
    {"ONAFTERUPDATE", 1077},    // row 80
    {"ONBEFOREUPDATE", 1078},   // row 81
    {"ONBLUR", 1079},           // row 82
    {"ONCLICK", 1080},          // row 83
    {"ONDBLCLICK", 1081},       // row 84
    {"ONERROR", 1082},          // row 85
    {"ONFOCUS", 1083},          // row 86
    {"ONHELP", 1084},           // row 87
    {"ONLOAD", 1073},           // row 88
    {"ONMOUSEDOWN", 1086},      // row 89
    {"ONMOUSEMOVE", 1087},      // row 90
    {"ONMOUSEOUT", 1088},       // row 91
    {"ONMOUSEOVER", 1089},      // row 92
    {"ONMOUSEUP", 1090},        // row 93
    {"ONREADYSTATE", 1091},     // row 94
};

} // namespace

TEST(TagTable, Shape)
{
    CTagTables tables;
    const auto& tags = tables.TagRows();
    ASSERT_EQ(tags.size(), 102u) << "101 rows and a terminator";
    EXPECT_EQ(tables.TagSearchCount(), 100);
    EXPECT_EQ(tags[100].code, TAG_UNKNOWN) << "the unknown-tag row stays behind the sorted rows";
    EXPECT_EQ(tags[101], TagTableEntry{}) << "terminator";
    for (int i = 1; i < tables.TagSearchCount(); ++i)
        EXPECT_LE(TagNameCompare(tags[i - 1].name, tags[i].name), 0) << "row " << i;
    EXPECT_EQ(tags[0].code, TAG_TEXT) << "the empty name sorts first";
    EXPECT_EQ(tags[1].name, "!--");
    EXPECT_EQ(tags[2].name, "!DOCTYPE");

    EXPECT_EQ(tables.AttributeCount(), 95);
    ASSERT_EQ(tables.AttributeRows().size(), 96u);
    EXPECT_EQ(tables.AttributeRows().back().code, 0);
}

// Every row is found by its name, in any letter case, and by its code.
TEST(TagTable, EveryRowBothWays)
{
    CTagTables tables;
    for (const TagTableEntry& want : kExpectedTags) {
        std::string key = want.name;
        std::transform(key.begin(), key.end(), key.begin(), ::tolower);
        const TagTableEntry* byName = tables.FindTagByName(key);
        if (want.code == TAG_UNKNOWN) {
            EXPECT_EQ(byName, nullptr) << "the unknown-tag row is never found by name";
        } else if (want.name == "%") {
            ASSERT_NE(byName, nullptr);
            EXPECT_EQ(byName->code, TAG_SERVER_SCRIPT) << "both \"%\" rows answer the first";
        } else {
            ASSERT_NE(byName, nullptr) << want.name;
            EXPECT_EQ(*byName, want) << want.name;
            EXPECT_EQ(key, want.name) << "the key comes back upper-cased";
        }

        const TagTableEntry* byCode = tables.FindTagByCode(want.code);
        ASSERT_NE(byCode, nullptr) << want.code;
        EXPECT_EQ(byCode->code, want.code);
        if (want.code == TAG_STRIKE)
            EXPECT_EQ(byCode->name, "S") << "S sorts before STRIKE and wins";
        else
            EXPECT_EQ(*byCode, want) << want.name;
    }
}

TEST(TagTable, Lookups)
{
    CTagTables tables;
    struct Case {
        const char* name;
        int code;
        const char* why;
    };
    const Case cases[] = {
        {"strike", TAG_STRIKE, "both STRIKE and S carry 5082"},
        {"S", TAG_STRIKE, "S is its own row"},
        {"", TAG_TEXT, "the empty name finds the text-run row"},
        {"!--", TAG_COMMENT, "comment"},
        {"!doctype", TAG_DOCTYPE, "letters only are upper-cased"},
        {"123456789", 0, "the unknown-tag row is not searched"},
        {"BLOCKQUOTEX", 0, "a longer name does not match its prefix"},
        {"BLOCKQUOT", 0, "nor a shorter one"},
        {"caf\xC3\xA9", 0, "non-ASCII names are not found and not damaged"},
    };
    for (const Case& c : cases) {
        std::string key = c.name;
        const TagTableEntry* row = tables.FindTagByName(key);
        EXPECT_EQ(row ? row->code : 0, c.code) << c.why;
    }
    EXPECT_EQ(tables.FindTagByCode(0), nullptr) << "code 0 is never found";
    EXPECT_EQ(tables.FindTagByCode(5007), nullptr) << "a code without a row";
    EXPECT_EQ(tables.FindTagByCode(TAG_UNKNOWN)->name, "123456789");
    EXPECT_EQ(tables.FindTagByCode(TAG_TEXT)->name, "");

    std::string cafe = "caf\xC3\xA9";
    tables.FindTagByName(cafe);
    EXPECT_EQ(cafe, "CAF\xC3\xA9");
}

// An ASP page's "<%" reaches the tables as the name "%". The two "%" rows
// compare equal; the sort keeps their written order and the search answers
// the first, so the server-script block (which keeps the code between
// "<%" and "%>" as it is) wins every time.
TEST(TagTable, PercentRowsResolveTheSameEveryTime)
{
    for (int run = 0; run < 5; ++run) {
        CTagTables tables;
        std::string key = "%";
        const TagTableEntry* row = tables.FindTagByName(key);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->code, TAG_SERVER_SCRIPT);
        EXPECT_EQ(row->kind, KIND_CONTAINER);
        // The server tag follows it directly in the sorted rows.
        EXPECT_EQ((row + 1)->name, "%");
        EXPECT_EQ((row + 1)->code, TAG_SERVER_TAG);
    }
}

TEST(TagTable, AttributesByName)
{
    CTagTables tables;
    std::set<std::string> names;
    for (const AttributeTableEntry& want : kExpectedAttributes) {
        std::string key = want.name;
        std::transform(key.begin(), key.end(), key.begin(), ::tolower);
        EXPECT_EQ(tables.FindAttributeCode(key), want.code) << want.name;
        names.insert(want.name);
    }
    EXPECT_EQ(names.size(), 94u) << "ONLOAD stands twice";
    std::string key = "ONREADYSTATECHANGE";
    EXPECT_EQ(tables.FindAttributeCode(key), 0) << "the table spells it ONREADYSTATE";
    key = "onload";
    EXPECT_EQ(tables.FindAttributeCode(key), ATTR_ONLOAD);
    key = "Target";
    EXPECT_EQ(tables.FindAttributeCode(key), ATTR_TARGET) << "a tag-range code";
}

// The searches that take a name as read (any letter case, not changed, not
// NUL-terminated) answer what the upper-casing searches answer, for every
// row in mixed case and for names that must miss.
TEST(TagTable, AnyCaseSearches)
{
    CTagTables tables;
    auto mixCase = [](std::string name, bool upperFirst) {
        for (size_t i = 0; i < name.size(); ++i)
            if ((i % 2 == 0) != upperFirst)
                name[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
        return name;
    };
    for (bool upperFirst : {true, false}) {
        for (const TagTableEntry& row : kExpectedTags) {
            const std::string mixed = mixCase(row.name, upperFirst);
            // The name is read from a longer text, as the lexer hands it on.
            const std::string text = mixed + "x>";
            std::string key = mixed;
            EXPECT_EQ(tables.FindTagByAnyCaseName(std::string_view(text).substr(0, mixed.size())),
                      tables.FindTagByName(key))
                << mixed;
        }
        for (const AttributeTableEntry& row : kExpectedAttributes) {
            const std::string mixed = mixCase(row.name, upperFirst);
            EXPECT_EQ(tables.FindAttributeCodeAnyCase(mixed), row.code) << mixed;
        }
    }
    struct Miss {
        const char* name;
        const char* why;
    };
    const Miss misses[] = {
        {"123456789", "the unknown-tag row is not searched"},
        {"Fontx", "a longer name"},
        {"Fon", "a shorter one"},
        {"f\xC3\xB6nt", "a non-ASCII byte never matches a letter"},
        {"CURRENT", "no such tag"},
    };
    for (const Miss& m : misses) {
        EXPECT_EQ(tables.FindTagByAnyCaseName(m.name), nullptr) << m.why;
        EXPECT_EQ(tables.FindAttributeCodeAnyCase(m.name), 0) << m.why;
    }
    EXPECT_EQ(tables.FindTagByAnyCaseName("%")->code, TAG_SERVER_SCRIPT) << "the first \"%\" row";
    EXPECT_EQ(tables.FindAttributeCodeAnyCase("OnLoad"), ATTR_ONLOAD) << "ONLOAD stands twice";
}

TEST(TagTable, EventNamesInOrder)
{
    CTagTables tables;
    const auto& events = tables.EventNames();
    ASSERT_EQ(events.size(), 17u);
    EXPECT_EQ(events[0].name, "OnAbort");
    EXPECT_EQ(events[15].name, "OnReadyStateChange");
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(events[i].number, i + 1);
    EXPECT_EQ(events[16].number, 0);
}

TEST(TagTable, NameCompare)
{
    struct Case {
        const char* a;
        const char* b;
        int result;
        const char* why;
    };
    const Case cases[] = {
        {"p", "P", 0, "case is ignored"},
        {"", "A", -1, "the empty name sorts first"},
        {"%", "A", -1, "byte order of upper-case names"},
        {"S", "STRIKE", -1, "a prefix sorts first"},
        {"td", "TD", 0, "both sides upper-cased"},
        {"\xC3\xA9", "Z", 1, "bytes compare unsigned"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TagNameCompare(c.a, c.b), c.result) << c.why;
        EXPECT_EQ(AttributeNameCompare(c.a, c.b), c.result) << c.why;
    }
}

TEST(TagTable, AppLookupTag)
{
    CRazoruApp app;
    TagTableEntry row{"keep", 1, 2, 3, 4};
    EXPECT_FALSE(app.LookupTag(TAG_P, row)) << "no tables before start-up";
    app.InitSettings();
    EXPECT_FALSE(app.LookupTag(0, row));
    EXPECT_EQ(row, (TagTableEntry{"keep", 1, 2, 3, 4})) << "a miss leaves the row untouched";
    ASSERT_TRUE(app.LookupTag(TAG_P, row));
    EXPECT_EQ(row, (TagTableEntry{"P", TAG_P, GROUP_BODY_CONTENT, KIND_OPTIONAL_END, 38}));
}
