#pragma once
// The preview engine built on Qt WebEngine (Chromium): a QWebEngineView named
// "EmbeddedWB1" showing a page of our own that offers every navigation to the
// navigation filter, keeps quiet about script errors and script dialogs, and
// shows no context menu. F1 pressed in the page asks for help.
//
// loadCompleted is emitted for successful loads only. A load that fails (a
// missing file) or that is cancelled (by the navigation filter, or by a newer
// load) reports nothing, as if it had never finished.
//
// Snapshots: once a page other than about:blank is loaded, the view is
// briefly enlarged to the page's full scroll size (the page is zoomed out
// when it is very large), drawn once Chromium has painted it at that size,
// and put back with the reader's scroll position; the picture is then scaled
// to the requested size. A request made while nothing is loaded, while a
// load is under way or while the view is hidden waits for the next completed
// load or for the view to be shown.

#include "preview/previewengine.h"

#include <QList>
#include <QPoint>
#include <QPointer>

#include <functional>

class QWebEngineLoadingInfo;
class QTimer;
class QWebEngineView;

namespace velmora {

class WebEnginePreviewPage;
class LocalFileGuard;

class WebEnginePreview : public PreviewEngine {
    Q_OBJECT

public:
    explicit WebEnginePreview(QObject *parent = nullptr);
    ~WebEnginePreview() override;

    QWidget *widget() override;
    void navigate(const QUrl &address) override;
    void setLocalFolders(const QStringList &folders) override;
    void setScriptsEnabled(bool enabled) override;
    void requestSnapshot(const QSize &size) override;

    QWebEngineView *view() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class WebEnginePreviewPage;

    enum class Stage {
        Idle,      // no capture under way
        Measuring, // asking the page for its scroll size
        Enlarging, // waiting for the page to take the view's enlarged size
        Painting,  // waiting for Chromium to paint at that size
        Restoring, // waiting for the page to take the view's size back
    };

    // Makes the page the view shows (again, in place of a hung one).
    void createPage();
    // The watch over hung pages: a question to the shown page, and what is
    // done when it or a load gets no answer in time.
    void askPage();
    void pageHung();
    bool offerNavigation(const QUrl &address, bool mainFrame);
    void onLoadingChanged(const QWebEngineLoadingInfo &info);
    void watchWidget(QObject *object);

    void beginCapture();
    void onMeasured(int id, const QVariant &result);
    void waitForViewport(int id, std::function<void()> then, int attempt = 0);
    void waitForPaint(int id, int attempt = 0);
    void waitForShownFrames(int id, int drawn = 0);
    void takePicture(int id);
    void putViewBack();
    void abortCapture();
    bool current(int id) const { return id == m_captureId && !m_view.isNull(); }

    QPointer<QWebEngineView> m_view;
    QPointer<WebEnginePreviewPage> m_page; // a child of the view
    LocalFileGuard *m_fileGuard = nullptr; // a child of the page
    QStringList m_localFolders;
    bool m_scriptsEnabled = true;
    QTimer *m_stallTimer = nullptr; // runs while a load or a question is unanswered
    QTimer *m_pingTimer = nullptr;  // asks the shown page
    int m_watchId = 0;              // answers to older questions are ignored

    bool m_pageShown = false; // a page other than about:blank is loaded
    bool m_loading = false;   // a load is under way
    QList<QUrl> m_refused;    // navigations the filter cancelled
    QSize m_wanted;           // pending snapshot size; invalid: none
    Stage m_stage = Stage::Idle;
    int m_captureId = 0; // steps of older captures check it and stop
    QSize m_normalSize;  // the view's size before it was enlarged
    qreal m_normalZoom = 1.0;
    QSize m_enlargedSize; // the view's size while it is enlarged
    QPoint m_scroll;      // the reader's scroll position
};

} // namespace velmora
