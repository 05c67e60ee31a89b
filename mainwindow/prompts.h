#pragma once
// Every question, file dialog and error report the main window and its
// documents show goes through Prompts, so that tests answer them instead of
// a user. DialogPrompts is the real thing: the confirmation dialog with the
// language file's texts, and the platform's file dialogs.

#include "services/alertdialog.h"

#include <QString>

class QWidget;

namespace velmora {

class Prompts {
public:
    virtual ~Prompts() = default;

    // The confirmation dialog under the caption of message "Alert" with the
    // text of message `messageName`; returns the result code of the answer.
    virtual int ask(const QString &messageName, int icon, int first, int second, int third) = 0;

    // The open dialog: a file chosen to open, or empty when cancelled.
    virtual QString openFileName(const QString &folder) = 0;
    // The save dialog, starting with `suggested` (a full path or a folder).
    virtual QString saveFileName(const QString &suggested) = 0;
    // The dialog choosing a page to preview the stylesheet in, or empty.
    virtual QString htmlPageFileName(const QString &folder) = 0;

    // The general error report of a failed command (plain text).
    virtual void error(const QString &message) = 0;
};

// File dialog filters of the documents.
inline constexpr const char *kOpenFilter =
    "Css Files (*.css);;HTML Files (*.htm *.html);;ASP Files (*.asp);;PHP Files (*.php)";
inline constexpr const char *kSaveFilter = "Css Files (*.css)";
inline constexpr const char *kHtmlPageFilter = "HTML Files (*.htm *.html);;ASP Files (*.asp);;PHP Files (*.php)";

class DialogPrompts : public Prompts {
public:
    DialogPrompts(QWidget *parent, MessageLookup lookup);

    int ask(const QString &messageName, int icon, int first, int second, int third) override;
    QString openFileName(const QString &folder) override;
    QString saveFileName(const QString &suggested) override;
    QString htmlPageFileName(const QString &folder) override;
    void error(const QString &message) override;

private:
    QWidget *m_parent;
    MessageLookup m_lookup;
};

} // namespace velmora
