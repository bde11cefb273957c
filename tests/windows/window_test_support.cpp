/*
 * Answers the modal windows that open during a test and builds the directory of program files it
 * runs on, with the settings written and read back as DAVOK.INI in that directory.
 */
#include "window_test_support.h"

#include <QDialog>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <stdexcept>

namespace window_test {

ModalBoxes::ModalBoxes()
    : answerer_([this](QWidget* modal) {
          // QMessageBox derives from QDialog, so it must be tried first; otherwise its text would
          // never be noted. A box without an OK button is rejected instead, so it closes too.
          if (auto* box = qobject_cast<QMessageBox*>(modal)) {
              Seen << box->text();
              if (QAbstractButton* ok = box->button(QMessageBox::Ok))
                  ok->click();
              else
                  box->reject();
          } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
              Seen << QString::fromLatin1(modal->metaObject()->className());
              dialog->accept();
          }
      })
{
}

ProgramDir::ProgramDir(const QString& holidayFile)
{
    // A constructor has no result to return, so both failures throw.
    if (!dir_.isValid()) throw std::runtime_error("no temporary directory");
    const QString data = QStringLiteral(DAVOK_TEST_DATA);
    if (!QFile::copy(data + QStringLiteral("/DAVOK.LNG"), FilePath(QStringLiteral("DAVOK.LNG"))) ||
        !QFile::copy(data + QLatin1Char('/') + holidayFile, FilePath(QStringLiteral("DAVOK.HOL"))))
        throw std::runtime_error("the test data cannot be copied");
}

void ProgramDir::WriteSettings(const app::Settings& settings) const
{
    app::SaveSettings(FilePath(QStringLiteral("DAVOK.INI")).toStdString(), settings);
}

QString ProgramDir::ReadSettingsFile() const
{
    QFile file(FilePath(QStringLiteral("DAVOK.INI")));
    // A file that cannot be opened and an empty one both give an empty string.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

app::Settings PrintableSettings(const std::string& holidaySet)
{
    app::Settings settings;
    settings.Options.Language = "English";
    settings.Options.Holidays = holidaySet;
    return settings;
}

}  // namespace window_test
