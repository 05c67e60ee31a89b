/*
 * Implements Prompts with real dialogs. Questions go to ShowAlert, with the caption and text
 * looked up through the stored MessageLookup. File choices go to QFileDialog with the filters
 * declared in the header. Errors go to ShowAlert with a fixed caption and a single OK button. Each
 * file method returns an empty string when its dialog is cancelled.
 */
#include "prompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>

namespace velmora {

namespace {

// The dialogs add the default extension ".css" to a name typed without one.
QString withDefaultExtension(const QString &fileName)
{
    // An empty name (a cancelled dialog) comes back unchanged, and so does any name that already
    // has a suffix, such as "a.txt" or "site.min". "main" becomes "main.css".
    if (fileName.isEmpty() || !QFileInfo(fileName).suffix().isEmpty())
        return fileName;
    return fileName + QStringLiteral(".css");
}

} // namespace

DialogPrompts::DialogPrompts(QWidget *parent, MessageLookup lookup)
    : m_parent(parent)
    , m_lookup(std::move(lookup))
{
}

int DialogPrompts::ask(const QString &messageName, int icon, int first, int second, int third)
{
    return ShowAlert(m_lookup(QStringLiteral("Alert")), m_lookup(messageName), icon, first, second, third, m_lookup,
                     m_parent);
}

QString DialogPrompts::openFileName(const QString &folder)
{
    return QFileDialog::getOpenFileName(m_parent, QString(), folder, QString::fromLatin1(kOpenFilter));
}

QString DialogPrompts::saveFileName(const QString &suggested)
{
    QFileDialog dialog(m_parent, QString(), suggested, QString::fromLatin1(kSaveFilter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("css"));
    // A rejected dialog, or one with no selection, gives an empty name, as the open dialogs do on
    // cancel. Otherwise ".css" is added only if the returned name still has no suffix.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return withDefaultExtension(dialog.selectedFiles().constFirst());
}

QString DialogPrompts::htmlPageFileName(const QString &folder)
{
    return QFileDialog::getOpenFileName(m_parent, QString(), folder, QString::fromLatin1(kHtmlPageFilter));
}

void DialogPrompts::error(const QString &message)
{
    // The plain-text message is HTML-escaped before ShowAlert gets it, while ask() passes the
    // language file's texts as they are. The caption is the product name, not a looked-up message.
    ShowAlert(QStringLiteral("Orvanti Velmora"), message.toHtmlEscaped(), kIconError, kButtonOk, kButtonHidden,
              kButtonHidden, m_lookup, m_parent);
}

} // namespace velmora
