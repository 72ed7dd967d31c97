#include "commands/ImageMapCommands.h"

#include <algorithm>
#include <memory>
#include <string>

#include "commands/AreaTools.h"
#include "commands/HyperlinkDlg.h"
#include "elements/ImageElements.h"
#include "elements/MapElements.h"
#include "model/ElementFactory.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "model/UndoStep.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "util/CommandIds.h"
#include "util/QuoteText.h"
#include "util/StringIds.h"
#include "view/InputView.h"
#include "view/ViewMouse.h"

namespace {

constexpr const char* kMapNamePrefix = "VivadovImageMap";

CImageElement* AsImage(CElement* element)
{
    return element && element->GetTagCode() == TAG_IMG ? dynamic_cast<CImageElement*>(element) : nullptr;
}

// The element whose subtree holds both a and b (the nearer of the two
// when one holds the other): one undo step of it covers a change of both.
CElement* CommonAncestor(CElement* a, CElement* b)
{
    if (!a || !b || !a->GetTreeNode() || !b->GetTreeNode())
        return a ? a : b;
    for (CTreeNode* n = a->GetTreeNode(); n; n = n->GetParent())
        if (n == b->GetTreeNode() || CPageTree::IsAncestorOf(n, b->GetTreeNode()))
            return n->GetElement();
    return a;
}

void SetUseMap(CImageElement& image, const std::string& value)
{
    const ParsedAttribute row{ATTR_USEMAP, "USEMAP", value};
    image.NoteChange();
    image.SetAttributes({&row, 1});
}

// Moves the document's map counter past the names the page already has:
// a MAP's NAME, or a name an IMG's USEMAP asks for (a map made under it
// would serve that image too).
void SkipUsedMapNames(CInputView& view, CRazoruDoc& doc)
{
    for (;;) {
        const std::string name = kMapNamePrefix + std::to_string(doc.m_nMapCounter);
        if (!doc.FindFirstOfKind(&view, 2, name) && !doc.FindFirstOfKind(&view, 3, "#" + name))
            return;
        ++doc.m_nMapCounter;
    }
}

void BeginAreaShape(CCommandTarget& target, int command, int pointsNeeded)
{
    if (!AsImage(target.CurrentElement())) {
        GetPromptService().MessageBox(
            LoadStringOr(IDS_SELECT_IMAGE_FIRST, "An image should be selected first!"), PromptButtons::OK,
            PromptIcon::Information);
        return;
    }
    target.View().Mouse().BeginTracking(command, pointsNeeded);
}

// Runs the Hyperlink dialog on a new area; true when it ended with OK.
// The dialog records the whole page as it is with the area; the step the
// area was made in covers its link as well, so that one Undo takes both.
bool LinkNewArea(CCommandTarget& target, CElement* area)
{
    const size_t steps = target.View().GetUndoList() ? target.View().GetUndoList()->size() : 0;
    CHyperlinkDlg dialog(area, &target.View());
    dialog.m_bWholePageUndo = 1;
    if (dialog.DoModal() != IDOK)
        return false;
    if (target.View().GetUndoList() && target.View().GetUndoList()->size() > steps)
        target.DiscardNewestUndo();
    return true;
}

} // namespace

void OnCircleMap(CCommandTarget& target)
{
    BeginAreaShape(target, ID_MAP_CIRCLE, 2);
}

void OnRectangleMap(CCommandTarget& target)
{
    BeginAreaShape(target, ID_MAP_RECTANGLE, 2);
}

void OnPolygonMap(CCommandTarget& target)
{
    BeginAreaShape(target, ID_MAP_POLYGON, 3);
}

CommandUi OnUpdateImageCommands(CCommandTarget& target)
{
    if (target.KeyRepeatPending())
        return {CommandState::Leave, -1};
    CPageTree* tree = target.Tree();
    bool enabled = tree && !target.InPreviewMode() && !target.InSourceMode() && target.HasPage() &&
                   AsImage(target.CurrentElement());
    if (enabled && tree->GetFirstSelected(&target.View(), false))
        enabled = tree->GetNextSelected(&target.View(), false) == nullptr;
    return {enabled ? CommandState::Enable : CommandState::Disable, -1};
}

std::string AreaShapeCoords(int command, const std::vector<CPoint>& points, CPoint origin)
{
    if (points.size() < 2)
        return {};
    const CPoint a = points[0];
    const CPoint b = points[1];
    auto pair = [&](int x, int y) {
        return std::to_string(x - origin.x) + ',' + std::to_string(y - origin.y);
    };
    switch (command) {
    case ID_MAP_CIRCLE:
        return pair(a.x, a.y) + ',' + std::to_string(CViewMouse::CircleRadius(a, b));
    case ID_MAP_RECTANGLE:
        return pair(std::min(a.x, b.x), std::min(a.y, b.y)) + ',' +
               pair(std::max(a.x, b.x), std::max(a.y, b.y));
    default: {
        size_t count = points.size();
        if (count > 1 && points.back() == points.front())
            --count;
        std::string text;
        for (size_t i = 0; i < count; ++i)
            text += (i ? "," : "") + pair(points[i].x, points[i].y);
        return text;
    }
    }
}

void CommitAreaShape(CCommandTarget& target, int command, const std::vector<CPoint>& points)
{
    CInputView& view = target.View();
    CRazoruDoc* doc = target.Document();
    CPageTree* tree = target.Tree();
    CImageElement* image = AsImage(target.CurrentElement());
    if (!doc || !tree || !image || !image->GetParentElement() || points.size() < 2)
        return;
    const CPoint origin = MapImageBox(&view, *image).TopLeft();
    CElement* map = FindImageMap(&view, *image);
    const std::string oldUseMap = image->GetUseMap();
    // One step holds the picture (its USEMAP), a new map beside it, or the
    // map found elsewhere on the page.
    const bool recorded =
        tree->RecordUndo(&view, UNDO_ACTION_BLOCK, CommonAncestor(image->GetParentElement(), map), 1);

    CElement* madeMap = nullptr;
    if (!map) {
        SkipUsedMapNames(view, *doc);
        CTreeNode* node = doc->InsertBefore(image, CreateElementOfTag(doc, TAG_MAP));
        if (!node)
            return;
        map = madeMap = node->GetElement();
        SetUseMap(*image, "\"#" + StripQuotes(map->GetName()) + "\"");
    }
    std::unique_ptr<CElement> made = CreateElementOfTag(doc, TAG_AREA);
    static constexpr const char* kShapes[] = {"\"CIRCLE\"", "\"RECT\"", "\"POLY\""};
    const ParsedAttribute rows[] = {
        {ATTR_SHAPE, "SHAPE", kShapes[std::clamp(command - ID_MAP_CIRCLE, 0, 2)]},
        {ATTR_COORDS, "COORDS", QuotedText(AreaShapeCoords(command, points, origin))},
    };
    made->SetAttributes(rows);
    CTreeNode* areaNode = doc->AppendChild(map, std::move(made));
    if (!areaNode)
        return;
    CElement* area = areaNode->GetElement();
    // Laid out again through the picture's block (the picture itself is
    // the current element, which a change would mark modified at once).
    target.InvalidateElement(image->GetParentElement(), false, false, false);

    if (LinkNewArea(target, area)) {
        view.SetModified(true);
        return;
    }
    // Not linked: the area goes, and the map made for it, and the page is
    // as it was, its undo list too.
    image->m_pLastHotSpot = nullptr;
    tree->DeleteNode(areaNode, &view);
    if (madeMap) {
        tree->DeleteNode(madeMap->GetTreeNode(), &view);
        SetUseMap(*image, oldUseMap);
    }
    if (recorded)
        target.DiscardNewestUndo();
    target.InvalidateElement(image->GetParentElement(), false, false, false);
}

void OnAddAreaPoint(CCommandTarget& target)
{
    CViewMouse& mouse = target.View().Mouse();
    if (auto* tool = dynamic_cast<CPolygonAreaTool*>(mouse.ActiveTool()))
        if (!tool->AddPoint(target.View()))
            mouse.CancelTracking();
}

void OnDeleteAreaPoint(CCommandTarget& target)
{
    CViewMouse& mouse = target.View().Mouse();
    if (auto* tool = dynamic_cast<CPolygonAreaTool*>(mouse.ActiveTool()))
        if (!tool->DeletePoint(target.View()))
            mouse.CancelTracking();
}

CommandUi OnUpdateAreaPointCommands(CCommandTarget& target)
{
    const bool polygon = dynamic_cast<CPolygonAreaTool*>(target.View().Mouse().ActiveTool()) != nullptr;
    return {polygon ? CommandState::Enable : CommandState::Disable, -1};
}

CommandUi OnUpdateDeleteArea(CCommandTarget& target)
{
    const bool area = dynamic_cast<CAreaTool*>(target.View().Mouse().ActiveTool()) != nullptr;
    return {area ? CommandState::Enable : CommandState::Disable, -1};
}

void OnDeleteArea(CCommandTarget& target)
{
    CInputView& view = target.View();
    CPageTree* tree = target.Tree();
    if (!tree || !view.Mouse().ActiveTool())
        return;
    view.Mouse().CancelTracking();
    CImageElement* image = AsImage(tree->GetFirstSelected(&view, false));
    CAreaElement* area = image ? image->m_pLastHotSpot : nullptr;
    // Only a hot spot the picture's map still holds.
    const std::vector<CAreaElement*> areas =
        image ? FindMapAreas(&view, *image) : std::vector<CAreaElement*>();
    if (!area || std::find(areas.begin(), areas.end(), area) == areas.end())
        return;
    int count = 0;
    tree->CountImagesUsingMap(tree->ViewRootNode(&view), area, count);
    if (count > 1) {
        std::string text = LoadStringOr(IDS_AFFECTS_IMAGES,
                                        "This operation will affect %d images. Do you want to continue?");
        if (const size_t at = text.find("%d"); at != std::string::npos)
            text.replace(at, 2, std::to_string(count));
        if (GetPromptService().MessageBox(text, PromptButtons::YesNo, PromptIcon::Question, {}, IDNO) !=
            IDYES)
            return;
    }
    CElement* map = area->GetParentElement();
    CTreeNode* mapNode = map ? map->GetTreeNode() : nullptr;
    if (!mapNode)
        return;
    image->m_pLastHotSpot = nullptr;
    if (mapNode->GetFirstChild() == area->GetTreeNode() && !area->GetTreeNode()->GetNextSibling()) {
        // The last hot spot: the map goes, and the picture uses none.
        tree->RecordUndo(&view, UNDO_ACTION_BLOCK, CommonAncestor(map, image), 1);
        tree->DeleteNode(mapNode, &view);
        SetUseMap(*image, "");
    } else {
        tree->RecordUndo(&view, UNDO_ACTION_BLOCK, map, 1);
        tree->DeleteNode(area->GetTreeNode(), &view);
    }
    view.SetModified(true);
    target.InvalidateElement(nullptr, false, false, false);
}

void InstallImageMapCommits()
{
    for (const int command : {ID_MAP_CIRCLE, ID_MAP_RECTANGLE, ID_MAP_POLYGON})
        CViewTrackingCommits::SetPointsCommit(command, CommitAreaShape);
}
