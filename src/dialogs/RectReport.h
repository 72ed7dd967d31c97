// The files in which window tests find the program's buttons and controls
// (VIVADOV_BAR_RECTS, VIVADOV_DIALOG_RECTS): one "name x y width height"
// line per shown item, in screen pixels, rewritten only when it changes.
#pragma once

#include <cstdio>
#include <string>

#include <wx/gdicmn.h>

class wxWindow;

inline void AppendRectLine(std::string& text, const std::string& name, const wxRect& rect)
{
    text += name + " " + std::to_string(rect.x) + " " + std::to_string(rect.y) + " " + std::to_string(rect.width) +
            " " + std::to_string(rect.height) + "\n";
}

// Writes text to path unless it equals last (then updated).
inline void WriteRectReport(const std::string& path, const std::string& text, std::string& last)
{
    if (text == last)
        return;
    last = text;
    if (FILE* file = std::fopen(path.c_str(), "w")) {
        std::fputs(text.c_str(), file);
        std::fclose(file);
    }
}

// With VIVADOV_DIALOG_RECTS set: while window is shown, the places of its
// controls go to that file, "id x y width height" per shown control with an
// id of its own, "item:N ..." per item of an icon list and "dialog x y
// width height", rewritten on a change. With VIVADOV_DIALOG_LOG set, its
// title is added to that file, a line each time it shows.
void ReportControlRectsOnIdle(wxWindow& window);
// The same into the file the environment variable named variable gives;
// the rows of report lists shown go there too, "row:ID:TEXT" with the
// text of the row's first column, and the panes of a status bar,
// "status:N:TEXT" with the text pane N shows.
void ReportControlRectsOnIdle(wxWindow& window, const char* variable);
