#!/usr/bin/env python3
"""Checks browser_view.compare on a table of small page pairs: the faults a
saved page can have are found with their category, and the repairs a
browser makes itself are no fault; and browser_view.addresses on pages
saved into another folder: an address that reaches another place is found. Prints each mismatch; exit 1 on any.
corpus_roundtrip.sh runs it before the corpus, so that a comparison that
sees nothing cannot pass the corpus."""
import sys

import browser_view

HEAD = b'<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01 Transitional//EN"><html><head><title>t</title></head>'
XHTML = (b'<?xml version="1.0" encoding="utf-8" ?>\n<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.0 Transitional//EN" '
         b'"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd">\n<html><head><title>t</title></head>')


def page(body, head=HEAD):
    return head + b"<body>" + body + b"</body></html>"


# (original, saved, the categories compare must answer, in any order)
CASES = [
    # What a browser shows alike.
    (page(b"<P ALIGN=LEFT CLASS=k>a</P>"), page(b'<p class="k" align="left">a</p>'), []),
    (page(b"<marquee BEHAVIOR=Slide direction=RIGHT>a</marquee>"),
     page(b'<marquee behavior="slide" direction="right">a</marquee>'), []),
    (page(b"<table><tr><td>a</td></tr></table>"), page(b"<table>\n<tbody>\n<tr>\n<td>a</td>\n</tr>\n</tbody>\n</table>"), []),
    (page(b"<p>a</p>\n\n<p>b</p>"), page(b"<p>\r\na</p>\r\n<p>\r\nb</p>"), []),
    (page(b"<tr><td>cell</td></tr><p>x</p>"), page(b"cell<p>x</p>"), []),
    (page(b"<p>a</p>", b"<html><head><title></title></head>"), page(b"<p>a</p>", b"<html><head></head>"), []),
    (page(b"<pre>\nx  y</pre>"), page(b"<pre>x  y</pre>"), []),
    (page(b"<p>a</p></p><p>b</p>"), page(b"<p>a</p><p>b</p>"), []),
    (page(b'<a href=" x.html ">x</a><dl compact="compact"><dt>t</dl>'),
     page(b'<a href="x.html">x</a><dl compact><dt>t</dl>'), []),
    (page(b"<style><!--\nbody { margin: 0; }\n--></style><p>a</p>"),
     page(b"<style>body{margin: 0}</style><p>a</p>"), []),
    # Encodings: Windows-1252 without a charset, the same text in UTF-8 with
    # one; UTF-8 bytes without a charset read as Windows-1252.
    (page(b"<p>\x93caf\xe9\x94</p>"),
     page(b"<p>\xe2\x80\x9ccaf\xc3\xa9\xe2\x80\x9d</p>", HEAD.replace(b"<head>", b'<head><meta charset="utf-8">')),
     ["element added"]),
    (page(b"<p>caf\xe9</p>"), page(b"<p>caf\xc3\xa9</p>"), ["text changed"]),
    # Blanks.
    (page(b'<p>(<a href="x">x</a>), y</p>'), page(b'<p>\n(<a href="x">\nx</a>\n), y</p>'), ["blank added"]),
    (page(b"<p><code>Alias</code>ed</p>"), page(b"<p><code>Alias</code> ed</p>"), ["blank added"]),
    (page(b'<p>The <img src="a.gif"> symbol</p>'), page(b'<p>The<img src="a.gif"> symbol</p>'), ["blank lost"]),
    (page(b"<p><span>a</span> <span>b</span></p>"), page(b"<p><span>a</span><span>b</span></p>"), ["blank lost"]),
    (page(b"<title>Server\nDocs</title>", b"<html><head>"), page(b"<title>ServerDocs</title>", b"<html><head>"),
     ["title changed"]),
    # Prologue.
    (page(b"<p>a</p>", XHTML), b'<html><head><title>t</title></head><body>&lt;?xml version="1.0"?&gt;<p>a</p></body></html>',
     ["DOCTYPE lost", "XML declaration lost", "document mode changed", "text added"]),
    (b"<!-- c -->" + page(b"<p>a</p>"), page(b"<p>a</p>"), ["comment lost"]),
    # Elements and attributes.
    (page(b'<a href="x.html"target="_blank">k</a>'), page(b'<a href="x.html">k</a>'), ["attribute lost"]),
    (page(b"<p>a</p>"), page(b"<p>a</p>").replace(b"<body>", b'<body bgcolor="#ffffff">'), ["attribute added"]),
    (page(b'<img src="/img/a.png">'), page(b'<img src="../../img/a.png">'), ["attribute changed"]),
    (page(b'<ol type="A"><li>a</ol>'), page(b'<ol type="a"><li>a</ol>'), ["attribute changed"]),
    (page(b"<p>a</p><p></p>"), page(b"<p>a</p><p>&nbsp;</p>"), ["no-break space added"]),
    (page(b"<form><input name=q></form>"), page(b"<form><p><input name=q></p></form>"), ["element added"]),
    (page(b"<p>a<br>b</p>"), page(b"<p>ab</p>"), ["element lost", "line breaks changed"]),
    (page(b"<p><kbd>C-<span>x</span></kbd></p>"), page(b"<p><kbd>C-</kbd><span>x</span></p>"), ["nesting changed"]),
    (page(b"<select><option>a<option><b>b</b><option>c</select>"), page(b"<select><option>a</select>"),
     ["element lost", "element lost", "text lost", "text lost"]),
    # Comments, preformatted text, scripts.
    (page(b"<!--[if IE]>x<![endif]--><p>a</p>"), page(b"<!-- [if IE]>x<![endif]--><p>a</p>"), ["comment changed"]),
    (page(b"<p>a<!---->b</p>"), page(b"<p>ab</p>"), ["comment lost"]),
    (page(b"<p>a<?php echo 1; ?>b</p>"), page(b"<p>a&lt;?php echo 1; ?&gt;b</p>"),
     ["processing instruction lost", "text changed"]),
    (page(b"<pre>a  b\n c</pre>"), page(b"<pre>a b\n c</pre>"), ["preformatted text changed"]),
    (page(b"<textarea>x\n  y</textarea>"), page(b"<textarea>x y</textarea>"), ["preformatted text changed"]),
    (page(b"<script>if (a < b) go();</script>"), page(b"<script>if (a &lt; b) go();</script>"), ["script text changed"]),
]

# Addresses of a page in /a/ and of its copy saved into /b/: (original,
# saved, how many addresses reach another place).
ADDRESS_CASES = [
    (page(b'<script src="js/x.js"></script><a href="x.html">x</a><a href="#top">t</a><a href="?q">q</a>'),
     page(b'<script src="../a/js/x.js"></script><a href="../a/x.html">x</a><a href="#top">t</a><a href="?q">q</a>'),
     0),
    (page(b'<form action="f.cgi"></form><span style="background: url(\'u.png\')">s</span>'),
     page(b'<form action="f.cgi"></form><span style="background: url(u.png)">s</span>'), 2),
    (page(b'<embed src="m.swf"><a href="mailto:u@h">m</a>'), page(b'<embed src="../a/m.swf">'), 1),
]


def main():
    wrong = 0
    for original, saved, moved in ADDRESS_CASES:
        before = browser_view.addresses(original, "file:///a/page.html")
        after = browser_view.addresses(saved, "file:///b/page.html")
        found = sum(1 for a, b in zip(before, after) if a != b) + abs(len(before) - len(after))
        if found != moved:
            wrong += 1
            print("%r -> %r: %d addresses moved, expected %d" % (original[-60:], saved[-60:], found, moved))
    for original, saved, expected in CASES:
        found = sorted(category for category, _detail in browser_view.compare(original, saved))
        if found != sorted(expected):
            wrong += 1
            print("%r -> %r: found %s, expected %s" % (original[-60:], saved[-60:], found, sorted(expected)))
    print("browser view: %d cases, %d wrong" % (len(CASES) + len(ADDRESS_CASES), wrong))
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
