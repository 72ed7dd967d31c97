/*
 * Routes one insert command by the view's mode: tag text typed into the source, or a modal dialog
 * on the document.
 */
#include "commands/PagePropertiesCommands.h"

#include "commands/InsertMetaDlg.h"
#include "commands/ParagraphFormatsShared.h"
#include "view/InputView.h"

void OnInsertMeta(CCommandTarget& target)
{
    CInputView& view = target.View();
    if (target.InSourceMode()) {
        paragraph_formats::TypeIntoSource(view, "<META>");
        return;
    }
    CInsertMetaDlg dialog(&view, target.Document());
    dialog.DoModal();
}
