#pragma once
// A stylesheet whose save fails even for root: it lies so deep that its
// path nearly fills the system's path limit, and the temporary copy saving
// writes beside it would need a longer path than the system takes.

#include <QDir>
#include <QFile>
#include <QString>

#include <climits>

namespace velmora::test {

// Creates the folders under `folder` and the file holding `content`;
// returns its path, or an empty string when it could not be made.
inline QString fileWhoseSaveFails(const QString &folder, const QByteArray &content,
                                  const QString &name = QStringLiteral("s.css"))
{
    // The file's path ends a few bytes short of the limit; the temporary
    // copy's name is 20 bytes or more longer than "s.css".
    const int wanted = PATH_MAX - 8;
    QString deep = QDir(folder).absolutePath();
    while (deep.size() + 1 + name.size() < wanted) {
        const qsizetype room = wanted - (deep.size() + 1 + name.size()) - 1;
        deep += QLatin1Char('/') + QString(std::min<qsizetype>(room, 200), QLatin1Char('d'));
    }
    if (!QDir().mkpath(deep))
        return {};
    const QString path = deep + QLatin1Char('/') + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return {};
    return path;
}

} // namespace velmora::test
