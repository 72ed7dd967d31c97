// The type toolbars' fixed tables: their image set numbers, their buttons,
// which image set a bar shows for the four style preferences, and which
// button image a menu command borrows.
#pragma once

#include <string>
#include <vector>

// The image set numbers of one type toolbar. The small normal number is
// the bar's identifier, its caption's string id and its command list.
struct ToolBarResources {
    int nSmallNormalId;
    int nLargeNormalId;
    int nSmallHighlightAId;
    int nLargeHighlightAId;
    int nSmallHighlightBId;
    int nLargeHighlightBId;
};

// The ten type toolbars in creation order.
inline constexpr int kTypeToolBarIds[10] = {558, 564, 556, 553, 562, 554, 549, 560, 552, 575};
enum ToolBarId : int {
    BAR_STANDARD = 558,
    BAR_TEXT = 564,
    BAR_IMAGE_MAP = 556,
    BAR_TABLE = 553,
    BAR_FORM = 562,
    BAR_PROPERTY = 554,
    BAR_COMPONENT = 549,
    BAR_FORMAT = 560,
    BAR_WIZARD = 552,
    BAR_INDEX = 575,
};
// Image sizes of the two button sizes; a button is its image + (7, 6).
inline constexpr int kSmallImageSize = 21;
inline constexpr int kLargeImageSize = 35;
inline constexpr int kButtonExtraWidth = 7;
inline constexpr int kButtonExtraHeight = 6;
// The menus' image size.
inline constexpr int kMenuImageWidth = 16;
inline constexpr int kMenuImageHeight = 15;

// The bar's numbers, or null for an identifier that is no type toolbar.
const ToolBarResources* FindToolBarResources(int barId);

// The four style preferences as a bar receives them.
struct ToolBarStyle {
    bool bLarge = false;
    bool bNormalImages = true;
    bool bHighlight = false;
    bool bSwapped = false;
};

// Which drawing of a button an image set holds: the plain one or one of
// the two highlight drawings.
enum class ImageVariant { Normal, HighlightA, HighlightB };

struct ToolBarImageChoice {
    int nButtonSet = 0; // the image set the buttons show
    ImageVariant buttonVariant = ImageVariant::Normal;
    int nHotSet = 0; // the image set shown under the mouse
    ImageVariant hotVariant = ImageVariant::Normal;
    int nImageSize = kSmallImageSize;
};

// Plain images when normal images are on, else the B set when swapped,
// else A; the hot images are the buttons' own without highlighting, else
// A when swapped, else B; all at the size in use.
ToolBarImageChoice ChooseToolBarImages(const ToolBarResources& bar, const ToolBarStyle& style);

// The bar's buttons in order, 0 for a separator; empty for an unknown bar.
const std::vector<int>& ToolBarCommands(int barId);

// Where a command's button image is: the first type toolbar (creation
// order) holding it and its index among that bar's buttons (separators
// not counted). barId 0 when the command is on no type toolbar.
struct ButtonImageRef {
    int barId = 0;
    int nIndex = -1;
};
ButtonImageRef FindButtonImage(int command);

// A button's short name (its tooltip), empty for a command on no type
// toolbar.
std::string ToolButtonName(int command);

// What the status bar says of a command while its menu item or button is
// under the pointer: the string of the command's number up to its first
// line break, else the button's name; empty when there is neither.
std::string CommandDescription(int command);

// The command of a window-system identifier (the inverse of WindowIdOf in
// util/CommandIds.h: identifiers 0x5000-0x6FFF stand for commands from
// 0xD000 up).
constexpr int CommandOfWindowId(int windowId)
{
    return windowId >= 0x5000 && windowId < 0x7000 ? windowId + 0x8000 : windowId;
}
