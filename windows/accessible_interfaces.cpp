/*
 * Decides what a screen reader is told about the program's own widgets. Qt calls the factory with
 * a class name and an object, and gets back a plain QAccessibleWidget with a fitting role or a
 * subclass that also corrects names, values or states. The widget constructors at the end install
 * the factory themselves, so it is in place before their widgets can be queried.
 */
#include "windows/accessible_interfaces.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>

#include "windows/month_grid.h"
#include "windows/month_grid_accessible.h"
#include "windows/preview_window.h"

namespace app {
namespace {

// The note is disabled so that it shows its text and nothing else; its reader still
// reads it.
class StaticNoteAccessible : public QAccessibleWidget {
public:
    explicit StaticNoteAccessible(StaticNote* note) : QAccessibleWidget(note, QAccessible::StaticText) {}

    QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Name) return static_cast<StaticNote*>(widget())->toPlainText();
        return QAccessibleWidget::text(type);
    }
    QAccessible::State state() const override
    {
        // StaticNote disables itself in its constructor and the base state reports that; left set,
        // it would present the note as unavailable.
        QAccessible::State state = QAccessibleWidget::state();
        state.disabled = false;
        state.readOnly = true;
        state.focusable = false;
        return state;
    }
};

// As Qt's own list, with the open list as its one child, but named by its caption.
class LabelledListAccessible : public QAccessibleWidget {
public:
    explicit LabelledListAccessible(LabelledList* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

    QString text(QAccessible::Text type) const override
    {
        // Only the value is answered here; the name comes from the base, which finds the caption
        // that LabelledList set as its accessible name.
        if (type == QAccessible::Value) return List()->currentText();
        return QAccessibleWidget::text(type);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = List()->view()->isVisible();
        return state;
    }
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(List()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Compares the objects behind the interfaces, not the interface pointers; null or a
        // stranger gives -1.
        return child && child->object() == List()->view() ? 0 : -1;
    }
    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override
    {
        if (action == showMenuAction() || action == pressAction())
            List()->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    LabelledList* List() const { return static_cast<LabelledList*>(widget()); }
};

// Qt tries the object's own class name first, then those of its base classes, so null passes the
// question on. The names carry the namespace, as Q_OBJECT records them, and each static_cast
// relies on the name just matched.
QAccessibleInterface* Factory(const QString& className, QObject* object)
{
    if (className == QLatin1String("app::MonthGrid")) return new MonthGridAccessible(static_cast<MonthGrid*>(object));
    // A plain widget is a "filler" to a screen reader; the preview is a window of its own.
    if (className == QLatin1String("app::TPreviewForm"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    if (className == QLatin1String("app::PicturePane"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Pane);
    if (className == QLatin1String("app::LabelledList"))
        return new LabelledListAccessible(static_cast<LabelledList*>(object));
    if (className == QLatin1String("app::StaticNote"))
        return new StaticNoteAccessible(static_cast<StaticNote*>(object));
    return nullptr;
}

}  // namespace

void InstallAccessibleInterfaces()
{
    // The static is initialized on the first call only, so further widgets do not install the
    // factory again.
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    static_cast<void>(installed);
}

LabelledList::LabelledList(const QString& label, QWidget* parent) : QComboBox(parent)
{
    // Comes before the name is set, for setAccessibleName can itself send an accessibility event
    // that looks up the interface.
    InstallAccessibleInterfaces();
    setAccessibleName(label);
}

PicturePane::PicturePane(QWidget* parent) : QScrollArea(parent) { InstallAccessibleInterfaces(); }

StaticNote::StaticNote(QWidget* parent) : QPlainTextEdit(parent)
{
    InstallAccessibleInterfaces();
    setReadOnly(true);
    setEnabled(false);
}

}  // namespace app
