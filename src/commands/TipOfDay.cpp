/*
 * Cleans a tips text down to one tip per line, picks the line a running counter points at, and
 * works out where the dialog's parts go. Load reads the file and hands it to LoadText, which
 * cleans it and calls SelectTip; OnNextTip moves the counter on and selects again. The counter and
 * the show setting are references to the caller's ints, which must outlive the dialog.
 */
#include "commands/TipOfDay.h"

#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "util/AtomicFile.h"
#include "util/StringIds.h"

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

} // namespace

// For example "# c\r\n\r\nA \r\nB" becomes "# c\nA\nB" in the loop and "A\nB" once the comment
// line is cut.
std::string CleanTipsText(std::string text)
{
    std::string cleaned;
    cleaned.reserve(text.size());
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find_first_of("\r\n", start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        while (!line.empty() && IsBlank(line.back()))
            line.pop_back();
        if (end == std::string::npos) {
            // A last line without a line break stays, never to be shown.
            cleaned += line;
            break;
        }
        // Empty (or blank) lines never count.
        if (!line.empty())
            cleaned += line + '\n';
        // A "\r\n" pair is one break of two characters; a lone "\r" or "\n" is one.
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    const size_t first = cleaned.find_first_not_of(" \t");
    cleaned.erase(0, first == std::string::npos ? cleaned.size() : first);
    // A first line starting with "#" is a comment.
    if (!cleaned.empty() && cleaned.front() == '#') {
        const size_t end = cleaned.find('\n');
        cleaned.erase(0, end == std::string::npos ? cleaned.size() : end + 1);
    }
    return cleaned;
}

CTipOfDayDlg::CTipOfDayDlg(int& numTipDay, int& showTipDay)
    : m_bShowAtStartup(showTipDay ? 1 : 0), m_nNumTipDay(numTipDay), m_bShowTipDay(showTipDay)
{
}

CTipOfDayDlg::~CTipOfDayDlg()
{
    ++m_nNumTipDay;
}

std::string CTipOfDayDlg::TipsFilePath(const std::string& dataFolder)
{
    std::string folder = dataFolder;
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder + LoadStringOr(IDS_TIPS_FILE, "VivadovTips.txt");
}

bool CTipOfDayDlg::Load(const std::string& path)
{
    std::string text;
    // A true answer from ReadWholeFile counts as failure.
    if (path.empty() || ReadWholeFile(path, text)) {
        GetPromptService().MessageBox(path + " Not Found.", PromptButtons::OK);
        return false;
    }
    return LoadText(std::move(text));
}

bool CTipOfDayDlg::LoadText(std::string text)
{
    m_text = CleanTipsText(std::move(text));
    if (!SelectTip(m_nNumTipDay))
        return false;
    m_bShowAtStartup = m_bShowTipDay ? 1 : 0;
    return true;
}

bool CTipOfDayDlg::SelectTip(int n)
{
    if (n < 0)
        n = 0;
    m_strTip.clear();
    size_t start = 0;
    // Steps over n line breaks. With "A\nB\n" and n = 2, start goes 0, 2, 4; 4 is the text's end,
    // so the choice goes back to tip 0.
    for (int passed = 0; passed < n && start != std::string::npos; ++passed) {
        const size_t end = m_text.find('\n', start);
        start = end == std::string::npos ? end : end + 1;
    }
    const size_t end = start < m_text.size() ? m_text.find('\n', start) : std::string::npos;
    if (end == std::string::npos) {
        m_nNumTipDay = 0;
        if (m_text.find('\n') == std::string::npos) {
            GetPromptService().MessageBox("Corruppted Tips File", PromptButtons::OK);
            return false;
        }
        return SelectTip(0);
    }
    m_strTip = m_text.substr(start, end - start);
    while (!m_strTip.empty() && IsBlank(m_strTip.back()))
        m_strTip.pop_back();
    return true;
}

bool CTipOfDayDlg::OnNextTip()
{
    // The destructor adds one more, so closing on tip 4 stores 5.
    ++m_nNumTipDay;
    return SelectTip(m_nNumTipDay);
}

void CTipOfDayDlg::OnClose()
{
    m_bShowTipDay = m_bShowAtStartup ? 1 : 0;
}

TipOfDayLayout LayOutTipOfDay(const CRect& client, const CRect& closeButton)
{
    TipOfDayLayout layout;
    // For a client of (0, 0, 300, 200) and a button with right 290 and top 170, the margin is 10
    // and the area (10, 10, 290, 160). That gives strip 46, heading 30 and tip (61, 46, 287, 159).
    const int margin = client.right - closeButton.right;
    CRect area(client.left, client.top, client.right, closeButton.top);
    area = CRect(area.left + margin, area.top + margin, area.right - margin, area.bottom - margin);
    layout.area = area;
    const int w = area.right - area.left;
    const int h = area.bottom - area.top;
    layout.strip = static_cast<int>(static_cast<float>(w) * 0.16666667f);
    layout.heading = static_cast<int>(static_cast<float>(h) * 0.2f);
    const CRect rest(area.left + layout.strip, area.top + layout.heading + 1, area.right, area.bottom);
    layout.tip = CRect(rest.left + 5, rest.top + 5, rest.left + 5 + (rest.right - rest.left - 8),
                       rest.top + 5 + (rest.bottom - rest.top - 6));
    return layout;
}
