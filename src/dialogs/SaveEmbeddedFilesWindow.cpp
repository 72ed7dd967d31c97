// The window of the Save Embedded Files dialog (256): the explanation,
// the list of files with their Name and Folder columns, a name edited in
// place after "&Rename", and the folder button.
#include <wx/listctrl.h>
#include <wx/stattext.h>

#include "commands/SaveEmbeddedFilesDlg.h"
#include "dialogs/DialogWindow.h"
#include "dialogs/LinkLabel.h"
#include "dialogs/WxDialogRunner.h"

namespace {

wxString Wx(const std::string& text)
{
    return wxString::FromUTF8(text);
}

// The rows as a report list of several choices. A change of the chosen
// rows presses the list; the rows come from the core and are shown again
// when its revision moves. A name is edited in place only when the core
// asks for it (after "&Rename"); the end of the edit presses
// IDC_EMBEDDED_NAME_EDIT with the name typed.
class CEmbeddedFileList : public wxListCtrl {
public:
    CEmbeddedFileList(wxWindow* parent, int id, CSaveEmbeddedFilesDlg& core)
        : wxListCtrl(parent, id, wxDefaultPosition, wxSize(460, 200), wxLC_REPORT | wxLC_EDIT_LABELS),
          m_core(core)
    {
        InsertColumn(0, "Name", wxLIST_FORMAT_LEFT, 230);
        InsertColumn(1, "Folder", wxLIST_FORMAT_LEFT, 230);
        const auto chosen = [this](wxListEvent&) {
            if (!m_bShowing)
                PressDialog(GetId());
        };
        Bind(wxEVT_LIST_ITEM_SELECTED, chosen);
        Bind(wxEVT_LIST_ITEM_DESELECTED, chosen);
        Bind(wxEVT_LIST_BEGIN_LABEL_EDIT, [this](wxListEvent& event) {
            if (!m_bEditing)
                event.Veto();
        });
        Bind(wxEVT_LIST_END_LABEL_EDIT, [this](wxListEvent& event) {
            // The row's text comes from the core when it took the name.
            event.Veto();
            m_bEditing = false;
            const std::string name = event.IsEditCancelled() ? std::string() : event.GetLabel().utf8_string();
            CallAfter([this, name] {
                m_core.m_controls.text[IDC_EMBEDDED_NAME_EDIT] = name;
                PressDialog(IDC_EMBEDDED_NAME_EDIT);
            });
        });
    }

    std::string Chosen() const
    {
        std::string text;
        for (long row = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row >= 0;
             row = GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
            text += (text.empty() ? "" : ",") + std::to_string(row);
        return text;
    }

    void Show(const std::string& chosen)
    {
        m_bShowing = true;
        if (m_nShownRevision != m_core.m_nRevision) {
            const bool first = m_nShownRevision < 0;
            DeleteAllItems();
            long row = 0;
            for (const CSaveEmbeddedFilesDlg::Row& entry : m_core.m_rows) {
                InsertItem(row, Wx(entry.name));
                SetItem(row, 1, Wx(entry.folder));
                ++row;
            }
            m_nShownRevision = m_core.m_nRevision;
            if (first && GetItemCount() > 0)
                SetItemState(0, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
        }
        std::vector<bool> selected(static_cast<size_t>(GetItemCount()), false);
        size_t at = 0;
        while (at < chosen.size()) {
            size_t end = chosen.find(',', at);
            if (end == std::string::npos)
                end = chosen.size();
            const long row = std::atol(chosen.substr(at, end - at).c_str());
            if (row >= 0 && row < GetItemCount())
                selected[static_cast<size_t>(row)] = true;
            at = end + 1;
        }
        for (long row = 0; row < GetItemCount(); ++row)
            SetItemState(row, selected[static_cast<size_t>(row)] ? wxLIST_STATE_SELECTED : 0,
                         wxLIST_STATE_SELECTED);
        m_bShowing = false;
        const int edit = m_core.m_nEditRow;
        if (edit >= 0 && edit < GetItemCount() && !m_bEditing) {
            m_bEditing = true;
            CallAfter([this, edit] {
                SetFocus();
                if (!EditLabel(edit))
                    m_bEditing = false;
            });
        }
    }

private:
    void PressDialog(int id)
    {
        if (auto* dialog = dynamic_cast<CDialogWindow*>(GetParent()))
            dialog->Press(id);
    }

    CSaveEmbeddedFilesDlg& m_core;
    int m_nShownRevision = -1;
    bool m_bShowing = false;
    bool m_bEditing = false;
};

DialogLayout SaveEmbeddedFilesLayout(CSaveEmbeddedFilesDlg& core)
{
    DialogLayout layout;
    layout.title = core.GetTitle();
    DialogLayout::Field list(IDC_EMBEDDED_LIST, "", DialogLayout::Custom);
    list.custom.create = [&core](wxWindow* parent, int id) -> wxWindow* {
        return new CEmbeddedFileList(parent, id, core);
    };
    list.custom.get = [](const wxWindow& window) {
        return dynamic_cast<const CEmbeddedFileList&>(window).Chosen();
    };
    list.custom.set = [](wxWindow& window, const std::string& chosen) {
        dynamic_cast<CEmbeddedFileList&>(window).Show(chosen);
    };
    // The explanation, dark blue on white with a plain border, and the
    // list's label: their texts are there before the dialog takes its size.
    DialogLayout::Field note(IDC_EMBEDDED_TEXT, "", DialogLayout::Custom);
    note.custom.create = [](wxWindow* parent, int id) -> wxWindow* {
        auto* label = new CLinkLabel(parent, id, Wx(CSaveEmbeddedFilesDlg::kExplanation));
        label->SetTextColor(wxColour(0, 0, 128)).SetBkColor(*wxWHITE).SetBorder(true).SetLink(false);
        label->Wrap(460);
        return label;
    };
    note.custom.set = [](wxWindow&, const std::string&) {};
    DialogLayout::Field label(IDC_EMBEDDED_LABEL, "", DialogLayout::Custom);
    label.custom.create = [&core](wxWindow* parent, int id) -> wxWindow* {
        return new wxStaticText(parent, id, Wx(core.GetListLabel()));
    };
    label.custom.set = [](wxWindow&, const std::string&) {};
    layout.fields = {
        note,
        label,
        list,
    };
    layout.buttons = {{IDOK, "OK", true},
                      {IDCANCEL, "Do not save embedded files"},
                      {IDC_EMBEDDED_RENAME, "&Rename"},
                      {IDC_EMBEDDED_CHANGE_FOLDER, "&Change folder..."}};
    return layout;
}

} // namespace

void RegisterSaveEmbeddedFilesWindow(CWxDialogRunner& runner)
{
    runner.Register(CSaveEmbeddedFilesDlg::IDD, [](wxWindow* parent, CDialogCore& core) {
        auto& dialog = static_cast<CSaveEmbeddedFilesDlg&>(core);
        return std::make_unique<CDialogWindow>(parent, core, SaveEmbeddedFilesLayout(dialog));
    });
}
