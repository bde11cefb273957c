// The four files of the program, kept in the program's own directory.
#pragma once

#include <QDir>
#include <QString>

namespace app {

struct ProgramFiles {
    QString HolidayFilePath;
    QString LanguageFilePath;
    QString SettingsFilePath;
    QString DocumentationFilePath;  // an HTML manual, opened in the viewer
};

// The full paths of the four files in `programDir`, never shortened.
inline ProgramFiles ProgramFilesIn(const QString& programDir)
{
    const QDir dir(programDir);
    return {dir.filePath(QStringLiteral("DAVOK.HOL")), dir.filePath(QStringLiteral("DAVOK.LNG")),
            dir.filePath(QStringLiteral("DAVOK.INI")), dir.filePath(QStringLiteral("DAVOK.HTM"))};
}

}  // namespace app
