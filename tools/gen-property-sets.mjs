// node gen-property-sets.mjs <properties.json>
//
// Prints core/data/propertysets.tsv: one line per property, its name, a TAB,
// and the longhands a declaration of it sets, separated by blanks, sorted.
// Two declarations can override each other exactly when these lists meet,
// which is what the writers need to know before they move a rule.
//
// The source is mdn-data's css/properties.json: a longhand's `computed` is a
// string, a shorthand's is the list of the properties it sets (some of them
// shorthands in turn). The tables below add what that file lacks or lists in
// a way the cascade does not behave. Run through tools/gen-property-sets,
// which fetches the pinned package.

import { readFileSync } from 'node:fs';

// Legacy and alternative names: a declaration of the first sets exactly what
// one of the second sets.
const aliases = {
    // Grid gaps were renamed when gaps came to flex and multi-column too.
    'grid-gap': 'gap',
    'grid-row-gap': 'row-gap',
    'grid-column-gap': 'column-gap',
    'word-wrap': 'overflow-wrap',
    'page-break-before': 'break-before',
    'page-break-after': 'break-after',
    'page-break-inside': 'break-inside',
    // Old Gecko names still found in stylesheets.
    '-moz-border-radius': 'border-radius',
    '-moz-border-radius-topleft': 'border-top-left-radius',
    '-moz-border-radius-topright': 'border-top-right-radius',
    '-moz-border-radius-bottomright': 'border-bottom-right-radius',
    '-moz-border-radius-bottomleft': 'border-bottom-left-radius',
    '-moz-outline': 'outline',
    '-moz-margin-start': 'margin-inline-start',
    '-moz-margin-end': 'margin-inline-end',
    '-moz-padding-start': 'padding-inline-start',
    '-moz-padding-end': 'padding-inline-end',
    // Old WebKit flow-relative names. The file has the -webkit-border-before
    // shorthands setting border-block-start-*, but their own longhands as
    // separate properties, so the two would not meet.
    '-webkit-margin-before': 'margin-block-start',
    '-webkit-margin-after': 'margin-block-end',
    '-webkit-margin-start': 'margin-inline-start',
    '-webkit-margin-end': 'margin-inline-end',
    '-webkit-padding-before': 'padding-block-start',
    '-webkit-padding-after': 'padding-block-end',
    '-webkit-padding-start': 'padding-inline-start',
    '-webkit-padding-end': 'padding-inline-end',
};
for (const [old, now] of [['before', 'block-start'], ['after', 'block-end'], ['start', 'inline-start'], ['end', 'inline-end']])
    for (const aspect of ['width', 'style', 'color'])
        aliases[`-webkit-border-${old}-${aspect}`] = `border-${now}-${aspect}`;

// Shorthands the file lists as longhands (a string `computed`).
const shorthandsListedAsLonghands = {
    'font-variant': ['font-variant-alternates', 'font-variant-caps', 'font-variant-east-asian', 'font-variant-emoji',
                     'font-variant-ligatures', 'font-variant-numeric', 'font-variant-position'],
    'font-synthesis': ['font-synthesis-weight', 'font-synthesis-style', 'font-synthesis-small-caps',
                       'font-synthesis-position'],
    'white-space': ['white-space-collapse', 'text-wrap-mode'],
    'text-box': ['text-box-trim', 'text-box-edge'],
    'vertical-align': ['alignment-baseline', 'baseline-shift', 'baseline-source'],
    'marker': ['marker-start', 'marker-mid', 'marker-end'],
    // `computed` says "asLonghands" here and for vertical-align; stroke-color
    // is the only longhand of stroke the file knows.
    'stroke': ['stroke-color'],
    '-webkit-mask-position': ['-webkit-mask-position-x', '-webkit-mask-position-y'],
    '-webkit-mask-repeat': ['-webkit-mask-repeat-x', '-webkit-mask-repeat-y'],
};

// What a declaration sets beyond its listed longhands: a shorthand resets
// these to their initial values, so a later one still overrides them.
const alsoSets = {
    'font': ['font-kerning', 'font-size-adjust', 'font-feature-settings', 'font-variation-settings',
             'font-language-override', 'font-optical-sizing'],
    'mask': ['mask-border'],
    // The border shorthand resets border-image too (the CSS backgrounds
    // specification says so; mdn lists only the three per-side parts).
    'border': ['border-image'],
    // The WebKit axis longhands are what mask-position sets in WebKit.
    '-webkit-mask-position-x': ['mask-position'],
    '-webkit-mask-position-y': ['mask-position'],
    '-webkit-mask-repeat-x': ['mask-repeat'],
    '-webkit-mask-repeat-y': ['mask-repeat'],
};

// Flow-relative longhands. Which physical side one of them sets depends on
// the writing mode, which a stylesheet alone does not tell, so each one is
// taken to set every physical longhand of its box.
const sides = ['top', 'right', 'bottom', 'left'];
const corners = ['top-left', 'top-right', 'bottom-right', 'bottom-left'];
const flowSides = ['block-start', 'block-end', 'inline-start', 'inline-end'];
const flowCorners = ['start-start', 'start-end', 'end-start', 'end-end'];
const flowRelative = {};
function relate(logical, physical)
{
    for (const name of logical)
        flowRelative[name] = physical;
}
for (const box of ['margin', 'padding', 'scroll-margin', 'scroll-padding'])
    relate(flowSides.map(s => `${box}-${s}`), sides.map(s => `${box}-${s}`));
relate(flowSides.map(s => `inset-${s}`), sides);
for (const aspect of ['width', 'style', 'color'])
    relate(flowSides.map(s => `border-${s}-${aspect}`), sides.map(s => `border-${s}-${aspect}`));
relate(flowCorners.map(c => `border-${c}-radius`), corners.map(c => `border-${c}-radius`));
relate(flowCorners.map(c => `corner-${c}-shape`), corners.map(c => `corner-${c}-shape`));
for (const prefix of ['', 'min-', 'max-', 'contain-intrinsic-'])
    relate([`${prefix}inline-size`, `${prefix}block-size`], [`${prefix}width`, `${prefix}height`]);
for (const box of ['overflow', 'overscroll-behavior'])
    relate([`${box}-inline`, `${box}-block`], [`${box}-x`, `${box}-y`]);

// Longhands whose names look flow-relative but are not.
const notFlowRelative = new Set([
    '-ms-block-progression', 'animation-range-start', 'animation-range-end', 'interest-delay-start',
    'interest-delay-end', 'grid-row-start', 'grid-row-end', 'grid-column-start', 'grid-column-end', 'marker-start',
    'marker-end', 'timeline-trigger-activation-range-start', 'timeline-trigger-activation-range-end',
    'timeline-trigger-active-range-start', 'timeline-trigger-active-range-end',
]);
const looksFlowRelative = name => /(^|-)(inline|block|start|end)(-|$)/.test(name);

function fail(message)
{
    process.stderr.write(`gen-property-sets: ${message}\n`);
    process.exit(1);
}

const properties = JSON.parse(readFileSync(process.argv[2], 'utf8'));

// Children of each shorthand by name; a longhand has none.
const children = new Map();
for (const [name, entry] of Object.entries(properties)) {
    // "--*" stands for every custom property; the editor treats each custom
    // property as its own. `all` shares with every property, which the
    // editor decides itself rather than list every name here.
    if (name.startsWith('--') || name === 'all')
        continue;
    if (Array.isArray(entry.computed))
        children.set(name, entry.computed);
    else if (typeof entry.computed === 'string')
        children.set(name, []);
    else
        fail(`${name}: "computed" is neither a string nor a list`);
}
for (const [name, list] of Object.entries(shorthandsListedAsLonghands)) {
    if (!children.has(name))
        fail(`${name} is no longer in the file: review the table of shorthands`);
    if (children.get(name).length > 0)
        fail(`${name} is now a shorthand in the file: drop it from the table`);
    children.set(name, list);
}
for (const [alias, target] of Object.entries(aliases)) {
    if (!children.has(target))
        fail(`alias ${alias}: ${target} is not a property`);
    children.set(alias, [target]);
}

// A vendor name whose standard name is a property is the same property to
// the browsers that know both: it also sets what the standard name sets.
function standardOf(name)
{
    const standard = name.match(/^-[a-z]+-(.+)$/)?.[1];
    return standard && children.has(standard) && !(name in aliases) ? [standard] : [];
}

for (const [logical, physical] of Object.entries(flowRelative))
    for (const name of [logical, ...physical])
        if (!children.has(name))
            fail(`flow-relative box of ${logical}: ${name} is not a property`);

const sets = new Map();
function longhandsOf(name, path = [])
{
    if (sets.has(name))
        return sets.get(name);
    if (path.includes(name))
        fail(`shorthands set each other: ${[...path, name].join(' > ')}`);
    if (!children.has(name))
        fail(`${path.at(-1)} sets ${name}, which is not a property`);
    const out = new Set();
    const list = children.get(name);
    if (list.length === 0 && !(name in aliases)) {
        out.add(name);
        if (name in flowRelative)
            flowRelative[name].forEach(p => out.add(p));
        else if (looksFlowRelative(name) && !notFlowRelative.has(name))
            fail(`${name} looks flow-relative: add it to the flow-relative boxes or to notFlowRelative`);
    }
    for (const child of [...list, ...(alsoSets[name] ?? []), ...standardOf(name)])
        longhandsOf(child, [...path, name]).forEach(l => out.add(l));
    sets.set(name, out);
    return out;
}
for (const name of children.keys())
    longhandsOf(name);

// What the editor relies on; a new mdn-data must keep saying it.
function expectSets(name, expected)
{
    const got = sets.get(name);
    for (const longhand of expected)
        if (!got?.has(longhand))
            fail(`expected ${name} to set ${longhand}; it sets ${[...(got ?? [])].join(' ')}`);
}
function expectExactly(name, expected)
{
    expectSets(name, expected);
    if (sets.get(name).size !== expected.length)
        fail(`expected ${name} to set only ${expected.join(' ')}; it sets ${[...sets.get(name)].join(' ')}`);
}
expectSets('font', ['line-height', 'font-size', 'font-family', 'font-variant-caps']);
expectExactly('inset', sides);
expectExactly('place-items', ['align-items', 'justify-items']);
expectExactly('gap', ['row-gap', 'column-gap']);
expectExactly('grid-gap', ['row-gap', 'column-gap']);
expectSets('columns', ['column-width', 'column-count']);
expectExactly('border', [...sides.flatMap(s => ['width', 'style', 'color'].map(p => `border-${s}-${p}`)),
                         'border-image-outset', 'border-image-repeat', 'border-image-slice', 'border-image-source',
                         'border-image-width']);
expectExactly('padding', sides.map(s => `padding-${s}`));
expectExactly('margin', sides.map(s => `margin-${s}`));
expectExactly('border-radius', corners.map(c => `border-${c}-radius`));
expectExactly('-moz-border-radius', corners.map(c => `border-${c}-radius`));
expectSets('margin-inline-start', ['margin-inline-start', ...sides.map(s => `margin-${s}`)]);
expectSets('inline-size', ['width', 'height']);
expectSets('border-start-start-radius', corners.map(c => `border-${c}-radius`));

const lines = [...sets.keys()].sort().map(name => `${name}\t${[...sets.get(name)].sort().join(' ')}\n`);
process.stdout.write(lines.join(''));
