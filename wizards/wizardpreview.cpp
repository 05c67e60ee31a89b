/*
 * Shows a page that a wizard generates in a locked-down web view, or only remembers it when built
 * without a browser. showPage skips a page identical to the last one, and page() always reports
 * the latest HTML.
 */
#include "wizards/wizardpreview.h"

#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace velmora {

WizardPreview::WizardPreview(bool browser, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    setFocusPolicy(Qt::NoFocus);
    // Without a browser the widget holds only an empty layout and m_view stays null, so showPage
    // just records the HTML.
    if (!browser)
        return;
    m_view = new QWebEngineView(this);
    m_view->setFocusPolicy(Qt::NoFocus);
    m_view->setContextMenuPolicy(Qt::NoContextMenu);
    QWebEngineSettings *settings = m_view->page()->settings();
    // Scripts, window opening, file and remote access from local content, focus on navigation and
    // unknown URL schemes are all switched off.
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
    settings->setAttribute(QWebEngineSettings::ShowScrollBars, false);
    settings->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
    m_view->setUrl(QUrl(QStringLiteral("about:blank")));
    layout->addWidget(m_view);
}

void WizardPreview::showPage(const QString &html)
{
    // Equal HTML returns early, so rebuilds with unchanged values do not reload the view.
    if (html == m_page)
        return;
    // The page is stored before the view check, so page() is right even when there is no browser.
    m_page = html;
    if (m_view)
        m_view->setHtml(html, QUrl(QStringLiteral("about:blank")));
}

} // namespace velmora
