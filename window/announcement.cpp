/*
 * Passes each text on as the widget's accessible name, followed by a show event.
 */
#include "announcement.h"

#include <QAccessible>

TAnnouncement::TAnnouncement(QWidget* parent) : QWidget(parent) {
    setGeometry(0, 0, 0, 0);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TAnnouncement::Announce(const QString& text) {
    // Set before the event, since a listener may read the name while handling it.
    setAccessibleName(text);
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}
