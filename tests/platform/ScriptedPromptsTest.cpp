/*
 * Checks how message boxes are answered by a script instead of a user. Production code asks
 * GetPromptService() for the current service; CPromptScript makes itself that service while it
 * lives, and turns any deviation from the script into a test failure. CScriptedPrompts is the
 * queue below it: used directly, it only collects deviations for Check(), so a test can inspect
 * them without failing. The current service is global state, so scopes must nest and end in
 * reverse order.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "PromptScript.h"

TEST(ScriptedPrompts, AnswersQueuedPromptsInOrder)
{
    CPromptScript script;
    // The expected text need only be a part of the one shown: this piece matches the longer
    // question below.
    script.Expect("save modified frames", IDCANCEL);
    script.Expect("Print failed", IDOK);
    IPromptService& prompts = GetPromptService();
    EXPECT_EQ(prompts.MessageBox("Do you want to save modified frames in container(a.htm)?",
                                 PromptButtons::YesNoCancel, PromptIcon::Question),
              IDCANCEL);
    EXPECT_EQ(prompts.MessageBox("Print failed", PromptButtons::OK, PromptIcon::Error), IDOK);
    ASSERT_EQ(script.Shown().size(), 2u);
    EXPECT_EQ(script.Shown()[0].buttons, PromptButtons::YesNoCancel);
    EXPECT_EQ(script.Shown()[0].icon, PromptIcon::Question);
    EXPECT_EQ(script.Shown()[1].text, "Print failed");
}

TEST(ScriptedPrompts, DeviationsAreRecorded)
{
    struct Case {
        const char* expectedText; // null: nothing announced
        int answer;
        const char* shownText; // null: nothing shown
        const char* error;
        const char* why;
    } cases[] = {
        {nullptr, 0, "Memory low.", "unexpected prompt", "a prompt nobody announced"},
        {"Connection failed!", IDOK, "Memory low.", "was expected", "another prompt came first"},
        {"Memory low.", IDYES, "Memory low.", "is not offered", "Yes is not a button of an OK box"},
        {"Memory low.", IDOK, nullptr, "was not shown", "an announced prompt never came"},
    };
    for (const auto& c : cases) {
        CScriptedPrompts prompts;
        if (c.expectedText)
            prompts.Expect(c.expectedText, c.answer);
        if (c.shownText) {
            // Each wrong prompt still gets an answer, so the code under test can run on; here even
            // the scripted IDYES yields IDOK.
            EXPECT_EQ(prompts.MessageBox(c.shownText), IDOK) << c.why << ": answered as if closed";
        }
        const std::string errors = prompts.Check();
        EXPECT_NE(errors.find(c.error), std::string::npos) << c.why << "; got: " << errors;
    }
}

TEST(ScriptedPrompts, TestHelperFailsTheTestOnAnUnexpectedPrompt)
{
    EXPECT_NONFATAL_FAILURE(
        {
            CPromptScript script;
            GetPromptService().MessageBox("Invalid HTML file format.");
        },
        "unexpected prompt");
    // A missing prompt is known only when the script ends, so the script must be destroyed inside
    // this statement for the failure to be caught.
    EXPECT_NONFATAL_FAILURE(
        {
            CPromptScript script;
            script.Expect("Memory low.", IDOK);
        },
        "was not shown");
}

TEST(ScriptedPrompts, ScopeRestoresThePreviousService)
{
    CScriptedPrompts outer;
    {
        CPromptServiceScope outerScope(outer);
        {
            CScriptedPrompts inner;
            // Declared after inner, so it is destroyed first and the outer service is back before
            // inner goes away.
            CPromptServiceScope innerScope(inner);
            EXPECT_EQ(&GetPromptService(), &inner);
        }
        EXPECT_EQ(&GetPromptService(), &outer);
    }
    // Without a service, a prompt is answered as if the box were closed.
    EXPECT_EQ(GetPromptService().MessageBox("x", PromptButtons::YesNo), IDNO);
    EXPECT_EQ(GetPromptService().MessageBox("x", PromptButtons::RetryCancel), IDCANCEL);
}
