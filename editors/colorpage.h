#pragma once
// The colour page of the value editor (kind 2): a sample, a grid of preset
// colours, a hue/saturation field with a lightness bar, red/green/blue
// sliders with spin boxes, the colour's text and the system colours.
//
// The pickers follow the sample, and a colour picked is written "#RRGGBB".
// What the user types stays as typed: "#0f0", "lime" or "ButtonFace" is what
// OK returns. A value the page cannot show (var(), "#RRGGBBAA", inherit) is
// shown as written beside an "unknown" sample and kept until the user
// changes it.

#include "editors/valuepage.h"

#include <QColor>

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace velmora {

class ColorGrid;
class ColorSample;
class HueSaturationField;
class RgbSliders;

class ColorPage : public ValuePage {
    Q_OBJECT

public:
    explicit ColorPage(QWidget *parent = nullptr);

    QSize panelSize() const override { return QSize(553, 220); }
    QString helpTopic() const override { return QStringLiteral("editores.htm#color"); }
    bool open(const ValueCall &call) override;
    QWidget *firstFocus() const override;

    // The value the page stands for since the last user change (the
    // incoming value, trimmed, before any).
    QString pending() const { return m_pending; }

    ColorSample *sample() const { return m_sample; }
    ColorGrid *grid() const { return m_grid; }
    HueSaturationField *field() const { return m_field; }
    RgbSliders *sliders() const { return m_sliders; }
    QSpinBox *spin(int channel) const { return m_spins[channel]; }
    QLineEdit *textBox() const { return m_text; }
    QComboBox *systems() const { return m_systems; }
    QLabel *nameLabel() const { return m_name; }

private:
    void buildControls();
    void nameObjects();

    // The sample: a colour, a system colour (the desktop's button face,
    // hatched), or the unknown look.
    void showColor(const QColor &color);
    void showSystem();
    // Every picker and spin box whose colour differs from `color` is set to
    // it, silently.
    void showOnPickers(const QColor &color);
    // Syncs from the sample: the pickers, the text box (rewritten only when
    // it differs) and the pending value become the sample's colour.
    void recolor();
    // The system colour box shows the entry of `text` (the empty entry when
    // it is none), silently.
    void selectSystem(const QString &text);

    // User actions.
    void colorPicked(const QColor &color);
    void spinChanged();
    void textEdited(const QString &text);
    void systemChosen(int index);

    QLabel *m_name = nullptr;
    ColorSample *m_sample = nullptr;
    ColorGrid *m_grid = nullptr;
    HueSaturationField *m_field = nullptr;
    RgbSliders *m_sliders = nullptr;
    QSpinBox *m_spins[3] = {};
    QLineEdit *m_text = nullptr;
    QLabel *m_systemsLabel = nullptr;
    QComboBox *m_systems = nullptr;

    QString m_pending;
};

} // namespace velmora
