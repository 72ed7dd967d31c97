#!/usr/bin/env python3
"""Sorts the sources of each target into unity-build batches.

Usage: unity_groups.py ROOT FILE... ; prints "FILE<TAB>GROUP" for each file
that goes into a batch. Files of one folder are batched together, at most
BATCH to a batch, and two files that declare a file-local name alike (a
helper in an anonymous namespace, a static function, a type or alias of the
file) never share one, since a batch is compiled as one source.
"""
import os
import re
import sys

BATCH = 12
DECL = re.compile(
    r'^(?:(?:static|inline|constexpr|const|extern|template\s*<[^>]*>)\s+)*'
    r'(?:(?:class|struct|union|enum(?:\s+class)?)\s+(\w+)'
    r'|using\s+(\w+)\s*='
    r'|[\w:<>,\*&\s]+?[\s\*&](\w+)\s*(?:\[[^\]]*\]\s*)*(?:\(|=|\{|;))')
SKIP = ('//', '#', '}', 'return', 'using namespace', 'TEST', 'namespace', 'extern "C"')
NOT_NAMES = {'operator', 'if', 'for', 'while', 'switch', 'const', 'int', 'bool', 'void',
             'auto', 'char', 'std', 'return'}
STRIP = re.compile(r'"(?:\\.|[^"\\])*"|\'(?:\\.|[^\'\\])*\'|//.*')


def local_names(path):
    """Names a source declares at file scope that another source may repeat."""
    names = set()
    depth = 0
    anon = False
    try:
        lines = open(path, errors='replace').read().split('\n')
    except OSError:
        return names
    for line in lines:
        text = line.strip()
        if depth == 0 and re.match(r'^namespace\s*\{', text):
            anon = True
            depth = 1
            continue
        file_scope = depth == 0 or (depth == 1 and anon)
        if file_scope and line and not line[0].isspace() and not text.startswith(SKIP):
            m = DECL.match(line)
            if m:
                name = next(g for g in m.groups() if g)
                # A member defined out of line (A::B) or a function of the
                # program (external, so unique anyway) is not file-local.
                external = (depth == 0 and m.group(3) and
                            not re.match(r'^(static|constexpr|const)\b', line))
                if name not in NOT_NAMES and '::' not in line.split('(')[0][-len(name) - 2:] \
                        and not external:
                    names.add(name)
        code = STRIP.sub('', line)
        depth += code.count('{') - code.count('}')
        if depth <= 0:
            depth = 0
            anon = False
    return names


def main():
    root = sys.argv[1]
    groups = []  # [folder, names, count, id]
    for f in sys.argv[2:]:
        folder = os.path.dirname(os.path.relpath(f, root))
        names = local_names(f)
        for g in groups:
            if g[0] == folder and g[2] < BATCH and not (g[1] & names):
                g[1] |= names
                g[2] += 1
                print(f"{f}\t{g[3]}")
                break
        else:
            gid = f"{folder.replace('/', '_')}_{len(groups)}"
            groups.append([folder, set(names), 1, gid])
            print(f"{f}\t{gid}")


if __name__ == '__main__':
    main()
