// Small dialogs around pictures and embedded objects, core halves: Plugin
// (288) edits an EMBED's source, size and alignment, Thumbnail (287)
// names a thumbnail file and its size, and Input name (304) edits one line.
#pragma once

#include <string>
#include <vector>

#include "platform/DialogCore.h"

class CEmbedElement;
class CInputView;

enum PluginControl : int {
    IDC_PG_DIRECTORY = 1019,
    IDC_PG_WIDTH = 1023,
    IDC_PG_HEIGHT = 1024,
    IDC_PG_SOURCE = 1761,
    IDC_PG_ALIGN = 1765,
};

class CPluginDlg : public CDialogCore {
public:
    static constexpr int IDD = 288;
    // embed: the EMBED edited (anything else: the dialog edits nothing).
    CPluginDlg(CEmbedElement* embed, CInputView* view);
    int GetTemplateId() const override { return IDD; }
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    int OnCommand(int id) override;

    static const std::vector<std::string>& AlignTexts();

    CEmbedElement* m_pEmbed = nullptr;
    CInputView* m_pView = nullptr;
    int m_nHeight = 0;
    std::string m_strSource;
    int m_nWidth = 0;
    int m_nAlign = 0; // 0 "(Default)", 1 "Left", 2 "Right"
    // "Plugin", or "Movie" for a movie.
    std::string m_strTitle = "Plugin";

private:
    int OnOK();
    void OnDirectory();
    bool IsMovie() const;
    // What the fields held at the start: only what changed is written.
    std::string m_strSourceShown;
    int m_nWidthShown = 0;
    int m_nHeightShown = 0;
    int m_nAlignShown = 0;
};

// Plugin Properties on an EMBED; the dialog's answer.
int RunPluginDlg(CInputView& view, CEmbedElement* embed);

enum ThumbnailControl : int {
    IDC_TN_DIRECTORY = 1019,
    IDC_TN_PRESERVE = 1297,
    IDC_TN_NAME = 1749,
    IDC_TN_WIDTH = 1750,
    IDC_TN_HEIGHT = 1751,
};

// The thumbnail size and aspect choice, shared by every Thumbnail dialog
// and the thumbnail command and kept until the program ends (never saved).
struct ThumbnailSettings {
    int width = 192;
    int height = 192;
    int preserve = 1;
    // The folder chosen last with "&Directory".
    std::string lastFolder;
};

class CThumbnailDlg : public CDialogCore {
public:
    static constexpr int IDD = 287;
    // The dialog starts from the shared settings and gives them its values
    // on OK.
    CThumbnailDlg();
    int GetTemplateId() const override { return IDD; }
    void DoDataExchange(CDataExchange& dx) override;
    // The folder, the aspect box and the width and height fields losing
    // the focus (pressed with their ids by the window).
    int OnCommand(int id) override;

    static ThumbnailSettings& Settings();

    std::string m_strName;
    double m_dAspectRatio = 1.0; // width / height of the picture
    int m_nWidth = 192;
    int m_nHeight = 192;
    int m_bPreserve = 1;

private:
    int OnOK();
    void OnDirectory();
};

enum InputNameControl : int {
    IDC_IN_NAME = 1424,
};

class CInputNameDlg : public CDialogCore {
public:
    static constexpr int IDD = 304;
    explicit CInputNameDlg(std::string name) : m_strName(std::move(name)) {}
    int GetTemplateId() const override { return IDD; }
    void DoDataExchange(CDataExchange& dx) override { dx.Text(IDC_IN_NAME, m_strName); }

    std::string m_strName;
};
