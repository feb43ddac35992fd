#include "accessibility.h"

#include <QAbstractButton>
#include <QAccessibleWidget>

#include "announcement.h"
#include "form1.h"
#include "radio_group.h"
#include "wrapping_check_box.h"

namespace {

// A stake or the switch: its caption as its name, its whole rectangle (Qt's own gives the
// switch's first line only), checked or not, pressed by the action.
class TAccessibleChoice : public QAccessibleWidget {
public:
    TAccessibleChoice(QAbstractButton* button, QAccessible::Role role)
        : QAccessibleWidget(button, role) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) return Button()->text().trimmed();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = Button()->isChecked();
        return state;
    }

    QStringList actionNames() const override {
        return QStringList{Action()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        if (action == Action()) {
            Button()->click();
        } else {
            QAccessibleWidget::doAction(action);
        }
    }

private:
    QAbstractButton* Button() const { return static_cast<QAbstractButton*>(widget()); }
    QString Action() const {
        return role() == QAccessible::CheckBox ? toggleAction() : pressAction();
    }
};

// Called for each class of `object`, the most derived first: Qt's own description of the Qt
// classes comes after.
QAccessibleInterface* Describe(const QString&, QObject* object) {
    if (auto* stake = dynamic_cast<TRadioItem*>(object)) {
        return new TAccessibleChoice(stake, QAccessible::RadioButton);
    }
    if (auto* box = dynamic_cast<TWrappingCheckBox*>(object)) {
        return new TAccessibleChoice(box, QAccessible::CheckBox);
    }
    if (auto* group = dynamic_cast<TRadioGroup*>(object)) {
        return new QAccessibleWidget(group, QAccessible::Grouping);
    }
    if (auto* announcement = dynamic_cast<TAnnouncement*>(object)) {
        return new QAccessibleWidget(announcement, QAccessible::Notification);
    }
    if (auto* form = dynamic_cast<TForm1*>(object)) {
        return new QAccessibleWidget(form, QAccessible::Window);
    }
    return nullptr;
}

}  // namespace

void DescribeTheGamesWidgets() {
    static const bool installed = [] {
        QAccessible::installFactory(Describe);
        return true;
    }();
    (void)installed;
}
