/*
 * Answers from fixed tables which buttons a type toolbar holds, which image sets it draws with,
 * and which image and texts belong to a command. The button table is built on first use, and a
 * second table holding just the command numbers is derived from it, so the written order decides
 * both the button order and the image index. FindButtonImage goes through the bars in creation
 * order, while ToolButtonName goes through them by ascending bar number. The tables do not change
 * once built, and an unknown bar or command gives an empty or null result, not an error.
 */
#include "shell/ToolBarTables.h"

#include "platform/StringTable.h"
#include "util/CommandIds.h"

#include <map>

namespace {

// The columns follow the field order of ToolBarResources: small and large normal, small and large
// highlight A, small and large highlight B. In the Text row, 380 and 515 are therefore the A sets
// and 517 and 518 the B sets. The values are bare ints filled in by position, so two swapped
// numbers would still compile and show the wrong images.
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

// The name points at a string literal, so copies of a definition stay valid for the whole run.
struct ToolButtonDef {
    int command; // 0: a separator
    const char* name;
};
// The lookups take 0 to mean "no command", so a real button must not have that number.
constexpr ToolButtonDef kSep = {0, ""};

// The map is sorted by bar number (549 first, 575 last), not by creation order. Code that needs
// creation order has to go through kTypeToolBarIds, as FindButtonImage does.
const std::map<int, std::vector<ToolButtonDef>>& Definitions()
{
    // A button's place in its list, separators left out, is also its index in the bar's image
    // sets. Inserting or moving a button shifts the image of each one after it, so the image sets
    // must change with it. Separators can be added or removed without that effect.
    static const std::map<int, std::vector<ToolButtonDef>> definitions = {
        {BAR_STANDARD,
         {{ID_FILE_NEW, "New"},
          {ID_FILE_OPEN, "Open"},
          {ID_FILE_SAVE, "Save"},
          kSep,
          {ID_EDIT_CUT, "Cut"},
          {ID_EDIT_COPY, "Copy"},
          {ID_EDIT_PASTE, "Paste"},
          kSep,
          {ID_EDIT_UNDO, "Undo"},
          {ID_EDIT_REDO, "Redo"},
          kSep,
          {ID_EDIT_FIND, "Find"},
          {ID_EDIT_REPLACE, "Replace"},
          kSep,
          {ID_VIEW_SOURCE, "View Source"},
          {ID_VIEW_PREVIEW, "Preview"},
          kSep,
          {ID_APP_ABOUT, "About"}}},
        // The first and third buttons give their places to the paragraph
        // format and font lists; Text Color is image 4.
        {BAR_TEXT,
         {{ID_FORMAT_LIST, "Paragraph Format"},
          {ID_TOGGLE_BOLD, "Bold"},
          {ID_FONT_LIST, "Font"},
          {ID_TOGGLE_ITALIC, "Italic"},
          {ID_TEXT_COLOR, "Text Color"},
          {ID_TOGGLE_UNDERLINE, "Underline"},
          kSep,
          {ID_FONT_BIGGER, "Bigger"},
          {ID_FONT_SMALLER, "Smaller"},
          kSep,
          {ID_TOGGLE_STRIKEOUT, "Strikethrough"},
          {ID_TOGGLE_SUPERSCRIPT, "Superscript"},
          {ID_TOGGLE_SUBSCRIPT, "Subscript"}}},
        {BAR_IMAGE_MAP,
         {{ID_MAP_CIRCLE, "Circle Region"},
          {ID_MAP_RECTANGLE, "Rectangle Region"},
          {ID_MAP_POLYGON, "Polygon Region"},
          kSep,
          {ID_FLIP_HORIZONTAL, "Horizontal Flip"},
          {ID_FLIP_VERTICAL, "Vertical Flip"},
          kSep,
          {ID_WRITE_TEXT_ON_IMAGE, "Text on Image"}}},
        {BAR_TABLE,
         {{ID_INSERT_TABLE, "Insert Table"},
          {ID_TABLE_ADD_ROW, "Add Row After"},
          {ID_TABLE_ADD_COLUMN, "Add Column After"},
          {ID_TABLE_DELETE_COLUMN, "Delete Column"},
          {ID_TABLE_DELETE_ROW, "Delete Row"},
          {ID_TABLE_ADD_ROW_BEFORE, "Add Row Before"},
          {ID_TABLE_ADD_COLUMN_BEFORE, "Add Column Before"},
          {ID_TABLE_MERGE_CELLS, "Merge Cells"},
          {ID_TABLE_SPLIT_COLUMNS, "Split into Column"},
          {ID_TABLE_SPLIT_ROWS, "Split into Row"}}},
        {BAR_FORM,
         {{ID_INSERT_LIST_BOX, "List Box"},
          {ID_INSERT_TEXT_AREA, "Text Area"},
          {ID_INSERT_IMAGE, "Image"},
          kSep,
          {ID_INSERT_EDIT_BOX, "Edit Box"},
          {ID_INSERT_HORIZONTAL_LINE, "Horizontal Line"},
          {ID_INSERT_MARQUEE, "Text Marquee"},
          {ID_INSERT_RADIO_BUTTON, "Radio Button"},
          {ID_INSERT_CHECK_BOX, "Check Box"},
          kSep,
          {ID_INSERT_PUSH_BUTTON, "Push Button"},
          {ID_INSERT_SUBMIT_BUTTON, "Submit Button"},
          {ID_INSERT_RESET_BUTTON, "Reset Button"},
          kSep,
          {ID_INSERT_ANCHOR, "Anchor"},
          {ID_INSERT_SYMBOL, "Symbol"},
          {ID_INSERT_DATE_TIME, "Date/Time"}}},
        {BAR_PROPERTY,
         {{ID_PAGE_PROPERTIES, "Page Properties"},
          {ID_TEXT_PROPERTIES, "Text Properties"},
          {ID_TABLE_PROPERTIES, "Table Properties"},
          {ID_CELL_PROPERTIES, "Cell Properties"},
          {ID_FRAME_PROPERTIES, "Frame Properties"},
          {ID_OBJECT_PROPERTIES, "Object Properties"},
          kSep,
          {ID_SOURCE_PROPERTIES, "HTML Source Properties"}}},
        {BAR_COMPONENT,
         {{ID_COMPONENT_ANIMATION, "Animation"},
          {ID_COMPONENT_AUDIO_PLAYER, "Audio Player"},
          {ID_COMPONENT_CLOCK, "Clock"},
          {ID_COMPONENT_STATUS_BAR_CLOCK, "Status Bar Clock"},
          {ID_COMPONENT_TEXT_DATABASE, "Text Database"},
          {ID_COMPONENT_SERVER_DATABASE, "Server Database"},
          {ID_COMPONENT_LAST_MODIFIED, "Last Modified Date"},
          {ID_COMPONENT_NERVOUS_TEXT, "Nervous Text"},
          {ID_COMPONENT_SCROLLER_TEXT, "Scroller Text"},
          {ID_COMPONENT_SWIRL_TEXT, "Swirl Text"},
          {ID_COMPONENT_WORD_WHEEL, "Word Wheel"}}},
        {BAR_FORMAT,
         {{ID_ALIGN_LEFT, "Align Left"},
          {ID_ALIGN_CENTER, "Align Center"},
          {ID_ALIGN_RIGHT, "Align Right"},
          kSep,
          {ID_LIST_NUMBERED, "Numbered List"},
          {ID_LIST_UPPER_ROMAN, "Roman List"},
          {ID_LIST_SQUARE, "Bullet List"},
          kSep,
          {ID_INDENT_DECREASE, "Decrease Indent"},
          {ID_INDENT_INCREASE, "Increase Indent"},
          kSep,
          {ID_HYPERLINK, "Hyperlink"}}},
        {BAR_WIZARD, {{ID_WEB_PAGE_WIZARD, "Web Page Wizard"}, kSep, {ID_DHTML, "Dhtml"}, {ID_OPTIONS, "Options"}}},
        {BAR_INDEX,
         {{ID_VIEW_BAR_MAIN, "Standard"},
          {ID_VIEW_BAR_FONT, "Text"},
          {ID_VIEW_BAR_FORMAT, "Format"},
          {ID_VIEW_BAR_PROPERTIES, "Property"},
          {ID_VIEW_BAR_FORM, "Form"},
          {ID_VIEW_BAR_TABLE, "Table"},
          {ID_VIEW_BAR_IMAGE, "Image Map"},
          {ID_VIEW_BAR_WIZARD, "Wizard"},
          {ID_VIEW_BAR_PREVIEW, "Preview"},
          {ID_VIEW_BAR_COMPONENT, "Component"},
          {ID_VIEW_TREE_PANEL, "Html Tree Panel"},
          {ID_VIEW_INVENTORY_PANEL, "Inventory Panel"}}},
    };
    return definitions;
}

// Keeps the command numbers apart from the names so that ToolBarCommands can hand out a plain list
// by reference without building one per call.
const std::map<int, std::vector<int>>& Contents()
{
    static const std::map<int, std::vector<int>> contents = [] {
        std::map<int, std::vector<int>> lists;
        // Separators are copied as 0 and the order is kept, so a position here matches the same
        // position in Definitions.
        for (const auto& [barId, buttons] : Definitions())
            for (const ToolButtonDef& button : buttons)
                lists[barId].push_back(button.command);
        return lists;
    }();
    return contents;
}

} // namespace

// Matches on the small normal number only: 564 finds the Text row, but 565, the large set of the
// same bar, gives null. The pointer leads into the static table, so the caller must not free it.
const ToolBarResources* FindToolBarResources(int barId)
{
    for (const ToolBarResources& bar : kResources)
        if (bar.nSmallNormalId == barId)
            return &bar;
    return nullptr;
}

// Chooses the size first, then the buttons' set, then the hot set. For the Standard bar with
// large, highlighted, not swapped and no normal images, the buttons show 583 (large A), the hot
// images come from 537 (large B) and the size is 35.
ToolBarImageChoice ChooseToolBarImages(const ToolBarResources& bar, const ToolBarStyle& style)
{
    const int normal = style.bLarge ? bar.nLargeNormalId : bar.nSmallNormalId;
    const int a = style.bLarge ? bar.nLargeHighlightAId : bar.nSmallHighlightAId;
    const int b = style.bLarge ? bar.nLargeHighlightBId : bar.nSmallHighlightBId;
    ToolBarImageChoice choice;
    choice.nImageSize = style.bLarge ? kLargeImageSize : kSmallImageSize;
    // Normal images take precedence over bSwapped here, but bSwapped still counts for the hot set
    // below. The small Standard bar with normal images, highlighting and swapping shows 558 and
    // turns to 536 under the mouse.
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
    // Copies the choice made above, so this step must come after it. Equal sets mean that a button
    // looks the same under the mouse.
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
    // Static because the function returns a reference: an unknown bar needs an empty list that
    // outlives the call.
    static const std::vector<int> none;
    const auto found = Contents().find(barId);
    return found == Contents().end() ? none : found->second;
}

// Counts only real buttons, as the image sets have no picture for a separator. Undo is the ninth
// entry of the Standard list, but two separators stand before it, so its result is bar 558 with
// index 6.
ButtonImageRef FindButtonImage(int command)
{
    if (command == 0)
        return {};
    // The order matters for a command that stands on several bars: the first bar created supplies
    // the image.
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
    // Without this check 0 would match the first separator.
    if (command == 0)
        return {};
    // Goes by ascending bar number, so a command on several bars takes its name from the
    // lowest-numbered one, which need not be the bar that supplies its image.
    for (const auto& entry : Definitions())
        for (const ToolButtonDef& button : entry.second)
            if (button.command == command)
                return button.name;
    return {};
}

std::string CommandDescription(int command)
{
    // A negative command would turn into a huge unsigned string number, so zero and below skip the
    // lookup and leave the prompt empty.
    const std::string prompt = command > 0 ? LoadString(static_cast<unsigned>(command)) : std::string();
    // Without a line break find gives npos, and substr then returns the whole text.
    if (!prompt.empty())
        return prompt.substr(0, prompt.find('\n'));
    return ToolButtonName(command);
}
