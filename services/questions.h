#pragma once
// Every question, notice, file dialog, error report and help request of the
// editor's windows goes through Questions, so that a test answers them
// instead of a user. The answers are the result codes below; which button
// kinds a question offers fixes the labels and the codes it can return.
// DialogQuestions (services/dialogquestions.h) is the real thing.
//
// Qt Core only: the documents and the editing session ask through it
// without knowing about windows.

#include <QString>

#include <functional>

namespace velmora {

// The usual dialog result codes.
enum AlertResult : int {
    kResultNone = 0,
    kResultOk = 1,
    kResultCancel = 2,
    kResultAbort = 3,
    kResultRetry = 4,
    kResultIgnore = 5,
    kResultYes = 6,
    kResultNo = 7,
    kResultAll = 8,
};

// Button kinds as callers pass them. Any other value hides the button
// (callers use kButtonHidden).
enum AlertButtonKind : int {
    kButtonYes = 0,
    kButtonNo = 1,
    kButtonOk = 2,
    kButtonCancel = 3,
    kButtonAbort = 4,
    kButtonRetry = 5,
    kButtonIgnore = 6,
    kButtonAll = 7,
    kButtonHidden = 10,
};

// Icon indexes: the list holds kAlertIconCount pictures.
enum AlertIcon : int {
    kIconQuestion = 0,
    kIconWarning = 1,
    kIconError = 2,
    kIconInformation = 3,
    kIconLightBulb = 4,
    kIconOpenDoor = 5,
    kIconDiskette = 6,
    kIconOpenFolder = 7,
};
inline constexpr int kAlertIconCount = 8;

// Text of a language-file message by name; empty when the file lacks it.
using MessageLookup = std::function<QString(const QString &name)>;

// The lookup itself, or one that shows every message by its name.
inline MessageLookup orNameLookup(MessageLookup lookup)
{
    if (lookup)
        return lookup;
    return [](const QString &name) { return name; };
}

// File dialog filters of the documents.
inline constexpr const char *kOpenFilter =
    "Css Files (*.css);;HTML Files (*.htm *.html);;ASP Files (*.asp);;PHP Files (*.php)";
inline constexpr const char *kSaveFilter = "Css Files (*.css)";
inline constexpr const char *kHtmlPageFilter = "HTML Files (*.htm *.html);;ASP Files (*.asp);;PHP Files (*.php)";

class Questions {
public:
    virtual ~Questions() = default;

    // The confirmation dialog under the caption of message "Alert" with the
    // text of message `messageName` and up to three buttons (kButtonYes...,
    // kButtonHidden); returns the result code of the answer (kResultYes...).
    virtual int ask(const QString &messageName, int icon, int first, int second, int third) = 0;

    // The open dialog: a file chosen to open, or empty when cancelled.
    virtual QString openFileName(const QString &folder) = 0;
    // The save dialog, starting with `suggested` (a full path or a folder).
    virtual QString saveFileName(const QString &suggested) = 0;
    // The dialog choosing a page to preview the stylesheet in, or empty.
    virtual QString htmlPageFileName(const QString &folder) = 0;
    // The dialog choosing a picture (with a preview of the picture), or empty.
    virtual QString pictureFileName(const QString &folder) = 0;

    // The report of a failure: the language-file message `messageName`
    // ("ReadError", "WriteError", ...) with `detail` (plain text: the file
    // and the system's reason) under it.
    virtual void error(const QString &messageName, const QString &detail) = 0;

    // The report of a file operation that failed: the language-file message
    // `messageName` names the operation, with "%1" for the file and "%2" for
    // the system's reason ("SaveFailed": No se pudo guardar «%1»: %2).
    virtual void fileError(const QString &messageName, const QString &file, const QString &reason) = 0;

    // Opens the program help at a topic ("/add_selector.htm#adv").
    virtual void help(const QString &topic) = 0;
    // Opens the CSS reference at a property's anchor ("/colors.html#propdef-color").
    virtual void reference(const QString &anchor) = 0;
};

// The text of a file operation's report: `message` with its "%1" replaced
// by the file (native separators) and "%2" by the reason, both as plain text
// inside the message's simple HTML. A message without "%1" (one the language
// file lacks shows by its name) gets the file and the reason under it.
QString fileErrorText(const QString &message, const QString &file, const QString &reason);

class FileError;

// Reports `error` through questions.fileError() with its file and reason.
void reportFileError(Questions &questions, const QString &messageName, const FileError &error);

// Runs a command of a window. An exception escaping it is reported through
// `questions` (out of memory, a file that cannot be read or written, any
// other failure, each with its message) instead of ending the program.
// Returns false when the command failed that way.
bool runCommand(Questions &questions, const std::function<void()> &command);

} // namespace velmora
