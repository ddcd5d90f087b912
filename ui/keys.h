#pragma once
// The キー操作 dialog (F1), which lists every key that has a command, read from the commands
// themselves: the menu bar's first, then the window's own, then the keys of a place.

class QMainWindow;

namespace nurukata::ui {

// Shows the dialog over the window, made the first time it is asked for.
void showKeyList(QMainWindow& window);

}  // namespace nurukata::ui
