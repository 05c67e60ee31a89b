#include "picturefiledialog.h"

#include <QGridLayout>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>

namespace velmora {

namespace {

constexpr int kPreviewSide = 160;

} // namespace

PictureFileDialog::PictureFileDialog(QWidget *parent, const QString &folder)
    : QFileDialog(parent, QStringLiteral("Imagen"), folder, pictureFilter())
{
    setObjectName(QStringLiteral("openPic"));
    // Qt's own dialog: the platform's has no room for the preview.
    setOption(QFileDialog::DontUseNativeDialog, true);
    setFileMode(QFileDialog::ExistingFile);
    setAcceptMode(QFileDialog::AcceptOpen);
    setSizeGripEnabled(true);

    m_preview = new QLabel(this);
    m_preview->setObjectName(QStringLiteral("imgPreview"));
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setFrameShape(QFrame::StyledPanel);
    m_preview->setMinimumSize(kPreviewSide, kPreviewSide);
    if (auto *grid = qobject_cast<QGridLayout *>(layout()))
        grid->addWidget(m_preview, 0, grid->columnCount(), grid->rowCount(), 1);
    // Room for the file list's columns beside the preview.
    resize(sizeHint().expandedTo(QSize(760, 440)));
    // The file the user moves to (a click, the arrow keys) is previewed.
    connect(this, &QFileDialog::currentChanged, this, &PictureFileDialog::showPreview);
}

QString PictureFileDialog::pictureFilter()
{
    QStringList patterns;
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    return QStringLiteral("Pictures (") + patterns.join(QLatin1Char(' ')) + QStringLiteral(");;All Files (*)");
}

void PictureFileDialog::showPreview(const QString &file)
{
    QImageReader reader(file);
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    const QSize room = m_preview->contentsRect().size().boundedTo(QSize(kPreviewSide, kPreviewSide) * 2);
    // A large picture is read scaled down (a photo need not be decoded
    // whole for a preview); a small one is shown as it is.
    if (full.isValid() && (full.width() > room.width() || full.height() > room.height()))
        reader.setScaledSize(full.scaled(room, Qt::KeepAspectRatio));
    const QImage picture = reader.read();
    if (picture.isNull()) {
        m_preview->clear();
        return;
    }
    if (picture.width() > room.width() || picture.height() > room.height())
        m_preview->setPixmap(QPixmap::fromImage(picture.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    else
        m_preview->setPixmap(QPixmap::fromImage(picture));
}

QString choosePicture(QWidget *parent, const QString &folder)
{
    PictureFileDialog dialog(parent, folder);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

} // namespace velmora
