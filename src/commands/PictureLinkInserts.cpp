/*
 * Puts pictures, linked pictures and named anchors into the page: the commands near the end
 * collect the user's choice and hand it to the insert functions above them. In source mode the two
 * picture inserts only type HTML. In page mode they settle a host element and a place relative to
 * it, record undo before the text run is split there, link the new elements, and set their
 * attributes once they are in the tree. A new element belongs to its unique_ptr until it is moved
 * into the document, so a raw pointer is taken beforehand for the later steps.
 */
#include "commands/PictureLinkInserts.h"

#include <memory>
#include <utility>
#include <vector>

#include "commands/HyperlinkDlg.h"
#include "commands/CaretPlace.h"
#include "commands/PageCommands.h"
#include "commands/SourceEditor.h"
#include "elements/ElementClass.h"
#include "elements/ImageElements.h"
#include "elements/MapElements.h"
#include "model/ElementFactory.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "model/UndoStep.h"
#include "platform/FileNamePrompt.h"
#include "util/AppHoldings.h"
#include "util/LinkRules.h"
#include "util/Picture.h"
#include "util/QuoteText.h"
#include "util/RecentLists.h"
#include "util/UrlHelpers.h"
#include "view/CommandTarget.h"
#include "view/InputView.h"
#include "view/ViewDeletion.h"
#include "view/ViewDragDrop.h"

namespace {

using Place = CaretPlace;

void TypeIntoSource(CInputView& view, const std::string& text)
{
    // A view without a source editor drops the text silently.
    if (CSourceEditor* editor = SourceEditorOf(view))
        editor->InsertText(text);
}

void SetAttributes(CElement* element, const std::vector<ParsedAttribute>& rows)
{
    // NoteChange has to run first, while the element still has its old attributes.
    element->NoteChange();
    element->SetAttributes(rows);
}

// The two name arguments keep their empty defaults here, so the recent lists get the link texts
// themselves.
void LinkedImageDrop(CInputView& view, const std::string& image, const std::string& link)
{
    InsertLinkedImage(view.CommandTarget(), image, link);
}

} // namespace

std::string PageFolderOfView(CInputView& view)
{
    if (CElement* body = view.GetPaneBodyElement()) {
        const std::string folder = StripQuotes(body->GetPageFolder());
        // The closing "/" matters to InsertedPictureLink, which compares prefixes: "/home/a" would
        // also match "/home/ab/x.gif", "/home/a/" does not.
        if (!folder.empty())
            return folder.back() == '/' ? folder : folder + "/";
    }
    // A frame's page never saved has no folder: the frameset page's is not
    // its own. Nor has a page named without a folder ("Untitled"), nor a
    // file of the program's.
    CRazoruDoc* doc = view.GetDocument();
    const std::string path = doc ? doc->GetPathName() : std::string();
    // The null test on doc must stay first, as FindFrameOfView is called through it. Without the
    // application object the program file test is skipped.
    if (!doc || doc->FindFrameOfView(&view) || !path.starts_with('/') ||
        (AppHoldings() && AppHoldings()->IsProgramFile(path)))
        return {};
    return CRazoruDoc::BaseLocationOf(path);
}

std::string InsertedPictureLink(const std::string& picture, const std::string& pageFolder)
{
    if (picture.empty() || picture.front() != '/' || picture.rfind("//", 0) == 0)
        return picture;
    // For the folder "/home/a/", "/home/a/pics/b.gif" becomes a relative link and "/home/c/b.gif"
    // a file URL. The size test keeps out a picture path equal to the folder, which would leave
    // nothing to link to.
    if (!pageFolder.empty() && picture.rfind(pageFolder, 0) == 0 && picture.size() > pageFolder.size())
        return MakeRelativeLink(pageFolder, picture);
    return MakeFileUrl(picture);
}

void InsertImage(CCommandTarget& target, const FileOrUrlResult& choice)
{
    CInputView& view = target.View();
    // The link is worked out before the modes part, so both write the same SRC. An empty one ends
    // the insert before any undo step.
    const std::string src = InsertedPictureLink(choice.address, PageFolderOfView(view));
    if (src.empty())
        return;
    if (target.InSourceMode()) {
        // The picture is not opened in source mode, so the typed tag carries no WIDTH, HEIGHT or
        // BORDER.
        TypeIntoSource(view, "<IMG SRC=\"" + src + "\">");
        return;
    }
    CRazoruDoc* doc = target.Document();
    CPageTree* tree = target.Tree();
    CAppHoldings* app = AppHoldings();
    if (!doc || !tree || !app)
        return;
    // A fetched web picture is opened from its local copy; any other address is resolved against
    // the page's folder, so a relative one works too.
    const std::string file = !choice.localCopy.empty()
                                 ? choice.localCopy
                                 : ResolveLinkPath(choice.address, PageFolderOfView(view));
    CPicture* picture = app->OpenPicture(file);
    if (!picture)
        return;
    // The cache keeps the picture for the IMG, which opens it by its SRC.
    struct Release {
        // The destructor pairs ReleasePicture with OpenPicture on every return below. The picture
        // must stay open to the end, because its size is read only after the IMG is linked.
        CAppHoldings* app;
        CPicture* picture;
        ~Release() { app->ReleasePicture(picture); }
    } release{app, picture};

    CElement* current = target.CurrentElement();
    bool recorded = false;
    // A selection is replaced by the picture. The whole page is recorded before the deletion, and
    // recorded stops a second undo step further down. The current element is read again because
    // the deletion may have removed the old one.
    if (current && current->IsSelected()) {
        recorded = target.RecordUndo(UNDO_ACTION_PAGE, nullptr);
        view.Deletion().DeleteSelection(false);
        current = target.CurrentElement();
    }
    Place place = Place::Into;
    CTreeNode* root = view.GetDisplayedRoot();
    if (current && current->GetTreeNode() && root && root->HasChildren()) {
        // At offset 0 the picture goes before the current element, at any other offset after it.
        place = current->GetCaretOffset() != 0 ? Place::After : Place::Before;
    } else {
        // With no usable caret element or an empty page, the skeleton is built and the BODY
        // becomes the current element.
        if (!doc->BuildPageSkeleton(&view, false) || !view.GetPaneBodyElement())
            return;
        current = view.GetPaneBodyElement();
        view.SetCurrentElement(current, false);
    }
    // Nothing may be linked beside the BODY, so it takes the picture as a child.
    if (current->GetTagCode() == TAG_BODY)
        place = Place::Into;
    if (!picture->IsLoaded())
        return;
    // This must come before the split, or undo would bring back a run already cut in two. The step
    // covers the enclosing P, TD or TH, or the parent when there is none; with Place::Into it
    // covers current itself.
    if (!recorded) {
        static constexpr int kBlocks[] = {TAG_P, TAG_TD, TAG_TH};
        CElement* block = place == Place::Into ? current : current->FindEnclosing(kBlocks, true);
        target.RecordUndo(UNDO_ACTION_BLOCK, block ? block : current->GetParentElement());
    }
    SplitRunAtCaret(*tree, current, place);

    std::unique_ptr<CElement> made = CreateElementOfTag(doc, TAG_IMG);
    CElement* image = made.get();
    if (!image)
        return;
    // The IMG should end up in a paragraph. If current is a P, it goes inside; if a P is further
    // up, it goes beside current; otherwise a new P is made around it. Text directly in a TD with
    // no P above it therefore gets a new P beside it.
    std::unique_ptr<CElement> paragraph;
    if (current->GetTagCode() == TAG_P)
        place = Place::Into;
    else if (!tree->FindAncestorByTag(current->GetTreeNode(), TAG_P))
        paragraph = CreateElementOfTag(doc, TAG_P);
    // If the P could not be created, paragraph is null and the IMG is linked directly.
    if (paragraph) {
        CElement* p = paragraph.get();
        if (!LinkAtPlace(*doc, current, place, std::move(paragraph)) || !doc->AppendChild(p, std::move(made)))
            return;
    } else if (!LinkAtPlace(*doc, current, place, std::move(made))) {
        return;
    }
    image->MarkEditedInside();
    SetAttributes(image, {{ATTR_WIDTH, "WIDTH", QuotedNumber(picture->GetWidth())},
                          {ATTR_HEIGHT, "HEIGHT", QuotedNumber(picture->GetHeight())},
                          {ATTR_SRC, "SRC", "\"" + src + "\""},
                          {ATTR_BORDER, "BORDER", QuotedNumber(0)}});
    view.m_pass.m_needsLayout = true;
    CPageTree::SetCaretAtEdge(image, 2);
    // A placeholder run is no longer needed once the picture is there. It can go only now, because
    // LinkAtPlace used it as the point of reference.
    if (current->IsTextRun() && current->IsPlaceholder() && current->GetTreeNode())
        tree->DeleteNode(current->GetTreeNode(), &view);
    view.SetCurrentElement(image, false);
    tree->InvalidateParagraph(image, true);
    int atStart = 0;
    tree->FindLinkAtEdge(image, &atStart, true);
    target.InvalidateElement(image, false, true, false);
    target.SetModified(true);
}

void InsertLinkedImage(CCommandTarget& target, const std::string& image, const std::string& link,
                       const std::string& imageName, const std::string& linkName)
{
    CInputView& view = target.View();
    if (target.InSourceMode()) {
        // Source mode returns here, so the recent lists at the end are not touched.
        TypeIntoSource(view, "<A HREF = \"" + link + "\"><IMG SRC = \"" + image + "\"></A>");
        return;
    }
    CRazoruDoc* doc = target.Document();
    CPageTree* tree = target.Tree();
    if (!doc || !tree)
        return;
    // The host is not known yet, so the step covers the whole page.
    target.RecordUndo(UNDO_ACTION_PAGE, nullptr);
    Place place = Place::Into;
    CElement* host = CaretInsertionHost(target, place);
    if (!host)
        return;
    // A host that can hold paragraph content takes the link inside it rather than beside it.
    if (CPageTree::IsParagraphHostTag(host->GetTagCode()))
        place = Place::Into;
    SplitRunAtCaret(*tree, host, place);

    // A link put straight into the BODY gets a P of its own, which then serves as the host; place
    // stays Into.
    if (place == Place::Into && host->GetTagCode() == TAG_BODY) {
        std::unique_ptr<CElement> made = CreateElementOfTag(doc, TAG_P);
        CElement* p = made.get();
        if (!p || !doc->AppendChild(host, std::move(made)))
            return;
        host = p;
    }
    std::unique_ptr<CElement> madeAnchor = CreateElementOfTag(doc, TAG_A);
    CElement* anchor = madeAnchor.get();
    // The A goes into the page first and the IMG is then appended to it, so the picture is inside
    // the link from the start.
    if (!anchor || !LinkAtPlace(*doc, host, place, std::move(madeAnchor)))
        return;
    int atStart = 0;
    tree->FindLinkAtEdge(anchor, &atStart, true);
    SetAttributes(anchor, {{ATTR_HREF, "HREF", QuotedText(link)}});
    std::unique_ptr<CElement> madeImage = CreateElementOfTag(doc, TAG_IMG);
    CElement* picture = madeImage.get();
    if (!picture || !doc->AppendChild(anchor, std::move(madeImage)))
        return;
    picture->MarkEditedInside();
    SetAttributes(picture, {{ATTR_SRC, "SRC", QuotedText(image)}});
    if (host->IsTextRun() && host->IsPlaceholder() && host->GetTreeNode())
        tree->DeleteNode(host->GetTreeNode(), &view);
    CPageTree::SetCaretAtEdge(picture, 2);
    view.SetCurrentElement(picture, false);
    target.SetModified(true);
    target.InvalidateElement(picture, false, true, false);
    // The link counts as the original and the image as its thumbnail. Without the application
    // object only these lists are skipped; the page change stands.
    if (CAppHoldings* app = AppHoldings()) {
        RecentList& originals = app->Recent(CAppHoldings::RecentListId::OriginalImage);
        AddRecentComboEntry(linkName.empty() ? link : linkName, originals.count, originals.entries);
        RecentList& thumbnails = app->Recent(CAppHoldings::RecentListId::ThumbnailName);
        AddRecentComboEntry(imageName.empty() ? image : imageName, thumbnails.count, thumbnails.entries);
    }
}

void InsertNamedAnchor(CCommandTarget& target, CElement* element)
{
    CInputView& view = target.View();
    CNamedAnchorDlg dialog(element);
    // Cancel or an empty name leaves before anything is recorded or built.
    if (dialog.DoModal() != IDOK || dialog.m_strName.empty())
        return;
    CRazoruDoc* doc = target.Document();
    CPageTree* tree = target.Tree();
    if (!doc || !tree)
        return;
    // The parent is enough for undo, since the change is either to element itself or a new sibling
    // before it. The BODY, an element without a parent and a null element need the whole page.
    if (element && element->GetTagCode() != TAG_BODY && element->GetParentElement())
        target.RecordUndo(UNDO_ACTION_BLOCK, element->GetParentElement());
    else
        target.RecordUndo(UNDO_ACTION_PAGE, nullptr);
    if (!doc->BuildPageSkeleton(&view, false))
        return;
    // The BODY is asked for after the skeleton is built, as it may not have existed before.
    CElement* anchor = element ? element : view.GetPaneBodyElement();
    if (!anchor)
        return;
    // An existing A is only renamed. Otherwise anchor is switched to the new A, so the code below
    // names either one.
    if (anchor->GetTagCode() != TAG_A) {
        std::unique_ptr<CElement> made = CreateElementOfTag(doc, TAG_A);
        CElement* a = made.get();
        const bool linked =
            a && (anchor->GetTagCode() == TAG_BODY ? doc->AppendChild(anchor, std::move(made))
                                                   : doc->InsertBefore(anchor, std::move(made)));
        if (!linked)
            return;
        a->MarkEditedInside();
        anchor = a;
    }
    SetAttributes(anchor, {{ATTR_NAME, "NAME", QuoteUserText(dialog.m_strName)}});
    doc->m_nAnchorNameIndex = AddRecentEntry(dialog.m_strName, kRecentListSize, doc->m_anchorNames);
    view.m_pass.m_needsLayout = true;
    target.SetModified(true);
    target.InvalidateElement(anchor, false, false, true);
}

void InstallPictureDrops()
{
    CViewDragDrop::SetLinkedImageInserter(LinkedImageDrop);
}

// --- The commands ---------------------------------------------------------------

void OnInsertImage(CCommandTarget& target)
{
    FileNameRequest request;
    request.filterId = FILE_KIND_PICTURE;
    request.openDialog = true;
    request.usePictureDialog = true;
    FileOrUrlResult choice;
    // A cancelled prompt never reaches InsertImage, so it leaves no undo step.
    if (GetFileNamePrompt().PromptForFileOrUrl(request, choice))
        InsertImage(target, choice);
}

namespace {

// The hot spot of the current image that the last right click or double
// click on the image fell on, while it is still in the image's map; null
// otherwise. The view forgets it here.
CElement* TakePointedHotSpot(CCommandTarget& target)
{
    // The serial is good for one command: it is cleared even when the tests below fail, so an old
    // click cannot steer a later command. Zero means no hot spot.
    const int serial = std::exchange(target.CommandMemory().m_nPointedHotSpot, 0);
    CElement* current = target.CurrentElement();
    auto* image = serial && current && current->GetTagCode() == TAG_IMG
                      ? dynamic_cast<CImageElement*>(current)
                      : nullptr;
    if (!image)
        return nullptr;
    // The area is looked up by serial in the map as it is now, so one deleted since the click is
    // simply not found.
    for (CAreaElement* area : FindMapAreas(&target.View(), *image))
        if (area->GetSerial() == serial)
            return area;
    return nullptr;
}

} // namespace

void OnHyperlink(CCommandTarget& target)
{
    // The pointed hot spot wins over the selection, and the first selected element over the
    // current one.
    if (CElement* area = TakePointedHotSpot(target)) {
        RunHyperlinkDlg(target.View(), area);
        return;
    }
    CPageTree* tree = target.Tree();
    CElement* selected = tree ? tree->GetFirstSelected(&target.View(), true) : nullptr;
    RunHyperlinkDlg(target.View(), selected ? selected : target.CurrentElement());
}

void OnInsertAnchor(CCommandTarget& target)
{
    InsertNamedAnchor(target, target.CurrentElement());
}

CommandUi OnUpdatePageModeCommand(CCommandTarget& target)
{
    if (target.KeyRepeatPending())
        return {CommandState::Leave, -1};
    CRazoruDoc* doc = target.Document();
    const CInputView* cached = doc ? doc->GetInputView() : nullptr;
    // The document's own input view decides when there is one, else the target's view. Suspended
    // painting counts only in the first case.
    const CInputView& judged = cached ? *cached : target.View();
    bool enabled = !judged.InSourceMode();
    if (cached && target.EditQueries() && target.EditQueries()->IsPaintingSuspended())
        enabled = false;
    return {enabled ? CommandState::Enable : CommandState::Disable, -1};
}

CommandUi OnUpdateHyperlink(CCommandTarget& target)
{
    // Leave and Disable pass through unchanged; the test below can only turn Enable into Disable.
    CommandUi ui = OnUpdatePageModeCommand(target);
    if (ui.state != CommandState::Enable)
        return ui;
    // Only an element the caret or a selection has been in can be linked.
    const CElement* current = target.CurrentElement();
    if (!current || current->Selection().startOffset == -1)
        ui.state = CommandState::Disable;
    return ui;
}
