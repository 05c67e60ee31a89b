#pragma once
// The text side of the filter editor: the two filter sets with their
// parameter tables, the chain of filters a "filter" value holds, and the
// parameters of one filter.
//
// A value is read as it is written: each filter keeps its text, and the
// blanks after it, until the user edits it, so that an edit elsewhere in the
// chain rewrites nothing else. Text that is no filter call (a keyword, a
// parenthesis left open) stays in the chain as an item of its own that is
// written back as it was.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmora {

// The sets of filters: the older names and the "progid:" ones.
enum FilterSetIndex : int { FilterSetMsie4 = 0, FilterSetMsie55 = 1 };
inline constexpr int kFilterSetCount = 2;
// What every filter name of the second set begins with.
inline constexpr const char *kProgidPrefix = "progid:DXImageTransform.Microsoft.";

enum class FilterParameterType { Int, Dec, Option, Colour };

// One row of a parameter table.
struct FilterParameter {
    QString filter;   // the filter's name
    QString name;     // the parameter's name, compared exactly
    QString typeName; // "int", "Dec", "Opc", "Color", "Clr", "Fclr"
    QString range;    // "0|100", "0|*", "true/false", "/out/in", or empty

    FilterParameterType type() const;
};

struct FilterEntry {
    QString display; // shown in the list
    QString name;    // written into the value
};

struct FilterSet {
    QString title; // "MSIE 4.0+", "MSIE 5.5+"
    QList<FilterEntry> filters;
    QList<FilterParameter> parameters;
};

// A set by its index (FilterSetIndex).
const FilterSet &filterSet(int index);

// The set a filter name belongs to: a name with "progid:" in it is of the
// second set, any other of the first.
int filterSetOf(const QString &filterName);

// The parameter rows of a filter, in table order, from the set its name
// implies; filter names compare without regard to letter case.
QList<FilterParameter> filterParameters(const QString &filterName);

// The row of one parameter (the last one when a table lists it twice).
std::optional<FilterParameter> filterParameter(const QString &filterName, const QString &parameter);

// The bounds of a number parameter: "low|high", where "*" as the upper
// bound means 10000 and bounds given the wrong way round ("1|0") are put in
// order. Without a range (or with one that is no pair of numbers) the
// number is unbounded.
struct NumberRange {
    double minimum = 0;
    double maximum = 0;
    bool bounded = false;
};
NumberRange numberRange(const QString &range);

// The options of a choice parameter: the range split at every "/" (a
// leading "/" gives an empty first option); none for an empty range.
QStringList rangeOptions(const QString &range);

// ---------------------------------------------------------------- the chain

// One item of a chain: a filter call, or text that is none.
struct FilterItem {
    QString text;      // as written: "alpha(opacity=50)", "none"
    QString name;      // the name before "(", without blanks around it; empty for text that is no call
    QString arguments; // between the outer parentheses, as written
    QString after;     // the blanks that followed it in the value

    bool isCall() const { return !name.isEmpty(); }
};
using FilterChain = QList<FilterItem>;

// Splits a value into its items. Parentheses nest, and quotes (' or ")
// hide parentheses, commas and blanks; a blank between a name and its "("
// belongs to the call.
FilterChain parseFilterChain(const QString &value);

// A new call of `name` with `arguments` ("" for none).
FilterItem filterCall(const QString &name, const QString &arguments);

// The item with new arguments: written as name + "(" + arguments + ")".
FilterItem withArguments(const FilterItem &item, const QString &arguments);

// The value of a chain: each item as written, followed by the blanks that
// followed it (one blank where there were none).
QString filterChainText(const FilterChain &chain);

// ---------------------------------------------------------------- arguments

// The pieces of an argument list, split at every "," outside quotes and
// parentheses; each piece as written (blanks included).
QStringList argumentPieces(const QString &arguments);
// The name of a piece "Name=value" (before the first "=", without blanks
// around it), and its value (after it, without blanks around it). A piece
// without "=" is all name.
QString pieceName(const QString &piece);
QString pieceValue(const QString &piece);

// The value of the last piece named `name` (letter case ignored), or
// nothing when no piece has that name.
std::optional<QString> argumentValue(const QString &arguments, const QString &name);

// The arguments with `name` set to `value`: the last piece of that name gets
// the new value (its name and the blanks before it kept); without one, the
// piece name=value is added at the end. An empty value removes the piece.
// Every other piece stays as written.
QString withArgument(const QString &arguments, const QString &name, const QString &value);

// A value without the quotes (' or ") around it.
QString unquoted(const QString &value);

// A number as a parameter value: "." before the decimals whatever the
// desktop's language, no digit grouping, no trailing zeros; whole for an
// "int" parameter, two decimals at most for a "dec" one.
QString numberArgument(double value, FilterParameterType type);
// A number value read back ("50", "'50'", "0.5"); nothing when the text is
// no number.
std::optional<double> readNumberArgument(const QString &value);

// A colour as a parameter value: between single quotes for a "progid:"
// filter, bare for the others.
QString colourArgument(const QString &filterName, const QString &colour);

// An option as a parameter value: between single quotes.
QString optionArgument(const QString &option);

} // namespace velmora
