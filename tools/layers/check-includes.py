#!/usr/bin/env python3
"""Checks that includes between the source folders run one way.

Every quoted include of the product's sources (platform, PXLibrary, Oscava, app, UI/IM,
ilanyi) is mapped from the including file's folder to the included file's folder. A folder
may include its own files and those of folders in a lower layer; folders of one layer include
each other only where the layer says so (the app's features). Some folders use only a few of
the folders below them, the chat screens are opened by class name, never included, and what the
app keeps without reaching it is included by nothing. No two folders may include each other,
directly or round a cycle. Prints each offence and exits 1; 0 when clean.

    tools/layers/check-includes.py [ROOT] [--graph]
"""
import re
import sys
from pathlib import Path

# Lowest first: (layer name, its folders, whether its folders may include one another).
# A folder not named here belongs to the nearest named folder above it.
LAYERS = [
    ("platform", ["platform"], True),
    ("views", ["platform/ui"], False),
    ("media and web", ["platform/media", "platform/web"], True),
    ("base library", ["PXLibrary"], False),
    ("card module", ["Oscava"], True),
    ("app records", ["app/model"], False),
    ("app state", ["app/state", "app/devtools"], False),
    ("API client", ["app/api"], False),
    ("app views", ["app/ui"], False),
    ("base screens", ["app/base"], False),
    ("shell", ["app/shell"], False),
    ("chat service", ["UI/IM/service"], False),
    ("faces", ["UI/IM/faces"], False),
    ("chat cells", ["UI/IM/cells"], False),
    ("chat screens", ["UI/IM/screens"], False),
    ("features", ["app/account", "app/alumni", "app/anniversary", "app/campus", "app/forum",
                  "app/home", "app/settings", "app/teaching"], True),
    ("kept, never reached", ["PXLibrary/standalone", "app/standalone", "UI/IM/standalone"], True),
    ("app binary", ["ilanyi"], False),
]
# Folders that use only some of the folders below them (each also uses itself). The card module
# stands beside the app, as the faces, which the forum links alone. The chat service shows
# nothing: no views. The records and the app's state have no views either (the target appCore,
# which the chat service links).
ONLY = {
    "Oscava": {"platform", "platform/ui", "PXLibrary"},
    "UI/IM/faces": {"platform", "platform/ui", "PXLibrary"},
    "UI/IM/service": {"platform", "PXLibrary", "app/model", "app/state"},
    "app/model": {"platform", "PXLibrary"},
    "app/state": {"platform", "PXLibrary", "app/model"},
}
# Folders whose screens the layers above open through the screen factory by class name: only
# the app binary includes them, to register them.
BY_NAME = {"UI/IM/screens"}
# What the app keeps though nothing of it reaches it (standalone folders): only tests, and what
# is kept beside it, include these folders.
KEPT = {"PXLibrary/standalone", "app/standalone", "UI/IM/standalone"}
SOURCES = ["platform", "PXLibrary", "Oscava", "app", "UI/IM", "ilanyi"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def owner(folder):
    """The named folder a folder belongs to, and its layer's index."""
    best = None
    for index, (_, folders, _) in enumerate(LAYERS):
        for named in folders:
            if folder == named or folder.startswith(named + "/"):
                if best is None or len(named) > len(best[0]):
                    best = (named, index)
    return best


def unit(folder):
    """The folder as a node of the cycle check: a private "internal" folder is its parent's."""
    parts = folder.split("/")
    return "/".join(parts[:parts.index("internal")]) if "internal" in parts else folder


def edges(root):
    found = {}
    for top in SOURCES:
        for path in sorted((root / top).rglob("*")):
            if path.suffix not in {".h", ".cpp"}:
                continue
            source = path.parent.relative_to(root).as_posix()
            for included in INCLUDE.findall(path.read_text(encoding="utf-8")):
                target = Path(included).parent.as_posix()
                if (root / included).exists() and target != source:
                    found.setdefault((source, target), []).append(
                        f"{path.relative_to(root).as_posix()} -> {included}")
    return found


def offence(mine, theirs):
    """Why the folder owned by mine may not include the one owned by theirs, or None."""
    if mine[0] == theirs[0]:
        return None
    if theirs[0] in KEPT and mine[0] not in KEPT:
        return f"{theirs[0]} is kept for its tests: only what is kept includes it"
    allowed = ONLY.get(mine[0])
    if allowed is not None and theirs[0] not in allowed:
        return f"{mine[0]} uses only {', '.join(sorted(allowed))}"
    if theirs[0] in BY_NAME and mine[0] != "ilanyi":
        return f"{theirs[0]} is opened by class name"
    if theirs[1] > mine[1] or (theirs[1] == mine[1] and not LAYERS[mine[1]][2]):
        return f"{LAYERS[mine[1]][0]} includes {LAYERS[theirs[1]][0]}"
    return None


def cycles(graph):
    """Folders that lie on a cycle, as groups (Tarjan's strongly connected components)."""
    index, low, stack, on, groups, counter = {}, {}, [], set(), [], [0]

    def visit(node):
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on.add(node)
        for nxt in sorted(graph.get(node, ())):
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            group = []
            while True:
                top = stack.pop()
                on.discard(top)
                group.append(top)
                if top == node:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return groups


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    root = Path(args[0] if args else Path(__file__).resolve().parents[2])
    found = edges(root)
    offences = []
    graph = {}
    for (source, target), lines in sorted(found.items()):
        mine, theirs = owner(source), owner(target)
        if mine is None or theirs is None:
            offences.append(f"{source} -> {target}: a folder outside the layers\n  " + lines[0])
            continue
        why = offence(mine, theirs)
        if why:
            offences.append(f"{source} -> {target}: {why}\n  " + "\n  ".join(lines))
        if unit(source) != unit(target):
            graph.setdefault(unit(source), set()).add(unit(target))
    for group in cycles(graph):
        links = [f"{s} -> {t}: {found_line}" for s in group for t in sorted(graph[s])
                 if t in group
                 for found_line in [next(l for (a, b), ls in found.items()
                                         if unit(a) == s and unit(b) == t for l in ls)]]
        offences.append("folders include each other: " + ", ".join(group) + "\n  " +
                        "\n  ".join(links))
    if "--graph" in sys.argv:
        for source in sorted(graph):
            print(source, "->", " ".join(sorted(graph[source])))
    for line in offences:
        print(line)
    print(f"{len(offences)} offence(s) in {len(found)} folder links")
    return 1 if offences else 0


if __name__ == "__main__":
    sys.exit(main())
