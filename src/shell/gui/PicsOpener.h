// The picture cache's opener over the picture library, and the hookup of
// the application's picture services to the GUI.
#pragma once

#include "platform/PictureCache.h"

class CRazoruApp;

class CPicsOpener : public IPictureOpener {
public:
    std::unique_ptr<CPicture> OpenPicture(const std::string& path, int mode, const char* options) override;
    // The display's depth (24 when it cannot be read).
    int GetScreenDepth() const override;
    // The text is drawn with wxMemoryDC on a bitmap of the picture, in the
    // overlay's font (the memory context's own without one) and colour, each
    // line aligned left, centred or right; a transparent source first fills
    // the area with its transparent colour.
    std::unique_ptr<CPicture> RenderTextOnPicture(const CPicture& source, int width, int height,
                                                  const OverlayText& overlay, const std::string& name) override;
    std::unique_ptr<CPicture> CopyPicture(const CPicture& picture) override;
    // The pixels drawn on a memory bitmap and made a picture with NewPicture.
    std::unique_ptr<CPicture> MakePicture(const CPictureSource& pixels, const std::string& name) override;
};

// Gives app the picture library as its cache's opener and lets its workers
// reach the interface thread through wxApp::CallAfter.
void InstallPictureServices(CRazoruApp& app);
