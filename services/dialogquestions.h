#pragma once
// The real Questions: the confirmation dialog with the language file's
// texts, the platform's file dialogs, error reports in the confirmation
// dialog, and help requests (no help viewer is installed yet: a request
// does nothing).

#include "services/questions.h"

class QWidget;

namespace velmora {

class DialogQuestions : public Questions {
public:
    DialogQuestions(QWidget *parent, MessageLookup lookup);

    int ask(const QString &messageName, int icon, int first, int second, int third) override;
    QString openFileName(const QString &folder) override;
    QString saveFileName(const QString &suggested) override;
    QString htmlPageFileName(const QString &folder) override;
    void error(const QString &messageName, const QString &detail) override;
    void fileError(const QString &messageName, const QString &file, const QString &reason) override;
    QString pictureFileName(const QString &folder) override;
    void help(const QString &topic) override;
    void reference(const QString &anchor) override;

private:
    QWidget *m_parent;
    MessageLookup m_lookup;
};

} // namespace velmora
