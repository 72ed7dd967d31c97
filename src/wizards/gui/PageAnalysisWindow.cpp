// The window of the page analysis sheet: the link list with its buttons
// and summary, and the download time list with the speed and estimate.
// The workers wake the window through CallAfter; the posted press runs the
// core's inbox on the interface thread.
#include <memory>
#include <string>
#include <vector>

#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "dialogs/PropertySheetWindow.h"
#include "dialogs/WxDialogRunner.h"
#include "wizards/DownloadTimePage.h"
#include "wizards/PageAnalysisLinkPage.h"
#include "wizards/PageAnalysisSheet.h"
#include "wizards/gui/WizardWindows.h"

namespace {

wxString Wx(const std::string& text)
{
    return wxString::FromUTF8(text);
}

std::vector<std::string> SplitTabs(const std::string& text)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t tab = text.find('\t', start);
        parts.push_back(text.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos)
            return parts;
        start = tab + 1;
    }
}

// A report list whose rows are the core's entries of its id (columns
// parted by tabs). Its value is the chosen row. Only the rows that
// changed are written again, so that a check's results reach a long list
// cheaply. The columns share the client width in the given parts.
class CAnalysisListCtrl : public wxListCtrl {
public:
    struct Column {
        const char* title;
        int numerator;
        int denominator;
    };
    CAnalysisListCtrl(wxWindow* parent, int id, const DialogControls& controls, std::vector<Column> columns,
                      bool editable)
        : wxListCtrl(parent, id, wxDefaultPosition, wxSize(520, 220),
                     wxLC_REPORT | wxLC_SINGLE_SEL | wxBORDER_SUNKEN | (editable ? wxLC_EDIT_LABELS : 0)),
          m_controls(controls), m_columns(std::move(columns))
    {
        for (size_t i = 0; i < m_columns.size(); ++i)
            InsertColumn(static_cast<long>(i), m_columns[i].title);
        SizeColumns();
        Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
            event.Skip();
            CallAfter([this] { SizeColumns(); });
        });
    }

    std::string GetValue() const
    {
        return std::to_string(GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
    }
    void SetValue(const std::string& value)
    {
        const auto found = m_controls.items.find(GetId());
        static const std::vector<std::string> kNone;
        const std::vector<std::string>& rows = found == m_controls.items.end() ? kNone : found->second;
        // A new check or run lists its rows afresh: fewer rows start over.
        if (rows.size() < m_shown.size()) {
            DeleteAllItems();
            m_shown.clear();
        }
        Freeze();
        for (size_t i = 0; i < rows.size(); ++i) {
            const bool added = i >= m_shown.size();
            if (!added && rows[i] == m_shown[i])
                continue;
            const std::vector<std::string> cells = SplitTabs(rows[i]);
            if (added)
                InsertItem(static_cast<long>(i), Wx(cells.front()));
            for (size_t c = 0; c < m_columns.size(); ++c)
                SetItem(static_cast<long>(i), static_cast<int>(c), Wx(c < cells.size() ? cells[c] : ""));
            if (added)
                m_shown.push_back(rows[i]);
            else
                m_shown[i] = rows[i];
        }
        Thaw();
        const long chosen = std::atol(value.c_str());
        if (chosen >= 0 && chosen < GetItemCount() && chosen != std::atol(GetValue().c_str())) {
            SetItemState(chosen, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                         wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
            EnsureVisible(chosen);
        }
    }

private:
    void SizeColumns()
    {
        const int width = GetClientSize().GetWidth();
        for (size_t i = 0; i < m_columns.size(); ++i)
            SetColumnWidth(static_cast<int>(i), width * m_columns[i].numerator / m_columns[i].denominator);
    }

    const DialogControls& m_controls;
    std::vector<Column> m_columns;
    std::vector<std::string> m_shown;
};

DialogLayout::Field ListField(int id, const DialogControls& controls,
                              std::vector<CAnalysisListCtrl::Column> columns, bool editable)
{
    DialogLayout::Field list(id, "", DialogLayout::Custom);
    list.custom.create = [&controls, columns, editable](wxWindow* parent, int listId) -> wxWindow* {
        return new CAnalysisListCtrl(parent, listId, controls, columns, editable);
    };
    list.custom.get = [](const wxWindow& window) {
        const auto* control = dynamic_cast<const CAnalysisListCtrl*>(&window);
        return control ? control->GetValue() : std::string("-1");
    };
    list.custom.set = [](wxWindow& window, const std::string& value) {
        if (auto* control = dynamic_cast<CAnalysisListCtrl*>(&window))
            control->SetValue(value);
    };
    return list;
}

// The summary: "Total links:", "Remote:", "Local:" and under them "Bad
// links:", "Remote:", "Local:", each with its value; its value is the six
// values parted by tabs, none shown while it is empty.
class CLinkSummaryPanel : public wxPanel {
public:
    CLinkSummaryPanel(wxWindow* parent, int id) : wxPanel(parent, id)
    {
        auto* box = new wxStaticBoxSizer(wxVERTICAL, this, "Summary:");
        static const char* const kLabels[] = {
            "Total links:", "Remote:", "Local:", "Bad links:", "Remote:", "Local:"};
        for (int line = 0; line < 2; ++line) {
            auto* row = new wxBoxSizer(wxHORIZONTAL);
            for (int i = 0; i < 3; ++i) {
                const int k = line * 3 + i;
                row->Add(new wxStaticText(box->GetStaticBox(), wxID_ANY, kLabels[k]), 0,
                         wxALIGN_CENTER_VERTICAL);
                m_values[k] =
                    new wxStaticText(box->GetStaticBox(), wxID_ANY, "0", wxDefaultPosition, wxSize(60, -1));
                row->Add(m_values[k], 0, wxLEFT | wxRIGHT | wxALIGN_CENTER_VERTICAL, 6);
            }
            box->Add(row, 0, wxALL, 4);
        }
        SetSizerAndFit(box);
    }
    void SetValue(const std::string& value)
    {
        const std::vector<std::string> parts = SplitTabs(value);
        for (size_t k = 0; k < 6; ++k) {
            const wxString text = value.empty() || k >= parts.size() ? wxString() : Wx(parts[k]);
            if (m_values[k]->GetLabel() != text)
                m_values[k]->SetLabel(text);
        }
    }

private:
    wxStaticText* m_values[6] = {};
};

DialogLayout LinkPageLayout(const DialogControls& controls)
{
    DialogLayout layout;
    layout.title = "&Hyperlink";
    DialogLayout::Field summary(LinkAnalyzerPro::IDC_SUMMARY, "", DialogLayout::Custom);
    summary.custom.create = [](wxWindow* parent, int id) -> wxWindow* {
        return new CLinkSummaryPanel(parent, id);
    };
    summary.custom.set = [](wxWindow& window, const std::string& value) {
        if (auto* panel = dynamic_cast<CLinkSummaryPanel*>(&window))
            panel->SetValue(value);
    };
    layout.fields = {
        ListField(LinkAnalyzerPro::IDC_LINK_LIST, controls,
                  {{"Links", 2, 3}, {"Type", 1, 6}, {"Status", 1, 6}}, true),
        NoteLineField("Checking remote links may take few minutes, depending on your internet connection."),
        {LinkAnalyzerPro::IDC_PROGRESS, "", DialogLayout::Label},
        summary,
    };
    layout.buttons = {{LinkAnalyzerPro::IDC_CHECK_REMOTE, "&Check remote links"},
                      {LinkAnalyzerPro::IDC_STOP, "St&op"},
                      {LinkAnalyzerPro::IDC_MODIFY, "&Modify"}};
    return layout;
}

DialogLayout DownloadPageLayout(const DialogControls& controls)
{
    DialogLayout layout;
    layout.title = "&Download Time";
    layout.fields = {
        ListField(DownloadAnalyzerPro::IDC_FILE_LIST, controls,
                  {{"File Name", 1, 3}, {"Type", 1, 6}, {"Size (KB)", 1, 6}, {"Download Time (sec.)", 1, 3}},
                  false),
        {DownloadAnalyzerPro::IDC_SPEED, "&Connection speed:", DialogLayout::DropList},
        {DownloadAnalyzerPro::IDC_ESTIMATE, "bps", DialogLayout::Label},
        TextBoxField(DownloadAnalyzerPro::IDC_SUMMARY_NOTE, "Summary", 420, 48,
                     wxTE_MULTILINE | wxTE_READONLY | wxTE_NO_VSCROLL),
    };
    return layout;
}

// The sheet's window; the workers stop before it goes, so that none wakes
// a window that is no more.
class CPageAnalysisWindow : public CPropertySheetWindow {
public:
    CPageAnalysisWindow(wxWindow* parent, CPageAnalysisSheet& sheet)
        : CPropertySheetWindow(parent, sheet, CPageAnalysisSheet::kCaption,
                               {LinkPageLayout(sheet.m_controls), DownloadPageLayout(sheet.m_controls)}),
          m_sheet(sheet)
    {
        sheet.SetWake([this](int newsId) { CallAfter([this, newsId] { Press(newsId); }); });
        // A double click on a row modifies its link.
        Bind(
            wxEVT_LIST_ITEM_ACTIVATED,
            [this](wxListEvent&) { CallAfter([this] { Press(LinkAnalyzerPro::IDC_MODIFY); }); },
            LinkAnalyzerPro::IDC_LINK_LIST);
        // The page decides what an edited label does; the list never keeps
        // it on its own.
        Bind(
            wxEVT_LIST_END_LABEL_EDIT,
            [this](wxListEvent& event) {
                event.Veto();
                if (event.IsEditCancelled())
                    return;
                const std::string edit =
                    std::to_string(event.GetIndex()) + "\t" + event.GetLabel().utf8_string();
                CallAfter([this, edit] {
                    m_sheet.m_controls.text[LinkAnalyzerPro::IDC_LABEL_EDITED] = edit;
                    Press(LinkAnalyzerPro::IDC_LABEL_EDITED);
                });
            },
            LinkAnalyzerPro::IDC_LINK_LIST);
        // Another speed recomputes the rows.
        Bind(
            wxEVT_COMBOBOX, [this](wxCommandEvent&) { Press(DownloadAnalyzerPro::IDC_SPEED); },
            DownloadAnalyzerPro::IDC_SPEED);
    }
    ~CPageAnalysisWindow() override
    {
        m_sheet.StopWorkers();
        m_sheet.SetWake({});
    }

private:
    CPageAnalysisSheet& m_sheet;
};

} // namespace

void RegisterPageAnalysisWindow(CWxDialogRunner& runner)
{
    runner.Register(CPageAnalysisSheet::IDD, [](wxWindow* parent, CDialogCore& core) {
        return std::make_unique<CPageAnalysisWindow>(parent, dynamic_cast<CPageAnalysisSheet&>(core));
    });
}
