// The three dialogs that give page elements a scripted behaviour, core
// halves: Set Swap Image (409) swaps an IMG's picture while the mouse is
// over it, Highlight Text (411) colours text the mouse is over, and Page
// Load Effect (458) flies or bounces blocks in when the page has loaded,
// through the program's script "PageLoad.RUD" copied into the page.
#pragma once

#include <string>
#include <vector>

#include "platform/DialogCore.h"
#include "util/ColorRef.h"
#include "util/RecentLists.h"

class CElement;
class CInputView;
class CRazoruDoc;

enum ScriptEffectControl : int {
    IDC_SE_LINK_BROWSE = 1071,
    IDC_SE_LINK = 1330,
    IDC_SE_NOTE = 1730,
    IDC_SE_IMAGE_BROWSE = 1907,
    IDC_SE_SWAP_IMAGE = 2041,
    IDC_SE_HIGHLIGHT_COLOR = 2045,
    // Page Load Effect: the effect radios, the direction radios (the value
    // of each group under its first id) and the delete box.
    IDC_PL_FLY_IN = 1988,
    IDC_PL_ELASTIC = 1920,
    IDC_PL_FROM_BOTTOM = 1923,
    IDC_PL_FROM_RIGHT = 1099,
    IDC_PL_FROM_RIGHT_BOTTOM = 1925,
    IDC_PL_FROM_TOP = 1926,
    IDC_PL_FROM_LEFT = 1097,
    IDC_PL_FROM_RIGHT_TOP = 2192,
    IDC_PL_DELETE = 2193,
};

// Puts link into the application's link list: nothing when it is empty or
// a slot before the first empty one holds it already, else the first empty
// slot, or the last slot when all are full.
void AddLinkToRecentList(const std::string& link, RecentStringList& list);
// The filled slots of the link list, up to the first empty one.
std::vector<std::string> RecentLinks();

class CSetSwapImageDlg : public CDialogCore {
public:
    static constexpr int IDD = 409;
    // The swap-image list keeps at most this many pictures.
    static constexpr int kMaxSwapImages = 29;
    explicit CSetSwapImageDlg(CInputView* view);
    int GetTemplateId() const override { return IDD; }
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    int OnCommand(int id) override;

    static const char* NoteText();
    // Appends path to the swap-image list unless it holds it.
    static void AddSwapImage(const std::string& path, RecentList& list);

    std::string m_strSwapImage;
    CInputView* m_pView = nullptr;
    CRazoruDoc* m_pDocument = nullptr;
    std::string m_strLink;

private:
    int OnOK();
    void OnBrowseImage();
    void OnBrowseLink();
    std::vector<std::string> m_images;
    std::vector<std::string> m_links;
};

class CHighlightTextDlg : public CDialogCore {
public:
    static constexpr int IDD = 411;
    explicit CHighlightTextDlg(CInputView* view);
    int GetTemplateId() const override { return IDD; }
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    int OnCommand(int id) override;

    static const char* NoteText();

    COLORREF m_crHighlight = 255; // red
    std::string m_strLink;
    CInputView* m_pView = nullptr;
    CRazoruDoc* m_pDocument = nullptr;

private:
    std::vector<std::string> m_links;
};

class CPageLoadEffectDlg : public CDialogCore {
public:
    static constexpr int IDD = 458;
    enum Effect : int { EFFECT_FLY_IN = 0, EFFECT_ELASTIC = 1 };
    explicit CPageLoadEffectDlg(CInputView* view);
    int GetTemplateId() const override { return IDD; }
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    int OnCommand(int id) override;

    // "Flyin" 0, "Elast" 1 after "RudPageLoad"; -1 for any other ID.
    static int ParseEffectKind(const std::string& id);
    // The direction code after the effect name: BTT RTL RTB TTB LTR RTT
    // give 0 to 5, anything else -1.
    static int ParseEffectDirection(const std::string& id);
    // "RudPageLoad" + effect name + direction code, without the number.
    static std::string EffectIdPrefix(int effect, int direction);
    // The program's script file "PageLoad.RUD" (in the data folder).
    static std::string ScriptFilePath();

    // Adds the effect (or with the delete box its removal) to the selected
    // elements or the current one.
    void ApplyPageLoadEffect();
    void LoadCurrentEffect();
    void ApplyEffectToElement(CElement* element, int effect, int direction);
    static void RemoveEffectStyle(CElement* element);

    int m_nDirection = 0;
    int m_nEffect = EFFECT_FLY_IN;
    CInputView* m_pView = nullptr;
    CRazoruDoc* m_pDocument = nullptr;
    int m_bDelete = 0;

private:
    void OnFlyIn();
    void OnElastic();
    void OnDeleteEffect();
    // The elements the effect goes to: the selected ones, else the current.
    std::vector<CElement*> Subjects();
    // The next free effect ID of the prefix (added to the view's ID list).
    std::string NewEffectId(const std::string& prefix);
    void AddPageScript();
};
