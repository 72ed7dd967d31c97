// The windows of the folder browser, Create New Folder, Select Local
// Directory and Upload Web Site.
#include <wx/button.h>
#include <wx/dirctrl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include "dialogs/DialogWindow.h"
#include "dialogs/WxDialogRunner.h"
#include "site/FolderBrowseDlg.h"
#include "site/LocalDirDlgs.h"
#include "site/gui/SiteWindows.h"

namespace {

constexpr int kGap = 6;

wxString Wx(const std::string& text)
{
    return wxString::FromUTF8(text);
}

// The folder tree: folders only. Its value is the selected folder's path;
// a click that selects another folder presses it. A path given to it that
// it does not show yet (a folder made just now) makes it read the folders
// afresh.
class CFolderTree : public wxGenericDirCtrl {
public:
    CFolderTree(wxWindow* parent, int id, const std::string& start)
        : wxGenericDirCtrl(parent, id, Wx(start), wxDefaultPosition, wxSize(420, 320),
                           wxDIRCTRL_DIR_ONLY | wxDIRCTRL_3D_INTERNAL)
    {
        Bind(wxEVT_DIRCTRL_SELECTIONCHANGED, [this](wxTreeEvent& event) {
            event.Skip();
            if (m_bShowing)
                return;
            if (auto* dialog = dynamic_cast<CDialogWindow*>(wxGetTopLevelParent(this)))
                dialog->Press(GetId());
        });
    }

    std::string Path() const { return GetPath().utf8_string(); }

    void Show(const std::string& path)
    {
        if (path.empty() || Path() == path)
            return;
        m_bShowing = true;
        SetPath(Wx(path));
        // A folder made after its parent was listed is not in the tree:
        // the tree is read anew (collapsing the parent would not do for a
        // parent that had no folders, as it never opened).
        if (Path() != path) {
            ReCreateTree();
            SetPath(Wx(path));
        }
        if (wxTreeItemId item = GetTreeCtrl()->GetSelection(); item.IsOk())
            GetTreeCtrl()->EnsureVisible(item);
        m_bShowing = false;
    }

private:
    bool m_bShowing = false;
};

// The browser: the title, the tree, the selected path, and a row of
// buttons: "&New Folder..." at the left as far from the edge as the
// outermost button at the right, then Cancel and OK.
class CFolderBrowseWindow : public CDialogWindow {
public:
    CFolderBrowseWindow(wxWindow* parent, CFolderBrowseDlg& core) : CDialogWindow(parent, core, Layout(core))
    {
        wxSizer* body = GetSizer();
        SetSizer(nullptr, false);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(new wxButton(this, CFolderBrowseDlg::IDC_NEW_FOLDER, "&New Folder..."), 0, wxRIGHT, kGap);
        row->AddStretchSpacer();
        row->Add(new wxButton(this, IDCANCEL, "Cancel"), 0, wxRIGHT, kGap);
        auto* ok = new wxButton(this, IDOK, "OK");
        ok->SetDefault();
        row->Add(ok);
        auto* all = new wxBoxSizer(wxVERTICAL);
        all->Add(body, 1, wxEXPAND);
        all->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 2 * kGap);
        SetSizerAndFit(all);
        CentreOnParent();
    }

private:
    static DialogLayout Layout(CFolderBrowseDlg& core)
    {
        DialogLayout layout;
        layout.title = "Browse for Folder";
        DialogLayout::Field tree(CFolderBrowseDlg::IDC_TREE, "", DialogLayout::Custom);
        tree.custom.create = [&core](wxWindow* parent, int id) -> wxWindow* {
            return new CFolderTree(parent, id, core.m_strStart);
        };
        tree.custom.get = [](const wxWindow& window) {
            return static_cast<const CFolderTree&>(window).Path();
        };
        tree.custom.set = [](wxWindow& window, const std::string& path) {
            static_cast<CFolderTree&>(window).Show(path);
        };
        layout.fields = {PathTextField(CFolderBrowseDlg::IDC_TITLE, "", 420), tree,
                         PathTextField(CFolderBrowseDlg::IDC_STATUS, "", 420)};
        return layout;
    }
};

// A group box holding one control: the control keeps its id, so that the
// dialog finds it, mirrors it and focuses it; the box is what the layout
// places.
DialogLayout::Field GroupField(int id, const std::string& caption, const std::string& note,
                               std::function<wxWindow*(wxWindow* parent, int id)> make)
{
    DialogLayout::Field field(id, "", DialogLayout::Custom);
    field.custom.create = [caption, note, make](wxWindow* parent, int controlId) -> wxWindow* {
        auto* panel = new wxPanel(parent, wxID_ANY);
        auto* box = new wxStaticBoxSizer(wxVERTICAL, panel, Wx(caption));
        if (!note.empty())
            box->Add(new wxStaticText(box->GetStaticBox(), wxID_ANY, Wx(note)), 0, wxALL, kGap / 2);
        box->Add(make(box->GetStaticBox(), controlId), 0, wxEXPAND | wxALL, kGap / 2);
        panel->SetSizerAndFit(box);
        return panel;
    };
    return field;
}

DialogLayout CreateFolderLayout()
{
    DialogLayout layout;
    layout.title = "Create New Folder";
    DialogLayout::Field current =
        GroupField(CCreateFolderDlg::IDC_CURRENT_FOLDER, "Current Folder", "", [](wxWindow* parent, int id) {
            return new wxStaticText(parent, id, wxString(), wxDefaultPosition, wxSize(320, -1),
                                    wxST_ELLIPSIZE_MIDDLE | wxST_NO_AUTORESIZE);
        });
    current.custom.set = [](wxWindow& window, const std::string& value) {
        static_cast<wxStaticText&>(window).SetLabel(Wx(value));
        window.SetToolTip(Wx(value));
    };
    current.custom.get = [](const wxWindow& window) {
        return static_cast<const wxStaticText&>(window).GetLabel().utf8_string();
    };
    DialogLayout::Field name =
        GroupField(CCreateFolderDlg::IDC_NEW_FOLDER_NAME, "New Folder Name",
                   "Enter a name for the new folder that you want to create.",
                   [](wxWindow* parent, int id) { return new wxTextCtrl(parent, id, wxString()); });
    name.custom.set = [](wxWindow& window, const std::string& value) {
        auto& box = static_cast<wxTextCtrl&>(window);
        if (box.GetValue().utf8_string() != value)
            box.ChangeValue(Wx(value));
    };
    name.custom.get = [](const wxWindow& window) {
        return static_cast<const wxTextCtrl&>(window).GetValue().utf8_string();
    };
    layout.fields = {current, name};
    layout.buttons = {{IDOK, "OK", true}, {IDCANCEL, "Cancel"}};
    return layout;
}

DialogLayout SelectLocalDirLayout()
{
    DialogLayout layout;
    layout.title = "Select Local Directory";
    DialogLayout::Field folder(CSelectLocalDirDlg::IDC_LOCAL_DIRECTORY,
                               "&Local directory:", DialogLayout::Combo);
    folder.rowButton = {CSelectLocalDirDlg::IDC_CHOOSE_DIRECTORY, "&Choose Directory"};
    layout.fields = {folder, NoteLineField("* Select a local directory for download")};
    layout.buttons = {{IDOK, "OK", true}, {IDCANCEL, "Cancel"}};
    return layout;
}

DialogLayout UploadWebSiteLayout()
{
    DialogLayout layout;
    layout.title = "Upload Web Site";
    DialogLayout::Field password = PasswordField(CUploadWebSiteDlg::IDC_PASSWORD, "&Password:");
    password.rowCheck = {CUploadWebSiteDlg::IDC_REMEMBER_PASSWORD, "&Remember Password"};
    DialogLayout::Field local(CUploadWebSiteDlg::IDC_LOCAL_ADDRESS, "&Local Address:", DialogLayout::Combo);
    local.rowButton = {CUploadWebSiteDlg::IDC_DIRECTORY, "&Directory"};
    layout.fields = {{CUploadWebSiteDlg::IDC_FTP_ADDRESS, "&Ftp Address:", DialogLayout::Combo},
                     {CUploadWebSiteDlg::IDC_USER_NAME, "&User Name:"},
                     password,
                     local};
    layout.buttons = {{IDOK, "OK", true}, {IDCANCEL, "Cancel"}};
    return layout;
}

} // namespace

void RegisterFolderBrowseWindows(CWxDialogRunner& runner)
{
    runner.Register(CFolderBrowseDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        return std::make_unique<CFolderBrowseWindow>(parent, static_cast<CFolderBrowseDlg&>(core));
    });
    runner.Register(CCreateFolderDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        return std::make_unique<CDialogWindow>(parent, core, CreateFolderLayout());
    });
    runner.Register(CSelectLocalDirDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        return std::make_unique<CDialogWindow>(parent, core, SelectLocalDirLayout());
    });
    runner.Register(CUploadWebSiteDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        return std::make_unique<CDialogWindow>(parent, core, UploadWebSiteLayout());
    });
}
