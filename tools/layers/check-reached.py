#!/usr/bin/env python3
"""Checks that the app reaches every file of its sources, or keeps it on purpose.

Starts from the app's main (ilanyi/main.cpp) and the sources of the modules the app loads at
run time (every `add_library(NAME MODULE …)`), and follows quoted includes; a header brings in
its source (X.h and X.cpp, a private internal/X.h and the X.cpp of the folder above). A file of
the product's sources that nothing reaches must be kept on purpose: in a `standalone` folder,
whose README says why, or in `app/devtools`. Prints each such file and exits 1; 0 when clean.
--list prints every file the app does not reach, kept or not.

    tools/layers/check-reached.py [ROOT] [--list]
"""
import re
import sys
from pathlib import Path

SOURCES = ["platform", "PXLibrary", "Oscava", "app", "UI/IM", "ilanyi"]
MAIN = "ilanyi/main.cpp"
# Folders that keep what nothing reaches, each with a README that says why.
KEPT_FOLDERS = ["app/devtools"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
MODULE = re.compile(r"add_library\(\s*\w+\s+MODULE\s+([^)]*)\)")


def sources(root):
    found = set()
    for top in SOURCES:
        for path in (root / top).rglob("*"):
            if path.suffix in {".h", ".cpp"}:
                found.add(path.relative_to(root).as_posix())
    return found


def modules(root):
    """The sources of the libraries loaded by name at run time."""
    roots = []
    for top in SOURCES:
        for cmake in (root / top).rglob("CMakeLists.txt"):
            for listed in MODULE.findall(cmake.read_text(encoding="utf-8")):
                folder = cmake.parent.relative_to(root)
                roots += [(folder / name).as_posix() for name in listed.split()
                          if name.endswith(".cpp")]
    return roots


def partners(name):
    """The header and source that make one unit with a file."""
    path = Path(name)
    stem = path.parent / path.stem
    found = [f"{stem}.h", f"{stem}.cpp"]
    if path.parent.name == "internal":
        found.append(f"{path.parent.parent / path.stem}.cpp")
    else:
        found.append(f"{path.parent / 'internal' / path.stem}.h")
    return [p.replace("\\", "/") for p in found if p != name]


def reached(root, starts, known):
    seen, todo = set(), [s for s in starts if s in known]
    while todo:
        name = todo.pop()
        if name in seen:
            continue
        seen.add(name)
        text = (root / name).read_text(encoding="utf-8")
        todo += [i for i in INCLUDE.findall(text) if i in known]
        todo += [p for p in partners(name) if p in known]
    return seen


def kept(name):
    """Why a file nothing reaches is kept, or None."""
    folders = name.split("/")[:-1]
    if "standalone" in folders:
        return "/".join(folders[:folders.index("standalone") + 1]) + "/README.md"
    for folder in KEPT_FOLDERS:
        if name.startswith(folder + "/"):
            return folder + "/README.md"
    return None


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    root = Path(args[0] if args else Path(__file__).resolve().parents[2])
    known = sources(root)
    app = reached(root, [MAIN] + modules(root), known)
    unreached = sorted(known - app)
    offences = [name for name in unreached if not kept(name)]
    if "--list" in sys.argv:
        for name in unreached:
            print(f"{name}: kept ({kept(name)})" if kept(name) else name)
    for name in offences:
        print(f"{name}: the app does not reach it (use it, keep it in a standalone folder whose "
              "README says why, or remove it)")
    print(f"{len(offences)} offence(s): {len(app)} of {len(known)} files reached, "
          f"{len(unreached) - len(offences)} kept")
    return 1 if offences else 0


if __name__ == "__main__":
    sys.exit(main())
