// The Format and Insert menus and the property items of the Edit menu.
// Their commands, and those that are only buttons or shortcuts (Bold,
// Bigger, ...), are routed with every page command (MainFrameEdit.cpp).
#include <wx/menu.h>

#include <span>

#include "shell/CommandIds.h"
#include "shell/gui/MainFrame.h"

namespace {

struct MenuItem {
    int id;          // 0: a separator
    const char* text;
    const char* help;
};

const MenuItem kEditPropertyItems[] = {
    {0, nullptr, nullptr},
    {30042, "Pa&ge Properties...", "Edit the page's title, background and colours"},
    {30046, "HTML Source P&roperties...", "Edit the HTML source view's colours"},
    {30068, "O&bject Properties...", "Get properties for the selected object"},
};

const MenuItem kImageItems[] = {
    {30064, "&Horizontal Flip", "Flip the selected image horizontally"},
    {30065, "&Vertical Flip", "Flip the selected image vertically"},
};

const MenuItem kParagraphItems[] = {
    {30016, "&Left", "Align Left"},
    {30017, "&Center", "Align Center"},
    {30018, "&Right", "Align Right"},
    {0, nullptr, nullptr},
    {30453, "&Style...", "Choose the paragraph format"},
};

const MenuItem kFormatItems[] = {
    {30045, "&Text...", "Change the text's font, size, style and colours"},
    {0, nullptr, nullptr},
    {30170, "&Increase Indent", "Increase Indent"},
    {30171, "&Decrease Indent", "Decrease Indent"},
};

const MenuItem kInsertItems[] = {
    {30185, "&Horizontal Line", "Insert a horizontal line"},
    {30105, "Text &Marquee...", "Insert a text marquee"},
};

void AppendItems(wxMenu* menu, std::span<const MenuItem> items)
{
    for (const MenuItem& item : items) {
        if (item.id == 0)
            menu->AppendSeparator();
        else
            menu->Append(WindowIdOf(item.id), wxString::FromUTF8(item.text), wxString::FromUTF8(item.help));
    }
}

} // namespace

void CMainFrame::AppendPropertyItems(wxMenu* edit)
{
    AppendItems(edit, kEditPropertyItems);
    auto* image = new wxMenu;
    AppendItems(image, kImageItems);
    edit->AppendSubMenu(image, "&Image");
}

wxMenu* CMainFrame::BuildFormatMenu()
{
    auto* format = new wxMenu;
    AppendItems(format, std::span(kFormatItems).first(1));
    auto* paragraph = new wxMenu;
    AppendItems(paragraph, kParagraphItems);
    format->AppendSubMenu(paragraph, "&Paragraph");
    AppendItems(format, std::span(kFormatItems).subspan(1));
    return format;
}

wxMenu* CMainFrame::BuildInsertMenu()
{
    auto* insert = new wxMenu;
    AppendItems(insert, kInsertItems);
    return insert;
}
