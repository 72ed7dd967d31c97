/*
 * Reports the steps of an open to the progress interface. Both steps go through Step, which begins
 * the busy state on the first call only and then shows the text; the destructor ends what was
 * begun.
 */
#include "shell/PageOpening.h"

#include "document/RazoruDocPaths.h"
#include "platform/StringTable.h"
#include "util/StringIds.h"

CPageOpening::CPageOpening(IOpenProgress* progress, const std::string& path)
    : m_pProgress(progress), m_strName(docfile::FileNameOf(path))
{
}

CPageOpening::~CPageOpening()
{
    // m_bBusy becomes true only when there is a progress object, so the pointer needs no test of
    // its own here.
    if (m_bBusy)
        m_pProgress->EndBusy();
}

void CPageOpening::Reading()
{
    Step(IDS_OPEN_READING, "Reading %s...");
}

void CPageOpening::LayingOut()
{
    Step(IDS_OPEN_LAYING_OUT, "Laying out %s...");
}

void CPageOpening::Step(unsigned textId, const char* fallback)
{
    if (!m_pProgress)
        return;
    if (!m_bBusy) {
        m_pProgress->BeginBusy();
        m_bBusy = true;
    }
    m_pProgress->ShowStatus(docfile::FormatText(LoadStringOr(textId, fallback), m_strName));
}
