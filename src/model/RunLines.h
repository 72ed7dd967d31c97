// The recorded lines of a text run (its line table, which layout fills),
// walked once from the first.
#pragma once

class CElement;

// The first recorded line of run that ends at or after offset (the last
// line when none does), with the offsets where it starts and ends; line 0
// of the whole text when the run has no line table. One pass over the
// lines, so asking for the last line of a long run costs its length, not
// its length times its lines.
int FindRunLine(const CElement& run, int offset, int* start, int* end);
