#!/usr/bin/env python3
"""Round-trips a corpus of real pages through pagetool and checks the result.

For every page: the page read and written back (A), and A read and written
back (B), must be the same bytes; and, with both pages parsed by lxml's HTML
parser (letter case and white space ignored), A must hold all of the
page's text, every element and attribute (by name, as often as the page
has them), every comment and every script and style text.

Usage: corpus_roundtrip.py BUILD_DIR PAGE_OR_FOLDER...
Folders are searched for *.htm and *.html; a page reached twice (through a
link) counts once; --skip NAME leaves out the pages whose path ends in NAME.
Prints one line per fault and a closing count.
"""
import collections
import os
import re
import subprocess
import sys
import tempfile

import lxml.etree
import lxml.html

BATCH = 40  # pages per pagetool run (the tool starts once per run)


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


def round_trip(tool, pairs):
    """Runs pagetool roundtrip over (in, out) pairs in batches."""
    for i in range(0, len(pairs), BATCH):
        args = [tool, "roundtrip"]
        for src, dst in pairs[i:i + BATCH]:
            args += [src, dst]
        subprocess.run(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=120, check=False)


def squash(text):
    return re.sub(r"\s+", "", text or "").lower()


def parse(data):
    parser = lxml.html.HTMLParser(remove_comments=False, remove_pis=False)
    try:
        root = lxml.html.document_fromstring(data, parser=parser)
    except (lxml.etree.ParserError, ValueError):
        return None
    return root


def inventory(root):
    """What a page holds, as counters of comparable keys."""
    elements, attributes, comments, raw = (collections.Counter() for _ in range(4))
    text = []
    for node in root.iter():
        if node.tag is lxml.etree.Comment:
            comments[squash(node.text)] += 1
        elif isinstance(node.tag, str):
            tag = node.tag.lower()
            elements[tag] += 1
            for name in node.attrib:
                attributes[(tag, name.lower())] += 1
            if tag in ("script", "style"):
                raw[(tag, squash(node.text))] += 1
            elif node.text:
                text.append(node.text)
        if node.tail and not (isinstance(node.tag, str) and node.tag.lower() == "html"):
            text.append(node.tail)
    return elements, attributes, comments, raw, squash("".join(text))


def missing(before, after):
    return sorted(k for k, n in before.items() if after.get(k, 0) < n)


def lost_text(before, after):
    """The characters of the page's text that the output holds fewer times,
    with a stretch of text around the first of them; None when nothing is
    lost. (Tag soup may be rebuilt in another order by either parser, so
    the order is not compared.)"""
    have = collections.Counter(after)
    short = collections.Counter(before) - have
    if not short:
        return None
    i = next(i for i, ch in enumerate(before) if ch in short)
    return "%s (near %r)" % ("".join(sorted(short.elements()))[:40], before[max(0, i - 20):i + 20])


def check(page, first, second):
    faults = []
    try:
        with open(page, "rb") as f:
            original = f.read()
        with open(first, "rb") as f:
            a = f.read()
        with open(second, "rb") as f:
            b = f.read()
    except OSError as e:
        return ["not written: %s" % e]
    if a != b:
        at = next((i for i in range(min(len(a), len(b))) if a[i] != b[i]), min(len(a), len(b)))
        faults.append("second round trip differs at byte %d: %r / %r" % (at, a[at:at + 40], b[at:at + 40]))
    root_in, root_out = parse(original), parse(a)
    if root_in is None:
        return faults
    if root_out is None:
        return faults + ["output does not parse"]
    want, got = inventory(root_in), inventory(root_out)
    # Elements lxml supplies itself (a P around loose text, TBODY) are not
    # the page's own: an element counts as often as its start tag is written.
    written = collections.Counter(m.lower() for m in re.findall(rb"<\s*([A-Za-z][A-Za-z0-9]*)", original)
                                  for m in [m.decode("ascii")])
    for tag in list(want[0]):
        want[0][tag] = min(want[0][tag], written.get(tag, 0))
    # A frameset page is written without a BODY around its FRAMESET (the
    # FRAMESET takes the BODY's place); BODY attributes are still compared.
    if got[0].get("frameset"):
        want[0].pop("body", None)
    for label, index in (("element", 0), ("attribute", 1), ("comment", 2), ("script/style", 3)):
        gone = missing(want[index], got[index])
        if gone:
            faults.append("%s missing: %s" % (label, ", ".join(repr(g)[:80] for g in gone[:5])))
    stretch = lost_text(want[4], got[4])
    if stretch is not None:
        faults.append("text lost: %s" % stretch)
    return faults


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    tool = os.path.join(sys.argv[1], "bin", "pagetool")
    args, skip = [], []
    rest = iter(sys.argv[2:])
    for arg in rest:
        if arg == "--skip":
            skip.append(next(rest, ""))
        else:
            args.append(arg)
    pages = [p for p in find_pages(args) if not any(s and p.endswith(s) for s in skip)]
    if not pages:
        print("no pages found")
        return 1
    with tempfile.TemporaryDirectory() as work:
        firsts = [os.path.join(work, "%d-a.html" % i) for i in range(len(pages))]
        seconds = [os.path.join(work, "%d-b.html" % i) for i in range(len(pages))]
        round_trip(tool, list(zip(pages, firsts)))
        round_trip(tool, list(zip(firsts, seconds)))
        failed = 0
        for page, first, second in zip(pages, firsts, seconds):
            faults = check(page, first, second)
            if faults:
                failed += 1
                for fault in faults:
                    print("%s: %s" % (page, fault))
    print("corpus: %d pages, %d with faults" % (len(pages), failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
