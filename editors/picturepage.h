#pragma once
// The picture page of the value editor: the address of an image, typed or
// picked with the picture dialog. A picked file is written as url('PATH'),
// the path relative to the stylesheet's folder when there is one.

#include "editors/valuepage.h"

#include "services/questions.h"

class QLabel;
class QLineEdit;
class QToolButton;

namespace velmora {

class PicturePage : public ValuePage {
    Q_OBJECT

public:
    // `questions` runs the picture dialog.
    explicit PicturePage(Questions &questions, QWidget *parent = nullptr);

    QSize panelSize() const override { return {241, 97}; }
    QString helpTopic() const override { return QStringLiteral("editores.htm#picture"); }
    bool open(const ValueCall &call) override;
    QWidget *firstFocus() const override;

    // The folder the picture dialog starts in, and the folder of the
    // current stylesheet file (empty for a sheet never saved).
    void setFolders(const QString &startFolder, const QString &stylesheetFolder);
    // The full path of the last picked picture (kept across calls), or empty.
    QString lastPicturePath() const;
    // A picture was picked with the dialog since the page last opened.
    bool pickedSinceOpen() const { return m_picked; }

    QLineEdit *urlBox() const { return m_url; }
    QToolButton *browseButton() const { return m_browse; }

private:
    void browse();

    Questions &m_questions;
    QString m_startFolder;
    QString m_stylesheetFolder;
    QLabel *m_name = nullptr;
    QLineEdit *m_url = nullptr;
    QToolButton *m_browse = nullptr;
    QLabel *m_lastPath = nullptr;
    bool m_picked = false;
};

} // namespace velmora
