/*
 * Fills the menu bar's corner with a search field and two check boxes, and reports what is done
 * there through signals, drawing no page itself. Enter and the entries of the list both go through
 * searchTyped, which searches and then remembers the text, while find searches without remembering
 * it. Each box writes its state to the settings before it signals the change.
 */
#include "finder.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>

#include "model/query.h"

#include "search.h"
#include "settings.h"
#include "texts.h"

namespace nurukata::ui {

namespace {
// The boxes' states are stored under these keys from run to run; with a key renamed, its box would
// start unticked until set again.
const QString julianKey = QStringLiteral("page/julian");
const QString solarTermsKey = QStringLiteral("page/solarTerms");
}  // namespace

Finder::Finder(QMenuBar& bar, Zoom zoom, Settings& settings) : QObject(&bar), settings_(settings), history_(settings) {
    auto* corner = new QWidget(&bar);
    corner->setFont(zoom.font(10));  // set before its children are made, which then take it
    auto* layout = new QHBoxLayout(corner);
    layout->setContentsMargins(0, 0, 4, 0);
    field_ = new SearchField(corner);
    field_->setObjectName(QStringLiteral("searchField"));
    field_->setPlaceholderText(QStringLiteral("天正十年六月二日 / 1582-07-01"));
    field_->setClearButtonEnabled(true);
    field_->setMaxLength(longestSearch);
    field_->setMinimumWidth(zoom.pixels(200));
    field_->setToolTip(QStringLiteral("和暦（天正十年六月二日、元弘三年五月晦日）、西暦（1582-07-01）、"
                                      "ユリウス暦（J1582-06-21）、元号（天正）を入れて Enter。↑↓ で前に探したもの"));
    QAction* listButton = field_->addAction(field_->style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    listButton->setObjectName(QStringLiteral("searchListButton"));
    listButton->setToolTip(QStringLiteral("前に探したもの（F4）"));
    list_ = new QMenu(field_);
    list_->setObjectName(QStringLiteral("searchList"));
    julianBox_ = new QCheckBox(QStringLiteral("ユリウス暦"), corner);
    julianBox_->setObjectName(QStringLiteral("julianBox"));
    julianBox_->setToolTip(QStringLiteral("西暦の月日を当時のヨーロッパの暦で示す: 1582年10月4日まではユリウス暦、15日からはグレゴリオ暦"));
    notesBox_ = new QCheckBox(QStringLiteral("暦注"), corner);
    notesBox_->setObjectName(QStringLiteral("notesBox"));
    notesBox_->setToolTip(QStringLiteral("その年の二十四節気を暦の下に一覧する。日ごとの暦注（節月、十二直、没日、宿、雑節、六曜）は日付のツールチップに"));
    // As the user left them; set before they are connected, so that no page is drawn for it.
    julianBox_->setChecked(settings_.flag(julianKey, false));
    notesBox_->setChecked(settings_.flag(solarTermsKey, false));
    layout->addWidget(field_);
    layout->addWidget(julianBox_);
    layout->addWidget(notesBox_);
    bar.setCornerWidget(corner, Qt::TopRightCorner);
    connect(field_, &QLineEdit::returnPressed, this, &Finder::searchTyped);
    connect(field_, &SearchField::escapePressed, this, &Finder::escapePressed);
    connect(field_, &SearchField::recallPressed, this, &Finder::recall);
    connect(field_, &SearchField::listPressed, this, &Finder::showList);
    connect(listButton, &QAction::triggered, this, &Finder::showList);
    // textEdited comes from the user's edits only, not from setText, so the text that recall puts
    // in the field does not end the very walk it belongs to.
    connect(field_, &QLineEdit::textEdited, this, [this] { history_.endRecall(); });
    connect(julianBox_, &QCheckBox::toggled, this, [this](bool checked) {
        settings_.setValue(julianKey, checked);
        emit reckoningChanged();
    });
    connect(notesBox_, &QCheckBox::toggled, this, [this](bool checked) {
        settings_.setValue(solarTermsKey, checked);
        emit solarTermListChanged();
    });
}

void Finder::find(const QString& text) {
    field_->setText(text);
    search();
}

void Finder::takeKeys() {
    field_->setFocus(Qt::ShortcutFocusReason);
    field_->selectAll();
}

model::EuropeanCalendar Finder::reckoningOf(int year) const {
    // Unticked, every year gets Gregorian dates, even those before 1582; ticked, the year decides.
    return julianBox_->isChecked() ? model::europeanCalendarOf(year) : model::EuropeanCalendar::gregorian;
}

bool Finder::listsSolarTerms() const { return notesBox_->isChecked(); }

// Each call sends one signal, either refused or found, and the result tells searchTyped which.
// std::get relies on whatever is not a Message being a Found; it would throw on a third kind.
bool Finder::search() {
    const model::QueryResult result = model::findDate(field_->text().toStdString());
    if (const auto* message = std::get_if<model::Message>(&result)) {
        emit refused(qs(message->text));
        return false;
    }
    const model::Found& hit = std::get<model::Found>(result);
    const std::string conversion = hit.hasPage() ? hit.description : hit.description + "。" + model::messages::noPageAfterLunisolarYears();
    // A hit without a page is still reported as found, with the sentence about that added to its
    // conversion. Day and column are both 0 when the search named no single day.
    emit found(hit.year, hit.day ? hit.day->day : 0, hit.day ? hit.day->column : 0, qs(conversion));
    return true;
}

// What could not be read stays in the field for a correction, not in the list.
void Finder::searchTyped() {
    // Copied before the search, because the signals sent from there run other code, which may
    // change the field.
    const QString text = field_->text();
    if (search()) history_.remember(text);
}

void Finder::recall(int older) {
    // The present text is passed along with the step; when the history has nothing to give, the
    // field stays as it is.
    if (const auto text = history_.recall(older, field_->text())) field_->setText(*text);
}

void Finder::showList() {
    // Rebuilt at every opening, so that it includes what was remembered since the last one.
    list_->clear();
    for (const QString& text : history_.searches()) {
        // The text is captured by value, since the entry is triggered long after the loop's
        // reference is gone. Choosing it acts like typing it and pressing Enter.
        list_->addAction(text, this, [this, text] {
            field_->setText(text);
            searchTyped();
        });
    }
    // A disabled line keeps the menu from opening empty before the first search; the next opening
    // clears it away.
    if (list_->isEmpty()) list_->addAction(QStringLiteral("（まだありません）"))->setEnabled(false);
    list_->setMinimumWidth(field_->width());
    list_->popup(field_->mapToGlobal(QPoint(0, field_->height())));
}

}  // namespace nurukata::ui
