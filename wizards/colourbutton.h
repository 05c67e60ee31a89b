#pragma once
// The colour button of the border rows: it shows a colour, or none and the
// text it stands for (its hint), and drops down a palette of 20 fixed
// colours, 16 custom slots and "&Other", which opens the system colour
// dialog and keeps the colour picked there in the next custom slot. The
// custom slots are shared by every button of the program.

#include "wizards/wizardtext.h"

#include <QToolButton>

#include <functional>

class QMenu;

namespace velmora {

class ColourButton : public QToolButton {
    Q_OBJECT

public:
    explicit ColourButton(QWidget *parent = nullptr);

    ColourSlot slot() const { return m_slot; }
    // Set by the program: reports nothing.
    void setSlot(const ColourSlot &slot);

    // The fixed colours, row by row (4 rows of 5), and the custom slots.
    static const QList<QColor> &fixedColours();
    static QList<QColor> &customColours();
    // Picks as the user does: the slot changes and colourPicked() follows
    // when it differs.
    void pick(const ColourSlot &slot);
    // "&Other": the system colour dialog (or `otherColourDialog`, when set).
    void pickOther();
    QMenu *palette() const { return m_palette; }

    static inline std::function<QColor(const QColor &initial, QWidget *parent)> otherColourDialog;

signals:
    void colourPicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void fillPalette();

    ColourSlot m_slot;
    QMenu *m_palette = nullptr;
};

} // namespace velmora
