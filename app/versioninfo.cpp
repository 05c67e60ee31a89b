/*
 * Builds the editor's multi-line version report, with one line per library.
 */
#include "versioninfo.h"

#include <Qsci/qsciglobal.h>
#include <QtGlobal>
#include <QtWebEngineCore/qtwebenginecoreglobal.h>

#ifndef VELMORA_VERSION
// Builds that define no editor version still compile and report "unknown".
#define VELMORA_VERSION "unknown"
#endif

namespace velmora {

QString versionText()
{
    QString text;
    text += QStringLiteral("Orvanti Velmora %1\n").arg(QLatin1String(VELMORA_VERSION));
    // qVersion is the Qt loaded at run time, QT_VERSION_STR the one compiled against.
    text += QStringLiteral("Qt %1 (built with %2)\n").arg(QLatin1String(qVersion()), QLatin1String(QT_VERSION_STR));
    text += QStringLiteral("QScintilla %1\n").arg(QLatin1String(QSCINTILLA_VERSION_STR));
    text += QStringLiteral("Chromium %1 (Qt WebEngine)\n").arg(QLatin1String(qWebEngineChromiumVersion()));
    return text;
}

} // namespace velmora
