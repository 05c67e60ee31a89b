/*
 * Implements the Questions interface with the confirmation dialog and Qt's file dialogs. Message
 * names pass through the lookup kept in m_lookup, and the file dialogs take their filters from the
 * translation callback through filter(), falling back to the designed filter constants. Errors
 * appear as a confirmation dialog with the error icon and a single OK button. Help and reference
 * requests go to the opener given to setHelpOpener; until one is set they do nothing.
 */
#include "services/dialogquestions.h"

#include "services/alertdialog.h"
#include "services/picturefiledialog.h"
#include "services/windowtranslator.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>

namespace velmora {

namespace {

// The dialogs add the default extension ".css" to a name typed without one.
QString withDefaultExtension(const QString &fileName)
{
    // An empty name, as from a cancelled dialog, stays empty, and a name with any suffix is kept:
    // "notes.txt" stays as it is, while "style" becomes "style.css".
    if (fileName.isEmpty() || !QFileInfo(fileName).suffix().isEmpty())
        return fileName;
    return fileName + QStringLiteral(".css");
}

} // namespace

DialogQuestions::DialogQuestions(QWidget *parent, MessageLookup lookup,
                                 std::function<QString(const QString &)> translation)
    : m_parent(parent)
    , m_lookup(orNameLookup(std::move(lookup)))
    , m_translation(std::move(translation))
{
}

int DialogQuestions::ask(const QString &messageName, int icon, int first, int second, int third)
{
    // The caption is the language's "Alert" message and the text is the named message. The icon
    // and button kinds go to ShowAlert unchanged, and its result code is returned as is.
    return ShowAlert(m_lookup(QStringLiteral("Alert")), m_lookup(messageName), icon, first, second, third, m_lookup,
                     m_parent);
}

QString DialogQuestions::filter(const char *dialog, const char *designed) const
{
    // Without a translation callback the text is a null string. For dialog "dlSave" the key is
    // "cssEditor.dlSave.Filter".
    const QString translated =
        m_translation ? m_translation(QStringLiteral("cssEditor.%1.Filter").arg(QLatin1String(dialog))) : QString();
    // Whenever qtFileFilter makes an empty string of the translation, the designed Latin-1 filter
    // is used instead.
    const QString filters = qtFileFilter(translated);
    return filters.isEmpty() ? QString::fromLatin1(designed) : filters;
}

QString DialogQuestions::openFileName(const QString &folder)
{
    return QFileDialog::getOpenFileName(m_parent, QString(), folder, filter("dlOpen", kOpenFilter));
}

QString DialogQuestions::saveFileName(const QString &suggested)
{
    // A dialog object is built here, rather than a static call, so that the accept mode and
    // default suffix can be set before it runs.
    QFileDialog dialog(m_parent, QString(), suggested, filter("dlSave", kSaveFilter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("css"));
    // A cancelled dialog, or one that returns no file, gives an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    // withDefaultExtension applies the ".css" rule again to whatever path the dialog returned.
    return withDefaultExtension(dialog.selectedFiles().constFirst());
}

QString DialogQuestions::htmlPageFileName(const QString &folder)
{
    return QFileDialog::getOpenFileName(m_parent, QString(), folder, filter("opHTM", kHtmlPageFilter));
}

void DialogQuestions::error(const QString &messageName, const QString &detail)
{
    // When the lookup gives an empty text, the message name itself is shown.
    QString text = m_lookup(messageName);
    if (text.isEmpty())
        text = messageName;
    // The detail follows after a blank line and is HTML-escaped, so a "<" in a path or system
    // message shows literally instead of being read as markup.
    if (!detail.isEmpty())
        text += QStringLiteral("<br><br>") + detail.toHtmlEscaped();
    ShowAlert(QStringLiteral("Orvanti Velmora"), text, kIconError, kButtonOk, kButtonHidden, kButtonHidden, m_lookup,
              m_parent);
}

void DialogQuestions::fileError(const QString &messageName, const QString &file, const QString &reason)
{
    // The same fallback to the name as in error(); fileErrorText then builds the shown text from
    // the message, the file and the reason.
    QString message = m_lookup(messageName);
    if (message.isEmpty())
        message = messageName;
    ShowAlert(QStringLiteral("Orvanti Velmora"), fileErrorText(message, file, reason), kIconError, kButtonOk,
              kButtonHidden, kButtonHidden, m_lookup, m_parent);
}

QString DialogQuestions::pictureFileName(const QString &folder) { return choosePicture(m_parent, folder); }

void DialogQuestions::help(const QString &topic)
{
    // With no opener set, a help request is dropped.
    if (m_openHelp)
        m_openHelp(HelpKind::Program, topic);
}

void DialogQuestions::reference(const QString &anchor)
{
    if (m_openHelp)
        m_openHelp(HelpKind::Reference, anchor);
}

} // namespace velmora
