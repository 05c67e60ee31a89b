#pragma once
// What the preview needs from a browser engine, so that more than one engine
// can stand behind the preview pane: navigate to a file address, report each
// navigation before it happens (and let the preview cancel it), report
// completed loads, take a snapshot of the whole page at a requested size,
// show no context menu of its own, swallow the page's script errors, and let
// the help key reach the window.

#include <QImage>
#include <QObject>
#include <QSize>
#include <QStringList>
#include <QUrl>

#include <functional>

class QWidget;

namespace velmora {

class PreviewEngine : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    ~PreviewEngine() override = default;

    // The widget showing the page; the engine owns it until it is put in a
    // layout.
    virtual QWidget *widget() = 0;

    virtual void navigate(const QUrl &address) = 0;
    // Local folders the pages shown next may read files from, besides the
    // page's own folder (the stylesheet's, when the page is written
    // elsewhere). No other local file can be read by a page.
    virtual void setLocalFolders(const QStringList &folders) { Q_UNUSED(folders); }
    // Whether the pages' own scripts run (on by default).
    virtual void setScriptsEnabled(bool enabled) { Q_UNUSED(enabled); }

    // Asked before every navigation the page starts (its scripts, links)
    // and before loads the preview starts itself; false cancels it.
    void setNavigationFilter(std::function<bool(const QUrl &address)> allow) { m_allow = std::move(allow); }

    // Asks for a picture of the whole page scaled to `size` (0 x 0: at the
    // page's own size, shrunk only when it is very large); snapshotReady
    // follows once the page can be drawn, or never when nothing is loaded.
    // A newer request replaces an older one.
    virtual void requestSnapshot(const QSize &size) = 0;

signals:
    void loadCompleted(const QUrl &address);
    // The page did not finish loading, or stopped answering, in time (an
    // endless script): it was stopped and the view is blank.
    void pageStalled();
    void snapshotReady(const QImage &image);
    // F1 was pressed in the page.
    void helpRequested();

protected:
    bool allows(const QUrl &address) const { return !m_allow || m_allow(address); }

private:
    std::function<bool(const QUrl &)> m_allow;
};

} // namespace velmora
