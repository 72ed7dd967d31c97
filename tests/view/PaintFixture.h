// A page for painting tests: the application with in-memory pictures, a
// document whose page is HTML > BODY, and a view showing it.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "elements/PageElements.h"
#include "util/FixedMetricsDC.h"
#include "model/Element.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "model/TreeNode.h"
#include "shell/RazoruApp.h"
#include "util/Picture.h"
#include "view/InputView.h"

// A picture held in memory as RGBA pixels.
class RgbaPicture : public CPicture {
public:
    RgbaPicture(int w, int h, std::vector<std::uint8_t> rgba) : m_w(w), m_h(h), m_rgba(std::move(rgba)) {}
    // A w by h picture of a colour with a differently coloured top-left pixel,
    // so that where each tile starts shows.
    static std::unique_ptr<RgbaPicture> Marked(int w, int h, COLORREF color, COLORREF mark)
    {
        std::vector<std::uint8_t> px;
        for (int i = 0; i < w * h; ++i) {
            const COLORREF c = (i == 0) ? mark : color;
            px.insert(px.end(), {static_cast<std::uint8_t>(GetRValue(c)), static_cast<std::uint8_t>(GetGValue(c)),
                                 static_cast<std::uint8_t>(GetBValue(c)), 255});
        }
        return std::make_unique<RgbaPicture>(w, h, std::move(px));
    }
    int GetWidth() const override { return m_w; }
    int GetHeight() const override { return m_h; }
    const std::uint8_t* GetRgbaPixels() const override { return m_rgba.data(); }
    int GetBitsPerPixel() const override { return 24; }
    int GetColorCount() const override { return 0; }
    bool IsLoaded() const override { return true; }
    int Resize(float) override { return 0; }
    int FlipHorz() override { return 0; }
    int FlipVert() override { return 0; }

protected:
    int DoSavePictureAs(const std::string&, std::int16_t, PictureError*) override { return 0; }

private:
    int m_w;
    int m_h;
    std::vector<std::uint8_t> m_rgba;
};

// The application's picture opener over pictures kept by path.
class PaintApp : public CRazoruApp {
public:
    std::map<std::string, std::unique_ptr<RgbaPicture>> pictures;
    CPicture* OpenPicture(const std::string& path, int, int) override
    {
        auto it = pictures.find(path);
        return it == pictures.end() ? nullptr : it->second.get();
    }
    void ReleasePicture(CPicture*) override {}
};

class PaintPageTest : public ::testing::Test {
protected:
    PaintPageTest()
    {
        app.m_strProgramFolder = VIVADOV_DATA_DIR_DEFAULT;
        app.m_strProgramFolder += '/';
        app.InitSettings();
        doc = std::make_unique<CRazoruDoc>();
        auto root = Make<CElement>(TAG_HTML);
        html = root.get();
        doc->CreatePageTree(std::move(root));
        auto b = Make<CBodyElement>(TAG_BODY);
        body = b.get();
        doc->GetPageTree()->AppendChild(html->GetTreeNode(), std::move(b));
        view.SetDocument(doc.get());
        view.SetDisplayedRoot(html->GetTreeNode());
    }

    template <typename T> std::unique_ptr<T> Make(int code)
    {
        TagTableEntry row;
        EXPECT_TRUE(app.LookupTag(code, row)) << code;
        return std::make_unique<T>(doc.get(), row);
    }

    // Gives the BODY a background picture.
    void SetBodyPicture(std::unique_ptr<RgbaPicture> picture)
    {
        app.pictures["/pics/tile.png"] = std::move(picture);
        body->SetPictureSource("/pics/tile.png");
        ASSERT_NE(body->GetPicture(), nullptr);
    }

    // A text run in the BODY.
    CElement* AddRun(const std::string& text)
    {
        auto run = Make<CElement>(TAG_TEXT);
        run->SetText(text);
        CElement* raw = run.get();
        doc->GetPageTree()->AppendChild(body->GetTreeNode(), std::move(run));
        return raw;
    }

    // Lays a run out on a page width wide, starting a new line table.
    void LayOut(CDeviceContext& dc, CElement& run, int width)
    {
        view.m_lineTable.m_layoutWidth = width;
        view.m_pass.m_walk = LayoutWalk::Placing;
        view.ResetLineTable();
        view.LayoutTextRun(run.GetText(), false, &dc, &run, 0, nullptr);
        view.m_pass.m_walk = LayoutWalk::Measuring;
        run.SetLayoutFlags(LAYOUT_LAID_OUT); // placed on a line, as the page's layout marks it
    }

    // A drawing walk for tests: the text runs of the BODY.
    static void DrawBodyRuns(CInputView& v, CDeviceContext& dc, const CRect&)
    {
        CBodyElement* b = v.FindBodyElement();
        for (CTreeNode* n = b ? b->GetTreeNode()->GetFirstChild() : nullptr; n; n = n->GetNextSibling())
            if (n->GetTagCode() == TAG_TEXT)
                v.DrawRunPieces(dc, *n->GetElement());
    }

    PaintApp app;
    std::unique_ptr<CRazoruDoc> doc;
    CElement* html = nullptr;
    CBodyElement* body = nullptr;
    CInputView view;
};

// The calls of one kind that the recording device context saw, in order.
inline std::vector<DrawRecord> OfKind(const CFixedMetricsDC& dc, DrawKind kind)
{
    std::vector<DrawRecord> out;
    for (const DrawRecord& r : dc.GetRecords())
        if (r.kind == kind)
            out.push_back(r);
    return out;
}
