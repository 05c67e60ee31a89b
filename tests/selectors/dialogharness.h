#pragma once
// What the selector dialog tests share: QString printing for GoogleTest, a
// dialog whose questions are answered from a queue and whose questions and
// help requests are recorded, and readers of list and combo box rows.

#include "selectors/dialoghooks.h"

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

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace velmora {

// One question as a dialog asked it.
struct DialogQuestion {
    QString messageName;
    int first;
    int second;
    int third;
};

// Whether the question offers Yes and No, as the confirmations do.
inline ::testing::AssertionResult offersYesNo(const DialogQuestion &question)
{
    if (question.first == kButtonYes && question.second == kButtonNo && question.third == kButtonHidden)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << question.messageName.toStdString() << " offers the buttons "
                                         << question.first << ", " << question.second << ", " << question.third;
}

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

// A dialog made with `lookup`, an asker that answers from `answers` and a
// help function that records the topics. A question with no answer queued is
// a test failure (and is cancelled), and so is an answer left unused.
template <class Dialog>
struct DialogHarness {
    explicit DialogHarness(MessageLookup lookup = {})
        : dialog(
              std::move(lookup),
              [this](const QString &name, int first, int second, int third) {
                  questions.push_back({name, first, second, third});
                  if (answers.empty()) {
                      ADD_FAILURE() << "unexpected question " << name.toStdString();
                      return int(kResultCancel);
                  }
                  const int answer = answers.front();
                  answers.pop_front();
                  return answer;
              },
              [this](const QString &topic) { helpTopics.append(topic); })
    {
    }
    ~DialogHarness() { EXPECT_TRUE(answers.empty()) << "answers left unused"; }
    DialogHarness(const DialogHarness &) = delete;
    DialogHarness &operator=(const DialogHarness &) = delete;

    QPushButton *button(const char *name) const { return dialog.template findChild<QPushButton *>(QLatin1String(name)); }

    // The message names of the questions asked so far.
    QStringList questionNames() const
    {
        QStringList names;
        for (const DialogQuestion &question : questions)
            names << question.messageName;
        return names;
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

    std::vector<DialogQuestion> questions;
    std::deque<int> answers;
    QStringList helpTopics;
    Dialog dialog;
};

} // namespace velmora
