// The Tip of the Day window: a grey strip with a bulb on the left, the
// "Did You Know..." heading over a white panel with the tip, Next Tip,
// "Show tips at startup" and Close.
#pragma once

#include <wx/dialog.h>

#include "commands/TipOfDay.h"

class wxButton;
class wxCheckBox;
class wxTextCtrl;

class CTipOfDayWindow : public wxDialog {
public:
    // The core must have loaded its tip (CTipOfDayDlg::Load).
    CTipOfDayWindow(wxWindow* parent, CTipOfDayDlg& core);
    // Stores the check box in the core (OnClose).
    ~CTipOfDayWindow() override;

    wxTextCtrl* GetTipControl() const { return m_pTip; }
    void OnNextTip();

private:
    void LayOut();
    void OnPaint(wxPaintEvent& event);

    CTipOfDayDlg& m_core;
    wxTextCtrl* m_pTip = nullptr;
    wxCheckBox* m_pShow = nullptr;
    wxButton* m_pClose = nullptr;
};

// Shows the tip of the day modally: the tips file of the data folder, the
// settings "Tips"/"NumTipDay" and "Tips"/"ShowTipDay" changed in place.
void ShowTipOfTheDay(wxWindow* parent, const std::string& dataFolder, int& numTipDay, int& showTipDay);
