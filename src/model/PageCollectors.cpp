// Frameset helpers and the collectors of elements that refer to files.
#include "elements/ImageElements.h"
#include "elements/LinkElements.h"
#include "model/PageTree.h"
#include "model/PictureElement.h"
#include "shell/RazoruApp.h"

namespace {

// A picture container (TABLE, TH, TD, INPUT, BODY) with a picture source.
bool HasContainerPicture(const CElement& e)
{
    auto* holder = dynamic_cast<const CPictureContainerElement*>(&e);
    return holder && e.IsTagIn(CRazoruApp::kPictureContainerTags) && !holder->GetPictureSource().empty();
}

// Elements that name a file of their own through SRC or CODE.
constexpr int kFileTags[] = {TAG_IMG, TAG_EMBED, TAG_APPLET, TAG_FRAME, 0};

} // namespace

CTreeNode* CPageTree::FindFrameset(CTreeNode* node) const
{
    if (!node)
        return nullptr;
    for (CTreeNode* n = NextInOrder(node, node); n; n = NextInOrder(n, node))
        if (n->GetTagCode() == TAG_FRAMESET)
            return n;
    return nullptr;
}

std::string CPageTree::FormatPaneSizes(std::span<const int> sizes, int total, bool lastIsPane)
{
    std::string text = "\"";
    if (total <= 0)
        return text + "\"";
    int sum = 0;
    for (size_t i = 0; i < sizes.size(); ++i) {
        int value = static_cast<int>(sizes[i] * 100.0 / total + 0.5);
        if (lastIsPane && i + 1 == sizes.size() && sum <= 99)
            value = 100 - sum;
        if (i)
            text += ",";
        text += std::to_string(value) + "%";
        sum += value;
    }
    return text + "\"";
}

void CPageTree::CollectFileReferences(std::vector<CElement*>& list, CTreeNode* node) const
{
    for (CTreeNode* n = node; n; n = NextInOrder(n, node)) {
        CElement* e = n->GetElement();
        if (!e)
            continue;
        if (e->IsTagIn(kFileTags))
            list.push_back(e);
        if (auto* link = dynamic_cast<CLinkElement*>(e); link && link->m_nRemoteSheet)
            list.push_back(e);
        if (HasContainerPicture(*e))
            list.push_back(e);
    }
}

void CPageTree::CollectEditedImageElements(std::vector<CElement*>& list, CTreeNode* node) const
{
    for (CTreeNode* n = node; n; n = NextInOrder(n, node)) {
        CElement* e = n->GetElement();
        if (auto* img = dynamic_cast<CImageElement*>(e)) {
            if (img->m_nPictureEdited)
                list.push_back(e);
        } else if (auto* anchor = dynamic_cast<CAnchorElement*>(e)) {
            if (anchor->m_nPictureEdited)
                list.push_back(e);
        }
    }
}
