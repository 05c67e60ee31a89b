#!/usr/bin/env python3
"""Opens real stylesheets the way the editor does and checks that nothing of
the author's is lost: every comment of each file comes back byte for byte
from `velmora-cli format` (the source page) and `velmora-cli roundtrip` (open,
select every rule, save), and a second round trip changes no byte.

usage: tools/check-fidelity.py [CLI] [FILE...]
CLI defaults to build/cli/velmora-cli; FILEs default to the sheets that
tools/fetch-bench-css.sh keeps in its cache (all.css left out: it only
repeats them). Exit status 1 when a check fails.
"""
import collections
import os
import subprocess
import sys
import tempfile


def comments(data: bytes):
    """The comments of a stylesheet, as a tokenizer sees them: outside strings."""
    out, i, n = [], 0, len(data)
    while i < n:
        c = data[i:i + 1]
        if data.startswith(b"/*", i):
            end = data.find(b"*/", i + 2)
            end = n if end < 0 else end + 2
            out.append(data[i:end])
            i = end
        elif c in (b'"', b"'"):
            j = i + 1
            while j < n and data[j:j + 1] not in (c, b"\n", b"\r", b"\f"):
                j += 2 if data[j:j + 1] == b"\\" else 1
            i = j + 1
        elif c == b"\\":
            i += 2
        else:
            i += 1
    return collections.Counter(out)


def run(cli, *args):
    return subprocess.run([cli, *args], check=True, capture_output=True).stdout


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    args = sys.argv[1:]
    cli = args.pop(0) if args and not args[0].endswith(".css") else os.path.join(root, "build/cli/velmora-cli")
    if not args:
        cache = os.environ.get("VELMORA_BENCH_CACHE") or os.path.join(
            os.environ.get("XDG_CACHE_HOME") or os.path.expanduser("~/.cache"), "velmora-bench")
        args = sorted(os.path.join(cache, f) for f in os.listdir(cache) if f.endswith(".css") and f != "all.css")
    failed = False
    with tempfile.TemporaryDirectory() as tmp:
        for path in args:
            data = open(path, "rb").read()
            wanted = comments(data)
            once, twice = os.path.join(tmp, "once.css"), os.path.join(tmp, "twice.css")
            formatted = run(cli, "format", path)
            run(cli, "roundtrip", path, once)
            run(cli, "roundtrip", once, twice)
            saved = open(once, "rb").read()
            problems = []
            for what, text in (("format", formatted), ("roundtrip", saved)):
                lost = wanted - comments(text)
                if lost:
                    problems.append(f"{what} lost {sum(lost.values())} comment(s), e.g. {next(iter(lost))[:60]!r}")
            if saved != open(twice, "rb").read():
                problems.append("a second round trip changed the file")
            shown = os.path.join(tmp, "shown.css")
            with open(shown, "wb") as f:
                f.write(formatted)
            if run(cli, "format", shown) != formatted:
                problems.append("the source text read back is not the same text")
            print(f"{os.path.basename(path)}: {sum(wanted.values())} comments, "
                  + ("; ".join(problems) if problems else "all kept, stable"))
            failed = failed or bool(problems)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
