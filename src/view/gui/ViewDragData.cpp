/*
 * Translates between the view's drag records and wxWidgets data objects, in both directions.
 * MakeDragData packs a DragOffer for a drag that starts here; CViewDropTarget turns what the
 * toolkit reports into DropData and passes it to the view's DragDrop() handler. The effect that
 * handler last answered is kept in m_lastEffect, so that OnData can hand it on with the drop.
 * COwnDragScope must live around the whole run of an own drag, because Offered and Received copy
 * its flag into fromThisProcess.
 */
#include "view/gui/ViewDragData.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/gui/WxClipboard.h"
#include "view/gui/InputViewWindow.h"
#include "view/gui/KeyCodes.h"

namespace {

// The size of an "RUD_IDFORMAT" block: the code written in decimal,
// zero-filled.
constexpr size_t kCodeBlockSize = 40;

// A plain flag, not a counter: the end of one COwnDragScope clears it, so scopes must not nest.
bool g_ownDragRunning = false;

// The text of a block up to its first zero byte.
std::string BlockText(const wxCustomDataObject& block)
{
    const char* data = static_cast<const char*>(block.GetData());
    if (!data)
        return {};
    // The block's size bounds the search, so a block without a zero byte is taken whole; a 40-byte
    // block holding "12" and zeros gives "12".
    return std::string(data, strnlen(data, block.GetSize()));
}

} // namespace

std::unique_ptr<wxDataObjectComposite> MakeDragData(const DragOffer& offer, const wxDataFormat& rudFormat,
                                                    const wxDataFormat& rudIdFormat)
{
    auto data = std::make_unique<wxDataObjectComposite>();
    bool any = false;
    if (offer.hasHtml) {
        // The HTML text and two zero bytes.
        std::string block = offer.html;
        block.append(2, '\0');
        auto* html = new wxCustomDataObject(rudFormat);
        // SetData copies the bytes, so the local block may go out of scope afterwards.
        html->SetData(block.size(), block.data());
        data->Add(html, true);
        any = true;
    }
    if (offer.hasCode) {
        char block[kCodeBlockSize] = {};
        std::snprintf(block, sizeof block, "%d", offer.code);
        auto* code = new wxCustomDataObject(rudIdFormat);
        code->SetData(sizeof block, block);
        // The code is the preferred format only when no HTML was added before it. The composite
        // takes ownership of each part.
        data->Add(code, !any);
        any = true;
    }
    if (!offer.plainText.empty() || !offer.pageHtml.empty()) {
        AddTextAndHtml(*data, offer.plainText, offer.pageHtml.empty() ? nullptr : &offer.pageHtml);
        any = true;
    }
    if (!any)
        return nullptr;
    return data;
}

int DropEffectOf(wxDragResult result)
{
    // Links, cancelled drags and errors have no counterpart here and count as no effect.
    switch (result) {
    case wxDragCopy:
        return DROP_EFFECT_COPY;
    case wxDragMove:
        return DROP_EFFECT_MOVE;
    default:
        return DROP_EFFECT_NONE;
    }
}

wxDragResult DragResultOf(int effect)
{
    switch (effect) {
    case DROP_EFFECT_COPY:
        return wxDragCopy;
    case DROP_EFFECT_MOVE:
        return wxDragMove;
    default:
        return wxDragNone;
    }
}

COwnDragScope::COwnDragScope()
{
    g_ownDragRunning = true;
}

COwnDragScope::~COwnDragScope()
{
    g_ownDragRunning = false;
}

bool IsOwnDragRunning()
{
    return g_ownDragRunning;
}

CViewDropTarget::CViewDropTarget(CInputViewWindow& window)
    : m_window(window), m_pData(new wxDataObjectComposite), m_pHtml(new wxCustomDataObject(window.GetRudFormat())),
      m_pCode(new wxCustomDataObject(window.GetRudIdFormat()))
{
    m_pData->Add(m_pHtml, true);
    m_pData->Add(m_pCode);
    // The drop target now owns the composite and its parts. Giving it another data object later
    // would leave the three member pointers dangling.
    SetDataObject(m_pData);
}

DropData CViewDropTarget::Offered()
{
    DropData data;
    // One matching format is compared with both private ones, so a drag that offers HTML and a
    // code is still reported under a single one.
    const wxDataFormat format = GetMatchingPair();
    data.hasHtml = format == m_window.GetRudFormat();
    data.hasCode = format == m_window.GetRudIdFormat();
    data.fromThisProcess = IsOwnDragRunning();
    return data;
}

DropData CViewDropTarget::Received() const
{
    DropData data;
    const wxDataFormat format = m_pData->GetReceivedFormat();
    if (format == m_window.GetRudFormat()) {
        data.hasHtml = true;
        data.html = BlockText(*m_pHtml);
    } else if (format == m_window.GetRudIdFormat()) {
        data.hasCode = true;
        data.codeText = BlockText(*m_pCode);
    }
    data.fromThisProcess = IsOwnDragRunning();
    return data;
}

wxDragResult CViewDropTarget::OnEnter(wxCoord x, wxCoord y, wxDragResult)
{
    m_lastEffect = m_window.GetView().DragDrop().OnDragEnter(Offered(), MouseKeyStateOf(wxGetMouseState()),
                                                  m_window.PagePointAt(x, y));
    return DragResultOf(m_lastEffect);
}

wxDragResult CViewDropTarget::OnDragOver(wxCoord x, wxCoord y, wxDragResult)
{
    m_lastEffect = m_window.GetView().DragDrop().OnDragOver(Offered(), MouseKeyStateOf(wxGetMouseState()),
                                                 m_window.PagePointAt(x, y));
    return DragResultOf(m_lastEffect);
}

void CViewDropTarget::OnLeave()
{
    m_window.GetView().DragDrop().OnDragLeave();
}

wxDragResult CViewDropTarget::OnData(wxCoord x, wxCoord y, wxDragResult def)
{
    // GetData fills the composite that Received reads, so it has to succeed first.
    if (!GetData())
        return wxDragNone;
    // The view's last answer wins over the toolkit's: after a move answer, a def of wxDragCopy
    // still drops as a move. Only when that answer was "none" does def decide.
    const int effect = m_lastEffect != DROP_EFFECT_NONE ? m_lastEffect : DropEffectOf(def);
    m_window.GetView().DragDrop().OnDrop(Received(), effect, m_window.PagePointAt(x, y));
    return DragResultOf(effect);
}
