#include "windows/elided_list.h"

#include <QComboBox>
#include <QEvent>
#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace app {
namespace {

QRect TextRect(const QComboBox* list, const QStyleOptionComboBox& option)
{
    return list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
}

QStyleOptionComboBox OptionOf(const QComboBox* list)
{
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.editable = list->isEditable();
    option.currentText = list->currentText();
    option.currentIcon = list->itemIcon(list->currentIndex());
    option.iconSize = list->iconSize();
    option.frame = list->hasFrame();
    return option;
}

// Paints the closed box as QComboBox does, with the shown text in place of the entry.
class ElidingPainter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint) return QObject::eventFilter(watched, event);
        auto* list = static_cast<QComboBox*>(watched);
        const QString shown = ShownText(list);
        const bool whole = shown == list->currentText();
        // The tooltip follows the box's width, which only the drawing knows for sure.
        const QString tip = whole ? QString() : list->currentText();
        if (list->toolTip() != tip) list->setToolTip(tip);
        if (whole) return QObject::eventFilter(watched, event);
        QStylePainter painter(list);
        painter.setPen(list->palette().color(QPalette::Text));
        QStyleOptionComboBox option = OptionOf(list);
        // initStyleOption is protected; the states that a closed box shows are set here.
        if (list->hasFocus()) option.state |= QStyle::State_HasFocus;
        option.subControls = QStyle::SC_All;
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        option.currentText = shown;
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
        return true;
    }
};

}  // namespace

QString ShownText(const QComboBox* list)
{
    const QStyleOptionComboBox option = OptionOf(list);
    const int width = TextRect(list, option).width();
    return list->fontMetrics().elidedText(list->currentText(), Qt::ElideMiddle, width);
}

void ElideInTheMiddle(QComboBox* list) { list->installEventFilter(new ElidingPainter(list)); }

}  // namespace app
