#!/usr/bin/env python3
"""Round-trips a corpus of real pages through pagetool and checks the result.

Every page is opened and saved (A), and A is opened and saved again (B): B
must be the bytes of A. What else is checked depends on --check:
  bytes  only that.
  kept   (the default) A also keeps everything of the page a browser finds
         in it: no element, attribute, comment or text of it is lost, and
         preformatted text, scripts and style sheets are unchanged.
  shown  (also CORPUS_STRICT=1 in the environment) A shows in a browser what
         the page showed: its prologue (DOCTYPE, XML declaration, comments
         before the root) and document mode, every element with its
         attributes and parent, every comment byte for byte, the title, the
         visible text of each block with its single blanks (browser_view.py
         says how); and the page opened, laid out and saved (L) is the bytes
         of A.
At the kept and shown levels each page is also saved into a folder beside
its own (Save As): every address in that page must reach what it reached
before.
--layout WIDTH lays pages out at WIDTH pixels for L (800 unless given) and,
at any level, checks L.

Usage: corpus_roundtrip.py BUILD_DIR [--check bytes|kept|shown] [--layout WIDTH]
                           [--jobs N] [--skip NAME]... PAGE_OR_FOLDER...
Folders are searched for *.htm and *.html; a page reached twice (through a
link) counts once; --skip NAME leaves out the pages whose path ends in NAME.
Prints the faults of each page (category: detail), then the number of pages
per category and a closing count.
"""
import collections
import concurrent.futures
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

import browser_view

DETAILS_PER_CATEGORY = 3  # per page
LEVELS = ("bytes", "kept", "shown")
# The categories of browser_view.compare that mean something of the page is
# gone or altered (rather than added or moved).
LOSSES = frozenset(("element lost", "attribute lost", "comment lost", "processing instruction lost",
                    "text lost", "text changed", "preformatted text changed", "script text changed",
                    "style text changed"))


def find_pages(args):
    pages, seen = [], set()
    for arg in args:
        paths = [arg]
        if os.path.isdir(arg):
            paths = []
            for root, _dirs, files in os.walk(arg, followlinks=True):
                paths += [os.path.join(root, f) for f in files if f.lower().endswith((".htm", ".html"))]
        for p in sorted(paths):
            real = os.path.realpath(p)
            if real not in seen and os.path.isfile(real):
                seen.add(real)
                pages.append(real)
    return pages


def round_trips(tool, runs, jobs):
    """Runs pagetool roundtrip over each (options, [(in, out)...]), jobs
    runs at a time, each run with its share of the pages (the tool's start
    costs a third of a second)."""
    commands = []
    for options, pairs in runs:
        batch = max(1, -(-len(pairs) // jobs))
        for i in range(0, len(pairs), batch):
            command = [tool, "roundtrip"] + options
            for src, dst in pairs[i:i + batch]:
                command += [src, dst]
            commands.append(command)
    def run(command):
        try:
            subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=240, check=False)
        except subprocess.TimeoutExpired:
            pass  # the pages it did not write are reported as not written
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        list(pool.map(run, commands))


def read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except OSError:
        return None


def bytes_fault(a, other):
    at = next((i for i in range(min(len(a), len(other))) if a[i] != other[i]), min(len(a), len(other)))
    return "at byte %d: %r where the first save has %r" % (at, other[at:at + 40], a[at:at + 40])


def check(job):
    """The faults of one page as (category, detail) pairs."""
    page, first, second, laid_out, saved_as, level, layout = job
    original, a, b = read(page), read(first), read(second)
    if original is None or a is None:
        return [("not written", "open and save failed")]
    faults = []
    if b is None:
        faults.append(("not written", "the saved page does not open again"))
    elif a != b:
        faults.append(("second round trip differs", bytes_fault(a, b)))
    if layout:
        l = read(laid_out)
        if l is None:
            faults.append(("not written", "open, lay out and save failed"))
        elif a != l:
            faults.append(("layout changes the saved page", bytes_fault(a, l)))
    if level != "bytes":
        try:
            shown = browser_view.compare(original, a)
        except Exception as e:  # a page the comparison cannot take is a fault of its own
            shown = [("comparison failed", "%s: %s" % (type(e).__name__, e))]
        faults += [f for f in shown if level == "shown" or f[0] in LOSSES or f[0] == "comparison failed"]
        faults += moved_addresses(page, original, saved_as)
    return faults


def moved_addresses(page, original, saved_as):
    """The addresses that reach another place once the page is saved into
    another folder."""
    moved = read(saved_as)
    if moved is None:
        return [("not written", "the save into another folder failed")]
    try:
        before = browser_view.addresses(original, pathlib.Path(page).as_uri())
        after = browser_view.addresses(moved, pathlib.Path(saved_as).as_uri())
    except Exception as e:
        return [("comparison failed", "%s: %s" % (type(e).__name__, e))]
    faults = []
    for i, (a, b) in enumerate(zip(before, after)):
        if a != b:
            faults.append(("address moved by Save As", "%s where it was %s" % (b, a)))
    if len(before) != len(after):
        faults.append(("address moved by Save As", "%d addresses where there were %d" % (len(after), len(before))))
    return faults


def main(argv):
    if len(argv) < 3:
        print(__doc__)
        return 2
    tool = os.path.join(argv[1], "bin", "pagetool")
    level = "kept"
    width, jobs, args, skip = None, min(4, os.cpu_count() or 1), [], []
    rest = iter(argv[2:])
    for arg in rest:
        if arg == "--skip":
            skip.append(next(rest, ""))
        elif arg == "--check":
            level = next(rest, "")
            if level not in LEVELS:
                print("--check takes one of: %s" % ", ".join(LEVELS))
                return 2
        elif arg == "--layout":
            width = next(rest, "800")
        elif arg == "--jobs":
            jobs = max(1, int(next(rest, "1")))
        else:
            args.append(arg)
    if os.environ.get("CORPUS_STRICT", "") not in ("", "0"):
        level = "shown"
    layout = width is not None or level == "shown"
    pages = [p for p in find_pages(args) if not any(s and p.endswith(s) for s in skip)]
    if not pages:
        print("no pages found")
        return 1
    with tempfile.TemporaryDirectory() as work:
        # Each page is copied into a folder of its own and saved beside the
        # copy, so that its relative links stay as they are (a save into
        # another folder rewrites them, as Save As should).
        copies, firsts, seconds, laid_out, saved_as = [], [], [], [], []
        for i, page in enumerate(pages):
            folder = os.path.join(work, str(i))
            os.mkdir(folder)
            name = os.path.basename(page)
            copies.append(os.path.join(folder, name))
            shutil.copyfile(page, copies[-1])
            firsts.append(os.path.join(folder, "a-" + name))
            seconds.append(os.path.join(folder, "b-" + name))
            laid_out.append(os.path.join(folder, "l-" + name))
            os.mkdir(folder + "-as")
            saved_as.append(os.path.join(folder + "-as", name))
        runs = [([], list(zip(copies, firsts)))]
        if level != "bytes":
            runs.append(([], list(zip(copies, saved_as))))
        if layout:
            runs.append((["--layout", width or "800"], list(zip(copies, laid_out))))
        round_trips(tool, runs, jobs)
        round_trips(tool, [([], list(zip(firsts, seconds)))], jobs)
        jobs_list = [(p, a, b, l, s, level, layout)
                     for p, a, b, l, s in zip(copies, firsts, seconds, laid_out, saved_as)]
        if level == "bytes":  # nothing to parse: no workers to start
            results = [check(job) for job in jobs_list]
        else:
            with concurrent.futures.ProcessPoolExecutor(jobs) as pool:
                results = list(pool.map(check, jobs_list, chunksize=4))
    failed, pages_per_category = 0, collections.Counter()
    for page, faults in zip(pages, results):
        if not faults:
            continue
        failed += 1
        shown = collections.Counter()
        for category, detail in faults:
            if shown[category] == 0:
                pages_per_category[category] += 1
            shown[category] += 1
            if shown[category] <= DETAILS_PER_CATEGORY:
                print("%s: %s: %s" % (page, category, detail))
    if pages_per_category:
        print("pages per category:")
        for category, n in pages_per_category.most_common():
            print("  %5d  %s" % (n, category))
    print("corpus: %d pages, %d with faults (checked: %s)" % (len(pages), failed, level))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
