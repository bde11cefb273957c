#include "windows/error_box.h"

#include <QMessageBox>

namespace app {

void ShowErrorBox(QWidget* parent, const QString& message)
{
    QString text = message;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), text, QMessageBox::Ok, parent);
    // A holiday line may hold '<': the text is never taken for markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace app
