/*
 * Runs the wizard sheet, then the creation dialog on the sheet's pairs, and edits the page from
 * what the dialog reports as existing. Surviving pairs and their sizes travel as two lists with a
 * shared index, and page images are matched to them by the file path in their SRC. Matches are
 * gathered before the undo step, which is recorded before the first edit; relinking then comes
 * before the table. Both edits build elements through the small helpers at the top, which pass
 * null along, so a failed element only costs its own branch.
 */
#include "wizards/ThumbnailWizardCommand.h"

#include <array>
#include <filesystem>
#include <memory>
#include <system_error>

#include "commands/CaretPlace.h"
#include "elements/ElementClass.h"
#include "elements/ImageElements.h"
#include "model/ElementFactory.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "model/UndoStep.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "util/AppHoldings.h"
#include "util/ControlIds.h"
#include "util/Picture.h"
#include "util/QuoteText.h"
#include "util/StringIds.h"
#include "view/CommandTarget.h"
#include "view/InputView.h"
#include "view/ViewDeletion.h"
#include "wizards/ThumbnailCreation.h"
#include "wizards/ThumbnailNames.h"

namespace fs = std::filesystem;

namespace {

using Place = CaretPlace;

// Ownership of the new element moves into the LinkAtPlace call. A null reference gives null back,
// so the result of one call can serve unchecked as the reference of the next.
CElement* Link(CRazoruDoc& doc, CElement* reference, Place place, int tag)
{
    std::unique_ptr<CElement> made = CreateElementOfTag(&doc, tag);
    if (!made || !reference)
        return nullptr;
    CTreeNode* node = LinkAtPlace(doc, reference, place, std::move(made));
    return node ? node->GetElement() : nullptr;
}

CElement* Append(CRazoruDoc& doc, CElement* parent, int tag)
{
    return Link(doc, parent, Place::Into, tag);
}

// Does nothing on null, so callers can set attributes on a freshly linked element without testing
// it first.
void Set(CElement* element, std::vector<ParsedAttribute> rows)
{
    if (!element)
        return;
    element->NoteChange();
    element->SetAttributes(rows);
}

// The picture file an IMG names: its SRC. A working copy (a picture fetched
// from the web or being edited) is never a file the wizard's list holds.
std::string PictureFileOf(const CImageElement& image)
{
    // Attribute values are stored with their quotes, as QuotedText writes them, while the wizard's
    // pairs hold bare paths; the two compare only once the quotes are gone.
    return StripQuotes(image.m_strSrc);
}

// The first thumbnail's folder is there, or the user had it made.
bool EnsureThumbnailFolder(const std::vector<ThumbnailPair>& pairs)
{
    if (pairs.empty())
        return true;
    const std::string& first = pairs.front().thumbnail;
    const size_t slash = first.rfind('/');
    // "/pics/small_a.jpg" gives the folder "/pics"; a bare name, or one directly under the root
    // such as "/a.jpg", leaves no folder to make.
    if (slash == std::string::npos || slash == 0)
        return true;
    const std::string folder = first.substr(0, slash);
    std::error_code error;
    // The error_code form does not throw; a folder that cannot be examined counts as absent and
    // leads to the question.
    if (fs::is_directory(folder, error))
        return true;
    if (GetPromptService().MessageBox(folder + "\r\n" + LoadString(IDS_CREATE_FOLDER_QUESTION),
                                      PromptButtons::YesNo, PromptIcon::Question) != IDYES)
        return false;
    fs::create_directories(folder, error);
    // The folder is looked up again because create_directories also returns false when it had
    // nothing to create, so its result alone does not tell whether the folder is there.
    return fs::is_directory(folder, error);
}

// Points image at its thumbnail of width x height inside a link to the
// original; a link around the image keeps its element.
void Relink(CCommandTarget& target, CImageElement& image, const ThumbnailPair& pair,
            const ThumbnailResult& made)
{
    CRazoruDoc& doc = *target.Document();
    CPageTree& tree = *target.Tree();
    static constexpr std::array<int, 1> kAnchor = {TAG_A};
    CElement* anchor = image.FindEnclosing(kAnchor, false);
    // A new link first goes in front of the image as an empty sibling, then the image is moved
    // into it; the same node is passed as both ends of the range, so nothing beside it moves.
    if (!anchor) {
        anchor = Link(doc, &image, Place::Before, TAG_A);
        if (!anchor)
            return;
        tree.MoveNodes(anchor->GetTreeNode(), image.GetTreeNode(), image.GetTreeNode(), nullptr, true);
    }
    // Links are held absolute; the writer makes them relative to the page
    // where the file lies in or below its folder, else file:/// addresses.
    Set(anchor, {{ATTR_HREF, "HREF", QuotedText(pair.original)}});
    Set(&image, {{ATTR_WIDTH, "WIDTH", QuotedNumber(made.width)},
                 {ATTR_HEIGHT, "HEIGHT", QuotedNumber(made.height)},
                 {ATTR_SRC, "SRC", QuotedText(pair.thumbnail)}});
    image.m_strLocalPicture = {};
    // When the thumbnail cannot be opened the new attributes still stand; only the loaded picture
    // is not handed to the image.
    if (CAppHoldings* app = AppHoldings())
        if (CPicture* picture = app->OpenPicture(pair.thumbnail))
            image.AdoptPicture(picture, pair.thumbnail, false);
    tree.InvalidateParagraph(&image, true);
}

} // namespace

void BuildPictureTable(CCommandTarget& target, const std::vector<ThumbnailPair>& pairs, int rows, int columns)
{
    if (pairs.empty())
        return;
    rows = std::max(rows, 1);
    columns = std::max(columns, 1);
    CInputView& view = target.View();
    CRazoruDoc* doc = target.Document();
    CPageTree* tree = target.Tree();
    if (!doc || !tree)
        return;
    Place place = Place::Into;
    CElement* host = CaretInsertionHost(target, place);
    if (!host)
        return;
    // Next to the body would be outside the page's content, so a body host always takes the
    // paragraph inside.
    if (host->GetTagCode() == TAG_BODY)
        place = Place::Into;
    // Comes before the paragraph is linked, since host and place are the position it is linked at.
    SplitRunAtCaret(*tree, host, place);

    CElement* paragraph = Link(*doc, host, place, TAG_P);
    if (!paragraph)
        return;
    Set(paragraph, {{ATTR_ALIGN, "ALIGN", QuotedText("CENTER")}});
    CElement* table = Append(*doc, paragraph, TAG_TABLE);
    if (!table)
        return;
    Set(table, {{ATTR_BORDER, "BORDER", QuotedText("1")}});

    // A paragraph may not hold the table's: the outer one is split around
    // it.
    tree->KeepBlockOutOfParagraph(paragraph, &view);

    CElement* titleRow = Append(*doc, table, TAG_TR);
    CElement* titleCell = Append(*doc, titleRow, TAG_TD);
    Set(titleCell, {{ATTR_COLSPAN, "COLSPAN", QuotedNumber(columns)}});
    CElement* titleParagraph = Append(*doc, titleCell, TAG_P);
    Set(titleParagraph, {{ATTR_ALIGN, "ALIGN", QuotedText("CENTER")}});
    if (CElement* run = Append(*doc, titleParagraph, TAG_TEXT))
        run->SetText(LoadString(IDS_TABLE_OF_PICTURES));
    // Runs on across the rows, filling cells left to right and top to bottom. Five pairs in 3 rows
    // of 2 leave the sixth cell empty; in 2 rows of 2 the fifth pair gets no cell.
    size_t next = 0;
    for (int row = 0; row < rows; ++row) {
        CElement* tr = Append(*doc, table, TAG_TR);
        for (int column = 0; column < columns; ++column) {
            CElement* cell = Append(*doc, tr, TAG_TD);
            // The cell is already made at this point, so rows past the last pair keep their full
            // number of columns.
            if (!cell || next >= pairs.size())
                continue;
            const ThumbnailPair& pair = pairs[next++];
            CElement* anchor = Append(*doc, cell, TAG_A);
            Set(anchor, {{ATTR_HREF, "HREF", QuotedText(pair.original)}});
            CElement* image = Append(*doc, anchor, TAG_IMG);
            if (image)
                image->MarkEditedInside();
            Set(image, {{ATTR_SRC, "SRC", QuotedText(pair.thumbnail)}});
        }
    }
    // A placeholder run has no use once the paragraph stands at the caret. It goes only now
    // because it was the reference for linking, and only if it still has a node in the tree.
    if (host->IsTextRun() && host->IsPlaceholder() && host->GetTreeNode())
        tree->DeleteNode(host->GetTreeNode(), &view);
    view.SetCurrentElement(paragraph, false);
    CPageTree::SetCaretAtEdge(paragraph, 2);
}

void OnToolsThumbnailWizard(CCommandTarget& target)
{
    CRazoruThumbNailWiz2Sheet sheet;
    if (target.Dialogs().RunModal(sheet) != ID_WIZFINISH)
        return;
    if (!EnsureThumbnailFolder(sheet.m_pairs))
        return;
    if (const auto& store = GetThumbnailHost().storeTableSetting)
        store(sheet.m_bCreateTable);

    // The files first: only thumbnails that were made or kept are linked.
    CThumbnailProgressDlg progress;
    // The dialog points at the sheet's own list, so the sheet must outlive it and the list must
    // not change while it runs.
    progress.m_pPairs = &sheet.m_pairs;
    progress.m_bHasView = true;
    progress.m_nWidth = sheet.m_nWidth;
    progress.m_nHeight = sheet.m_nHeight;
    progress.m_nPercent = sheet.m_nPercent;
    progress.m_bOverwriteAll = 0;
    // The dialog's end code is not used; its results alone decide which pairs go on.
    target.Dialogs().RunModal(progress);

    std::vector<ThumbnailPair> made;
    std::vector<ThumbnailResult> sizes;
    // There may be fewer results than pairs, so both bounds are tested. If the second of three
    // pairs has no file, made holds the first and third, and index 1 means the third in both
    // lists.
    for (size_t i = 0; i < sheet.m_pairs.size() && i < progress.m_results.size(); ++i)
        if (progress.m_results[i].exists) {
            made.push_back(sheet.m_pairs[i]);
            sizes.push_back(progress.m_results[i]);
        }
    CRazoruDoc* doc = target.Document();
    CPageTree* tree = target.Tree();
    // The thumbnail files stay on disk here; just the page is left alone.
    if (!doc || !tree || made.empty() || target.InSourceMode())
        return;

    std::vector<CElement*> references;
    if (CTreeNode* root = target.View().GetDisplayedRoot())
        tree->CollectFileReferences(references, root);
    // Each match is an image and its index into made and sizes. Collecting them first keeps the
    // search apart from the edits, which change SRC values and add nodes.
    std::vector<std::pair<CImageElement*, size_t>> matches;
    for (CElement* element : references) {
        auto* image = dynamic_cast<CImageElement*>(element);
        if (!image || element->GetTagCode() != TAG_IMG)
            continue;
        const std::string file = PictureFileOf(*image);
        for (size_t i = 0; i < made.size(); ++i)
            if (!file.empty() && IsSameFilePath(file, made[i].original)) {
                matches.emplace_back(image, i);
                // The first pair with this original wins, so an image is relinked once even if the
                // original is listed twice.
                break;
            }
    }
    const bool table = sheet.m_bCreateTable != 0;
    // Leaving before the undo step is recorded keeps an empty step out of the history.
    if (matches.empty() && !table)
        return;
    target.RecordUndo(UNDO_ACTION_PAGE, nullptr);
    for (const auto& [image, index] : matches)
        Relink(target, *image, made[index], sizes[index]);
    if (table)
        BuildPictureTable(target, made, sheet.m_nRows, sheet.m_nColumns);
    target.SetModified(true);
    target.View().m_pass.m_needsLayout = true;
    if (CElement* body = target.BodyElement())
        tree->InvalidateSubtree(body->GetTreeNode(), false);
    target.InvalidateElement(nullptr, true, true, true);
}
