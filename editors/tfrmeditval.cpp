/*
 * Builds the value editor dialog: a stacked widget of pages above a button bar, plus a map from
 * kind to page filled by addPage(). editor() records the incoming value, sets the trailing
 * "!important" aside, opens the kind's page, sizes and centres the dialog, and runs it. Pages
 * report each edit to pageEdited(), which stores the pending text and marks the call edited. The
 * OK button, Enter and acceptRequested all go through confirm(), which checks the value before
 * accepting; pendingValue() decides what OK returns.
 */
#include "tfrmeditval.h"

#include "artwork/icons.h"
#include "editors/colorpage.h"
#include "editors/fontpage.h"
#include "editors/listpage.h"
#include "editors/multichoicepage.h"
#include "editors/percentagepage.h"
#include "editors/picturepage.h"
#include "editors/rectpage.h"
#include "editors/releasedkeys.h"
#include "editors/sizepage.h"
#include "editors/textpage.h"

#include "core/textchecks.h"

#include <QAction>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace velmora {

namespace {

// The boxes where Enter closes with OK and Escape with Cancel.
constexpr const char *kClosingBoxes[] = {"cbxMLIst", "edSz",     "edtMde", "edtUrl", "edtFonts", "edtUp", "edtLeft",
                                         "edtDown",  "edtRight", "upMD",   "lfMD",   "dwMD",     "rgMD",  "jvPerc"};

// Return is the main keyboard's key and Enter the keypad's.
bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

} // namespace

TfrmEditVal::TfrmEditVal(Questions &questions, MessageLookup lookup, QWidget *parent)
    : QDialog(parent)
    , m_questions(questions)
    , m_lookup(orNameLookup(std::move(lookup)))
{
    setWindowTitle(QStringLiteral("Editor"));
    setObjectName(QStringLiteral("frmEditVal"));
    // The controls must come first: addPage() adds each page to m_pages, which buildControls()
    // creates.
    buildControls();
    addPages();
}

void TfrmEditVal::addPages()
{
    addPage({KindList}, new ListPage);
    addPage({KindColor}, new ColorPage);
    // The picture page is kept in m_picturePage so setPictureFolders(), lastPicturePath() and
    // picturePicked() can reach it.
    m_picturePage = new PicturePage(m_questions);
    addPage({KindPicture}, m_picturePage);
    // Both size kinds map to the same page; SizePage::open() records which one it was opened for.
    addPage({KindSize, KindAutoSize}, new SizePage);
    addPage({KindText}, new TextPage);
    addPage({KindRect}, new RectPage);
    addPage({KindFont}, new FontPage);
    addPage({KindPercentage}, new PercentagePage(m_questions));
    addPage({KindMultiChoice}, new MultiChoicePage);
}

void TfrmEditVal::setPictureFolders(const QString &startFolder, const QString &stylesheetFolder)
{
    m_picturePage->setFolders(startFolder, stylesheetFolder);
}

QString TfrmEditVal::lastPicturePath() const { return m_picturePage->lastPicturePath(); }

// The kind check matters because the pick flag is reset only when the picture page opens, so after
// a call on another page it can still hold a stale true.
bool TfrmEditVal::picturePicked() const { return m_kind == KindPicture && m_picturePage->pickedSinceOpen(); }

TfrmEditVal::~TfrmEditVal() = default;

void TfrmEditVal::buildControls()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("pgEditors"));
    column->addWidget(m_pages, 1);

    m_buttonBar = new QWidget(this);
    m_buttonBar->setObjectName(QStringLiteral("pnlButtons"));
    // This minimum matches kButtonBarHeight, which editor() adds to the page height.
    m_buttonBar->setMinimumHeight(kButtonBarHeight);
    auto *row = new QHBoxLayout(m_buttonBar);
    row->setContentsMargins(6, 4, 6, 4);
    m_helpButton = new QPushButton(m_buttonBar);
    m_helpButton->setObjectName(QStringLiteral("btnHelp"));
    m_helpButton->setIcon(actionIcon(ActionIcon::Help));
    m_helpButton->setToolTip(QStringLiteral("Ayuda"));
    row->addWidget(m_helpButton);
    row->addStretch(1);
    m_okButton = new QPushButton(QStringLiteral("Aceptar"), m_buttonBar);
    m_okButton->setObjectName(QStringLiteral("btnOk"));
    m_cancelButton = new QPushButton(QStringLiteral("Cancelar"), m_buttonBar);
    m_cancelButton->setObjectName(QStringLiteral("btnCancel"));
    // Enter belongs to the page (a line break in the text page): no button
    // takes it.
    for (QPushButton *button : {m_helpButton, m_okButton, m_cancelButton}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    row->addWidget(m_okButton);
    row->addWidget(m_cancelButton);
    column->addWidget(m_buttonBar);

    m_helpMenu = new QMenu(this);
    m_helpMenu->setObjectName(QStringLiteral("mnuHelp"));
    m_editorHelp = m_helpMenu->addAction(QStringLiteral("Ayuda sobre este editor"));
    m_editorHelp->setObjectName(QStringLiteral("itmHelpEditor"));
    m_propertyHelp = m_helpMenu->addAction(QString());
    m_propertyHelp->setObjectName(QStringLiteral("itmHelpProperty"));

    connect(m_okButton, &QPushButton::clicked, this, &TfrmEditVal::confirm);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_helpButton, &QPushButton::clicked, this, &TfrmEditVal::showHelp);
    // The help topic is passed with a leading '/'.
    connect(m_editorHelp, &QAction::triggered, this, [this] { m_questions.help(QLatin1Char('/') + m_helpTopic); });
    connect(m_propertyHelp, &QAction::triggered, this, [this] { m_questions.reference(m_referenceAnchor); });
}

void TfrmEditVal::addPage(std::initializer_list<int> kinds, ValuePage *page)
{
    m_pages->addWidget(page);
    for (int kind : kinds)
        m_pageOfKind[kind] = page;
    connect(page, &ValuePage::edited, this, &TfrmEditVal::pageEdited);
    connect(page, &ValuePage::acceptRequested, this, &TfrmEditVal::confirm);
    // The page's boxes where Enter and Escape close the dialog.
    for (const char *name : kClosingBoxes) {
        if (auto *box = page->findChild<QWidget *>(QLatin1String(name)))
            actOnRelease(box, isEnterOrEscape, [this](int key, Qt::KeyboardModifiers) {
                if (isEnter(key))
                    confirm();
                else
                    reject();
            });
    }
    // In the colour text box only Enter closes; Escape is not taken by this filter.
    if (auto *colourText = page->findChild<QWidget *>(QStringLiteral("edtTxtColor")))
        actOnRelease(
            colourText, [](int key, Qt::KeyboardModifiers) { return isEnter(key); },
            [this](int, Qt::KeyboardModifiers) { confirm(); });
    // In the memo only Ctrl+Enter closes, with other modifiers also allowed. A plain Enter is not
    // taken, so it types a line break.
    if (auto *text = page->findChild<QWidget *>(QStringLiteral("mmoCont")))
        actOnRelease(
            text,
            [](int key, Qt::KeyboardModifiers modifiers) { return isEnter(key) && (modifiers & Qt::ControlModifier); },
            [this](int, Qt::KeyboardModifiers) { confirm(); });
}

ValuePage *TfrmEditVal::page(int kind) const
{
    const auto found = m_pageOfKind.find(kind);
    return found == m_pageOfKind.end() ? nullptr : found->second;
}

QString TfrmEditVal::pendingValue() const { return m_edited ? m_pending + m_important : m_incoming; }

void TfrmEditVal::pageEdited(const QString &pending)
{
    m_edited = true;
    // The text is stored without the "!important" part; pendingValue() adds it back.
    m_pending = pending;
}

QString TfrmEditVal::editor(const QString &value, const QString &valueList, int kind)
{
    // The call's state is reset before any early return, so pendingValue(), editorKind() and
    // picturePicked() describe this call even when no page is shown.
    m_kind = kind;
    m_incoming = value;
    m_edited = false;
    ValuePage *shown = hasValuePage(kind) ? page(kind) : nullptr;
    // A kind without a page returns the value at once, and the dialog is not shown.
    if (!shown)
        return value;

    const ImportantSplit split = splitImportant(value);
    m_important = split.important;
    m_pending = split.value;
    // A page that cannot show the value, such as the percentage page given "12.5%", refuses it;
    // the value then comes back unchanged and the dialog is not shown.
    if (!shown->open({split.value, valueList, kind, m_propertyName}))
        return value;
    m_pages->setCurrentWidget(shown);
    m_helpTopic = shown->helpTopic();

    // The client area: the page's panel and the button bar, never smaller
    // than their controls need (large fonts, a scale factor).
    const QSize panel = shown->panelSize();
    const QSize needed = shown->minimumSizeHint();
    const QSize client(std::max({panel.width(), needed.width(), m_buttonBar->minimumSizeHint().width()}),
                       std::max(panel.height(), needed.height()) + kButtonBarHeight);
    setFixedSize(client);
    // The dialog is centred in the available area of the parent's screen, or of the primary screen
    // when there is no parent.
    if (QScreen *screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.x() + (area.width() - client.width()) / 2, area.y() + (area.height() - client.height()) / 2);
    }
    if (QWidget *focus = shown->firstFocus())
        focus->setFocus();

    const int result = m_run ? m_run(*this) : exec();
    // Any result other than Accepted returns the incoming value whole, with its "!important" still
    // attached.
    return result == QDialog::Accepted ? pendingValue() : m_incoming;
}

void TfrmEditVal::confirm()
{
    // Only an edited value is checked, so an unchanged incoming value is accepted as it came, even
    // if it has a problem.
    if (m_edited) {
        const QString value = pendingValue();
        if (valueProblem(value.toStdString()) != TextProblem::None) {
            // The dialog stays open after the error so the user can correct the value.
            m_questions.error(QStringLiteral("InvalidValue"), value);
            return;
        }
    }
    accept();
}

void TfrmEditVal::showHelp()
{
    // With no property named there is no property help, so the editor help opens at once without
    // the menu.
    if (m_propertyName.isEmpty()) {
        m_questions.help(QLatin1Char('/') + m_helpTopic);
        return;
    }
    QString about = m_lookup(QStringLiteral("HelpAbout"));
    // The fallback applies when the lookup gives nothing or only echoes the message's name.
    if (about.isEmpty() || about == QStringLiteral("HelpAbout"))
        about = QStringLiteral("Ayuda sobre");
    m_propertyHelp->setText(about + QStringLiteral(" \"") + m_propertyName + QLatin1Char('"'));
    // The menu pops up just below the help button's bottom-left corner.
    m_helpMenu->popup(m_helpButton->mapToGlobal(QPoint(0, m_helpButton->height())));
}

} // namespace velmora
