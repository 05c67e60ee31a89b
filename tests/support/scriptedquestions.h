#pragma once
// Questions that answer from a script instead of a user: the one test double
// of every window and dialog. A test queues the answers in the order the
// window is expected to ask: a question by its message name, the open
// dialog, the save dialog, the page dialog. Whatever is asked is recorded,
// help requests too. A question or dialog that comes with nothing (or
// something else) queued for it is a test failure, and so is an answer left
// unused or an error report nobody took when the double is destroyed.

#include "services/helpfiles.h"
#include "services/questions.h"

#include "tests/support/printqstring.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

namespace velmora {

// One question as a window asked it.
struct AskedQuestion {
    QString messageName;
    int icon = -1;
    int first = kButtonHidden;
    int second = kButtonHidden;
    int third = kButtonHidden;
};

class ScriptedQuestions : public Questions {
public:
    ScriptedQuestions() = default;
    ScriptedQuestions(const ScriptedQuestions &) = delete;
    ScriptedQuestions &operator=(const ScriptedQuestions &) = delete;

    ~ScriptedQuestions() override
    {
        for (const Step &step : m_script)
            ADD_FAILURE() << "never asked: " << describe(step).toStdString();
        EXPECT_TRUE(m_errors.isEmpty()) << "error reports nobody checked: "
                                        << m_errors.join(QStringLiteral(" | ")).toStdString();
    }

    // The next question must be `messageName`; it is answered with `result`
    // (kResultYes, kResultNo, kResultCancel...).
    void answer(const QString &messageName, int result) { m_script.push_back({Step::Question, messageName, result}); }
    // The next dialog must be the open dialog; it returns `fileName` (empty:
    // cancelled).
    void chooseToOpen(const QString &fileName) { m_script.push_back({Step::OpenDialog, fileName, 0}); }
    // The next dialog must be the save dialog; it returns `fileName` (empty:
    // cancelled).
    void chooseToSave(const QString &fileName) { m_script.push_back({Step::SaveDialog, fileName, 0}); }
    // The next dialog must be the page dialog of the preview; it returns
    // `fileName` (empty: cancelled).
    void chooseHtmlPage(const QString &fileName) { m_script.push_back({Step::PageDialog, fileName, 0}); }
    // The next dialog must be the picture dialog; it returns `fileName`
    // (empty: cancelled).
    void choosePicture(const QString &fileName) { m_script.push_back({Step::PictureDialog, fileName, 0}); }

    // True when every queued answer was used.
    bool scriptDone() const { return m_script.empty(); }

    const std::vector<AskedQuestion> &questions() const { return m_questions; }
    QStringList questionNames() const
    {
        QStringList names;
        for (const AskedQuestion &question : m_questions)
            names << question.messageName;
        return names;
    }
    // The folders the open dialog started in, and the suggestions the save
    // dialog started with, in order.
    const QStringList &openFolders() const { return m_openFolders; }
    const QStringList &saveSuggestions() const { return m_saveSuggestions; }
    const QStringList &pageFolders() const { return m_pageFolders; }
    const QStringList &pictureFolders() const { return m_pictureFolders; }

    // The error reports so far; taking them marks them as checked.
    QStringList takeErrors()
    {
        QStringList errors;
        errors.swap(m_errors);
        return errors;
    }

    int ask(const QString &messageName, int icon, int first, int second, int third) override
    {
        m_questions.push_back({messageName, icon, first, second, third});
        const Step *step = next(Step::Question, QStringLiteral("question \"%1\"").arg(messageName));
        if (!step)
            return kResultCancel;
        if (step->text != messageName) {
            ADD_FAILURE() << "asked \"" << messageName.toStdString() << "\" where the script expects "
                          << describe(*step).toStdString();
            return kResultCancel;
        }
        const int result = step->result;
        m_script.pop_front();
        return result;
    }

    QString openFileName(const QString &folder) override
    {
        m_openFolders << folder;
        return takeFileName(Step::OpenDialog, QStringLiteral("the open dialog"));
    }

    QString saveFileName(const QString &suggested) override
    {
        m_saveSuggestions << suggested;
        return takeFileName(Step::SaveDialog, QStringLiteral("the save dialog"));
    }

    QString htmlPageFileName(const QString &folder) override
    {
        m_pageFolders << folder;
        return takeFileName(Step::PageDialog, QStringLiteral("the page dialog"));
    }

    QString pictureFileName(const QString &folder) override
    {
        m_pictureFolders << folder;
        return takeFileName(Step::PictureDialog, QStringLiteral("the picture dialog"));
    }

    // Recorded as "messageName: detail".
    void error(const QString &messageName, const QString &detail) override
    {
        m_errors << messageName + QStringLiteral(": ") + detail;
    }

    // Recorded as "messageName: file: reason".
    void fileError(const QString &messageName, const QString &file, const QString &reason) override
    {
        m_errors << messageName + QStringLiteral(": ") + file + QStringLiteral(": ") + reason;
    }

    void help(const QString &topic) override
    {
        m_helpTopics << topic;
        if (m_openHelp)
            m_openHelp(HelpKind::Program, topic);
    }
    // The help topics asked for so far.
    const QStringList &helpTopics() const { return m_helpTopics; }
    void reference(const QString &anchor) override
    {
        m_referenceAnchors << anchor;
        if (m_openHelp)
            m_openHelp(HelpKind::Reference, anchor);
    }
    // Help requests are recorded, and also handed on to `open` (the help
    // window), as the real questions hand them on.
    void forwardHelp(std::function<void(HelpKind, const QString &)> open) { m_openHelp = std::move(open); }
    // The reference anchors asked for so far.
    const QStringList &referenceAnchors() const { return m_referenceAnchors; }

    // Whether a question offers Yes and No, as the confirmations do.
    static ::testing::AssertionResult offersYesNo(const AskedQuestion &question)
    {
        if (question.first == kButtonYes && question.second == kButtonNo && question.third == kButtonHidden)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << question.messageName.toStdString() << " offers the buttons "
                                             << question.first << ", " << question.second << ", " << question.third;
    }

private:
    struct Step {
        enum Kind { Question, OpenDialog, SaveDialog, PageDialog, PictureDialog } kind;
        QString text; // the message name of a question, the file name of a dialog
        int result;
    };

    static QString describe(const Step &step)
    {
        switch (step.kind) {
        case Step::Question:
            return QStringLiteral("question \"%1\" (answer %2)").arg(step.text).arg(step.result);
        case Step::OpenDialog:
            return QStringLiteral("open dialog (\"%1\")").arg(step.text);
        case Step::SaveDialog:
            return QStringLiteral("save dialog (\"%1\")").arg(step.text);
        case Step::PageDialog:
            return QStringLiteral("page dialog (\"%1\")").arg(step.text);
        case Step::PictureDialog:
            return QStringLiteral("picture dialog (\"%1\")").arg(step.text);
        }
        return QString();
    }

    // The front step when it is of `kind`; a failure (and nullptr) otherwise.
    const Step *next(Step::Kind kind, const QString &what)
    {
        if (m_script.empty()) {
            ADD_FAILURE() << "unexpected " << what.toStdString() << ": nothing queued";
            return nullptr;
        }
        if (m_script.front().kind != kind) {
            ADD_FAILURE() << "unexpected " << what.toStdString() << " where the script expects "
                          << describe(m_script.front()).toStdString();
            return nullptr;
        }
        return &m_script.front();
    }

    QString takeFileName(Step::Kind kind, const QString &what)
    {
        const Step *step = next(kind, what);
        if (!step)
            return QString();
        const QString fileName = step->text;
        m_script.pop_front();
        return fileName;
    }

    std::deque<Step> m_script;
    std::vector<AskedQuestion> m_questions;
    QStringList m_openFolders;
    QStringList m_saveSuggestions;
    QStringList m_pageFolders;
    QStringList m_pictureFolders;
    QStringList m_errors;
    QStringList m_helpTopics;
    std::function<void(HelpKind, const QString &)> m_openHelp;
    QStringList m_referenceAnchors;
};

} // namespace velmora
