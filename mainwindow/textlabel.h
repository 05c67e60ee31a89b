#pragma once
// The plain-text labels of the splash form and the about box: each with its
// font scaled from the default and given a weight, in one colour. The windows
// name them where they name their other controls.

#include <QFont>

class QColor;
class QLabel;
class QString;
class QWidget;

namespace velmora {

// A label showing `text` as plain text, with the default font's point size
// times `pointScale`, `weight`, and `colour` as its text colour.
QLabel *textLabel(const QString &text, qreal pointScale, QFont::Weight weight, const QColor &colour, QWidget *parent);

} // namespace velmora
