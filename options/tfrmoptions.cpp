/*
 * Builds and runs the options dialog. Its notebook has a general page (window layout, language,
 * clearing the recent-files list), an external browser list with an inline editor and a disk
 * analysis, a tidy page that is kept hidden, and an integration page (the .css association box and
 * one integrate button for each version of the other web editor). run() first loads every control
 * from the settings and from the OptionsHooks callbacks, then shows the dialog. The Ok button
 * applies only what changed, in a fixed order, through hooks, settings and signals, then accepts.
 * m_editorMode (0 none, 1 adding, 2 editing) and m_analysing tie the browser list, its editor and
 * the busy panel together. Any hook left unset is skipped.
 */
#include "options/tfrmoptions.h"

#include "artwork/icons.h"
#include "options/optionstext.h"
#include "services/languagefile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Without autoDefault, a button that takes focus does not become the dialog's default. This way
// Enter in a line edit does not press it.
QPushButton *makeButton(const QString &caption, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

QLabel *makeLabel(const QString &caption, const QString &name, QWidget *parent)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(name);
    return label;
}

// The pages by their place in the notebook.
enum Page { GeneralPage = 0, VisualPage = 1, TidyPage = 2, IntegrationPage = 3 };

} // namespace

TfrmOptions::TfrmOptions(Settings &settings, QString programFolder, Questions &questions, OptionsHooks hooks,
                         QWidget *parent)
    : QDialog(parent)
    , m_settings(settings)
    , m_programFolder(std::move(programFolder))
    , m_questions(questions)
    , m_hooks(std::move(hooks))
{
    // The object names of the dialog and its controls are set on each widget so that code outside
    // the dialog can find the widgets with findChild.
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Opciones"));
    buildControls();
    // The language choices are read once, at construction. Everything else is filled again by
    // load() on each run.
    fillLanguages();
}

TfrmOptions::~TfrmOptions()
{
    // A running analysis is asked to stop here because its progress and done callbacks capture
    // this dialog.
    if (m_analysing && m_hooks.cancelAnalysis)
        m_hooks.cancelAnalysis();
}

void TfrmOptions::buildControls()
{
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pgOptions"));
    m_pages->addTab(buildGeneralPage(), QStringLiteral("General"));
    m_pages->addTab(buildVisualPage(), QStringLiteral("Visualizacion Externa"));
    // The tidy page holds no controls here and load() hides its tab. The tab still takes its place
    // so that the indices in the Page enum stay correct.
    auto *tidy = new QWidget;
    tidy->setObjectName(QStringLiteral("GSPage1"));
    m_pages->addTab(tidy, QStringLiteral("CSS Tidy"));
    m_pages->addTab(buildIntegrationPage(), QStringLiteral("Integracion"));

    m_ok = makeButton(QStringLiteral("Aceptar"), QStringLiteral("btnOk"), this);
    m_cancel = makeButton(QStringLiteral("Cancelar"), QStringLiteral("btnCancel"), this);
    m_help = makeButton(QString(), QStringLiteral("btnHelp"), this);
    m_help->setIcon(actionIcon(ActionIcon::Help));
    m_help->setToolTip(QStringLiteral("Ayuda"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_help);
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto *column = new QVBoxLayout(this);
    column->addWidget(m_pages, 1);
    column->addLayout(buttons);

    // Ok goes through acceptOptions, which applies the changes before accepting. Cancel rejects at
    // once, so nothing from the browser list or the other pages is saved.
    connect(m_ok, &QPushButton::clicked, this, &TfrmOptions::acceptOptions);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The topic is worked out when the button is clicked, from whichever page is showing then.
    connect(m_help, &QPushButton::clicked, this, [this] { emit helpWanted(helpTopic()); });
}

QWidget *TfrmOptions::buildGeneralPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("pgGeneral"));
    auto *screen = new QGroupBox(QStringLiteral(" Pantalla "), page);
    screen->setObjectName(QStringLiteral("grpScreen"));
    m_layout1 = new QRadioButton(QStringLiteral("Esquema 1 (Tres columnas)"), screen);
    m_layout1->setObjectName(QStringLiteral("rbLayout1"));
    m_layout2 = new QRadioButton(QStringLiteral("Esquema 2 (Dos columnas y Pie)"), screen);
    m_layout2->setObjectName(QStringLiteral("rbLayout2"));
    auto *screenLayout = new QVBoxLayout(screen);
    screenLayout->addWidget(m_layout1);
    screenLayout->addWidget(m_layout2);

    auto *language = new QGroupBox(QStringLiteral(" Lenguaje "), page);
    language->setObjectName(QStringLiteral("grpLanguage"));
    m_languages = new QComboBox(language);
    m_languages->setObjectName(QStringLiteral("lngList"));
    auto *languageLayout = new QVBoxLayout(language);
    languageLayout->addWidget(m_languages);

    m_clearRecent = makeButton(QStringLiteral("Limpiar lista de recientes"), QStringLiteral("btnClrRecent"), page);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(screen);
    layout->addWidget(language);
    layout->addWidget(m_clearRecent, 0, Qt::AlignLeft);
    layout->addStretch(1);

    // The button turns itself off after clearing, so the list cannot be cleared twice. load()
    // enables it again only when hasRecentFiles reports files.
    connect(m_clearRecent, &QPushButton::clicked, this, [this] {
        if (m_hooks.clearRecentFiles)
            m_hooks.clearRecentFiles();
        m_clearRecent->setEnabled(false);
    });
    return page;
}

QWidget *TfrmOptions::buildVisualPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("pgVisual"));
    auto *caption = makeLabel(QStringLiteral("Navegadores externos"), QStringLiteral("lblBrowsers"), page);
    // The model belongs to the dialog rather than the list view; load() clears it and fills it
    // again on each opening.
    m_browserModel = new QStandardItemModel(this);
    m_browsers = new QListView(page);
    m_browsers->setObjectName(QStringLiteral("lbItms"));
    m_browsers->setModel(m_browserModel);
    // Rows cannot be edited in place. Every change goes through the "Navegador" group box, which
    // keeps the row's stored line and its text in step.
    m_browsers->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_browsers->setSelectionMode(QAbstractItemView::SingleSelection);
    m_add = makeButton(QStringLiteral("Agregar"), QStringLiteral("btnAdd"), page);
    m_edit = makeButton(QStringLiteral("Editar"), QStringLiteral("btnEdit"), page);
    m_delete = makeButton(QStringLiteral("Borrar"), QStringLiteral("btnDel"), page);
    m_analyse = makeButton(QStringLiteral("Analizar Disco"), QStringLiteral("btnAnalyze"), page);
    auto *buttons = new QVBoxLayout;
    for (QPushButton *button : {m_add, m_edit, m_delete, m_analyse})
        buttons->addWidget(button);
    buttons->addStretch(1);

    // The browser editor.
    m_browserEditor = new QGroupBox(QStringLiteral(" Navegador "), page);
    m_browserEditor->setObjectName(QStringLiteral("grpOp"));
    m_browserName = new QLineEdit(m_browserEditor);
    m_browserName->setObjectName(QStringLiteral("edNm"));
    m_browserProgram = new QLineEdit(m_browserEditor);
    m_browserProgram->setObjectName(QStringLiteral("edUrl"));
    auto *browse = makeButton(QStringLiteral("..."), QStringLiteral("btnBrowse"), m_browserEditor);
    m_browserIcon = new QComboBox(m_browserEditor);
    m_browserIcon->setObjectName(QStringLiteral("icn"));
    for (int icon = 0; icon < kBrowserIconCount; ++icon)
        m_browserIcon->addItem(browserIcon(icon), QString::number(icon));
    auto *editorOk = makeButton(QStringLiteral("Aceptar"), QStringLiteral("btnOk0"), m_browserEditor);
    auto *editorCancel = makeButton(QStringLiteral("Cancelar"), QStringLiteral("btnCancel0"), m_browserEditor);
    auto *editor = new QGridLayout(m_browserEditor);
    editor->addWidget(makeLabel(QStringLiteral("Nombre"), QStringLiteral("lblName"), m_browserEditor), 0, 0);
    editor->addWidget(m_browserName, 0, 1, 1, 2);
    editor->addWidget(makeLabel(QStringLiteral("Ejecutable"), QStringLiteral("lblProgram"), m_browserEditor), 1, 0);
    editor->addWidget(m_browserProgram, 1, 1);
    editor->addWidget(browse, 1, 2);
    editor->addWidget(makeLabel(QStringLiteral("Icono a mostrar: "), QStringLiteral("lblIcon"), m_browserEditor), 2, 0);
    editor->addWidget(m_browserIcon, 2, 1, 1, 2, Qt::AlignLeft);
    auto *editorButtons = new QHBoxLayout;
    editorButtons->addStretch(1);
    editorButtons->addWidget(editorOk);
    editorButtons->addWidget(editorCancel);
    editor->addLayout(editorButtons, 3, 0, 1, 3);

    // The busy panel of the disk analysis.
    m_busy = new QWidget(page);
    m_busy->setObjectName(QStringLiteral("pnlBusy"));
    auto *busyText = makeLabel(QStringLiteral("Analizando..."), QStringLiteral("lblBusy"), m_busy);
    m_busyFolder = new QLabel(m_busy);
    m_busyFolder->setTextFormat(Qt::PlainText);
    m_busyFolder->setMinimumWidth(200);
    auto *stop = makeButton(QStringLiteral("Detener"), QStringLiteral("btnStopAnalysis"), m_busy);
    auto *busyLayout = new QHBoxLayout(m_busy);
    busyLayout->addWidget(busyText);
    busyLayout->addWidget(m_busyFolder, 1);
    busyLayout->addWidget(stop);

    auto *layout = new QGridLayout(page);
    layout->addWidget(caption, 0, 0);
    layout->addWidget(m_browsers, 1, 0);
    layout->addLayout(buttons, 1, 1);
    layout->addWidget(m_browserEditor, 2, 0, 1, 2);
    layout->addWidget(m_busy, 3, 0, 1, 2);
    layout->setRowStretch(1, 1);
    // The editor and the busy panel start hidden. addBrowser and editBrowser show the editor, and
    // setBusy shows the busy panel.
    m_browserEditor->hide();
    m_busy->hide();

    connect(m_browsers, &QListView::clicked, this, [this](const QModelIndex &index) { selectBrowser(index.row()); });
    // A double click first selects the row, because editBrowser works on the selection.
    connect(m_browsers, &QListView::doubleClicked, this, [this](const QModelIndex &index) {
        selectBrowser(index.row());
        editBrowser();
    });
    connect(m_add, &QPushButton::clicked, this, &TfrmOptions::addBrowser);
    connect(m_edit, &QPushButton::clicked, this, &TfrmOptions::editBrowser);
    connect(m_delete, &QPushButton::clicked, this, &TfrmOptions::deleteBrowser);
    connect(m_analyse, &QPushButton::clicked, this, &TfrmOptions::analyseDisk);
    connect(editorOk, &QPushButton::clicked, this, &TfrmOptions::acceptBrowser);
    connect(editorCancel, &QPushButton::clicked, this, &TfrmOptions::cancelBrowser);
    // Stop only asks the analysis to end. The panel is taken down by the done callback given in
    // analyseDisk, through setBusy(false).
    connect(stop, &QPushButton::clicked, this, [this] {
        if (m_hooks.cancelAnalysis)
            m_hooks.cancelAnalysis();
    });
    connect(browse, &QPushButton::clicked, this, [this] {
        if (!m_hooks.chooseProgram)
            return;
        const QString program = m_hooks.chooseProgram(m_browserProgram->text());
        // An empty answer, such as a cancelled file dialog, leaves the typed path as it was.
        if (!program.isEmpty())
            m_browserProgram->setText(program);
    });
    return page;
}

QWidget *TfrmOptions::buildIntegrationPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("pgIntegration"));
    auto *association = new QGroupBox(QStringLiteral(" Integración "), page);
    association->setObjectName(QStringLiteral("grpIntegration"));
    m_association = new QCheckBox(QStringLiteral("Registrar Velmora con la Extensión .CSS"), association);
    m_association->setObjectName(QStringLiteral("cbExtCss"));
    auto *associationLayout = new QVBoxLayout(association);
    associationLayout->addWidget(m_association);

    auto *editors = new QGroupBox(QStringLiteral(" Dreamweaver "), page);
    editors->setObjectName(QStringLiteral("grpDreamweaver"));
    auto *editorsLayout = new QGridLayout(editors);
    const char *labelNames[] = {"lblMx2004", "lblDw8"};
    const char *buttonNames[] = {"mx2004", "dw8"};
    // Versions 0 and 1 follow the order of kIntegrationVersions. integrateVersion and load() index
    // the labels and buttons the same way.
    for (int version = 0; version < 2; ++version) {
        m_integrationLabels[version] =
            makeLabel(QString::fromLatin1(kIntegrationVersions[version]), QLatin1String(labelNames[version]), editors);
        m_integrationButtons[version] =
            makeButton(QStringLiteral("Integrar"), QLatin1String(buttonNames[version]), editors);
        editorsLayout->addWidget(m_integrationLabels[version], version, 0);
        editorsLayout->addWidget(m_integrationButtons[version], version, 1);
        connect(m_integrationButtons[version], &QPushButton::clicked, this,
                [this, version] { integrateVersion(version); });
    }
    editorsLayout->setColumnStretch(0, 1);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(association);
    layout->addWidget(editors);
    layout->addStretch(1);
    return page;
}

void TfrmOptions::fillLanguages()
{
    m_languages->clear();
    m_languageFiles.clear();
    // The combo box and m_languageFiles are filled side by side, so combo row i stands for file i.
    // load() and acceptOptions depend on this.
    for (const LanguageFile::Choice &choice : LanguageFile::available(m_programFolder)) {
        m_languages->addItem(choice.displayName);
        m_languageFiles << choice.fileName;
    }
}

// ---------------------------------------------------------------- opening

void TfrmOptions::load()
{
    // With no hook the box reads as not associated. The value is kept so that acceptOptions acts
    // only when the user changed the box.
    m_associatedAtOpening = m_hooks.cssAssociated && m_hooks.cssAssociated();
    m_association->setChecked(m_associatedAtOpening);

    // The layout as start-up reads it: "2" is the second, anything else the
    // first.
    const Layout layout = m_settings.value(setting::layout);
    m_layout1->setChecked(layout == Layout::ThreeColumns);
    m_layout2->setChecked(layout == Layout::TwoColumnsAndFooter);

    const QString current = m_settings.value(setting::langFile);
    // The file name is compared without regard to case, and the last match wins. With no match the
    // index stays -1, which leaves the combo box with no selection.
    int selected = -1;
    for (int i = 0; i < m_languageFiles.size(); ++i)
        if (m_languageFiles[i].compare(current, Qt::CaseInsensitive) == 0)
            selected = i;
    m_languages->setCurrentIndex(selected);

    // The list is rebuilt from the setting on each opening, so changes left by a cancelled run are
    // dropped.
    m_browserModel->clear();
    for (const QString &line : navsLines(m_settings.value(setting::browsers)))
        appendBrowser(line);
    m_browserEditor->hide();
    m_editorMode = 0;
    refreshBrowserButtons();

    // Without a settings root both versions show as NotInstalled: label greyed out, button hidden.
    QSettings *root = m_hooks.integrationRoot ? m_hooks.integrationRoot() : nullptr;
    const QString program = QCoreApplication::applicationFilePath();
    for (int version = 0; version < 2; ++version)
        showIntegration(version,
                        root ? int(integrationState(*root, QLatin1String(kIntegrationVersions[version]), program))
                             : int(Integration::NotInstalled));

    m_clearRecent->setEnabled(m_hooks.hasRecentFiles && m_hooks.hasRecentFiles());
    m_pages->setTabVisible(TidyPage, false);
    m_pages->setCurrentIndex(GeneralPage);
}

int TfrmOptions::run()
{
    load();
    // When m_run is set it runs the dialog in place of exec and its result is returned. load() has
    // already run either way.
    return m_run ? m_run(*this) : exec();
}

QString TfrmOptions::helpTopic() const
{
    // Any page other than the general page gets the "#vis" anchor.
    return m_pages->currentIndex() == GeneralPage ? QStringLiteral("/window_options.htm")
                                                  : QStringLiteral("/window_options.htm#vis");
}

// ---------------------------------------------------------------- accepting

void TfrmOptions::acceptOptions()
{
    // Ok is already disabled during an analysis. This check also covers a call that does not come
    // from the button.
    if (m_analysing)
        return;
    // 1. The association, only when the box changed.
    if (m_association->isChecked() != m_associatedAtOpening && m_hooks.setCssAssociated) {
        QString reason;
        switch (m_hooks.setCssAssociated(m_association->isChecked(), &reason)) {
        case OptionsHooks::Change::Done:
            break;
        case OptionsHooks::Change::Failed:
            m_questions.error(QStringLiteral("AssociationFailed"), reason);
            break;
        case OptionsHooks::Change::InSystemSettings:
            m_questions.ask(QStringLiteral("AssociationInSettings"), kIconInformation, kButtonOk, kButtonHidden,
                            kButtonHidden);
            break;
        }
    }
    // 2. The browsers.
    const QString navs = navsText(browserLines());
    if (navs != m_settings.value(setting::browsers)) {
        m_settings.setValue(setting::browsers, navs);
        emit browsersChanged();
    }
    // 3. The layout, only when another one was chosen.
    const Layout layout = m_layout2->isChecked() ? Layout::TwoColumnsAndFooter : Layout::ThreeColumns;
    // When neither radio button is checked, for example with a stored layout matching neither, no
    // layout is chosen. Otherwise the signal goes out only for a layout other than the stored one.
    if ((m_layout1->isChecked() || m_layout2->isChecked()) && layout != m_settings.value(setting::layout))
        emit layoutChosen(layout);
    // 4. The language, translated at once.
    const int language = m_languages->currentIndex();
    // The index check covers the -1 left when no language matched. The name comparison ignores
    // case, as in load().
    if (language >= 0 && language < m_languageFiles.size() &&
        m_languageFiles[language].compare(m_settings.value(setting::langFile), Qt::CaseInsensitive) != 0)
        emit languageChosen(m_languageFiles[language]);
    accept();
}

// ---------------------------------------------------------------- the browser list

// A row of the list shows the browser's name and icon and keeps its line.
void TfrmOptions::appendBrowser(const QString &line)
{
    const BrowserLine fields = browserFields(line);
    // An icon field that does not read as a number gives 0. The unchanged line is kept in the
    // item's data (QStandardItem's default role, Qt::UserRole + 1), so a row that is never edited
    // is written back exactly as it was read.
    auto *item = new QStandardItem(browserIcon(fields.icon.trimmed().toInt()), fields.name);
    item->setData(line);
    m_browserModel->appendRow(item);
}

QStringList TfrmOptions::browserLines() const
{
    QStringList lines;
    for (int row = 0; row < m_browserModel->rowCount(); ++row)
        lines << m_browserModel->item(row)->data().toString();
    return lines;
}

void TfrmOptions::refreshBrowserButtons()
{
    // Edit and Delete need a selected row and are also disabled while an analysis runs.
    const bool selected = m_browsers->selectionModel()->hasSelection();
    m_edit->setEnabled(selected && !m_analysing);
    m_delete->setEnabled(selected && !m_analysing);
}

void TfrmOptions::selectBrowser(int row)
{
    // Choosing a row closes the editor and drops any changes not yet accepted in it.
    m_browserEditor->hide();
    m_editorMode = 0;
    if (row >= 0 && row < m_browserModel->rowCount()) {
        const QModelIndex index = m_browserModel->index(row, 0);
        m_browsers->setCurrentIndex(index);
        m_browsers->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    }
    refreshBrowserButtons();
}

void TfrmOptions::addBrowser()
{
    // Mode 1 makes acceptBrowser add a row rather than change the selected one.
    m_editorMode = 1;
    m_browserName->clear();
    m_browserProgram->clear();
    m_browserIcon->setCurrentIndex(0);
    m_browserEditor->show();
    m_browserName->setFocus();
}

void TfrmOptions::editBrowser()
{
    const QModelIndexList selected = m_browsers->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    const BrowserLine line = browserFields(m_browserModel->itemFromIndex(selected.front())->data().toString());
    m_editorMode = 2;
    m_browserName->setText(line.name);
    m_browserProgram->setText(programForDisplay(line.command));
    // An icon number with no matching item gives index -1, so no icon is chosen. acceptBrowser
    // then writes "0".
    m_browserIcon->setCurrentIndex(m_browserIcon->findText(line.icon.trimmed()));
    m_browserEditor->show();
    m_browserName->setFocus();
}

void TfrmOptions::acceptBrowser()
{
    m_browserEditor->hide();
    // The typed path goes through commandForProgram. For example, C:\My Browser\b.exe is stored
    // with quotes, because the launcher splits commands at blanks.
    const BrowserLine line{m_browserName->text(), commandForProgram(m_browserProgram->text()),
                           m_browserIcon->currentIndex() >= 0 ? m_browserIcon->currentText() : QStringLiteral("0")};
    const QModelIndexList selected = m_browsers->selectionModel()->selectedIndexes();
    if (m_editorMode == 1) {
        appendBrowser(browserLineText(line));
    } else if (m_editorMode == 2 && !selected.isEmpty()) {
        QStandardItem *item = m_browserModel->itemFromIndex(selected.front());
        item->setText(line.name);
        item->setData(browserLineText(line));
        // The row's name, stored line and icon are all updated together, so what the row shows
        // matches what acceptOptions saves.
        item->setIcon(browserIcon(line.icon.toInt()));
    }
    m_editorMode = 0;
    refreshBrowserButtons();
}

void TfrmOptions::cancelBrowser()
{
    m_browserEditor->hide();
    m_editorMode = 0;
}

void TfrmOptions::deleteBrowser()
{
    const QModelIndexList selected = m_browsers->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    // Any answer other than Yes keeps the row.
    if (m_questions.ask(QStringLiteral("ConfirmDeleteBrowser"), kIconQuestion, kButtonYes, kButtonNo, kButtonHidden) !=
        kResultYes)
        return;
    m_browserModel->removeRow(selected.front().row());
    m_browserEditor->hide();
    m_editorMode = 0;
    refreshBrowserButtons();
}

void TfrmOptions::setBusy(bool busy)
{
    // m_analysing is set before refreshBrowserButtons runs, because that call reads it to decide
    // on Edit and Delete.
    m_analysing = busy;
    m_busy->setVisible(busy);
    m_busyFolder->clear();
    m_ok->setEnabled(!busy);
    m_cancel->setEnabled(!busy);
    for (QWidget *control : {static_cast<QWidget *>(m_browsers), static_cast<QWidget *>(m_add),
                             static_cast<QWidget *>(m_analyse), static_cast<QWidget *>(m_browserEditor)})
        control->setEnabled(!busy);
    // Turning off the tab bar keeps the user on this page until the analysis ends.
    m_pages->tabBar()->setEnabled(!busy);
    refreshBrowserButtons();
}

void TfrmOptions::analyseDisk()
{
    if (m_analysing || !m_hooks.analyse)
        return;
    QStringList known;
    // The analysis is given the commands already in the list.
    for (const QString &line : browserLines())
        known << browserFields(line).command;
    setBusy(true);
    m_hooks.analyse(
        known,
        [this](const QString &folder) {
            // The folder is shortened in the middle to fit the label's current width, so both its
            // start and its end stay readable.
            m_busyFolder->setText(
                m_busyFolder->fontMetrics().elidedText(folder, Qt::ElideMiddle, m_busyFolder->width()));
        },
        [this](const QStringList &lines) {
            // Lines found by the analysis are added after the existing rows without any check.
            // Only the done callback ends the busy state.
            for (const QString &line : lines)
                appendBrowser(line);
            setBusy(false);
        });
}

// ---------------------------------------------------------------- editor integration

void TfrmOptions::showIntegration(int version, int state)
{
    // The state comes as an int and is turned back into Integration. NotInstalled hides the button
    // and greys out the label. Available and Failed leave the button enabled so the user can try
    // again. Integrated shows the button disabled.
    const auto integration = Integration(state);
    m_integrationLabels[version]->setEnabled(integration != Integration::NotInstalled);
    m_integrationButtons[version]->setVisible(integration != Integration::NotInstalled);
    m_integrationButtons[version]->setEnabled(integration == Integration::Available ||
                                              integration == Integration::Failed);
}

void TfrmOptions::integrateVersion(int version)
{
    QSettings *root = m_hooks.integrationRoot ? m_hooks.integrationRoot() : nullptr;
    // With no settings root, or an index outside the two versions, the click does nothing.
    if (!root || version < 0 || version > 1)
        return;
    const Integration result =
        integrate(*root, QLatin1String(kIntegrationVersions[version]), QCoreApplication::applicationFilePath());
    if (result == Integration::Failed)
        m_questions.error(QStringLiteral("IntegrationFailed"), QLatin1String(kIntegrationVersions[version]));
    showIntegration(version, int(result));
}

} // namespace velmora
