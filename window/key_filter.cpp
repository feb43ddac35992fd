#include "key_filter.h"

#include <QKeyEvent>

TKeyAction FilterKey(bool boxEmpty, char16_t key) {
    if (boxEmpty) {
        return key == kBackspace || key == u'0' || key == u'1' ? TKeyAction::kClearAndPass
                                                               : TKeyAction::kSwallow;
    }
    if (key == kBackspace) return TKeyAction::kPass;
    if (key == kEnter) return TKeyAction::kPlayAndPass;
    return TKeyAction::kSwallow;
}

std::optional<QChar> TypedCharacter(const QKeyEvent& event) {
    if (event.modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return std::nullopt;
    if (event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab) return std::nullopt;
    if (event.text().isEmpty()) return std::nullopt;
    return event.text().front();
}
