#pragma once
// The clip rectangle page of the value editor: a drawing of a box with its
// clip area, and a number box and a unit drop-down for each edge of the
// "rect(top,right,bottom,left)" value.

#include "editors/valuepage.h"

class QComboBox;
class QLineEdit;

namespace velmora {

// The drawing: an outer box, the hatched clip area inside it, and an arrow
// from each side's boxes to the edge of the clip area it sets.
class RectDrawing : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;
    QSize sizeHint() const override { return {150, 100}; }
    QSize minimumSizeHint() const override { return {90, 60}; }

protected:
    void paintEvent(QPaintEvent *event) override;
};

class RectPage : public ValuePage {
    Q_OBJECT

public:
    // The sides in the order of the value.
    enum Side { Top, Right, Bottom, Left };

    explicit RectPage(QWidget *parent = nullptr);

    QSize panelSize() const override { return {409, 221}; }
    QString helpTopic() const override { return QStringLiteral("editores.htm#rect"); }
    bool open(const ValueCall &call) override;
    QWidget *firstFocus() const override;

    QLineEdit *numberBox(Side side) const { return m_number[side]; }
    QComboBox *unitBox(Side side) const { return m_unit[side]; }

private:
    void numberEdited(int side, const QString &number);
    QString currentValue() const;

    QLineEdit *m_number[4] = {};
    QComboBox *m_unit[4] = {};
};

} // namespace velmora
