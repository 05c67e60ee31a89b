#pragma once
// The editor's edge between stylesheet bytes and the text widgets show.
// The core keeps a stylesheet as undecoded bytes; the UI decodes them with
// the document's encoding and encodes edits back the same way, so a file in
// a legacy code page survives a round trip through the editor.

#include <QString>

#include <string>
#include <string_view>

namespace velmora {

enum class TextEncoding {
    Utf8,
    Windows1252,
};

// UTF-8 when the bytes are valid UTF-8 (a leading byte-order mark allowed),
// else Windows-1252, which every byte sequence decodes in.
TextEncoding detectEncoding(std::string_view bytes);

// A UTF-8 byte-order mark is dropped. Windows-1252's five unassigned bytes
// decode to the control characters of the same number, so they encode back.
QString decodeText(std::string_view bytes, TextEncoding encoding);

// Characters that Windows-1252 cannot hold become "?".
std::string encodeText(const QString &text, TextEncoding encoding);

// The text widgets hold UTF-8. What they are given of the document's bytes
// (a UTF-8 byte-order mark dropped, as decodeText drops it), and the
// document's bytes of what they hold: the same round trip as decodeText and
// encodeText, without building a QString of the whole stylesheet.
std::string editorBytes(std::string bytes, TextEncoding encoding);
std::string documentBytes(std::string_view text, TextEncoding encoding);

struct DocumentText {
    QString text;
    TextEncoding encoding = TextEncoding::Utf8;
};

// Parses the stylesheet file and returns the editor's text of it, decoded.
// Throws velmora::FileError naming the file and the reason.
DocumentText loadDocumentText(const QString &fileName);

} // namespace velmora
