// The Audio dialog (360), core half: the Audio Player component's sounds
// (a greeting played once, a sound played in a loop), its look (an
// animated icon or a picture) and its link. OK builds the applet.
#pragma once

#include <string>

#include "commands/ComponentDlg.h"

class CDeviceContext;
struct CRect;

enum AudioControl : int {
    IDC_AU_LINK_BROWSE = 1725,
    IDC_AU_HEIGHT = 1852,
    IDC_AU_SET_GREETING = 1853,
    IDC_AU_SET_LOOPING = 1854,
    IDC_AU_ICON = 1856, // radios 1856 animated icon, 1857 image
    IDC_AU_IMAGE_RADIO = 1857,
    IDC_AU_IMAGE = 1863,
    IDC_AU_GREETING_BROWSE = 1864,
    IDC_AU_LOOPING_BROWSE = 1865,
    IDC_AU_IMAGE_BROWSE = 1866,
    IDC_AU_LINK = 1867,
    IDC_AU_SET_LINK = 1868,
    IDC_AU_WIDTH = 1869,
    IDC_AU_LOOPING = 1881,
    IDC_AU_GREETING = 1882,
    IDC_AU_GREETING_PLAY = 1978,
    IDC_AU_LOOPING_PLAY = 1979,
    IDC_AU_PREVIEW = 1980,
    IDC_AU_SHOW_PREVIEW = 1981,
    IDC_AU_ALIGN = 2034,
};

class CAudioDlg : public CComponentDlg {
public:
    static constexpr int IDD = 360;
    // The size of the animated icon.
    static constexpr int kIconSize = 32;
    CAudioDlg(CRazoruDoc* doc, int fromWizard, CAppletElement* existing);
    int GetTemplateId() const override { return IDD; }
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    int OnCommand(int id) override;

    // An open dialog for an AU file: the chosen path, or "" on Cancel.
    static std::string BrowseAuFile();
    // Whether path names an existing file, and an AU one (".au" in any case).
    static bool SoundFileExists(const std::string& path);
    static bool IsAuFile(const std::string& path);
    // The preview of the chosen picture in rect (right and bottom
    // exclusive), drawn while the image look is chosen.
    void DrawPreview(CDeviceContext& dc, const CRect& rect);

    int m_nAppearance = 0; // 0 animated icon, 1 image
    std::string m_strImage;
    // "H&yperlink" and the link are the base's hyperlink option; the
    // "link" PARAM comes last here, so this dialog reads and writes it.
    int m_bGreeting = 1;
    std::string m_strGreeting;
    int m_bLooping = 0;
    std::string m_strLooping;
    int m_bPreview = 1;
    // The image's size, kept while the animated icon is chosen.
    int m_nImageWidth = 200;
    int m_nImageHeight = 200;
    bool m_bImageValid = false;

protected:
    void ReadParam(const std::string& name, const std::string& value) override;
    bool AddParams() override;
    bool HasLinkOption() const override { return false; }

private:
    void OnAppearance();
    // Opens the image to learn whether it is a picture and, when it is and
    // takeSize is set, its size.
    void CheckImage(bool takeSize);
    void UpdateControls();
    void PlaySound(const std::string& path);
    int m_nShownAppearance = 0;
};
