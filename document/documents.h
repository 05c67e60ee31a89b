#pragma once
// The stylesheet document the editor holds: its model, file name, encoding,
// modified flag and title, and the commands that replace or write it (new,
// open, open recent, open a dropped file, save, save as). Questions and file
// dialogs go through Questions; the window listens to the signals to refresh
// its views.
//
// Opening reads the whole file before the model is touched, so a file that
// cannot be read leaves the open document exactly as it was. Saving is
// atomic: a failed save keeps the old file and the document stays modified.

#include "document/documenttext.h"
#include "services/questions.h"

#include "core/stylesheet.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace velmora {

class Settings;

// True for names the open command takes for HTML pages: the name contains
// ".htm", ".asp" or ".php" anywhere, letter case respected.
bool isHtmlPageName(const QString &fileName);
// True for a dropped file the editor opens: its name ends in ".css" exactly.
bool isDroppableStylesheet(const QString &fileName);
// True when a drop of these files opens one: the first is droppable.
bool acceptsDrop(const QStringList &fileNames);
// "Orvanti Velmora (name)" with the file name without its folder.
QString documentTitle(const QString &name);

class Documents : public QObject {
    Q_OBJECT

public:
    // `newTitle` gives the title word of a document never saved (the
    // language file's "New").
    Documents(const Settings &settings, Questions &questions, std::function<QString()> newTitle,
              QObject *parent = nullptr);

    Stylesheet &sheet() { return m_sheet; }
    const Stylesheet &sheet() const { return m_sheet; }
    TextEncoding encoding() const { return m_encoding; }

    QString fileName() const { return m_fileName; }
    // The folder the file dialogs start in: the document's folder once a file
    // was opened or named.
    QString folder() const { return m_folder; }
    QString title() const { return m_title; }
    // The language changed: a title made of the word for a new document is
    // made again.
    void retitle();
    bool isModified() const { return m_sheet.Modified; }
    void setModified(bool modified);

    // The file last opened holds NUL bytes: most likely not a text at all.
    // Its bytes are kept as they are all the same.
    bool holdsNulBytes() const { return m_holdsNulBytes; }

    // The stylesheet last opened through the open dialog, or empty.
    QString openedThroughDialog() const { return m_openedThroughDialog; }

    QString pendingFileName() const { return m_pending; }
    void setPendingFileName(const QString &fileName) { m_pending = fileName; }

    // Cleared whenever the document gets a new file by a save or a drop, so
    // the value editor's picture dialog is pointed at its folder once more.
    bool valueEditorFolderArmed() const { return m_valueEditorFolderArmed; }
    void armValueEditorFolder() { m_valueEditorFolderArmed = true; }

    // While it answers text (UTF-8, as the text widgets hold it), the source
    // page is active: saving writes that text unchanged instead of the model.
    void setSourcePageText(std::function<std::optional<std::string_view>()> sourcePageText);

    // The unsaved-changes question; true when the command may go on.
    bool confirmDiscard();
    // Before the window closes: a modified document asks "SaveBeforeExit";
    // true when it may close. A save that is cancelled or fails keeps it
    // open, so the changes are never lost on the way out.
    bool confirmClose();

    // The commands. Each returns true when it replaced or wrote the document.
    bool newDocument();
    bool open();
    bool openRecent();
    bool openFile(const QString &fileName);
    bool dropFiles(const QStringList &fileNames);
    bool save();
    bool saveAs();
    // The bytes a save would write now (the source page's text as it
    // stands while it shows), without writing anything.
    QByteArray bytesToSave();

    // The start-up hand-off of the command line's first argument (empty when
    // none): an existing file opens; otherwise a new document starts, and a
    // given name becomes its file name so that the first save writes there.
    // The document is not modified afterwards.
    void startWith(const QString &argument);

    // A template from an HTML page, in two steps around building it (which
    // may take a while). First the page: the one the open dialog or the
    // recent-files list handed over after "OpenHTML" (the unsaved-changes
    // question was asked then), else, once the unsaved-changes question
    // allows it, one chosen with the page dialog; empty to stop.
    QString chooseTemplatePage();
    // Then the new document: the template's text (UTF-8) parsed into it,
    // modified, named after the page (page.css, or page[1].css... when
    // taken) in the page's folder, where every file dialog starts now. The
    // first save writes under that name only while no file has appeared
    // there meanwhile; otherwise it asks for a name.
    void openTemplate(const QString &page, std::string_view css);
    // A page handed over by the open dialog or the recent-files list waits
    // for its template.
    bool templatePagePending() const { return m_templateFromOpen; }

    // Replaces the model by the stylesheet in `text` (the source page's text
    // going back to the visual editor: UTF-8, encoded in the document's
    // encoding). The file name stays.
    void parseText(std::string_view text);
    void parseText(const QString &text);

signals:
    void titleChanged(const QString &title);
    // The model was replaced by a parse: every view of it must reload.
    void sheetReplaced();
    // A document was opened or created: the after-open steps of the window
    // (empty the grid, enable the source page, select the first rule).
    void documentOpened();
    void modifiedChanged(bool modified);
    void recentFilesChanged(const QStringList &files);
    // The user agreed to make a template of the HTML page chosen to open:
    // the window builds it (chooseTemplatePage hands the page over).
    void templateWanted();
    // A save wrote the file (the page-file list of the preview follows it).
    void saved(const QString &fileName);

private:
    bool parseFileForOpen(const QString &fileName);
    bool openParsed(const QString &fileName, bool addToRecent);
    // "OpenHTML": on Yes the page waits for its template. True when the
    // template replaced the document.
    bool askOpenHtml(const QString &page);
    void setFileName(const QString &fileName);
    void setTitleFrom(const QString &name);
    void setNewTitle();
    void addSavedToRecent();
    bool writeTo(const QString &fileName);
    bool saveUnderNewName(const QString &fileName);

    const Settings &m_settings;
    Questions &m_questions;
    std::function<QString()> m_newTitle;
    std::function<std::optional<std::string_view>()> m_sourcePageText;

    Stylesheet m_sheet;
    TextEncoding m_encoding = TextEncoding::Utf8;
    QString m_fileName;
    QString m_folder;
    QString m_title;
    QString m_pending;
    QString m_openedThroughDialog;
    bool m_valueEditorFolderArmed = false;
    // The template page handed over by an open, and whether one is.
    QString m_templatePage;
    bool m_templateFromOpen = false;
    bool m_templateNamesTitle = false; // the template's name is the title
    int m_templatesOpened = 0;
    bool m_titleIsNew = false; // the title holds the word for a new document
    // The file name was made up for a template and never written: a file
    // that appears under it is not overwritten without asking.
    bool m_nameNeverWritten = false;
    bool m_holdsNulBytes = false;
};

} // namespace velmora
