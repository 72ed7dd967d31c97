// The style editor on a page: a page open in a view (its HEAD may hold
// style rules), the run's temporary folder where the preview goes, the
// scripted dialog runner and prompts.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "PropertyDialogFixture.h"
#include "commands/StyleEditorSheet.h"
#include "commands/StyleNamePage.h"
#include "commands/StylePages.h"
#include "platform/ScriptedPrompts.h"
#include "text/StyleRecord.h"

class StyleEditorTest : public PropertyDialogTest {
protected:
    void SetUp() override
    {
        // A folder of this test's own: tests run side by side.
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_folder = std::filesystem::path(::testing::TempDir()) /
                   ("style-editor-" + std::to_string(::getpid()) + "-" + test->name());
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
        std::filesystem::create_directories(m_folder);
        OpenPage("");
    }
    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
        PropertyDialogTest::TearDown();
        const std::string errors = prompts.Check();
        EXPECT_TRUE(errors.empty()) << "prompts not as expected:\n" << errors;
    }

    // Opens a page whose HEAD holds head and whose BODY holds a paragraph.
    void OpenPage(const std::string& head)
    {
        s.reset();
        s = std::make_unique<editing::EditingSession>();
        ASSERT_TRUE(s->Open("<html><head>" + head + "</head><body><p>x</p></body></html>", 800)) << s->error;
        s->app.m_strTempFolder = m_folder.string();
    }

    std::string Preview() const
    {
        std::ifstream file(m_folder / CStyleEditorSheet::kPreviewFileName);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // Runs a sheet on record (started on firstPage) with the steps; its answer.
    int Run(CStyleEditorSheet& sheet, std::vector<Step> steps)
    {
        dialogs.Expect(CStyleEditorSheet::IDD, std::move(steps));
        return sheet.DoModal();
    }

    static int Tab(int tab) { return CPropertySheetCore::SelectPageCommand(tab); }

    CScriptedPrompts prompts;
    CPromptServiceScope promptScope{prompts};
    std::filesystem::path m_folder;
};
