// A started application object, a document and helpers that build
// elements and small trees for the model tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/Element.h"
#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "shell/RazoruApp.h"

// An A element as the element classes define it: it holds an HREF.
class TestAnchor : public CElement {
public:
    using CElement::CElement;
    std::string href;
    std::string GetHref() const override { return href; }
};

// The page's HTML element as the element classes define it: it keeps the
// page's base path.
class TestHtml : public CElement {
public:
    using CElement::CElement;
    std::string base;
    std::string GetPageBasePath() const override { return base; }
};

class ModelTest : public ::testing::Test {
protected:
    ModelTest()
    {
        app.m_strProgramFolder = std::string(VIVADOV_DATA_DIR_DEFAULT) + "/";
        app.InitSettings();
        doc = std::make_unique<CRazoruDoc>();
    }

    TagTableEntry Row(int code) const
    {
        TagTableEntry row;
        EXPECT_TRUE(app.LookupTag(code, row)) << code;
        return row;
    }

    template <typename T = CElement> std::unique_ptr<T> Make(int code)
    {
        return std::make_unique<T>(doc.get(), Row(code));
    }

    // A text run with its text and, when given, its laid-out lines.
    std::unique_ptr<CElement> Run(const std::string& text, bool preformatted = false,
                                  const std::vector<std::string>& lines = {})
    {
        auto run = Make(TAG_TEXT);
        run->SetText(text);
        run->Format().preformatted = preformatted;
        for (const std::string& line : lines)
            run->AppendLineLength(line);
        return run;
    }

    // Starts the document's tree with a root element and returns it.
    template <typename T = CElement> T* Root(int code)
    {
        auto root = Make<T>(code);
        T* raw = root.get();
        doc->CreatePageTree(std::move(root));
        return raw;
    }

    // Appends a new element under parent (which must be linked).
    template <typename T = CElement> T* Add(CElement* parent, int code)
    {
        auto e = Make<T>(code);
        T* raw = e.get();
        doc->GetPageTree()->AppendChild(parent->GetTreeNode(), std::move(e));
        return raw;
    }

    CRazoruApp app;
    std::unique_ptr<CRazoruDoc> doc;
};
