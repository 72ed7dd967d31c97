// The application's page upload against a real FTP server: a refused
// log-in asks for the password, the upload goes on with the new one, and
// the application keeps it for the run only: it reaches no settings
// value, no message, no status text and no line on standard error.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "../servers/LocalFtpServer.h"
#include "platform/MemorySettingsStore.h"
#include "platform/ScriptedDialogs.h"
#include "platform/ScriptedPrompts.h"
#include "shell/RazoruApp.h"
#include "site/PasswordDlg.h"

namespace fs = std::filesystem;

namespace {

// Collects the status texts of the upload so that the test can search them for passwords. The hook
// hands the object over to its caller, so the texts go to a vector of the test's, which must
// outlive it.
class TextsStatus : public IRemoteStatus {
public:
    explicit TextsStatus(std::vector<std::string>& texts) : m_texts(texts) {}
    void SetStatusText(const std::string& text) override { m_texts.push_back(text); }
    bool PollCancelled() override { return false; }

private:
    std::vector<std::string>& m_texts;
};

} // namespace

TEST(RazoruAppUpload, ATypedPasswordIsKeptForTheRunOnly)
{
    // The process id keeps test processes running at the same time apart. Clearing the folder
    // first drops what an earlier process with the same id may have left.
    const fs::path root = fs::temp_directory_path() / ("vivadov-appupload-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "site");
    fs::create_directories(root / "server");
    fs::create_directories(root / "run");
    // The page names a.gif, so sending the page with its files must put two files on the server.
    std::ofstream(root / "site/page.htm") << "<img src=a.gif>";
    std::ofstream(root / "site/a.gif") << "GIF89a";
    CLocalFtpServer server((root / "server").string());
    ASSERT_TRUE(server.Available()) << server.Reason();

    CRazoruApp app;
    // A store in memory can be listed in full after SaveSettings, without touching the user's
    // settings.
    app.SetSettingsStore(std::make_unique<CMemorySettingsStore>());
    app.m_strTempFolder = (root / "run").string();
    std::vector<std::string> texts;
    app.m_MakeRemoteStatusHook = [&texts] { return std::make_unique<TextsStatus>(texts); };
    CScriptedDialogs dialogs;
    CDialogRunnerScope dialogScope(dialogs);
    CScriptedPrompts prompts;
    CPromptServiceScope promptScope(prompts);
    // The log-in dialog is expected once: the script types the server's real password and presses
    // OK.
    dialogs.Expect(CPasswordDlg::IDD,
                   {CScriptedDialogs::Step({{IDC_PASSWORD_TEXT, server.Password()}}, IDOK)});

    std::string user = server.User();
    // Wrong on purpose, so that the first log-in is refused. The upload takes it by reference and
    // leaves the accepted password in it, which is checked below.
    std::string password = "not-the-password";
    // The capture spans the upload and SaveSettings, as either could write a line.
    testing::internal::CaptureStderr();
    const bool sent = app.UploadPageWithFiles((root / "site/page.htm").string(), server.Url("www/page.htm"),
                                              user, password, true, true);
    app.SaveSettings();
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(sent);
    EXPECT_EQ(dialogs.Check(), "");
    EXPECT_EQ(prompts.Check(), "");
    EXPECT_TRUE(fs::exists(root / "server/www/page.htm"));
    EXPECT_TRUE(fs::exists(root / "server/www/a.gif"));
    EXPECT_EQ(password, server.Password());
    EXPECT_EQ(app.m_strRemotePassword, server.Password()) << "remembered for the run";

    const ISettingsStore& store = *app.GetSettingsStore();
    // The refused password is searched for as well as the accepted one, since a mistyped password
    // can be just as telling.
    for (const std::string& secret : {server.Password(), std::string("not-the-password")}) {
        for (const std::string& section : store.EnumerateSections())
            for (const std::string& key : store.EnumerateKeys(section))
                EXPECT_EQ(store.GetString(section, key, "").find(secret), std::string::npos)
                    << "[" << section << "] " << key;
        EXPECT_EQ(errors.find(secret), std::string::npos);
        for (const std::string& text : texts)
            EXPECT_EQ(text.find(secret), std::string::npos) << text;
    }
    fs::remove_all(root);
}
