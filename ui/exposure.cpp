#include "exposure.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace nurukata::ui {

void ExposedFromBackingStore::install(QWidget& window) {
    if (QGuiApplication::platformName() != QLatin1String("xcb") || window.windowHandle() == nullptr) return;
    auto* filter = new ExposedFromBackingStore(window);
    window.windowHandle()->installEventFilter(filter);
}

ExposedFromBackingStore::ExposedFromBackingStore(QWidget& window) : QObject(&window), window_(window) {}

bool ExposedFromBackingStore::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
        case QEvent::Resize: painted_ = false; break;  // the backing store is made anew at the new size
        case QEvent::Expose: {
            QWindow* handle = window_.windowHandle();
            QBackingStore* store = window_.backingStore();
            const bool exposed = handle != nullptr && handle->isExposed();
            // Only while the window stays exposed: as it comes into view Qt marks its widgets
            // shown, and paints what changed while it was out of view.
            const bool stays = exposed_ && exposed;
            exposed_ = exposed;
            // The whole window is shown again: the region an expose names is only a hint (and Qt
            // would paint all of it in any case).
            if (stays && painted_ && store != nullptr) {
                store->flush(QRect(QPoint(), handle->size()), handle);
                return true;
            }
            // Qt paints all that is exposed now, before the next event.
            painted_ = exposed;
            break;
        }
        default: break;
    }
    return false;
}

}  // namespace nurukata::ui
