// The page view as the target of its page commands.
#include "view/CommandTarget.h"

#include <memory>

#include "model/PageTree.h"
#include "model/RazoruDoc.h"
#include "platform/DialogCore.h"
#include "view/InputView.h"

// Forwards to the view it was made for and caches no answers, so a handler sees the view's state
// at the moment it asks. It holds a plain reference and must not outlive the view.
class CViewCommandTarget : public CCommandTarget {
public:
    explicit CViewCommandTarget(CInputView& view) : m_view(view) {}

    CInputView& View() override { return m_view; }
    CRazoruDoc* Document() override { return m_view.GetDocument(); }
    CPageTree* Tree() override { return Document() ? Document()->GetPageTree() : nullptr; }
    CElement* CurrentElement() override { return m_view.GetCurrentElement(); }
    CElement* BodyElement() override { return m_view.GetPaneBodyElement(); }
    bool HasPage() override { return m_view.GetDisplayedRoot() != nullptr; }
    bool InSourceMode() override { return m_view.InSourceMode(); }
    bool InPreviewMode() override { return m_view.InPreviewMode(); }
    bool KeyRepeatPending() override { return m_view.IsKeyRepeatPending(); }
    ISourcePane* SourcePane() override { return m_view.GetSourcePane(); }
    // The tree does the recording. Without a document there is no tree and the result is false; a
    // caller must then not call DiscardNewestUndo, which would remove an earlier step.
    bool RecordUndo(int action, CElement* element) override
    {
        CPageTree* tree = Tree();
        return tree && tree->RecordUndo(&m_view, action, element, 1);
    }
    void DiscardNewestUndo() override { m_view.DiscardNewestUndo(); }
    void SetModified(bool modified) override { m_view.SetModified(modified); }
    void InvalidateElement(CElement* element, bool wholePage, bool clearSelection, bool updateNow) override
    {
        m_view.InvalidateElement(element, wholePage, clearSelection, updateNow);
    }
    void InvalidateClientArea() override { m_view.InvalidateClientArea(); }
    // Without a window link the command is dropped silently.
    void PostCommand(int command) override
    {
        if (CViewWindowLink* link = m_view.WindowLink())
            link->PostCommand(command);
    }
    IDialogRunner& Dialogs() override { return GetDialogRunner(); }
    // A reference to the view's own member, so what one command stores there is still found by the
    // next.
    ViewCommandMemory& CommandMemory() override { return m_view.m_commandMemory; }
    IEditCommandQueries* EditQueries() override { return m_view.m_screen.m_pEditQueries; }

private:
    CInputView& m_view;
};

CCommandTarget& CInputView::CommandTarget()
{
    // Made on first use and then reused, so later calls return the same object.
    if (!m_pCommandTarget)
        m_pCommandTarget = std::make_unique<CViewCommandTarget>(*this);
    return *m_pCommandTarget;
}
