// What the wizards and page tools ask of the program: its layout folders,
// new page names and new page documents. The windowed program installs its
// host at start-up; tests install one of their own. Until one is set there
// are no folders and no document opens.
#pragma once

#include <string>

#include "util/ServiceSlot.h"

class CInputView;

class IWizardHost {
public:
    virtual ~IWizardHost() = default;
    // The data folder's "Layout" folder (read-only).
    virtual std::string LayoutFolder() const = 0;
    // The user's folder for the layout index and made layout previews
    // (made when missing); empty when there is none.
    virtual std::string UserLayoutFolder() const = 0;
    // The next "new page %d.htm" name of the run.
    virtual std::string NextNewPageName() = 0;
    // Opens a new blank page and notes that one was opened.
    virtual void OpenBlankPage() = 0;
    // Opens a new blank page as File > New's blank page does: its first
    // view, or null when nothing was opened.
    virtual CInputView* OpenUntitledPage() { return nullptr; }
    // Opens the page file at path as a new visible document: its first
    // view, or null when nothing was opened.
    virtual CInputView* OpenPageDocument(const std::string& path) = 0;
    // The view's document was renamed (path name, modified mark): its
    // window shows the new name and is no recent file.
    virtual void ShowDocumentName(CInputView& view) = 0;
    // The clip-art gallery's folders: the clip-art folder (the "ClipArtDir"
    // setting, else the data folder's "ClipArt"), the data folder's "ClipArt
    // Etc" (read-only) and the user's "ClipArt Etc"; empty when there is none.
    virtual std::string ClipArtFolder() const { return {}; }
    virtual std::string ClipIndexFolder() const { return {}; }
    virtual std::string UserClipIndexFolder() const { return {}; }
};

IWizardHost& GetWizardHost();
// Makes host current (null restores the default); returns the previous one.
// The caller keeps ownership.
IWizardHost* SetWizardHost(IWizardHost* host);

using CWizardHostScope = ServiceScope<IWizardHost, SetWizardHost>;
