// davok-qt: the half of davok that needs Qt, the program's windows and the commands that
// draw a page. davok hands these over to it with the same arguments.
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QString>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/qt/page_commands.h"
#include "windows/startup.h"

namespace {

// Qt warns on standard error when XDG_RUNTIME_DIR is unset, as it is under cron, ssh
// and CI; give it the private directory that it would fall back to anyway.
void EnsureRuntimeDirectory()
{
    if (qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) return;
    // Named by the user's number, which every process has, where USER may be unset; a
    // folder of that name that another user made is not ours to use.
    const QString dir = QDir::tempPath() + QStringLiteral("/runtime-") + QString::number(getuid());
    if (!QDir().mkpath(dir)) return;
    const QFileInfo info(dir);
    if (info.isSymLink() || info.ownerId() != getuid()) return;
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir));
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        EnsureRuntimeDirectory();
        return app::RunProgram(argc, argv);
    }
    const std::string command = argv[1];
    const std::vector<std::string> arguments(argv + 2, argv + argc);
    if (command == "render" || command == "print") {
        // Pages are drawn with Qt's fonts, which need a GUI application, but no display:
        // the offscreen platform draws the same pixels on any machine.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        EnsureRuntimeDirectory();
        QGuiApplication application(argc, argv);
        return command == "render" ? app::RunRenderCommand(arguments) : app::RunPrintCommand(arguments);
    }
    return app::ReportUnknownCommand(command);
}
