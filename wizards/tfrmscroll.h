#pragma once
// The scrollbar colour wizard "Scrollbar color": the eight scroll bar colour
// properties of a rule, a drawn scroll bar whose parts show them and can be
// clicked, and colour choosers for the chosen property. It reads the rule
// when given it and, on "Aceptar", keeps the edits the user made.

#include "wizards/scrollbarwizard.h"

#include <QDialog>
#include <QWidget>

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace velmora {

class ColorGrid;
class ColorSample;
class HueSaturationField;

// The drawn scroll bar: the model's rectangles in their parts' colours, a
// hand over each, and a click reports the part's tag.
class ScrollbarView : public QWidget {
    Q_OBJECT

public:
    explicit ScrollbarView(QWidget *parent = nullptr);

    // The colour a part is painted in (invalid: left as it is).
    void paintPart(const QString &tag, const QColor &colour);
    QColor partColour(const QString &tag) const { return m_colours.value(tag); }
    // Where the model is drawn inside the widget.
    QPoint origin() const;

    QSize sizeHint() const override { return QSize(96, 296); }
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void partClicked(const QString &tag);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QHash<QString, QColor> m_colours;
};

class TfrmScroll : public QDialog {
    Q_OBJECT

public:
    explicit TfrmScroll(QWidget *parent = nullptr);

    // Reads the rule's scroll bar colours (the opening): nothing chosen, the
    // parts painted in the rule's colours or their own.
    void setRuleText(const QString &declarations);
    // The colour texts as they will be written, and the edits "Aceptar" kept.
    QStringList colours() const { return m_colours; }
    WizardEdits edits() const { return m_edits; }

    // Chooses the property at `index` (-1: none), as a click does.
    void chooseProperty(int index);

    QListWidget *propertyList() const { return m_names; }
    ScrollbarView *model() const { return m_model; }
    ColorGrid *colourGrid() const { return m_grid; }
    HueSaturationField *hueField() const { return m_hue; }
    ColorSample *swatch() const { return m_swatch; }
    QLabel *noColourTile() const { return m_tile; }
    QLineEdit *colourText() const { return m_text; }
    QLabel *overlay() const { return m_overlay; }
    QPushButton *okButton() const { return m_ok; }

signals:
    void helpWanted(const QString &topic);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeOverlay();
    void selectionChanged();
    void textChanged();
    void colourPicked(const QColor &colour);
    void paintFromText(int part, const QString &text);
    void enableChoosers(bool enabled);
    void acceptColours();
    QPixmap overlayPicture(const QSize &size) const;

    QListWidget *m_names = nullptr;
    ScrollbarView *m_model = nullptr;
    ColorGrid *m_grid = nullptr;
    HueSaturationField *m_hue = nullptr;
    ColorSample *m_swatch = nullptr;
    QLabel *m_tile = nullptr;
    QGroupBox *m_rgb = nullptr;
    QLineEdit *m_text = nullptr;
    QLabel *m_overlay = nullptr;
    QWidget *m_choosers = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_help = nullptr;
    QStringList m_opened;
    QStringList m_colours; // the colour text of each property, as it will be written
    WizardEdits m_edits;
    int m_previous = -1;
    bool m_updating = false; // the choosers follow the wizard's own updates
};

} // namespace velmora
