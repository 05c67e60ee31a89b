/*
 * Answers the window's keyboard questions about a focused widget: namedControl climbs from it to
 * the nearest named ancestor, contextHelpTopic maps that name to a help page, and isTextEntry
 * tells whether Ctrl+A stays with the widget.
 */
#include "mainwindow/windowkeys.h"

#include <Qsci/qsciscintilla.h>

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

#include <utility>

namespace velmora {

QString contextHelpTopic(const QString &controlName)
{
    // Names are matched exactly and case-sensitively, and several preview controls share one
    // topic.
    static const std::pair<const char *, const char *> topics[] = {
        {"VirtualDrawTree1", "/area_selectores.htm"},
        {"vst", "/area_propiedades.htm"},
        {"btnApply", "/area_prev.htm"},
        {"EmbeddedWB1", "/area_prev.htm"},
        {"cbMSIE", "/area_prev.htm"},
        {"cbMozilla", "/area_prev.htm"},
        {"MozillaBrowser1", "/area_prev.htm"},
        {"lbitms", "/area_prev.htm"},
        {"SynMemo1", "/area_prev.htm"},
        {"SourceCss", "/edit_source.htm"},
    };
    for (const auto &[name, topic] : topics) {
        if (controlName == QLatin1String(name))
            return QString::fromLatin1(topic);
    }
    return QString();
}

const QWidget *namedControl(const QWidget *focused)
{
    // The walk stops at the top-level window, so a name from an enclosing window is never used; if
    // no named widget is found, the focused one is returned, and null gives null.
    for (const QWidget *widget = focused; widget; widget = widget->parentWidget()) {
        const QString name = widget->objectName();
        if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")))
            return widget;
        if (widget->isWindow())
            break;
    }
    return focused;
}

bool isTextEntry(const QWidget *widget)
{
    // A combo counts only when it is editable; a fixed-list drop-down returns false here without
    // reaching the other tests.
    if (const auto *combo = qobject_cast<const QComboBox *>(widget))
        return combo->isEditable();
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget) ||
           qobject_cast<const QTextEdit *>(widget) || qobject_cast<const QPlainTextEdit *>(widget) ||
           qobject_cast<const QsciScintilla *>(widget);
}

} // namespace velmora
