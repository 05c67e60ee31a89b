/*
 * Edits a "filter" value as a chain of filter items: the user adds filters from one of the filter
 * sets, reorders or removes them, and sets each parameter through a read-only grid and a number,
 * choice or colour editor. open() parses the value into m_chain, and every later change goes
 * through chainChanged(), which refills the chain list, redraws the preview from
 * filterPreviewPage() and emits edited() with chainValue(). m_rows holds the parameter table of
 * the selected chain item and is set only by selectChainRowOnly(); the editors rely on it and on
 * m_editedRow, so a chain row must be selected before editCell(), acceptEditor() or setParameter()
 * run. While the page is shown, a timer keeps the buttons in step with the selection.
 */
#include "wizards/filterpage.h"

#include "editors/colorpickers.h"
#include "editors/colortext.h"
#include "wizards/filteremulation.h"
#include "wizards/wizardpreview.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace velmora {

namespace {

// The bounds of a number the tables give none for.
constexpr double kUnboundedLimit = 1e6;
// The track bar of a "dec" number moves in hundredths.
constexpr int kDecimalSteps = 100;
// How often the buttons are brought in line with the selection.
constexpr int kButtonRefreshMs = 100;

// Not auto-default, so a focused button does not become the dialog's default and get pressed by
// Enter typed elsewhere.
QPushButton *makeButton(const QString &caption, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

// Read-only lists with one selected row at most; eliding in the middle keeps both ends of a long
// filter text visible.
QListView *makeList(const QString &name, QStandardItemModel *model, QWidget *parent)
{
    auto *list = new QListView(parent);
    list->setObjectName(name);
    list->setModel(model);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setTextElideMode(Qt::ElideMiddle);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return list;
}

// A current index that is not also selected counts as no row (-1), so the buttons that need a row
// turn off when the selection is cleared.
int currentRow(const QListView *list)
{
    const QModelIndex index = list->currentIndex();
    return index.isValid() && list->selectionModel()->isSelected(index) ? index.row() : -1;
}

// Sets both the current index and the selection, because currentRow() needs both to report the
// row; callers check that the row is in range.
void selectRow(QListView *list, int row)
{
    const QModelIndex index = list->model()->index(row, 0);
    list->setCurrentIndex(index);
    list->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
}

// Quotes free text as a parameter value ("'" unless the text holds one).
QString quotedText(const QString &text)
{
    // Example: "a.png" becomes 'a.png' and "it's" becomes "it's" in double quotes.
    const QChar quote = text.contains(QLatin1Char('\'')) ? QLatin1Char('"') : QLatin1Char('\'');
    return quote + text + quote;
}

// Whether a colour parameter keeps an alpha ("#AARRGGBB").
bool takesAlpha(const FilterParameter &parameter)
{
    // Only the "Fclr" type (letter case ignored) keeps alpha digits, which lets the colour field
    // take 9 characters instead of 7.
    return parameter.typeName.compare(QLatin1String("Fclr"), Qt::CaseInsensitive) == 0;
}

// The colour a text shows: "#RRGGBB", "#AARRGGBB" (its colour part), rgb().
std::optional<QColor> colourOfText(const QString &text)
{
    // A 9-character "#AARRGGBB" loses its two alpha digits before it is read, e.g. "#80FF0000" is
    // read as "#FF0000".
    QColor color;
    if (text.size() == 9 && text.startsWith(QLatin1Char('#')) && hexToColor(QLatin1Char('#') + text.mid(3), color))
        return color;
    // Seven characters with a '#' go to hexToColor as they are; rgb() text needs both "rgb(" and
    // ")", and an invalid result gives nothing.
    if (text.contains(QLatin1Char('#')) && text.size() == 7 && hexToColor(text, color))
        return color;
    if (text.contains(QLatin1String("rgb("), Qt::CaseInsensitive) && text.contains(QLatin1Char(')'))) {
        color = rgbToColor(text);
        if (color.isValid())
            return color;
    }
    return std::nullopt;
}

} // namespace

// buildControls() must run first: it creates m_previewRow, which the preview joins with stretch 1
// beside the parameter box.
FilterPage::FilterPage(Questions &questions, MessageLookup lookup, bool browser, QWidget *parent)
    : ValuePage(parent)
    , m_questions(questions)
    , m_lookup(std::move(lookup))
{
    setObjectName(QStringLiteral("pnlFilters"));
    buildControls();
    m_preview = new WizardPreview(browser, this);
    m_preview->setObjectName(QStringLiteral("fltnav"));
    m_preview->setMinimumSize(200, 150);
    m_previewRow->addWidget(m_preview, 1);
    fillFilterList();
    showOptions(false);

    // Created here but started only in showEvent() and stopped in hideEvent(), so it ticks only
    // while the page is visible.
    m_buttonTimer = new QTimer(this);
    m_buttonTimer->setObjectName(QStringLiteral("Timer1"));
    m_buttonTimer->setInterval(kButtonRefreshMs);
    connect(m_buttonTimer, &QTimer::timeout, this, &FilterPage::refreshButtons);
    refreshButtons();
}

void FilterPage::buildControls()
{
    // Row 0 holds the filter picker and the chain side by side, row 2 the preview label, row 3 the
    // parameters and preview, row 4 the notice.
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(6, 6, 6, 6);

    // The filters to pick from.
    auto *pick = new QVBoxLayout;
    m_setBox = new QComboBox(this);
    m_setBox->setObjectName(QStringLiteral("navsel"));
    // Items are added in set order, so a combo box index is a set index for chooseSet() and
    // fillFilterList().
    for (int set = 0; set < kFilterSetCount; ++set)
        m_setBox->addItem(filterSet(set).title);
    m_filterModel = new QStandardItemModel(this);
    m_filterList = makeList(QStringLiteral("lbFilters"), m_filterModel, this);
    m_add = makeButton(QStringLiteral("Agregar"), QStringLiteral("btnFltAdd"), this);
    pick->addWidget(m_setBox);
    pick->addWidget(m_filterList, 1);
    pick->addWidget(m_add);
    grid->addLayout(pick, 0, 0);

    // The chain, with its buttons.
    auto *chain = new QGridLayout;
    m_chainModel = new QStandardItemModel(this);
    m_chainList = makeList(QStringLiteral("lbFiltersAdded"), m_chainModel, this);
    m_up = new QToolButton(this);
    m_up->setObjectName(QStringLiteral("XiButton9"));
    m_up->setArrowType(Qt::UpArrow);
    m_up->setToolTip(QStringLiteral("Subir"));
    m_down = new QToolButton(this);
    m_down->setObjectName(QStringLiteral("XiButton12"));
    m_down->setArrowType(Qt::DownArrow);
    m_down->setToolTip(QStringLiteral("Bajar"));
    m_edit = makeButton(QStringLiteral("Editar"), QStringLiteral("btnFltEdit"), this);
    m_remove = makeButton(QStringLiteral("Remover"), QStringLiteral("btnFltDel"), this);
    auto *arrows = new QVBoxLayout;
    arrows->addStretch(1);
    arrows->addWidget(m_up);
    arrows->addWidget(m_down);
    arrows->addStretch(1);
    chain->addWidget(m_chainList, 0, 0, 1, 2);
    chain->addLayout(arrows, 0, 2);
    chain->addWidget(m_edit, 1, 0);
    chain->addWidget(m_remove, 1, 1);
    grid->addLayout(chain, 0, 1);

    // The parameters of the selected filter, and the preview beside them.
    m_options = new QGroupBox(QStringLiteral(" Propiedades"), this);
    m_options->setObjectName(QStringLiteral("grpOPts"));
    auto *optionsLayout = new QVBoxLayout(m_options);
    optionsLayout->setContentsMargins(4, 4, 4, 4);
    m_optionPages = new QStackedWidget(m_options);
    m_optionPages->setObjectName(QStringLiteral("pgOpts"));
    // setCurrentIndex() is later called with DefaultPage, NumberPage, ColourPage and ChoicePage,
    // so those constants must match this order of adding.
    m_optionPages->addWidget(buildGridPage());
    m_optionPages->addWidget(buildNumberPage());
    m_optionPages->addWidget(buildColourPage());
    m_optionPages->addWidget(buildChoicePage());
    optionsLayout->addWidget(m_optionPages);
    auto *previewLabel = new QLabel(QStringLiteral("Preview"), this);
    previewLabel->setObjectName(QStringLiteral("lblPreview"));
    grid->addWidget(previewLabel, 2, 0, 1, 2);
    // The preview takes the width the parameters leave.
    m_previewRow = new QHBoxLayout;
    m_previewRow->addWidget(m_options, 1);
    grid->addLayout(m_previewRow, 3, 0, 1, 2);

    m_notice = new QLabel(this);
    m_notice->setObjectName(QStringLiteral("lblNotice"));
    m_notice->setWordWrap(true);
    m_notice->setTextFormat(Qt::RichText);
    m_notice->setText(QStringLiteral(
        "<font color=\"#ff0000\"><b>ATENCIÓN</b></font>: Los filtros se visualizarán únicamente en el navegador "
        "<b>Microsoft Internet Explorer</b>, debido a que son tecnología de dicho navegador. La vista previa los "
        "imita con CSS actual."));
    grid->addWidget(m_notice, 4, 0, 1, 2);
    // Rows 0 and 3 share the spare height 2 to 3; the two columns share the width equally.
    grid->setRowStretch(0, 2);
    grid->setRowStretch(3, 3);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);

    // activated is sent only for the user's choice, not for the setCurrentIndex() in
    // fillFilterList().
    connect(m_setBox, &QComboBox::activated, this, &FilterPage::chooseSet);
    connect(m_filterList, &QListView::doubleClicked, this,
            [this](const QModelIndex &index) { addFilter(index.row()); });
    connect(m_filterList, &QListView::clicked, this, &FilterPage::refreshButtons);
    // With no selected filter currentRow() gives -1, which addFilter() rejects.
    connect(m_add, &QPushButton::clicked, this, [this] { addFilter(currentRow(m_filterList)); });
    // Clicking a chain row opens its parameters at once; "Editar" reopens the row that is
    // selected.
    connect(m_chainList, &QListView::clicked, this, [this](const QModelIndex &index) { selectChainRow(index.row()); });
    connect(m_edit, &QPushButton::clicked, this, [this] { selectChainRow(selectedChainRow()); });
    connect(m_remove, &QPushButton::clicked, this, &FilterPage::removeFilter);
    connect(m_up, &QToolButton::clicked, this, &FilterPage::moveUp);
    connect(m_down, &QToolButton::clicked, this, &FilterPage::moveDown);
}

QWidget *FilterPage::buildGridPage()
{
    // The grid is never edited in place: a double click on the value column opens an editor page.
    // "Cerrar" redraws the preview and hides the box; "Cancelar" only hides it, and each accepted
    // editor has already written its value into the chain.
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("Default"));
    m_grid = new QTableWidget(0, 2, page);
    m_grid->setObjectName(QStringLiteral("sgv"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Parámetro"), QStringLiteral("Valor")});
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    auto *close = makeButton(QStringLiteral("Cerrar"), QStringLiteral("btnOptClose"), page);
    auto *cancel = makeButton(QStringLiteral("Cancelar"), QStringLiteral("btnOptCancel"), page);
    auto *layout = new QGridLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid, 0, 0, 1, 2);
    layout->addWidget(close, 1, 0);
    layout->addWidget(cancel, 1, 1);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        // Only the value column opens an editor; double-clicking a parameter name does nothing.
        if (column == 1)
            editCell(row);
    });
    connect(close, &QPushButton::clicked, this, &FilterPage::closeOptions);
    connect(cancel, &QPushButton::clicked, this, [this] { showOptions(false); });
    return page;
}

namespace {

// The "Aceptar" and "Cancelar" row of a parameter editor.
QHBoxLayout *editorButtons(QWidget *page, const QString &prefix, FilterPage *filterPage)
{
    // The editors share acceptEditor() and cancelEditor(); acceptEditor() tells them apart by the
    // page shown. The object names take the prefix, e.g. "btnValOk".
    auto *ok = makeButton(QStringLiteral("Aceptar"), QStringLiteral("btn%1Ok").arg(prefix), page);
    auto *cancel = makeButton(QStringLiteral("Cancelar"), QStringLiteral("btn%1Cancel").arg(prefix), page);
    QObject::connect(ok, &QPushButton::clicked, filterPage, &FilterPage::acceptEditor);
    QObject::connect(cancel, &QPushButton::clicked, filterPage, &FilterPage::cancelEditor);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

QLabel *makeHint(const QString &name, QWidget *parent)
{
    auto *hint = new QLabel(parent);
    hint->setObjectName(name);
    // Rich text, because the hints put the parameter name in bold after escaping it.
    hint->setTextFormat(Qt::RichText);
    hint->setWordWrap(true);
    hint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return hint;
}

} // namespace

QWidget *FilterPage::buildNumberPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("EdtValue"));
    m_numberHint = makeHint(QStringLiteral("lblValHint"), page);
    m_number = new QDoubleSpinBox(page);
    m_number->setObjectName(QStringLiteral("edtNum"));
    m_number->setGroupSeparatorShown(false);
    m_track = new QSlider(Qt::Horizontal, page);
    m_track->setObjectName(QStringLiteral("trkNum"));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_numberHint, 1);
    layout->addWidget(m_number);
    layout->addWidget(m_track);
    layout->addLayout(editorButtons(page, QStringLiteral("Val"), this));
    // The number box and the track bar follow each other.
    connect(m_track, &QSlider::valueChanged, this, [this](int position) {
        const double scale = m_number->decimals() > 0 ? kDecimalSteps : 1;
        if (std::lround(m_number->value() * scale) != position)
            m_number->setValue(position / scale);
    });
    connect(m_number, &QDoubleSpinBox::valueChanged, this, [this](double value) {
        const double scale = m_number->decimals() > 0 ? kDecimalSteps : 1;
        // Blocked so that moving the track here does not send its valueChanged back into the box.
        const QSignalBlocker quiet(m_track);
        m_track->setValue(int(std::lround(value * scale)));
    });
    return page;
}

QWidget *FilterPage::buildColourPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("EdtColor"));
    m_colourText = new QLineEdit(page);
    m_colourText->setObjectName(QStringLiteral("clr"));
    // editCell() raises the limit to 9 for colours with alpha; the width is fitted to the longest
    // form, "#" and eight characters.
    m_colourText->setMaxLength(7);
    m_colourText->setMinimumWidth(m_colourText->fontMetrics().horizontalAdvance(QStringLiteral("#WWWWWWWW")));
    // Enter takes the colour typed, as "Aceptar" does.
    connect(m_colourText, &QLineEdit::returnPressed, this, &FilterPage::acceptEditor);
    m_colourField = new HueSaturationField(page);
    m_colourField->setObjectName(QStringLiteral("hsl2"));
    m_colourGrid = new ColorGrid(page);
    m_colourGrid->setObjectName(QStringLiteral("HSColorGrid2"));
    m_colourSample = new ColorSample(page);
    m_colourSample->setObjectName(QStringLiteral("show"));
    m_colourSample->setMinimumSize(40, 24);
    auto *layout = new QGridLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_colourField, 0, 0, 2, 1);
    layout->addWidget(m_colourGrid, 0, 1);
    auto *textRow = new QHBoxLayout;
    textRow->addWidget(m_colourText);
    textRow->addWidget(m_colourSample);
    layout->addLayout(textRow, 1, 1);
    layout->addLayout(editorButtons(page, QStringLiteral("Clr"), this), 2, 0, 1, 2);
    // A colour of the grid moves the field too, then takes the same path as a colour picked in the
    // field.
    connect(m_colourGrid, &ColorGrid::colorPicked, this, [this](const QColor &color) {
        m_colourField->setColor(color);
        colourFieldPicked(color);
    });
    connect(m_colourField, &HueSaturationField::colorPicked, this, &FilterPage::colourFieldPicked);
    // textEdited comes only from typing, so the setText() calls of colourFieldPicked() and
    // editCell() do not reach colourTextEdited().
    connect(m_colourText, &QLineEdit::textEdited, this, &FilterPage::colourTextEdited);
    return page;
}

QWidget *FilterPage::buildChoicePage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("edtParam"));
    m_choiceHint = makeHint(QStringLiteral("lblParHint"), page);
    m_choices = new QComboBox(page);
    m_choices->setObjectName(QStringLiteral("cbItms"));
    // When the box is editable, typed text is not added to its item list.
    m_choices->setInsertPolicy(QComboBox::NoInsert);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_choiceHint, 1);
    layout->addWidget(m_choices);
    layout->addLayout(editorButtons(page, QStringLiteral("Par"), this));
    return page;
}

// ---------------------------------------------------------------- opening

bool FilterPage::open(const ValueCall &call)
{
    // m_rows is cleared because the parameter table of the previous chain no longer applies;
    // opening always succeeds.
    m_chain = parseFilterChain(call.value);
    m_rows.clear();
    fillFilterList();
    fillChainList();
    showOptions(false);
    drawPreview();
    refreshButtons();
    return true;
}

QWidget *FilterPage::firstFocus() const { return m_setBox; }

QString FilterPage::chainValue() const
{
    // The blanks after the last filter are no part of the value.
    FilterChain chain = m_chain;
    // The last item's trailing blanks are cleared, and the last character of the written text is
    // chopped; an empty chain gives its text unchopped.
    if (!chain.isEmpty())
        chain.last().after = QString();
    QString text = filterChainText(chain);
    if (!chain.isEmpty())
        text.chop(1);
    return text;
}

void FilterPage::fillFilterList()
{
    // The blocker keeps the combo box quiet while it is set back to m_set.
    const QSignalBlocker quiet(m_setBox);
    m_setBox->setCurrentIndex(m_set);
    m_filterModel->clear();
    for (const FilterEntry &entry : filterSet(m_set).filters) {
        auto *item = new QStandardItem(entry.display);
        // The item's data holds the filter name that addFilter() puts in the chain; the list shows
        // its display text.
        item->setData(entry.name);
        item->setToolTip(entry.name);
        m_filterModel->appendRow(item);
    }
}

void FilterPage::fillChainList()
{
    // Clearing the model drops the selection, so each caller reselects with selectChainRowOnly()
    // afterwards.
    m_chainModel->clear();
    for (const FilterItem &item : m_chain) {
        // A call shows its name, any other item its whole text; the tooltip always has the full
        // text.
        auto *row = new QStandardItem(item.isCall() ? item.name : item.text);
        row->setToolTip(item.text);
        m_chainModel->appendRow(row);
    }
}

void FilterPage::chooseSet(int index)
{
    // Any index but FilterSetMsie55 selects FilterSetMsie4, so m_set is always one of the two.
    m_set = index == FilterSetMsie55 ? FilterSetMsie55 : FilterSetMsie4;
    fillFilterList();
    refreshButtons();
}

// ---------------------------------------------------------------- the chain

int FilterPage::selectedChainRow() const { return currentRow(m_chainList); }

void FilterPage::chainChanged()
{
    // The refill comes before the preview and edited(), so list, preview and reported value all
    // show the same chain.
    fillChainList();
    drawPreview();
    emit edited(chainValue());
}

void FilterPage::drawPreview() { m_preview->showPage(filterPreviewPage(m_chain)); }

void FilterPage::showOptions(bool shown)
{
    // Hiding also returns to the grid, so the box never reopens on a half-used editor page.
    if (!shown)
        m_optionPages->setCurrentIndex(DefaultPage);
    m_options->setVisible(shown);
}

void FilterPage::selectChainRowOnly(int row)
{
    // A row out of range selects nothing and leaves m_rows empty; only calls get a parameter
    // table, looked up by the filter's name.
    if (row >= 0 && row < m_chain.size())
        selectRow(m_chainList, row);
    m_rows = row >= 0 && row < m_chain.size() && m_chain[row].isCall() ? filterParameters(m_chain[row].name)
                                                                       : QList<FilterParameter>();
    refreshButtons();
}

void FilterPage::addFilter(int listRow)
{
    // An open parameter box belongs to the old selection, so it is closed first; the new item is a
    // call with no arguments, selected as the last row.
    showOptions(false);
    if (listRow < 0 || listRow >= m_filterModel->rowCount())
        return;
    m_chain.append(filterCall(m_filterModel->item(listRow)->data().toString(), QString()));
    chainChanged();
    selectChainRowOnly(int(m_chain.size()) - 1);
}

void FilterPage::selectChainRow(int row)
{
    selectChainRowOnly(row);
    // m_rows is filled by selectChainRowOnly() just above, and only for a row in range, so
    // m_chain[row] below is valid.
    if (m_rows.isEmpty()) {
        // A filter without parameters (or text that is no filter): nothing
        // to set. The set shown stays; the tables are chosen by the name.
        showOptions(false);
        return;
    }
    const QString arguments = m_chain[row].arguments;
    // Setting the row count first drops the rows of a filter shown before; each value cell shows
    // the argument as written, or nothing when the item does not have it.
    m_grid->setRowCount(int(m_rows.size()));
    for (int i = 0; i < m_rows.size(); ++i) {
        auto *name = new QTableWidgetItem(m_rows[i].name);
        auto *value = new QTableWidgetItem(argumentValue(arguments, m_rows[i].name).value_or(QString()));
        m_grid->setItem(i, 0, name);
        m_grid->setItem(i, 1, value);
    }
    m_optionPages->setCurrentIndex(DefaultPage);
    showOptions(true);
}

void FilterPage::moveUp()
{
    showOptions(false);
    const int row = selectedChainRow();
    // Row 0 or no selection does nothing; otherwise the selection follows the moved item.
    if (row <= 0)
        return;
    m_chain.swapItemsAt(row, row - 1);
    chainChanged();
    selectChainRowOnly(row - 1);
}

void FilterPage::moveDown()
{
    showOptions(false);
    const int row = selectedChainRow();
    // Example: in a chain of 3, row 2 is last and stays put.
    if (row < 0 || row >= m_chain.size() - 1)
        return;
    m_chain.swapItemsAt(row, row + 1);
    chainChanged();
    selectChainRowOnly(row + 1);
}

void FilterPage::removeFilter()
{
    showOptions(false);
    const int row = selectedChainRow();
    if (row < 0)
        return;
    // Anything but "yes" leaves the chain untouched.
    if (m_questions.ask(QStringLiteral("ConfirmDeleteFilter"), kIconQuestion, kButtonYes, kButtonNo, kButtonHidden) !=
        kResultYes)
        return;
    m_chain.removeAt(row);
    // After the refill no row is selected, so the old parameter table is dropped and the buttons
    // turn off.
    m_rows.clear();
    chainChanged();
    refreshButtons();
}

void FilterPage::closeOptions()
{
    drawPreview();
    showOptions(false);
}

void FilterPage::refreshButtons()
{
    const int row = selectedChainRow();
    m_add->setEnabled(currentRow(m_filterList) >= 0);
    // "Editar" needs a selected row that has parameters; "Bajar" needs a row above the last, e.g.
    // rows 0 and 1 of a chain of 3.
    m_edit->setEnabled(row >= 0 && !m_rows.isEmpty());
    m_remove->setEnabled(row >= 0);
    m_up->setEnabled(row > 0);
    m_down->setEnabled(row >= 0 && row < m_chain.size() - 1);
}

// While the page shows, the buttons are kept in step with the selection
// also when the keyboard moves it.
void FilterPage::showEvent(QShowEvent *event)
{
    ValuePage::showEvent(event);
    // Refreshed once at once so the first tick is not waited for.
    refreshButtons();
    m_buttonTimer->start();
}

void FilterPage::hideEvent(QHideEvent *event)
{
    m_buttonTimer->stop();
    ValuePage::hideEvent(event);
}

// ---------------------------------------------------------------- the parameter editors

QString FilterPage::word(const char *message, const char *fallback) const
{
    // The lookup may be unset; an empty text from it also falls back to the built-in word, read as
    // UTF-8 ("Mín.").
    const QString text = m_lookup ? m_lookup(QLatin1String(message)) : QString();
    return text.isEmpty() ? QString::fromUtf8(fallback) : text;
}

void FilterPage::editCell(int gridRow)
{
    const int chainRow = selectedChainRow();
    // Needs a selected chain row and a grid row within the table; the parameter is looked up again
    // by filter name and parameter name.
    if (gridRow < 0 || gridRow >= m_rows.size() || chainRow < 0)
        return;
    const std::optional<FilterParameter> found = filterParameter(m_chain[chainRow].name, m_rows[gridRow].name);
    if (!found)
        return;
    const FilterParameter &parameter = *found;
    // Remembered for acceptEditor() and setParameter(), which write into this grid row.
    m_editedRow = gridRow;
    const QString cell = m_grid->item(gridRow, 1)->text();
    const QString property = word("Property", "Propiedad");

    switch (parameter.type()) {
    case FilterParameterType::Int:
    case FilterParameterType::Dec: {
        const bool decimals = parameter.type() == FilterParameterType::Dec;
        const NumberRange range = numberRange(parameter.range);
        QString hint =
            property + QStringLiteral(": <b>") + parameter.name.toHtmlEscaped() + QStringLiteral("</b><br><br>");
        const double scale = decimals ? kDecimalSteps : 1;
        // The track stays quiet while the ranges change, so clamping its position cannot push a
        // value into the box.
        const QSignalBlocker quietTrack(m_track);
        m_number->setDecimals(decimals ? 2 : 0);
        m_number->setSingleStep(decimals ? 0.01 : 1);
        if (range.bounded) {
            hint += QStringLiteral("<b>") + word("Min", "Mín.") + QStringLiteral(": </b>") +
                    numberArgument(range.minimum, parameter.type()) + QStringLiteral("  <b>") + word("Max", "Máx.") +
                    QStringLiteral(": </b> ") + numberArgument(range.maximum, parameter.type());
            m_number->setRange(range.minimum, range.maximum);
            // Example: a "dec" range of 0 to 1 gives a track from 0 to 100.
            m_track->setRange(int(std::lround(range.minimum * scale)), int(std::lround(range.maximum * scale)));
            m_track->setEnabled(true);
        } else {
            // A number with no bounds may run up to a million either way; the track is disabled on
            // an empty range.
            m_number->setRange(-kUnboundedLimit, kUnboundedLimit);
            m_track->setRange(0, 0);
            m_track->setEnabled(false);
        }
        m_numberHint->setText(hint);
        // A cell that holds no number opens at the lowest value allowed.
        m_number->setValue(readNumberArgument(cell).value_or(range.bounded ? range.minimum : 0));
        m_track->setValue(int(std::lround(m_number->value() * scale)));
        // The start is kept in the same format acceptEditor() writes, so an unchanged number
        // compares equal.
        m_editorStart = numberArgument(m_number->value(), parameter.type());
        m_optionPages->setCurrentIndex(NumberPage);
        m_number->setFocus();
        break;
    }
    case FilterParameterType::Option: {
        m_choiceHint->setText(property + QStringLiteral(": <b>") + parameter.name.toHtmlEscaped() +
                              QStringLiteral("</b><br><br>"));
        const QStringList options = rangeOptions(parameter.range);
        m_choices->clear();
        // A parameter with no options to choose from (a picture's address)
        // takes any text.
        m_choices->setEditable(options.isEmpty());
        m_choices->addItems(options);
        const QString current = unquoted(cell);
        int index = -1;
        // The unquoted cell is matched without letter case; with no match the index stays -1,
        // nothing is selected, and acceptEditor() then changes nothing.
        for (int i = 0; i < options.size() && index < 0; ++i)
            if (options[i].compare(current, Qt::CaseInsensitive) == 0)
                index = i;
        if (options.isEmpty())
            m_choices->setEditText(current);
        else
            m_choices->setCurrentIndex(index);
        m_editorStart = m_choices->currentText();
        m_optionPages->setCurrentIndex(ChoicePage);
        m_choices->setFocus();
        break;
    }
    case FilterParameterType::Colour: {
        // The quotes of the written value are dropped; only "Fclr" parameters may show their alpha
        // digits.
        const QString text = QString(cell).remove(QLatin1Char('\''));
        m_colourText->setMaxLength(takesAlpha(parameter) ? 9 : 7);
        m_colourText->setText(text);
        m_editorStart = m_colourText->text();
        // setText() sends no textEdited, so the field, grid and sample are brought to the cell's
        // colour here.
        colourTextEdited(m_colourText->text());
        m_optionPages->setCurrentIndex(ColourPage);
        m_colourText->setFocus();
        break;
    }
    }
}

void FilterPage::acceptEditor()
{
    const int chainRow = selectedChainRow();
    const int page = m_optionPages->currentIndex();
    // Every accept returns to the grid, also when nothing is written.
    m_optionPages->setCurrentIndex(DefaultPage);
    // Nothing is written from the grid page, without a selected chain row, or for a grid row
    // outside the table.
    if (page == DefaultPage || chainRow < 0 || m_editedRow < 0 || m_editedRow >= m_rows.size())
        return;
    const std::optional<FilterParameter> found = filterParameter(m_chain[chainRow].name, m_rows[m_editedRow].name);
    if (!found)
        return;
    QString shown;
    QString value;
    switch (page) {
    case NumberPage:
        // Both formatted by numberArgument(), like m_editorStart, so the comparison below is
        // between equal forms.
        shown = value = numberArgument(m_number->value(), found->type());
        break;
    case ChoicePage:
        shown = m_choices->currentText();
        // Free text is quoted, and an empty text gives an empty value; a listed option goes
        // through optionArgument().
        if (m_choices->isEditable())
            value = shown.isEmpty() ? QString() : quotedText(shown);
        else if (m_choices->currentIndex() >= 0)
            value = optionArgument(shown);
        else
            return; // nothing chosen
        break;
    case ColourPage:
        shown = m_colourText->text();
        value = shown.isEmpty() ? QString() : colourArgument(m_chain[chainRow].name, shown);
        break;
    default:
        return;
    }
    // An editor closed unchanged leaves the value as it was written.
    if (shown == m_editorStart)
        return;
    setParameter(*found, value);
}

void FilterPage::cancelEditor() { m_optionPages->setCurrentIndex(DefaultPage); }

void FilterPage::setParameter(const FilterParameter &parameter, const QString &value)
{
    const int chainRow = selectedChainRow();
    FilterItem &item = m_chain[chainRow];
    // The selected item is rewritten with the new argument; the grid cell then shows the value as
    // it was written back.
    item = withArguments(item, withArgument(item.arguments, parameter.name, value));
    m_grid->item(m_editedRow, 1)->setText(argumentValue(item.arguments, parameter.name).value_or(QString()));
    chainChanged();
    // chainChanged() refills the list and loses the selection, so the same row is selected again,
    // which also reloads m_rows.
    selectChainRowOnly(chainRow);
}

// ---------------------------------------------------------------- the colour editor

void FilterPage::showColourSample(const QColor &color) { m_colourSample->showColor(color, false); }

void FilterPage::colourFieldPicked(const QColor &color)
{
    // The flag stops the text and the field from updating each other in a loop.
    if (m_colourUpdating)
        return;
    m_colourUpdating = true;
    showColourSample(color);
    // A colour with an alpha keeps it: only the colour part is picked.
    const QString current = m_colourText->text();
    // The two alpha digits of a 9-character "#AARRGGBB" are kept, and "FF" is used when there are
    // none, so picking a colour changes only the colour part.
    const QString alpha = m_colourText->maxLength() == 9 && current.size() == 9 && current.startsWith(QLatin1Char('#'))
                              ? current.mid(1, 2)
                              : QString();
    QString text = colorText(color);
    if (m_colourText->maxLength() == 9)
        text = QLatin1Char('#') + (alpha.isEmpty() ? QStringLiteral("FF") : alpha) + text.mid(1);
    m_colourText->setText(text);
    m_colourUpdating = false;
}

void FilterPage::colourTextEdited(const QString &typed)
{
    if (m_colourUpdating)
        return;
    m_colourUpdating = true;
    QString text = typed;
    // Only the first blank is taken out before the text is read.
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    if (blank >= 0)
        text.remove(blank, 1);
    if (const std::optional<QColor> color = colourOfText(text)) {
        m_colourField->setColor(*color);
        m_colourGrid->setColor(*color);
        showColourSample(*color);
    } else {
        // Text that is no colour leaves the field and grid as they were and shows the sample as
        // unknown.
        m_colourSample->showUnknown();
    }
    m_colourUpdating = false;
}

} // namespace velmora
