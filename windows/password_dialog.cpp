#include "windows/password_dialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace app {

std::optional<platform::Credentials> AskPrinterPassword(QWidget* parent, const std::string& printer,
                                                        const std::string& user)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("PasswordDialog"));
    dialog.setWindowTitle(QStringLiteral("Password"));
    auto* form = new QFormLayout(&dialog);
    form->addRow(new QLabel(QStringLiteral("Printer %1 asks for a password.").arg(QString::fromStdString(printer))));
    auto* name = new QLineEdit(QString::fromStdString(user), &dialog);
    name->setObjectName(QStringLiteral("UserEdit"));
    auto* password = new QLineEdit(&dialog);
    password->setObjectName(QStringLiteral("PasswordEdit"));
    password->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("&User:"), name);
    form->addRow(QStringLiteral("Pass&word:"), password);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    password->setFocus();
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return platform::Credentials{name->text().toStdString(), password->text().toStdString()};
}

}  // namespace app
