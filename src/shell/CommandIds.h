// Command identifiers of the application's and the main window's menus and
// status-bar panes.
#pragma once

enum CommandId : int {
    ID_FILE_NEW = 57600,
    ID_FILE_OPEN = 57601,
    ID_FILE_CLOSE = 57602,
    ID_FILE_SAVE = 57603,
    ID_FILE_SAVE_AS = 57604,
    ID_FILE_RELOAD = 30004,
    ID_FILE_PAGE_SETUP = 30455,
    ID_APP_EXIT = 57665,
    ID_APP_ABOUT = 57664,
    ID_NEW_PAGE = 30474,
    ID_RELOAD_ACTIVE_PAGE = 10005,
    ID_INDICATOR_CAPS = 59137,
    ID_INDICATOR_NUM = 59138,
    ID_INDICATOR_INSERT = 30007,
    ID_STATUS_BAR = 59393,
    // The Edit menu and the editing view's selection keys.
    ID_EDIT_UNDO = 57643,
    ID_EDIT_REDO = 57644,
    ID_EDIT_CUT = 57635,
    ID_EDIT_COPY = 57634,
    ID_EDIT_PASTE = 57637,
    ID_EDIT_DELETE = 19001,
    ID_EDIT_SELECT_ALL = 57642,
    ID_SELECT_TO_END = 30147,
    ID_SELECT_TO_START = 30148,
    // Searching and the source view.
    ID_EDIT_FIND = 30111,
    ID_EDIT_FIND_NEXT = 30113,
    ID_EDIT_REPLACE = 30114,
    ID_VIEW_FIND = 30150,
    ID_VIEW_FIND_NEXT = 30151,
    ID_VIEW_REPLACE = 30152,
    ID_DOCUMENT_START = 30024,
    ID_DOCUMENT_END = 30026,
    ID_VIEW_SOURCE = 30133,
    ID_UPDATE_LINE_COLUMN = 30093,
    // Toolbars and panels: styles, show and hide, customising.
    ID_TOOLBAR_LARGE = 30290,
    ID_TOOLBAR_NORMAL = 30354,
    ID_TOOLBAR_HIGHLIGHT = 30344,
    ID_TOOLBAR_SWAPPED = 30347,
    ID_VIEW_TOOLBAR = 59392,
    ID_VIEW_BAR_MAIN = 30404,
    ID_VIEW_BAR_TABLE = 30405,
    ID_VIEW_BAR_FONT = 30406,
    ID_VIEW_BAR_FORMAT = 30407,
    ID_VIEW_BAR_COMPONENT = 30408,
    ID_VIEW_BAR_FORM = 30409,
    ID_VIEW_BAR_IMAGE = 30410,
    ID_VIEW_BAR_PROPERTIES = 30411,
    ID_VIEW_BAR_WIZARD = 30412,
    ID_VIEW_BAR_INDEX = 30413,
    ID_VIEW_BAR_PREVIEW = 30418,
    ID_VIEW_TREE_PANEL = 30419,
    ID_VIEW_INVENTORY_PANEL = 30420,
    ID_VIEW_TOOLBARS_SHEET = 30478,
    ID_TOOLS_CUSTOMIZE = 30190,
    ID_TOOLBAR_MENU_FIRST = 30200,
    ID_TOOLBAR_MENU_LAST = 30220,
    ID_VIEW_TOOLBARS_RESET = 30463,
    // The text-format bar.
    ID_FORMAT_LIST = 30175,
    ID_FONT_LIST = 30248,
    ID_TEXT_COLOR = 30141,
    ID_INVENTORY_REFRESH = 1930,
    // The main window's own commands and the Preview bar.
    ID_TIP_OF_THE_DAY = 1760,
    ID_HELP_CONTENTS = 57670,
    ID_HELP_TUTORIAL = 60470,
    ID_HELP_FINDER = 57667,
    ID_HELP_DEFAULT = 57671,
    ID_CONTEXT_HELP = 57669,
    ID_HELP_MAKER_ONLINE = 30479,
    ID_HELP_PRODUCT_ONLINE = 30480,
    ID_HELP_FREE_WEB_SITE = 30473,
    ID_WEB_PAGE_WIZARD = 30241,
    ID_OPEN_FRAME_TEMPLATE = 30285,
    ID_EDIT_PREVIEW_BAR = 30348,
    ID_PREVIEW_PROGRAM_FIRST = 10050,
    ID_PREVIEW_PROGRAM_LAST = 10069,
    ID_VIEW_PREVIEW = 30221,
    ID_WINDOW_CLOSE_ALL = 30308,
    ID_OPEN_SITE = 30438,
    ID_UPLOAD_SITE = 30448,
    ID_FTP_BROWSE = 30316,
    ID_FRAMESET_SOURCE = 30103,
    // Commands on the open site, handled by the site panel.
    ID_SITE_REPORT = 30439,
    ID_SITE_REFRESH = 30440,
    ID_SITE_REFRESH_HTML = 30441,
    ID_SITE_REFRESH_IMAGES = 30442,
    ID_SITE_REFRESH_ALL = 30443,
    ID_SITE_REPORT_LINKS = 30447,
    ID_SITE_OPEN_WITH = 30249,
    ID_SITE_NEW_FOLDER = 30449,
    ID_SITE_COPY_FILES = 30461,
    ID_SITE_DELETE = 30451,
    ID_SITE_RENAME = 30450,
    ID_SITE_REPORT_LINKERS = 30452,
    ID_SITE_OPEN_DOCUMENT = 32771,

    // Ctrl keys the docking panels pass on.
    ID_FILE_PRINT = 57607,
    ID_EDIT_MODE = 30069,

    // View > Preview With (shell/gui/MainFrameCommands.cpp).
    ID_PREVIEW_WITH = 30464,
    // Printing (shell/gui/MainFramePrint.cpp).
    ID_FILE_PRINT_DIRECT = 57608,
    ID_FILE_PRINT_PREVIEW = 57609,
};

// String ids used by the shell's windows.
enum ShellStringId : unsigned {
    IDS_APP_TITLE = 128,
    IDS_OPEN_FILTER = 133,
    IDS_OPEN_TITLE = 138,
    IDS_INDICATOR_OVR = 30007,
    IDS_INDICATOR_INS = 30008,
    IDS_LINE_COLUMN = 57105,
    IDS_READY_HELP = 57345,
};

// The string id of a command's menu text: the command's own id holds its
// status-bar prompt, so menu texts stand 100000 above it.
constexpr unsigned MenuTextIdOf(int commandId)
{
    return 100000u + static_cast<unsigned>(commandId);
}

// The window-system identifier of a command: menu and event identifiers
// must stay below 0x7FFF, so commands from 0x8000 up are moved down by
// 0x8000 (into 0x5xxx-0x6xxx, where no command of ours lies).
constexpr int WindowIdOf(int commandId)
{
    return commandId >= 0x8000 ? commandId - 0x8000 : commandId;
}
