// A component dialog run on a page through the scripted dialog runner:
// the APPLET it built (attributes and PARAMs in order), and a page that
// holds that output again, for reading it back.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "PropertyDialogFixture.h"
#include "commands/ComponentDlg.h"
#include "elements/ObjectElements.h"
#include "model/TagTable.h"
#include "platform/ScriptedPrompts.h"
#include "util/QuoteText.h"

class ComponentDialogTest : public PropertyDialogTest {
public:
    using Params = std::vector<std::pair<std::string, std::string>>;
    struct Output {
        bool built = false;
        std::string code, name, width, height, align;
        Params params;
    };

protected:
    void SetUp() override { Open("<p>café</p>"); }
    void TearDown() override
    {
        PropertyDialogTest::TearDown();
        const std::string unasked = prompts.Check();
        EXPECT_TRUE(unasked.empty()) << "prompt script not followed:\n" << unasked;
    }

    // Runs dialog with steps; what it built (built false when nothing).
    Output Run(CComponentDlg& dialog, std::vector<Step> steps, int expected = IDOK)
    {
        dialogs.Expect(dialog.GetTemplateId(), std::move(steps));
        EXPECT_EQ(dialog.DoModal(), expected);
        Output out;
        if (CAppletElement* applet = dialog.GetResult()) {
            out.built = true;
            out.code = std::string(applet->m_strCode);
            out.name = applet->GetName();
            out.width = std::string(applet->m_strWidth);
            out.height = std::string(applet->m_strHeight);
            out.align = applet->GetAlignText();
            out.params = dialog.ResultParams();
        }
        return out;
    }

    // Opens a page holding output's APPLET and answers that APPLET.
    CAppletElement* OpenWith(const Output& out)
    {
        std::string html = "<p><applet code=\"" + out.code + "\" name=\"" + out.name +
                           "\" width=" + out.width + " height=" + out.height;
        if (!out.align.empty())
            html += " align=" + out.align;
        html += ">";
        for (const auto& [name, value] : out.params)
            html += "<param name=\"" + name + "\" value=\"" + Escaped(StripQuotes(value)) + "\">";
        html += "</applet></p>";
        Open(html);
        return dynamic_cast<CAppletElement*>(Find(TAG_APPLET));
    }

    // The dialog's controls after its initialisation, for the run n.
    const DialogControls& Shown(size_t n = 0) { return dialogs.ShownDialogs().at(n).initial; }

    CScriptedPrompts prompts;
    CPromptServiceScope promptScope{prompts};

private:
    static std::string Escaped(const std::string& text)
    {
        std::string out;
        for (char c : text)
            out += c == '"' ? std::string("&quot;") : c == '&' ? std::string("&amp;") : std::string(1, c);
        return out;
    }
};
