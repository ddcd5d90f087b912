#pragma once
// The 使い方 dialog (F1): every key that has a command, read from the commands themselves (the
// menu bar's first, then the window's own), then the keys of a place; what the marks of the page
// mean; the forms the search field reads; and the commands of the right-click menus.

#include <span>
#include <string_view>

class QMainWindow;

namespace nurukata::ui {

// A row of the dialog's tables: what it is about, and what it says of it.
struct HelpRow {
    std::u16string_view what;
    std::u16string_view says;
};

// The forms of the search field's table: examples apart by "、", and what they are.
std::span<const HelpRow> searchForms();

// Shows the dialog over the window, made the first time it is asked for.
void showKeyList(QMainWindow& window);

}  // namespace nurukata::ui
