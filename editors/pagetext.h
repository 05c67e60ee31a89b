#pragma once
// The text work of the smaller value editor pages (list, multiple choice,
// size, percentage, text, rectangle, font list, picture): how a value is
// shown in a page's controls and what value the controls stand for after an
// edit. Plain functions, so that every rule is testable without widgets.
//
// A value a page cannot show in its controls (calc(), var(), "12px/1.5")
// is shown whole, never cut into a number and a unit.

#include <QString>
#include <QStringList>

namespace velmora {

// The units of the size page's unit box, in order (the last, " auto", is a
// keyword and begins with a blank), and those of the rectangle page's boxes.
QStringList sizeUnitItems();
QStringList rectUnitItems();

// Whether `word` (blanks around it ignored) is a CSS unit: a length, "%",
// an angle, a time or a resolution. Case is ignored.
bool isCssUnit(const QString &word);
// Whether `word` (blanks around it ignored) is a keyword in a unit box
// ("auto", "medium"): a non-empty word that is no unit.
bool isUnitKeyword(const QString &word);
// Whether `text` is a plain number: digits with at most one "." or ","
// and an optional leading sign.
bool isPlainNumber(const QString &text);

// A value as the number box and the unit box of a size show it.
struct SizeParts {
    QString number;
    QString unit;
};

// Splits a plain number+unit value ("12px", "-1.5em", "auto", "50%") into
// its parts; any other value (a function, "12px/1.5", several words) goes
// whole into the number box with an empty unit, so that nothing of it is
// lost. An empty value shows "px" as its unit.
SizeParts splitSize(const QString &value);

// The value a number box and a unit box stand for: an empty number gives
// the keyword of the unit box ("auto") or nothing; a number box that holds
// no plain number (a whole value shown as it is) gives its text alone; a
// keyword in the unit box is given alone, never glued to the number.
// Otherwise the number followed by the unit, blanks around both removed.
QString sizeValue(const QString &number, const QString &unit);

// The unit box after the user typed `number`: a keyword gives way to "px"
// when the number box now holds a number; any other unit stays.
QString unitAfterNumberEdit(const QString &number, const QString &unit);

// The percentage page: the whole number a value opens with.
struct PercentageOpening {
    bool ok = true; // false: the value cannot be shown (not a whole number)
    int number = 0; // the number to show (0 for a keyword or an empty value)
};
PercentageOpening openPercentage(const QString &value);
// The value of the spin box: "150%".
QString percentageValue(int number);

// The text page: the memo's lines joined with one blank, blanks around the
// whole removed (a declaration value holds no line break).
QString joinedTextValue(const QString &memoText);

// The multiple-choice page: the chosen words of a value (split at blanks),
// whether a word is among them (whole words, case ignored), and the value of
// the chosen words (joined with one blank).
QStringList chosenWords(const QString &value);
bool holdsWord(const QStringList &words, const QString &word);
QString chosenValue(const QStringList &words);

// The rectangle page: the four sides (top, right, bottom, left) of a
// "rect(...)" value, separated by commas or by blanks, in any letter case;
// a missing side is empty.
struct RectSides {
    SizeParts side[4];
};
RectSides parseRect(const QString &value);
// The value of the four sides' boxes: rect(top,right,bottom,left), each
// side as sizeValue() builds it, "auto" for an empty side.
QString rectValue(const SizeParts (&sides)[4]);

// The font page: the family list of a value given to the font page; a value
// of the "font" shorthand ("italic bold 12px/30px Georgia, serif") gives the
// families after its size ("Georgia, serif"), any other value itself.
QString fontFamilyPart(const QString &value);
// The rows of a family list: split at commas, quotes (both kinds) and the
// blanks around each name removed, empty rows left out.
QStringList familyRows(const QString &families);
// Whether `name` is already among the rows (whole names, case ignored).
bool holdsFamily(const QStringList &rows, const QString &name);
// Whether a family name must be quoted: it holds a blank, or is otherwise
// no identifier ("3D Font", "Font!").
bool familyNeedsQuotes(const QString &name);
// The family list of rows: joined with ", ", a name that needs quotes
// between double quotes.
QString familyText(const QStringList &rows);
// The family list after adding `typed` (blanks around it removed): the same
// text when the name is empty or already there.
QString addFamily(const QString &families, const QString &typed);

// The picture page: the value that points at the picture `file` (a full
// path) from a stylesheet in `stylesheetFolder`: url('PATH') with a
// relative path, or a file: URL when there is no stylesheet folder (an
// unsaved sheet) or no relative path (another drive). Quotes, backslashes,
// "%" of a relative path and control characters are percent-encoded.
QString pictureValue(const QString &file, const QString &stylesheetFolder);

} // namespace velmora
