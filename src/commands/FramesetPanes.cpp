#include "commands/FramesetPanes.h"

#include "elements/FrameElements.h"
#include "model/RazoruDoc.h"
#include "view/InputView.h"

std::vector<int> ComputeFrameSizes(std::string_view, int total, int count)
{
    std::vector<int> sizes(count > 0 ? count : 0, 0);
    if (!sizes.empty())
        sizes.back() = total;
    return sizes;
}

std::vector<int> ComputeFrameSizes(const CFrameSetElement& frameset, int total, int count)
{
    const std::string list =
        !frameset.m_strRows.empty() ? std::string(frameset.m_strRows) : std::string(frameset.m_strCols);
    return ComputeFrameSizes(list, total, count);
}

CFramesetPanes::CFramesetPanes(CRazoruDoc& doc, CInputView& mainView) : m_Doc(doc), m_MainView(mainView) {}

CFramesetPanes::~CFramesetPanes() = default;

CFramesetPanes* CFramesetPanes::Of(const CRazoruDoc*)
{
    return nullptr;
}

bool CFramesetPanes::Build(int width, int height)
{
    m_nWidth = width;
    m_nHeight = height;
    return false;
}

const FramesetSplit* CFramesetPanes::Top() const
{
    return m_pTop.get();
}

std::vector<CInputView*> CFramesetPanes::Panes() const
{
    return {};
}

CInputView* CFramesetPanes::PaneOfFrame(const CFrameElement*) const
{
    return nullptr;
}

CFrameElement* CFramesetPanes::FrameOfPane(const CInputView*) const
{
    return nullptr;
}

void CFramesetPanes::SetActivePane(CInputView* pane)
{
    m_pActivePane = pane;
}

void CFramesetPanes::StoreSizes(const FramesetSplit&, std::span<const int>, int) {}

bool LoadFramePage(CInputView&, const std::string&)
{
    return false;
}

namespace {
CInputView* g_pPendingTransfer = nullptr;
}

void SetPendingFrameTransfer(CInputView* view)
{
    g_pPendingTransfer = view;
}

CInputView* PendingFrameTransfer()
{
    return g_pPendingTransfer;
}
