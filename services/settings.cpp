/*
 * Reads and writes the editor's settings as text. Each access opens a fresh QSettings: the given
 * INI file, the registry on Windows, or the user's INI file elsewhere. It reads or writes one
 * value and then drops the store. The typed value() overloads parse the stored text against the
 * declaration's fallback, and setValue() writes decimal or flag text. The recent-files helpers
 * reorder a list in memory before setRecentFiles() mirrors it into numbered entries.
 */
#include "settings.h"

#include <QSettings>
#include <QVariant>

namespace velmora {

namespace {

// On Windows the key sits right under SOFTWARE, not under a company key, so
// the organisation carries the whole name and there is no application part.
constexpr const char *kOrganisation = "Orvanti Velmora";

const char *flagText(bool on) { return on ? "1" : "0"; }

// A value another program (or a hand edit) left in another type still reads
// as text: a registry number as its digits, an INI line with commas (which
// QSettings hands back as a list) as the line.
QString asText(const QVariant &stored)
{
    if (stored.typeId() == QMetaType::QStringList)
        return stored.toStringList().join(QLatin1Char(','));
    return stored.toString();
}

QString recentKey(int n) { return QString::fromLatin1(kRecentFilePrefix) + QString::number(n); }

} // namespace

QStringList withOpenedFile(QStringList list, const QString &fileName)
{
    // An empty name leaves the list as it is instead of adding a blank entry.
    if (fileName.isEmpty())
        return list;
    // Example: from ["C:/a.css", "C:/B.css"], opening "c:/b.css" removes "C:/B.css" and puts the
    // new spelling on top, giving ["c:/b.css", "C:/a.css"].
    list.removeIf([&](const QString &entry) { return entry.compare(fileName, Qt::CaseInsensitive) == 0; });
    list.prepend(fileName);
    while (list.size() > kMaxRecentFiles)
        list.removeLast();
    return list;
}

QStringList withSavedFile(QStringList list, const QString &fileName)
{
    // A listed file keeps its place even when spelled in another letter case; any other name goes
    // through withOpenedFile with its trimming.
    if (list.contains(fileName, Qt::CaseInsensitive))
        return list;
    return withOpenedFile(std::move(list), fileName);
}

Settings::Settings() = default;

Settings::Settings(const QString &iniFile)
    : m_iniFile(iniFile)
{
}

std::unique_ptr<QSettings> Settings::open() const
{
    std::unique_ptr<QSettings> store;
    if (!m_iniFile.isEmpty()) {
        store = std::make_unique<QSettings>(m_iniFile, QSettings::IniFormat);
    } else {
#ifdef Q_OS_WIN
        store = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                            QString::fromLatin1(kOrganisation), QString());
#else
        store = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                            QString::fromLatin1(kOrganisation), QString());
#endif
    }
    // Only the current user's own values count, never machine-wide ones.
    store->setFallbacksEnabled(false);
    return store;
}

QString Settings::fileName() const
{
#ifdef Q_OS_WIN
    // With NativeFormat on Windows, QSettings::fileName() gives a registry path rather than a
    // file, so empty is returned instead.
    if (m_iniFile.isEmpty())
        return QString();
#endif
    return open()->fileName();
}

QString Settings::read(const QString &name) const { return asText(open()->value(name)); }

void Settings::write(const QString &name, const QString &value) const { open()->setValue(name, value); }

QString Settings::value(const TextSetting &setting) const
{
    const QString stored = read(QString::fromLatin1(setting.name));
    // A missing value and one stored as empty text read alike, so the fallback also replaces a
    // value written as empty.
    return stored.isEmpty() ? QString::fromUtf8(setting.fallback) : stored;
}

bool Settings::value(const FlagSetting &setting) const
{
    const QString stored = read(QString::fromLatin1(setting.name));
    if (stored.isEmpty())
        return setting.fallback;
    // Anything but exactly "1" is off: "true", " 1" and "yes" all read false.
    return stored == QLatin1String("1");
}

std::optional<int> Settings::value(const NumberSetting &setting) const
{
    bool ok = false;
    // toInt fails on empty text, so a missing value gives nullopt; "245" gives 245, while "245px"
    // gives nullopt.
    const int number = read(QString::fromLatin1(setting.name)).toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return number;
}

Layout Settings::value(const LayoutSetting &setting) const
{
    const QString stored = read(QString::fromLatin1(setting.name));
    if (stored.isEmpty())
        return setting.fallback;
    // Stored "1", "3" or any other text reads as ThreeColumns; only "2" selects the other layout.
    return stored == QLatin1String("2") ? Layout::TwoColumnsAndFooter : Layout::ThreeColumns;
}

void Settings::setValue(const TextSetting &setting, const QString &value) const
{
    write(QString::fromLatin1(setting.name), value);
}

void Settings::setValue(const FlagSetting &setting, bool on) const
{
    write(QString::fromLatin1(setting.name), QString::fromLatin1(flagText(on)));
}

void Settings::setValue(const NumberSetting &setting, int value) const
{
    write(QString::fromLatin1(setting.name), QString::number(value));
}

void Settings::setValue(const LayoutSetting &setting, Layout layout) const
{
    write(QString::fromLatin1(setting.name), QString::number(static_cast<int>(layout)));
}

QStringList Settings::recentFiles() const
{
    const auto store = open();
    store->beginGroup(QString::fromLatin1(kRecentFilesGroup));
    QStringList files;
    // Only MRU1 to MRU15 are read. Empty or missing entries are skipped, so a gap closes up in the
    // returned list.
    for (int n = 1; n <= kMaxRecentFiles; ++n) {
        const QString file = asText(store->value(recentKey(n)));
        if (!file.isEmpty())
            files.append(file);
    }
    return files;
}

void Settings::setRecentFiles(const QStringList &files) const
{
    const auto store = open();
    store->beginGroup(QString::fromLatin1(kRecentFilesGroup));
    for (int n = 1; n <= kMaxRecentFiles; ++n) {
        // Entries past the list's end are removed, so a shorter list leaves no old names behind;
        // names beyond kMaxRecentFiles are never written.
        if (n <= files.size())
            store->setValue(recentKey(n), files.at(n - 1));
        else
            store->remove(recentKey(n));
    }
}

} // namespace velmora
