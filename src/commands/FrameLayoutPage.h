// The eight frameset layouts a new frames page starts from, the property
// page "Frame" (302) that picks one with a drawn preview, and the New
// Frames Page command's sheet "New Frame" that holds the page alone.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/PropertySheetCore.h"
#include "util/Geometry.h"

class CInputView;
class CPropertySheetCore;

// Layouts are numbered 1 to 8 in the list's order; 0 is the plain page.
inline constexpr int kFrameLayoutCount = 8;
// A layout's name and description from the string table (number 1 to 8).
std::string FrameLayoutName(int number);
std::string FrameLayoutDescription(int number);

// What the preview of a layout shows in an area width x height (relative
// to the area's top-left corner): the dividers, white bars two pixels
// thick, and where "Target Page" is written: centred on one line in
// textArea, or word-wrapped from its top when wrapText is set.
struct FrameLayoutPreview {
    std::vector<CRect> dividers;
    CRect textArea;
    bool wrapText = false;
};
// The preview of layout number (1 to 8); no dividers for any other number.
FrameLayoutPreview LayoutFramePreview(int number, int width, int height);

class CFrameLayoutPage : public CPropertyPageCore {
public:
    enum : int { IDD = 302, IDC_PREVIEW = 1279, IDC_LAYOUTS = 1280, IDC_DESCRIPTION = 1281 };
    // layoutNumber: on entry the index of the entry first chosen; the
    // sheet's OK sets it to the chosen layout's number (0: none chosen).
    // targetPage: the preview names the frame that takes the current page.
    CFrameLayoutPage(int* layoutNumber, bool targetPage);

    int GetTemplateId() const override { return IDD; }
    std::vector<int> GetControlIds() const override { return {IDC_PREVIEW, IDC_LAYOUTS, IDC_DESCRIPTION}; }
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // A new choice in the list shows its description and preview.
    int OnCommand(int id) override;
    // Sets the caller's number, unless another page of a sheet with
    // several is shown (SetSheet).
    void OnOK() override;

    // In a sheet of several pages: the sheet and this page's index.
    void SetSheet(const CPropertySheetCore* sheet, int index);

    // The preview control's value: the chosen layout's number, then " target"
    // while the preview names the target frame.
    static std::string PreviewValue(int number, bool targetPage);
    // Reads a preview value back.
    static void ParsePreviewValue(const std::string& value, int& number, bool& targetPage);

    int* m_pLayoutNumber;
    bool m_bTargetPage;
    int m_nChosen = -1;
    std::string m_strDescription;

private:
    void ShowChoice();

    std::vector<std::string> m_names;
    std::string m_strPreview;
    const CPropertySheetCore* m_pSheet = nullptr;
    int m_nPageIndex = 0;
};

// The sheet "New Frame" with the page alone, started on number.
std::unique_ptr<CPropertySheetCore> MakeNewFrameSheet(int* number, bool targetPage);

// New Frames Page: records activeView as the page to place into the new
// frameset when it shows a page that is not a frameset page and whose BODY
// has content, runs the sheet, and answers its result with the chosen
// layout's number in number (0: a plain page). Cancel, or the plain page,
// drops the record.
int RunNewFramesPage(CInputView* activeView, int& number);
