#pragma once
// The editor's main window. For now it shows the stylesheet's source text;
// the selector tree, property grid and preview join it as they are built.

#include <QMainWindow>

class QsciScintilla;

namespace velmora {

class EditorWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit EditorWindow(QWidget *parent = nullptr);

    void setSourceText(const QString &text);
    QString sourceText() const;

    // Centres the window on the screen it is on (or the primary screen).
    void centerOnScreen();

private:
    QsciScintilla *m_source = nullptr;
};

} // namespace velmora
