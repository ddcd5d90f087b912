/*
 * Builds the help dialog from two sources: the shortcuts that the window's actions hold when it is
 * made, and fixed tables for keys tied to a place, marks, search forms and right-click menus. Each
 * list becomes an HTML table, shown in two rich-text labels side by side in a scroll area.
 * showKeyList makes the dialog at its first call and afterwards finds it by object name, so the
 * contents are built once per window.
 */
#include "keys.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace nurukata::ui {

namespace {

// Both the name given to the dialog and the key by which showKeyList finds it; if the two
// differed, each call would make another dialog.
const QString keyListName = QStringLiteral("keysDialog");

// Keys of a place, which no command holds.
constexpr HelpRow placeKeys[] = {
    {u"Enter（検索欄で）", u"探す: その年の暦を開き、日を選び、状態行に換算"},
    {u"Esc（検索欄で）", u"ページに戻る"},
    {u"↑ / ↓（検索欄で）", u"前に探したもの（最近の20件）を呼び出す"},
    {u"F4 / Alt+↓（検索欄で）", u"前に探したものの一覧"},
    {u"矢印キー（暦で）", u"隣の日へ、状態行にその日の換算。↓ は月末から翌月の朔日、↑ は朔日から前月の末日、← → は隣の月の同じ日（なければその月の末日）"},
    {u"Home / End（暦で）", u"最初の月、最後の月の同じ日"},
    {u"↑ / ↓（年表で）", u"前後の年の行"},
    {u"Enter / Space（年表で）", u"その行の年の暦を開く"},
    {u"Tab / Shift+Tab", u"次の欄、前の欄へ（表から出る）。文章から日付を探すでは文章、一覧、ボタンの間"},
    {u"Esc（文章から日付を探すで）", u"その窓を閉じる"},
    {u"Shift+F10 / メニューキー", u"選んでいる欄の右クリックメニュー"},
    {u"マウスホイール（暦で）", u"横に送る"},
};

// What the marks of the calendar and the month list mean.
constexpr HelpRow marks[] = {
    {u"赤い枠（暦）", u"改元の日: この日から新しい元号。表の下にその改元を記す"},
    {u"点線の枠（暦）", u"朔日を刊行された暦表（日本暦日原典など）が別の日とする月。表の下に記す"},
    {u"灰色の日（暦）", u"使われなかった日: 明治5年12月3日から30日（改暦により明治6年1月1日へ）"},
    {u"右上の三角（暦）", u"二十四節気の日。ツールチップにその名と日ごとの暦注、「暦注」にチェックで表の下にその年の節気の一覧"},
    {u"「*」（月の一覧）", u"点線の枠と同じ月。一覧の下にその説明"},
    {u"〃（年表）", u"上と同じ天皇、元号。コピーでは名前に直し、ツールチップにも出る"},
};

// Read by the dialog's table of forms and by the callers of searchForms, so a row changed here
// changes for both.
constexpr HelpRow forms[] = {
    {u"天正十年六月二日、天正10年6月2日", u"和暦の日（漢数字、算用数字、全角数字）"},
    {u"元弘三年五月晦日、大宝三年閏四月一日", u"晦日（月の末日）、閏月"},
    {u"天正十年、天正", u"その年、その元号の最初の年"},
    {u"1582-07-01、1582/7/1、1582年7月1日", u"グレゴリオ暦の日（1582年10月15日より前は先発グレゴリオ暦）"},
    {u"J1582-06-21、ユリウス暦1582年6月21日", u"ユリウス暦の日"},
    {u"1582", u"西暦の年: その年に始まる年"},
    {u"正慶2年5月22日（北朝）、元弘3年5月22日（南朝）", u"1331–1392年の日付、朝廷を添えて"},
    {u"てんしょう10年6月2日、ﾃﾝｼｮｳ十年六月二日", u"元号を読みで（ひらがな、カタカナ）"},
    {u"天正10年6月2日（1582年6月21日）、1582年6月21日（天正10年6月2日）", u"括弧内に西暦を添えた日付（その日のグレゴリオ暦かユリウス暦かを確かめる）"},
    {u"文久三亥年、元禄十五壬午歳臘月十四日、天正十年水無月二日", u"年を十二支や干支で、月を異名で（過去帳や奥書の書き方）"},
    {u"天正十年六月下旬、嘉永6年10月10日生", u"旬や吉日、生・没などを添えた日付"},
    {u"昭和20年8月15日、大正元年、Tensho 10/6/2", u"明治6年からの元号（グレゴリオ暦）、ローマ字の元号"},
    {u"天正十年立春、1582年冬至、元禄十三年節分", u"その年の二十四節気、節分・八十八夜・二百十日の日"},
    {u"元禄十三年夏土用、天保十四年秋彼岸、1700年半夏生", u"その年の雑節（土用・彼岸は季節を添えて、その入りの日）"},
};

// The right-click menus' commands, as the menus name them.
constexpr HelpRow menus[] = {
    {u"暦の日", u"この日の換算をコピー、この年を CSV で保存…"},
    {u"年表の行", u"この年をコピー（〃 は名前に直して、タブ区切り）、年表で表示中の年の行へ、戻る（年表を開く前の暦へ）"},
};

QString q(std::u16string_view text) { return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())); }

// A table under its heading, as rich text.
class Table {
public:
    explicit Table(const QString& heading) : html_(QStringLiteral("<h3>%1</h3><table cellspacing=\"4\">").arg(heading)) {}
    // Both texts are escaped, so a key such as < shows as itself. One arg() with both fills the
    // places in a single pass: a %2 inside `what` stays text.
    void row(const QString& what, const QString& says) {
        html_ += QStringLiteral("<tr><td>%1</td><td>%2</td></tr>").arg(what.toHtmlEscaped(), says.toHtmlEscaped());
    }
    void rows(std::span<const HelpRow> rows) {
        for (const HelpRow& r : rows) row(q(r.what), q(r.says));
    }
    // Closes a copy, not html_ itself, so rows can still be added after a call.
    QString html() const { return html_ + QStringLiteral("</table>"); }

private:
    QString html_;
};

QLabel* label(const QString& name, const QString& html, QWidget* parent) {
    auto* text = new QLabel(html, parent);
    text->setObjectName(name);
    text->setTextFormat(Qt::RichText);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text->setMinimumWidth(text->fontMetrics().horizontalAdvance(u'日') * 28);  // a column of readable width
    return text;
}

// Shortcuts and command texts are copied in as they stand now; a later change to an action does
// not reach an existing dialog. The window owns the dialog, and closing it only hides it.
QDialog* makeKeyList(QMainWindow& window) {
    auto* dialog = new QDialog(&window);
    dialog->setObjectName(keyListName);
    dialog->setWindowTitle(QStringLiteral("使い方"));
    Table keys(QStringLiteral("キー"));
    // Every command with a key, the menus' first, in the order they stand.
    for (const QList<QAction*>& commands : {window.menuBar()->actions(), window.actions()})
        for (const QAction* action : commands)
            if (!action->shortcut().isEmpty()) keys.row(action->shortcut().toString(QKeySequence::NativeText), action->text());
    keys.rows(placeKeys);
    Table shown(QStringLiteral("印"));
    shown.rows(marks);
    Table typed(QStringLiteral("検索欄に入れられる形"));
    typed.rows(forms);
    Table clicked(QStringLiteral("右クリック"));
    clicked.rows(menus);

    auto* contents = new QWidget;
    auto* columns = new QHBoxLayout(contents);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->addWidget(label(QStringLiteral("keysList"), keys.html(), contents), 1);
    columns->addWidget(label(QStringLiteral("pageHelp"), shown.html() + typed.html() + clicked.html(), contents), 1);
    // On a small screen the dialog scrolls rather than cutting its lists off.
    auto* scroll = new QScrollArea(dialog);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // Takes ownership of contents, which was made without a parent.
    scroll->setWidget(contents);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(scroll);
    layout->addWidget(buttons);
    // As large as the lists, as far as the screen allows.
    const int width = contents->sizeHint().width();
    // The width adds the side margins and room for a vertical scroll bar; the height is what the
    // wrapped text needs at the contents' width, plus the buttons and three margins: above, below
    // and between.
    const QSize wanted(width + 2 * layout->contentsMargins().left() + scroll->verticalScrollBar()->sizeHint().width(),
                       contents->heightForWidth(width) + buttons->sizeHint().height() + 3 * layout->contentsMargins().top());
    // Each side is held to nine tenths of the free screen: 1920 by 1080 gives at most 1728 by 972.
    // With no screen the wanted size stands.
    const QScreen* screen = window.screen();
    dialog->resize(screen != nullptr ? wanted.boundedTo(screen->availableGeometry().size() * 9 / 10) : wanted);
    return dialog;
}

}  // namespace

// The span views a constant array that lives as long as the program, so callers may keep it.
std::span<const HelpRow> searchForms() { return forms; }

// Does not block: the window stays usable beside the dialog, and a call while it is open brings it
// to the front.
void showKeyList(QMainWindow& window) {
    QDialog* dialog = window.findChild<QDialog*>(keyListName, Qt::FindDirectChildrenOnly);
    if (dialog == nullptr) dialog = makeKeyList(window);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

}  // namespace nurukata::ui
