#pragma once
// The page is laid out in the pixels of a 96-dpi screen, 15 twips to a pixel: about 770 x 540.
// On a larger screen the whole client area (text, grids, buttons, fonts) is drawn larger by one
// factor, so that it fills the maximised window and keeps its proportions. Positions that the
// program prints at and sizes it gives stay in the page's own pixels.

#include <QFont>
#include <QSize>
#include <QtGlobal>

namespace nurukata::ui {

inline constexpr int twipsPerPixel = 15;
constexpr int pixelsFromTwips(int twips) { return (twips + twipsPerPixel / 2) / twipsPerPixel; }

// The font of the page and the grids: a monospaced Japanese face (IPAGothic, else Noto Sans Mono
// CJK JP), so that Japanese renders and the pads line numbers up (a half-width character is
// exactly half a full-width one).
QFont pageFont(int pixelSize);

struct Zoom {
    double factor = 1.0;

    int pixels(int pagePixels) const { return qRound(pagePixels * factor); }
    int fromTwips(int twips) const { return pixels(pixelsFromTwips(twips)); }
    int toTwips(int screenPixels) const { return qRound(screenPixels / factor) * twipsPerPixel; }
    QFont font(int pagePixelSize) const { return pageFont(pixels(pagePixelSize)); }

    // The largest factor in steps of a quarter, at least 1, at which the page fits the screen.
    static Zoom forScreen(QSize available) {
        constexpr double pageWidth = 780, pageHeight = 600;  // the page with the menu bar and a margin
        const double fit = qMin(available.width() / pageWidth, available.height() / pageHeight);
        return {qMax(1.0, static_cast<int>(fit * 4) / 4.0)};
    }
};

}  // namespace nurukata::ui
