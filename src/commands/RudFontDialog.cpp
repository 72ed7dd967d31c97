/*
 * Holds the state of a font dialog: face, bold, italic and a size from 1 to 7. The check boxes and
 * the face travel through DoDataExchange, but the size does not: it changes through OnCommand,
 * which turns the size box's text into a row index for SelectSize. SelectSize then updates the
 * size, the sample's pixel height and the shown number together.
 */
#include "commands/RudFontDialog.h"

#include <algorithm>

#include "platform/StringTable.h"
#include "util/StringIds.h"

namespace {

// Indexed by size minus 1, like kSizeTextIds and the fallback texts, so the three must keep the
// same length and order.
constexpr int kPoints[] = {8, 10, 12, 14, 18, 24, 36};
constexpr unsigned kSizeTextIds[] = {IDS_FONT_SIZE1, IDS_FONT_SIZE2, IDS_FONT_SIZE3, IDS_FONT_SIZE4, IDS_FONT_SIZE5, IDS_FONT_SIZE6, IDS_FONT_SIZE7};
constexpr size_t kMaxFaceLength = 31;

// The size a typed character chooses: '1' to '7' themselves, '8' and
// above 7, anything else 1.
int SizeOfTypedCharacter(char c)
{
    if (c >= '1' && c <= '7')
        return c - '0';
    if (c >= '8' && c <= '9')
        return 7;
    return 1;
}

// face cut to at most kMaxFaceLength bytes, on a character boundary.
std::string ShortFace(const std::string& face)
{
    if (face.size() <= kMaxFaceLength)
        return face;
    // Steps back while the first byte cut off is a UTF-8 continuation byte. A two-byte character
    // at bytes 30 and 31 moves the cut from 31 to 30 and is dropped whole.
    size_t cut = kMaxFaceLength;
    while (cut > 0 && (static_cast<unsigned char>(face[cut]) & 0xC0) == 0x80)
        --cut;
    return face.substr(0, cut);
}

} // namespace

CRudFontDialog::CRudFontDialog(const std::string& face, int size, bool bold, bool italic)
    : m_strFace(ShortFace(face)), m_nSize(std::clamp(size, 1, 7)),
      m_bBold(bold ? 1 : 0), m_bItalic(italic ? 1 : 0)
{
}

std::vector<std::string> CRudFontDialog::SizeTexts()
{
    static const char* const kFallback[] = {"1 (8 pts)",  "2 (10 pts)", "3 (12 pts)", "4 (14 pts)",
                                            "5 (18 pts)", "6 (24 pts)", "7 (36 pts)"};
    std::vector<std::string> texts;
    for (size_t i = 0; i < std::size(kSizeTextIds); ++i)
        texts.push_back(LoadStringOr(kSizeTextIds[i], kFallback[i]));
    return texts;
}

int CRudFontDialog::SizeToPixels(int size, int pixelsPerInch)
{
    const int points = kPoints[std::clamp(size, 1, 7) - 1];
    // A point is 1/72 inch, and adding 0.5 rounds: size 1 at 96 pixels per inch is 8 / 72 * 96 =
    // 10.67, giving 11.
    return static_cast<int>(points / 72.0 * pixelsPerInch + 0.5);
}

void CRudFontDialog::OnInitDialog()
{
    m_nSize = std::clamp(m_nSize, 1, 7);
    UpdateData(false);
    SelectSize(m_nSize - 1);
}

void CRudFontDialog::DoDataExchange(CDataExchange& dx)
{
    dx.Items(IDC_RF_FACE, m_faces);
    dx.Text(IDC_RF_FACE, m_strFace);
    dx.Items(IDC_RF_SIZE_LIST, SizeTexts());
    dx.Check(IDC_RF_BOLD, m_bBold);
    dx.Check(IDC_RF_ITALIC, m_bItalic);
    if (dx.m_bSaveAndValidate)
        m_strFace = ShortFace(m_strFace);
}

void CRudFontDialog::SelectSize(int index)
{
    m_nSize = std::clamp(index + 1, 1, 7);
    m_nSamplePixels = SizeToPixels(m_nSize, m_nPixelsPerInch);
    // Replaces a chosen row's long text, such as "3 (12 pts)", with the bare number.
    m_controls.text[IDC_RF_SIZE_LIST] = std::to_string(m_nSize);
}

int CRudFontDialog::OnCommand(int id)
{
    if (id != IDC_RF_SIZE_LIST)
        return CDialogCore::OnCommand(id);
    // A row chosen from the list shows its whole text; anything else was
    // typed, and its first character decides.
    const std::string text = m_controls.text[IDC_RF_SIZE_LIST];
    const std::vector<std::string> rows = SizeTexts();
    const auto row = std::find(rows.begin(), rows.end(), text);
    // The bare number matches no fallback row, but read as typed text it gives the same size
    // again. Only the first character counts, so "12" chooses size 1, as does an empty box.
    if (row != rows.end())
        SelectSize(static_cast<int>(row - rows.begin()));
    else
        SelectSize(SizeOfTypedCharacter(text.empty() ? '\0' : text.front()) - 1);
    return 0;
}
