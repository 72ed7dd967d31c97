// A container element with a picture (a background image or the picture
// of an image input): the base of TABLE, TD and TH, BODY and INPUT.
// Pictures come from the application's picture cache, shared and
// reference counted; the element holds one reference.
#pragma once

#include "util/LeanString.h"
#include <string>

#include "model/ContainerElement.h"

class CPicture;
class CLayoutContext;

class CPictureContainerElement : public CContainerElement {
public:
    CPictureContainerElement(CRazoruDoc* owner, const TagTableEntry& row) : CContainerElement(owner, row) {}
    CPictureContainerElement() = default;
    ~CPictureContainerElement() override;

    // Copies the picture source, loaded path and local-copy flag; the copy
    // holds no picture until its own load.
    void CopyFrom(const CElement& other) override;
    std::unique_ptr<CElement> Clone(int newSerial) const override
    {
        return CloneAs<CPictureContainerElement>(newSerial);
    }

    // Opens the picture once: from the source resolved against the page's
    // base (fetched first when remote), else through the view's style
    // entries. Does nothing after an attempt, with a picture, when the
    // element is not linked or has no source.
    void LoadPicture(CLayoutContext* view);
    // Stores a new source (absolute against the page's base, in double
    // quotes, a "file://" prefix dropped), drops the old picture and loads
    // the new one.
    void SetPictureSource(const std::string& source);

    CPicture* GetPicture() const { return m_pPicture; }
    bool IsLoadAttempted() const { return m_bLoadAttempted; }
    const std::string& GetPictureSource() const { return m_strPictureSource; }
    // Sets the source as the element's class received it, without loading.
    void SetPictureSourceText(std::string source) { m_strPictureSource = std::move(source); }
    const std::string& GetLoadedPath() const { return m_strLoadedPath; }
    bool IsLocalCopy() const { return m_bLocalCopy; }
    // The theme's file the view's theme entries gave for the source (a
    // theme's picture name such as "BACKGROUND"); empty for another
    // picture. A save writes it in the name's place.
    const std::string& GetThemeFile() const { return m_strThemeFile; }
    // The source now names a file of its own (a copy beside the page).
    void ForgetThemeFile() { m_strThemeFile = {}; }

private:
    void ReleasePicture();
    // The base path of the nearest HTML element at or above this one; empty
    // when there is none or it is empty or two double quotes.
    std::string PageBase();

    CPicture* m_pPicture = nullptr;
    bool m_bLoadAttempted = false;
    LeanString m_strPictureSource;
    LeanString m_strLoadedPath;
    LeanString m_strThemeFile;
    // The view's theme when the picture was last looked for.
    LeanString m_strThemeName;
    bool m_bLocalCopy = false;
};
