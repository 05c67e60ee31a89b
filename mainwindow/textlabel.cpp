/*
 * Builds a plain-text QLabel whose font is its default font scaled by pointScale and reweighted,
 * with the WindowText palette entry set to colour; the parent owns it.
 */
#include "textlabel.h"

#include <QLabel>
#include <QPalette>

namespace velmora {

QLabel *textLabel(const QString &text, qreal pointScale, QFont::Weight weight, const QColor &colour, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * pointScale);
    font.setWeight(weight);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

} // namespace velmora
