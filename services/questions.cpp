#include "services/questions.h"

#include "core/fileinput.h"

#include <new>

namespace velmora {

bool runCommand(Questions &questions, const std::function<void()> &command)
{
    try {
        command();
        return true;
    } catch (const std::bad_alloc &) {
        questions.error(QStringLiteral("OutOfMemory"), QString());
    } catch (const FileError &error) {
        questions.error(QStringLiteral("FileError"), QString::fromLocal8Bit(error.what()));
    } catch (const std::exception &error) {
        questions.error(QStringLiteral("CommandFailed"), QString::fromLocal8Bit(error.what()));
    }
    return false;
}

} // namespace velmora
