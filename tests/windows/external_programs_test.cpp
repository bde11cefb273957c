#include "windows/external_programs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using app::StartExternalProgram;

class ExternalProgramsTest : public QObject {
    Q_OBJECT

private slots:
    void programsThatCannotStart_data();
    void programsThatCannotStart();
    void argumentsReachTheProgramWithoutAShell();
    void aProgramThatFailsAtOnceIsReported_data();
    void aProgramThatFailsAtOnceIsReported();
};

void ExternalProgramsTest::programsThatCannotStart_data()
{
    QTest::addColumn<QString>("programText");
    QTest::addColumn<QString>("message");

    // The empty text would otherwise make the file itself the program.
    QTest::newRow("empty") << "" << "Could not execute \" /cal/DAVOK.HOL\".";
    QTest::newRow("blanks") << "   " << "Could not execute \"    /cal/DAVOK.HOL\".";
    QTest::newRow("missing program") << "davok-test-no-such-editor -n"
                                     << "Could not execute \"davok-test-no-such-editor -n /cal/DAVOK.HOL\".";
    QTest::newRow("not executable") << "/etc/hostname" << "Could not execute \"/etc/hostname /cal/DAVOK.HOL\".";
    QTest::newRow("shell command") << "true; touch /tmp/davok-test-never"
                                   << "Could not execute \"true; touch /tmp/davok-test-never /cal/DAVOK.HOL\".";
}

void ExternalProgramsTest::programsThatCannotStart()
{
    QFETCH(QString, programText);
    QFETCH(QString, message);
    QCOMPARE(StartExternalProgram(programText, QStringLiteral("/cal/DAVOK.HOL")), std::optional<QString>(message));
    QVERIFY(!QFile::exists(QStringLiteral("/tmp/davok-test-never")));
}

// A recorder program writes its arguments, one a line. Blanks inside double quotes stay
// in their word; $( ), ; and | are plain characters, as is every character of the path.
void ExternalProgramsTest::argumentsReachTheProgramWithoutAShell()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString programs = dir.filePath(QStringLiteral("my programs"));
    QVERIFY(QDir().mkpath(programs));
    const QString recorder = programs + QStringLiteral("/record");
    QFile script(recorder);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\n"
                 "out=\"$(dirname \"$0\")/arguments\"\n"
                 "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$out.part\" && mv \"$out.part\" \"$out\"\n");
    script.close();
    QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    const QString marker = dir.filePath(QStringLiteral("marker"));
    const QString programText =
        QStringLiteral("\"%1\" \"one  two\" $(touch %2);touch %2 | x").arg(recorder, marker);
    const QString path = dir.filePath(QStringLiteral("my files/$(touch %1); DAVOK.HOL")).arg(marker);
    QCOMPARE(StartExternalProgram(programText, path), std::nullopt);

    QFile arguments(programs + QStringLiteral("/arguments"));
    QTRY_VERIFY_WITH_TIMEOUT(arguments.exists(), 20000);
    QVERIFY(arguments.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(arguments.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
             (QStringList{"one  two", "$(touch", marker + ");touch", marker, "|", "x", path}));
    QVERIFY(!QFile::exists(marker));
}

// A program that starts but ends with a failure within a second (xdg-open without a
// program for the type) is reported as one that could not start; one that succeeds, or
// that is still running after that second, is not.
void ExternalProgramsTest::aProgramThatFailsAtOnceIsReported_data()
{
    QTest::addColumn<QString>("programText");
    QTest::addColumn<QString>("reported");
    QTest::newRow("fails at once") << "false" << "Could not execute \"false /cal/DAVOK.HOL\".";
    QTest::newRow("succeeds at once") << "true" << "";
    QTest::newRow("fails after the second") << "sh -c \"sleep 2; exit 1\"" << "";
}

void ExternalProgramsTest::aProgramThatFailsAtOnceIsReported()
{
    QFETCH(QString, programText);
    QString reported;
    int calls = 0;
    QCOMPARE(StartExternalProgram(programText, QStringLiteral("/cal/DAVOK.HOL"),
                                  [&](const QString& message) {
                                      reported = message;
                                      ++calls;
                                  }),
             std::nullopt);
    QTest::qWait(3000);
    QTEST(reported, "reported");
    QVERIFY(calls <= 1);
}

QTEST_MAIN(ExternalProgramsTest)
#include "external_programs_test.moc"
