#include "windows/spin_box.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <algorithm>

namespace app {
namespace {

// An optional sign and digits, nothing else: what a box of whole numbers can come to
// hold while the user types. Anything else is refused keystroke by keystroke.
bool MayBecomeNumber(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*[+-]?[0-9]*\\s*$"));
    return pattern.match(text).hasMatch();
}

}  // namespace

SpinBox::SpinBox(int minimum, int maximum, int maxLength, QWidget* parent) : QSpinBox(parent)
{
    setRange(minimum, maximum);
    setWrapping(false);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    lineEdit()->setMaxLength(maxLength);
}

QValidator::State SpinBox::validate(QString& input, int&) const
{
    if (!MayBecomeNumber(input)) return QValidator::Invalid;
    bool isNumber = false;
    const qlonglong number = input.trimmed().toLongLong(&isNumber);
    // Only a number within the range becomes the value; an empty box, a lone sign or a
    // number outside the range waits for more typing or for the focus to leave.
    if (isNumber && number >= minimum() && number <= maximum()) return QValidator::Acceptable;
    return QValidator::Intermediate;
}

void SpinBox::fixup(QString& input) const
{
    bool isNumber = false;
    const qlonglong number = input.trimmed().toLongLong(&isNumber);
    if (isNumber)
        input = textFromValue(static_cast<int>(std::clamp<qlonglong>(number, minimum(), maximum())));
    else
        input = textFromValue(value());
}

int SpinBox::valueFromText(const QString& text) const { return text.trimmed().toInt(); }

QString SpinBox::textFromValue(int value) const { return QString::number(value); }

}  // namespace app
