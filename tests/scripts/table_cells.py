#!/usr/bin/env python3
"""Prints the cells of the first table of an HTML file, row by row: each
cell as its text (blanks joined to one) and "@" its first column.

    table_cells.py grid FILE     columns as the HTML table rules place the
                                 cells (row groups, COLSPAN, ROWSPAN)
    table_cells.py layout FILE   columns from a browser's layout: the file is
                                 a DOM dump whose cells carry data-left (the
                                 left edge each cell was drawn at); a
                                 cell's column is the rank of its left edge

One line per row, cells separated by " | "."""
import sys
from html.parser import HTMLParser


class Cells(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.depth = 0
        self.groups = []  # each a list of rows, each a list of cells
        self.cell = None
        self.explicit = False

    def _rows(self):
        if not self.groups:
            self.groups.append([])
        return self.groups[-1]

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag == "table":
            self.depth += 1
            return
        if self.depth != 1:
            return
        if tag in ("thead", "tbody", "tfoot"):
            self.groups.append([])
            self.explicit = True
        elif tag == "tr":
            if not self.explicit and not self.groups:
                self.groups.append([])
            self._rows().append([])
            self.cell = None
        elif tag in ("td", "th"):
            rows = self._rows()
            if not rows:
                rows.append([])
            self.cell = {"text": "", "colspan": span(attrs.get("colspan"), 1),
                         "rowspan": span(attrs.get("rowspan"), 1), "left": attrs.get("data-left")}
            rows[-1].append(self.cell)
        elif tag == "br" and self.cell is not None:
            self.cell["text"] += " "

    def handle_endtag(self, tag):
        if tag == "table":
            self.depth -= 1
        elif self.depth == 1 and tag in ("thead", "tbody", "tfoot"):
            self.explicit = False
            self.groups.append([])
        elif self.depth == 1 and tag in ("td", "th"):
            self.cell = None

    def handle_data(self, data):
        if self.cell is not None and self.depth == 1:
            self.cell["text"] += data


def span(text, default):
    try:
        return max(int(str(text).strip()), 1) if text is not None else default
    except ValueError:
        return default


def grid_columns(groups):
    """Places each cell at its first free column, as browsers form tables."""
    for rows in groups:
        taken = set()
        for r, row in enumerate(rows):
            x = 0
            for cell in row:
                while (r, x) in taken:
                    x += 1
                cell["column"] = x
                last = min(r + cell["rowspan"], len(rows))
                for rr in range(r, last):
                    for k in range(x, x + cell["colspan"]):
                        taken.add((rr, k))
                x += cell["colspan"]


def layout_columns(groups):
    lefts = sorted({round(float(c["left"])) for rows in groups for row in rows for c in row if c["left"]})
    for rows in groups:
        for row in rows:
            for cell in row:
                cell["column"] = lefts.index(round(float(cell["left"]))) if cell["left"] else "?"


def main():
    mode, path = sys.argv[1], sys.argv[2]
    parser = Cells()
    with open(path, encoding="utf-8", errors="replace") as f:
        parser.feed(f.read())
    groups = [rows for rows in parser.groups if rows]
    (grid_columns if mode == "grid" else layout_columns)(groups)
    for rows in groups:
        for row in rows:
            print(" | ".join("%s@%s" % (" ".join(c["text"].split()), c["column"]) for c in row))


main()
