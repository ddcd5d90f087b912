#pragma once
// A window exposed again shows what it painted, without painting it again. On X11 a window just
// mapped is exposed twice (Qt's own expose as it is mapped, then the server's), and again each
// time it comes back into view, and Qt repaints every widget for each; the page is painted in the
// window's backing store already, so an expose of a window painted since it last changed size is
// only shown from there, and what changed meanwhile, if anything, is painted as any update is.

#include <QObject>

class QWidget;

namespace nurukata::ui {

class ExposedFromBackingStore : public QObject {
public:
    // For a top-level widget that has its native window (shown once); on X11 only, where the
    // backing store keeps what was painted. Elsewhere nothing changes.
    static void install(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ExposedFromBackingStore(QWidget& window);

    QWidget& window_;
    bool painted_ = false;  // the whole window is painted at its present size
    bool exposed_ = false;  // the window was exposed before the expose now handled
};

}  // namespace nurukata::ui
