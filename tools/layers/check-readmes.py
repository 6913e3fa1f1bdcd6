#!/usr/bin/env python3
"""Checks that the READMEs tell the truth about the tree.

Every folder that holds code has a README.md; the test folders, which mirror the code's, share
tests/README.md (tests/support has its own). Every file and class a README names in backticks
exists:
- a name with a slash or a file ending is a path, from the README's folder, or from the root
  when its first part is not in the README's folder; a path whose first part is in neither is
  something of the running app (`Library/Caches`) and is passed over;
- a bare file name (`TableRows.h`) is in the README's folder or below it;
- a name in CamelCase, with `_` or `::` or ending in `()` is a class, member, function or
  test: each of its parts is a word of some code outside comments.
Prints each offence and exits 1; 0 when clean.

    tools/layers/check-readmes.py [ROOT]
"""
import os
import re
import sys
from pathlib import Path

CODE_ENDINGS = {".h", ".cpp", ".py", ".js", ".cmake"}
FILE_ENDINGS = CODE_ENDINGS | {".md", ".json", ".txt", ".sh", ".png", ".gif", ".wav", ".desktop"}
# Not the project's own: build trees, fetched packages, the fixture trees of these checks.
SKIPPED = {"node_modules", ".git"}
FIXTURES = "tests/layers"
# Folders whose subfolders share their README.
SHARED = {"tests": {"tests/support"}}
NAME = re.compile(r"`([^`\n]+)`")
WORD = re.compile(r"[A-Za-z_]\w*")
IDENTIFIER = re.compile(r"~?[A-Za-z_]\w*(::~?[A-Za-z_]\w*)*(\(\))?")


def project_files(root):
    for folder, subfolders, names in os.walk(root):
        here = Path(folder)
        subfolders[:] = sorted(
            s for s in subfolders
            if s not in SKIPPED and not (here == root and s.startswith("build")) and
            (here / s).relative_to(root).as_posix() != FIXTURES)
        yield from (here / name for name in sorted(names))


def is_code(path):
    return path.suffix in CODE_ENDINGS or path.name == "CMakeLists.txt"


def needs_readme(folder):
    """Whether a folder with code has a README of its own, or shares one above it."""
    for top, own in SHARED.items():
        if folder.startswith(top + "/"):
            return any(folder == o or folder.startswith(o + "/") for o in own)
    return True


def code_words(files):
    words = set()
    for path in files:
        if is_code(path):
            text = path.read_text(encoding="utf-8", errors="replace")
            if path.suffix in {".h", ".cpp", ".js"}:
                text = re.sub(r"//[^\n]*|/\*.*?\*/", " ", text, flags=re.S)
            else:
                text = re.sub(r"#[^\n]*", " ", text)
            words.update(WORD.findall(text))
    return words


def expand(name):
    """`app/{model,state}` as its alternatives."""
    match = re.search(r"\{([^{}]*)\}", name)
    if not match:
        return [name]
    return [alt for part in match.group(1).split(",")
            for alt in expand(name[:match.start()] + part + name[match.end():])]


def path_offence(root, folder, name, files):
    first = name.split("/")[0]
    if "/" in name:
        if (folder / first).exists():
            base = folder
        elif (root / first).exists() and not first.startswith("build"):
            base = root
        else:
            return None
        found = any(base.glob(name.rstrip("/"))) or any(base.glob(name + ".*"))
        return None if found else "no such file or folder"
    if any(p.name == name and folder in p.parents for p in files):
        return None
    return f"no such file in {folder.relative_to(root).as_posix() or '.'}"


def name_offence(root, folder, name, words, files):
    name = re.sub(r"<\w+>$", "", name)
    if any(c.isspace() or c in "…<>" for c in name) or name.startswith(("-", "~", "/")) or \
            (name.startswith(".") and "/" not in name) or ":" in name.replace("::", ""):
        return None
    if "/" in name or Path(name).suffix in FILE_ENDINGS:
        for alternative in expand(name):
            why = path_offence(root, folder, alternative, files)
            if why:
                return why
        return None
    if not IDENTIFIER.fullmatch(name) or not any(c.islower() for c in name):
        return None
    if not any(c.isupper() or c == "_" for c in name) and "::" not in name and \
            not name.endswith("()"):
        return None
    missing = [part for part in name.removesuffix("()").replace("~", "").split("::")
               if part not in words]
    return f"no code names {', '.join(missing)}" if missing else None


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    root = Path(args[0] if args else Path(__file__).resolve().parents[2]).resolve()
    files = list(project_files(root))
    words = code_words(files)
    offences = []
    folders = sorted({p.parent.relative_to(root).as_posix() for p in files if is_code(p)})
    for folder in folders:
        if folder != "." and needs_readme(folder) and not (root / folder / "README.md").exists():
            offences.append(f"{folder}: holds code and has no README.md")
    readmes = [p for p in files if p.name == "README.md"]
    for readme in readmes:
        text = readme.read_text(encoding="utf-8")
        for number, line in enumerate(text.splitlines(), 1):
            for name in NAME.findall(line):
                why = name_offence(root, readme.parent, name, words, files)
                if why:
                    offences.append(f"{readme.relative_to(root).as_posix()}:{number}: `{name}`: "
                                    f"{why}")
    for line in offences:
        print(line)
    print(f"{len(offences)} offence(s) in {len(readmes)} READMEs")
    return 1 if offences else 0


if __name__ == "__main__":
    sys.exit(main())
