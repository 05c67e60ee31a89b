// The commands' error boundary: what escapes a command is reported through
// the questions by the language file's message for it, with the detail.

#include "services/questions.h"

#include "tests/support/scriptedquestions.h"

#include "core/fileinput.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

using namespace velmora;

TEST(RunCommand, ReportsWhatEscapesByItsMessage)
{
    struct Case {
        const char *what;
        std::function<void()> command;
        const char *report; // empty: the command succeeds, nothing is reported
    } cases[] = {
        {"success", [] {}, ""},
        {"out of memory", [] { throw std::bad_alloc(); }, "OutOfMemory: "},
        {"a file error", [] { throw FileError("/tmp/x.css", "Permission denied"); },
         "FileFailed: /tmp/x.css: Permission denied"},
        {"any other failure", [] { throw std::runtime_error("thread could not start"); },
         "CommandFailed: thread could not start"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedQuestions questions;
        const bool succeeded = runCommand(questions, c.command);
        const QStringList errors = questions.takeErrors();
        EXPECT_EQ(succeeded, *c.report == '\0');
        EXPECT_EQ(errors, *c.report ? QStringList{QString::fromUtf8(c.report)} : QStringList());
    }
}

TEST(RunCommand, WhatTheCommandDidBeforeFailingStays)
{
    ScriptedQuestions questions;
    int steps = 0;
    EXPECT_FALSE(runCommand(questions, [&] {
        ++steps;
        throw std::length_error("too long");
    }));
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(questions.takeErrors().size(), 1);
    // The next command runs as usual.
    EXPECT_TRUE(runCommand(questions, [&] { ++steps; }));
    EXPECT_EQ(steps, 2);
}

TEST(FileErrorText, LeadsWithTheOperationThenTheFileAndTheReason)
{
    struct Case {
        const char *message;
        const char *file;
        const char *reason;
        const char *shown;
    } cases[] = {
        {"No se pudo guardar «%1»: %2", "/tmp/a.css", "Permiso denegado",
         "No se pudo guardar «/tmp/a.css»: Permiso denegado"},
        {"Could not save \"%1\": %2<br><br>The file on disk is as it was.", "/tmp/a.css", "No space left on device",
         "Could not save \"/tmp/a.css\": No space left on device<br><br>The file on disk is as it was."},
        // File and reason are plain text inside the message's HTML.
        {"No se pudo leer «%1»: %2", "/tmp/<b>&.css", "Is a directory",
         "No se pudo leer «/tmp/&lt;b&gt;&amp;.css»: Is a directory"},
        // A "%2" in the file name is not taken for the reason.
        {"Could not read \"%1\": %2", "/tmp/100%2.css", "No such file or directory",
         "Could not read \"/tmp/100%2.css\": No such file or directory"},
        // A message the language file lacks shows by its name, the file and
        // the reason under it.
        {"SaveFailed", "/tmp/a.css", "Permission denied", "SaveFailed<br><br>/tmp/a.css: Permission denied"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(fileErrorText(QString::fromUtf8(c.message), QString::fromUtf8(c.file), QString::fromUtf8(c.reason)),
                  QString::fromUtf8(c.shown));
    }
}

TEST(FileError, KeepsTheFileAndTheReasonApart)
{
    const FileError error("/tmp/a: b.css", "Permission denied");
    EXPECT_STREQ(error.what(), "/tmp/a: b.css: Permission denied");
    EXPECT_EQ(error.file(), "/tmp/a: b.css");
    EXPECT_EQ(error.reason(), "Permission denied");

    ScriptedQuestions questions;
    reportFileError(questions, QStringLiteral("ReadFailed"), error);
    EXPECT_EQ(questions.takeErrors(), QStringList{QStringLiteral("ReadFailed: /tmp/a: b.css: Permission denied")});
}
