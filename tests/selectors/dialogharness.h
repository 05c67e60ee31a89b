#pragma once
// What the selector dialog tests share: QString printing for GoogleTest, a
// dialog whose questions are answered from a script and whose questions and
// help requests are recorded, and readers of list and combo box rows.

#include "tests/support/scriptedquestions.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QString>
#include <QStringList>

#include <deque>
#include <initializer_list>
#include <ostream>
#include <utility>
#include <vector>

namespace velmora {

// The texts of the rows of a list, or of the items of a combo box.
inline QStringList listRows(const QListWidget *list)
{
    QStringList rows;
    for (int row = 0; row < list->count(); ++row)
        rows << list->item(row)->text();
    return rows;
}
inline QStringList comboItems(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// A dialog made with `lookup` and questions answered from a script (see
// ScriptedQuestions: a question nobody queued an answer for fails the test,
// and so does an answer left unused); help requests are recorded there.
template <class Dialog>
struct DialogHarness {
    explicit DialogHarness(MessageLookup lookup = {})
        : dialog(questions, std::move(lookup))
    {
    }
    DialogHarness(const DialogHarness &) = delete;
    DialogHarness &operator=(const DialogHarness &) = delete;

    QPushButton *button(const char *name) const
    {
        return dialog.template findChild<QPushButton *>(QLatin1String(name));
    }

    // Each named push button is there, with its caption. Call it inside
    // ASSERT_NO_FATAL_FAILURE: a missing button ends the test.
    void expectButtonCaptions(std::initializer_list<std::pair<const char *, const char *>> captions) const
    {
        for (const auto &[name, caption] : captions) {
            ASSERT_NE(button(name), nullptr) << name;
            EXPECT_EQ(button(name)->text(), caption) << name;
        }
    }

    ScriptedQuestions questions; // before the dialog, which keeps a reference
    Dialog dialog;
};

} // namespace velmora
