// The Select Frame dialog (225), core half: a picture of the frameset page
// with every pane scaled into its place; a click picks the pane under it.
// The core collects the panes with their rectangles, scales them into the
// picture area and hit-tests clicks; the window paints each pane's page.
#pragma once

#include <string>
#include <vector>

#include "platform/DialogCore.h"
#include "util/Geometry.h"

class CInputView;
class CRazoruDoc;

class CSelectFrameDlg : public CDialogCore {
public:
    enum : int { IDD = 225, IDC_PICTURE = 1389 };
    // A view of the page with its rectangle in the page frame.
    struct Entry {
        CInputView* view = nullptr;
        CRect rect;
    };

    // doc: the frameset page of the active page frame.
    explicit CSelectFrameDlg(CRazoruDoc* doc);
    int GetTemplateId() const override { return IDD; }
    // Collects the entries: 0 the page frame's main view with the area of
    // the whole frameset, then every pane in document order.
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // A click in the picture (the control's value "click X Y") selects the
    // pane under it; OK without a selection cancels.
    int OnCommand(int id) override;

    // The area the picture fills in the dialog (the window sets it).
    void SetPictureArea(const CRect& area) { m_pictureArea = area; }
    const CRect& GetPictureArea() const { return m_pictureArea; }
    const std::vector<Entry>& Entries() const { return m_entries; }
    // Entry index's rectangle scaled into the picture area.
    CRect ScaledRect(size_t index) const;
    // The last pane entry whose scaled rectangle holds point; -1 for none.
    int HitTest(CPoint point) const;
    // The click value the window sends for a point of the picture.
    static std::string ClickValue(CPoint point);

    CRazoruDoc* m_pDocument;
    int m_nSelected = 1; // -1: none
    // After OK: the chosen pane.
    CInputView* m_pChosenView = nullptr;

private:
    std::vector<Entry> m_entries;
    CRect m_pictureArea{0, 0, 240, 180};
};
