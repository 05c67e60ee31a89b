/*
 * Builds the picture page and keeps two pieces of state across calls: a hidden label holding the
 * full path of the last picked file, and a flag for whether a file was picked since open(). open()
 * fills the name and the address box and clears the flag, but it leaves the stored path alone.
 * browse() asks Questions for a file, stores its path, turns it into the box's value with
 * pictureValue and the folder from setFolders(), and reports that value through edited().
 */
#include "picturepage.h"

#include "editors/pagecontrols.h"
#include "editors/pagetext.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace velmora {

PicturePage::PicturePage(Questions &questions, QWidget *parent)
    : ValuePage(parent)
    , m_questions(questions)
{
    setObjectName(QStringLiteral("pnlPicture"));
    m_name = makeNameLabel(this, QStringLiteral("nfo3"));
    auto *urlLabel = new QLabel(QStringLiteral("URL: "), this);
    urlLabel->setObjectName(QStringLiteral("lblUrl"));
    m_url = new QLineEdit(this);
    m_url->setObjectName(QStringLiteral("edtUrl"));
    m_url->setMinimumWidth(120);
    urlLabel->setBuddy(m_url);
    m_browse = new QToolButton(this);
    m_browse->setObjectName(QStringLiteral("btnBrowse"));
    m_browse->setText(QStringLiteral("..."));
    // The last picked path lives as the text of this hidden child label, not in a string field;
    // lastPicturePath() reads it back from here.
    m_lastPath = new QLabel(this);
    m_lastPath->setObjectName(QStringLiteral("lblrpath"));
    m_lastPath->hide();

    // The browse button sits against the box's right edge.
    auto *box = new QHBoxLayout;
    box->setSpacing(0);
    box->addWidget(m_url, 1);
    box->addWidget(m_browse);
    auto *grid = new QGridLayout(this);
    grid->addWidget(m_name, 0, 0, 1, 2);
    grid->addWidget(urlLabel, 1, 0);
    grid->addLayout(box, 1, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);

    // textEdited fires only on the user's typing, not on setText(), so filling the box in open()
    // is never reported as an edit.
    connect(m_url, &QLineEdit::textEdited, this, &ValuePage::edited);
    connect(m_browse, &QToolButton::clicked, this, &PicturePage::browse);
}

bool PicturePage::open(const ValueCall &call)
{
    m_name->setText(call.propertyName);
    m_url->setText(call.value);
    // Only the flag is reset; the stored last path stays, so lastPicturePath() still answers after
    // the page is reopened.
    m_picked = false;
    return true;
}

QWidget *PicturePage::firstFocus() const { return m_url; }

void PicturePage::setFolders(const QString &startFolder, const QString &stylesheetFolder)
{
    m_startFolder = startFolder;
    m_stylesheetFolder = stylesheetFolder;
}

QString PicturePage::lastPicturePath() const { return m_lastPath->text(); }

void PicturePage::browse()
{
    const QString file = m_questions.pictureFileName(m_startFolder);
    // An empty file name changes nothing: the box, the flag and the stored path keep their values.
    if (file.isEmpty())
        return;
    m_lastPath->setText(file);
    m_picked = true;
    const QString value = pictureValue(file, m_stylesheetFolder);
    m_url->setText(value);
    // setText() above does not emit textEdited, so the new value has to be reported here by hand.
    emit edited(value);
}

} // namespace velmora
