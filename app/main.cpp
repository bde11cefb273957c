#include <QString>
#include <QStringList>
#include <iostream>

#include "app/command_line.h"
#include "app/engine_commands.h"

int main(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);

    if (arguments.isEmpty() || arguments.first() == QLatin1String("--help") || arguments.first() == QLatin1String("-h")) {
        std::cout << app::UsageText().toStdString();
        return app::ExitOk;
    }
    const QString command = arguments.takeFirst();
    if (command == QLatin1String("eval")) return app::RunEvalCommand(arguments);
    if (command == QLatin1String("holidays")) return app::RunHolidaysCommand(arguments);
    if (command == QLatin1String("moons")) return app::RunMoonsCommand(arguments);
    std::cerr << "davok: unknown command '" << command.toStdString() << "'; davok --help lists the commands\n";
    return app::ExitBadUsage;
}
