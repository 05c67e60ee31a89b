#pragma once
// QString in GoogleTest's messages: quoted where GoogleTest prints a value
// it compared, as it is where a test streams one after an assertion.

#include <QString>

#include <concepts>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
// Only a QString itself: nothing that merely converts to one (a QByteArray
// streamed as text) takes this way.
template <typename T>
requires std::same_as<T, QString> std::ostream &operator<<(std::ostream &os, const T &s)
{
    return os << s.toStdString();
}
QT_END_NAMESPACE
