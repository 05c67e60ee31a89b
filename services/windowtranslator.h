#pragma once
// Applies a language file's "Translations" section to a window: the window
// itself and every object it owns that has a name (widgets, actions,
// menus), each visited once. Keys are dotted paths: the window's object
// name, the object's name, the property (cssEditor.tbFile.Caption,
// frmAddItem.Caption for the window's own title), with further segments for
// a property's parts (Font.Name, Header.Columns.0.Text).
//
// Only texts the user sees are set: captions and titles, hints (tool and
// status tips), placeholders, the items of lists and drop-downs, the lines of
// a read-only text, header texts and font families. Object names and every
// other property are never set from a file: they are the keys of help,
// settings and this lookup.
//
// Each text's designed value is remembered the first time it is visited, so
// a key the file lacks brings back the designed text, whatever language was
// applied before.

#include <QList>
#include <QString>

class QWidget;

namespace velmora {

class LanguageFile;

// A form embedded in a window (a page of it) that is translated on its own,
// under its own name, carries this property set to true.
inline constexpr const char *kOwnWindowProperty = "velmoraOwnWindow";

// Translates `window` and returns how many texts were set from the file.
int translateWindow(QWidget &window, const LanguageFile &language);

// Every text of the window a language file can set (fonts aside), with its
// key, its designed text and the text it shows now.
struct TranslatableText {
    QString key;
    QString designed;
    QString shown;
};
QList<TranslatableText> translatableTexts(QWidget &window);

// A file dialog filter as language files write it ("Css Files|*.css|HTML
// Files|*.htm;*.html") in Qt's form ("Css Files (*.css);;HTML Files (*.htm
// *.html)").
QString qtFileFilter(const QString &filter);

} // namespace velmora
