#pragma once
// The live preview's state and its page writing: sample mode (one sample
// element styled with the selected rule) or host-page mode (the user's page
// with the whole stylesheet linked in), the reader's scroll position, and
// the folder the preview files "~tmp.css" and "~tmp.htm" go to. The window
// gathers what to show and calls reload(); the engine shows the page.

#include "preview/previewengine.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class QTemporaryDir;

namespace velmora {

// The stylesheet a host page links: asked for only when it is to be written.
// The same `revision` means the same text; 0 means unknown (always written).
struct StylesheetSource {
    std::function<std::string()> text;
    quint64 revision = 0;
};

class Preview : public QObject {
    Q_OBJECT

public:
    // The engine may be nullptr (page files are written, nothing is shown).
    explicit Preview(PreviewEngine *engine, QObject *parent = nullptr);
    ~Preview() override;

    PreviewEngine *engine() const { return m_engine; }
    // The engine that shows the pages from now on (the window starts it once
    // it is painted); may be nullptr.
    void setEngine(PreviewEngine *engine);

    bool hostMode() const { return m_hostMode; }
    const std::string &beforeText() const { return m_before; }
    const std::string &afterText() const { return m_after; }
    int sampleIndex() const { return m_sample; } // -1 in host-page mode
    int px() const { return m_px; }
    int py() const { return m_py; }

    // Where the preview's pages are written: the folder of the document, or
    // for a document never saved, or one whose folder this user may not
    // write, a private folder of this user's temporary files (made once,
    // readable by this user only, removed with the preview). Ends with "/";
    // empty when that private folder cannot be made.
    QString previewFolder(const QString &documentPath) const;
    // The document's own folder ("/"-ended), where the pages' relative
    // addresses resolve; empty for a document never saved.
    static QString documentFolder(const QString &documentPath);

    // Sample mode with sample `index` of preview::sampleElements(); the
    // scroll position goes back to the top.
    void chooseSample(int index);

    // Host-page mode with the page in `fileName`, prepared for the
    // stylesheet; `openedCssName` is the stylesheet last opened through the
    // open dialog (file name without folder, empty for none). Throws
    // velmora::FileError when the page cannot be read; the mode is then
    // unchanged.
    void loadhtml(const QString &fileName, std::string_view openedCssName);
    // The host page as edited by the user; ignored in sample mode, where
    // the before-text is the sample's.
    void setHostPageText(std::string page);

    // Writes the page (and in host-page mode the stylesheet) to the preview
    // folder and shows it. `stylesheet` is the sheet's text (host-page mode),
    // `declarations` the selected rule's (sample mode). Returns an error
    // message when a file that matters could not be written ("~tmp.css",
    // the sample page, or no folder for an unsaved document), and then shows
    // nothing new; else empty. A host page that cannot be written is left
    // out of the report: the engine shows what the folder holds.
    // "~tmp.css" is written only when the stylesheet's revision differs from
    // the one written last to that folder.
    QString reload(const QString &documentPath, const StylesheetSource &stylesheet, std::string_view declarations);
    QString reload(const QString &documentPath, std::string_view stylesheet, std::string_view declarations);

    // Screen size for the host page's marker (tests set their own).
    void setScreenSize(int width, int height);

signals:
    void modeChanged(bool hostMode);

private:
    bool allowNavigation(const QUrl &address);

    // Engines may go first, with the widgets that hold them.
    QPointer<PreviewEngine> m_engine;
    bool m_hostMode = false;
    int m_sample = -1;
    std::string m_before;
    std::string m_after;
    int m_px = 0;
    int m_py = 0;
    int m_screenWidth = 0;
    int m_screenHeight = 0;
    mutable std::unique_ptr<QTemporaryDir> m_unsavedFolder;
    // The revision of the stylesheet last written, and where.
    quint64 m_writtenRevision = 0;
    QString m_writtenFolder;
};

} // namespace velmora
