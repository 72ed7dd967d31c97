// New text runs the editing code links into the page: a run of text in a
// format, and the no-break space kept for the caret in an empty container.
#include <memory>
#include <string>

#include "model/ElementFactory.h"
#include "model/RazoruDoc.h"
#include "model/TagTable.h"
#include "util/Utf8Boundary.h"
#include "view/InputView.h"

std::unique_ptr<CElement> CInputView::MakeTextRun(const std::string& text, const TextFormat& format,
                                                  bool placeholder)
{
    std::unique_ptr<CElement> run = CreateElementOfTag(m_pDocument, TAG_TEXT);
    if (!run)
        return nullptr;
    m_pDocument->ApplyTextFormatToRun(run.get(), nullptr, &format);
    run->Format() = format;
    run->Format().fontSlot = -1;
    run->SetText(text);
    run->SetCaret(0, 0, 0);
    run->SetLayoutFlags(LAYOUT_LAID_OUT);
    run->SetPlaceholder(placeholder);
    return run;
}

CElement* CInputView::AppendCaretBlank(CElement* parent, const TextFormat& format)
{
    if (!parent || !m_pDocument)
        return nullptr;
    std::unique_ptr<CElement> made = MakeTextRun(std::string(kNoBreakSpace), format, true);
    if (!made)
        return nullptr;
    made->SetImplied(true);
    CElement* run = made.get();
    m_pDocument->AppendChild(parent, std::move(made));
    return run;
}
