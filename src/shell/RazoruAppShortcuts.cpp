// Small helpers of the application object for the docking panels: the Ctrl
// shortcuts a panel passes on, and the Inventory refresh.
#include "model/Element.h"
#include "model/TagTable.h"
#include "util/CommandIds.h"
#include "shell/RazoruApp.h"

// Turns a Ctrl key press into a command id, recognises applet elements and runs the Inventory
// refresh hook. The key mapping sends nothing itself: the caller gets a filled-in shortcut to act
// on. An unmapped key, or a key without Ctrl, gives back the shortcut as default-constructed.
CRazoruApp::CtrlShortcut CRazoruApp::ForwardCtrlShortcut(int ch, bool ctrlHeld, bool hasWindow)
{
    CtrlShortcut shortcut;
    if (!ctrlHeld)
        return shortcut;
    if (ch >= 'a' && ch <= 'z')
        ch -= 'a' - 'A';
    switch (ch) {
    case 'A': shortcut.command = ID_EDIT_SELECT_ALL; break;
    case 'Y': shortcut.command = ID_EDIT_REDO; break;
    case 'C': shortcut.command = ID_EDIT_COPY; break;
    case 'F': shortcut.command = ID_EDIT_FIND; break;
    case 'H': shortcut.command = ID_EDIT_REPLACE; break;
    case 'N': shortcut.command = ID_FILE_NEW; break;
    case 'O': shortcut.command = ID_FILE_OPEN; break;
    case 'P': shortcut.command = ID_FILE_PRINT; break;
    case 'S': shortcut.command = ID_FILE_SAVE; break;
    case 'V': shortcut.command = ID_EDIT_PASTE; break;
    case 'X': shortcut.command = ID_EDIT_CUT; break;
    case 'Z': shortcut.command = ID_EDIT_UNDO; break;
    case 'E':
        // Ctrl+E is the one key aimed at the window, so without a window it stays unmapped like
        // any unknown letter.
        if (hasWindow) {
            shortcut.command = ID_EDIT_MODE;
            shortcut.toWindow = true;
        }
        break;
    default: break;
    }
    return shortcut;
}

bool CRazoruApp::IsAppletElement(const CElement* element)
{
    return element && element->GetTagCode() == TAG_APPLET;
}

void CRazoruApp::RefreshInventoryIfVisible()
{
    // The refresh is optional: with no hook set the call does nothing.
    if (m_RefreshInventoryHook)
        m_RefreshInventoryHook();
}
