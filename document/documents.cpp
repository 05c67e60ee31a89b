#include "documents.h"

#include "services/settings.h"

#include "core/atomicfile.h"
#include "core/cssparse.h"
#include "core/encoding.h"
#include "core/fileinput.h"
#include "core/htmltemplate.h"
#include "core/writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

namespace velmora {

namespace {

std::string localPath(const QString &fileName) { return QFile::encodeName(fileName).toStdString(); }

} // namespace

bool isHtmlPageName(const QString &fileName)
{
    for (const char *marker : {".htm", ".asp", ".php"}) {
        if (fileName.contains(QLatin1String(marker), Qt::CaseSensitive))
            return true;
    }
    return false;
}

bool isDroppableStylesheet(const QString &fileName)
{
    return fileName.endsWith(QLatin1String(".css"), Qt::CaseSensitive);
}

QString documentTitle(const QString &name) { return QStringLiteral("Orvanti Velmora (%1)").arg(name); }

Documents::Documents(const Settings &settings, Questions &questions, std::function<QString()> newTitle, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_questions(questions)
    , m_newTitle(std::move(newTitle))
{
}

void Documents::setModified(bool modified)
{
    m_sheet.Modified = modified;
    emit modifiedChanged(modified);
}

void Documents::setSourcePageText(std::function<std::optional<std::string_view>()> sourcePageText)
{
    m_sourcePageText = std::move(sourcePageText);
}

bool Documents::confirmDiscard()
{
    if (!isModified())
        return true;
    return m_questions.ask(QStringLiteral("DiscartChanges"), kIconQuestion, kButtonYes, kButtonNo, kButtonHidden) ==
           kResultYes;
}

bool Documents::confirmClose()
{
    if (!isModified())
        return true;
    const int answer =
        m_questions.ask(QStringLiteral("SaveBeforeExit"), kIconQuestion, kButtonYes, kButtonNo, kButtonCancel);
    return answer == kResultNo || (answer == kResultYes && save());
}

bool Documents::newDocument()
{
    if (!confirmDiscard())
        return false;
    setNewTitle();
    m_fileName.clear();
    setModified(true);
    m_encoding = TextEncoding::Utf8;
    Parse(m_sheet, std::string_view());
    m_sheet.Modified = true; // a parse starts clean; a new sheet is unsaved
    emit sheetReplaced();
    emit documentOpened();
    return true;
}

bool Documents::open()
{
    if (!confirmDiscard())
        return false;
    const QString fileName = m_questions.openFileName(m_folder);
    if (fileName.isEmpty())
        return false;
    if (isHtmlPageName(fileName))
        return askOpenHtml(QFileInfo(fileName).absoluteFilePath());
    // Known before the after-open steps run, so they can use it.
    const QString previous = m_openedThroughDialog;
    m_openedThroughDialog = QFileInfo(fileName).absoluteFilePath();
    if (openParsed(fileName, true))
        return true;
    m_openedThroughDialog = previous;
    return false;
}

bool Documents::openRecent()
{
    if (!confirmDiscard())
        return false;
    if (m_pending.isEmpty())
        return false;
    const QString fileName = m_pending;
    bool opened = false;
    if (isHtmlPageName(fileName))
        opened = askOpenHtml(QFileInfo(fileName).absoluteFilePath());
    else
        opened = openParsed(fileName, true);
    m_pending.clear();
    return opened;
}

bool Documents::openFile(const QString &fileName)
{
    if (!confirmDiscard())
        return false;
    m_valueEditorFolderArmed = false;
    return openParsed(fileName, false);
}

bool acceptsDrop(const QStringList &fileNames)
{
    return !fileNames.isEmpty() && isDroppableStylesheet(fileNames.constFirst());
}

bool Documents::dropFiles(const QStringList &fileNames)
{
    if (!acceptsDrop(fileNames))
        return false;
    return openFile(fileNames.constFirst());
}

bool Documents::save()
{
    if (m_fileName.isEmpty()) {
        const QString fileName = m_questions.saveFileName(m_folder);
        return !fileName.isEmpty() && saveUnderNewName(fileName);
    }
    // A template's name taken by a file that appeared since: asked, not overwritten.
    if (m_nameNeverWritten && QFileInfo::exists(m_fileName)) {
        const QString fileName = m_questions.saveFileName(m_fileName);
        return !fileName.isEmpty() && saveUnderNewName(fileName);
    }
    setTitleFrom(QFileInfo(m_fileName).fileName());
    return writeTo(m_fileName);
}

bool Documents::saveAs()
{
    const QString fileName = m_questions.saveFileName(m_fileName.isEmpty() ? m_folder : m_fileName);
    return !fileName.isEmpty() && saveUnderNewName(fileName);
}

bool Documents::saveUnderNewName(const QString &fileName)
{
    // A name the file could not be written under is not kept: the document
    // stays what it was, and the next save asks again or writes where it did.
    const QString oldName = m_fileName;
    const QString oldFolder = m_folder;
    const QString oldTitle = m_title;
    const bool oldNeverWritten = m_nameNeverWritten;
    const bool oldTitleIsNew = m_titleIsNew;
    setFileName(fileName);
    setTitleFrom(QFileInfo(fileName).fileName());
    if (writeTo(fileName)) {
        m_valueEditorFolderArmed = false;
        return true;
    }
    m_fileName = oldName;
    m_folder = oldFolder;
    m_title = oldTitle;
    m_nameNeverWritten = oldNeverWritten;
    m_titleIsNew = oldTitleIsNew;
    emit titleChanged(m_title);
    return false;
}

void Documents::startWith(const QString &argument)
{
    bool opened = false;
    const int templatesBefore = m_templatesOpened;
    if (!argument.isEmpty() && QFileInfo(argument).isFile()) {
        m_pending = argument;
        opened = openRecent();
    }
    // A page made into a template is a new document with changes.
    if (m_templatesOpened != templatesBefore)
        return;
    if (!opened) {
        newDocument();
        if (!argument.isEmpty() && !QFileInfo(argument).isFile()) {
            setFileName(QFileInfo(argument).absoluteFilePath());
            setTitleFrom(QFileInfo(argument).fileName());
        }
    }
    setModified(false);
}

void Documents::parseText(std::string_view text)
{
    // The file's byte-order mark and Unicode form belong to the file, not to
    // the text shown: they stay for the next save.
    const bool byteOrderMark = m_sheet.HasBom;
    const UnicodeForm form = m_sheet.Form;
    if (m_encoding == TextEncoding::Utf8)
        Parse(m_sheet, text); // the bytes as they are: no copy of the whole sheet
    else
        Parse(m_sheet, documentBytes(text, m_encoding));
    m_sheet.HasBom = m_sheet.HasBom || byteOrderMark;
    m_sheet.Form = form;
    emit sheetReplaced();
}

void Documents::parseText(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    parseText(std::string_view(utf8.constData(), std::size_t(utf8.size())));
}

bool Documents::parseFileForOpen(const QString &fileName)
{
    // The file is read whole before the model is cleared: a file that cannot
    // be read leaves the open document as it was.
    std::string bytes;
    try {
        bytes = readFileBytes(localPath(fileName));
    } catch (const FileError &error) {
        reportFileError(m_questions, QStringLiteral("ReadFailed"), error);
        return false;
    }
    // A UTF-16 or UTF-32 file is held as UTF-8 and saved in its own form.
    const UnicodeForm form = unicodeFormOf(bytes);
    if (form != UnicodeForm::Utf8)
        bytes = utf8FromUnicodeForm(bytes, form);
    m_encoding = detectEncoding(bytes);
    m_holdsNulBytes = bytes.find('\0') != std::string::npos;
    Parse(m_sheet, bytes);
    m_sheet.Form = form;
    emit sheetReplaced();
    return true;
}

bool Documents::openParsed(const QString &fileName, bool addToRecent)
{
    const QString path = QFileInfo(fileName).absoluteFilePath();
    if (!parseFileForOpen(path))
        return false;
    if (addToRecent) {
        const QStringList files = withOpenedFile(m_settings.recentFiles(), path);
        m_settings.setRecentFiles(files);
        emit recentFilesChanged(files);
    }
    setFileName(path);
    setTitleFrom(QFileInfo(path).fileName());
    setModified(false);
    emit documentOpened();
    return true;
}

bool Documents::askOpenHtml(const QString &page)
{
    if (m_questions.ask(QStringLiteral("OpenHTML"), kIconQuestion, kButtonYes, kButtonNo, kButtonCancel) != kResultYes)
        return false;
    m_templatePage = page;
    m_templateFromOpen = true;
    const int templatesBefore = m_templatesOpened;
    emit templateWanted();
    // Whatever became of it, the page waits no longer.
    m_templateFromOpen = false;
    m_templatePage.clear();
    return m_templatesOpened != templatesBefore;
}

QString Documents::chooseTemplatePage()
{
    m_templateNamesTitle = m_templateFromOpen;
    if (m_templateFromOpen) {
        m_templateFromOpen = false;
        return std::exchange(m_templatePage, QString());
    }
    if (!confirmDiscard())
        return QString();
    const QString page = m_questions.htmlPageFileName(m_folder);
    return page.isEmpty() ? page : QFileInfo(page).absoluteFilePath();
}

void Documents::openTemplate(const QString &page, std::string_view css)
{
    const std::string name = templateFileName(localPath(page), [](const std::string &candidate) {
        return QFileInfo::exists(QFile::decodeName(QByteArray::fromStdString(candidate)));
    });
    m_encoding = TextEncoding::Utf8;
    Parse(m_sheet, css);
    setFileName(QFile::decodeName(QByteArray::fromStdString(name)));
    m_nameNeverWritten = true;
    m_valueEditorFolderArmed = false;
    m_holdsNulBytes = false;
    // The title reads as a new document's; a page opened as a file shows its
    // template's name.
    if (m_templateNamesTitle)
        setTitleFrom(QFileInfo(m_fileName).fileName());
    else
        setNewTitle();
    setModified(true);
    ++m_templatesOpened;
    emit sheetReplaced();
    emit documentOpened();
}

void Documents::setFileName(const QString &fileName)
{
    m_fileName = fileName;
    m_folder = QFileInfo(fileName).absolutePath();
    m_nameNeverWritten = false;
}

void Documents::setTitleFrom(const QString &name)
{
    m_titleIsNew = false;
    m_title = documentTitle(name);
    emit titleChanged(m_title);
}

void Documents::setNewTitle()
{
    setTitleFrom(m_newTitle());
    m_titleIsNew = true;
}

void Documents::retitle()
{
    if (m_titleIsNew)
        setNewTitle();
}

void Documents::addSavedToRecent()
{
    const QStringList before = m_settings.recentFiles();
    const QStringList files = withSavedFile(before, m_fileName);
    if (files == before)
        return;
    m_settings.setRecentFiles(files);
    emit recentFilesChanged(files);
}

QByteArray Documents::bytesToSave()
{
    const std::optional<std::string_view> sourceText = m_sourcePageText ? m_sourcePageText() : std::nullopt;
    if (sourceText)
        return QByteArray::fromStdString(documentBytes(*sourceText, m_encoding));
    // Writing the saved layout stores each rule's compressed text back in
    // it, as a save does; nothing is saved here, so the rules keep theirs.
    std::vector<std::pair<TSelectorData *, std::string>> kept;
    for (TSelectorData *node : writingOrder(m_sheet))
        kept.emplace_back(node, node->Definition);
    const std::string bytes = savedCssText(m_sheet);
    for (auto &[node, definition] : kept)
        node->Definition = std::move(definition);
    return QByteArray::fromStdString(bytes);
}

bool Documents::writeTo(const QString &fileName)
{
    const std::optional<std::string_view> sourceText = m_sourcePageText ? m_sourcePageText() : std::nullopt;
    try {
        if (sourceText) {
            // The source page's text is written as it stands; the page keeps
            // counting as changed until it goes back to the visual editor.
            const std::string bytes = documentBytes(*sourceText, m_encoding);
            writeFileAtomically(localPath(fileName), [&](const auto &write) { write(bytes); });
        } else {
            saveCssTree(m_sheet, localPath(fileName));
            emit modifiedChanged(false);
        }
    } catch (const FileError &error) {
        reportFileError(m_questions, QStringLiteral("SaveFailed"), error);
        return false;
    }
    m_nameNeverWritten = false;
    addSavedToRecent();
    emit saved(fileName);
    return true;
}

} // namespace velmora
