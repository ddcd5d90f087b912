#pragma once
// Where the controls stand on the page, in twips (15 to a page pixel), and how far the page
// reaches: the window scrolls to every part of it, and the printout puts the grids where they
// stand.

#include <QRect>

#include "zoom.h"

namespace nurukata::ui {

struct Place {
    int left, top, width, height;
    // On the screen, at a zoom.
    QRect on(Zoom zoom) const {
        return {zoom.fromTwips(left), zoom.fromTwips(top), zoom.fromTwips(width), zoom.fromTwips(height)};
    }
    // In page pixels.
    QRect page() const { return on(Zoom{}); }
};

inline constexpr Place command1Place{7560, 0, 3015, 375};
inline constexpr Place command8Place{6600, 0, 975, 375};
inline constexpr Place command7Place{10560, 0, 975, 375};
// Grid2 is 641 page pixels wide (9615 twips): it ends where 終　了 ends.
inline constexpr Place grid2Place{1920, 360, 9615, 7335};
inline constexpr Place grid1Place{3360, 480, 8175, 7455};
// The window, restored (un-maximised).
inline constexpr Place restoredPlace{735, 2745, 10320, 5055};

}  // namespace nurukata::ui
