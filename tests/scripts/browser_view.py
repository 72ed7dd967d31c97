"""What a browser makes of a page, and how two pages differ in it.

A page is decoded as browsers decode it (byte-order mark, else the charset
its META names in its first 1024 bytes, else Windows-1252) and parsed with
html5-parser, which follows the HTML parsing rules of browsers (implied
HTML/HEAD/BODY/TBODY, stray table tags dropped, the first of two equal
attributes kept, `<?xml ...?>` read as a comment); html5lib tells the
document mode its DOCTYPE gives. From the tree come:
- the nodes before the root element: DOCTYPE, XML declaration, processing
  instructions and comments, in order, and the document mode they give;
- every element with its attributes (names lower case, order ignored) and
  its parent;
- every comment, byte for byte;
- the visible text per block, white space collapsed as a browser collapses
  it, with a marker for pictures and fields; preformatted text (PRE,
  TEXTAREA, LISTING, XMP) and script and style text as they stand.

`compare(original, saved)` answers the differences as (category, detail)
pairs, e.g. ("blank added", "'( x ), y' was '(x), y'").
"""
import collections
import difflib
import re
import urllib.parse

import codecs

import html5_parser
import html5lib
import webencodings
from lxml.etree import Comment

# Elements a browser lays out as blocks (a line break before and after), by
# its default style sheet; BR and the frameset structure end a line too.
BLOCKS = frozenset("""
    address article aside blockquote body caption center col colgroup dd details dialog dir div dl dt
    fieldset figcaption figure footer form frame frameset h1 h2 h3 h4 h5 h6 header hgroup hr html
    legend li main menu nav ol optgroup option p search section select summary table tbody td tfoot
    th thead tr ul br
""".split())
# Text kept as it stands (no white space collapsed).
PREFORMATTED = frozenset("pre textarea listing xmp plaintext".split())
# Content a browser does not show in the page.
HIDDEN = frozenset("head title script style template noscript noframes iframe object applet".split())
# Inline boxes without text of their own: a marker keeps their place among
# the words, so a blank before or after them counts.
REPLACED = frozenset("img input embed object applet iframe video audio canvas svg math button".split())
RAW = frozenset("script style noframes".split())
# Elements that belong in HEAD wherever a page has them; moved there they
# work as before.
HEAD_ELEMENTS = frozenset("title meta link base style".split())

WHITE = re.compile(r"[ \t\n\r\f]+")


def _decode(data):
    """The page's text as a browser decodes its bytes."""
    for bom, encoding in ((codecs.BOM_UTF8, "utf-8"), (codecs.BOM_UTF16_LE, "utf-16-le"),
                          (codecs.BOM_UTF16_BE, "utf-16-be")):
        if data.startswith(bom):
            return data[len(bom):].decode(encoding, "replace")
    label = html5_parser.check_for_meta_charset(data)
    encoding = webencodings.lookup(label) if label else None
    name = encoding.codec_info.name if encoding else "cp1252"
    if name.startswith("utf-16"):
        name = "utf-8"  # a META cannot name UTF-16 for bytes it is written in
    return data.decode(name, "replace")


def _document_mode(doctype):
    """The mode ("no quirks", "limited quirks", "quirks") a DOCTYPE line
    gives; quirks without one."""
    if not doctype:
        return "quirks"
    parser = html5lib.HTMLParser(tree=html5lib.getTreeBuilder("etree"))
    parser.parse(doctype + "<html>")
    return parser.compatMode


def _tag(node):
    tag = node.tag
    if not isinstance(tag, str):
        return None
    return tag.rsplit("}", 1)[-1].lower() if tag.startswith("{") else tag


DOCTYPE = re.compile(r"<!doctype[^>]*>", re.I)


class PageView:
    """What a browser shows and keeps of one page."""

    def __init__(self, data):
        text = _decode(data)
        tree = html5_parser.parse(text, keep_doctype=True, return_root=False)
        doctype = tree.docinfo.doctype
        self.mode = _document_mode(doctype)
        if doctype and self.mode == "quirks":
            # The parser misses some of the document-type lines browsers
            # read as quirks mode (HTML 3.2 among them) and would end a
            # paragraph at a table there: parse without the line, which is
            # quirks mode to it as well.
            tree = html5_parser.parse(DOCTYPE.sub("", text, count=1), keep_doctype=True, return_root=False)
        root = tree.getroot()
        self.prologue = []   # nodes before the root element
        self.comments = []   # every comment in order
        self.elements = []   # (tag, attributes, parent tag, empty) in order
        self.raw = []        # (tag, text) of scripts, styles, noframes
        self.title = ""
        self.blocks = []     # visible text per block: ("text"|"pre", text)
        self._line = []
        # (The tree does not keep where the DOCTYPE stood among the comments
        # before the root: it is listed first.)
        if doctype:
            self.prologue.append(("DOCTYPE", doctype))
        for node in reversed(list(root.itersiblings(preceding=True))):
            if node.tag is Comment:
                self.prologue.append(_prologue_entry(node.text or ""))
        self._walk(root, "#document", hidden=False)
        for node in root.itersiblings():
            if node.tag is Comment:
                self.comments.append(node.text or "")
        self._end_line()

    def _walk(self, node, parent, hidden):
        tag = _tag(node)
        if node.tag is Comment:
            self.comments.append(node.text or "")
        elif tag is not None:
            attributes = {name.rsplit("}", 1)[-1].lower(): value for name, value in node.attrib.items()}
            empty = len(node) == 0 and not (node.text or "").strip()
            self.elements.append((tag, attributes, parent, empty))
            if tag == "title" and not self.title:
                self.title = WHITE.sub(" ", node.text or "").strip()
            if tag in RAW:
                self.raw.append((tag, (node.text or "").strip()))
            shows = not hidden and tag not in HIDDEN
            if not hidden and tag in REPLACED:
                self._line.append("\u2039%s\u203a" % tag)
            if shows and tag in PREFORMATTED:
                self._end_line()
                self.blocks.append(("pre", "".join(node.itertext())))
            else:
                if tag in BLOCKS:
                    self._end_line()
                if shows and node.text and tag not in RAW:
                    self._line.append(node.text)
                for child in node:
                    self._walk(child, tag, not shows)
                if tag in BLOCKS:
                    self._end_line()
        if node.tail and not hidden:
            self._line.append(node.tail)

    def _end_line(self):
        text = WHITE.sub(" ", "".join(self._line)).strip(" ")
        if text:
            self.blocks.append(("text", text))
        self._line = []


def _prologue_entry(text):
    if text.startswith("?xml"):
        return ("XML declaration", text)
    if text.startswith("?"):
        return ("processing instruction", text)
    return ("comment", text)


def _snip(text, at, width=24):
    """A stretch of text around index at, for a report line."""
    start = max(0, at - width)
    return ("..." if start else "") + text[start:at + width] + ("..." if at + width < len(text) else "")


def _first_difference(a, b):
    n = min(len(a), len(b))
    return next((i for i in range(n) if a[i] != b[i]), n)


def _text_fault(before, after):
    """Category and detail of one block's text that changed."""
    if before.replace(" ", "") == after.replace(" ", ""):
        at = _first_difference(before, after)
        category = "blank added" if len(after) > len(before) else "blank lost"
        if at < len(after) and at < len(before) and after.count(" ") == before.count(" "):
            category = "blank moved"
        return category, "%r was %r" % (_snip(after, at), _snip(before, at))
    at = _first_difference(before, after)
    return "text changed", "%r was %r" % (_snip(after, at), _snip(before, at))


def _compare_blocks(want, got, faults):
    keys_a = [b[1] for b in want]
    keys_b = [b[1] for b in got]
    if keys_a == keys_b:
        return
    matcher = difflib.SequenceMatcher(None, keys_a, keys_b, autojunk=False)
    lost, added = [], []
    for op, a1, a2, b1, b2 in matcher.get_opcodes():
        if op == "equal":
            continue
        old, new = want[a1:a2], got[b1:b2]
        if old and new and len(old) == len(new):
            for (kind, x), (_, y) in zip(old, new):
                if x == y:
                    continue
                if kind == "pre":
                    at = _first_difference(x, y)
                    faults.append(("preformatted text changed", "%r was %r" % (_snip(y, at), _snip(x, at))))
                else:
                    faults.append(_text_fault(x, y))
            continue
        joined_old = " ".join(t for _, t in old)
        joined_new = " ".join(t for _, t in new)
        if old and new and WHITE.sub("", joined_old) == WHITE.sub("", joined_new):
            faults.append(("line breaks changed", "%s was %s" % (
                " | ".join(repr(t[:40]) for _, t in new[:4]), " | ".join(repr(t[:40]) for _, t in old[:4]))))
        else:
            lost += [t for _, t in old]
            added += [t for _, t in new]
    for text in lost:
        if text in added:
            added.remove(text)
            faults.append(("text moved", repr(text[:80])))
            continue
        # The same words with other blanks, among blocks that moved.
        like = next((t for t in added if t.replace(" ", "") == text.replace(" ", "")), None)
        if like is not None:
            added.remove(like)
            faults.append(_text_fault(text, like))
        else:
            faults.append(("text lost", repr(text[:80])))
    for text in added:
        faults.append(("no-break space added" if not text.strip("\xa0 ") else "text added", repr(text[:80])))


def _css(text):
    """Style sheet text as compared: without comments, the old-browser
    comment marks around it, white space and empty declarations."""
    text = re.sub(r"/\*.*?\*/", "", text, flags=re.S)
    text = text.replace("<!--", "").replace("-->", "")
    text = re.sub(r"""url\(\s*(['"]?)(.*?)\1\s*\)""", r"url(\2)", text)
    text = WHITE.sub("", text)
    return re.sub(r";+}", "}", text)


def _attributes_text(attributes):
    return " ".join("%s=%r" % kv for kv in sorted(attributes.items()))


def _attributes_key(tag, attributes):
    """Attributes as compared: values that read alike are spelled alike."""
    return " ".join("%s=%r" % (n, _spelled(tag, n, v)) for n, v in sorted(attributes.items()))


# Attributes whose values browsers read without regard to letter case (but
# for the numbering type of OL and LI), that they read as present whatever
# their value, and that hold addresses (which browsers take without white
# space at either end).
CASELESS = frozenset("""
    align valign clear shape method enctype dir frame rules scrolling color bgcolor text link vlink alink
    bordercolor type http-equiv charset behavior direction
""".split())
BOOLEAN = frozenset("""
    compact nowrap noshade checked selected disabled readonly multiple ismap noresize declare defer
    async autofocus autoplay controls hidden loop muted novalidate open required reversed
""".split())
ADDRESSES = frozenset("href src action background cite longdesc usemap codebase data poster".split())


STYLE_URL = re.compile(r"""url\(\s*(?:"([^"]*)"|'([^']*)'|([^)]*?))\s*\)""", re.I)


def addresses(data, page_url):
    """Every address of a page (the attributes that hold one, the url()
    values in STYLE attributes) in order, as tag@attribute=address with the
    address resolved against page_url; one that names a place in the page
    itself ("#name", "?query", empty) stays as written."""
    found = []

    def add(tag, name, value):
        value = value.strip(" \t\n\r\f")
        if value and not value.startswith(("#", "?")):
            value = urllib.parse.urljoin(page_url, value)
        found.append("%s@%s=%s" % (tag, name, value))
    for tag, attributes, _parent, _empty in PageView(data).elements:
        for name in sorted(attributes):
            if name in ADDRESSES and name != "usemap":
                add(tag, name, attributes[name])
            elif name == "style":
                for match in STYLE_URL.finditer(attributes[name]):
                    add(tag, "style url", next(g for g in match.groups() if g is not None))
    return found


def _spelled(tag, name, value):
    """An attribute value as compared: one spelling for the values a browser
    reads alike."""
    if name in BOOLEAN:
        return ""
    if name in CASELESS and not (name == "type" and tag in ("ol", "li")):
        return value.strip().lower()
    if name in ADDRESSES:
        return value.strip(" \t\n\r\f")
    return value


def _compare_attributes(tag, old, new, faults):
    for name in sorted(set(old) | set(new)):
        if name not in new:
            faults.append(("attribute lost", "%s@%s=%r" % (tag, name, old[name])))
        elif name not in old:
            faults.append(("attribute added", "%s@%s=%r" % (tag, name, new[name])))
        elif _spelled(tag, name, old[name]) != _spelled(tag, name, new[name]):
            faults.append(("attribute changed", "%s@%s=%r was %r" % (tag, name, new[name], old[name])))


def _allowed_loss(tag, attributes, parent, view):
    """Elements a browser-like repair may drop: an empty TITLE, an AREA
    outside any MAP (it makes no link there)."""
    if tag == "title":
        return not view.title
    if tag == "area":
        return parent != "map"
    return False


def _start_tags(data, tag):
    """How often the page's bytes write a start tag for tag."""
    return len(re.findall(rb"<" + re.escape(tag.encode("ascii", "replace")) + rb"[\s/>]", data, re.I))


def _left_over(tag, these, others):
    """The elements of these (attributes, parent, empty) beyond the number
    with the same attributes among others, in document order; the empty
    ones are the ones left over where they can be."""
    spare = collections.Counter(_attributes_key(tag, a) for a, _p, _e in others)
    over_ids = set()
    for i, element in sorted(enumerate(these), key=lambda ie: ie[1][2]):
        key = _attributes_key(tag, element[0])
        if spare[key] > 0:
            spare[key] -= 1
        else:
            over_ids.add(i)
    return [e for i, e in enumerate(these) if i in over_ids]


def _compare_elements(want, got, original, faults):
    by_tag_a, by_tag_b = collections.defaultdict(list), collections.defaultdict(list)
    for tag, attributes, parent, empty in want.elements:
        by_tag_a[tag].append((attributes, parent, empty))
    for tag, attributes, parent, empty in got.elements:
        by_tag_b[tag].append((attributes, parent, empty))
    changed_tags = set()
    for tag in sorted(set(by_tag_a) | set(by_tag_b)):
        old, new = by_tag_a.get(tag, []), by_tag_b.get(tag, [])
        # Elements are matched by their attributes, as many of each as the
        # other page has; what is left over on both sides pairs up in order
        # as elements whose attributes changed.
        lost = _left_over(tag, old, new)
        added = _left_over(tag, new, old)
        # Empty elements a browser makes beyond the page's start tags (a P
        # for a stray </p>, copies of an unclosed A or B carried into the
        # next blocks) show nothing: the saved page may lack them.
        implied = max(0, len(old) - _start_tags(original, tag))
        kept = []
        for attributes, parent, empty in lost:
            if empty and implied > 0:
                implied -= 1
            else:
                kept.append((attributes, parent, empty))
        lost = kept
        for (a, _pa, _ea), (b, _pb, _eb) in zip(lost, added):
            _compare_attributes(tag, a, b, faults)
        for attributes, parent, _empty in lost[len(added):]:
            if not _allowed_loss(tag, attributes, parent, want):
                faults.append(("element lost", "<%s %s> in %s" % (tag, _attributes_text(attributes), parent)))
                changed_tags.add(tag)
        for attributes, parent, _empty in added[len(lost):]:
            faults.append(("element added", "<%s %s> in %s" % (tag, _attributes_text(attributes), parent)))
            changed_tags.add(tag)
    # An element whose parent changed, leaving out parents that were added
    # or lost (they are reported already).
    def parents(view):
        counts = collections.Counter()
        for tag, _attributes, parent, _empty in view.elements:
            counts[(tag, parent)] += 1
        return counts
    pa, pb = parents(want), parents(got)
    for (tag, parent), n in sorted(pa.items()):
        if tag in changed_tags or parent in changed_tags:
            continue
        if tag in HEAD_ELEMENTS and pb.get((tag, "head"), 0) > pa.get((tag, "head"), 0):
            continue  # a head element from the body moved into HEAD, in order
        if pb.get((tag, parent), 0) < n:
            moved = [p for (t, p), m in pb.items() if t == tag and pa.get((t, p), 0) < m and p not in changed_tags]
            if moved:
                faults.append(("nesting changed", "%s in %s now in %s" % (tag, parent, ", ".join(sorted(moved)))))


def _compare_prologue(want, got, faults):
    if want.prologue == got.prologue:
        return
    kinds_a = [k for k, _ in want.prologue]
    kinds_b = [k for k, _ in got.prologue]
    for kind in ("DOCTYPE", "XML declaration", "processing instruction", "comment"):
        old = [t for k, t in want.prologue if k == kind]
        new = [t for k, t in got.prologue if k == kind]
        if old == new:
            continue
        if len(old) > len(new):
            faults.append(("%s lost" % kind, repr(old[len(new)][:80] if not new else old[0][:80])))
        elif len(new) > len(old):
            faults.append(("%s added" % kind, repr(new[len(old)][:80] if not old else new[0][:80])))
        else:
            faults.append(("%s changed" % kind, "%r was %r" % (new[0][:80], old[0][:80])))
    if sorted(kinds_a) == sorted(kinds_b) and kinds_a != kinds_b:
        faults.append(("prologue order changed", "%s was %s" % (kinds_b, kinds_a)))


def _compare_comments(want, got, faults):
    matcher = difflib.SequenceMatcher(None, want.comments, got.comments, autojunk=False)
    lost, added = [], []
    for op, a1, a2, b1, b2 in matcher.get_opcodes():
        if op != "equal":
            lost += want.comments[a1:a2]
            added += got.comments[b1:b2]
    for text in list(lost):
        if text in added:
            lost.remove(text)
            added.remove(text)
            faults.append(("%s moved" % _comment_kind(text), repr(text[:60])))
    # What is left pairs up in order: a comment written differently.
    for old, new in zip(lost, added):
        at = _first_difference(old, new)
        faults.append(("%s changed" % _comment_kind(old), "%r was %r" % (_snip(new, at), _snip(old, at))))
    for text in lost[len(added):]:
        faults.append(("%s lost" % _comment_kind(text), repr(text[:60])))
    for text in added[len(lost):]:
        faults.append(("%s added" % _comment_kind(text), repr(text[:60])))


def _comment_kind(text):
    """Browsers read a processing instruction (`<?php ... ?>`) as a comment
    that starts with "?"."""
    return "processing instruction" if text.startswith("?") else "comment"


def compare(original, saved):
    """The differences a browser shows or keeps between two pages' bytes, as
    (category, detail) pairs; empty when the saved page is faithful."""
    want, got = PageView(original), PageView(saved)
    faults = []
    _compare_prologue(want, got, faults)
    if want.mode != got.mode:
        faults.append(("document mode changed", "%s was %s" % (got.mode, want.mode)))
    if want.title != got.title:
        faults.append(("title changed", "%r was %r" % (got.title[:60], want.title[:60])))
    _compare_blocks(want.blocks, got.blocks, faults)
    _compare_elements(want, got, original, faults)
    _compare_comments(want, got, faults)
    _compare_raw(want, got, faults)
    return faults


def _compare_raw(want, got, faults):
    """Scripts as they stand; style sheets and NOFRAMES content (which
    browsers do not show) without their white space. A script or style
    sheet lost or added is reported with the elements."""
    spell = {"script": lambda t: t, "style": _css, "noframes": lambda t: WHITE.sub(" ", t)}
    for tag, spelled in spell.items():
        old = [spelled(t) for k, t in want.raw if k == tag]
        new = [spelled(t) for k, t in got.raw if k == tag]
        matcher = difflib.SequenceMatcher(None, old, new, autojunk=False)
        for op, a1, a2, b1, b2 in matcher.get_opcodes():
            for x, y in zip(old[a1:a2], new[b1:b2]) if op == "replace" else ():
                at = _first_difference(x, y)
                faults.append(("%s text changed" % tag, "%r was %r" % (_snip(y, at), _snip(x, at))))
