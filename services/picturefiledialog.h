#pragma once
// The dialog choosing a picture file: Qt's own (not the platform's) file
// dialog, resizable, with a preview of the selected picture beside the file
// list. It offers every picture format the platform can show.

#include <QFileDialog>

class QLabel;

namespace velmora {

class PictureFileDialog : public QFileDialog {
    Q_OBJECT

public:
    PictureFileDialog(QWidget *parent, const QString &folder);

    // The filter of the picture formats the platform reads, then all files.
    static QString pictureFilter();

    QLabel *preview() const { return m_preview; }
    // Shows `file` scaled into the preview, or nothing when it is no
    // picture (a folder, an unreadable file).
    void showPreview(const QString &file);

private:
    QLabel *m_preview = nullptr;
};

// Runs the dialog from `folder`; the chosen file's full path, or empty
// when the user cancelled.
QString choosePicture(QWidget *parent, const QString &folder);

} // namespace velmora
