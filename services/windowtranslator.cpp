/*
 * Applies a language file to a window. It walks the window and its named children and collects
 * each object's translatable texts as a key path with read and write closures. Each text is then
 * set or restored under the key "window.object.Path". The first time a text is seen, its current
 * value is stored on the object as the designed text, so a language file lacking that key puts the
 * design back. translatableTexts() lists the same keys with designed and current text, and
 * qtFileFilter() turns a "name|patterns" filter into Qt's form.
 */
#include "windowtranslator.h"

#include "services/languagefile.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QWidget>

#include <functional>
#include <set>

namespace velmora {

namespace {

// One translatable text of an object: its key's last segments, and how to
// read and set it.
struct TextProperty {
    // The part of the language-file key after "window.object."; it also names the property that
    // keeps the designed value.
    QString path; // "Caption", "Hint", "Items", "Font.Name", ...
    std::function<QString()> read;
    std::function<void(const QString &)> write;
};

// A tab page's parent is the tab widget's internal QStackedWidget, whose parent is the QTabWidget;
// any other widget gives null.
QTabWidget *tabsOfPage(QWidget *widget)
{
    auto *stack = qobject_cast<QStackedWidget *>(widget->parentWidget());
    return stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr;
}

void addCaption(std::vector<TextProperty> &out, QObject *object, bool isWindow)
{
    if (auto *action = qobject_cast<QAction *>(object)) {
        out.push_back({QStringLiteral("Caption"), [action] { return action->text(); },
                       [action](const QString &text) { action->setText(text); }});
        // An action without a hint of its own shows its caption as one: that
        // is designed as no hint, and follows the caption.
        out.push_back({QStringLiteral("Hint"), [action] { return action->property("_velmora_hint").toString(); },
                       [action](const QString &text) {
                           // The hint is kept in its own property because QAction's tooltip falls
                           // back to its text. The property reads empty for an action never given
                           // a hint, and empty is then its designed value.
                           action->setProperty("_velmora_hint", text);
                           action->setToolTip(text);
                           action->setStatusTip(text);
                       }});
        // Actions are not widgets, so none of the widget texts below apply to them.
        return;
    }
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return;
    // A tool button of an action shows the action's texts.
    if (auto *tool = qobject_cast<QToolButton *>(widget); tool && tool->defaultAction())
        return;
    // Only the translated window itself takes its title as its caption; a child of any type goes
    // through the checks below, and the first match wins.
    if (isWindow) {
        out.push_back({QStringLiteral("Caption"), [widget] { return widget->windowTitle(); },
                       [widget](const QString &text) { widget->setWindowTitle(text); }});
    } else if (auto *menu = qobject_cast<QMenu *>(widget)) {
        out.push_back({QStringLiteral("Caption"), [menu] { return menu->title(); },
                       [menu](const QString &text) { menu->setTitle(text); }});
    } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        out.push_back({QStringLiteral("Caption"), [button] { return button->text(); },
                       [button](const QString &text) { button->setText(text); }});
    } else if (auto *label = qobject_cast<QLabel *>(widget)) {
        out.push_back({QStringLiteral("Caption"), [label] { return label->text(); },
                       [label](const QString &text) { label->setText(text); }});
    } else if (auto *group = qobject_cast<QGroupBox *>(widget)) {
        out.push_back({QStringLiteral("Caption"), [group] { return group->title(); },
                       [group](const QString &text) { group->setTitle(text); }});
    } else if (auto *bar = qobject_cast<QToolBar *>(widget)) {
        out.push_back({QStringLiteral("Caption"), [bar] { return bar->windowTitle(); },
                       [bar](const QString &text) { bar->setWindowTitle(text); }});
    } else if (QTabWidget *tabs = tabsOfPage(widget)) {
        // A page of a tab widget: its tab's caption.
        out.push_back({QStringLiteral("Caption"), [tabs, widget] { return tabs->tabText(tabs->indexOf(widget)); },
                       [tabs, widget](const QString &text) { tabs->setTabText(tabs->indexOf(widget), text); }});
    }
    // Menus get no Hint entry; every other widget does, with or without a caption.
    if (!qobject_cast<QMenu *>(widget))
        out.push_back({QStringLiteral("Hint"), [widget] { return widget->toolTip(); },
                       [widget](const QString &text) { widget->setToolTip(text); }});
}

void addLists(std::vector<TextProperty> &out, QWidget *widget)
{
    // The items keep their number: a file with fewer or more texts renames
    // only the items it reaches.
    if (auto *combo = qobject_cast<QComboBox *>(widget)) {
        // The items travel as one value through joinTranslatedList and splitTranslatedList.
        out.push_back({QStringLiteral("Items"),
                       [combo] {
                           QStringList items;
                           for (int i = 0; i < combo->count(); ++i)
                               items << combo->itemText(i);
                           return joinTranslatedList(items);
                       },
                       [combo](const QString &value) {
                           const QStringList items = splitTranslatedList(value);
                           // Example: with 4 items and a value that splits into 2, items 0 and 1
                           // are renamed, and items 2 and 3 keep their text.
                           for (int i = 0; i < combo->count() && i < items.size(); ++i)
                               combo->setItemText(i, items.at(i));
                       }});
        // Only an editable combo box has a line edit, so only such a box gets a TextHint entry.
        if (QLineEdit *edit = combo->isEditable() ? combo->lineEdit() : nullptr)
            out.push_back({QStringLiteral("TextHint"), [edit] { return edit->placeholderText(); },
                           [edit](const QString &text) { edit->setPlaceholderText(text); }});
    } else if (auto *list = qobject_cast<QListWidget *>(widget)) {
        out.push_back({QStringLiteral("Items"),
                       [list] {
                           QStringList items;
                           for (int i = 0; i < list->count(); ++i)
                               items << list->item(i)->text();
                           return joinTranslatedList(items);
                       },
                       [list](const QString &value) {
                           const QStringList items = splitTranslatedList(value);
                           for (int i = 0; i < list->count() && i < items.size(); ++i)
                               list->item(i)->setText(items.at(i));
                       }});
    } else if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        out.push_back({QStringLiteral("TextHint"), [edit] { return edit->placeholderText(); },
                       [edit](const QString &text) { edit->setPlaceholderText(text); }});
    } else if (auto *text = qobject_cast<QPlainTextEdit *>(widget); text && text->isReadOnly()) {
        // An editable plain text edit gets no Lines entry; a read-only one is split at line breaks
        // and rebuilt with them.
        out.push_back({QStringLiteral("Lines"), [text] { return joinTranslatedList(text->toPlainText().split(u'\n')); },
                       [text](const QString &value) { text->setPlainText(splitTranslatedList(value).join(u'\n')); }});
    } else if (auto *tree = qobject_cast<QTreeWidget *>(widget)) {
        QTreeWidgetItem *header = tree->headerItem();
        // Each header column gets its own key, such as "Header.Columns.0.Text",
        // "Header.Columns.1.Text" and so on.
        for (int column = 0; header && column < header->columnCount(); ++column)
            out.push_back({QStringLiteral("Header.Columns.%1.Text").arg(column),
                           [header, column] { return header->text(column); },
                           [header, column](const QString &text) { header->setText(column, text); }});
    } else if (auto *table = qobject_cast<QTableWidget *>(widget)) {
        // Columns without a header item are skipped, since there is no item to set the text on.
        for (int column = 0; column < table->columnCount(); ++column)
            if (QTableWidgetItem *header = table->horizontalHeaderItem(column))
                out.push_back({QStringLiteral("Header.Columns.%1.Text").arg(column),
                               [header] { return header->text(); },
                               [header](const QString &text) { header->setText(text); }});
    }
}

std::vector<TextProperty> textsOf(QObject *object, bool isWindow)
{
    std::vector<TextProperty> texts;
    addCaption(texts, object, isWindow);
    if (auto *widget = qobject_cast<QWidget *>(object)) {
        addLists(texts, widget);
        texts.push_back({QStringLiteral("Font.Name"), [widget] { return widget->font().family(); },
                         [widget](const QString &family) {
                             // An empty family means the designed font.
                             QFont font = widget->font();
                             font.setFamily(family);
                             // Setting the family on a copy keeps the widget's size and style;
                             // only an empty family falls back to a default-constructed QFont.
                             widget->setFont(family.isEmpty() ? QFont() : font);
                         }});
    }
    return texts;
}

// The designed value of a text is kept on the object itself.
QByteArray designedKey(const QString &path) { return "_velmora_designed_" + path.toLatin1(); }

QString designedText(QObject *object, const TextProperty &text)
{
    // For the path "Items" the property is "_velmora_designed_Items", so each text of an object
    // keeps its own designed value.
    const QByteArray keep = designedKey(text.path);
    QVariant designed = object->property(keep.constData());
    // Only the first call records the value. Later calls return that value even after a
    // translation changed the text, which is why translateWindow reads it before writing.
    if (!designed.isValid()) {
        designed = text.read();
        object->setProperty(keep.constData(), designed);
    }
    return designed.toString();
}

// Texts a language file never sets: those made at run time (the document's
// title, the version) and lists that are data, not
// words (units, font families, colour and element names, operators).
bool isUntranslated(const QString &key)
{
    // These keys, like the pattern below, are matched without regard to letter case.
    static const QStringList keys{
        QStringLiteral("cssEditor.Caption"),
        QStringLiteral("frmAbout.lblVersion.Caption"),
        QStringLiteral("frmSplash.lblVersion.Caption"),
        QStringLiteral("frmEditVal.cbFontList.Items"),
        QStringLiteral("frmEditVal.upMD.Items"),
        QStringLiteral("frmEditVal.rgMD.Items"),
        QStringLiteral("frmEditVal.dwMD.Items"),
        QStringLiteral("frmEditVal.lfMD.Items"),
        QStringLiteral("frmEditVal.edtMde.Items"),
        QStringLiteral("frmEditVal.cbSystems.Items"),
        QStringLiteral("frmAddItem.Edit2.Items"),
        QStringLiteral("frmAdvSelector.lbcls.Items"),
        QStringLiteral("frmAdvSelector.cbattr.Items"),
        QStringLiteral("frmAdvSelector.cbeq.Items"),
    };
    // The wizards name properties, units, styles and fonts by their CSS
    // names, and their toggles' hints are declarations.
    static const QRegularExpression data(
        QStringLiteral("^(frmBorders\\.((bt|bl|bb|br|mt|ml|mb|mr|pt|pl|pb|pr)\\.Caption|(bt|bl|bb|br)s\\.Items|"
                       "(bt|bl|bb|br|mt|ml|mb|mr|pt|pl|pb|pr)sz2\\.Items|Button[1-4]\\.Caption)|"
                       "frmScroll\\.lbNames\\.Items|frmEditVal\\.navsel\\.Items|frmOptions\\.(lngList|icn)\\.Items|"
                       "frmHTMLPrompt\\.Edit1\\.Items|"
                       "frmTextStyle\\.(cboFonts|cboSize)\\.Items|"
                       "frmTextStyle\\.btn(Bold|Ialic|Under|Over|LTro|TDNone|LF|CE|RG|JU|SmallC|Capital|Lower|UpCase)"
                       "\\.Hint)$"),
        QRegularExpression::CaseInsensitiveOption);
    // A key found in the list or matching the pattern is never visited; for example
    // "frmBorders.bt.Caption" matches.
    return keys.contains(key, Qt::CaseInsensitive) || data.match(key).hasMatch();
}

// A language file's values lose their outer blanks; the designed text's
// (spacing before a control, as in "Compatibilidad: ") are kept.
QString withDesignedBlanks(const QString &translated, const QString &designed)
{
    // A translation that is empty, or that already has its own outer blanks, is used as given.
    if (translated.isEmpty() || translated.trimmed() != translated)
        return translated;
    qsizetype lead = 0;
    while (lead < designed.size() && designed.at(lead).isSpace())
        ++lead;
    // An all-blank designed text would count as both lead and trail, so the translation is used
    // bare. Example: designed "Compatibilidad: " with translation "Compatibility:" gives
    // "Compatibility: ".
    if (lead == designed.size())
        return translated;
    qsizetype trail = 0;
    while (trail < designed.size() && designed.at(designed.size() - 1 - trail).isSpace())
        ++trail;
    return designed.left(lead) + translated + designed.right(trail);
}

// True when the object belongs to a window of its own inside `window` (a
// dialog it owns, or a form embedded in it and marked as one): that window is
// translated under its own name.
bool inAnotherWindow(const QObject *object, const QWidget &window)
{
    // Walks the parents up to the window. A dialog, a main window or an object marked with
    // kOwnWindowProperty on the way means the object is translated with that window instead.
    for (const QObject *up = object->parent(); up && up != &window; up = up->parent()) {
        if (qobject_cast<const QDialog *>(up) || qobject_cast<const QMainWindow *>(up) ||
            up->property(kOwnWindowProperty).toBool())
            return true;
    }
    return false;
}

// Calls visit(object, key, text) for every translatable text of the window,
// each object once.
void forEachText(QWidget &window, const std::function<void(QObject *, const QString &, const TextProperty &)> &visit)
{
    const QString windowName = window.objectName();
    // An unnamed window has no key prefix, so none of its texts are visited.
    if (windowName.isEmpty())
        return;
    const auto visitText = [&](QObject *object, const QString &key, const TextProperty &text) {
        if (!isUntranslated(key))
            visit(object, key, text);
    };
    // The window's own keys look like "frmAbout.Caption"; isWindow makes its caption the window
    // title.
    for (const TextProperty &text : textsOf(&window, true))
        visitText(&window, windowName + u'.' + text.path, text);
    std::set<QObject *> visited{&window};
    for (QObject *object : window.findChildren<QObject *>()) {
        const QString name = object->objectName();
        // Qt's own parts are named "qt_..."; they carry no designed text.
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || !visited.insert(object).second)
            continue;
        // A dialog or marked object is skipped along with everything under it, because it is
        // translated under its own name.
        if (inAnotherWindow(object, window) || qobject_cast<QDialog *>(object) ||
            object->property(kOwnWindowProperty).toBool())
            continue;
        // Keys leave out the containers in between: a button is "frmOptions.btnOk.Caption"
        // wherever it sits. Two children with the same name therefore share a key.
        for (const TextProperty &text : textsOf(object, false))
            visitText(object, windowName + u'.' + name + u'.' + text.path, text);
    }
}

} // namespace

int translateWindow(QWidget &window, const LanguageFile &language)
{
    // Counts only the texts the language file names; restored designed texts are not counted.
    int set = 0;
    forEachText(window, [&](QObject *object, const QString &key, const TextProperty &text) {
        // The designed value is captured before any write, so the first translation still records
        // the text as designed.
        const QString designed = designedText(object, text);
        const QString translated = language.translation(key);
        // Fonts are applied only when a file names one: the designed font
        // is the system's, which a restore should not pin down.
        if (text.path == QLatin1String("Font.Name") && translated.isNull())
            return;
        // A null translation restores the designed text; a non-null one, even an empty one, is
        // applied with the designed outer blanks.
        const QString wanted = translated.isNull() ? designed : withDesignedBlanks(translated, designed);
        // A text already showing the wanted value is not written again, though it still counts
        // when the file names it.
        if (text.read() != wanted)
            text.write(wanted);
        if (!translated.isNull())
            ++set;
    });
    return set;
}

QList<TranslatableText> translatableTexts(QWidget &window)
{
    QList<TranslatableText> texts;
    forEachText(window, [&](QObject *object, const QString &key, const TextProperty &text) {
        // Fonts are left out. Each entry is the key, the designed text and the current text, and
        // listing also records the designed text of any text not seen before.
        if (text.path != QLatin1String("Font.Name"))
            texts.push_back({key, designedText(object, text), text.read()});
    });
    return texts;
}

QString qtFileFilter(const QString &filter)
{
    // Example: "Css Files|*.css;*.htm|All|*" gives "Css Files (*.css *.htm);;All (*)". A trailing
    // name without patterns is dropped.
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << QStringLiteral("%1 (%2)").arg(parts.at(i).trimmed(), parts.at(i + 1).split(u';').join(u' '));
    return filters.join(QStringLiteral(";;"));
}

} // namespace velmora
