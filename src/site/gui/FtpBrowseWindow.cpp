// The FTP browser's window: the address box, the tree of the server's (or
// a local folder's) items, the log-in fields and the buttons.
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/imaglist.h>
#include <wx/toplevel.h>
#include <wx/treectrl.h>
#include <wx/utils.h>

#include "dialogs/DialogWindow.h"
#include "dialogs/WxDialogRunner.h"
#include "site/FtpBrowseDlg.h"
#include "site/gui/SiteWindows.h"
#include "site/gui/WxTreeControl.h"

namespace {

// The tree's three pictures, by the core's image numbers: the message
// that no connection exists, a folder, a file.
wxImageList* MakeFtpTreeImages()
{
    constexpr int kWidth = 16;
    constexpr int kHeight = 15;
    const wxColour kMaskColour(255, 0, 255);
    auto* images = new wxImageList(kWidth, kHeight, true);
    for (int image : {CFtpTreeCtrl::kImageMessage, CFtpTreeCtrl::kImageFolder, CFtpTreeCtrl::kImageFile}) {
        wxBitmap bitmap(kWidth, kHeight, 24);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(wxBrush(kMaskColour));
            dc.Clear();
            switch (image) {
            case CFtpTreeCtrl::kImageMessage: // a red disc with a white bar: not connected
                dc.SetPen(wxPen(wxColour(120, 20, 20)));
                dc.SetBrush(wxBrush(wxColour(200, 40, 40)));
                dc.DrawCircle(kWidth / 2, kHeight / 2, 6);
                dc.SetPen(*wxTRANSPARENT_PEN);
                dc.SetBrush(*wxWHITE_BRUSH);
                dc.DrawRectangle(4, kHeight / 2 - 1, kWidth - 8, 3);
                break;
            case CFtpTreeCtrl::kImageFolder: // a yellow folder with its tab
                dc.SetPen(wxPen(wxColour(150, 110, 20)));
                dc.SetBrush(wxBrush(wxColour(240, 200, 80)));
                dc.DrawRectangle(1, 2, 7, 3);
                dc.DrawRectangle(1, 4, kWidth - 2, kHeight - 6);
                break;
            default: // a sheet with a folded corner and lines of text
                dc.SetPen(wxPen(wxColour(90, 90, 90)));
                dc.SetBrush(*wxWHITE_BRUSH);
                dc.DrawRectangle(3, 1, kWidth - 6, kHeight - 2);
                dc.SetPen(wxPen(wxColour(120, 140, 190)));
                for (int y = 4; y < kHeight - 3; y += 3)
                    dc.DrawLine(5, y, kWidth - 5, y);
                break;
            }
        }
        bitmap.SetMask(new wxMask(bitmap, kMaskColour));
        images->Add(bitmap);
    }
    return images;
}

// The tree of the dialog: the core fills it through the tree interface;
// a folder being opened asks the core to list it, under the busy cursor.
class CFtpTreeWindow : public wxTreeCtrl {
public:
    CFtpTreeWindow(wxWindow* parent, int id, CFtpTreeCtrl& core)
        : wxTreeCtrl(parent, id, wxDefaultPosition, wxSize(380, 260),
                     wxTR_HAS_BUTTONS | wxTR_HIDE_ROOT | wxTR_SINGLE | wxBORDER_SUNKEN),
          m_core(core)
    {
        AssignImageList(MakeFtpTreeImages());
        m_tree = std::make_unique<CWxTreeControl>(this);
        m_core.Attach(m_tree.get());
        m_core.m_showBusy = [](bool busy) {
            if (busy)
                wxBeginBusyCursor();
            else
                wxEndBusyCursor();
        };
        Bind(wxEVT_TREE_ITEM_EXPANDING, [this](wxTreeEvent& event) {
            if (TreeItemHandle item = m_tree->HandleOf(event.GetItem()))
                m_core.OnItemExpanding(item);
        });
    }
    ~CFtpTreeWindow() override
    {
        if (m_core.Tree() == m_tree.get())
            m_core.Attach(nullptr);
        m_core.m_showBusy = nullptr;
    }

    // "1": the top level shows its lines and opening marks.
    void ShowLinesAtRoot(bool lines)
    {
        if (HasFlag(wxTR_LINES_AT_ROOT) != lines)
            ToggleWindowStyle(wxTR_LINES_AT_ROOT);
    }

private:
    CFtpTreeCtrl& m_core;
    std::unique_ptr<CWxTreeControl> m_tree;
};

} // namespace

void RegisterFtpBrowseWindow(CWxDialogRunner& runner)
{
    runner.Register(CFtpBrowseDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        auto& browser = static_cast<CFtpBrowseDlg&>(core);
        DialogLayout layout;
        layout.title = "FTP brower";
        DialogLayout::Field tree(CFtpBrowseDlg::IDC_TREE, "", DialogLayout::Custom);
        tree.custom.create = [&browser](wxWindow* owner, int id) -> wxWindow* {
            return new CFtpTreeWindow(owner, id, browser.m_tree);
        };
        tree.custom.set = [](wxWindow& window, const std::string& value) {
            static_cast<CFtpTreeWindow&>(window).ShowLinesAtRoot(value == "1");
        };
        layout.fields = {
            {CFtpBrowseDlg::IDC_ADDRESS, "&Address (FTP URL or server name):", DialogLayout::Combo},
            tree,
            {CFtpBrowseDlg::IDC_USER, "&User ID:"},
            PasswordField(CFtpBrowseDlg::IDC_PASSWORD, "&Password:")};
        layout.extraChecks = {{CFtpBrowseDlg::IDC_ANONYMOUS, "U&se anonymous"}};
        layout.buttons = {{CFtpBrowseDlg::IDC_CONNECT, "&Connect", true},
                          {CFtpBrowseDlg::IDC_RUN_BROWSER, "&Run Browser"},
                          {IDCANCEL, "&Done"}};
        auto window = std::make_unique<CDialogWindow>(parent, core, layout);
        // The program's icon, as its main window shows it.
        if (auto* top = parent ? wxDynamicCast(wxGetTopLevelParent(parent), wxTopLevelWindow) : nullptr)
            window->SetIcons(top->GetIcons());
        return window;
    });
}
