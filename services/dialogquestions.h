#pragma once
// The real Questions: the confirmation dialog with the language file's
// texts, the platform's file dialogs, error reports in the confirmation
// dialog, and help requests, handed to the help opener the main window sets
// (which knows the help viewer and the settings that name the help files).

#include "services/helpfiles.h"
#include "services/questions.h"

#include <functional>

class QWidget;

namespace velmora {

class DialogQuestions : public Questions {
public:
    // Opens a topic of the program help or an anchor of the CSS reference.
    using HelpOpener = std::function<void(HelpKind kind, const QString &topic)>;

    // `translation` gives a language file's "Translations" entry by key (a
    // null string when it has none): the file dialogs' filters
    // (cssEditor.dlOpen.Filter, cssEditor.dlSave.Filter, cssEditor.opHTM.Filter).
    DialogQuestions(QWidget *parent, MessageLookup lookup, std::function<QString(const QString &)> translation = {});

    int ask(const QString &messageName, int icon, int first, int second, int third) override;
    QString openFileName(const QString &folder) override;
    QString saveFileName(const QString &suggested) override;
    QString htmlPageFileName(const QString &folder) override;
    void error(const QString &messageName, const QString &detail) override;
    void fileError(const QString &messageName, const QString &file, const QString &reason) override;
    QString pictureFileName(const QString &folder) override;
    void help(const QString &topic) override;
    void reference(const QString &anchor) override;

    // Where help() and reference() go; without one they do nothing.
    void setHelpOpener(HelpOpener open) { m_openHelp = std::move(open); }

private:
    // The filter of a file dialog: the language file's, else the designed one.
    QString filter(const char *dialog, const char *designed) const;

    QWidget *m_parent;
    MessageLookup m_lookup;
    std::function<QString(const QString &)> m_translation;
    HelpOpener m_openHelp;
};

} // namespace velmora
