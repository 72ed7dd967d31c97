// The grid of the first table of written HTML as a browser forms it: row
// groups (THEAD, TBODY, TFOOT, and the TBODY browsers imply around loose
// rows), each cell at the first free column of its row, COLSPAN and
// ROWSPAN read as browsers read them (a ROWSPAN of 0 runs to the end of its
// group, and no ROWSPAN reaches past its group). It tells whether every row
// covers the table's width once, and what each cell holds: the pieces of
// its text between line breaks ("labels"). It reads the HTML itself, not
// through the editor's reader, so that it checks what a browser would show.
#pragma once

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

namespace table_check {

struct GridCell {
    std::vector<std::string> labels; // its text's pieces, blanks left out
    int row = 0;
    int column = 0;
    int rowSpan = 1;
    int colSpan = 1;
    int group = 0;
    int LastRow() const { return row + rowSpan - 1; }
    int LastColumn() const { return column + colSpan - 1; }
};

class BrowserTableGrid {
public:
    // Reads the first TABLE of html (a missing table gives an empty grid).
    explicit BrowserTableGrid(const std::string& html) { Read(html); }

    const std::vector<GridCell>& Cells() const { return m_cells; }
    int RowCount() const { return static_cast<int>(m_rows.size()); }
    int Width() const { return m_width; }
    bool HasTable() const { return m_hasTable; }
    // Index of the row group of each row.
    int GroupOfRow(int row) const { return m_rows[row]; }

    // Empty when every row covers columns 0 to the width exactly once;
    // else what is wrong, and where.
    std::string Unevenness() const
    {
        std::vector<std::vector<int>> count(RowCount(), std::vector<int>(m_width, 0));
        for (const GridCell& c : m_cells)
            for (int r = c.row; r <= c.LastRow(); ++r)
                for (int k = c.column; k <= c.LastColumn(); ++k)
                    ++count[r][k];
        for (int r = 0; r < RowCount(); ++r)
            for (int k = 0; k < m_width; ++k)
                if (count[r][k] != 1)
                    return "row " + std::to_string(r + 1) + " column " + std::to_string(k + 1) +
                           (count[r][k] == 0 ? " is empty" : " is covered twice");
        return {};
    }

    // Every label, cell by cell in row order and in each row left to right.
    std::vector<std::string> Labels() const
    {
        std::vector<std::string> out;
        for (const GridCell& c : m_cells)
            out.insert(out.end(), c.labels.begin(), c.labels.end());
        return out;
    }

    // The cell holding a label, or null.
    const GridCell* CellWith(const std::string& label) const
    {
        for (const GridCell& c : m_cells)
            if (std::find(c.labels.begin(), c.labels.end(), label) != c.labels.end())
                return &c;
        return nullptr;
    }

    // The grid, row by row: each slot's first label ("." for an empty
    // cell, "_" for a hole), for messages.
    std::string Picture() const
    {
        std::vector<std::vector<std::string>> slots(RowCount(), std::vector<std::string>(m_width, "_"));
        for (const GridCell& c : m_cells)
            for (int r = c.row; r <= c.LastRow(); ++r)
                for (int k = c.column; k <= c.LastColumn(); ++k)
                    slots[r][k] = c.labels.empty() ? "." : c.labels.front();
        std::string out;
        for (int r = 0; r < RowCount(); ++r) {
            out += "  g" + std::to_string(m_rows[r]) + ":";
            for (const std::string& s : slots[r])
                out += " " + s;
            out += "\n";
        }
        return out;
    }

private:
    struct Tag {
        std::string name; // lower case, "/" first for an end tag
        std::map<std::string, std::string> attributes;
    };

    static std::string Lower(std::string s)
    {
        for (char& c : s)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    }

    static Tag ParseTag(const std::string& inside)
    {
        Tag tag;
        size_t i = 0;
        while (i < inside.size() && !std::isspace(static_cast<unsigned char>(inside[i])) && inside[i] != '/')
            ++i;
        if (i == 0 && !inside.empty() && inside[0] == '/') {
            i = 1;
            while (i < inside.size() && !std::isspace(static_cast<unsigned char>(inside[i])))
                ++i;
        }
        tag.name = Lower(inside.substr(0, i));
        while (i < inside.size()) {
            while (i < inside.size() && (std::isspace(static_cast<unsigned char>(inside[i])) || inside[i] == '/'))
                ++i;
            size_t start = i;
            while (i < inside.size() && inside[i] != '=' && !std::isspace(static_cast<unsigned char>(inside[i])))
                ++i;
            const std::string name = Lower(inside.substr(start, i - start));
            std::string value;
            if (i < inside.size() && inside[i] == '=') {
                ++i;
                if (i < inside.size() && (inside[i] == '"' || inside[i] == '\'')) {
                    const char quote = inside[i++];
                    start = i;
                    while (i < inside.size() && inside[i] != quote)
                        ++i;
                    value = inside.substr(start, i - start);
                    ++i;
                } else {
                    start = i;
                    while (i < inside.size() && !std::isspace(static_cast<unsigned char>(inside[i])))
                        ++i;
                    value = inside.substr(start, i - start);
                }
            }
            if (!name.empty())
                tag.attributes[name] = value;
        }
        return tag;
    }

    // A non-negative integer as browsers read one: blanks, an optional
    // "+", digits; -1 when there are none.
    static long ParseSpan(const std::string& text)
    {
        size_t i = 0;
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
            ++i;
        if (i < text.size() && text[i] == '+')
            ++i;
        if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i])))
            return -1;
        long value = 0;
        for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
            value = std::min(value * 10 + (text[i] - '0'), 1000000L);
        return value;
    }

    static std::string Trimmed(const std::string& text)
    {
        std::string out = text;
        // A no-break space counts as blank.
        for (size_t at; (at = out.find("&nbsp;")) != std::string::npos;)
            out.replace(at, 6, " ");
        for (size_t at; (at = out.find("\xC2\xA0")) != std::string::npos;)
            out.replace(at, 2, " ");
        const size_t first = out.find_first_not_of(" \t\r\n");
        if (first == std::string::npos)
            return {};
        return out.substr(first, out.find_last_not_of(" \t\r\n") - first + 1);
    }

    struct PendingCell {
        GridCell cell;
        long rowSpanRead = 1;
        std::string piece;
    };

    void Read(const std::string& html)
    {
        const std::string lower = Lower(html);
        size_t at = lower.find("<table");
        if (at == std::string::npos)
            return;
        m_hasTable = true;
        // Rows of the current group: each row's cells with the spans read.
        std::vector<std::vector<PendingCell>> groupRows;
        bool explicitGroup = false;
        int depth = 0;
        PendingCell* open = nullptr;
        auto closeCell = [&] {
            if (open) {
                if (const std::string label = Trimmed(open->piece); !label.empty())
                    open->cell.labels.push_back(label);
                open->piece.clear();
            }
            open = nullptr;
        };
        auto endGroup = [&] {
            closeCell();
            if (!groupRows.empty())
                PlaceGroup(groupRows);
            groupRows.clear();
            explicitGroup = false;
        };
        while (at < html.size()) {
            if (html[at] != '<') {
                const size_t next = html.find('<', at);
                const size_t end = next == std::string::npos ? html.size() : next;
                if (open)
                    open->piece += html.substr(at, end - at);
                at = end;
                continue;
            }
            const size_t close = html.find('>', at);
            if (close == std::string::npos)
                break;
            const Tag tag = ParseTag(html.substr(at + 1, close - at - 1));
            at = close + 1;
            if (tag.name == "table") {
                ++depth;
                continue;
            }
            if (tag.name == "/table") {
                if (--depth == 0)
                    break;
                continue;
            }
            if (depth > 1)
                continue; // a nested table's tags
            if (tag.name == "thead" || tag.name == "tbody" || tag.name == "tfoot") {
                endGroup();
                explicitGroup = true;
            } else if (tag.name == "/thead" || tag.name == "/tbody" || tag.name == "/tfoot") {
                endGroup();
            } else if (tag.name == "tr") {
                closeCell();
                groupRows.emplace_back(); // loose rows form an implied TBODY
            } else if (tag.name == "/tr") {
                closeCell();
            } else if (tag.name == "td" || tag.name == "th") {
                closeCell();
                if (groupRows.empty())
                    groupRows.emplace_back();
                PendingCell cell;
                const auto cs = tag.attributes.find("colspan");
                const long colSpan = cs == tag.attributes.end() ? 1 : ParseSpan(cs->second);
                cell.cell.colSpan = colSpan < 1 ? 1 : static_cast<int>(std::min(colSpan, 1000L));
                const auto rs = tag.attributes.find("rowspan");
                const long rowSpan = rs == tag.attributes.end() ? 1 : ParseSpan(rs->second);
                cell.rowSpanRead = rowSpan < 0 ? 1 : std::min(rowSpan, 65534L);
                groupRows.back().push_back(cell);
                open = &groupRows.back().back();
            } else if (tag.name == "/td" || tag.name == "/th") {
                closeCell();
            } else if (tag.name == "br" && open) {
                if (const std::string label = Trimmed(open->piece); !label.empty())
                    open->cell.labels.push_back(label);
                open->piece.clear();
            }
        }
        endGroup();
    }

    // Places the cells of one row group (its rows appended to the table).
    void PlaceGroup(std::vector<std::vector<PendingCell>>& rows)
    {
        const int first = RowCount();
        const int count = static_cast<int>(rows.size());
        const int group = m_groups++;
        for (int r = 0; r < count; ++r)
            m_rows.push_back(group);
        std::vector<std::vector<bool>> taken(count);
        auto isTaken = [&](int r, int k) { return k < static_cast<int>(taken[r].size()) && taken[r][k]; };
        for (int r = 0; r < count; ++r) {
            int x = 0;
            for (PendingCell& pending : rows[r]) {
                while (isTaken(r, x))
                    ++x;
                GridCell cell = pending.cell;
                cell.row = first + r;
                cell.column = x;
                cell.group = group;
                const int lastRow = pending.rowSpanRead == 0
                                        ? count - 1
                                        : std::min<long>(r + pending.rowSpanRead - 1, count - 1);
                cell.rowSpan = lastRow - r + 1;
                for (int rr = r; rr <= lastRow; ++rr) {
                    if (static_cast<int>(taken[rr].size()) < x + cell.colSpan)
                        taken[rr].resize(x + cell.colSpan, false);
                    for (int k = x; k < x + cell.colSpan; ++k)
                        taken[rr][k] = true;
                }
                m_width = std::max(m_width, x + cell.colSpan);
                m_cells.push_back(cell);
                x += cell.colSpan;
            }
        }
    }

    bool m_hasTable = false;
    std::vector<GridCell> m_cells;
    std::vector<int> m_rows; // per row: its group
    int m_groups = 0;
    int m_width = 0;
};

} // namespace table_check
