/*
 * Holds the text style wizard's model as fourteen toggle flags and seven field strings in a
 * TextStyle. A rule is read into that state once, and clicks change it under group rules. The same
 * state feeds two outputs: CSS for a sample page, and a fixed-order list of thirteen property
 * values. Edits come from building that list for both the opened state and the current state and
 * keeping the entries that differ, so the list order must be the same each time it is built.
 */
#include "wizards/textstylewizard.h"

namespace velmora {

namespace {

// This array is indexed by TextField, so its order must match that enum, from LineHeight first to
// FontSize last.
constexpr std::array<const char *, kTextFields> kFieldProperties = {
    "line-height", "word-spacing", "letter-spacing", "font-family", "color", "background-color", "font-size"};

bool in(TextToggle t, std::initializer_list<TextToggle> group)
{
    return std::find(group.begin(), group.end(), t) != group.end();
}

// In these groups only one toggle may be down at a time.
constexpr std::initializer_list<TextToggle> kCases = {TextToggle::Capitalize, TextToggle::Lower, TextToggle::Upper};
constexpr std::initializer_list<TextToggle> kAlignments = {TextToggle::Left, TextToggle::Center, TextToggle::Right,
                                                           TextToggle::Justify};
// The three lines may be down together; they exclude only NoDecoration.
constexpr std::initializer_list<TextToggle> kLines = {TextToggle::Underline, TextToggle::Overline,
                                                      TextToggle::LineThrough};

} // namespace

QString textFieldProperty(TextField field) { return QString::fromLatin1(kFieldProperties[size_t(field)]); }

TextStyle readTextStyle(const WizardRule &rule)
{
    TextStyle style;
    // Toggle checks use lowercased values, so "Bold" and "BOLD" both match. The fields further
    // down read each value as written.
    auto lower = [&](const char *property) { return rule.value(QString::fromLatin1(property)).toLower(); };
    auto set = [&](TextToggle t, bool down) { style.down[size_t(t)] = down; };
    // Any weight other than empty or "normal" presses Bold, so "600" and "lighter" press it too.
    const QString weight = lower("font-weight");
    set(TextToggle::Bold, !weight.isEmpty() && weight != QLatin1String("normal"));
    set(TextToggle::Italic, lower("font-style") == QLatin1String("italic"));
    // Decoration uses substring tests, so "underline overline" presses both buttons, and one value
    // can press several toggles.
    const QString decoration = lower("text-decoration");
    set(TextToggle::Underline, decoration.contains(QLatin1String("underline")));
    set(TextToggle::Overline, decoration.contains(QLatin1String("overline")));
    set(TextToggle::LineThrough, decoration.contains(QLatin1String("line-through")));
    set(TextToggle::NoDecoration, decoration.contains(QLatin1String("none")));
    const QString transform = lower("text-transform");
    set(TextToggle::Capitalize, transform == QLatin1String("capitalize"));
    set(TextToggle::Lower, transform == QLatin1String("lowercase"));
    set(TextToggle::Upper, transform == QLatin1String("uppercase"));
    set(TextToggle::SmallCaps, lower("font-variant") == QLatin1String("small-caps"));
    // Only an exact keyword presses an alignment; "start" presses none.
    const QString align = lower("text-align");
    set(TextToggle::Left, align == QLatin1String("left"));
    set(TextToggle::Right, align == QLatin1String("right"));
    set(TextToggle::Center, align == QLatin1String("center"));
    set(TextToggle::Justify, align == QLatin1String("justify"));
    for (int f = 0; f < kTextFields; ++f)
        style.fields[size_t(f)] = rule.value(textFieldProperty(TextField(f)));
    return style;
}

void clickToggle(TextStyle &style, TextToggle toggle)
{
    bool &down = style.down[size_t(toggle)];
    down = !down;
    // A toggle that goes up affects nothing else.
    if (!down)
        return;
    // Clears every other member of the given group and leaves the clicked toggle down.
    auto raise = [&](std::initializer_list<TextToggle> group) {
        for (TextToggle other : group)
            if (other != toggle)
                style.down[size_t(other)] = false;
    };
    // Bold, Italic and SmallCaps belong to no group, so clicking them changes only themselves.
    if (in(toggle, kCases))
        raise(kCases);
    else if (in(toggle, kAlignments))
        raise(kAlignments);
    else if (toggle == TextToggle::NoDecoration)
        raise(kLines);
    else if (in(toggle, kLines))
        style.down[size_t(TextToggle::NoDecoration)] = false;
}

const QStringList &fontSizeItems()
{
    // Built once, on the first call: 21 sizes in px, then the same 21 in pt, for 42 items.
    static const QStringList items = [] {
        const int sizes[] = {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 22, 24, 26, 30, 36, 48, 72};
        QStringList list;
        for (const char *unit : {"px", "pt"})
            for (int size : sizes)
                list << QString::number(size) + QLatin1String(unit);
        return list;
    }();
    return items;
}

namespace {

// The first value of a group that is down, or empty.
QString firstDown(const TextStyle &style, std::initializer_list<std::pair<TextToggle, const char *>> group)
{
    // The group's order decides the value when more than one toggle is down.
    for (const auto &[toggle, value] : group)
        if (style.isDown(toggle))
            return QString::fromLatin1(value);
    return {};
}

QString caseValue(const TextStyle &style)
{
    return firstDown(
        style,
        {{TextToggle::Capitalize, "capitalize"}, {TextToggle::Lower, "lowercase"}, {TextToggle::Upper, "uppercase"}});
}

QString alignValue(const TextStyle &style)
{
    return firstDown(style, {{TextToggle::Left, "left"},
                             {TextToggle::Right, "right"},
                             {TextToggle::Center, "center"},
                             {TextToggle::Justify, "justify"}});
}

QStringList lineWords(const TextStyle &style)
{
    QStringList words;
    if (style.isDown(TextToggle::Underline))
        words << QStringLiteral("underline");
    if (style.isDown(TextToggle::Overline))
        words << QStringLiteral("overline");
    if (style.isDown(TextToggle::LineThrough))
        words << QStringLiteral("line-through");
    return words;
}

} // namespace

// Builds the CSS for the sample div. The background goes to textPreviewBodyCss instead, and
// NoDecoration adds no text-decoration here; only the line words do. Field values are inserted as
// typed.
QString textPreviewCss(const TextStyle &style)
{
    QString css;
    if (style.isDown(TextToggle::SmallCaps))
        css += QStringLiteral("font-variant: small-caps;");
    if (const QString c = caseValue(style); !c.isEmpty())
        css += QStringLiteral("text-transform: ") + c + u';';
    if (const QString a = alignValue(style); !a.isEmpty())
        css += QStringLiteral("text-align: ") + a + u';';
    if (style.isDown(TextToggle::Bold))
        css += QStringLiteral("font-weight: bold;");
    if (style.isDown(TextToggle::Italic))
        css += QStringLiteral("font-style: italic;");
    if (const QString color = style.field(TextField::Color); !color.isEmpty())
        css += QStringLiteral("color: ") + color + u';';
    if (const QStringList lines = lineWords(style); !lines.isEmpty())
        css += QStringLiteral("text-decoration: ") + lines.join(u' ') + u';';
    for (TextField f : {TextField::LineHeight, TextField::WordSpacing, TextField::LetterSpacing, TextField::FontFamily,
                        TextField::FontSize})
        if (const QString value = style.field(f); !value.isEmpty())
            css += textFieldProperty(f) + QStringLiteral(": ") + value + u';';
    return css;
}

QString textPreviewBodyCss(const TextStyle &style)
{
    const QString background = style.field(TextField::BackgroundColor);
    return background.isEmpty() ? QString() : QStringLiteral("background-color: ") + background + u';';
}

QString textPreviewPage(const TextStyle &style)
{
    static const QString page = QStringLiteral(
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><style><!--\n"
        "BODY { margin: 8px; %sbody% }\n"
        ".textpreview { font-family: Verdana, sans-serif; font-size: 10pt; %stext% }\n"
        "//--></style></head>\n<body><div class=\"textpreview\">"
        "Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor incididunt ut labore et "
        "dolore magna aliqua.<br><br>"
        "Ut enim ad minim veniam, quis nostrud exercitation ullamco laboris nisi ut aliquip ex ea commodo "
        "consequat.<br><br>"
        "Duis aute irure dolor in reprehenderit in voluptate velit esse cillum dolore eu fugiat nulla pariatur. "
        "Excepteur sint occaecat cupidatat non proident, sunt in culpa qui officia deserunt mollit anim id est "
        "laborum.</div></body></html>\n");
    QString out = page;
    // Seven is the length of each placeholder. %stext% is filled first because it lies after
    // %sbody%, so the next indexOf still finds the original %sbody% ahead of any inserted text.
    out.replace(out.indexOf(QLatin1String("%stext%")), 7, escapedForStyleElement(textPreviewCss(style)));
    out.replace(out.indexOf(QLatin1String("%sbody%")), 7, escapedForStyleElement(textPreviewBodyCss(style)));
    return out;
}

WizardEdits textStyleValues(const TextStyle &style)
{
    // NoDecoration wins over any pressed lines: with it down the value is "none", whatever the
    // lines are.
    QString decoration;
    if (style.isDown(TextToggle::NoDecoration))
        decoration = QStringLiteral("none");
    else
        decoration = lineWords(style).join(u' ');
    // Seven entries are set here and six fields are added below, for thirteen in all. Color is set
    // here, so the loop leaves it out.
    WizardEdits values{
        {QStringLiteral("font-variant"),
         style.isDown(TextToggle::SmallCaps) ? QStringLiteral("small-caps") : QString()},
        {QStringLiteral("text-transform"), caseValue(style)},
        {QStringLiteral("text-align"), alignValue(style)},
        {QStringLiteral("font-weight"), style.isDown(TextToggle::Bold) ? QStringLiteral("bold") : QString()},
        {QStringLiteral("font-style"), style.isDown(TextToggle::Italic) ? QStringLiteral("italic") : QString()},
        {QStringLiteral("color"), style.field(TextField::Color)},
        {QStringLiteral("text-decoration"), decoration},
    };
    for (TextField f : {TextField::LineHeight, TextField::WordSpacing, TextField::LetterSpacing, TextField::FontFamily,
                        TextField::FontSize, TextField::BackgroundColor})
        values.append({textFieldProperty(f), style.field(f)});
    // Trimming turns a field holding only blanks into an empty value, the same as an untouched
    // one.
    for (WizardEdit &value : values)
        value.value = value.value.trimmed();
    return values;
}

WizardEdits textStyleEdits(const TextStyle &opened, const TextStyle &now)
{
    const WizardEdits before = textStyleValues(opened);
    const WizardEdits after = textStyleValues(now);
    WizardEdits edits;
    // Both lists come from textStyleValues, so the same index names the same property in each.
    for (qsizetype i = 0; i < after.size(); ++i)
        if (after.at(i) != before.at(i))
            edits.append(after.at(i));
    return edits;
}

const QStringList &textStyleShorthands()
{
    // Built once; every caller gets a reference to the same list.
    static const QStringList names{QStringLiteral("font"), QStringLiteral("background")};
    return names;
}

} // namespace velmora
