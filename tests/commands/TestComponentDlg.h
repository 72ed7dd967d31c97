// A component dialog of the tests' own for the shared frame: Clock's
// component string and control ids, one "style", "font" and "bgcolor"
// PARAM of its own, and a record of the PARAMs the base reads back.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "commands/ComponentDlg.h"
#include "util/StringIds.h"

inline constexpr ComponentControlIds kTestComponentIds{
    .hyperlink = 1878, .link = 1879, .browse = 1946, .align = 2033, .fore = 1436, .back = 1437};

// A component dialog with one field of its own: it records the PARAMs the
// base hands it and writes "font" from its keyword list.
class TestComponentDlg : public CComponentDlg {
public:
    TestComponentDlg(CRazoruDoc* doc, int fromWizard, CAppletElement* existing)
        : CComponentDlg(doc, fromWizard, existing, IDS_COMPONENT_CLOCK, kTestComponentIds)
    {
    }
    int GetTemplateId() const override { return 248; }

    std::vector<std::pair<std::string, std::string>> read;
    int font = 0;
    int bold = 0;
    int italic = 0;
    bool refuse = false;

    using CComponentDlg::m_bLink;
    using CComponentDlg::m_crBack;
    using CComponentDlg::m_crFore;
    using CComponentDlg::m_links;
    using CComponentDlg::m_nAlign;
    using CComponentDlg::m_nHeight;
    using CComponentDlg::m_nWidth;
    using CComponentDlg::m_strLink;

protected:
    void ReadParam(const std::string& name, const std::string& value) override
    {
        read.emplace_back(name, value);
        if (name == "font")
            ReadComponentKeyword(ComponentFontKeywords(), value, font);
        else if (name == "style")
            ReadComponentStyle(value, bold, italic);
    }
    bool AddParams() override
    {
        if (refuse)
            return false;
        if (const std::string style = ComponentStyleValue(bold, italic); !style.empty())
            AddParam("style", style);
        AddParam("font", ComponentFontKeywords()[static_cast<size_t>(font)]);
        AddParam("bgcolor", ColorParam(m_crBack));
        return true;
    }
};

// What the test dialog builds with its defaults (400 by 100, no link).
inline BuiltComponent BuildTestComponent(CRazoruDoc* doc)
{
    TestComponentDlg dlg(doc, 0, nullptr);
    dlg.OnInitDialog();
    dlg.m_nWidth = 400;
    dlg.m_nHeight = 100;
    dlg.OnCommand(IDOK);
    return dlg.TakeResult();
}
