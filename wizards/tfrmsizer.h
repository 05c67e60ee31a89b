#pragma once
// The visual position and size wizard "Posicionamiento y Tamaño", a page of
// the main window: the rule's element as a layer over a background picture
// (the host page without the element, when the preview shows one), moved
// with the mouse or the arrow keys and resized at its edges, and a grid of
// the seven properties it keeps in step. "Aceptar" keeps the edits the user
// made for the window to apply; the window runs its closing steps on
// finished().

#include "services/questions.h"
#include "wizards/sizerwizard.h"

#include <QFrame>
#include <QImage>
#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollArea;
class QTreeWidget;
class QTreeWidgetItem;

namespace velmora {

class Settings;

// The layer: a framed box that moves when dragged inside and resizes when
// dragged at its right or bottom edge (or corner).
class SizerLayer : public QFrame {
    Q_OBJECT

public:
    static constexpr int kEdge = 5;
    explicit SizerLayer(QWidget *parent = nullptr);

    QLabel *picture() const { return m_picture; }
    QLabel *marker() const { return m_marker; }
    QLabel *marks() const { return m_marks; }

signals:
    void pressed();
    // The user dragged the layer to `topLeft` (in its parent).
    void movedByUser(const QPoint &topLeft);
    void resizedByUser(const QSize &size);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    enum class Drag { None, Move, Resize };
    Qt::Edges edgesAt(const QPoint &point) const;

    QLabel *m_picture = nullptr;
    QLabel *m_marker = nullptr;
    QLabel *m_marks = nullptr;
    Drag m_drag = Drag::None;
    Qt::Edges m_edges;
    QPoint m_pressGlobal;
    QRect m_pressGeometry;
};

class TfrmSizer : public QWidget {
    Q_OBJECT

public:
    // The value editor the grid opens: property, anchor, value, value list,
    // kind; returns the text to store.
    using ValueEditor = std::function<QString(const QString &property, const QString &anchor, const QString &value,
                                              const QString &valueList, int kind)>;
    // Asks for a picture file (empty: none chosen).
    using PicturePicker = std::function<QString(const QString &startFile)>;

    TfrmSizer(const Settings &settings, MessageLookup lookup, QWidget *parent = nullptr);

    void setValueEditor(ValueEditor editor) { m_valueEditor = std::move(editor); }
    void setPicturePicker(PicturePicker picker) { m_picturePicker = std::move(picker); }
    // The value clipboard the grid's popup shares with the main grid.
    void setValueClipboard(QString *clipboard) { m_clipboard = clipboard; }

    // Fills the grid and the layer from the rule's declarations; `layerPicture`
    // is the file the rule's background-image names (empty: none).
    void prepare(const QString &declarations, const QString &layerPicture);
    // The background: the host page without the element (a null image: none).
    void setBackground(const QImage &picture);

    SizerValues values() const { return m_values; }
    WizardEdits edits() const { return m_edits; }
    bool accepted() const { return m_accepted; }

    QTreeWidget *grid() const { return m_grid; }
    SizerLayer *layer() const { return m_layer; }
    QLabel *background() const { return m_background; }
    QLineEdit *keyCatcher() const { return m_keys; }
    QCheckBox *transparentBox() const { return m_transparent; }
    QCheckBox *borderBox() const { return m_border; }
    QMenu *gridMenu() const { return m_gridMenu; }
    QMenu *backgroundMenu() const { return m_backgroundMenu; }
    QMenu *layerMenu() const { return m_layerMenu; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

    // The grid's commands on the current row, as its popup runs them.
    void editCurrent(bool asText = false);
    void copyValue();
    void cutValue();
    void pasteValue();
    void deleteValue();

    // "Aceptar" and "Cancelar".
    void accept();
    void cancel();

signals:
    // The user left the page: accepted() tells how.
    void finished();
    void helpWanted(const QString &topic);
    void referenceWanted(const QString &anchor);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QTreeWidgetItem *rowItem(const QString &name) const;
    QTreeWidgetItem *currentRow() const;
    void showValues();
    void setValue(const QString &name, const QString &value);
    // Places, sizes and colours the layer from the values.
    void alignLayer();
    void layerMoved(const QPoint &topLeft);
    void arrowKey(int key, Qt::KeyboardModifiers modifiers);
    void showGridMenu(const QPoint &pos);
    void setLayerPicture(const QString &file);
    void clearLayerPicture();
    void setBackgroundFile(const QString &file);
    void updatePictureMenus();
    void applyTransparency();
    void applyBorder();
    void leave(bool accepted);

    const Settings &m_settings;
    MessageLookup m_lookup;
    ValueEditor m_valueEditor;
    PicturePicker m_picturePicker;
    QString *m_clipboard = nullptr;
    QString m_ownClipboard;

    QTreeWidget *m_grid = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_canvas = nullptr;
    QLabel *m_background = nullptr;
    SizerLayer *m_layer = nullptr;
    QLineEdit *m_keys = nullptr;
    QCheckBox *m_transparent = nullptr;
    QCheckBox *m_border = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_help = nullptr;
    QMenu *m_gridMenu = nullptr;
    QMenu *m_backgroundMenu = nullptr;
    QMenu *m_layerMenu = nullptr;
    QAction *m_clearBackground = nullptr;
    QAction *m_lastBackground = nullptr;
    QAction *m_clearImage = nullptr;
    QAction *m_lastImage = nullptr;
    QAction *m_copy = nullptr;
    QAction *m_cut = nullptr;
    QAction *m_paste = nullptr;
    QAction *m_delete = nullptr;
    QAction *m_asText = nullptr;
    QAction *m_helpAbout = nullptr;

    SizerValues m_opened;
    SizerValues m_values;
    WizardEdits m_edits;
    QImage m_backgroundImage;
    QString m_lastBackgroundFile;
    QString m_lastLayerFile;
    bool m_accepted = false;
    bool m_aligning = false;
};

} // namespace velmora
