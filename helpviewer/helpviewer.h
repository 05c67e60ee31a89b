#pragma once
// The help window "frmHelp": a help file's contents tree on the left, its
// pages on the right in a browser view that reads them from the .chm file
// through the viewer's own scheme (helpviewer/chmfile.h does the reading and
// answers each address). The pages run no script, read no local file and
// reach no network; an http or https link clicked opens in the desktop's
// browser, every other scheme is refused.

#include "helpviewer/chmfile.h"

#include <QWidget>

#include <functional>

class QTreeWidget;
class QTreeWidgetItem;
class QWebEngineProfile;
class QWebEngineView;

namespace velmora {

class HelpViewer : public QWidget {
    Q_OBJECT

public:
    // Before the QApplication exists (helpviewer/helpscheme.h).
    static void registerHelpScheme();

    // `locate` finds a help file by its bare name (services/helpfiles.h).
    explicit HelpViewer(HelpLibrary::Locator locate, QWidget *parent = nullptr);
    ~HelpViewer() override;

    // Shows a topic ("/wiz_border.htm", "/window_options.htm#vis",
    // "other.chm::/page.htm") of the help file `fileName`, with that file's
    // contents on the left. A topic the file lacks shows its start page with
    // a notice at the top; a missing file, a page that names it.
    void showTopic(const QString &fileName, const QString &topic);
    // The help file's start page.
    void showContents(const QString &fileName);

    // Where http and https links clicked in a page go (default: the
    // desktop's browser).
    void setExternalOpener(std::function<void(const QUrl &)> open) { m_openOutside = std::move(open); }

    HelpLibrary &library() { return m_library; }
    QTreeWidget *contentsTree() const { return m_tree; }
    QWebEngineView *view() const { return m_view; }
    // The help file whose contents the tree shows.
    QString shownFile() const { return m_file; }

private:
    void fillContents(const QString &fileName);
    void markShownTopic(const QUrl &url);
    void openOutside(const QUrl &url);

    HelpLibrary m_library;
    std::function<void(const QUrl &)> m_openOutside;
    QString m_file;
    QWebEngineProfile *m_profile = nullptr;
    QTreeWidget *m_tree = nullptr;
    QWebEngineView *m_view = nullptr;
};

} // namespace velmora
