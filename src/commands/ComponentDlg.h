// What every component dialog shares, core half: the table of the seven
// components, the value formats of their PARAMs, the alignment choice,
// the hyperlink option and the colour defaults, and the base class that
// reads an existing component back and builds the new APPLET on OK.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "commands/AlignKeyword.h"
#include "platform/DialogCore.h"
#include "util/ColorRef.h"

class CAppletElement;
class CElement;
class CInputView;
class CParamElement;
class CRazoruDoc;

// --- The components ------------------------------------------------------------

// One component: its string "ClassFile.class|Name", the label the view
// passes to InsertComponent ("Clock"), and the command that inserts it.
struct ComponentKind {
    unsigned stringId;
    unsigned kindLabelId;
    int command;
};
// The seven, in the order an applet's CODE is compared with them:
// Animation, Audio Player, Clock, Nervous Text, Scroller Text, Swirling
// Text, Word Wheel.
const std::vector<ComponentKind>& ComponentKinds();
// The row of a component command or string id; null for any other.
const ComponentKind* FindComponentKindOfCommand(int command);
const ComponentKind* FindComponentKindOfString(unsigned stringId);
// The CODE and NAME of a component: the text before and after the first
// "|" of its string ("VivadovClock.class", "RudClock").
std::pair<std::string, std::string> ComponentCodeAndName(unsigned stringId);

// --- Value formats ---------------------------------------------------------------

// The "&Align:" drop list: None, Top, Middle, Bottom, Left, Right.
const std::vector<std::string>& ComponentAlignEntries();
// Entry index to alignment code: 0 None 0, 1 Top 6, 2 Middle 4, 3 Bottom
// 5, 4 Left 1, 5 Right 2 (AlignKeyword gives the code's keyword).
int AlignCodeOfIndex(int index);
// Alignment code to entry: 1 Left, 2 Right, 4 Middle, 5 Bottom, 6 Top,
// anything else (CENTER's 3 included) None.
int AlignIndexOfCode(int code);
// The code of an ALIGN text, bare or in double quotes, any case: CENTER 3,
// RIGHT 2, LEFT 1, TOP or TEXTTOP 6, MIDDLE or ABSMIDDLE 4, BOTTOM,
// ABSBOTTOM or BASELINE 5; 0 for any other text.
int AlignCodeOfText(const std::string& align);

// The font choice's PARAM values: TimesRoman, Helvetica, Courier,
// DialogInput.
const std::vector<std::string>& ComponentFontKeywords();
// The size choice's: 64 48 32 24 16 12 10 FitArea (XXL to XXS, size to
// area).
const std::vector<std::string>& ComponentSizeKeywords();
// The "style" PARAM: "BOLD", "ITALIC", "BOLD | ITALIC"; empty (no PARAM)
// for neither.
std::string ComponentStyleValue(bool bold, bool italic);
// Reads a "style" value back: "BOLD | ITALIC", "BOLD" or "ITALIC" (exact)
// set their flags; anything else changes nothing.
void ReadComponentStyle(const std::string& value, int& bold, int& italic);
// The index of value in keywords (exact); index unchanged when it is none.
void ReadComponentKeyword(const std::vector<std::string>& keywords, const std::string& value, int& index);

// --- The built component -------------------------------------------------------------

// An APPLET made outside the page with its PARAMs in their order. Not in
// any tree: InsertComponent links them, a wizard keeps them.
struct BuiltComponent {
    std::unique_ptr<CAppletElement> applet;
    std::vector<std::unique_ptr<CParamElement>> params;
};

// The ids of the controls every component dialog has, 0 where a dialog
// has none: the "H&yperlink" check box, the link combo and its
// "&Browse...", the "&Align:" drop list, the foreground (text) and
// background colour buttons.
struct ComponentControlIds {
    int hyperlink = 0;
    int link = 0;
    int browse = 0;
    int align = 0;
    int fore = 0;
    int back = 0;
};

// The base of every component dialog. The derived dialog exchanges its own
// fields after the base's (call CComponentDlg::DoDataExchange first), reads
// its PARAMs in ReadParam and writes them in AddParams.
class CComponentDlg : public CDialogCore {
public:
    // doc: where the elements are made; fromWizard: the OK button reads
    // "&Finish"; existing: the APPLET read back (not changed by the dialog),
    // or null; componentStringId: the component's string (IDS_COMPONENT_CLOCK ...).
    CComponentDlg(CRazoruDoc* doc, int fromWizard, CAppletElement* existing, unsigned componentStringId,
                  ComponentControlIds ids);
    ~CComponentDlg() override;

    // The built APPLET, or null (before OK, after Cancel, or when nothing
    // was built). The dialog owns it until TakeResult.
    CAppletElement* GetResult() const;
    BuiltComponent TakeResult();
    // The built PARAMs as name and value, in order (for callers that only
    // look).
    std::vector<std::pair<std::string, std::string>> ResultParams() const;

    // The OK button's caption: "&Finish" from a wizard, else "OK".
    const std::string& GetOkCaption() const { return m_strOkCaption; }
    unsigned GetComponentStringId() const { return m_nComponentStringId; }

    // Fills the link combo, reads the existing component back (width,
    // height, alignment, then its PARAMs through ReadParam), greys the link
    // controls as the check box says and shows the fields.
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // OK builds the APPLET; the check box greys or ungreys the link combo
    // and Browse; Browse opens the link text in the browser.
    int OnCommand(int id) override;

protected:
    // One PARAM of the existing component, name and value without their
    // quotes; names are compared exactly. "link" goes to the base when the
    // dialog has the hyperlink option.
    virtual void ReadParam(const std::string& name, const std::string& value) = 0;
    // The dialog's own PARAMs, after "link", through AddParam; false keeps
    // the dialog open (nothing is built).
    virtual bool AddParams() = 0;
    // Whether the base reads and writes the "link" PARAM (Word Wheel and
    // Audio have their own).
    virtual bool HasLinkOption() const { return true; }
    // False: OK closes the dialog without building anything (Swirl with an
    // empty text).
    virtual bool BuildsResult() const { return true; }

    // Builds CODE, NAME, WIDTH, HEIGHT, ALIGN, the "link" PARAM and
    // AddParams(); the answer OnCommand gives for IDOK.
    int OnOK();
    void AddParam(const std::string& name, const std::string& value);
    // A text value: "\"%s\"".
    static std::string QuotedParam(const std::string& text);
    // A colour value: "#RRGGBB".
    static std::string ColorParam(COLORREF colour);
    // Reads a "#RRGGBB" value into colour (palette-relative); anything
    // else leaves it.
    static void ReadColorParam(const std::string& value, COLORREF& colour);
    // Greys the link combo and Browse unless the check box is on.
    void EnableLinkControls();

    CRazoruDoc* m_pDoc = nullptr;
    int m_bFromWizard = 0;
    CAppletElement* m_pExisting = nullptr;
    const unsigned m_nComponentStringId;
    const ComponentControlIds m_ids;
    BuiltComponent m_result;

    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nAlign = 0; // the drop list's index
    int m_bLink = 0;
    std::string m_strLink;
    // The link combo's list: "http://" and each recent link.
    std::vector<std::string> m_links;
    // The application's current text colour, and white.
    COLORREF m_crFore;
    COLORREF m_crBack = 0x02FFFFFF;
    std::string m_strOkCaption = "OK";

private:
    void ReadBack();
    void RememberLink() const;
};

// Opens a link text in the default web browser: only http, https, ftp and
// file URLs go on. Without a browser to run it says "Can not find the Web
// Browser!". The "&Browse..." of every component dialog.
void BrowseComponentLink(const std::string& link);

// The dialog of a component command (an ID_COMPONENT_* id), reading back
// existing when it is given; null for any other command.
std::unique_ptr<CComponentDlg> MakeComponentDlg(int command, CRazoruDoc* doc, int fromWizard,
                                                CAppletElement* existing);

// The Applet Properties dialog on an APPLET that is no component; its
// answer (commands/AppletPropertiesDlg.cpp).
int RunAppletPropertiesDlg(CInputView& view, CAppletElement* applet);
