/*
 * Checks how an element with a background picture stores its source, finds and opens the file, and
 * holds its reference. An in-memory application stands in for the disk and the network: a path can
 * be opened once it is listed in its file map, and the map counts the open references. Each test
 * lists the paths it needs, sets a source on an element linked below the HTML element, whose base
 * resolves relative paths, and then looks at the picture, the loaded path and the counts. A path
 * has to be listed before the source is set, because setting it already tries the load and a
 * failed try is remembered.
 */
#include <map>

#include "FakePicture.h"
#include "ModelFixture.h"
#include "model/PictureElement.h"
#include "util/Picture.h"
#include "view/InputView.h"

namespace {

// A picture that only knows its file name.
using NamedPicture = FakePicture;

// The application's picture cache and remote fetching, kept in memory: a
// picture opens when its path is in `files`; a web address is "fetched"
// into a local copy named after it.
class PictureApp : public CRazoruApp {
public:
    // Being listed is what makes a path exist; the count starts at 0 for a file nobody has opened.
    std::map<std::string, int> files; // path -> open references
    std::vector<std::string> fetched;
    // Keeps the pictures alive as long as the application. A release only lowers the count, so a
    // picture pointer never dangles during a test.
    std::vector<std::unique_ptr<NamedPicture>> pictures;

    CPicture* OpenPicture(const std::string& path, int, int) override
    {
        // Uses find, not the index operator, which would insert the missing path and so make it
        // exist. Each successful open creates a separate picture, even for the same path.
        auto it = files.find(path);
        if (it == files.end())
            return nullptr;
        ++it->second;
        pictures.push_back(std::make_unique<NamedPicture>(path));
        return pictures.back().get();
    }
    void ReleasePicture(CPicture* picture) override
    {
        if (picture)
            --files[picture->GetFileName()];
    }
    bool FetchRemoteFile(const std::string& path, std::string& localCopy) override
    {
        localCopy.clear();
        if (path.rfind("http://", 0) == 0) {
            fetched.push_back(path);
            localCopy = "/cache/" + path.substr(path.rfind('/') + 1);
        }
        return true;
    }
    // An unlisted path also gives 0, so a count of 0 alone does not show that the file exists.
    int Refs(const std::string& path) const
    {
        auto it = files.find(path);
        return it == files.end() ? 0 : it->second;
    }
};

class PictureElement : public ::testing::Test {
protected:
    PictureElement()
    {
        app.InitSettings();
        doc = std::make_unique<CRazoruDoc>();
        TagTableEntry row;
        app.LookupTag(TAG_HTML, row);
        auto root = std::make_unique<TestHtml>(doc.get(), row);
        // The plain pointer is taken before the move, since the tree owns the element afterwards.
        html = root.get();
        // Relative sources are resolved against this: a.gif becomes /site/pages/a.gif.
        html->base = "/site/pages/";
        doc->CreatePageTree(std::move(root));
    }

    // Appends the element under HTML before returning it, because an element outside the tree does
    // not load pictures. The tree owns it.
    CPictureContainerElement* AddTable()
    {
        TagTableEntry row;
        app.LookupTag(TAG_TABLE, row);
        auto e = std::make_unique<CPictureContainerElement>(doc.get(), row);
        CPictureContainerElement* raw = e.get();
        doc->GetPageTree()->AppendChild(html->GetTreeNode(), std::move(e));
        return raw;
    }

    // Declared before the document so that it is destroyed after it: the elements point at
    // pictures this object owns.
    PictureApp app;
    std::unique_ptr<CRazoruDoc> doc;
    TestHtml* html = nullptr;
};

} // namespace

TEST_F(PictureElement, SourcesAreStoredAbsoluteAndQuoted)
{
    app.files["/site/pages/img/back.gif"] = 0;
    CPictureContainerElement* table = AddTable();
    struct Case {
        const char* source;
        const char* stored;
        const char* why;
    };
    // The two file URL rows and the quoted row must all lose their wrapping before the path is
    // stored, so that quotes are never doubled. Feeding a stored value back in gives the same
    // value, so repeated setting is harmless. The web address is the one non-empty case stored
    // without quotes.
    const Case cases[] = {
        {"img/back.gif", "\"/site/pages/img/back.gif\"", "relative: made absolute against the page"},
        {"\"../up.gif\"", "\"/site/up.gif\"", "quotes removed first, \"..\" applied"},
        {"FiLe:///home/u/a.gif", "\"/home/u/a.gif\"", "a file URL in any case keeps its path"},
        {"\"file:///home/u/a.gif\"", "\"/home/u/a.gif\"", "also in quotes"},
        {"http://example.com/a.gif", "http://example.com/a.gif", "a web address as given"},
        {"\"/site/pages/img/back.gif\"", "\"/site/pages/img/back.gif\"", "setting a stored source again"},
        {"", "", "empty"},
    };
    for (const Case& c : cases) {
        table->SetPictureSource(c.source);
        EXPECT_EQ(table->GetPictureSource(), c.stored) << c.why;
    }

    table->SetPictureSource("img/back.gif");
    // No explicit load was asked for: setting the source on a linked element opens the picture.
    ASSERT_NE(table->GetPicture(), nullptr);
    EXPECT_EQ(table->GetLoadedPath(), "/site/pages/img/back.gif");
    EXPECT_FALSE(table->IsLocalCopy());
    table->SetPictureSource("other.gif");
    EXPECT_EQ(app.Refs("/site/pages/img/back.gif"), 0) << "a new source drops the old picture";
}

TEST_F(PictureElement, CopyLoadsItsOwnPicture)
{
    app.files["/site/pages/a.gif"] = 0;
    CPictureContainerElement* table = AddTable();
    table->SetPictureSource("a.gif");
    ASSERT_NE(table->GetPicture(), nullptr);

    auto copy = table->Clone(1);
    auto* pc = dynamic_cast<CPictureContainerElement*>(copy.get());
    ASSERT_NE(pc, nullptr) << "a clone has the class of its source";
    EXPECT_EQ(pc->GetPicture(), nullptr) << "no picture until its own load";
    EXPECT_EQ(pc->GetPictureSource(), table->GetPictureSource());
    // The clone takes over the path although it has no picture yet, so a path here does not prove
    // that a picture is open.
    EXPECT_EQ(pc->GetLoadedPath(), "/site/pages/a.gif");
    EXPECT_EQ(pc->IsContainer(), 1);

    // The clone must be in the tree before it is asked to load.
    doc->GetPageTree()->AppendChild(html->GetTreeNode(), std::move(copy));
    pc->LoadPicture(nullptr);
    ASSERT_NE(pc->GetPicture(), nullptr);
    // One reference for the original and one for the clone. Clearing the original's source then
    // has to give back only its own, leaving 1.
    EXPECT_EQ(app.Refs("/site/pages/a.gif"), 2);

    table->SetPictureSource("");
    EXPECT_EQ(app.Refs("/site/pages/a.gif"), 1) << "the copy keeps its own reference";
    EXPECT_NE(pc->GetPicture(), nullptr);
}

TEST_F(PictureElement, LoadIsTriedOnce)
{
    CPictureContainerElement* table = AddTable();
    table->SetPictureSource("missing.gif");
    EXPECT_EQ(table->GetPicture(), nullptr);
    EXPECT_TRUE(table->IsLoadAttempted());
    // The file appears only after the first failure, so the next load would succeed if it were
    // tried at all.
    app.files["/site/pages/missing.gif"] = 0;
    table->LoadPicture(nullptr);
    EXPECT_EQ(table->GetPicture(), nullptr) << "a failed load is not retried";
    table->SetPictureSource("missing.gif");
    EXPECT_NE(table->GetPicture(), nullptr) << "until a new source clears the mark";

    TagTableEntry row;
    app.LookupTag(TAG_TD, row);
    // Never appended to the tree, so the load returns without even setting its mark; a later load
    // after linking is still possible.
    CPictureContainerElement loose(doc.get(), row);
    loose.SetPictureSourceText("\"x.gif\"");
    loose.LoadPicture(nullptr);
    EXPECT_FALSE(loose.IsLoadAttempted()) << "an unlinked element does not load";
}

TEST_F(PictureElement, RemotePicturesAndPreviews)
{
    app.files["/cache/r.gif"] = 0;
    CPictureContainerElement* table = AddTable();
    table->SetPictureSource("http://example.com/r.gif");
    ASSERT_NE(table->GetPicture(), nullptr);
    EXPECT_TRUE(table->IsLocalCopy()) << "opened from the fetched copy";
    EXPECT_EQ(table->GetLoadedPath(), "/cache/r.gif");
    EXPECT_EQ(app.fetched.size(), 1u);

    // The copy from the first fetch is still listed, yet the second element must stay without a
    // picture: in a preview the address is not turned into a local copy.
    app.m_bDrawingPreview = true;
    CPictureContainerElement* second = AddTable();
    second->SetPictureSource("http://example.com/r.gif");
    EXPECT_EQ(app.fetched.size(), 1u) << "a preview never fetches";
    EXPECT_EQ(second->GetPicture(), nullptr);
}

TEST_F(PictureElement, StyleEntries)
{
    // Only the theme file is listed. The source's own path, /site/pages/back.jpg, is not, so the
    // load can succeed only through the style entry.
    app.files["/themes/blue/back.jpg"] = 0;
    CInputView view;
    // The entry is keyed relative to this base: /site/ plus pages/back.jpg is the path in the
    // source.
    view.SetPageBase("/site/");
    view.AddStyleEntry("pages/back.jpg", "/themes/blue/back.jpg", "");
    CPictureContainerElement* table = AddTable();
    table->SetPictureSourceText("\"/site/pages/back.jpg\"");
    table->LoadPicture(&view);
    ASSERT_NE(table->GetPicture(), nullptr) << "found through the view's style entries";
    EXPECT_EQ(table->GetLoadedPath(), "/themes/blue/back.jpg");
    EXPECT_TRUE(table->IsLocalCopy());
}
