#include "announcement.h"

#include <QAccessible>

TAnnouncement::TAnnouncement(QWidget* parent) : QWidget(parent) {
    setGeometry(0, 0, 0, 0);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TAnnouncement::Announce(const QString& text) {
    // The captions break their lines with a CR, as the game's texts always have; screen readers
    // drop it and run the words on either side together ("монетЧисло"), and keep a LF.
    setAccessibleName(QString(text).replace(u'\r', u'\n'));
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}
