// The visual position and size wizard.

#include "wizards/tfrmsizer.h"

#include "artwork/icons.h"
#include "services/settings.h"
#include "services/windowtranslator.h"
#include "wizards/wizardparts.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velmora {

// ---------------------------------------------------------------- the layer

SizerLayer::SizerLayer(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("Layer"));
    setMouseTracking(true);
    resize(161, 73);
    // Each picture label lets mouse events pass through, so presses over it reach the layer's drag
    // handling. All start hidden.
    auto label = [this](const char *name) {
        auto *picture = new QLabel(this);
        picture->setObjectName(QLatin1String(name));
        picture->setAttribute(Qt::WA_TransparentForMouseEvents);
        picture->hide();
        return picture;
    };
    m_picture = label("Image2");
    m_marks = label("Image4");
    m_marker = label("Image3");
    // The marker is a 7 by 7 black square at (2, 2) in the layer's top-left corner.
    m_marker->setGeometry(2, 2, 7, 7);
    QPixmap marker(7, 7);
    marker.fill(Qt::black);
    m_marker->setPixmap(marker);
}

Qt::Edges SizerLayer::edgesAt(const QPoint &point) const
{
    Qt::Edges edges;
    // Only the right and bottom strips, kEdge pixels wide, count as grips, so the layer is resized
    // from those sides and moved from anywhere else. For a width of 161, any x at or past 161 -
    // kEdge is on the right edge.
    if (point.x() >= width() - kEdge)
        edges |= Qt::RightEdge;
    if (point.y() >= height() - kEdge)
        edges |= Qt::BottomEdge;
    return edges;
}

void SizerLayer::mousePressEvent(QMouseEvent *event)
{
    // Other buttons go to QFrame, so they do not start a drag.
    if (event->button() != Qt::LeftButton)
        return QFrame::mousePressEvent(event);
    // Sent first: the page reacts by giving focus to its arrow-key box.
    emit pressed();
    m_edges = edgesAt(event->position().toPoint());
    m_drag = m_edges ? Drag::Resize : Drag::Move;
    // The global press point and the starting geometry are kept, so each move is computed from the
    // start of the drag. Steps do not add up, and the layer moving under the cursor does not skew
    // the delta.
    m_pressGlobal = event->globalPosition().toPoint();
    m_pressGeometry = geometry();
    if (m_drag == Drag::Move)
        setCursor(Qt::SizeAllCursor);
}

void SizerLayer::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint delta = event->globalPosition().toPoint() - m_pressGlobal;
    switch (m_drag) {
    // With no button held, mouse tracking only sets the cursor for the strip under it. Both strips
    // together give the diagonal cursor.
    case Drag::None: {
        const Qt::Edges edges = edgesAt(event->position().toPoint());
        setCursor(edges == (Qt::RightEdge | Qt::BottomEdge) ? Qt::SizeFDiagCursor
                  : edges & Qt::RightEdge                   ? Qt::SizeHorCursor
                  : edges & Qt::BottomEdge                  ? Qt::SizeVerCursor
                                                            : Qt::SizeAllCursor);
        break;
    }
    case Drag::Move:
        move(m_pressGeometry.topLeft() + delta);
        emit movedByUser(pos());
        break;
    case Drag::Resize: {
        QSize size = m_pressGeometry.size();
        if (m_edges & Qt::RightEdge)
            size.setWidth(std::max(1, size.width() + delta.x()));
        if (m_edges & Qt::BottomEdge)
            size.setHeight(std::max(1, size.height() + delta.y()));
        resize(size);
        emit resizedByUser(size);
        break;
    }
    }
}

void SizerLayer::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        // The drag ends only on release of the left button, the same button that started it.
        m_drag = Drag::None;
        unsetCursor();
    }
}

// ---------------------------------------------------------------- the page

namespace {

QString messageOr(const MessageLookup &lookup, const char *name, const char *fallback)
{
    const QString key = QLatin1String(name);
    const QString text = lookup ? lookup(key) : QString();
    // A lookup that is missing, that returns nothing, or that returns the key itself unchanged
    // counts as no translation. For example, "HelpAbout" answered with "HelpAbout" gives "Ayuda
    // sobre".
    return text.isEmpty() || text == key ? QString::fromUtf8(fallback) : text;
}

} // namespace

TfrmSizer::TfrmSizer(const Settings &settings, MessageLookup lookup, QWidget *parent)
    : QWidget(parent)
    , m_settings(settings)
    , m_lookup(std::move(lookup))
{
    setObjectName(QStringLiteral("frmSizer"));
    setWindowTitle(QStringLiteral("Posicionamiento y Tamaño"));
    setProperty(kOwnWindowProperty, true);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    column->addWidget(splitter, 1);

    m_grid = new QTreeWidget(splitter);
    m_grid->setObjectName(QStringLiteral("vst"));
    m_grid->setColumnCount(2);
    m_grid->setHeaderLabels({QStringLiteral("Atributo"), QStringLiteral("Valor")});
    m_grid->setRootIsDecorated(true);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    m_grid->setMinimumWidth(200);
    // Only child rows are edited. The group row has no parent.
    connect(m_grid, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        if (item && item->parent())
            editCurrent();
    });
    connect(m_grid, &QWidget::customContextMenuRequested, this, &TfrmSizer::showGridMenu);
    // The grid's filter keeps the value column at 40% on resize and turns Enter into an edit.
    m_grid->installEventFilter(this);

    m_scroll = new QScrollArea(splitter);
    m_scroll->setObjectName(QStringLiteral("ScrollBox1"));
    m_canvas = new QWidget;
    m_canvas->setObjectName(QStringLiteral("pnlCanvas"));
    // The canvas has a fixed size, and the scroll area lets the layer be placed anywhere within
    // it.
    m_canvas->resize(2000, 1500);
    m_canvas->setContextMenuPolicy(Qt::CustomContextMenu);
    m_scroll->setWidget(m_canvas);
    m_background = new QLabel(m_canvas);
    m_background->setObjectName(QStringLiteral("Image1"));
    m_background->move(2, 2);
    // The background lets mouse events through, so a right click over it still reaches the canvas
    // menu.
    m_background->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_background->hide();
    m_layer = new SizerLayer(m_canvas);
    m_layer->setContextMenuPolicy(Qt::CustomContextMenu);
    m_keys = new QLineEdit(m_canvas);
    m_keys->setObjectName(QStringLiteral("Edit1"));
    m_keys->setGeometry(-200, -200, 20, 20); // out of sight: it only takes the arrow keys
    m_keys->installEventFilter(this);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({260, 600});

    // Focus moves to the hidden box on each press, so arrow keys after a drag reach the event
    // filter.
    connect(m_layer, &SizerLayer::pressed, this, [this] { m_keys->setFocus(); });
    connect(m_layer, &SizerLayer::movedByUser, this, &TfrmSizer::layerMoved);
    // Skipped while m_aligning is set. Otherwise the new size goes into the values and the grid is
    // refreshed.
    connect(m_layer, &SizerLayer::resizedByUser, this, [this](const QSize &size) {
        if (m_aligning)
            return;
        layerResized(m_values, size);
        showValues();
    });

    // The pictures' menus.
    m_backgroundMenu = new QMenu(this);
    m_backgroundMenu->setObjectName(QStringLiteral("mnuBackground"));
    QAction *defineBackground = m_backgroundMenu->addAction(QStringLiteral("Define Background"));
    defineBackground->setObjectName(QStringLiteral("itmDefineBackground"));
    m_clearBackground = m_backgroundMenu->addAction(QStringLiteral("Clear Background"));
    m_clearBackground->setObjectName(QStringLiteral("itmClearBackground"));
    m_lastBackground = m_backgroundMenu->addAction(QStringLiteral("Use last Background"));
    m_lastBackground->setObjectName(QStringLiteral("itmLastBackground"));
    connect(defineBackground, &QAction::triggered, this, [this] {
        // The picker starts from the last background file. An empty answer, or no picker at all,
        // leaves the background unchanged.
        const QString file = m_picturePicker ? m_picturePicker(m_lastBackgroundFile) : QString();
        if (!file.isEmpty())
            setBackgroundFile(file);
    });
    connect(m_clearBackground, &QAction::triggered, this, [this] {
        // Only the label is hidden. m_lastBackgroundFile stays, so "Use last Background" becomes
        // visible again.
        m_background->hide();
        updatePictureMenus();
    });
    connect(m_lastBackground, &QAction::triggered, this, [this] { setBackgroundFile(m_lastBackgroundFile); });
    connect(m_canvas, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { m_backgroundMenu->popup(m_canvas->mapToGlobal(pos)); });

    m_layerMenu = new QMenu(this);
    m_layerMenu->setObjectName(QStringLiteral("mnuLayer"));
    QAction *defineImage = m_layerMenu->addAction(QStringLiteral("Define image"));
    defineImage->setObjectName(QStringLiteral("itmDefineImage"));
    m_clearImage = m_layerMenu->addAction(QStringLiteral("Clear image"));
    m_clearImage->setObjectName(QStringLiteral("itmClearImage"));
    m_lastImage = m_layerMenu->addAction(QStringLiteral("Use last image"));
    m_lastImage->setObjectName(QStringLiteral("itmLastImage"));
    connect(defineImage, &QAction::triggered, this, [this] {
        const QString file = m_picturePicker ? m_picturePicker(m_lastLayerFile) : QString();
        if (!file.isEmpty())
            setLayerPicture(file);
    });
    connect(m_clearImage, &QAction::triggered, this, &TfrmSizer::clearLayerPicture);
    connect(m_lastImage, &QAction::triggered, this, [this] { setLayerPicture(m_lastLayerFile); });
    connect(m_layer, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { m_layerMenu->popup(m_layer->mapToGlobal(pos)); });

    // The grid's popup.
    m_gridMenu = new QMenu(this);
    m_gridMenu->setObjectName(QStringLiteral("mnuGrid"));
    // Adds a named grid action and connects it to a member slot of the page.
    auto item = [this](const char *name, const char *caption, void (TfrmSizer::*slot)()) {
        QAction *action = m_gridMenu->addAction(QString::fromUtf8(caption));
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    m_copy = item("itmCopyValue", "Copiar Valor", &TfrmSizer::copyValue);
    m_cut = item("itmCutValue", "Cortar Valor", &TfrmSizer::cutValue);
    m_paste = item("itmPasteValue", "Pegar Valor", &TfrmSizer::pasteValue);
    m_delete = item("itmDeleteValue", "Eliminar Valor", &TfrmSizer::deleteValue);
    m_asText = m_gridMenu->addAction(QStringLiteral("Editar como texto"));
    m_asText->setObjectName(QStringLiteral("itmEditAsText"));
    connect(m_asText, &QAction::triggered, this, [this] { editCurrent(true); });
    // The help item's text, visibility and anchor are set each time the menu opens, for the row
    // clicked.
    m_helpAbout = m_gridMenu->addAction(QString());
    connect(m_helpAbout, &QAction::triggered, this, [this] { emit referenceWanted(m_helpAbout->data().toString()); });

    // The bottom bar: the two boxes, then the buttons.
    auto *bar = new QHBoxLayout;
    m_transparent = new QCheckBox(QStringLiteral("Transparent"), this);
    m_transparent->setObjectName(QStringLiteral("cbTransp"));
    m_border = new QCheckBox(QStringLiteral("Border"), this);
    m_border->setObjectName(QStringLiteral("cbBorder"));
    bar->addWidget(m_transparent);
    bar->addWidget(m_border);
    column->addLayout(bar);
    connect(m_transparent, &QCheckBox::clicked, this, [this](bool on) {
        // The choice is saved in the settings before it is applied. Focus goes back to the
        // arrow-key box so the keys keep moving the layer.
        m_settings.setValue(setting::sizerTransparent, on);
        applyTransparency();
        if (isVisible())
            m_keys->setFocus();
    });
    connect(m_border, &QCheckBox::clicked, this, [this](bool on) {
        m_settings.setValue(setting::sizerBorder, on);
        applyBorder();
    });
    const WizardButtons buttons = addWizardButtons(this, column);
    m_help = buttons.help;
    m_ok = buttons.ok;
    m_cancel = buttons.cancel;
    connect(m_help, &QPushButton::clicked, this, [this] { emit helpWanted(QStringLiteral("/wiz_visual.htm")); });
    connect(m_ok, &QPushButton::clicked, this, &TfrmSizer::accept);
    connect(m_cancel, &QPushButton::clicked, this, &TfrmSizer::cancel);
}

QTreeWidgetItem *TfrmSizer::rowItem(const QString &name) const
{
    // Rows are searched only under the first top-level item. Without it, or when no child has that
    // name, the result is nullptr.
    QTreeWidgetItem *group = m_grid->topLevelItemCount() ? m_grid->topLevelItem(0) : nullptr;
    for (int i = 0; group && i < group->childCount(); ++i)
        if (group->child(i)->text(0) == name)
            return group->child(i);
    return nullptr;
}

QTreeWidgetItem *TfrmSizer::currentRow() const
{
    QTreeWidgetItem *item = m_grid->currentItem();
    // The group row is never treated as current, so the value actions only act on property rows.
    return item && item->parent() ? item : nullptr;
}

void TfrmSizer::prepare(const QString &declarations, const QString &layerPicture)
{
    // m_opened keeps the values as read, for the comparison in accept. The earlier edits and the
    // accepted flag are reset.
    m_values = readSizerValues(WizardRule(declarations));
    m_opened = m_values;
    m_edits.clear();
    m_accepted = false;

    m_grid->clear();
    auto *group = new QTreeWidgetItem(m_grid, {QStringLiteral("Visual")});
    QFont bold = group->font(0);
    bold.setBold(true);
    group->setFont(0, bold);
    group->setFirstColumnSpanned(true);
    // One row per property spec, with an empty value. showValues then fills in the read values,
    // and a name without a row is skipped.
    for (const SizerProperty &p : kSizerPropertySpecs)
        new QTreeWidgetItem(group, {QLatin1String(p.name), QString()});
    group->setExpanded(true);
    showValues();

    m_border->setChecked(m_settings.value(setting::sizerBorder));
    m_transparent->setChecked(m_settings.value(setting::sizerTransparent));
    // A layer picture is used only when the file exists. Otherwise the layer is left bare.
    if (!layerPicture.isEmpty() && QFileInfo::exists(layerPicture)) {
        setLayerPicture(layerPicture);
    } else {
        clearLayerPicture();
    }
    // Applied after the picture, because setLayerPicture unchecks the border box. alignLayer then
    // places and colours the layer from the values.
    applyTransparency();
    applyBorder();
    alignLayer();
    updatePictureMenus();
}

void TfrmSizer::setBackground(const QImage &picture)
{
    m_backgroundImage = picture;
    if (picture.isNull()) {
        m_background->hide();
    } else {
        m_background->setPixmap(QPixmap::fromImage(picture));
        m_background->resize(picture.size());
        m_background->show();
        // The layer is raised so it stays above the background label on the canvas.
        m_layer->raise();
    }
    updatePictureMenus();
}

void TfrmSizer::setBackgroundFile(const QString &file)
{
    const QImage picture(file);
    // An unreadable file changes nothing: the current background and the last file stay as they
    // were.
    if (picture.isNull())
        return;
    m_lastBackgroundFile = file;
    setBackground(picture);
}

void TfrmSizer::showValues()
{
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it)
        if (QTreeWidgetItem *item = rowItem(it.key()))
            item->setText(1, it.value());
}

void TfrmSizer::setValue(const QString &name, const QString &value)
{
    m_values[name] = value;
    // Every row is rewritten from m_values, not only the one that was set.
    showValues();
}

void TfrmSizer::alignLayer()
{
    // m_aligning is set while the layer is placed from the values, so the layer's own resize
    // handler ignores the change. The palette change is followed by applyTransparency.
    m_aligning = true;
    const LayerLook look = layerLook(m_values);
    m_layer->setGeometry(look.rect);
    QPalette palette = m_layer->palette();
    palette.setColor(QPalette::Window, look.background);
    palette.setColor(QPalette::WindowText, look.foreground);
    m_layer->setPalette(palette);
    applyTransparency();
    m_aligning = false;
}

void TfrmSizer::layerMoved(const QPoint &topLeft)
{
    // Qualified, so it calls the free function that updates the values rather than this member.
    velmora::layerMoved(m_values, topLeft);
    showValues();
}

void TfrmSizer::arrowKey(int key, Qt::KeyboardModifiers modifiers)
{
    QRect rect = m_layer->geometry();
    // Shift resizes by one pixel and a plain arrow moves by one. Shift+Right on 161 by 73 gives
    // 162 by 73, and Shift+Left at width 1 stays at 1.
    const bool resize = modifiers & Qt::ShiftModifier;
    const int dx = key == Qt::Key_Left ? -1 : key == Qt::Key_Right ? 1 : 0;
    const int dy = key == Qt::Key_Up ? -1 : key == Qt::Key_Down ? 1 : 0;
    if (resize) {
        const QSize size(std::max(1, rect.width() + dx), std::max(1, rect.height() + dy));
        m_layer->resize(size);
        layerResized(m_values, size);
    } else {
        rect.translate(dx, dy);
        m_layer->move(rect.topLeft());
    }
    // The position is written back in both cases. When resizing it is unchanged.
    velmora::layerMoved(m_values, m_layer->pos());
    showValues();
}

bool TfrmSizer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_keys && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
            arrowKey(key->key(), key->modifiers());
            // Arrow keys are consumed, so the box's text never changes.
            return true;
        default:
            break;
        }
    }
    if (watched == m_grid && event->type() == QEvent::Resize) {
        // The values take 40% of the grid, the names the rest.
        const int width = m_grid->viewport()->width();
        // Integer division comes first. A viewport width of 455 gives 455 / 100 * 40 = 160 for the
        // values and 295 for the names. The resize event still passes on.
        m_grid->header()->resizeSection(0, width - width / 100 * 40);
    }
    if (watched == m_grid && event->type() == QEvent::KeyRelease) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Enter only starts an edit on a property row, and only on release.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && currentRow()) {
            editCurrent();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmSizer::editCurrent(bool asText)
{
    QTreeWidgetItem *row = currentRow();
    if (!row || !m_valueEditor)
        return;
    const QString name = row->text(0);
    const int index =
        int(std::distance(kSizerPropertySpecs.begin(),
                          std::find_if(kSizerPropertySpecs.begin(), kSizerPropertySpecs.end(),
                                       [&](const SizerProperty &p) { return name == QLatin1String(p.name); })));
    // A row name not found among the specs gives an index past the end, and nothing is edited.
    if (index >= kSizerProperties)
        return;
    const SizerProperty &p = kSizerPropertySpecs[size_t(index)];
    const QString value = m_values.value(name);
    // Editing as text, or a value containing "expression", passes 5 as the kind instead of the
    // spec's kind.
    const int kind = asText || value.contains(QLatin1String("expression"), Qt::CaseInsensitive) ? 5 : p.kind;
    const QString result = m_valueEditor(name, QLatin1String(p.anchor), value, QString::fromUtf8(p.valueList), kind);
    // An unchanged result does nothing. A text edit stores the result but does not move or
    // recolour the layer.
    if (result != value) {
        setValue(name, result);
        if (!asText)
            alignLayer();
    }
}

void TfrmSizer::copyValue()
{
    if (QTreeWidgetItem *row = currentRow())
        *(m_clipboard ? m_clipboard : &m_ownClipboard) = m_values.value(row->text(0));
}

void TfrmSizer::cutValue()
{
    copyValue();
    // Copies before deleting, so the value is kept.
    deleteValue();
}

void TfrmSizer::pasteValue()
{
    if (QTreeWidgetItem *row = currentRow())
        setValue(row->text(0), *(m_clipboard ? m_clipboard : &m_ownClipboard));
}

void TfrmSizer::deleteValue()
{
    if (QTreeWidgetItem *row = currentRow())
        setValue(row->text(0), QString());
}

void TfrmSizer::showGridMenu(const QPoint &pos)
{
    QTreeWidgetItem *item = m_grid->itemAt(pos);
    // The clicked row becomes current, so the menu's actions act on it. The group row gets no
    // menu.
    m_grid->clearSelection();
    if (!item)
        return;
    m_grid->setCurrentItem(item);
    if (!item->parent())
        return; // no menu on the group
    const QString name = item->text(0);
    const bool hasValue = !m_values.value(name).isEmpty();
    // Copy, cut and delete are enabled only when the row has a value.
    for (QAction *action : {m_copy, m_cut, m_delete})
        action->setEnabled(hasValue);
    m_paste->setEnabled(!(m_clipboard ? *m_clipboard : m_ownClipboard).isEmpty());
    QString anchor;
    for (const SizerProperty &p : kSizerPropertySpecs)
        if (name == QLatin1String(p.name))
            anchor = QLatin1String(p.anchor);
    // The help item is hidden when the property has no anchor. The anchor rides in the action's
    // data for referenceWanted.
    m_helpAbout->setVisible(!anchor.isEmpty());
    m_helpAbout->setText(messageOr(m_lookup, "HelpAbout", "Ayuda sobre") + QStringLiteral(": ") + name);
    m_helpAbout->setData(anchor);
    m_gridMenu->popup(m_grid->viewport()->mapToGlobal(pos));
}

void TfrmSizer::setLayerPicture(const QString &file)
{
    const QImage picture(file);
    // Unlike the background, an unreadable file clears the layer's picture.
    if (picture.isNull()) {
        clearLayerPicture();
        return;
    }
    m_lastLayerFile = file;
    m_layer->picture()->setPixmap(QPixmap::fromImage(picture));
    m_layer->picture()->setGeometry(QRect(QPoint(0, 0), picture.size()));
    // The corner marks are sized to the picture. Raising the marks, then the marker, puts them
    // above it.
    m_layer->marks()->setPixmap(QPixmap::fromImage(cornerMarks(picture.size())));
    m_layer->marks()->setGeometry(QRect(QPoint(0, 0), picture.size()));
    for (QLabel *label : {m_layer->picture(), m_layer->marks(), m_layer->marker()})
        label->show();
    m_layer->marks()->raise();
    m_layer->marker()->raise();
    // With a picture the border box is unchecked, but the setting is not saved.
    m_border->setChecked(false);
    applyBorder();
    updatePictureMenus();
}

void TfrmSizer::clearLayerPicture()
{
    for (QLabel *label : {m_layer->picture(), m_layer->marks(), m_layer->marker()})
        label->hide();
    // With the picture hidden, applyBorder gives the layer a box frame. m_lastLayerFile is kept
    // for "Use last image".
    applyBorder();
    updatePictureMenus();
}

void TfrmSizer::updatePictureMenus()
{
    m_clearBackground->setEnabled(!m_background->isHidden());
    // "Use last Background" is offered only while no background is shown. "Use last image" is
    // offered whenever a file has been used.
    m_lastBackground->setVisible(!m_lastBackgroundFile.isEmpty() && m_background->isHidden());
    m_clearImage->setEnabled(!m_layer->picture()->isHidden());
    m_lastImage->setVisible(!m_lastLayerFile.isEmpty());
}

void TfrmSizer::applyTransparency()
{
    m_layer->setAutoFillBackground(!m_transparent->isChecked());
    m_layer->update();
}

void TfrmSizer::applyBorder()
{
    // A layer without a picture always gets a box frame, so it stays visible on the canvas.
    m_layer->setFrameShape(m_border->isChecked() || m_layer->picture()->isHidden() ? QFrame::Box : QFrame::NoFrame);
    m_layer->setLineWidth(1);
}

void TfrmSizer::accept()
{
    // Edits are the differences between the opening values and the current ones.
    m_edits = sizerEdits(m_opened, m_values);
    leave(true);
}

void TfrmSizer::cancel()
{
    m_edits.clear();
    leave(false);
}

void TfrmSizer::leave(bool accepted)
{
    m_accepted = accepted;
    m_aligning = true;
    // The layer is set back to a neutral size while m_aligning is set. finished then tells the
    // owner, and m_accepted says how the page was left.
    m_layer->resize(kNeutralLayerSize, kNeutralLayerSize);
    m_aligning = false;
    emit finished();
}

} // namespace velmora
