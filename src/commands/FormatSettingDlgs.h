// Two small block-format dialogs. "Format Setting" (416) lists the
// paragraph formats by name with a drawn sample of the chosen one and, on
// OK, posts the format's command to the main window. "List" (182) turns a
// list into a numbered or a bulleted one and sets its numbering or bullet
// style.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/DialogCore.h"

class CElement;
class CInputView;

// One paragraph format: its name (string id), the tag that has it (0:
// none), the command that applies it and the body of its sample page.
struct ParagraphFormatEntry {
    unsigned nameId;
    const char* fallbackName;
    int tag;
    int command;
    const char* sampleBody;
};
// The formats in list order; entry 0 is "Normal".
std::span<const ParagraphFormatEntry> ParagraphFormatEntries();

class CFormatSettingDlg : public CDialogCore {
public:
    enum { IDD = 416, IDC_FORMATS = 2073, IDC_PREVIEW = 1065 };
    static constexpr const char* kSampleFileName = "FormatSetting.html";

    // element: where the caret is (null: none); view: where OK's command
    // is posted (null: nowhere).
    CFormatSettingDlg(CElement* element, CInputView* view);

    int GetTemplateId() const override { return IDD; }
    // Fills the list, chooses the entry of the nearest enclosing format
    // element ("Normal" without one) and writes its sample.
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // A new choice in the list writes its sample; OK posts the chosen
    // format's command.
    int OnCommand(int id) override;

    // The entry the element's formats choose.
    static int EntryForElement(CElement* element);
    // The sample page of an entry (-1 or out of range: an empty body).
    static std::string SamplePage(int entry);
    // Writes the chosen entry's sample page to m_strSamplePath; false when
    // the file could not be written.
    bool WriteSample() const;

    CElement* m_pElement;
    CInputView* m_pView;
    std::vector<std::string> m_names;
    int m_nChosen = -1;
    // The run's temporary folder and kSampleFileName; the window draws it.
    std::string m_strSamplePath;
};

class CListStyleDlg : public CDialogCore {
public:
    enum { IDD = 182, IDC_NUMBERED = 1277, IDC_STYLES = 1278 };

    // element: an OL or UL, or an element inside one (its nearest
    // enclosing OL or UL is taken).
    CListStyleDlg(CElement* element, CInputView& view);

    int GetTemplateId() const override { return IDD; }
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // The check box shows the other kind's styles with none chosen; OK
    // applies the choice.
    int OnCommand(int id) override;

    static constexpr const char* kBulletStyles[] = {"DISC", "CIRCLE", "SQUARE"};
    static constexpr const char* kNumberStyles[] = {"1", "A", "a", "I", "i"};
    // The entries the list shows for numbered or bulleted styles.
    static std::vector<std::string> StyleItems(bool numbered);

    CElement* m_pList = nullptr;
    CInputView& m_view;
    int m_bNumbered = 0;
    int m_nStyle = -1;

private:
    // Sets TYPE (and COMPACT when the kind changes) on the list, or puts a
    // list of the other kind with the same items in its place. One undo
    // step; the page is marked modified.
    void ApplyChoice();
};
