#pragma once
// The search field. It stands in the menu bar, and the menu bar acts on every key that reaches
// it: Return or Enter there runs the command under the pointer. So the field keeps every key
// that reaches it; Return and Enter search, Esc hands the keyboard back to the page, ↑ and ↓
// recall earlier searches, F4 and Alt+↓ open the list of them. The window's shortcuts come
// first, as everywhere: those that edit text here (Ctrl+←/→, Ctrl+Home/End) the field takes for
// itself, the others (PageUp, Ctrl+T …) still step the page.

#include <QKeyEvent>
#include <QLineEdit>

namespace nurukata::ui {

class SearchField : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

signals:
    void escapePressed();
    // ↑ (older = 1) or ↓ (older = -1).
    void recallPressed(int older);
    void listPressed();

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
        if (event->key() == Qt::Key_F4 || (event->key() == Qt::Key_Down && modifiers == Qt::AltModifier)) {
            emit listPressed();
        } else if ((event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) && modifiers == Qt::NoModifier) {
            emit recallPressed(event->key() == Qt::Key_Up ? 1 : -1);
        } else {
            QLineEdit::keyPressEvent(event);  // Return and Enter emit returnPressed here
            if (event->key() == Qt::Key_Escape) emit escapePressed();
        }
        event->accept();
    }
};

}  // namespace nurukata::ui
