// The tools commands: preview in the default browser, and the services the page tools call back.
#pragma once

#include <span>
#include <string>

#include "view/CommandTarget.h"

class CElement;

// View > Preview in Default Browser: the file a preview page's browser
// shows, else the page's preview copy (its own file while unmodified, else
// a "Vivadov%d.htm" copy in the run's folder), opened in the desktop's
// default browser. Says so when no browser could be started.
void OnPreviewInDefaultBrowser(CCommandTarget& target);

// Leaving in-place activation: pages are never embedded in another
// program here, so there is nothing to leave; always greyed.
void OnDeactivateInPlace(CCommandTarget& target);
CommandUi OnUpdateDeactivateInPlace(CCommandTarget& target);

// An INPUT after anchor with TYPE, VALUE and NAME as given and the kept
// attribute "onclick" holding script (put in quotes when it comes without
// them); the new element, or null when anchor is not in the page. The
// caller records the undo step and marks the page modified.
CElement* InsertOnclickButton(CCommandTarget& target, CElement* anchor, const std::string& name,
                              const std::string& type, const std::string& value, const std::string& script);

// Replaces the bytes [start, start + length) of the joined text of runs
// (consecutive text runs, in order) with text: the first run holding part
// of the range keeps what it had before the range, then text; the last one
// keeps what it had after the range; the runs between, and a last run left
// with nothing, are deleted. The page's selection is cleared and the
// changed paragraphs are laid out again. The caller records the undo step
// and marks the page modified.
void ReplaceTextSpan(CCommandTarget& target, std::span<CElement* const> runs, int start, int length,
                     const std::string& text);
