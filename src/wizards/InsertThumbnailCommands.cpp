/*
 * Runs two thumbnail commands and enters them in the command table. One only opens its dialog and
 * leaves the work to it. The other works on the current IMG in stages: it settles the name and
 * size in a dialog, writes the thumbnail file, and only then edits the page, so giving up early
 * leaves the page as it was. The page edit sets the new size, puts an A around the IMG, and then
 * swaps the picture. No state is kept between calls; the image, document and tree are taken from
 * the target each time.
 */
#include "wizards/InsertThumbnailCommands.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "commands/ImageSmallDlgs.h"
#include "commands/PageCommands.h"
#include "commands/PictureLinkInserts.h"
#include "elements/ImageElements.h"
#include "elements/LinkElements.h"
#include "model/ElementFactory.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "model/UndoStep.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "util/AppHoldings.h"
#include "util/CommandIds.h"
#include "util/FileHelpers.h"
#include "util/LinkRules.h"
#include "util/Picture.h"
#include "util/QuoteText.h"
#include "util/StringIds.h"
#include "util/UrlHelpers.h"
#include "view/CommandTarget.h"
#include "view/InputView.h"
#include "wizards/InsertThumbnailDlg.h"
#include "wizards/ThumbnailNames.h"

namespace fs = std::filesystem;

namespace {

// The current element when it is an IMG with a picture.
CImageElement* CurrentImage(CCommandTarget& target)
{
    CElement* current = target.CurrentElement();
    if (!current || current->GetTagCode() != TAG_IMG)
        return nullptr;
    auto* image = static_cast<CImageElement*>(current);
    return image->GetPicture() ? image : nullptr;
}

// The picture file of an IMG: the working copy it was loaded from, else
// SRC resolved against the page's folder.
std::string PictureFileOf(CImageElement& image)
{
    const std::string local = StripQuotes(image.m_strLocalPicture.str());
    if (!local.empty())
        return local;
    // An empty SRC or a web address goes back unresolved; only other values become a path under
    // the page's folder.
    const std::string src = StripQuotes(image.m_strSrc.str());
    if (src.empty() || IsWebAddress(src))
        return src;
    return ResolveLinkPath(src, StripQuotes(image.GetPageFolder()));
}

} // namespace

void OnInsertThumbnail(CCommandTarget& target)
{
    CInsertThumbnailDlg dialog(&target);
    dialog.DoModal();
}

CommandUi OnUpdateThumbnailOnImage(CCommandTarget& target)
{
    // A pending key repeat leaves the command's state alone, before the tree and selection are
    // looked at.
    if (target.KeyRepeatPending())
        return {CommandState::Leave, -1};
    CImageElement* image = target.InSourceMode() ? nullptr : CurrentImage(target);
    bool enabled = image != nullptr;
    if (enabled) {
        static constexpr int kLinks[] = {TAG_A};
        enabled = image->FindEnclosing(kLinks, false) == nullptr;
    }
    if (enabled) {
        // A second selected element: the command is for one picture.
        CPageTree* tree = target.Tree();
        CElement* first = tree ? tree->GetFirstSelected(&target.View(), true) : nullptr;
        // An empty selection keeps the command enabled. With a selection, its first element must
        // be the image itself and nothing may follow it.
        if (first && first != image)
            enabled = false;
        else if (first && tree->GetNextSelected(&target.View(), false))
            enabled = false;
    }
    return {enabled ? CommandState::Enable : CommandState::Disable, -1};
}

std::string ProposeThumbnailOnImage(const std::string& picture, const std::string& folder)
{
    // Only the file name is tested and carried over, so the proposal lands in folder and not
    // beside the picture. With no "/" the whole string is the name.
    const size_t slash = picture.rfind('/');
    const std::string name = slash == std::string::npos ? picture : picture.substr(slash + 1);
    if (MayBeThumbnailName(name) &&
        GetPromptService().MessageBox(LoadStringOr(IDS_MAY_BE_THUMBNAIL,
                                                   "This file may already be a thumbnail "
                                                   "image. Do you want to continue?"),
                                      PromptButtons::YesNo, PromptIcon::Question) != IDYES)
        return {};
    std::string base = folder;
    if (base.empty()) {
        // The error_code form of current_path does not throw; on failure base stays empty and
        // becomes "/" below.
        std::error_code error;
        base = fs::current_path(error).string();
    }
    if (base.empty() || base.back() != '/')
        base += '/';
    return base + ThumbnailFileName(name, true);
}

void OnThumbnailOnImage(CCommandTarget& target)
{
    CImageElement* image = CurrentImage(target);
    CAppHoldings* app = AppHoldings();
    CRazoruDoc* doc = target.Document();
    CPageTree* tree = target.Tree();
    if (!image || !app || !doc || !tree)
        return;
    CPicture* picture = image->GetPicture();
    // A size set on the IMG goes before the picture's own, so the proposed shape follows what the
    // page shows. Shown at 1000 x 500, the ratio is 2.0.
    const int shownWidth = image->m_nWidth > 0 ? image->m_nWidth : picture->GetWidth();
    const int shownHeight = image->m_nHeight > 0 ? image->m_nHeight : picture->GetHeight();

    CThumbnailDlg dialog;
    if (shownHeight > 0)
        dialog.m_dAspectRatio = static_cast<double>(shownWidth) / shownHeight;
    const std::string original = PictureFileOf(*image);
    // Without a known original there is nothing to derive a name from, so the dialog opens with
    // the name it already has.
    if (!original.empty()) {
        dialog.m_strName = ProposeThumbnailOnImage(original);
        if (dialog.m_strName.empty())
            return;
    }
    // The height follows from the dialog's starting width: width 100 at ratio 2.0 gives 50.
    if (dialog.m_bPreserve && dialog.m_dAspectRatio > 0)
        dialog.m_nHeight = static_cast<int>(dialog.m_nWidth / dialog.m_dAspectRatio);
    // A proposal larger than the picture in either direction falls back to half its size: for a
    // picture of 120 x 90 and a width of 150, the dialog offers 60 x 45.
    if (dialog.m_nWidth > picture->GetWidth() || dialog.m_nHeight > picture->GetHeight()) {
        dialog.m_nWidth = picture->GetWidth() / 2;
        dialog.m_nHeight = picture->GetHeight() / 2;
    }
    // Written over its original, the thumbnail would replace the picture:
    // the dialog is shown again until another name is chosen.
    for (;;) {
        if (dialog.DoModal() != IDOK)
            return;
        if (!IsSameFilePath(dialog.m_strName, original))
            break;
        GetPromptService().MessageBox(dialog.m_strName + "\n" +
                                          "The thumbnail would replace its original picture. Choose another "
                                          "thumbnail name.",
                                      PromptButtons::OK, PromptIcon::Information);
    }
    const std::string thumbnail = dialog.m_strName;

    // The file first: a copy that cannot be made or saved changes nothing.
    std::string tempPath;
    // The resize below works on this copy, because the picture itself is still shown by the IMG
    // and may be handed to the link later.
    std::unique_ptr<CPicture> copy(app->CopyPictureToTemp(*picture, tempPath));
    if (!copy)
        return;
    std::error_code error;
    // The temporary file is dropped at once; a failure to delete it is ignored and does not stop
    // the command.
    if (!tempPath.empty())
        fs::remove(tempPath, error);
    // The smaller of the two ratios keeps the whole picture inside the chosen box. For 800 x 600
    // into 100 x 100 the ratios are about 0.125 and 0.167, and 0.125 is used.
    const float scale = std::min(static_cast<float>(dialog.m_nWidth) / picture->GetWidth() - 0.000001f,
                                 static_cast<float>(dialog.m_nHeight) / picture->GetHeight() - 0.000001f);
    copy->Resize(scale);
    const bool saved = app->SavePictureAs(thumbnail, copy.get()) != 0;
    copy.reset();
    if (!saved || !FileExists(thumbnail, 0))
        return;

    // The undo step is recorded after the last check on the file and before the first change to
    // the page, so a failed save leaves no step behind.
    target.RecordUndo(UNDO_ACTION_PAGE, nullptr);
    int atStart = 0;
    tree->FindLinkAtEdge(image, &atStart, true);
    image->NoteChange();
    image->SetAttributes(
        std::vector<ParsedAttribute>{{ATTR_WIDTH, "WIDTH", std::to_string(dialog.m_nWidth)},
                                     {ATTR_HEIGHT, "HEIGHT", std::to_string(dialog.m_nHeight)}});

    std::unique_ptr<CElement> made = CreateElementOfTag(doc, TAG_A);
    // The raw pointer is taken before made is moved into the document, since the anchor is still
    // needed afterwards.
    auto* anchor = static_cast<CAnchorElement*>(made.get());
    CTreeNode* anchorNode = anchor ? doc->InsertBefore(image, std::move(made)) : nullptr;
    if (!anchorNode)
        return;
    // The new A stands before the image at this point. The image's node is given as both first and
    // last of the range, so it alone moves into the link.
    tree->MoveNodes(anchorNode, image->GetTreeNode(), image->GetTreeNode(), nullptr, false);
    const std::string folder = PageFolderOfView(target.View());
    anchor->MarkEditedInside();
    anchor->SetAttributes(
        std::vector<ParsedAttribute>{{ATTR_HREF, "HREF", QuotedText(InsertedPictureLink(original, folder))}});

    // An edited picture not saved yet stays alive with the link, which
    // names its file; the IMG shows the thumbnail from now on.
    if ((image->m_nPictureModified || image->m_nPictureEdited) && !anchor->m_pLinkedPicture) {
        anchor->m_pLinkedPicture = image->m_pPicture;
        anchor->m_strLinkedPictureCopy = StripQuotes(image->m_strLocalPicture.str());
        image->m_pPicture = nullptr;
    }
    // This must come after the hand-over above, which needs the old picture pointer, the local
    // copy's name and the edited flags; the lines from here on replace or clear them.
    image->AdoptPicture(app->OpenPicture(thumbnail, -1, 0),
                        QuotedText(InsertedPictureLink(thumbnail, folder)), false);
    image->m_strLocalPicture = std::string();
    image->m_nPictureModified = 0;
    image->m_nPictureEdited = 0;

    target.SetModified(true);
    target.View().m_pass.m_needsLayout = true;
    tree->InvalidateParagraph(image, true);
    target.InvalidateElement(image, false, true, false);
    target.View().RequestInventoryRefresh();
}

void InstallInsertThumbnailCommands()
{
    // Each row pairs the function that runs a command with the one that sets its state. The image
    // command has its own state function because it depends on the current element and the
    // selection.
    InstallPageCommand(ID_INSERT_THUMBNAIL, OnInsertThumbnail, OnUpdatePageModeCommand);
    InstallPageCommand(ID_THUMBNAIL, OnThumbnailOnImage, OnUpdateThumbnailOnImage);
}
