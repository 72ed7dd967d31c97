// What the page commands keep on a view between one call and the next:
// where a text search goes on, what source mode must restore, the toggles'
// marks, the applet a component command edits and the outside editor's
// watch. The view owns one; commands reach it through
// CCommandTarget::CommandMemory().
#pragma once

#include <memory>

#include "view/ViewScreenState.h"

class CElement;

// The watch over copies of pictures that an outside image editor has open
// (commands/ComposeImage.h). The view's timer kTimerId ticks go to it; the
// view owns it, so the watch ends with the page.
class IComposerWatch {
public:
    virtual ~IComposerWatch() = default;
    static constexpr int kTimerId = 0x5C02;
    static constexpr int kIntervalMs = 500;
    virtual void OnWatchTimer() = 0;
};

struct ViewCommandMemory {
    // Set by Undo; cleared by a selection deletion and a format change.
    bool m_bRedoAllowed = false;

    // Source mode: set when the page was loaded straight into the source
    // pane; the page view's scroll state, kept while source mode shows;
    // the caret's element (by serial) and offset when source mode was
    // entered, so that a return without an edit puts the caret back.
    bool m_bLoadedAsSource = false;
    CViewWindowLink::ScrollState m_savedPageScroll;
    int m_nSourceReturnSerial = 0;
    int m_nSourceReturnOffset = 0;

    // Page text search: where the next line group is gathered (null: from
    // the selection or the caret); set at the start of every search.
    CElement* m_pSearchPosition = nullptr;
    bool m_bSearchStarting = false;

    // Set by the format toggles, cleared when the left button is released
    // in the page: meanwhile the alignment marks follow the typing format.
    bool m_bFormatCommandUsed = false;

    // Where the generated names of new form fields start their search for
    // a free number, each 1 for a new view: edit boxes ("E%d"), text areas
    // ("F%d"), check boxes ("C%d"), radio buttons ("R%d"), list boxes
    // ("L%d").
    struct FormFieldCounters {
        int editBox = 1;
        int textArea = 1;
        int checkBox = 1;
        int radio = 1;
        int listBox = 1;
    } m_formFieldCounters;

    // The number of the next data-bound component's OBJECT ("TDC%d" or
    // "RDS%d"), 0 for a new view; both kinds share it.
    int m_nDataObjectCounter = 0;

    // The APPLET a component command edits instead of inserting a new one.
    CElement* m_pComponentBeingEdited = nullptr;

    // The hot spot (an AREA, by serial; 0 none) of the current image's map
    // that the last right click or double click on the image fell on: the
    // Hyperlink command then edits that hot spot's link, not the image's.
    // A left press forgets it; the Hyperlink command uses it once.
    int m_nPointedHotSpot = 0;

    // Compose Image: the watch over the copies open in an outside editor;
    // null before the first.
    std::unique_ptr<IComposerWatch> m_pComposerWatch;
};
