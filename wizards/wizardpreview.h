#pragma once
// The preview of a wizard: a page made by the wizard, shown in a browser
// that runs no script, reads no local file, never takes the focus and sends
// no address of an unknown scheme to another program. Without a browser
// (the tests, an editor started without one) it keeps the page only.

#include <QString>
#include <QWidget>

class QWebEngineView;

namespace velmora {

class WizardPreview : public QWidget {
    Q_OBJECT

public:
    explicit WizardPreview(bool browser, QWidget *parent = nullptr);

    // Shows `html` (a whole page); the same page again loads nothing.
    void showPage(const QString &html);
    QString page() const { return m_page; }
    QWebEngineView *view() const { return m_view; }

private:
    QString m_page;
    QWebEngineView *m_view = nullptr;
};

} // namespace velmora
