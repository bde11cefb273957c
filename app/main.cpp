#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QString>
#include <QStringList>
#include <iostream>

#include "cli/command_line.h"
#include "cli/engine_commands.h"
#include "cli/page_commands.h"
#include "windows/startup.h"

namespace {

// Qt warns on standard error when XDG_RUNTIME_DIR is unset, as it is under cron, ssh
// and CI; give it the private directory that it would fall back to anyway.
void EnsureRuntimeDirectory()
{
    if (qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) return;
    const QString dir = QDir::tempPath() + QStringLiteral("/runtime-") + qEnvironmentVariable("USER", QStringLiteral("davok"));
    if (!QDir().mkpath(dir)) return;
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir));
}

}  // namespace

int main(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);

    if (arguments.isEmpty()) {
        EnsureRuntimeDirectory();
        return app::RunProgram(argc, argv);
    }
    if (arguments.first() == QLatin1String("--help") || arguments.first() == QLatin1String("-h")) {
        std::cout << app::UsageText().toStdString();
        return app::ExitOk;
    }
    const QString command = arguments.takeFirst();
    if (command == QLatin1String("eval")) return app::RunEvalCommand(arguments);
    if (command == QLatin1String("holidays")) return app::RunHolidaysCommand(arguments);
    if (command == QLatin1String("moons")) return app::RunMoonsCommand(arguments);
    if (command == QLatin1String("render") || command == QLatin1String("print")) {
        // Pages are drawn with Qt's fonts, which need a GUI application, but no display:
        // the offscreen platform draws the same pixels on any machine.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        EnsureRuntimeDirectory();
        QGuiApplication application(argc, argv);
        return command == QLatin1String("render") ? app::RunRenderCommand(arguments) : app::RunPrintCommand(arguments);
    }
    std::cerr << "davok: unknown command '" << command.toStdString() << "'; davok --help lists the commands\n";
    return app::ExitBadUsage;
}
