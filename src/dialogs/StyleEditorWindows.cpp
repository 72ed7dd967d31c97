// The window of the style editor: the sheet of six pages with a strip on
// its right where the preview browser shows the rule. A field left, a
// choice in a combo box, an arrow and a colour picked are pressed to the
// sheet's core, which writes the change and the preview at once.
#include <algorithm>

#include <wx/bookctrl.h>
#include <wx/combobox.h>
#include <wx/fontenum.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "commands/StyleEditorSheet.h"
#include "commands/StyleNamePage.h"
#include "commands/StylePages.h"
#include "dialogs/ColorButton.h"
#include "dialogs/ColorChangedEvent.h"
#include "dialogs/LinkLabel.h"
#include "dialogs/NumberArrows.h"
#include "dialogs/PreviewBrowserWindow.h"
#include "dialogs/PropertySheetWindow.h"
#include "dialogs/WxDialogRunner.h"
#include "platform/StringTable.h"

namespace {

// The headings of the Alignment page's two groups (shown, not exchanged).
constexpr int kMarginsHeading = 2990;
// Must differ from the other heading's id, since both labels stand on the same page.
constexpr int kPaddingsHeading = 2991;
// The strip beside the pages and the browser's place in it.
constexpr int kSideStripWidth = 200;
// Used for the left and the top. In the 200 wide strip, 25 of gap and 150 of browser leave another
// 25 free at the right.
constexpr int kBrowserGap = 25;
constexpr int kBrowserWidth = 150;
// Larger than the top gap to keep the browser clear of the sheet's buttons.
constexpr int kBrowserBottomGap = 75;

DialogLayout::Field ColorField(int id, const char* label)
{
    DialogLayout::Field field(id, label, DialogLayout::Custom);
    field.custom = ColorButtonControl();
    return field;
}

DialogLayout NameLayout()
{
    DialogLayout layout;
    layout.title = "&Name";
    layout.fields = {
        {StylesheetNamePage::IDC_HINT, "", DialogLayout::Label},
        {StylesheetNamePage::IDC_NAME, "Name:"},
        {StylesheetNamePage::IDC_TAG_LIST, "Tag:", DialogLayout::List},
    };
    layout.radio = {"",
                    {{StylesheetNamePage::IDC_USER_DEFINED, "&User defined style:"},
                     {StylesheetNamePage::IDC_HTML_TAGS, "&HTML tags:"}}};
    return layout;
}

// Margins and paddings have the same four sides, so the letters after & move along the words of
// the second group ("&Left:", then "L&eft:") to keep each letter single on the page.
DialogLayout AlignLayout(CDialogCore& core)
{
    using Page = AlignStylePage;
    DialogLayout layout;
    layout.title = "&Alignment";
    layout.fields = {
        {kMarginsHeading, "Margins", DialogLayout::Label},
        NumberArrowsField(Page::IDC_MARGIN_LEFT, Page::IDC_MARGIN_LEFT_SPIN, "&Left:", core),
        NumberArrowsField(Page::IDC_MARGIN_RIGHT, Page::IDC_MARGIN_RIGHT_SPIN, "&Right:", core),
        NumberArrowsField(Page::IDC_MARGIN_TOP, Page::IDC_MARGIN_TOP_SPIN, "&Top:", core),
        NumberArrowsField(Page::IDC_MARGIN_BOTTOM, Page::IDC_MARGIN_BOTTOM_SPIN, "B&ottom:", core),
        {kPaddingsHeading, "Paddings", DialogLayout::Label},
        NumberArrowsField(Page::IDC_PADDING_LEFT, Page::IDC_PADDING_LEFT_SPIN, "L&eft:", core),
        NumberArrowsField(Page::IDC_PADDING_RIGHT, Page::IDC_PADDING_RIGHT_SPIN, "R&ight:", core),
        NumberArrowsField(Page::IDC_PADDING_TOP, Page::IDC_PADDING_TOP_SPIN, "To&p:", core),
        NumberArrowsField(Page::IDC_PADDING_BOTTOM, Page::IDC_PADDING_BOTTOM_SPIN, "Botto&m:", core),
    };
    return layout;
}

// Adds three fields per side, style, width and colour, with the ids taken from the page's own
// table of sides.
DialogLayout BorderLayout(CDialogCore& core)
{
    DialogLayout layout;
    layout.title = "&Borders";
    // Row i is the wording for entry i of BorderStylePage::Sides(), so both must keep the same
    // order, and a fifth side would need a fifth row here.
    const char* labels[][3] = {
        {"&Left style:", "Left width:", "Left color:"},
        {"&Right style:", "Right width:", "Right color:"},
        {"&Top style:", "Top width:", "Top color:"},
        {"&Bottom style:", "Bottom width:", "Bottom color:"},
    };
    const auto& sides = BorderStylePage::Sides();
    for (size_t i = 0; i < sides.size(); ++i) {
        layout.fields.push_back({sides[i].style, labels[i][0], DialogLayout::Combo});
        layout.fields.push_back(NumberArrowsField(sides[i].width, sides[i].spin, labels[i][1], core));
        layout.fields.push_back(ColorField(sides[i].color, labels[i][2]));
    }
    return layout;
}

// The image row is built apart from the list because it also needs its browse button.
DialogLayout ColorLayout()
{
    using Page = ColorStylePage;
    DialogLayout layout;
    layout.title = "&Colors";
    DialogLayout::Field image(Page::IDC_BACKGROUND_IMAGE, "Background &image:", DialogLayout::Combo);
    image.rowButton = {Page::IDC_BROWSE, "Bro&wse..."};
    layout.fields = {
        ColorField(Page::IDC_BACKGROUND_COLOR, "Back&ground color:"),
        ColorField(Page::IDC_TEXT_COLOR, "F&oreground color:"),
        image,
        {Page::IDC_ATTACHMENT, "Attac&hment:", DialogLayout::Combo},
        {Page::IDC_REPEAT, "&Repeat:", DialogLayout::Combo},
    };
    return layout;
}

DialogLayout FontLayout(CDialogCore& core)
{
    using Page = FontStylePage;
    DialogLayout layout;
    layout.title = "&Font";
    // The note: navy on white, with a border.
    DialogLayout::Field note(Page::IDC_FONT_NOTE, "", DialogLayout::Custom);
    // The label starts without text; the set function below fills it.
    note.custom.create = [](wxWindow* parent, int id) -> wxWindow* {
        auto* label = new CLinkLabel(parent, id);
        label->SetTextColor(wxColour(0, 0, 128)).SetBkColor(*wxWHITE).SetBorder(true).SetLink(false);
        return label;
    };
    // The note's text comes from the core as this field's value, so it can change while the sheet
    // is open. There is no get function, as the user can't edit it.
    note.custom.set = [](wxWindow& window, const std::string& text) {
        if (auto* label = dynamic_cast<CLinkLabel*>(&window))
            label->SetText(wxString::FromUTF8(text));
    };
    layout.fields = {
        {Page::IDC_PRIMARY_FONT, "&Primary font:", DialogLayout::Combo},
        {Page::IDC_SECONDARY_FONT, "&Secondary font:", DialogLayout::Combo},
        NumberArrowsField(Page::IDC_FONT_SIZE, Page::IDC_FONT_SIZE_SPIN, "F&ont size:", core),
        note,
    };
    return layout;
}

DialogLayout TextLayout(CDialogCore& core)
{
    using Page = TextStylePage;
    DialogLayout layout;
    layout.title = "Te&xt";
    layout.fields = {
        {Page::IDC_WEIGHT, "&Weight:", DialogLayout::Combo},
        {Page::IDC_STYLE, "&Style:", DialogLayout::Combo},
        {Page::IDC_VARIANT, "&Variant:", DialogLayout::Combo},
        {Page::IDC_TRANSFORM, "&Transform:", DialogLayout::Combo},
        {Page::IDC_DECORATION, "&Decoration:", DialogLayout::Combo},
        NumberArrowsField(Page::IDC_INDENT, Page::IDC_INDENT_SPIN, "&Indent:", core),
        NumberArrowsField(Page::IDC_LINE_HEIGHT, Page::IDC_LINE_HEIGHT_SPIN, "&Line height:", core),
        NumberArrowsField(Page::IDC_LETTER_SPACING, Page::IDC_LETTER_SPACING_SPIN, "L&etter spacing:", core),
        {Page::IDC_TEXT_ALIGN, "Text ali&gnment:", DialogLayout::Combo},
        {Page::IDC_VERTICAL_ALIGN, "&Vertical alignment:", DialogLayout::Combo},
    };
    return layout;
}

// Adds two things to the general sheet: the strip with the preview browser, which is lent to the
// core, and the bindings that turn edits on the pages into presses. A press goes through the
// base's Press to the core, which then has the browser to show its result in.
class CStyleEditorWindow : public CPropertySheetWindow {
public:
    // The layouts must stand in the order of the core's pages. The parameter sheet is used in the
    // base's arguments because m_sheet is not set until the base is complete.
    CStyleEditorWindow(wxWindow* parent, CStyleEditorSheet& sheet)
        : CPropertySheetWindow(parent, Prepared(sheet), LoadStringOr(IDS_STYLE_SHEET_CAPTION, "Style Sheet"),
                               {NameLayout(), AlignLayout(sheet), BorderLayout(sheet), ColorLayout(),
                                FontLayout(sheet), TextLayout(sheet)}),
          m_sheet(sheet)
    {
        AddPreviewStrip();
        BindChanges();
        // Colour changes are caught here at the sheet for all pages at once; the event's id says
        // which colour button was used.
        Bind(EVT_COLOR_CHANGED, [this](wxCommandEvent& event) { Press(event.GetId()); });
    }
    // The core gets its browser pointer cleared before m_browser is destroyed, so it is never left
    // pointing at a deleted window.
    ~CStyleEditorWindow() override { m_sheet.SetPreviewBrowser(nullptr); }

private:
    // The font families of the screen, before the core fills the lists.
    static CStyleEditorSheet& Prepared(CStyleEditorSheet& sheet)
    {
        // A list that is already filled is left as it is, so the fonts are read from the system
        // only once per core.
        if (sheet.m_fontFamilies.empty())
            for (const wxString& face : wxFontEnumerator::GetFacenames())
                sheet.m_fontFamilies.push_back(face.utf8_string());
        return sheet;
    }

    // The sheet grows by the strip at the pages' right; the browser stands
    // in it, clear of the pages, the top and the buttons.
    void AddPreviewStrip()
    {
        // The book's place in the inner sizer is taken by a row that holds the book and an empty
        // space of the strip's width. Only after the sheet has been laid out with that row is the
        // browser's place worked out.
        wxBookCtrlBase* book = GetBookCtrl();
        wxSizer* inner = GetInnerSizer();
        const wxSizerItemList items = inner ? inner->GetChildren() : wxSizerItemList();
        for (size_t index = 0; index < items.size(); ++index) {
            const wxSizerItem* item = items[index];
            if (item->GetWindow() != book)
                continue;
            // Read before Detach, which deletes the sizer item; the new row takes over the same
            // values.
            const int proportion = item->GetProportion();
            const int flag = item->GetFlag();
            const int border = item->GetBorder();
            // Takes the book out of the sizer without destroying it. A window can belong to only
            // one sizer, so this must come before it is added to the row.
            inner->Detach(book);
            auto* row = new wxBoxSizer(wxHORIZONTAL);
            row->Add(book, 1, wxEXPAND);
            row->AddSpacer(kSideStripWidth);
            // The same index keeps the row in the book's old position among its neighbours.
            inner->Insert(index, row, proportion, flag, border);
            break;
        }
        // Sizes the sheet to include the strip, without centring it yet (0); the client size read
        // next depends on this.
        LayoutDialog(0);
        const wxSize client = GetClientSize();
        // For a client area of 800 by 600 the browser starts at x 800 - 200 + 25 = 625 and y 25,
        // is 150 wide and 600 - 25 - 75 = 500 high. The height never falls below 1, even in a very
        // low window.
        const wxRect place(client.x - kSideStripWidth + kBrowserGap, kBrowserGap, kBrowserWidth,
                           std::max(1, client.y - kBrowserGap - kBrowserBottomGap));
        m_browser = std::make_unique<CPreviewBrowserWindow>(this, place);
        m_sheet.SetPreviewBrowser(m_browser.get());
        // Centred last, when the sheet has its final width.
        CentreOnScreen();
    }

    // Every edit and combo box of the property pages: leaving it, or a
    // choice from its list, is a change.
    void BindChanges()
    {
        // Goes by the ids the core's pages list, so a control added to a page is bound without a
        // change here. It needs the pages' controls to exist, which the base constructor sees to.
        for (size_t i = 0; i < m_sheet.GetPageCount(); ++i) {
            if (i == CStyleEditorSheet::kNameTab)
                continue;
            for (const int id : m_sheet.GetPage(i).GetControlIds()) {
                wxWindow* control = FindWindow(id);
                // An id the core knows but no layout shows has no window and is passed over.
                if (!control)
                    continue;
                // The id is copied, since the press runs after this loop has ended.
                const auto press = [this, id] { Press(id); };
                // The press waits until the combo box has finished its own event. Leaving the box
                // later presses the same id again, so the core may see one choice twice.
                if (auto* combo = dynamic_cast<wxComboBox*>(control))
                    combo->Bind(wxEVT_COMBOBOX, [this, press](wxCommandEvent&) { CallAfter(press); });
                // A number box's own text box, or the control itself.
                std::vector<wxWindow*> boxes{control};
                // Focus events do not travel up to the parent, so a number box that holds its text
                // box as a child has to be bound at that child.
                for (wxWindow* child : control->GetChildren())
                    if (dynamic_cast<wxTextCtrl*>(child))
                        boxes.push_back(child);
                for (wxWindow* box : boxes)
                    if (dynamic_cast<wxTextCtrl*>(box) || dynamic_cast<wxComboBox*>(box))
                        box->Bind(wxEVT_KILL_FOCUS, [this, press](wxFocusEvent& event) {
                            // The control needs the event for its own focus handling.
                            event.Skip();
                            // Deferred so that the core's changes to controls don't happen in the
                            // middle of the focus change.
                            CallAfter(press);
                        });
            }
        }
    }

    CStyleEditorSheet& m_sheet;
    // Owned here although it is also a child of the sheet: it is destroyed with the members,
    // before the base window deletes its remaining children, and so only once.
    std::unique_ptr<CPreviewBrowserWindow> m_browser;
};

} // namespace

void RegisterStyleEditorWindow(CWxDialogRunner& runner)
{
    runner.Register(
        CStyleEditorSheet::IDD, [](wxWindow* parent, CDialogCore& core) -> std::unique_ptr<wxDialog> {
            // The cast is to a reference, so a core of another type throws std::bad_cast instead
            // of giving a window without a sheet.
            return std::make_unique<CStyleEditorWindow>(parent, dynamic_cast<CStyleEditorSheet&>(core));
        });
}
