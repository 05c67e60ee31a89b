/*
 * Converts stylesheet bytes between the document's encoding and the UTF-8 the editor works in.
 * detectEncoding chooses the encoding once from a file's bytes. decodeText and encodeText build a
 * QString and back, while editorBytes and documentBytes make the same round trip on byte strings.
 * Both pairs go through the Windows-1252 to UTF-8 conversions. loadDocumentText chains a full
 * parse, the sheet's CSS text, detection and decoding.
 */
#include "documenttext.h"

#include "core/cssparse.h"
#include "core/encoding.h"
#include "core/stylesheet.h"
#include "core/writer.h"

#include <QByteArrayView>
#include <QFile>
#include <QStringDecoder>

namespace velmora {

namespace {

QByteArrayView viewOf(std::string_view bytes)
{
    return QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

} // namespace

TextEncoding detectEncoding(std::string_view bytes)
{
    return isValidUtf8(bytes) ? TextEncoding::Utf8 : TextEncoding::Windows1252;
}

QString decodeText(std::string_view bytes, TextEncoding encoding)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    if (encoding == TextEncoding::Utf8)
        return decoder(viewOf(bytes));
    const std::string utf8 = windows1252ToUtf8(bytes);
    return decoder(viewOf(utf8));
}

std::string encodeText(const QString &text, TextEncoding encoding)
{
    const QByteArray utf8 = text.toUtf8();
    const std::string_view bytes(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    return encoding == TextEncoding::Utf8 ? std::string(bytes) : utf8ToWindows1252(bytes);
}

// The bytes are taken by value so the UTF-8 path can strip the mark in place and hand them back
// without another copy. The Windows-1252 path converts them instead and never looks for a mark.
std::string editorBytes(std::string bytes, TextEncoding encoding)
{
    if (encoding != TextEncoding::Utf8)
        return windows1252ToUtf8(bytes);
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (bytes.starts_with(byteOrderMark))
        bytes.erase(0, byteOrderMark.size());
    return bytes;
}

std::string documentBytes(std::string_view text, TextEncoding encoding)
{
    return encoding == TextEncoding::Utf8 ? std::string(text) : utf8ToWindows1252(text);
}

DocumentText loadDocumentText(const QString &fileName)
{
    Stylesheet sheet;
    ParseFile(sheet, QFile::encodeName(fileName).toStdString());
    const std::string bytes = getCss(sheet);
    const TextEncoding encoding = detectEncoding(bytes);
    return {decodeText(bytes, encoding), encoding};
}

} // namespace velmora
