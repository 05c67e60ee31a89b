/*
 * Translates between a rule's declaration text and the values the wizards' controls hold. Text
 * goes to the core helpers as UTF-8 and comes back as QString through the two converters below.
 * WizardRule splits the declarations once and answers every lookup from those lines, while
 * appliedEdits splits the given text afresh, applies the edits and joins the lines again. The
 * length and colour helpers each pair a reader with a writer, so a value the controls cannot show
 * passes through as text.
 */
#include "wizards/wizardtext.h"

#include "editors/colortext.h"

#include "core/declarations.h"
#include "core/pickers.h"

#include <QRegularExpression>

namespace velmora {

namespace {

std::string utf8(const QString &text) { return text.toUtf8().toStdString(); }
QString fromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

} // namespace

WizardRule::WizardRule(const QString &declarations)
    : m_lines(declarationLines(utf8(declarations)))
{
}

QString WizardRule::value(const QString &property) const
{
    // LastDecl picks the last matching line, so with "color: red; color: Blue" this reads "Blue".
    const std::optional<std::string> raw = LastDecl(m_lines, utf8(property));
    return raw ? fromUtf8(withoutImportant(*raw)).trimmed() : QString();
}

QStringList WizardRule::declared(const QStringList &shorthands) const
{
    QStringList found;
    for (const QString &name : shorthands)
        if (LastDecl(m_lines, utf8(name)))
            found << name;
    return found;
}

QString appliedEdits(const QString &declarations, const WizardEdits &edits)
{
    // The text is parsed again rather than taken from a WizardRule, so the edits land on exactly
    // these declarations.
    LineList lines = declarationLines(utf8(declarations));
    std::vector<PropertyEdit> encoded;
    for (const WizardEdit &edit : edits)
        encoded.push_back({utf8(edit.property), utf8(edit.value)});
    applyPropertyEdits(lines, encoded);
    return fromUtf8(joinLines(lines));
}

// ---------------------------------------------------------------- lengths

LengthBoxes splitLength(const QString &value)
{
    // For "-1.5em", NumberPart and UnitPart give "-1.5" and "em". For "calc(50% - 10px)" there is
    // no match, so the whole text goes to the unit box.
    static const QRegularExpression plain(QStringLiteral("^[-+]?(\\d+(\\.\\d*)?|\\.\\d+)([a-zA-Z]+|%)?$"));
    const QString text = value.trimmed();
    if (!plain.match(text).hasMatch())
        return {QString(), text};
    const std::string bytes = utf8(text);
    return {fromUtf8(NumberPart(bytes)), fromUtf8(UnitPart(bytes))};
}

QString joinLength(const QString &number, const QString &unit, const QStringList &units)
{
    const QString n = number.trimmed();
    const QString u = unit.trimmed();
    if (!n.isEmpty())
        return n + u;
    // The units check ignores case. An empty number with unit "PX" gives empty, while "auto" is
    // kept as it stands.
    if (u.isEmpty() || units.contains(u, Qt::CaseInsensitive))
        return {};
    return u;
}

// ---------------------------------------------------------------- colours

ColourSlot readColourSlot(const QString &value)
{
    const QString text = value.trimmed();
    QColor color;
    if (hexToColor(text, color))
        return {color, QString()};
    // rgb() with three components reads; one with an alpha ("rgba(...)",
    // "rgb(0 0 0 / 50%)") is a colour the button cannot show.
    if (text.startsWith(QLatin1String("rgb("), Qt::CaseInsensitive) && !text.contains(u'/') && text.count(u',') != 3) {
        // Only "rgb(" with zero, one, two or more than three commas gets here, so "rgba(", slash
        // syntax and four comma-separated parts stay as text. An invalid parse also stays as text.
        color = rgbToColor(text);
        if (color.isValid())
            return {color, QString()};
    }
    return {QColor(), text};
}

QString colourSlotValue(const ColourSlot &slot) { return slot.color.isValid() ? colorText(slot.color) : slot.text; }

// ---------------------------------------------------------------- the preview pages

QString escapedForAttribute(const QString &css)
{
    QString out;
    out.reserve(css.size());
    for (const QChar c : css) {
        // The space after each hex escape ends it, so a following hex digit is not read as part of
        // it.
        if (c == u'<')
            out += QStringLiteral("\\3c ");
        else if (c == u'"')
            out += QStringLiteral("\\22 ");
        else if (c == u'&')
            out += QStringLiteral("\\26 ");
        else
            out += c;
    }
    return out;
}

QString escapedForStyleElement(const QString &css)
{
    QString out = css;
    return out.replace(u'<', QStringLiteral("\\3c "));
}

// ---------------------------------------------------------------- the keep-equal boxes

bool allEqualAndSet(const QStringList &texts)
{
    // An empty list, or an empty first text, gives false.
    if (texts.isEmpty() || texts.first().isEmpty())
        return false;
    for (const QString &text : texts)
        if (text != texts.first())
            return false;
    return true;
}

} // namespace velmora
