#!/usr/bin/env python3
"""Generates the CSS reference help sources in help/reference/ from the
property catalog (core/data/catalog.tsv), the compatibility choices of
core/compat.cpp (the captions of the catalog's support columns), our own
descriptions (help/reference/descriptions.tsv) and, for the formal syntax and
the initial values, the pinned mdn-data npm package (CC0). The generated
pages are committed, so building the .chm file needs no network.

    tools/gen-css-reference.py                     fetch mdn-data with npm, rewrite the pages
    tools/gen-css-reference.py --mdn PROPS.json    use an unpacked css/properties.json
    tools/gen-css-reference.py --check [...]       exit 1 when the committed pages differ

Every anchor a catalog row names (field 8, "/page.html#anchor") is on a
section heading of its page, as <a name> and, for the section's own anchor,
as the heading's id. Standard library only.
"""

import argparse
import hashlib
import html
import json
import os
import re
import subprocess
import sys
import tarfile
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CATALOG = os.path.join(ROOT, "core", "data", "catalog.tsv")
COMPAT = os.path.join(ROOT, "core", "compat.cpp")
TARGET = os.path.join(ROOT, "help", "reference")
DESCRIPTIONS = os.path.join(TARGET, "descriptions.tsv")

# The mdn-data tools/gen-property-sets uses too.
MDN_PACKAGE = "mdn-data"
MDN_VERSION = "2.38.1"
MDN_SHA1 = "8cadcd400caaec6fe891c59c31ada54cf1d6688d"

# Catalog fields (1-based, as in core/catalog.h).
F_GROUP, F_NAME, F_FLAG, F_EDITOR, F_SHORTHANDS, F_VALUES, F_VENDOR, F_ANCHOR = 1, 2, 3, 4, 5, 6, 7, 8
F_SUPPORT = 10

# The reference's pages, in the order of the contents, with their titles.
PAGES = [
    ("colors.html", "Colours and backgrounds"),
    ("box.html", "Box model: borders, margins and padding"),
    ("fonts.html", "Fonts"),
    ("text.html", "Text"),
    ("visuren.html", "Visual formatting: positioning and flow"),
    ("visudet.html", "Visual formatting: sizes and lines"),
    ("visufx.html", "Visual effects"),
    ("generate.html", "Generated content, lists and outlines"),
    ("tables.html", "Tables"),
    ("ui.html", "User interface"),
    ("page.html", "Paged media"),
    ("aural.html", "Aural style sheets"),
    ("scrolllb.html", "Scroll bar colours"),
    ("mscss.html", "Internet Explorer extensions"),
    ("mozcss.html", "Mozilla extensions"),
    ("opcss.html", "Opera extensions"),
]

# Anchors the editor names outside the catalog, each a short section that
# leads to the property's own section: the text style wizard opens the value
# editor for its font field with font-family's reference on the text page.
# (page, anchor, property, page and anchor of the property's section)
CROSS_REFERENCES = [
    ("text.html", "propdef-font-family", "font-family", "fonts.html", "propdef-font-family"),
]

# What a property of each editor type takes when its row lists no values.
EDITOR_VALUES = {
    "mlist": "a word from a list",
    "xlist": "one or more words from a list",
    "color": "a colour: a name, #RRGGBB or #RGB, rgb(), or a system colour",
    "img": "a picture's address, url(...), or none",
    "size": "a length (px, em, ex, pt, pc, in, cm, mm) or a percentage",
    "asize": "a length, a percentage or auto",
    "text": "free text",
    "rect": "rect(top, right, bottom, left), or auto",
    "font": "a comma-separated list of font families",
    "perc": "a percentage",
    "filter": "a chain of filters, such as alpha(opacity=50) or progid:DXImageTransform.Microsoft...",
}

# mdn-data names some initial values by a key instead of CSS text.
MDN_INITIAL_WORDS = {
    "dependsOnUserAgent": "depends on the user agent",
    "startOrNamelessValueIfLTRRightIfRTL": "start (left in left-to-right text, right in right-to-left text)",
}


def fail(message):
    print(f"gen-css-reference: {message}", file=sys.stderr)
    sys.exit(1)


def read_catalog():
    rows = []
    with open(CATALOG, encoding="utf-8", newline="") as f:
        for line in f:
            fields = line.rstrip("\r\n").split("\t")
            fields += [""] * (31 - len(fields))
            rows.append(fields)
    return rows


def field(row, n):
    return row[n - 1]


def read_compat_items():
    """The compatibility choices: (caption, support column) in menu order."""
    with open(COMPAT, encoding="utf-8") as f:
        text = f.read()
    table = text[text.index("kCompatItems = {{") : text.index("}};")]
    items = [(caption, int(t)) for _, caption, t in re.findall(r'\{"(\w+)", "([^"]+)", (\d+), \d+\}', table)]
    if len(items) != 36:
        fail(f"expected 36 compatibility choices in core/compat.cpp, found {len(items)}")
    # Column 0 is "all properties", not a browser.
    return [(caption, t) for caption, t in items if t != 0]


def read_descriptions():
    descriptions = {}
    with open(DESCRIPTIONS, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            if line.startswith("#") or not line.strip():
                continue
            parts = line.rstrip("\n").split("\t")
            if len(parts) != 3 or not parts[1]:
                fail(f"descriptions.tsv:{number}: expected property, description, initial value")
            descriptions[parts[0]] = (parts[1], parts[2])
    return descriptions


def fetch_mdn(work):
    """css/properties.json of the pinned mdn-data, fetched with npm."""
    subprocess.run(["npm", "pack", "--silent", f"{MDN_PACKAGE}@{MDN_VERSION}"], cwd=work, check=True,
                   stdout=subprocess.DEVNULL)
    tarball = os.path.join(work, f"{MDN_PACKAGE}-{MDN_VERSION}.tgz")
    with open(tarball, "rb") as f:
        sha1 = hashlib.sha1(f.read()).hexdigest()
    if sha1 != MDN_SHA1:
        fail(f"{MDN_PACKAGE}@{MDN_VERSION}: sha1 {sha1}, expected {MDN_SHA1}")
    with tarfile.open(tarball) as tar:
        member = tar.extractfile("package/css/properties.json")
        return json.load(member)


def split_anchor(anchor):
    page, _, fragment = anchor.lstrip("/").partition("#")
    return page, fragment


def own_anchor(name, fragment):
    """Whether an anchor names the property itself ("propdef-Border-Top-Color")."""
    bare = fragment[len("propdef-"):] if fragment.startswith("propdef-") else fragment
    return bare.lower() == name.lower()


class Property:
    def __init__(self, name, rows):
        self.name = name
        self.rows = rows
        self.anchors = []  # the anchors this section carries
        self.related = []  # properties whose catalog anchor leads here
        self.section_id = ""

    def first(self, n):
        return field(self.rows[0], n)


def build_pages(rows):
    """page -> properties in catalog order, each with its anchors settled."""
    by_page = {}
    for row in rows:
        page, fragment = split_anchor(field(row, F_ANCHOR))
        if not fragment:
            fail(f"{field(row, F_NAME)}: the catalog names no anchor")
        props = by_page.setdefault(page, {})
        name = field(row, F_NAME).lower()
        props.setdefault(name, Property(field(row, F_NAME), []))
        props[name].rows.append(row)
    known = {p for p, _ in PAGES}
    if set(by_page) != known:
        fail(f"catalog pages {sorted(by_page)} differ from the generator's {sorted(known)}")

    for page, props in by_page.items():
        owners = {}
        # An anchor belongs to the property it names, else to the first
        # property whose row names it.
        for prop in props.values():
            for row in prop.rows:
                fragment = split_anchor(field(row, F_ANCHOR))[1]
                if own_anchor(prop.name, fragment):
                    owners[fragment] = prop
        for prop in props.values():
            for row in prop.rows:
                fragment = split_anchor(field(row, F_ANCHOR))[1]
                owners.setdefault(fragment, prop)
        for fragment, prop in owners.items():
            prop.anchors.append(fragment)
        for prop in props.values():
            prop.anchors.sort(key=lambda a: (not own_anchor(prop.name, a), a))
            prop.section_id = prop.anchors[0] if prop.anchors else "p-" + prop.name
            for row in prop.rows:
                owner = owners[split_anchor(field(row, F_ANCHOR))[1]]
                if owner is not prop and prop not in owner.related:
                    owner.related.append(prop)
    return by_page


def e(text):
    """Text escaped for HTML; the attribute values here hold no quotes."""
    return html.escape(text, quote=False)


def values_text(prop):
    editor = prop.first(F_EDITOR).lower()
    if editor in ("mlist", "xlist"):
        values = [v for v in prop.first(F_VALUES).split("|") if v]
        if values:
            return " | ".join(f"<code>{e(v)}</code>" for v in values)
    return e(EDITOR_VALUES.get(editor, "free text"))


def initial_text(prop, descriptions, mdn):
    own = descriptions[prop.name.lower()][1]
    if own:
        return e(own)
    data = mdn.get(prop.name.lower())
    if not data:
        return "not recorded"
    initial = data["initial"]
    if isinstance(initial, list):
        return "that of each of its longhands: " + ", ".join(f"<code>{e(p)}</code>" for p in initial)
    if re.match(r"^[a-z]+[A-Z]", initial):
        if initial not in MDN_INITIAL_WORDS:
            fail(f"{prop.name}: mdn-data's initial value {initial!r} needs words in MDN_INITIAL_WORDS")
        return e(MDN_INITIAL_WORDS[initial])
    return f"<code>{e(initial)}</code>"


def syntax_row(prop, mdn):
    data = mdn.get(prop.name.lower())
    if not data:
        return ""
    standard = prop.first(F_VENDOR) == "0"
    label = "Formal syntax" if standard or data.get("status") != "standard" else "Today's standard syntax"
    return f"<tr><th>{label}</th><td><code>{e(data['syntax'])}</code></td></tr>\n"


def support_rows(prop, compat):
    def supported(t):
        return any(field(row, F_SUPPORT + t).strip() == "Y" for row in prop.rows)

    yes = [caption for caption, t in compat if supported(t)]
    no = [caption for caption, t in compat if not supported(t)]
    return (f"<tr><th>Supported by</th><td>{e(', '.join(yes)) or 'none of the listed browsers'}</td></tr>\n"
            f"<tr><th>Not supported by</th><td>{e(', '.join(no)) or 'none: every listed browser'}</td></tr>\n")


def section(prop, descriptions, mdn, compat):
    names = "".join(f'<a name="{e(a)}"></a>' for a in prop.anchors)
    out = [f'<h2 id="{e(prop.section_id)}">{names}{e(prop.name)}</h2>\n',
           f"<p>{e(descriptions[prop.name.lower()][0])}</p>\n",
           '<table class="facts">\n',
           f"<tr><th>Values</th><td>{values_text(prop)}</td></tr>\n",
           syntax_row(prop, mdn),
           f"<tr><th>Initial value</th><td>{initial_text(prop, descriptions, mdn)}</td></tr>\n",
           f"<tr><th>Group</th><td>{e(prop.first(F_GROUP).replace('&&', '&'))}</td></tr>\n"]
    shorthands = [s for s in prop.first(F_SHORTHANDS).split("|") if s]
    if shorthands:
        out.append(f"<tr><th>Set also by</th><td>{', '.join(f'<code>{e(s.lower())}</code>' for s in shorthands)}"
                   "</td></tr>\n")
    out.append(support_rows(prop, compat))
    out.append("</table>\n")
    if prop.related:
        links = ", ".join(f'<a href="#{e(r.section_id)}">{e(r.name)}</a>' for r in prop.related)
        out.append(f'<p class="related">This section is also the reference of {links}.</p>\n')
    return "".join(out)


HEAD = """<!DOCTYPE html>
<!-- Generated by tools/gen-css-reference.py: edit the generator or its inputs, not this file. -->
<html lang="en">
<head>
<meta http-equiv="Content-Type" content="text/html; charset=utf-8">
<title>{title}</title>
<link rel="stylesheet" href="reference.css">
</head>
<body>
"""

TAIL = """<p class="nav"><a href="index.html">CSS reference contents</a></p>
</body>
</html>
"""

STYLESHEET = """/* Generated by tools/gen-css-reference.py. The look of the CSS reference pages. */
body { font-family: sans-serif; font-size: 10pt; margin: 12px 18px; color: #1d1d1d; background: #ffffff; }
h1 { font-size: 15pt; color: #6b2d5c; border-bottom: 1px solid #c9a6c0; padding-bottom: 4px; }
h2 { font-size: 12pt; color: #6b2d5c; margin-top: 22px; font-family: monospace; }
code { font-family: monospace; background: #f5f0f4; padding: 0 2px; }
table.facts { border-collapse: collapse; margin-bottom: 6px; }
table.facts th { text-align: left; vertical-align: top; padding: 2px 10px 2px 0; white-space: nowrap; color: #4b4b4b; }
table.facts td { vertical-align: top; padding: 2px 0; }
p.related { font-style: italic; }
p.nav { margin-top: 24px; font-size: 9pt; border-top: 1px solid #e0d0dc; padding-top: 4px; }
"""


def page_html(page, title, props, descriptions, mdn, compat):
    out = [HEAD.format(title=e(title)), f"<h1>{e(title)}</h1>\n", "<p>"]
    out.append(" · ".join(f'<a href="#{e(p.section_id)}">{e(p.name)}</a>' for p in props))
    out.append("</p>\n")
    for prop in props:
        out.append(section(prop, descriptions, mdn, compat))
    for where, anchor, name, target_page, target_anchor in CROSS_REFERENCES:
        if where == page:
            target_title = dict(PAGES)[target_page]
            out.append(f'<h2 id="{e(anchor)}"><a name="{e(anchor)}"></a>{e(name)}</h2>\n'
                       f'<p>See <a href="{target_page}#{e(target_anchor)}">{e(name)}</a> on the page '
                       f"{e(target_title)}.</p>\n")
    out.append(TAIL)
    return "".join(out)


def index_html(pages):
    out = [HEAD.format(title="CSS reference"), "<h1>CSS reference</h1>\n",
           "<p>Every property of Velmora's property grid, on the page of its topic: what it does, the values "
           "it takes, its initial value and the browsers of the editor's compatibility choices that support "
           "it. The formal syntax and initial values of standard properties come from the mdn-data package "
           f"({MDN_VERSION}, CC0); the descriptions and the support tables are Velmora's own.</p>\n<ul>\n"]
    for page, title, props in pages:
        out.append(f'<li><a href="{page}">{e(title)}</a> ({len(props)})</li>\n')
    out.append("</ul>\n")
    out.append(TAIL.replace('<p class="nav"><a href="index.html">CSS reference contents</a></p>\n', ""))
    return "".join(out)


def sitemap_item(name, local):
    return (f'<LI> <OBJECT type="text/sitemap"><param name="Name" value="{e(name)}">'
            f'<param name="Local" value="{e(local)}"></OBJECT>\n')


SITEMAP_HEAD = ('<!DOCTYPE HTML PUBLIC "-//IETF//DTD HTML//EN">\n<HTML>\n<HEAD>\n'
                '<meta http-equiv="Content-Type" content="text/html; charset=utf-8">\n'
                "<!-- Generated by tools/gen-css-reference.py -->\n</HEAD>\n<BODY>\n")
SITEMAP_TAIL = "</BODY>\n</HTML>\n"


def contents_file(pages):
    out = [SITEMAP_HEAD, "<UL>\n", sitemap_item("CSS reference", "index.html")]
    for page, title, props in pages:
        out.append(sitemap_item(title, page))
        out.append("<UL>\n")
        out.extend(sitemap_item(p.name, f"{page}#{p.section_id}") for p in props)
        out.append("</UL>\n")
    out.append("</UL>\n")
    out.append(SITEMAP_TAIL)
    return "".join(out)


def index_file(pages):
    entries = sorted(((p.name, f"{page}#{p.section_id}") for page, _, props in pages for p in props),
                     key=lambda entry: (entry[0].lstrip("-"), entry[0]))
    return SITEMAP_HEAD + "<UL>\n" + "".join(sitemap_item(n, l) for n, l in entries) + "</UL>\n" + SITEMAP_TAIL


def project_file(pages):
    files = ["index.html"] + [page for page, _, _ in pages] + ["reference.css"]
    return ("[OPTIONS]\n"
            "Compatibility=1.1 or later\n"
            "Compiled file=css-reference.chm\n"
            "Contents file=css-reference.hhc\n"
            "Index file=css-reference.hhk\n"
            "Default topic=index.html\n"
            "Display compile progress=No\n"
            "Full-text search=Yes\n"
            "Language=0x409 English (United States)\n"
            "Title=CSS Reference\n"
            "\n[FILES]\n" + "\n".join(files) + "\n")


def generate(mdn):
    rows = read_catalog()
    compat = read_compat_items()
    descriptions = read_descriptions()
    names = {field(row, F_NAME).lower() for row in rows}
    if set(descriptions) != names:
        fail("descriptions.tsv and the catalog differ: missing "
             f"{sorted(names - set(descriptions))}, extra {sorted(set(descriptions) - names)}")
    by_page = build_pages(rows)
    pages = [(page, title, list(by_page[page].values())) for page, title in PAGES]
    files = {"index.html": index_html(pages),
             "reference.css": STYLESHEET,
             "css-reference.hhc": contents_file(pages),
             "css-reference.hhk": index_file(pages),
             "css-reference.hhp": project_file(pages)}
    for page, title, props in pages:
        files[page] = page_html(page, title, props, descriptions, mdn, compat)
    return files


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--mdn", help="mdn-data's css/properties.json (default: fetch the pinned package with npm)")
    parser.add_argument("--check", action="store_true", help="compare with the committed pages instead of writing")
    args = parser.parse_args()

    if args.mdn:
        with open(args.mdn, encoding="utf-8") as f:
            mdn = json.load(f)
    else:
        with tempfile.TemporaryDirectory() as work:
            mdn = fetch_mdn(work)
    files = generate(mdn)

    stale = []
    for name, text in sorted(files.items()):
        path = os.path.join(TARGET, name)
        if args.check:
            try:
                with open(path, encoding="utf-8", newline="") as f:
                    if f.read() != text:
                        stale.append(name)
            except FileNotFoundError:
                stale.append(name)
        else:
            with open(path, "w", encoding="utf-8", newline="\n") as f:
                f.write(text)
    if args.check:
        if stale:
            fail(f"help/reference is not what the generator gives ({', '.join(stale)}); run {sys.argv[0]}")
        print(f"help/reference is up to date ({len(files)} files, {MDN_PACKAGE}@{MDN_VERSION})")
    else:
        print(f"wrote {len(files)} files to help/reference from {MDN_PACKAGE}@{MDN_VERSION}")


if __name__ == "__main__":
    main()
