// The rendering mode of a page by its markup before the root, against the
// modes browsers choose for the same document-type lines.
#include <gtest/gtest.h>

#include "html/DocumentMode.h"

namespace {

struct ModeCase {
    const char* prologue;
    DocumentMode mode;
};

const ModeCase kCases[] = {
    {"", DocumentMode::Quirks},
    {"<!-- no document type -->\n", DocumentMode::Quirks},
    {"<!DOCTYPE html>", DocumentMode::NoQuirks},
    {"<!doctype HTML>\n", DocumentMode::NoQuirks},
    {"<?xml version=\"1.0\"?>\n<!-- c --><!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
     "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">",
     DocumentMode::NoQuirks},
    {"<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
     "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">",
     DocumentMode::LimitedQuirks},
    {"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\"\n   \"http://www.w3.org/TR/html4/loose.dtd\">",
     DocumentMode::LimitedQuirks},
    {"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">", DocumentMode::Quirks},
    {"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">", DocumentMode::NoQuirks},
    {"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2 Final//EN\">", DocumentMode::Quirks},
    {"<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//EN\">", DocumentMode::Quirks},
    {"<!DOCTYPE html SYSTEM \"about:legacy-compat\">", DocumentMode::NoQuirks},
    {"<!DOCTYPE svg>", DocumentMode::Quirks},
    {"<!DOCTYPE>", DocumentMode::Quirks},
    {"<!DOCTYPE html PUBLIC>", DocumentMode::Quirks},
};

TEST(DocumentModeTest, DocumentTypeLinesGiveTheModesBrowsersChoose)
{
    // EXPECT_EQ lets the loop run on after a mismatch, so one run reports every wrong row. The
    // prologue is the failure message, which is blank for the first row.
    for (const ModeCase& c : kCases)
        EXPECT_EQ(DocumentModeOf(c.prologue), c.mode) << c.prologue;
}

} // namespace
