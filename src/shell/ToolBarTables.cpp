#include "shell/ToolBarTables.h"

#include <map>

namespace {

constexpr ToolBarResources kResources[] = {
    {558, 559, 536, 583, 538, 537}, // Standard
    {564, 565, 380, 515, 517, 518}, // Text
    {556, 557, 578, 584, 532, 533}, // Image Map
    {553, 550, 292, 586, 531, 530}, // Table
    {562, 563, 579, 582, 528, 527}, // Form
    {554, 555, 580, 585, 534, 535}, // Property
    {549, 548, 511, 513, 378, 512}, // Component
    {560, 561, 519, 521, 520, 522}, // Format
    {552, 551, 523, 524, 526, 525}, // Wizard
    {575, 387, 589, 572, 577, 573}, // Toolbar Index
};

struct ToolButtonDef {
    int command; // 0: a separator
    const char* name;
};
constexpr ToolButtonDef kSep = {0, ""};

const std::map<int, std::vector<ToolButtonDef>>& Definitions()
{
    static const std::map<int, std::vector<ToolButtonDef>> definitions = {
        {BAR_STANDARD,
         {{57600, "New"},
          {57601, "Open"},
          {57603, "Save"},
          kSep,
          {57635, "Cut"},
          {57634, "Copy"},
          {57637, "Paste"},
          kSep,
          {57643, "Undo"},
          {57644, "Redo"},
          kSep,
          {30111, "Find"},
          {30114, "Replace"},
          kSep,
          {30133, "View Source"},
          {30221, "Preview"},
          kSep,
          {57664, "About"}}},
        // The first and third buttons give their places to the paragraph
        // format and font lists; Text Color is image 4.
        {BAR_TEXT,
         {{30175, "Paragraph Format"},
          {30013, "Bold"},
          {30248, "Font"},
          {30014, "Italic"},
          {30141, "Text Color"},
          {30015, "Underline"},
          kSep,
          {30011, "Bigger"},
          {30012, "Smaller"},
          kSep,
          {30097, "Strikethrough"},
          {30098, "Superscript"},
          {30099, "Subscript"}}},
        {BAR_IMAGE_MAP,
         {{30061, "Circle Region"},
          {30062, "Rectangle Region"},
          {30063, "Polygon Region"},
          kSep,
          {30064, "Horizontal Flip"},
          {30065, "Vertical Flip"},
          kSep,
          {30268, "Text on Image"}}},
        {BAR_TABLE,
         {{30094, "Insert Table"},
          {30048, "Add Row After"},
          {30049, "Add Column After"},
          {30052, "Delete Column"},
          {30051, "Delete Row"},
          {30252, "Add Row Before"},
          {30253, "Add Column Before"},
          {30315, "Merge Cells"},
          {30355, "Split into Column"},
          {30356, "Split into Row"}}},
        {BAR_FORM,
         {{10002, "List Box"},
          {30186, "Text Area"},
          {30009, "Image"},
          kSep,
          {10001, "Edit Box"},
          {30185, "Horizontal Line"},
          {30105, "Text Marquee"},
          {10000, "Radio Button"},
          {10003, "Check Box"},
          kSep,
          {30107, "Push Button"},
          {30066, "Submit Button"},
          {30067, "Reset Button"},
          kSep,
          {30118, "Anchor"},
          {30247, "Symbol"},
          {30266, "Date/Time"}}},
        {BAR_PROPERTY,
         {{30042, "Page Properties"},
          {30045, "Text Properties"},
          {30043, "Table Properties"},
          {30050, "Cell Properties"},
          {30047, "Frame Properties"},
          {30068, "Object Properties"},
          kSep,
          {30046, "HTML Source Properties"}}},
        {BAR_COMPONENT,
         {{30238, "Animation"},
          {30307, "Audio Player"},
          {30236, "Clock"},
          {30276, "Status Bar Clock"},
          {30310, "Text Database"},
          {30311, "Server Database"},
          {30267, "Last Modified Date"},
          {30233, "Nervous Text"},
          {30239, "Scroller Text"},
          {30235, "Swirl Text"},
          {30306, "Word Wheel"}}},
        {BAR_FORMAT,
         {{30016, "Align Left"},
          {30017, "Align Center"},
          {30018, "Align Right"},
          kSep,
          {30019, "Numbered List"},
          {30022, "Roman List"},
          {30028, "Bullet List"},
          kSep,
          {30171, "Decrease Indent"},
          {30170, "Increase Indent"},
          kSep,
          {30060, "Hyperlink"}}},
        {BAR_WIZARD, {{30241, "Web Page Wizard"}, kSep, {30353, "Dhtml"}, {30075, "Options"}}},
        {BAR_INDEX,
         {{30404, "Standard"},
          {30406, "Text"},
          {30407, "Format"},
          {30411, "Property"},
          {30409, "Form"},
          {30405, "Table"},
          {30410, "Image Map"},
          {30412, "Wizard"},
          {30418, "Preview"},
          {30408, "Component"},
          {30419, "Html Tree Panel"},
          {30420, "Inventory Panel"}}},
    };
    return definitions;
}

const std::map<int, std::vector<int>>& Contents()
{
    static const std::map<int, std::vector<int>> contents = [] {
        std::map<int, std::vector<int>> lists;
        for (const auto& [barId, buttons] : Definitions())
            for (const ToolButtonDef& button : buttons)
                lists[barId].push_back(button.command);
        return lists;
    }();
    return contents;
}

} // namespace

const ToolBarResources* FindToolBarResources(int barId)
{
    for (const ToolBarResources& bar : kResources)
        if (bar.nSmallNormalId == barId)
            return &bar;
    return nullptr;
}

ToolBarImageChoice ChooseToolBarImages(const ToolBarResources& bar, const ToolBarStyle& style)
{
    const int normal = style.bLarge ? bar.nLargeNormalId : bar.nSmallNormalId;
    const int a = style.bLarge ? bar.nLargeHighlightAId : bar.nSmallHighlightAId;
    const int b = style.bLarge ? bar.nLargeHighlightBId : bar.nSmallHighlightBId;
    ToolBarImageChoice choice;
    choice.nImageSize = style.bLarge ? kLargeImageSize : kSmallImageSize;
    if (style.bNormalImages) {
        choice.nButtonSet = normal;
        choice.buttonVariant = ImageVariant::Normal;
    } else if (style.bSwapped) {
        choice.nButtonSet = b;
        choice.buttonVariant = ImageVariant::HighlightB;
    } else {
        choice.nButtonSet = a;
        choice.buttonVariant = ImageVariant::HighlightA;
    }
    if (!style.bHighlight) {
        choice.nHotSet = choice.nButtonSet;
        choice.hotVariant = choice.buttonVariant;
    } else if (style.bSwapped) {
        choice.nHotSet = a;
        choice.hotVariant = ImageVariant::HighlightA;
    } else {
        choice.nHotSet = b;
        choice.hotVariant = ImageVariant::HighlightB;
    }
    return choice;
}

const std::vector<int>& ToolBarCommands(int barId)
{
    static const std::vector<int> none;
    const auto found = Contents().find(barId);
    return found == Contents().end() ? none : found->second;
}

ButtonImageRef FindButtonImage(int command)
{
    if (command == 0)
        return {};
    for (int barId : kTypeToolBarIds) {
        int index = 0;
        for (int item : ToolBarCommands(barId)) {
            if (item == 0)
                continue;
            if (item == command)
                return {barId, index};
            ++index;
        }
    }
    return {};
}

std::string ToolButtonName(int command)
{
    if (command == 0)
        return {};
    for (const auto& entry : Definitions())
        for (const ToolButtonDef& button : entry.second)
            if (button.command == command)
                return button.name;
    return {};
}
