/*
 * Turns failures into reports through Questions. fileErrorText builds the HTML text of a file
 * report with the file and reason escaped. reportFileError turns a FileError's byte strings into
 * Qt text. runCommand catches a command's exceptions and sends each kind to its own message.
 */
#include "services/questions.h"

#include "core/fileinput.h"

#include <QDir>
#include <QFile>

#include <new>

namespace velmora {

QString fileErrorText(const QString &message, const QString &file, const QString &reason)
{
    const QString shownFile = QDir::toNativeSeparators(file).toHtmlEscaped();
    const QString shownReason = reason.toHtmlEscaped();
    // Without "%1" the message would show neither file nor reason, so both are added after a blank
    // line.
    if (!message.contains(QLatin1String("%1")))
        return message + QStringLiteral("<br><br>") + shownFile + QStringLiteral(": ") + shownReason;
    // One pass over the message: a "%2" inside the file name stays as it is.
    return message.arg(shownFile, shownReason);
}

void reportFileError(Questions &questions, const QString &messageName, const FileError &error)
{
    questions.fileError(messageName, QFile::decodeName(QByteArray::fromStdString(error.file())),
                        QString::fromLocal8Bit(error.reason()));
}

bool runCommand(Questions &questions, const std::function<void()> &command)
{
    try {
        command();
        return true;
    } catch (const std::bad_alloc &) {
        // bad_alloc derives from std::exception, so its handler has to come before the general
        // one; its report carries no detail.
        questions.error(QStringLiteral("OutOfMemory"), QString());
    } catch (const FileError &error) {
        reportFileError(questions, QStringLiteral("FileFailed"), error);
    } catch (const std::exception &error) {
        questions.error(QStringLiteral("CommandFailed"), QString::fromLocal8Bit(error.what()));
    }
    return false;
}

} // namespace velmora
