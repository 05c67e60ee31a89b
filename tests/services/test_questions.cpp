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
        {"a file error", [] { throw FileError("/tmp/x.css: Permission denied"); },
         "FileError: /tmp/x.css: Permission denied"},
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
