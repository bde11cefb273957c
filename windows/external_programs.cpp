#include "windows/external_programs.h"

#include <QProcess>
#include <QStringList>

namespace app {

std::optional<QString> StartExternalProgram(const QString& programText, const QString& filePath)
{
    QStringList arguments = QProcess::splitCommand(programText);
    if (!arguments.isEmpty()) {
        const QString program = arguments.takeFirst();
        arguments << filePath;
        if (QProcess::startDetached(program, arguments)) return std::nullopt;
    }
    return QStringLiteral("Could not execute \"%1 %2\".").arg(programText, filePath);
}

}  // namespace app
