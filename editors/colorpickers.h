#pragma once
// The colour pickers of the colour page: a grid of preset colours, a
// hue/saturation field with a lightness bar, and three red/green/blue
// sliders. Each reports colorPicked() only when the user picks; setColor()
// from the program is silent, so the page can keep them in step without
// feedback loops.

#include <QColor>
#include <QList>
#include <QWidget>

class QGridLayout;
class QSlider;

namespace velmora {

// Preset colours in rows and columns. The cell under the mouse is
// highlighted, its hint is the colour's "#RRGGBB", and a click picks it.
class ColorGrid : public QWidget {
    Q_OBJECT

public:
    static constexpr int kRows = 6;
    static constexpr int kColumns = 8;

    explicit ColorGrid(QWidget *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);

    // The preset colours, row by row.
    static const QList<QColor> &presets();
    // Where a cell is drawn, and the cell at a point (-1: none).
    QRect cellRect(int index) const;
    int cellAt(const QPoint &point) const;
    // The cell that shows the colour (-1: no preset is that colour), and
    // the one under the mouse.
    int selectedCell() const { return m_selected; }
    int hotCell() const { return m_hot; }

    // The hint at a point: the cell's "#RRGGBB", or empty.
    QString hintAt(const QPoint &point) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void colorPicked(const QColor &color);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void setHot(int cell);
    void pick(int cell);

    QColor m_color = Qt::black;
    int m_selected = -1;
    int m_hot = -1;
};

// Hue across and saturation down a field drawn at half lightness, beside a
// bar of the lightness of the chosen hue and saturation. A click or drag in
// the field picks hue and saturation, in the bar the lightness.
class HueSaturationField : public QWidget {
    Q_OBJECT

public:
    explicit HueSaturationField(QWidget *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);

    // The hue/saturation field and the lightness bar inside the widget.
    QRect fieldRect() const;
    QRect lightnessRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void colorPicked(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    enum class Drag { None, Field, Lightness };
    void dragTo(const QPoint &point);
    void pickHsl(double hue, double saturation, double lightness);

    QColor m_color = Qt::black;
    // Kept apart from the colour: a grey has no hue of its own, yet moving
    // the lightness must not lose the hue and saturation picked.
    double m_hue = 0.0;
    double m_saturation = 0.0;
    double m_lightness = 0.0;
    Drag m_drag = Drag::None;
    QImage m_field; // the field drawn once per size
};

// The sample of the chosen colour: the colour (over a checkerboard, so that
// a see-through colour shows as such), or a grey with a question mark for a
// value that names no colour the editor can show. A cross-hatched overlay
// marks a system colour, whose real colour is the user's desktop's.
class ColorSample : public QWidget {
    Q_OBJECT

public:
    explicit ColorSample(QWidget *parent = nullptr);

    QColor color() const { return m_color; }
    bool isUnknown() const { return m_unknown; }
    // Shows `color`; the overlay comes and goes with `hatched`.
    void showColor(const QColor &color, bool hatched);
    // Shows the look of a value that is no colour the page can show.
    void showUnknown();

    QWidget *hatch() const { return m_hatch; }

    QSize sizeHint() const override { return QSize(130, 60); }
    QSize minimumSizeHint() const override { return QSize(60, 40); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QColor m_color = Qt::black;
    bool m_unknown = false;
    QWidget *m_hatch = nullptr;
};

// Red, green and blue sliders (0..255).
class RgbSliders : public QWidget {
    Q_OBJECT

public:
    explicit RgbSliders(QWidget *parent = nullptr);

    QColor color() const;
    void setColor(const QColor &color);

    QSlider *red() const { return m_sliders[0]; }
    QSlider *green() const { return m_sliders[1]; }
    QSlider *blue() const { return m_sliders[2]; }
    // Puts `widget` at the end of a channel's row (0 red, 1 green, 2 blue).
    void addBeside(int channel, QWidget *widget);

signals:
    void colorPicked(const QColor &color);

private:
    QGridLayout *m_rows = nullptr;
    QSlider *m_sliders[3] = {};
};

} // namespace velmora
