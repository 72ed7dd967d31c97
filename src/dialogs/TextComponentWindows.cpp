// The windows of the Nervous Text (243), Clock (248), Swirl (247) and
// Scroller (254) component dialogs.
#include <map>

#include <wx/button.h>

#include "commands/ScrollerDlg.h"
#include "commands/TextComponentDlgs.h"
#include "dialogs/ColorButton.h"
#include "dialogs/ComponentItemList.h"
#include "dialogs/WxDialogRunner.h"
#include "shell/RazoruApp.h"
#include "util/Picture.h"

namespace {

// The shared controls' ids, for the layout helpers.
constexpr ComponentControlIds kNervousIds{IDC_NT_HYPERLINK, IDC_NT_LINK, IDC_NT_BROWSE, IDC_NT_ALIGN};
constexpr ComponentControlIds kClockIds{IDC_CK_HYPERLINK, IDC_CK_LINK, IDC_CK_BROWSE, IDC_CK_ALIGN};
constexpr ComponentControlIds kSwirlIds{IDC_SW_HYPERLINK, IDC_SW_LINK, IDC_SW_BROWSE, IDC_SW_ALIGN};
constexpr ComponentControlIds kScrollerIds{IDC_SC_HYPERLINK, IDC_SC_LINK, IDC_SC_BROWSE, IDC_SC_ALIGN};

// Builds a radio group by pairing ids with labels in order. The first id is passed apart from the
// rest and put in front of them, so a group of n labels takes n - 1 ids in the list. In the
// Scroller's font group, IDC_SC_FONT gets "Times &Roman", 1588 "Hel&vetica" and 1589 "Courie&r".
DialogLayout::Radio Choices(const char* caption, int first, std::vector<int> ids,
                            std::vector<const char*> labels)
{
    DialogLayout::Radio radio;
    radio.caption = caption;
    ids.insert(ids.begin(), first);
    // Pairing stops at the shorter list, so a label without an id, or an id without a label, is
    // dropped silently. Add both together when a group grows.
    for (size_t i = 0; i < labels.size() && i < ids.size(); ++i)
        radio.choices.push_back({ids[i], labels[i]});
    return radio;
}

// The colour buttons' captions the core asks for.
void ShowCaptions(CSyncedComponentWindow& window, const std::vector<ColorButtonCaption>& captions)
{
    // An id with no window, or with a window that isn't a CColorButton, is passed over: the cast
    // gives null in both cases.
    for (const ColorButtonCaption& caption : captions)
        if (auto* button = dynamic_cast<CColorButton*>(window.FindWindow(caption.id)))
            button->SetCaption(caption.caption, caption.color);
}

// Builds the Nervous Text layout. Link, alignment and the closing buttons come from the shared
// component helpers, which find this dialog's controls through kNervousIds.
DialogLayout NervousLayout()
{
    DialogLayout layout;
    layout.title = "Nervous Text";
    // The background colour can be switched off, so its words go on a check box in front and the
    // button's own label is left empty.
    DialogLayout::Field back = ComponentColorField(IDC_NT_BACKGROUND, "");
    back.leadCheck = {IDC_NT_BACKGROUND_ON, "Back&ground color:"};
    layout.fields = {
        {IDC_NT_TEXT, "&Text:"},
        ComponentColorField(IDC_NT_FOREGROUND, "Text color:"),
        back,
        ComponentLinkField(kNervousIds),
        {IDC_NT_WIDTH, "&Width:"},
        {IDC_NT_HEIGHT, "&Height:"},
        ComponentAlignField(kNervousIds),
    };
    layout.optionsCaption = "Font";
    layout.checks = {{IDC_NT_ITALIC, "&Italic"}, {IDC_NT_BOLD, "B&old"}};
    // The order of the labels must follow the order of the ids: here IDC_NT_SIZE is "&XXL", 1546
    // is "&XL" and 1551 is "&XXS".
    layout.radios = {
        Choices("Size:", IDC_NT_SIZE, {1546, 1547, 1548, 1549, 1550, 1551},
                {"&XXL", "&XL", "&L", "&M", "&S", "&XS", "&XXS"}),
        Choices("", IDC_NT_FONT, {1060, 1074, 1850},
                {"Times &Roman", "&Helvetica", "&Courier", "&Dialog Input"}),
    };
    layout.buttons = ComponentButtons();
    return layout;
}

// Builds the Clock layout. It has no text field, so its window is made without WithTextPresses.
DialogLayout ClockLayout()
{
    DialogLayout layout;
    layout.title = "Clock";
    layout.fields = {
        ComponentColorField(IDC_CK_FOREGROUND, "Foreground Color..."),
        ComponentColorField(IDC_CK_BACKGROUND, "Background Color..."),
        {IDC_CK_HEIGHT, "&Height:"},
        {IDC_CK_WIDTH, "&Width:"},
        ComponentAlignField(kClockIds),
        ComponentLinkField(kClockIds),
    };
    layout.optionsCaption = "Font";
    layout.checks = {{IDC_CK_SECONDS, "&Show seconds"}, {IDC_CK_ITALIC, "I&talic"}, {IDC_CK_BOLD, "&Bold"}};
    // The size group has eight choices, one more than Nervous Text: the last id, 1531, is "Size to
    // a&rea" and not a fixed size.
    layout.radios = {
        Choices("", IDC_CK_FONT, {1005, 1006, 1490},
                {"&Times Roman", "H&elvetica", "&Courier", "&Dialog Input"}),
        Choices("Size:", IDC_CK_SIZE, {1494, 1495, 1496, 1497, 1498, 1499, 1531},
                {"&XXL", "&XL", "&L", "&M", "&S", "&XS", "&XXS", "Size to a&rea"}),
    };
    layout.buttons = ComponentButtons();
    return layout;
}

// Builds the Swirl layout. The starting colour is always part of it; whether it shows is decided
// later by the function registered with the window.
DialogLayout SwirlLayout()
{
    DialogLayout layout;
    layout.title = "Swirl";
    layout.fields = {
        {IDC_SW_TEXT, "&Text:"},
        ComponentColorField(IDC_SW_BACKGROUND, "Background Color..."),
        ComponentColorField(IDC_SW_STARTING, "Starting Color"),
        {IDC_SW_WIDTH, "&Width:"},
        {IDC_SW_HEIGHT, "&Height:"},
        ComponentAlignField(kSwirlIds),
        ComponentLinkField(kSwirlIds),
    };
    layout.optionsCaption = "Font";
    layout.checks = {{IDC_SW_BOLD, "B&old"}, {IDC_SW_ITALIC, "&Italic"}};
    // IDC_SW_STYLE is itself the first style, "&Hue Rotation", and the named ids follow from red
    // to user colour.
    layout.radios = {
        Choices("", IDC_SW_FONT, {1009, 1010, 1510},
                {"Times &Roman", "Hel&vetica", "Courie&r", "&Dialog Input"}),
        Choices(
            "", IDC_SW_STYLE,
            {IDC_SW_STYLE_RED, IDC_SW_STYLE_BLUE, IDC_SW_STYLE_GREEN, IDC_SW_STYLE_GRAY, IDC_SW_STYLE_USER},
            {"&Hue Rotation", "&Red Rotation", "&Blue Rotation", "&Green Rotation", "G&ray Rotation",
             "&User Color Rotation"}),
        Choices("Size:", IDC_SW_SIZE, {1533, 1534, 1535, 1536, 1537, 1538, 1539},
                {"&XXL", "&XL", "&L", "&M", "&S", "&XS", "&XXS", "Size to &area"}),
    };
    layout.buttons = ComponentButtons();
    return layout;
}

// A window whose text box tells the core of every change (OK follows it).
std::unique_ptr<CSyncedComponentWindow> WithTextPresses(std::unique_ptr<CSyncedComponentWindow> window,
                                                        int textId)
{
    // The handler keeps a plain pointer, which stays good when the unique_ptr is moved out, as the
    // window itself doesn't move. The text box is a child of that window and so doesn't outlive
    // it.
    CSyncedComponentWindow* shown = window.get();
    if (wxWindow* text = shown->FindWindow(textId))
        text->Bind(wxEVT_TEXT, [shown, textId](wxCommandEvent& event) {
            // Skip lets the other handlers of the text event run too.
            event.Skip();
            // Only changes made while the dialog runs modally reach the core. Text events sent
            // earlier, for instance while the box is being filled, are not taken for the user's
            // typing.
            if (shown->IsModal())
                shown->Press(textId);
        });
    return window;
}

// The direction arrows, opened once from the data folder for the run.
const CPicture* ScrollerArrow(int id)
{
    // The map lives until the program ends and its pictures are not deleted here, so callers may
    // keep the pointer but must not free it.
    static std::map<int, CPicture*> arrows;
    const auto found = arrows.find(id);
    if (found != arrows.end())
        return found->second;
    CPicture* picture = nullptr;
    // The folder must end in its own separator, as none is added: id 7 gives the folder followed
    // by "arrows/7.png".
    if (theApp && !theApp->m_strProgramFolder.empty())
        picture = theApp->OpenPicture(theApp->m_strProgramFolder + "arrows/" + std::to_string(id) + ".png");
    // A null is stored as well, so an arrow that couldn't be opened isn't tried again each time
    // the list is painted.
    arrows[id] = picture;
    return picture;
}

// Builds the Scroller layout. The list keeps no copy of the messages: its two functions ask the
// core for the count and the drawing whenever they are called. They hold the core by reference, so
// it must outlive the window.
DialogLayout ScrollerLayout(CScrollerDlg& core)
{
    DialogLayout layout;
    layout.title = "Scroller";
    // The list is asked to be four items high.
    DialogLayout::Field list = ComponentListField(
        IDC_SC_LIST, CScrollerDlg::kItemHeight, wxSize(360, 4 * CScrollerDlg::kItemHeight),
        [&core] { return static_cast<int>(core.Messages().size()); },
        [&core](CDeviceContext& dc, const CRect& rect, int index, bool selected,
                const ListItemColors& colors) {
            const CPictureSource* arrow = nullptr;
            // The index is checked before Messages() is read with it. Outside the range the arrow
            // stays null, and DrawItem is still called with the same index.
            if (index >= 0 && index < static_cast<int>(core.Messages().size()))
                arrow = ScrollerArrow(ScrollerArrowId(*core.Messages()[index]));
            core.DrawItem(dc, rect, index, selected, colors, arrow);
        });
    list.label = "Messages:";
    layout.fields = {
        list,
        {IDC_SC_TEXT, "&Text:"},
        ComponentColorField(IDC_SC_BACKGROUND, "Background:"),
        ComponentColorField(IDC_SC_FOREGROUND, "Foreground:"),
        {IDC_SC_DURATION, "&Duration (in ms):"},
        {IDC_SC_WIDTH, "&Width:"},
        {IDC_SC_HEIGHT, "&Height:"},
        ComponentAlignField(kScrollerIds),
        ComponentLinkField(kScrollerIds),
    };
    layout.optionsCaption = "Scroller item";
    layout.checks = {{IDC_SC_BOLD, "B&old"}, {IDC_SC_ITALIC, "&Italic"}};
    layout.radios = {
        Choices("Font:", IDC_SC_FONT, {1588, 1589}, {"Times &Roman", "Hel&vetica", "Courie&r"}),
        Choices("Display Style:", IDC_SC_STYLE_NONE,
                {IDC_SC_STYLE_VERTICAL, IDC_SC_STYLE_HORIZONTAL, IDC_SC_STYLE_DIAGONAL},
                {"&None", "&Vertical", "&Horizontal", "Dia&gonal"}),
        Choices("X Start:", IDC_SC_X_LEFT, {IDC_SC_X_RIGHT}, {"Left", "Right"}),
        Choices("Y Start:", IDC_SC_Y_TOP, {IDC_SC_Y_BOTTOM}, {"Top", "Bottom"}),
    };
    layout.buttons = ComponentButtons();
    // The three message buttons are added behind the shared ones, so the shared buttons keep their
    // places.
    layout.buttons.insert(
        layout.buttons.end(),
        {{IDC_SC_INSERT, "&Insert"}, {IDC_SC_REMOVE, "Re&move"}, {IDC_SC_REPLACE, "&Replace"}});
    return layout;
}

} // namespace

// Registers a maker for each of the four dialogs. Each maker casts the core to the class that
// belongs to its IDD, so an IDD paired with the wrong class would make the cast invalid.
void RegisterTextComponentWindows(CWxDialogRunner& runner)
{
    // Nervous Text passes no function of its own to the window, as it has no captions to change
    // and no control to hide.
    runner.Register(CNervousTextDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        auto& nervous = static_cast<CNervousTextDlg&>(core);
        return WithTextPresses(
            std::make_unique<CSyncedComponentWindow>(parent, nervous, NervousLayout(), nullptr), IDC_NT_TEXT);
    });
    runner.Register(CClockDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        auto& clock = static_cast<CClockDlg&>(core);
        // The function asks the core for the captions on each run, so they follow its present
        // state.
        return std::make_unique<CSyncedComponentWindow>(
            parent, clock, ClockLayout(),
            [&clock](CSyncedComponentWindow& window) { ShowCaptions(window, clock.ColorCaptions()); });
    });
    runner.Register(CSwirlDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        auto& swirl = static_cast<CSwirlDlg&>(core);
        return WithTextPresses(std::make_unique<CSyncedComponentWindow>(
                                   parent, swirl, SwirlLayout(),
                                   [&swirl](CSyncedComponentWindow& window) {
                                       // The starting colour is shown or hidden together with its
                                       // label, so no label is left standing alone.
                                       window.ShowWithLabel(IDC_SW_STARTING, swirl.IsStartingColorShown());
                                   }),
                               IDC_SW_TEXT);
    });
    runner.Register(CScrollerDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        auto& scroller = static_cast<CScrollerDlg&>(core);
        // The Scroller has a text box too, but it is made without WithTextPresses, so typing there
        // sends no press through that helper.
        return std::make_unique<CSyncedComponentWindow>(
            parent, scroller, ScrollerLayout(scroller),
            [&scroller](CSyncedComponentWindow& window) { ShowCaptions(window, scroller.ColorCaptions()); });
    });
}
