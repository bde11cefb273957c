// A spin box whose value is always a number within its range: the arrows step by one
// without wrapping; a typed text that is not a number, or lies outside the range, leaves
// the value as it was until the box loses the focus, when a number outside the range is
// clamped to the nearest bound and anything else is put back to the value.
#pragma once

#include <QSpinBox>

namespace app {

class SpinBox : public QSpinBox {
    Q_OBJECT

public:
    // At most `maxLength` characters can be typed. Setting a value clamps it to the range;
    // valueChanged is emitted on every change of the value, typed, stepped or set.
    SpinBox(int minimum, int maximum, int maxLength, QWidget* parent = nullptr);

protected:
    QValidator::State validate(QString& input, int& position) const override;
    void fixup(QString& input) const override;
    int valueFromText(const QString& text) const override;
    QString textFromValue(int value) const override;
};

}  // namespace app
