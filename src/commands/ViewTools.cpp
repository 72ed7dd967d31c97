#include "commands/ViewTools.h"

#include <array>
#include <string>

#include "commands/AreaTools.h"
#include "commands/ImageMapCommands.h"
#include "commands/ImageCommands.h"
#include "commands/PageCommands.h"
#include "commands/PictureLinkInserts.h"
#include "commands/ResizeTool.h"
#include "commands/SameAsTool.h"
#include "commands/TableCommands.h"
#include "commands/TableBorderTools.h"
#include "commands/TextOnImageTool.h"
#include "elements/ImageElements.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "util/CommandIds.h"
#include "view/InputView.h"
#include "view/ViewMouse.h"
#include "view/ViewTool.h"

std::unique_ptr<CViewTool> CreateTool(CInputView& view, int code)
{
    CPageTree* tree = view.GetDocument() ? view.GetDocument()->GetPageTree() : nullptr;
    switch (code) {
    case ID_TOOL_RESIZE:
        return std::make_unique<CResizeTool>(tree ? tree->GetFirstSelected(&view, false) : nullptr);
    case ID_TOOL_COLUMN_BORDER:
        return std::make_unique<CColumnBorderTool>();
    case ID_TOOL_ROW_BORDER:
        return std::make_unique<CRowBorderTool>();
    case ID_SAME_AS:
        return std::make_unique<CSameAsTool>();
    case ID_TOOL_POLYGON_AREA:
        return std::make_unique<CPolygonAreaTool>(tree ? tree->GetFirstSelected(&view, false) : nullptr);
    case ID_TOOL_RECT_AREA:
        return std::make_unique<CRectAreaTool>(tree ? tree->GetFirstSelected(&view, false) : nullptr);
    case ID_TOOL_CIRCLE_AREA:
        return std::make_unique<CCircleAreaTool>(tree ? tree->GetFirstSelected(&view, false) : nullptr);
    case ID_WRITE_TEXT_ON_IMAGE:
        // Text on the current image's picture; its command fills it in.
        return std::make_unique<CTextOnImageTool>(dynamic_cast<CImageElement*>(view.GetCurrentElement()));
    default:
        return nullptr;
    }
}

std::unique_ptr<CViewTool> CreateToolAt(CInputView& view, int flags, CPoint point)
{
    CPageTree* tree = view.GetDocument() ? view.GetDocument()->GetPageTree() : nullptr;
    if (!tree)
        return nullptr;
    // Only a single selected element is asked.
    CElement* selected = tree->GetFirstSelected(&view, false);
    if (selected && !tree->GetNextSelected(&view, false) && selected->WantsToolAtPoint(&view, point, flags))
        if (std::unique_ptr<CViewTool> tool = CreateTool(view, selected->GetToolAtPoint(&view, point, flags)))
            return tool;
    static constexpr std::array<int, 2> kCells = {TAG_TD, TAG_TH};
    CTreeNode* root = tree->ViewRootNode(&view);
    CTreeNode* cell = nullptr;
    if (tree->FindCellEdgeAtPoint(&cell, &view, point, root, kCells, 2) == 0)
        return CreateTool(view, ID_TOOL_COLUMN_BORDER);
    if (tree->FindCellEdgeAtPoint(&cell, &view, point, root, kCells, 3) == 0)
        return CreateTool(view, ID_TOOL_ROW_BORDER);
    return nullptr;
}

void InstallViewTools()
{
    CViewToolFactory::SetMaker(CreateToolAt);
    // Merge Cells without a selection tracks a drag over the cells; its
    // two points choose the block.
    CViewTrackingCommits::SetCommit(ID_TABLE_MERGE_CELLS, MergeCellsBetweenPoints);
    // A picture dropped with its link is inserted by the picture commands.
    InstallPictureDrops();
    // The map commands' shapes become areas of the picture's map.
    InstallImageMapCommits();
    // Set Transparent Color's release takes the picture's pixel under it.
    CViewTrackingCommits::SetCommit(ID_SET_TRANSPARENT_COLOR, PickTransparentColorAt);
}

void OnSameAs(CCommandTarget& target)
{
    CInputView& view = target.View();
    if (!view.Mouse().ActiveTool())
        view.Mouse().StartTool(CreateTool(view, ID_SAME_AS));
}

CommandUi OnUpdateSameAs(CCommandTarget& target)
{
    if (target.KeyRepeatPending())
        return {CommandState::Leave, -1};
    // The click it waits for lands on the page: not while the source or the
    // preview shows.
    if (target.InPreviewMode() || target.InSourceMode() || !target.Tree())
        return {CommandState::Disable, -1};
    std::string text;
    return {target.Tree()->GetFirstSelectedText(&target.View(), text) ? CommandState::Enable
                                                                      : CommandState::Disable,
            -1};
}
