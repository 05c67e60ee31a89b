/*
 * Converts between a CSS rule and the wizard's twelve rows. readBoxRows fills the rows from the
 * rule's longhand properties, keepEqualFor decides which groups open with their keep-equal box
 * checked, boxPreviewCss and boxPreviewPage build the sample shown while editing, and boxEdits
 * compares the rows as opened with the rows now to list what to write. Every walk indexes
 * kBoxRowSpecs by row number; rows 0 to 3 are borders, split into style, colour and width, and the
 * others carry a size only.
 */
#include "wizards/boxwizard.h"

namespace velmora {

namespace {

// row must lie in 0..kBoxRows-1.
QString propertyOf(int row) { return QString::fromLatin1(kBoxRowSpecs[size_t(row)].property); }
// Rows 0 to 3, since boxGroupOf divides the row by four.
bool isBorder(int row) { return boxGroupOf(row) == BoxGroup::Borders; }

// The same joining serves preview and edits, so a length is compared in the form it is written.
QString rowLength(const BoxRow &row) { return joinLength(row.number, row.unit, lengthUnitItems()); }

} // namespace

const QStringList &borderStyleItems()
{
    // Built on the first call and kept for the program's life, as are the other lists below.
    static const QStringList items{QStringLiteral("None"),   QStringLiteral("hidden"), QStringLiteral("dotted"),
                                   QStringLiteral("dashed"), QStringLiteral("solid"),  QStringLiteral("double"),
                                   QStringLiteral("groove"), QStringLiteral("ridge"),  QStringLiteral("inset"),
                                   QStringLiteral("outset")};
    return items;
}

const QStringList &lengthUnitItems()
{
    static const QStringList items{QStringLiteral("em"), QStringLiteral("ex"), QStringLiteral("px"),
                                   QStringLiteral("in"), QStringLiteral("cm"), QStringLiteral("mm"),
                                   QStringLiteral("pt"), QStringLiteral("pc"), QStringLiteral("%")};
    return items;
}

const QStringList &boxShorthands()
{
    static const QStringList names{QStringLiteral("border"),       QStringLiteral("border-top"),
                                   QStringLiteral("border-left"),  QStringLiteral("border-bottom"),
                                   QStringLiteral("border-right"), QStringLiteral("border-style"),
                                   QStringLiteral("border-color"), QStringLiteral("border-width"),
                                   QStringLiteral("margin"),       QStringLiteral("padding")};
    return names;
}

BoxRows readBoxRows(const WizardRule &rule)
{
    BoxRows rows;
    for (int i = 0; i < kBoxRows; ++i) {
        BoxRow &row = rows[size_t(i)];
        const QString property = propertyOf(i);
        LengthBoxes size;
        if (isBorder(i)) {
            // A border row reads three longhands: row 1 reads border-left-style, border-left-color
            // and border-left-width. Shorthands such as border are not read.
            row.style = rule.value(property + QStringLiteral("-style"));
            row.colour = readColourSlot(rule.value(property + QStringLiteral("-color")));
            size = splitLength(rule.value(property + QStringLiteral("-width")));
        } else {
            // Margin and padding rows read the property itself, such as margin-top, split into
            // number and unit.
            size = splitLength(rule.value(property));
        }
        row.number = size.number;
        row.unit = size.unit;
    }
    return rows;
}

KeepEqual keepEqualFor(const BoxRows &rows)
{
    // Compares the four rows from first: the numbers and the units must both be equal and set, so
    // three sides of 2px and one empty side leave the box unchecked.
    auto sizesEqual = [&](int first) {
        QStringList numbers;
        QStringList units;
        for (int i = first; i < first + 4; ++i) {
            numbers << rows[size_t(i)].number;
            units << rows[size_t(i)].unit;
        }
        return allEqualAndSet(numbers) && allEqualAndSet(units);
    };
    KeepEqual keep;
    QStringList styles;
    bool coloursEqual = true;
    for (int i = 0; i < 4; ++i) {
        styles << rows[size_t(i)].style;
        // Only the parsed colours are compared, not the slots' texts, and they need not be set.
        coloursEqual = coloursEqual && rows[size_t(i)].colour.color == rows[0].colour.color;
    }
    // Borders also need equal, set styles; rows 4 and 8 start the margin and padding groups.
    keep.borders = allEqualAndSet(styles) && coloursEqual && sizesEqual(0);
    keep.margins = sizesEqual(4);
    keep.padding = sizesEqual(8);
    return keep;
}

QString boxPreviewCss(const BoxRows &rows)
{
    QString css;
    for (int i = 0; i < kBoxRows; ++i) {
        const BoxRow &row = rows[size_t(i)];
        const QString property = propertyOf(i);
        const QString length = rowLength(row);
        if (isBorder(i)) {
            // A border row gives up to three declarations, in the order style, colour, width, and
            // skips the empty ones: style " solid " with length 2px gives "border-top-style:
            // solid; border-top-width: 2px; ".
            if (!row.style.trimmed().isEmpty())
                css += property + QStringLiteral("-style: ") + row.style.trimmed() + QStringLiteral("; ");
            if (const QString colour = colourSlotValue(row.colour); !colour.isEmpty())
                css += property + QStringLiteral("-color: ") + colour + QStringLiteral("; ");
            if (!length.isEmpty())
                css += property + QStringLiteral("-width: ") + length + QStringLiteral("; ");
        } else if (!length.isEmpty()) {
            // Margin and padding rows add a declaration only when a length is set.
            css += property + QStringLiteral(": ") + length + QStringLiteral("; ");
        }
    }
    return css;
}

QString boxPreviewPage(const QString &css)
{
    // The declarations go into the middle div's style attribute after its fixed height, width and
    // box-sizing, so the borders, margins and padding show between the grey outer box and the
    // Content box.
    static const QString page = QStringLiteral(
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><style>\n"
        ".bodyz { overflow: hidden; border: 1px solid #000000; padding: 0; margin: 0; }\n"
        ".bx0 { background: #A0A0A0; height: 100%; width: 100%; padding: 20px; box-sizing: border-box; }\n"
        ".bx1 { background: #004040; color: #FFFFFF; font: bold 9pt Verdana, sans-serif; width: 100%; "
        "height: 100%; text-align: center; padding-top: 30px; box-sizing: border-box; }\n"
        "html, body { height: 100%; box-sizing: border-box; }\n"
        "</style></head>\n<body class=\"bodyz\"><div class=\"bx0\">"
        "<div style=\"height: 100%; width: 100%; box-sizing: border-box; %STL%\">"
        "<div class=\"bx1\">Content</div></div></div></body></html>\n");
    QString out = page;
    const qsizetype at = out.indexOf(QLatin1String("%STL%"));
    // Replaces the five characters of %STL%.
    return out.replace(at, 5, escapedForAttribute(css));
}

WizardEdits boxEdits(const BoxRows &opened, const BoxRows &now)
{
    WizardEdits edits;
    for (int i = 0; i < kBoxRows; ++i) {
        const BoxRow &before = opened[size_t(i)];
        const BoxRow &after = now[size_t(i)];
        const QString property = propertyOf(i);
        const QString length = rowLength(after);
        if (isBorder(i)) {
            // Border values are compared trimmed, and an emptied value still yields an edit with
            // empty text.
            if (after.style.trimmed() != before.style.trimmed())
                edits.append({property + QStringLiteral("-style"), after.style.trimmed()});
            if (colourSlotValue(after.colour) != colourSlotValue(before.colour))
                edits.append({property + QStringLiteral("-color"), colourSlotValue(after.colour).trimmed()});
            if (length != rowLength(before))
                edits.append({property + QStringLiteral("-width"), length});
        } else if (!length.isEmpty() && length != rowLength(before)) {
            // An emptied margin or padding gives no edit, so the rule keeps its old value.
            edits.append({property, length});
        }
    }
    return edits;
}

} // namespace velmora
