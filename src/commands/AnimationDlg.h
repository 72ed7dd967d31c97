// The Animation component dialog (253), core half: picture files picked
// or typed, a preview of the one picked, and a list of frames (picture and
// duration) written as one APPLET with PARAMs.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "commands/TextComponentDlgs.h"

class CDeviceContext;
class CPicture;
struct CRect;

enum AnimationControl : int {
    IDC_AN_HYPERLINK = 1870,
    IDC_AN_LINK = 1871,
    IDC_AN_BROWSE = 1941,
    IDC_AN_FILE = 1614,
    IDC_AN_LIST = 1565,
    IDC_AN_WIDTH = 1571,
    IDC_AN_DURATION = 1569,
    IDC_AN_HEIGHT = 1573,
    IDC_AN_FIT = 1562, // the first of 1562 Fit to area, 1563 Proportional, 1564 No Resize
    IDC_AN_PROPORTIONAL = 1563,
    IDC_AN_NO_RESIZE = 1564,
    IDC_AN_PREVIEW = 1615,
    IDC_AN_ALIGN = 1952,
    IDC_AN_BACKGROUND = 1572,
    IDC_AN_BACKGROUND_LABEL = 1604,
    IDC_AN_INSERT = 1567,
    IDC_AN_REPLACE = 1605,
    IDC_AN_REMOVE = 1570,
    IDC_AN_CHOOSE = 1566,
    IDC_AN_PREVIEW_AREA = 1613,
};

// One frame: a duration and a picture file. The picture (a reference of
// the picture cache, released with the frame) may be missing: a frame read
// back whose file does not open keeps its path and shows a placeholder.
struct AnimationFrame {
    AnimationFrame() = default;
    AnimationFrame(int duration, std::string path, CPicture* picture)
        : m_nDuration(duration), m_strPath(std::move(path)), m_pPicture(picture)
    {
    }
    ~AnimationFrame();
    AnimationFrame(const AnimationFrame&) = delete;
    AnimationFrame& operator=(const AnimationFrame&) = delete;

    int m_nDuration = 0;
    std::string m_strPath;
    CPicture* m_pPicture = nullptr;
};

// The names of a file text: quoted names may hold blanks, unquoted ones
// end at a blank or a quote; blanks around names are trimmed and empty
// names skipped.
std::vector<std::string> SplitFileNames(const std::string& text);

class CAnimationDlg : public CComponentDlg {
public:
    static constexpr int IDD = 253;
    static constexpr int kItemHeight = 74;
    static const std::vector<std::string>& FitKeywords();

    CAnimationDlg(CRazoruDoc* doc, int fromWizard, CAppletElement* existing);
    ~CAnimationDlg() override;
    int GetTemplateId() const override { return IDD; }
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    // IDC_AN_FILE: the file text was left or a recent entry chosen.
    int OnCommand(int id) override;

    // The list: a new frame goes before the selected one (which stays
    // selected), or at the end.
    void InsertItem(std::unique_ptr<AnimationFrame> frame);
    // The selected frame gives way to frame at its place, which is selected.
    void ReplaceSelectedItem(std::unique_ptr<AnimationFrame> frame);
    void DeleteSelectedItem();
    const std::vector<std::unique_ptr<AnimationFrame>>& Frames() const { return m_frames; }

    // The picture files the next Insert or Replace turns into frames.
    const std::vector<std::string>& FileSelection() const { return m_files; }
    // Puts paths in the file selection and shows them (what ".." does
    // after the file dialog).
    void ShowFileSelection(std::vector<std::string> paths);
    // Whether the background colour button and its label are shown: for
    // Proportional and No Resize.
    bool IsBackgroundShown() const { return m_nFit != 0; }

    // Frame index drawn into item: its thumbnail in a 69-pixel square (a
    // crossed box when its picture did not open) and its duration.
    void DrawItem(CDeviceContext& dc, const CRect& item, int index, bool selected,
                  const ListItemColors& colors) const;
    // The preview area: the one picked picture fitted into it, on the
    // button face colour.
    void DrawPreview(CDeviceContext& dc, const CRect& area, COLORREF face) const;

    int m_nDuration = 1000;
    int m_nFit = 0; // tight, loose, none
    int m_bPreview = 1;
    std::string m_strFile;
    int m_nSelected = -1;
    // The "Invalid Files" text being collected.
    std::string m_strMessage;

protected:
    void ReadParam(const std::string& name, const std::string& value) override;
    bool AddParams() override;

private:
    // A picture path as it opens: relative to the page's folder.
    std::string PicturePath(const std::string& path) const;
    CPicture* OpenPicture(const std::string& path) const;
    void SetPreview(CPicture* picture);
    void CheckFileText();
    void ShowFiles();
    void InsertFrames(bool replace);
    void OnSelectFrame();
    void ChooseFiles();
    void EnableFileButtons();
    std::vector<std::string> RecentPictures() const;

    std::vector<std::unique_ptr<AnimationFrame>> m_frames;
    std::vector<std::unique_ptr<AnimationFrame>> m_readBack;
    std::vector<std::string> m_files;
    CPicture* m_pPreview = nullptr;
    // Changes with every new preview, so that the window repaints it.
    int m_nPreviewGeneration = 0;
};
