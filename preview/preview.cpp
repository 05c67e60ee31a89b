#include "preview/preview.h"

#include "preview/previewpage.h"

#include "core/atomicfile.h"
#include "core/fileinput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>

namespace velmora {

namespace {

const QString kPageFile = QStringLiteral("~tmp.htm");
const QString kStylesheetFile = QStringLiteral("~tmp.css");

// Replaces the file as a whole, so that the engine never reads half a page.
void writePreviewFile(const QString &fileName, std::string_view bytes)
{
    writeFileAtomically(QFile::encodeName(fileName).toStdString(),
                        [bytes](const std::function<void(std::string_view)> &write) { write(bytes); });
}

QString messageOf(const FileError &error) { return QString::fromLocal8Bit(error.what()); }

} // namespace

Preview::Preview(PreviewEngine *engine, QObject *parent)
    : QObject(parent)
{
    const auto &samples = preview::sampleElements();
    m_sample = preview::defaultSampleIndex();
    m_before = samples[size_t(m_sample)].before;
    m_after = samples[size_t(m_sample)].after;
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        if (const QScreen *screen = app->primaryScreen()) {
            m_screenWidth = screen->size().width();
            m_screenHeight = screen->size().height();
        }
    }
    setEngine(engine);
}

void Preview::setEngine(PreviewEngine *engine)
{
    if (m_engine)
        m_engine->setNavigationFilter({});
    m_engine = engine;
    if (m_engine)
        m_engine->setNavigationFilter([this](const QUrl &address) { return allowNavigation(address); });
}

Preview::~Preview()
{
    if (m_engine)
        m_engine->setNavigationFilter({});
}

QString Preview::documentFolder(const QString &documentPath)
{
    if (documentPath.isEmpty())
        return {};
    QString folder = QFileInfo(documentPath).absolutePath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

QString Preview::previewFolder(const QString &documentPath) const
{
    const QString folder = documentFolder(documentPath);
    // A folder that is gone is the document's all the same: writing there
    // fails and says so.
    if (!folder.isEmpty() && (QFileInfo(folder).isWritable() || !QFileInfo::exists(folder)))
        return folder;
    if (!m_unsavedFolder) {
        // An unusable TMPDIR gives no temporary path at all; the folder
        // must not then land in the root folder.
        const QString temporary = QDir::tempPath();
        if (temporary.isEmpty())
            return {};
        auto privateFolder = std::make_unique<QTemporaryDir>(temporary + QStringLiteral("/velmora-preview-XXXXXX"));
        if (!privateFolder->isValid())
            return {};
        // QTemporaryDir makes it readable by this user only.
        m_unsavedFolder = std::move(privateFolder);
    }
    return m_unsavedFolder->path() + QLatin1Char('/');
}

void Preview::chooseSample(int index)
{
    const auto &samples = preview::sampleElements();
    if (index < 0 || size_t(index) >= samples.size())
        return;
    const bool wasHost = m_hostMode;
    m_hostMode = false;
    m_sample = index;
    m_before = samples[size_t(index)].before;
    m_after = samples[size_t(index)].after;
    m_px = 0;
    m_py = 0;
    if (wasHost)
        emit modeChanged(false);
}

void Preview::loadhtml(const QString &fileName, std::string_view openedCssName)
{
    // Read first: a page that cannot be read leaves everything as it was.
    std::string page =
        preview::prepareHostPage(readFileBytes(QFile::encodeName(fileName).toStdString()), openedCssName);
    const bool wasHost = m_hostMode;
    m_hostMode = true;
    m_sample = -1;
    m_before = std::move(page);
    m_after.clear();
    m_px = 0;
    m_py = 0;
    if (!wasHost)
        emit modeChanged(true);
}

void Preview::setHostPageText(std::string page)
{
    if (m_hostMode)
        m_before = std::move(page);
}

QString Preview::reload(const QString &documentPath, std::string_view stylesheet, std::string_view declarations)
{
    return reload(documentPath, StylesheetSource{[stylesheet] { return std::string(stylesheet); }, 0}, declarations);
}

QString Preview::reload(const QString &documentPath, const StylesheetSource &stylesheet, std::string_view declarations)
{
    const QString folder = previewFolder(documentPath);
    if (folder.isEmpty()) {
        // The report names the page that could not be written, and where.
        const QString temporary = QDir::tempPath();
        return QDir::toNativeSeparators(temporary.isEmpty() ? kPageFile : temporary + u'/' + kPageFile);
    }

    // Written away from the document (its folder takes no file): relative
    // addresses still resolve in the document's folder, and the stylesheet
    // is linked by its full address.
    const QString home = documentFolder(documentPath);
    const bool elsewhere = !home.isEmpty() && home != folder;
    const std::string base = QFile::encodeName(home).toStdString();
    if (m_hostMode) {
        const bool written = stylesheet.revision != 0 && stylesheet.revision == m_writtenRevision &&
                             folder == m_writtenFolder && QFileInfo::exists(folder + kStylesheetFile);
        if (!written) {
            m_writtenRevision = 0;
            try {
                writePreviewFile(folder + kStylesheetFile, stylesheet.text());
            } catch (const FileError &error) {
                return messageOf(error);
            }
            m_writtenRevision = stylesheet.revision;
            m_writtenFolder = folder;
        }
        // The engine in use takes the stylesheet by the link relative to the
        // page, which also lets the page's own relative links resolve.
        std::string page =
            preview::buildHostPage(m_before, elsewhere ? preview::LinkForm::FileAddress : preview::LinkForm::Relative,
                                   QFile::encodeName(folder).toStdString(), m_px, m_py, m_screenWidth, m_screenHeight);
        if (elsewhere)
            page = preview::withBaseAddress(std::move(page), base);
        try {
            writePreviewFile(folder + kPageFile, page);
        } catch (const FileError &) {
            // The engine shows what the folder holds; the user's page is
            // there, and the stylesheet written above.
        }
    } else {
        try {
            std::string page = preview::buildSamplePage(m_before, m_after, declarations, m_px, m_py);
            if (elsewhere)
                page = preview::withBaseAddress(std::move(page), base);
            writePreviewFile(folder + kPageFile, page);
        } catch (const FileError &error) {
            return messageOf(error);
        }
    }

    if (m_engine) {
        m_engine->setLocalFolders({folder, home});
        m_engine->navigate(QUrl::fromLocalFile(folder + kPageFile));
    }
    return {};
}

void Preview::setScreenSize(int width, int height)
{
    m_screenWidth = width;
    m_screenHeight = height;
}

bool Preview::allowNavigation(const QUrl &address)
{
    const preview::ScrollMessage message = preview::parseScrollMessage(address.toEncoded().toStdString());
    if (!message.isScroll)
        return true;
    m_px = message.px;
    m_py = message.py;
    return false;
}

} // namespace velmora
